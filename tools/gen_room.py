#!/usr/bin/env python3
"""Writes the room scene, assets/scenes/room.json (build index 1).

The room is data: every wall, item, zoom view, puzzle, window and binding of the dungeon
room is laid out here and written as one readable JSON file. Edit this script, rerun it
(`python3 tools/gen_room.py`) and commit the script together with the JSON; the build never
runs Python.

Coordinates: the canvas is 1920x1080 design pixels, y down. The room view is x 0..1760, the
inventory strip the right 160 px. The banner advert covers the foot of the canvas (y 990 and
below): the walls' floor runs on under it, but everything that takes a press stands above it
(the furniture on FLOOR_Y; a check before writing holds every object to it). Every position
below is a WORLD centre; the writer turns it into the position relative to the parent (no
parent here is scaled or turned). `tl()` turns a sprite's top-left corner, as docs/art.md
gives it, into a centre.

Usage: python3 tools/gen_room.py [output_dir]   (default: assets/scenes/)

Objects take the names of the component fields that bind them (the object bound to
`Main_Script.Door_Close` is `Door_Close`); where one object serves two fields, the comment on
it says so.
"""

import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "assets", "scenes")

GOLD = "#f2d28bff"
CREAM = "#fff4dcff"


# --------------------------------------------------------------------------------------------
# The scene being built


class Room:
    def __init__(self):
        self.objects = []
        self.world = {}

    def add(self, name, parent=None, at=None, size=None, comment=None, **keys):
        """Adds one object. `at` is its world centre (the parent's centre when omitted)."""
        assert name not in self.world, "duplicate name " + name
        if parent is not None:
            assert parent in self.world, "parent %s of %s comes first" % (parent, name)
        base = self.world[parent] if parent else (0, 0)
        if at is None:
            at = base if parent else (960, 540)
        self.world[name] = at
        o = {}
        if comment:
            o["comment"] = comment
        o["name"] = name
        if parent:
            o["parent"] = parent
        for k in ("tag", "active", "template", "lifetime"):
            if k in keys:
                o[k] = keys.pop(k)
        local = (num(at[0] - base[0]), num(at[1] - base[1]))
        if local != (0, 0):
            o["pos"] = list(local)
        for k in ("rotation", "scale"):
            if k in keys:
                o[k] = keys.pop(k)
        if size:
            o["size"] = [num(size[0]), num(size[1])]
        components = keys.pop("components", None)
        assert not keys, "unknown keys %s on %s" % (list(keys), name)
        if components:
            o["components"] = components
        self.objects.append(o)
        return name


def num(v):
    v = round(v, 3)
    return int(v) if float(v).is_integer() else v


def tl(x, y, w, h):
    """The centre of a w x h sprite whose top-left corner is (x, y)."""
    return (x + w / 2, y + h / 2)


def image(sprite, colour=None, raycast=None, panel=None, aspect=None):
    c = {"sprite": sprite}
    if colour is not None:
        c["colour"] = colour
    if raycast is not None:
        c["raycast"] = raycast
    if aspect is not None:
        c["preserveAspect"] = aspect
    if panel is not None:
        c["panel"] = panel
    return c


def label(text, size=36, colour=CREAM):
    return {"text": text, "fontSize": size, "colour": colour}


def op(name, arg=None, obj=None):
    """A binding: "Kind.operation", or the object form when it carries an argument."""
    if arg is None and obj is None:
        return name
    b = {"op": name}
    if obj is not None:
        b["object"] = obj
    if arg is not None:
        b["arg"] = arg
    return b


def button(*click):
    return {"click": list(click)}


def back(*press):
    """Back (Escape): only the topmost open object with a Back binding gets it."""
    return {"key": "Escape", "press": list(press)}


def wobbles(name, **comps):
    """Components of a thing that takes an item or a solution but cannot act on a tap: the tap
    shakes it, so that it answers."""
    comps.update({"ButtonWidget": button(op("Wobble.Begin", obj=name)), "Wobble": {}})
    return comps


def ms(operation):
    return "Main_Script." + operation


room = Room()
add = room.add

# --------------------------------------------------------------------------------------------
# Layout decisions, in one place

WALL_CENTRE = (880, 540)
TORCH_XS = (300, 1460)
# A fingertip on a phone held sideways: 48 CSS pixels, which an 844x390 screen shows the canvas
# at 390/1080 of, so 133 design pixels. Each thing that takes a press keeps a square this size
# round its centre to itself (no neighbour's picture or nearer centre in it), on the canvas and
# above the banner; only the strip's slots, eight in the height above the banner, are lower.
PHONE_SQUARE = 133
ARROW_LEFT, ARROW_RIGHT, ARROW_SIZE = (80, 540), (1680, 540), 120
ZOOM_CENTRE = (880, 540)
# The band along the top of the room view holds, on one line, the clock on the left, the
# pickup notice in the middle and the menu bar on the right. The zoom window's backdrop begins
# below it, so that a notice raised just before a close-up opens never covers the close-up's
# edge (its frame, its close button).
# The band's line stands half a fingertip's square below the top edge.
HUD_Y = 68
ZOOM_TOP = 128
ZOOM_BOTTOM = 970
# The menu bar, right to left from the strip: its buttons a fingertip's square apart, the
# rightmost that far from the strip.
BAR_Y, BAR_PITCH, BAR_BUTTON, BAR_RIGHT = HUD_Y, 134, 110, 1692
BAR_SQUARES_END = BAR_Y + PHONE_SQUARE / 2
# The zoom window's close button, in its top right corner: low enough that its square clears
# the bar's.
ZOOM_EXIT = (880 + 650 - 45, BAR_SQUARES_END + PHONE_SQUARE / 2 + 4)
# The banner advert's top edge: the service's smart banner is 90 px high at the foot.
BANNER_TOP = 990
# The line the chests, the barrel and the trunk stand on: clear of the banner with room to spare,
# and still on the walls' flagstones (which begin at about 950).
FLOOR_Y = 972
CHEST_W, CHEST_H, CHEST_OPEN_H = 300, 220, 260
CHEST_TOP = FLOOR_Y - 212  # closed chests stand on the floor by their drawn bottom (y=212 of the sprite)


def chest_closed_at(x):
    return tl(x - CHEST_W / 2, CHEST_TOP, CHEST_W, CHEST_H)


def chest_open_at(x):
    # The open chest is 40 px taller: keep the bottoms level.
    return tl(x - CHEST_W / 2, CHEST_TOP - 40, CHEST_W, CHEST_OPEN_H)


# What lies in an open chest stands on its floor, this far down: a little below the top edge
# of the front board (y=150 of Chest_Open), which is drawn again over it.
CHEST_ITEM_FOOT = CHEST_TOP - 40 + 150 + 10


def in_chest(x, h):
    """The centre of an item h high standing in the open chest at x."""
    return (x, CHEST_ITEM_FOOT - h / 2)


def chest_front(chest, x):
    # The last child of the open chest, so it draws over the item lying in it.
    add(chest + "_Front", chest, chest_open_at(x), (CHEST_W, CHEST_OPEN_H),
        components={"ImageWidget": image("Chest_Open_Front")})


# The five-symbol swap puzzle: symbols A..E are ids 1..5. Positions are numbered 1..5 from the
# left, so side-by-side pieces are neighbours (their ids differ by 1). The board clue shows the
# solved order; the pieces start in alphabetical order, four swaps from it.
SYMBOLS = "ABCDE"
SWAP_SOLUTION = "CAEBD"
SWAP_START = "ABCDE"

# The six-symbol puzzle: numerals I..VI are ids 1..6; the washed tablet shows the solved order;
# the pieces start in counting order, eight swaps from it.
ROMAN_SOLUTION = [4, 2, 6, 1, 5, 3]
ROMAN_START = [1, 2, 3, 4, 5, 6]

# The dot puzzle: 27 studs in 3 rows of 9, numbered along each row from the top left.
DOT_COLS, DOT_ROWS = 9, 3
DOT_PATTERN = {1, 4, 7, 8, 9, 11, 14, 17, 19, 23, 25}

# The height puzzle and its clue.
HEIGHTS = [3, 5, 2, 3, 4]
HEIGHT_MIN, HEIGHT_MAX, HEIGHT_START = 1, 5, 1

# The eye lock's order.
EYE_ORDER = "LLRRLR"

# The sword's pieces as placed in the stencil: top-left and size in Stencil_Zoom's 420x800.
SWORD_PLACED = {3: (150, 20, 120, 240), 2: (150, 260, 120, 300), 1: (140, 560, 140, 220)}
DOT_COLOUR = "#d9c7a6ff"

assert sorted(SWAP_SOLUTION) == sorted(SYMBOLS) and SWAP_SOLUTION != SWAP_START
assert sorted(ROMAN_SOLUTION) == ROMAN_START and ROMAN_SOLUTION != ROMAN_START
assert len(DOT_PATTERN) == 11 and DOT_COLS * DOT_ROWS == 27
assert HEIGHT_START != HEIGHTS[0] and all(HEIGHT_MIN <= h <= HEIGHT_MAX for h in HEIGHTS)


# Each lock on a wall is a small copy of its close-up (WallMirror): the close-up's layout
# scaled onto the wall's plaque. A close-up names its frame (a rectangle that maps onto the
# plaque), so the copy puts every piece where the close-up has it.
SWAP_PITCH, SWAP_WALL_PITCH, SWAP_PLAQUE = 220, 62, (340, 110)
ROMAN_PITCH, ROMAN_WALL_PITCH, ROMAN_PLAQUE = 178, 48, (320, 110)
DOT_PITCH, DOT_WALL_PITCH, DOT_CENTRE, DOT_PLAQUE = (136, 136), (30, 30), (880, 480), (300, 120)
# The sliders: 400 high, so that 1..5 fall on the track's five ticks (y=40..440 of its 480).
SLIDER_Y, SLIDER_H, SLIDER_PITCH, TRACK_H = 530, 400, 170, 480
HEIGHT_WALL_PITCH, HEIGHT_GROOVE_H, HEIGHT_PLAQUE = 40, 100, (240, 140)


def frame_for(plaque_size, kx, ky):
    """The close-up rectangle that maps onto a wall plaque, the close-up being kx, ky times larger."""
    return (plaque_size[0] * kx, plaque_size[1] * ky)


def dot_grid(k, centre, pitch_x, pitch_y):
    """World centre of stud k (1..27) of a 9 x 3 grid centred on `centre`."""
    row, col = divmod(k - 1, DOT_COLS)
    return (centre[0] + (col - (DOT_COLS - 1) / 2) * pitch_x,
            centre[1] + (row - (DOT_ROWS - 1) / 2) * pitch_y)


# --------------------------------------------------------------------------------------------
# The room controller's object. It covers the canvas and parents the room, so the hand cursor
# shows wherever the pointer is over the room (its EventTrigger); the menu is a root of its
# own, where the platform's cursor comes back.

add("mainscript", size=(1920, 1080),
    comment="The room controller. Every Main_Script field is bound at the end of the file; "
            "its EventTrigger drives the hand cursor over the room. Back (Escape, the phone's Back "
            "key) goes to the topmost open window or close-up that has a Back of its own; with "
            "none open it comes here, first in the scene, and asks before quitting.",
    components={"EventTrigger": {"over": [ms("OnPointerOver")], "exit": [ms("OnPointerExit")],
                                 "down": [ms("OnPointerDown")]},
                "KeyTrigger": back("UI_script.Exit_Warning")})


# --------------------------------------------------------------------------------------------
# Walls


# The torches flicker in stills, each shown for FLICKER_STEP seconds: stepped at 8 a second a
# flame reads as fire, and a room at rest then draws 8 frames a second for them (the clock's
# second, at its own moment, makes nine: within ten). Both torches of a wall step at the same
# moments, each with a sequence of its own, so they burn out of step without doubling the
# frames drawn.
FLICKER_STEP = 1 / 8
# The flame's stills: its two frames, each stretched a little up or across.
FLAME_LOOKS = [("Fire", [1, 1]), ("Fire_2", [0.96, 1.05]), ("Fire", [1.03, 0.95]), ("Fire_2", [1, 1]),
               ("Fire", [0.97, 1.07]), ("Fire_2", [1.04, 0.96])]
GLOW_STILLS = ["Fire_Glow_%d" % n for n in range(1, 5)]  # tools/gen_sprites.py draws them


def flicker_sequence(steps, seed):
    """`steps` pairs (flame look, glow still), no pair the same as the one before it: a small
    linear congruential generator, so the file is the same on every run."""
    state, seq = seed, []
    while len(seq) < steps:
        state = (state * 1103515245 + 12345) % 2 ** 31
        pick = (FLAME_LOOKS[(state >> 8) % len(FLAME_LOOKS)], GLOW_STILLS[(state >> 16) % len(GLOW_STILLS)])
        if not seq or pick != seq[-1] and (len(seq) < steps - 1 or pick != seq[0]):
            seq.append(pick)
    return seq


def fire(name, parent, x, active):
    # The fire effect: the flame's light round it (drawn under the flame), stills that the
    # flame's clip steps through. It is what the menu puts out while its windows show; only the
    # starting wall's burn at first. It takes no press: the room under it does.
    add(name, parent, (x, 305), (174, 174), **({} if active else {"active": False}),
        components={"ImageWidget": image(GLOW_STILLS[0], raycast=False)})


def flame(name, parent, x, glow, steps, seed):
    # The flame burns whenever its wall shows: a window of the menu covers it rather than
    # putting it out, so no sooty gap shows through the window's dim. Its clip also steps its
    # fire effect's light, so that the two change at the same moments.
    seq = flicker_sequence(steps, seed)
    keys = lambda f: [[j * FLICKER_STEP, f(look)] for j, look in enumerate(seq)]
    # A scale is stepped by two keys at each change: held, not eased, between them.
    scale = []
    for j, ((_, k), _) in enumerate(seq):
        scale += [[j * FLICKER_STEP, k], [(j + 1) * FLICKER_STEP, k]]
    add(name, parent, tl(x - 40, 236, 80, 140), (80, 140), components={
        "ImageWidget": image(seq[0][0][0]),
        "AnimationPlayer": {"autoplay": "Flicker", "clips": {"Flicker": {
            "length": steps * FLICKER_STEP, "loop": True, "tracks": [
                {"property": "sprite", "keys": keys(lambda look: look[0][0])},
                {"property": "scale", "keys": scale},
                {"object": glow, "property": "sprite", "keys": keys(lambda look: look[1])}]}}}})


def wall(k, active):
    name = "BG_%d" % k
    add(name, "mainscript", WALL_CENTRE, (1760, 1080), **({} if active else {"active": False}),
        comment="Wall %d: the %s background." % (k, ["first", "second", "third", "fourth"][k - 1]),
        components={"ImageWidget": image("Wall_%d" % k)})
    if k <= 3:
        for i, x in enumerate(TORCH_XS, 1):
            add("Bg_%d_Torch_%d" % (k, i), name, tl(x - 30, 360, 60, 120), (60, 120),
                components={"ImageWidget": image("Torch")})
            fire("Bg_%d_Fire_%d" % (k, i), name, x, active)
            flame("Bg_%d_Flame_%d" % (k, i), name, x, "Bg_%d_Fire_%d" % (k, i), [7, 9, 8, 11, 10, 13][2 * k + i - 3],
                  10 * k + i)
    return name


def arrows(k):
    left, right = (k + 2) % 4 + 1, k % 4 + 1
    goto = {1: "Goto_1st_BG", 2: "Goto_2nd_BG", 3: "Goto_3rd_BG", 4: "Goto_4th_BG"}
    add("BG_%d_Left_Arrow" % k, "BG_%d" % k, ARROW_LEFT, (ARROW_SIZE, ARROW_SIZE),
        comment="Turn left to wall %d, right to wall %d." % (left, right),
        components={"ImageWidget": image("Arrow_Left"), "ButtonWidget": button(ms(goto[left]))})
    add("BG_%d_Right_Arrow" % k, "BG_%d" % k, ARROW_RIGHT, (ARROW_SIZE, ARROW_SIZE),
        components={"ImageWidget": image("Arrow_Right"), "ButtonWidget": button(ms(goto[right]))})


def plain_pickup(name, parent, at, size, sprite, icon, operation, **keys):
    """An item in the room: its click puts its icon into the strip and raises its notice."""
    add(name, parent, at, size, components={
        "ImageWidget": image(sprite),
        "ButtonWidget": button(op(ms("pickup"), arg=icon), ms(operation))}, **keys)


def plaque(name, parent, at, size, click, comment):
    add(name, parent, at, size, comment=comment, components={
        "ImageWidget": image("Clock_Panel"), "ButtonWidget": button(click)})


# Wall 1: the table with the water jar and the hilt of the sword, the wooden board (the clue
# of the five-symbol puzzle) and the dot lock with its chest.
wall(1, True)
add("Wood_Board_Clue_View", "BG_1", (880, 400), (360, 240),
    comment="The wooden board: its symbols are too worn to read from here; a close look is the "
            "five-symbol puzzle's clue.",
    components={"ImageWidget": image("Wood_Board"), "ButtonWidget": button(ms("Wood_Board_Clue_View"))})
# Far enough from the left arrow that neither's square reaches the other's.
plain_pickup("Water_Bowl", "BG_1", tl(170, 592, 120, 150), (120, 150), "Water_Jar",
             "Water_Bowl_Icon", "Pickup_Water_Bowl")
plain_pickup("Sword_Piece_1", "BG_1", (470, 706), (70, 130), "Sword_Piece_1",
             "Sword_1_Icon", "Pickup_Sword_Piece_1", rotation=90)
DOT_LOCK_X = 1170
plaque("Dot_Group_View_", "BG_1", (DOT_LOCK_X, 600), DOT_PLAQUE, ms("Dot_Group_View_"),
       "The dot lock on wall 1: 27 studs over the dot chest, pressed as the close-up's are.")
for k in range(1, 28):
    add("Dot_Lock_Stud_%d" % k, "Dot_Group_View_", dot_grid(k, (DOT_LOCK_X, 600), *DOT_WALL_PITCH),
        (24, 24), components={"ImageWidget": image("Dot", DOT_COLOUR)})
add("Dot_Chest_Open", "BG_1", chest_open_at(DOT_LOCK_X), (CHEST_W, CHEST_OPEN_H), active=False,
    components={"ImageWidget": image("Chest_Open")})
plain_pickup("Left_Right_Scroll", "Dot_Chest_Open", in_chest(DOT_LOCK_X, 70), (120, 70),
             "Left_Right_Scroll", "Left_Right_Clue_Icon", "Pickup_Left_Right_Scroll")
chest_front("Dot_Chest_Open", DOT_LOCK_X)
add("Dot_Chest_Close", "BG_1", chest_closed_at(DOT_LOCK_X), (CHEST_W, CHEST_H),
    comment="Shut by the lock above it: a tap shakes it.",
    components=wobbles("Dot_Chest_Close", ImageWidget=image("Chest_Closed")))
arrows(1)

# Wall 2: the eye lock over the alcove, the pedestal where the potion is poured, the shelves
# with the height clue and the tip of the sword, and the potion chest under its slider lock.
wall(2, False)
PLATE = (880, 300)
add("Eye_Plate", "BG_2", PLATE, (500, 240),
    comment="The eye lock: its eyes brighten with every right press of the green buttons; a tap "
            "on the plate itself shakes it.",
    components=wobbles("Eye_Plate", ImageWidget=image("Eye_Plate")))
add("Left_Eye", "Eye_Plate", (PLATE[0] - 250 + 140, PLATE[1]), (160, 90),
    components={"ImageWidget": image("Eye", [0, 0, 0, 0])})
add("Right_Eye", "Eye_Plate", (PLATE[0] - 250 + 360, PLATE[1]), (160, 90),
    components={"ImageWidget": image("Eye", [0, 0, 0, 0])})
add("Left_Green_Button", "BG_2", (PLATE[0] - 335, PLATE[1]), (130, 130), active=False,
    comment="Hidden until the potion is poured on the pedestal.",
    components={"ImageWidget": image("Green_Button"), "ButtonWidget": button(ms("Left_Button"))})
add("Right_Green_Button", "BG_2", (PLATE[0] + 335, PLATE[1]), (130, 130), active=False,
    components={"ImageWidget": image("Green_Button"), "ButtonWidget": button(ms("Right_Button"))})
add("Pedestal", "BG_2", tl(770, 760, 220, 200), (220, 200),
    comment="Takes the potion (dragged onto its spot); a tap shakes it.",
    components=wobbles("Pedestal", ImageWidget=image("Pedestal")))
add("Portion_Ph", "BG_2", (880, 772), (120, 120), active=False,
    comment="Where the potion is poured; shown with wall 2. Its ring marks the spot until the "
            "potion is poured.")
add("Portion_Ph_Ring", "Portion_Ph", (880, 772), (120, 120), components={"ImageWidget": image("Door_Ph")})
KEY_REST = (880, 742)
# The key's picture (130x60) keeps its shape inside a square of a fingertip's size, which takes
# the presses it gets over the pedestal's top.
add("key", "BG_2", KEY_REST, (PHONE_SQUARE + 1, PHONE_SQUARE + 1), active=False,
    comment="The key drops from the eye plate onto the pedestal when the lock opens.",
    components={"ImageWidget": image("Key", aspect=True),
                "ButtonWidget": button(op(ms("pickup"), arg="Key_Icon"), ms("Pickup_Key"))})
key_from = (PLATE[0] - 880, PLATE[1] - 540)
key_to = (KEY_REST[0] - 880, KEY_REST[1] - 540)
add("Key_Anim", "BG_2", components={"AnimationPlayer": {"clips": {"Key-Anim": {
    "length": 1.2, "tracks": [
        {"object": "key", "property": "active", "keys": [[0, True]]},
        {"object": "key", "property": "position", "keys": [[0, list(key_from)], [1.2, list(key_to)]]},
        {"object": "key", "property": "scale", "keys": [[0, 0.3], [1.2, 1]]},
        {"object": "key", "property": "rotation", "keys": [[0, -180], [1.2, 0]]}],
    "events": [{"time": 1.2, "run": [ms("Magic_ItemAudio")]}]}}}})
plain_pickup("Height_Puzzle_Scroll", "BG_2", (600, 707), (120, 70), "Height_Scroll",
             "Height_Scroll_Icon", "Pickup_Height_Scroll")
plain_pickup("Sword_Piece_3", "BG_2", (1250, 705), (70, 130), "Sword_Piece_3",
             "Sword_3_Icon", "Pickup_Sword_Piece_3", rotation=-90)
# Kept clear of the left arrow (x < 140 around y 540).
POTION_X = 270
HEIGHT_WALL = (POTION_X, 625)
plaque("Height_Puzzle_View", "BG_2", HEIGHT_WALL, HEIGHT_PLAQUE, ms("Height_Puzzle_View"),
       "The slider lock on wall 2, over the potion chest: its knobs stand where the close-up's are.")
HEIGHT_K = (SLIDER_PITCH / HEIGHT_WALL_PITCH, TRACK_H / HEIGHT_GROOVE_H)
for i in range(5):
    x = POTION_X + (i - 2) * HEIGHT_WALL_PITCH
    add("Height_Lock_Groove_%d" % (i + 1), "Height_Puzzle_View", (x, HEIGHT_WALL[1]), (16, HEIGHT_GROOVE_H),
        components={"ImageWidget": image("Slider_Track")})
    start_y = (0.5 - (HEIGHT_START - HEIGHT_MIN) / (HEIGHT_MAX - HEIGHT_MIN)) * SLIDER_H
    add("Height_Lock_Knob_%d" % (i + 1), "Height_Puzzle_View", (x, HEIGHT_WALL[1] + start_y / HEIGHT_K[1]),
        (26, 14), components={"ImageWidget": image("Slider_Handle")})
add("Portion_Chest_Open", "BG_2", chest_open_at(POTION_X), (CHEST_W, CHEST_OPEN_H), active=False,
    components={"ImageWidget": image("Chest_Open")})
plain_pickup("Portion", "Portion_Chest_Open", in_chest(POTION_X, 110), (70, 110), "Potion",
             "Portion_Icon", "Pickup_Portion")
chest_front("Portion_Chest_Open", POTION_X)
add("PortioN_Chest_Close", "BG_2", chest_closed_at(POTION_X), (CHEST_W, CHEST_H),
    comment="Shut by the lock above it: a tap shakes it.",
    components=wobbles("PortioN_Chest_Close", ImageWidget=image("Chest_Closed")))
arrows(2)

# Wall 3: the door, the clay tablet (the six-symbol puzzle's clue, once washed) and the Roman
# chest under its numeral lock.
wall(3, False)
door_at = tl(670, 320, 420, 640)
add("Door_Open", "BG_3", door_at, (420, 640), active=False,
    components={"ImageWidget": image("Door_Open")})
add("Door_Close", "BG_3", door_at, (420, 640),
    comment="The locked door: a click says so. The key is dropped on its keyhole (Door_Ph).",
    components={"ImageWidget": image("Door_Closed"), "ButtonWidget": button(ms("Door_Close_Msg"))})
add("Door_Ph", "Door_Close", tl(890, 600, 200, 200), (200, 200), active=False,
    components={"ImageWidget": image("Door_Ph")})
TABLET_WALL = (400, 640)
add("Alukku_Board_View", "BG_3", TABLET_WALL, (300, 200),
    comment="The clay tablet: caked in mud until the water jar is poured on it; the mud here goes "
            "as the close-up's does.",
    components={"ImageWidget": image("Alukku_Board_Clean"), "ButtonWidget": button(ms("Alukku_Board_View"))})
for i, n in enumerate(ROMAN_SOLUTION):
    add("Alukku_Wall_Numeral_%d" % (i + 1), "Alukku_Board_View", (TABLET_WALL[0] + (i - 2.5) * 44, TABLET_WALL[1]),
        (40, 40), components={"ImageWidget": image("Roman_%d" % n)})
add("Alukku_Wall_Mud", "Alukku_Board_View", TABLET_WALL, (300, 200),
    components={"ImageWidget": image("Alukku_Board")})
ROMAN_X = 1360
plaque("Roman_Chest_View", "BG_3", (ROMAN_X, 620), ROMAN_PLAQUE, ms("Roman_Chest_View"),
       "The numeral lock on wall 3, over the Roman chest, in the close-up's order.")
for i, n in enumerate(ROMAN_START):
    add("Roman_Lock_Tile_%d" % (i + 1), "Roman_Chest_View", (ROMAN_X + (i - 2.5) * ROMAN_WALL_PITCH, 620),
        (42, 42), components={"ImageWidget": image("Roman_%d" % n)})
add("Roman_Chest_Open", "BG_3", chest_open_at(ROMAN_X), (CHEST_W, CHEST_OPEN_H), active=False,
    components={"ImageWidget": image("Chest_Open")})
add("Pink_Diamond_2", "Roman_Chest_Open", in_chest(ROMAN_X, 90), (90, 90), tag="Pink",
    comment="The second diamond lies in the Roman chest: reachable once the chest is open.",
    components={"ImageWidget": image("Pink_Diamond"),
                "ButtonWidget": button(ms("Pickup_Pink_Diamond_2"))})
chest_front("Roman_Chest_Open", ROMAN_X)
add("Roman_Chest_Close", "BG_3", chest_closed_at(ROMAN_X), (CHEST_W, CHEST_H),
    comment="Shut by the lock above it: a tap shakes it.",
    components=wobbles("Roman_Chest_Close", ImageWidget=image("Chest_Closed")))
arrows(3)

# Wall 4: the barrel with its diamond lid, the chest under the five-symbol lock, the sword
# stencil and the trunk below it.
wall(4, False)
add("chakra_Particle", "BG_4", (880, 236), (144, 144),
    comment="Sunlight glinting in the barred window: a still, as a wall with nothing moving on it rests "
            "between the clock's seconds; its particle effect is kept, empty, for the field that names it.",
    components={"ImageWidget": image("Window_Glint", raycast=False),
                "ParticleEffect": {"sprite": "Glow", "count": 0, "radius": 140, "speed": 0.4}})
barrel_at = tl(210, FLOOR_Y - 295, 240, 300)
add("Barrel_Open", "BG_4", barrel_at, (240, 300), active=False,
    components={"ImageWidget": image("Barrel_Open")})
plain_pickup("Sword_Piece_2", "Barrel_Open", (barrel_at[0], barrel_at[1] - 165), (70, 150),
             "Sword_Piece_2", "Sword_2_Icon", "Pickup_Sword_Piece_2")
add("Barrel_Close", "BG_4", barrel_at, (240, 300),
    comment="The barrel: its lid has two recesses for the diamonds; a diamond set in the close-up "
            "glints on the lid here.",
    components={"ImageWidget": image("Barrel_Closed"), "ButtonWidget": button(ms("Barrel_Close_View"))})
for i, dx in enumerate((-34, 34), 1):
    add("Barrel_Lid_Gem_%d" % i, "Barrel_Close", (barrel_at[0] + dx, barrel_at[1] - 150 + 30), (34, 34),
        active=False, components={"ImageWidget": image("Diamond_Placed")})
SWAP_X = 880
plaque("Puzzle_Swap_Clue_View", "BG_4", (SWAP_X, 640), SWAP_PLAQUE, ms("Puzzle_Swap_Clue_View"),
       "The five-symbol lock on wall 4, over the chest, in the close-up's order.")
for i, s in enumerate(SWAP_START):
    add("Swap_Lock_Symbol_%d" % (i + 1), "Puzzle_Swap_Clue_View", (SWAP_X + (i - 2) * SWAP_WALL_PITCH, 640),
        (54, 54), components={"ImageWidget": image("Symbol_" + s)})
add("Bg_4_Chest_Open", "BG_4", chest_open_at(SWAP_X), (CHEST_W, CHEST_OPEN_H), active=False,
    components={"ImageWidget": image("Chest_Open")})
add("PinK_Diamond_1", "Bg_4_Chest_Open", in_chest(SWAP_X, 90), (90, 90), tag="Pink", active=False,
    comment="The first diamond, shown when the five-symbol puzzle opens the chest.",
    components={"ImageWidget": image("Pink_Diamond"),
                "ButtonWidget": button(ms("Pickup_Pink_Diamond_1"))})
chest_front("Bg_4_Chest_Open", SWAP_X)
add("Bg_4_Chest_Close", "BG_4", chest_closed_at(SWAP_X), (CHEST_W, CHEST_H),
    comment="Shut by the lock above it: a tap shakes it.",
    components=wobbles("Bg_4_Chest_Close", ImageWidget=image("Chest_Closed")))
STENCIL_WALL_TL = (1190, 462 - 210)
add("Sword_Stenzil_Group_View", "BG_4", tl(*STENCIL_WALL_TL, 200, 420), (200, 420),
    comment="The sword stencil: three pieces fill it, and the trunk opens. A piece set in the "
            "close-up shows in its recess here.",
    components={"ImageWidget": image("Sword_Stencil"),
                "ButtonWidget": button(ms("Sword_Stenzil_Group_View"))})
# The plate's recess runs y=30..390 of its 420, centred; the close-up's sword y=20..780 of 800.
STENCIL_K = 360 / 760
for k, (ox, oy, w, h) in SWORD_PLACED.items():
    add("Stencil_Wall_Piece_%d" % k, "Sword_Stenzil_Group_View",
        tl(STENCIL_WALL_TL[0] + 100 + (ox - 210) * STENCIL_K, STENCIL_WALL_TL[1] + 30 + (oy - 20) * STENCIL_K,
           w * STENCIL_K, h * STENCIL_K), (w * STENCIL_K, h * STENCIL_K), active=False,
        components={"ImageWidget": image("Sword_Placed_%d" % k)})
trunk_x, trunk_y = 1230, FLOOR_Y - 210
add("Trunk", "BG_4", tl(trunk_x, trunk_y, 380, 220), (380, 220),
    comment="The trunk: its lid stands open once the closed lid is gone.",
    components={"ImageWidget": image("Trunk")})
add("Trunk_Lid_Open", "BG_4", tl(trunk_x, trunk_y + 2 - 132, 380, 134), (380, 134), active=False,
    components={"ImageWidget": image("Trunk_Lid_Open")})
plain_pickup("Dot_Scroll", "BG_4", (trunk_x + 190, trunk_y - 38), (120, 70), "Dot_Scroll",
             "Dot_Scroll_Clue_Icon", "Pickup_Dot_Scroll")
add("Trunk_Lid", "BG_4", tl(trunk_x, trunk_y - 88, 380, 90), (380, 90),
    comment="The lid covers the dot clue scroll (and takes its clicks) until the stencil is solved.",
    components={"ImageWidget": image("Trunk_Lid", raycast=True)})
add("Trunk_Button", "BG_4", (trunk_x + 190, trunk_y + 105), (90, 90),
    comment="Pressing the trunk's button tries the stencil.",
    components={"ImageWidget": image("Trunk_Button"),
                "ButtonWidget": button(ms("Sword_Stenzil_Puzzle_Check"))})
arrows(4)


# --------------------------------------------------------------------------------------------
# Effects: spawned copies join their template's parent, so the glows draw over the walls and
# under the zoom window, the strip, the notice and every window of the menu.

# The final message stays shown over whichever wall is in view once the escape writes it; the
# zoom window and the credits draw over it.
add("Final_Message", "mainscript", comment="Holds the final message over every wall, under the zoom window.")
add("Effects", "mainscript", comment="The layer of the spawned glows, between the walls and the zoom window.")
add("Pickup_Glow", "Effects", size=(200, 200), template=True, lifetime=1.2,
    comment="The glow that marks a pickup or a reward: a burst that grows and fades.",
    components={"ImageWidget": image("Glow"),
                "AnimationPlayer": {"autoplay": "Burst", "clips": {"Burst": {"length": 1.2, "tracks": [
                    {"property": "scale", "keys": [[0, 0.4], [1.2, 1.5]]},
                    {"property": "opacity", "keys": [[0, 1], [0.4, 1], [1.2, 0]]}]}}}})


# --------------------------------------------------------------------------------------------
# The zoom window and its views. The window is a dim cover over the whole room view that
# takes the pointer, so that nothing of the wall behind (its arrows, the items beside the
# backdrop) answers while a close-up is open; the strip, the clock and the menu draw after it
# and still answer. Every view opens over the backdrop, the cover's first child.

add("Zoom_Window_Image", "mainscript", WALL_CENTRE, (1760, 1080), active=False,
    comment="The zoom window: a cover over the room view, one backdrop for every view; the close "
            "button is its last child.",
    components={"ImageWidget": image("", "#00000060", raycast=True),
                "KeyTrigger": back(ms("Zoom_Window_Exit"))})
add("Zoom_Window_Backdrop", "Zoom_Window_Image", (ZOOM_CENTRE[0], (ZOOM_TOP + ZOOM_BOTTOM) / 2),
    (1300, ZOOM_BOTTOM - ZOOM_TOP),
    components={"ImageWidget": image("Zoom_Window", raycast=True)})


def view(name, comment):
    add(name, "Zoom_Window_Image", ZOOM_CENTRE, active=False, comment=comment)


def caption(name, parent, text, y=205):
    add(name, parent, (880, y), (1150, 60), components={"TextLabel": label(text, 38, GOLD)})


def check_button(name, parent, at, operation):
    add(name, parent, at, (300, 100), components={
        "ImageWidget": image("Check_Button"), "ButtonWidget": button(ms(operation))})


# The wooden board clue: the five symbols in their solved order.
view("Wood_Board_Clue", "The wooden board up close: the five symbols in the order the chest wants.")
add("Wood_Board_Zoom", "Wood_Board_Clue", (880, 540), (1000, 560),
    components={"ImageWidget": image("Board_Zoom")})
for i, s in enumerate(SWAP_SOLUTION):
    add("Wood_Board_Symbol_%d" % (i + 1), "Wood_Board_Clue", (880 + (i - 2) * 180, 540), (150, 150),
        components={"ImageWidget": image("Symbol_" + s)})


def n_width(n, pitch):
    """The width of a plaque that holds n pieces of 150 px at this pitch, with room for its rim."""
    return (n - 1) * pitch + 150 + 160


def swap_puzzle(group, kind, prefix, pieces, solution, sprite_of, caption_text, comment, pitch, frame):
    # The manager stands outside its close-up: once solved, it keeps its pieces locked in every
    # frame, and a hidden object's components do not run.
    add(prefix + "Puzzle", comment="Carries %s, which runs every frame whether or not %s is shown."
        % (kind, group))
    view(group, comment)
    caption(prefix + "Caption", group, caption_text)
    add(prefix + "Frame", group, ZOOM_CENTRE, frame,
        comment="The rectangle that the lock's copy on the wall scales down onto its plaque.")
    # The pieces stand on the lock's plaque, as they do on the wall.
    add(prefix + "Plaque", group, ZOOM_CENTRE, (n_width(len(pieces), pitch), 300),
        components={"ImageWidget": image("Clock_Panel")})
    n = len(pieces)
    for p in range(1, n + 1):
        node = "%sSet_%d" % (prefix, p)
        at = (880 + (p - (n + 1) / 2) * pitch, 540)
        add(node, group, at, (170, 170))
        piece = pieces[p - 1]
        name = ("Symbol_%d" if n == 5 else "Roman_Symbol_%d") % p
        faces = sprite_of(piece)
        comps = {"ButtonWidget": button(op(kind + ".ButterflyClicked", arg=name)),
                 "ButterflyScript": {"butterflyId": p, "butterflyColorId": piece}}
        if faces[0]:
            comps["ImageWidget"] = image(faces[0])
        add(name, node, at, (170, 170), components=comps)
        if faces[1]:
            add(name + "_Face", name, at, (150, 150), components={"ImageWidget": image(faces[1])})
        add("%sTarget_%d" % (prefix, p), node, at, (170, 170),
            components={"ImageWidget": image("Target_Mark"),
                        "FlowerScript": {"flowerColorId": solution[p - 1]}})
    return ["%sSet_%d" % (prefix, p) for p in range(1, n + 1)]


swap_sets = swap_puzzle(
    "Puzzle_Swap_Clue_Group", "ButterFlyPuzzleManager", "Butterfly_",
    [SYMBOLS.index(s) + 1 for s in SWAP_START], [SYMBOLS.index(s) + 1 for s in SWAP_SOLUTION],
    lambda piece: ("Piece_Tile", "Symbol_" + SYMBOLS[piece - 1]),
    "Swap two neighbouring tiles: tap one, then the next",
    "The five-symbol swap puzzle. Each position node holds its piece (child 0) and its target "
    "mark (child 1); ids run 1..5 from the left.",
    SWAP_PITCH, frame_for(SWAP_PLAQUE, SWAP_PITCH / SWAP_WALL_PITCH, SWAP_PITCH / SWAP_WALL_PITCH))

# The clay tablet: its clean face (the six numerals in their solved order) under the mud that
# the water washes away.
view("Alukku_Board_Zoom", "The clay tablet up close: pour the water jar on it to wash the mud off.")
TABLET = (880, 520)
add("Alukku_Clean_Face", "Alukku_Board_Zoom", TABLET, (1000, 560),
    components={"ImageWidget": image("Tablet_Clean")})
for i, n in enumerate(ROMAN_SOLUTION):
    add("Alukku_Numeral_%d" % (i + 1), "Alukku_Board_Zoom", (TABLET[0] + (i - 2.5) * 150, TABLET[1]),
        (130, 130), components={"ImageWidget": image("Roman_%d" % n)})
add("Alukku_Fade", "Alukku_Board_Zoom", TABLET, (1000, 560),
    comment="The mud: fades away once the water has run over the tablet.",
    components={"ImageWidget": image("Tablet_Zoom"),
                "AnimationPlayer": {"clips": {"alukku fadeout": {"length": 2.4, "tracks": [
                    {"property": "opacity", "keys": [[0, 1], [0.9, 1], [2.3, 0]]},
                    {"property": "active", "keys": [[0, True], [2.4, False]]}]}}}})
add("Alukku_Board_Ph", "Alukku_Board_Zoom", TABLET, (1000, 560), active=False,
    comment="Where the water jar is dropped: nearer than 200 px to the tablet's middle.")
JAR_AT = (860, 300)
add("Water_Anim", "Alukku_Board_Zoom", (JAR_AT[0] + 52, JAR_AT[1] + 280), (300, 300), active=False,
    components={"ImageWidget": image("Water_Pour", [1, 1, 1, 0]),
                "AnimationPlayer": {"clips": {"Wtaer-Anim": {"length": 2.2, "tracks": [
                    {"property": "active", "keys": [[0, True], [2.2, False]]},
                    {"property": "opacity", "keys": [[0, 0], [0.4, 0], [0.6, 0.9], [1.8, 0.9], [2.2, 0]]},
                    {"property": "scale", "keys": [[0.4, [1, 0.4]], [0.8, [1, 1]]]}]}}}})
add("JAR_Anim", "Alukku_Board_Zoom", JAR_AT, (260, 260), active=False,
    components={"ImageWidget": image("Jar_Pour"),
                "AnimationPlayer": {"clips": {"water_Jar_Anim": {"length": 2.4, "tracks": [
                    {"property": "rotation", "keys": [[0, -40], [0.5, 0], [1.9, 0], [2.4, -40]]},
                    {"property": "opacity", "keys": [[0, 0], [0.3, 1], [2.0, 1], [2.4, 0]]},
                    {"property": "active", "keys": [[0, True], [2.4, False]]}]}}}})

swap_puzzle(
    "Roman_Chest_Puzzle_Group", "Roman_Puzzle_Manager", "Roman_", ROMAN_START, ROMAN_SOLUTION,
    lambda piece: ("Roman_%d" % piece, None),
    "Swap two neighbouring numerals: tap one, then the next",
    "The six-symbol swap puzzle: numerals I..VI, positions 1..6 from the left.",
    ROMAN_PITCH, frame_for(ROMAN_PLAQUE, ROMAN_PITCH / ROMAN_WALL_PITCH, ROMAN_PITCH / ROMAN_WALL_PITCH))
roman_sets = ["Roman_Set_%d" % p for p in range(1, 7)]


def scroll(name, comment):
    view(name, comment)
    add(name + "_Parchment", name, (880, 520), (1000, 600),
        components={"ImageWidget": image("Scroll_Zoom")})


# The height clue: five bars of stacked ink squares.
scroll("Height_Scroll_Zoom_View", "The height clue: bars of 3, 5, 2, 3 and 4 squares.")
for i, h in enumerate(HEIGHTS):
    for j in range(h):
        add("Height_Clue_Bar_%d_%d" % (i + 1, j + 1), "Height_Scroll_Zoom_View",
            (880 + (i - 2) * 150, 720 - 30 - j * 64), (60, 60),
            components={"ImageWidget": image("Bar_Mark")})

# The dot clue: the same 9 x 3 grid as the studs, the pattern inked, the rest faint.
scroll("Dot_Clue_Zoom", "The dot clue: the studs to press, inked on the same 9 x 3 grid.")
for k in range(1, 28):
    inked = k in DOT_PATTERN
    add("Dot_Clue_%d" % k, "Dot_Clue_Zoom", dot_grid(k, (880, 520), 90, 125), (44, 44),
        components={"ImageWidget": image("Dot_Mark", None if inked else "#ffffff30")})

# The eye lock's clue: left left right right left right.
scroll("Left_Right_Clue_Zoom", "The eye lock's clue: the order of the green buttons.")
for i, d in enumerate(EYE_ORDER):
    add("Left_Right_Clue_Arrow_%d" % (i + 1), "Left_Right_Clue_Zoom", (880 + (i - 2.5) * 130, 520),
        (100, 100), components={"ImageWidget": image("Arrow_Mark_Left" if d == "L" else "Arrow_Mark_Right")})

# The dot lock up close.
view("Dot_Puzzle_Group", "The dot lock: press the studs of the pattern, then the check button.")
caption("Dot_Caption", "Dot_Puzzle_Group", "Press the studs of the pattern, then check")
add("Dot_Frame", "Dot_Puzzle_Group", DOT_CENTRE,
    frame_for(DOT_PLAQUE, DOT_PITCH[0] / DOT_WALL_PITCH[0], DOT_PITCH[1] / DOT_WALL_PITCH[1]),
    comment="The rectangle that the lock's copy on the wall scales down onto its plaque.")
for k in range(1, 28):
    add("Dot_%d" % k, "Dot_Puzzle_Group", dot_grid(k, DOT_CENTRE, *DOT_PITCH), (90, 90),
        components={"ImageWidget": image("Dot", DOT_COLOUR),
                    "ButtonWidget": button(op("Dot_Button_ID.Click", obj="Dot_%d" % k)),
                    "Dot_Button_ID": {"Button_ID": k}})
check_button("Dot_Check", "Dot_Puzzle_Group", (880, 820), "Dot_Check")

# The slider lock up close: five sliders from 1 (bottom) to 5 (top), whole numbers only.
view("Height_Puzzle_Group", "The slider lock: set each slider to its height, then check.")
caption("Height_Caption", "Height_Puzzle_Group", "Set each slider to its height, then check")
add("Height_Frame", "Height_Puzzle_Group", (880, SLIDER_Y), frame_for(HEIGHT_PLAQUE, *HEIGHT_K),
    comment="The rectangle that the lock's copy on the wall scales down onto its plaque.")
for i in range(5):
    x = 880 + (i - 2) * SLIDER_PITCH
    name = "Height_%d" % (i + 1)
    add(name, "Height_Puzzle_Group", (x, SLIDER_Y), (100, SLIDER_H), components={
        "SliderWidget": {"minValue": HEIGHT_MIN, "maxValue": HEIGHT_MAX, "wholeNumbers": True,
                         "vertical": True, "value": HEIGHT_START, "handle": name + "_Handle"}})
    add(name + "_Track", name, (x, SLIDER_Y), (80, TRACK_H), components={"ImageWidget": image("Slider_Track")})
    add(name + "_Handle", name, (x, SLIDER_Y + SLIDER_H / 2), (100, 60),
        components={"ImageWidget": image("Slider_Handle")})
for v in range(HEIGHT_MIN, HEIGHT_MAX + 1):
    t = (v - HEIGHT_MIN) / (HEIGHT_MAX - HEIGHT_MIN)
    add("Height_Level_%d" % v, "Height_Puzzle_Group", (880 - 2 * SLIDER_PITCH - 90, SLIDER_Y + (0.5 - t) * SLIDER_H),
        (50, 50), components={"TextLabel": label(str(v), 34, GOLD)})
check_button("Height_Puzzle_Check", "Height_Puzzle_Group", (880, 850), "Height_Puzzle_Check")

# The barrel's lid up close: two recesses for the diamonds.
view("Diamonmd_Stenzil_View", "The barrel's lid: a diamond in each recess, then check.")
caption("Barrel_Caption", "Diamonmd_Stenzil_View", "Set a gem in each recess, then check")
LID = tl(480, 250, 800, 560)
add("Barrel_Lid_Zoom", "Diamonmd_Stenzil_View", LID, (800, 560),
    components={"ImageWidget": image("Barrel_Top")})
for i, rx in enumerate((250, 550), 1):
    at = (480 + rx, 250 + 280)
    # The recess as drawn: a square of 152 px across its corners, stood on one corner.
    add("Diamond_Ph_%d" % i, "Diamonmd_Stenzil_View", at, (108, 108), rotation=45, active=False)
    add("Diamond_%d_Active" % i, "Diamonmd_Stenzil_View", at, (120, 120), active=False,
        components={"ImageWidget": image("Diamond_Placed")})
check_button("Barrel_Open_Check", "Diamonmd_Stenzil_View", (880, 870), "Barrel_Open_Check")

# The sword stencil up close, drawn at 0.82 so that it fits under the caption: tip, middle, hilt.
view("Sword_Stenzil_Group", "The sword stencil: drop the three pieces on it, then check.")
caption("Stencil_Caption", "Sword_Stenzil_Group", "Fit the sword's three pieces, then check")
K = 0.82
st = (880 - 210 * K, 250)
add("Stencil_Zoom", "Sword_Stenzil_Group", tl(st[0], st[1], 420 * K, 800 * K), (420 * K, 800 * K),
    components={"ImageWidget": image("Stencil_Zoom")})
add("Sword_Ph", "Sword_Stenzil_Group", (880, st[1] + 400 * K), (420 * K, 800 * K), active=False,
    comment="Where the three pieces are dropped: nearer than 200 px to the stencil's middle.")
for k, (ox, oy, w, h) in SWORD_PLACED.items():
    add("Sword_Pice_%d_Active" % k, "Sword_Stenzil_Group",
        tl(st[0] + ox * K, st[1] + oy * K, w * K, h * K), (w * K, h * K), active=False,
        components={"ImageWidget": image("Sword_Placed_%d" % k)})
check_button("Sword_Stenzil_Puzzle_Check", "Sword_Stenzil_Group", (1290, 820), "Sword_Stenzil_Puzzle_Check")

add("Zoom_Window_Exit", "Zoom_Window_Image", ZOOM_EXIT, (90, 90),
    comment="Closes whichever views are open.",
    components={"ImageWidget": image("Close_Button"), "ButtonWidget": button(ms("Zoom_Window_Exit"))})


# --------------------------------------------------------------------------------------------
# The walls' copies of their close-ups: each lock, stencil, lid and tablet on a wall follows
# the close-up (or the object) that holds its state, so the wall shows what is solved.


def mirror(on, sources, copies, frames=None, **what):
    c = {"sources": sources, "copies": copies}
    c.update({k: True for k, v in what.items() if v})
    # No frames (null) where the copies keep their own places.
    c["sourceFrame"], c["copyFrame"] = frames or (None, None)
    for o in room.objects:
        if o["name"] == on:
            o.setdefault("components", {})["WallMirror"] = c
            return
    raise AssertionError("no object " + on)


mirror("Puzzle_Swap_Clue_View", ["Symbol_%d_Face" % k for k in range(1, 6)],
       ["Swap_Lock_Symbol_%d" % k for k in range(1, 6)], ("Butterfly_Frame", "Puzzle_Swap_Clue_View"),
       position=True)
mirror("Roman_Chest_View", ["Roman_Symbol_%d" % k for k in range(1, 7)],
       ["Roman_Lock_Tile_%d" % k for k in range(1, 7)], ("Roman_Frame", "Roman_Chest_View"), position=True)
mirror("Dot_Group_View_", ["Dot_%d" % k for k in range(1, 28)], ["Dot_Lock_Stud_%d" % k for k in range(1, 28)],
       scale=True, colour=True)
mirror("Height_Puzzle_View", ["Height_%d_Handle" % k for k in range(1, 6)],
       ["Height_Lock_Knob_%d" % k for k in range(1, 6)], ("Height_Frame", "Height_Puzzle_View"), position=True)
mirror("Sword_Stenzil_Group_View", ["Sword_Pice_%d_Active" % k for k in (1, 2, 3)],
       ["Stencil_Wall_Piece_%d" % k for k in (1, 2, 3)], active=True)
mirror("Barrel_Close", ["Diamond_1_Active", "Diamond_2_Active"], ["Barrel_Lid_Gem_1", "Barrel_Lid_Gem_2"],
       active=True)
mirror("Alukku_Board_View", ["Alukku_Fade"], ["Alukku_Wall_Mud"], active=True, colour=True)
mirror("Trunk", ["Trunk_Lid"], ["Trunk_Lid_Open"], active=True, inverse=True)
# The ring marks the pedestal until the potion is poured: the green buttons light up then.
mirror("Pedestal", ["Left_Green_Button"], ["Portion_Ph_Ring"], active=True, inverse=True)


# --------------------------------------------------------------------------------------------
# The ending: the escape's light and panel (shown and played by the key on the door), then
# the final time, which the escape fills in. Both belong to the door's wall: turning away
# leaves them there (the credits repeat the final time).

add("Great_Escape_Anim", "BG_3", active=False,
    comment="The escape: daylight floods from the doorway and the final panel rises.",
    components={"AnimationPlayer": {"clips": {"GreatEscapeAnim": {"length": 2.5, "tracks": [
        {"object": "Escape_Light", "property": "scale", "keys": [[0, 0.3], [1.5, 3.2]]},
        {"object": "Escape_Light", "property": "opacity", "keys": [[0, 1], [1.2, 0.9], [2.5, 0]]},
        {"object": "Escape_Panel", "property": "opacity", "keys": [[0, 0], [0.6, 0], [1.2, 1]]},
        {"object": "Your_Best_Time", "property": "opacity", "keys": [[0, 0], [0.6, 0], [1.2, 1]]},
        # The final time is written at once, but shows only with the panel under it.
        {"object": "Final_time_text", "property": "opacity", "keys": [[0, 0], [0.6, 0], [1.2, 1]]}]}}}})
# The panel stands in the doorway's arch, clear of the tablet and the numeral lock beside it.
ESCAPE_PANEL_Y = 450
add("Escape_Light", "Great_Escape_Anim", (880, 620), (400, 400),
    components={"ImageWidget": image("Glow", [1, 1, 1, 0])})
add("Escape_Panel", "Great_Escape_Anim", (880, ESCAPE_PANEL_Y), (900, 160),
    components={"ImageWidget": image("Final_Panel", [1, 1, 1, 0])})
add("Your_Best_Time", "Great_Escape_Anim", (880, ESCAPE_PANEL_Y - 35), (860, 60),
    components={"TextLabel": label("You escaped!", 44, "#f2d28b00")})
add("Final_time_text", "Final_Message", (880, ESCAPE_PANEL_Y + 30), (860, 60), active=False,
    comment="The time the escape took, written by the escape.",
    components={"TextLabel": label("", 40, CREAM)})


# --------------------------------------------------------------------------------------------
# The inventory strip: eight slots down the right edge. Each slot image sits in its frame (its
# home parent) on the frame's anchor; a dragged slot image moves to Ideal_Parent, a root
# after the menu, so it shows over everything but the exit warning.

# While an item is selected for tap to use, this cover over the room view (over the zoom window,
# under the strip) takes the next tap, which uses the item where it lands.
add("Use_Cover", "mainscript", (880, BANNER_TOP / 2), (1760, BANNER_TOP), active=False,
    comment="Tap to use: shown while an item in the strip is selected.",
    components={"EventTrigger": {"tap": ["TapToUse.Use"], "drag": ["TapToUse.HandOff"]}})

add("Strip", "mainscript", (1840, 540), (160, 1080),
    comment="The inventory strip.",
    components={"ImageWidget": image("Strip_Back", raycast=True)})
add("Strip_Tap", "Strip", (1840, BANNER_TOP / 2), (160, BANNER_TOP),
    comment="A tap on the strip between its slots cancels a selection for tap to use.",
    components={"EventTrigger": {"tap": ["TapToUse.Cancel"]}})
# The eight slots share the height above y 990, where the banner advert covers the foot of the
# screen: 123 design pixels each (44 CSS pixels on a phone held sideways, under a fingertip's
# square; the most eight slots can have there). Each takes presses over its whole cell, the
# strip's width by the pitch, through a pad that shows nothing.
SLOT_X, SLOT_PITCH, SLOT_CELL_W = 1834, 123, 140
SLOT_Y0 = SLOT_PITCH / 2
# Above the banner, and between the room view and the strip's scroll bar (x 1904).
assert SLOT_Y0 + 7.5 * SLOT_PITCH <= BANNER_TOP and 1760 <= SLOT_X - SLOT_CELL_W / 2 and SLOT_X + SLOT_CELL_W / 2 <= 1904
add("Selection_Glow", "Strip", (SLOT_X, SLOT_Y0), (190, 190), active=False,
    comment="Tap to use: the halo behind the selected item's slot.",
    components={"ImageWidget": image("Glow", "#ffd75aff")})
for k in range(1, 9):
    at = (SLOT_X, SLOT_Y0 + (k - 1) * SLOT_PITCH)
    add("slot_%d_parent" % k, "Strip", at, (120, 120), components={"ImageWidget": image("Slot_Frame")})
    add("Slot_%d_Child" % k, "slot_%d_parent" % k, at)
    # A tap opens the slot's clue, if it shows one, then selects or cancels for tap to use; a
    # drag ends any selection first.
    trigger = {"tap": [ms("StaticView_Slot_%d" % k), "TapToUse.Cancel"]}
    if k <= 6:
        trigger = {"drag": ["TapToUse.Cancel", ms("dragslot_%d" % k)], "drop": [ms("drop_slot_%d" % k)],
                   "tap": [ms("StaticView_Slot_%d" % k), op("TapToUse.Select", arg=k)]}
    add("slot_%d" % k, "slot_%d_parent" % k, at, (102, 102),
        components={"ImageWidget": image(""), "EventTrigger": trigger})
    add("slot_%d_Pad" % k, "slot_%d" % k, at, (SLOT_CELL_W, SLOT_PITCH),
        components={"ImageWidget": image("", "#00000000", raycast=True, panel=False)})
add("Scroll_Bar", "Strip", (1909, 540), (10, 1040),
    components={"Scrollbar": {"value": 1, "barSize": 0.3, "vertical": True}})
add("Slot_Counts", "Strip", comment="The diamond count beside the diamond's slot; drawn over the slots.")
for k in range(1, 7):
    add("Sl__%d_Count" % k, "Slot_Counts", (SLOT_X + 38, SLOT_Y0 + (k - 1) * SLOT_PITCH + 40), (50, 40),
        components={"TextLabel": label("", 30, "#ffd75aff")})


# --------------------------------------------------------------------------------------------
# The clock and the notice.

CLOCK = (155, HUD_Y)
add("Time_Notification_Panel", "mainscript", CLOCK, (270, 80),
    comment="The clock.",
    components={"ImageWidget": image("Clock_Panel")})
add("Time_Text", "Time_Notification_Panel", CLOCK, (250, 70),
    components={"TextLabel": label("0m : 0s", 40, [1, 1, 1, 1])})

# The notice stands in the top band between the Hint button (beside the clock) and the menu
# bar, clear of the zoom window's backdrop (checked below): a slim panel, its icon's frame at
# the left.
NOTICE, NOTICE_SIZE = (780, HUD_Y), (600, 96)
NOTICE_ICON = (NOTICE[0] - NOTICE_SIZE[0] / 2 + 64, HUD_Y)
add("Notification_", "mainscript", NOTICE, NOTICE_SIZE, active=False,
    components={"NoticeFrame": {"icon": "Intract_Item", "frame": "Slots___", "sprite": "Slot_Frame"}},
    comment="The notice. Its four faded widgets are all that shows of it: the panel (notif, also "
            "Notification_Alpha), the icon's frame (Slots___, also Intract_Slot), the icon "
            "(Intract_Item, also Items) and the text (Intract_Text, also STATUS).")
add("notif", "Notification_", NOTICE, NOTICE_SIZE,
    components={"ImageWidget": image("Notice_Panel_Slim", [1, 1, 1, 0])})
add("Slots___", "Notification_", NOTICE_ICON, (76, 76),
    comment="The icon's frame: shown only round an icon (NoticeFrame), never empty.",
    components={"ImageWidget": image("Slot_Frame", [1, 1, 1, 0], panel=False)})
# No panel: the locked-door notice clears the icon's sprite, and an empty icon shows nothing
# (not a square of its colour) inside its frame.
add("Intract_Item", "Notification_", NOTICE_ICON, (60, 60),
    components={"ImageWidget": image("", [0, 0, 0, 0], panel=False)})
add("Intract_Text", "Notification_", (NOTICE[0] + 54, HUD_Y), (472, 80),
    components={"TextLabel": label("", 40, "#fff4dc00")})


# --------------------------------------------------------------------------------------------
# The item icons: what goes into Slots. Kept in a hidden group; pickup hides each icon's own
# object too.

add("Item_Icons", "mainscript", (1834, 540), active=False,
    comment="The inventory icons; the strip and the drop rules know an item by its sprite's name.")
for name, sprite in [("Pink_Diamond_Icon", "Pink-Diamond_Icon"), ("Water_Bowl_Icon", "waterBowl-Icon"),
                     ("Height_Scroll_Icon", "Height_Scroll_Icon"), ("Sword_1_Icon", "Sword_Piece_1-Icon"),
                     ("Sword_2_Icon", "Sword_Piece_2_Icon"), ("Sword_3_Icon", "Sword_Piece_3_Icon"),
                     ("Dot_Scroll_Clue_Icon", "Dot-Clue-Icon"),
                     ("Left_Right_Clue_Icon", "Left-Right_Clue-Icon"),
                     ("Portion_Icon", "portion_Icon"), ("Key_Icon", "key-icon")]:
    add(name, "Item_Icons", size=(110, 110), components={"ImageWidget": image(sprite)})


# --------------------------------------------------------------------------------------------
# The menu: the bar along the top of the room view, then its windows. Both are roots after the
# room, so they draw over it. One rule for every window: while one covers the room the bar is
# inert, under the window's dim like the rest of the room, so a window never opens behind
# another; each window has its own way out (the pause window its Resume).
#
# Back (Escape, the phone's and the browser's Back) goes to the topmost open thing that has a
# Back binding: each window and the zoom window closes as its own close button does, and only
# with nothing open does the room's own binding, drawn first, ask before quitting.

def round_button(name, parent, at, glyph, click, size=90, active=None, comment=None, **extra):
    keys = {} if active is None else {"active": active}
    comps = {"ImageWidget": image("Button_Round"), "ButtonWidget": button(click)}
    comps.update(extra)
    add(name, parent, at, (size, size), comment=comment, components=comps, **keys)
    if glyph:
        add(name + "_Glyph", name, at, (size * 0.7, size * 0.7), components={"ImageWidget": image(glyph)})


def wide_button(name, parent, at, text, click, size=(360, 100), comment=None, active=None, **extra):
    clicks = click if isinstance(click, list) else [click]
    comps = {"ImageWidget": image("Button_Wide"), "TextLabel": label(text, 36, CREAM),
             "ButtonWidget": button(*clicks)}
    comps.update(extra)
    keys = {} if active is None else {"active": active}
    add(name, parent, at, size, comment=comment, components=comps, **keys)


add("UI", comment="The in-game menu: its bar along the top of the room view.",
    components={"UI_script": {"mainscript": "mainscript", "pause": "pause", "play": "play",
                              "mute": "mute", "unmute": "unmute", "Facebook": "Facebook",
                              "Pause_Window": "Pause_Window", "Credits_Window": "Credits_Window",
                              "Credits_Button": "Credits_Button", "Exit_Window": "Exit_Window",
                              "Instruction": "Instruction", "bgm": "BGM", "Sfx": "SFX",
                              "Link_Toast": "Link_Toast"},
                "PlayAgainOffer": {"message": "Final_time_text", "credits": "Credits_Window",
                                   "offer": "Final_Play_Again"}})


def bar_at(i):
    return (BAR_RIGHT - i * BAR_PITCH, BAR_Y)


round_button("pause", "UI", bar_at(0), "Icon_Pause", "UI_script.Pause", BAR_BUTTON)
round_button("play", "UI", bar_at(0), "Icon_Play", "UI_script.Play", BAR_BUTTON, active=False)
# The sound button shown while sound plays runs Unmute, which writes -80 dB to both mixers;
# the other runs Mute, which writes 0 dB. So each button's icon shows the sound as it is.
round_button("unmute", "UI", bar_at(1), "Icon_Sound_On", "UI_script.Unmute", BAR_BUTTON,
             comment="Shown while sound plays: turns it off (-80 dB).")
round_button("mute", "UI", bar_at(1), "Icon_Sound_Off", "UI_script.Mute", BAR_BUTTON, active=False,
             comment="Shown while sound is off: turns it on again (0 dB).")
round_button("Instruction_But", "UI", bar_at(2), "Icon_Info", "UI_script.Instruction_Window", BAR_BUTTON)
round_button("Warning_Page_Button", "UI", bar_at(3), None, ms("Warning_Page_Open"), BAR_BUTTON)
add("Warning_Page_Button_Mark", "Warning_Page_Button", bar_at(3), (72, 86),
    components={"TextLabel": label("!", 68, GOLD)})
round_button("Level_3_Back_Button", "UI", bar_at(4), "Icon_Exit", "UI_script.Exit_Warning", BAR_BUTTON,
             comment="Back: asks before quitting. The escape makes it not interactable.")
# The Hint button stands at the bar's other end, beside the clock and clear of the notice; a
# touch target like the others.
wide_button("Hint_Button", "UI", (385, HUD_Y), "Hint", "Hints.Give", (150, 84),
            comment="Each press gives the next rung of a hint for the room as it stands (Hints).")


# The windows: each is a dimmed cover over the whole canvas that takes the pointer, with its
# panel on it.


def window(name, comment, panel_sprite=None, panel_size=None, active=False, on_back=None):
    comps = {"ImageWidget": image("", "#000000a0", raycast=True)}
    if on_back:
        comps["KeyTrigger"] = back(on_back)
    add(name, size=(1920, 1080), active=active, comment=comment, components=comps)
    if panel_sprite:
        add(name + "_Panel", name, (880, 540), panel_size, components={"ImageWidget": image(panel_sprite)})


def text(name, parent, at, words, size=36, colour=CREAM, width=900):
    add(name, parent, at, (width, size * 1.6), components={"TextLabel": label(words, size, colour)})


window("Pause_Window", "The pause window: the clock stands still until Resume.", "Pause_Window", (1000, 700),
       on_back="UI_script.Play")
text("Pause_Title", "Pause_Window", (880, 306), "Paused", 44, GOLD)
wide_button("Resume_Button", "Pause_Window", (880, 396), "Resume", "UI_script.Play")
# The credits button shows the credits window over the pause window by the escape's own
# operation, which opens it at once, clock stopped or not. (An animation clip here would stay
# "playing" at its first key while the clock stands still and the pause window is hidden, and
# show the credits again at the next pause.) Its Close resumes the game.
# Save this session writes what the player did as a walkthrough script (a file beside the log,
# or a download on the web page) and says on Session_Status where it went.
for i, (name, glyph, click, words) in enumerate([
        ("Walkthrough_Button", "Icon_Video", "UI_script.walkthrough", "Walkthrough"),
        ("Facebook", "Icon_Home", "UI_script.Home", "Our page"),
        ("Credits_Button", "Icon_Info", ms("Credits_Window_"), "Credits"),
        ("Save_Session_Button", "Icon_Save", "SessionSaver.Save", "Save this session")]):
    x = 880 + int((i - 1.5) * 220)
    round_button(name, "Pause_Window", (x, 535), glyph, click, 110,
                 **({"SessionSaver": {"status": "Session_Status"}} if name == "Save_Session_Button" else {}))
    text(name + "_Caption", "Pause_Window", (x, 610), words, 26, CREAM, 210)
text("Session_Status", "Pause_Window", (880, 466), "", 20, CREAM, 940)
text("More_Games_Title", "Pause_Window", (880, 672), "More games", 32, GOLD)
# Five other games, each its own picture with its title under it.
MORE_GAMES = ["Dungeon II", "Dungeon III", "Castle", "Temple", "Manor"]
for i, title in enumerate(MORE_GAMES, 1):
    x = 880 + (i - 3) * 160
    round_button("More_Game_%d" % i, "Pause_Window", (x, 748), "Icon_Game_%d" % i,
                 "UI_script.More_Game_%d" % i, 100)
    text("More_Game_%d_Title" % i, "Pause_Window", (x, 822), title, 24, CREAM, 150)

window("Instruction", "How to play (also bound as Main_Script.InstructiON).",
       on_back="UI_script.Instruction_Window_Close")
add("Instruction_Panel", "Instruction", (880, 540), (1100, 720),
    components={"ImageWidget": image("Zoom_Window")})
text("Instruction_Title", "Instruction_Panel", (880, 260), "How to play", 52, GOLD)
for i, line in enumerate(["Tap a wall's arrows to turn around the room.",
                          "Tap things to look closer or to pick them up.",
                          "Drag an item where it belongs, or tap it, then tap there.",
                          "Tap a scroll in the strip to read it.",
                          "A lock opens only once you have seen its clue.",
                          "Find the key and open the door!"]):
    text("Instruction_Line_%d" % (i + 1), "Instruction_Panel", (880, 360 + i * 60), line, 32, CREAM, 1000)
wide_button("Instruction_Close_Button", "Instruction_Panel", (880, 790), "Close",
            "UI_script.Instruction_Window_Close",
            comment="Also bound as Main_Script.CloseBut.")

window("Warning_Page", "A word of warning about the locks.", "Warning_Page", (1000, 600),
       on_back=ms("Warning_Page_Close"))
text("Warning_Line_1", "Warning_Page", (880, 540), "Mind the locks!", 44, GOLD)
text("Warning_Line_2", "Warning_Page", (880, 610), "A lock with a clue stays shut until you have seen", 30)
text("Warning_Line_3", "Warning_Page", (880, 655), "its clue. Tap the scrolls in the strip to read them.", 30)
wide_button("Warning_Page_Close", "Warning_Page", (880, 760), "Got it", ms("Warning_Page_Close"), (300, 100))

window("Credits_Window", "The credits: shown eight seconds after the escape.", "Credits_Window", (1100, 760),
       on_back="UI_script.Play")
# Under the panel's laurel and crown; the final time (empty before the escape) comes first.
text("Credits_Title", "Credits_Window", (880, 490), "Escape the Dungeon", 48, GOLD)
add("Credits_Final_Time", "Credits_Window", (880, 548), (900, 58), active=False,
    comment="The final time, as the escape wrote it on the door's wall; no line before there is one.",
    components={"TextLabel": label("", 36, GOLD)})
add("Credits_Time_Mirror", "Credits_Window",
    components={"TextMirror": {"source": "Final_time_text", "target": "Credits_Final_Time"}})
# How many hints the run took, written by Hints: a line whatever the count, 0 included.
text("Credits_Hints", "Credits_Window", (880, 590), "", 28, CREAM)
for i, (line, size, y) in enumerate([("Thank you for playing!", 36, 632), ("Made by the dungeon crew", 26, 672),
                                     ("Art, sounds and code made for this game", 26, 704),
                                     ("Text in DejaVu Sans", 22, 734)]):
    text("Credits_Line_%d" % (i + 1), "Credits_Window", (880, y), line, size, CREAM)
# Play again resumes the clock (Play also closes the windows) and loads the room afresh behind
# the loading screen: a new run, with the clock at zero, the strip empty and every lock shut.
wide_button("Play_Again", "Credits_Window", (710, 800), "Play again",
            ["UI_script.Play", op("sceneloader.NextScene", arg=1)], (300, 84))
wide_button("Credits_Close", "Credits_Window", (1050, 800), "Close", "UI_script.Play", (300, 84))
# Once the credits are closed after the escape, Play again stands under the final time, where
# the player is looking (the bar's exit button is off for the rest of the run). It belongs to
# the final message and shows wherever it does.
wide_button("Final_Play_Again", "Final_time_text", (880, ESCAPE_PANEL_Y + 150), "Play again",
            ["UI_script.Play", op("sceneloader.NextScene", arg=1)], (300, 84), active=False,
            comment="Play again after the escape: shown by PlayAgainOffer once the credits close.")


add("Link_Toast", None, (880, 940), (820, 80), active=False,
    comment="Says for a moment that a link is being opened, or that it could not be: below the "
            "pause window's panel, where the links are, above the banner and drawn over the "
            "windows' dim; it takes no presses.",
    components={"ImageWidget": image("Notice_Panel"), "TextLabel": label("", 32, CREAM), "Toast": {}})
add("Clue_Toast", None, (880, 940), (820, 80), active=False,
    comment="Says for a moment that a lock set right waits for its clue: drawn as the link toast, "
            "over the close-ups and the windows' dim; it takes no presses.",
    components={"ImageWidget": image("Notice_Panel"), "TextLabel": label("", 32, CREAM), "Toast": {}})
# A hint is read, not glanced at: it stays eight seconds, and a long one wraps onto a second line.
add("Hint_Toast", None, (880, 935), (1500, 100), active=False,
    comment="Shows the hint the Hint button gave: drawn as the other toasts, over the close-ups and "
            "the windows' dim, and over them; it takes no presses.",
    components={"ImageWidget": image("Notice_Panel"), "TextLabel": label("", 34, CREAM),
                "Toast": {"seconds": 8}})
add("Hints", comment="The Hint button's answers, from the planner's next steps and the names below.",
    components={"Hints": {"mainscript": "mainscript", "toast": "Hint_Toast", "credits": "Credits_Hints"}})

# --------------------------------------------------------------------------------------------
# Adverts, sounds, the camera and the drag layer.

add("Inter_Ad", comment="The adverts: interstitial, rewarded and the banner at the foot.",
    components={"interstialAD": {}})
add("Rwd_Ad", components={"Reward_Ad": {}})
add("Bannar_Ad", components={"Bannar_Ad": {}})

SOUNDS = [("Bgm", "bgm.ogg"), ("Click_1", "click_1.ogg"), ("Click_2", "click_2.ogg"),
          ("Wrong__Audio", "wrong.ogg"), ("Pickup_Audio", "pickup.ogg"), ("Drag_Audio", "drag.ogg"),
          ("Victory_Audio", "victory.ogg"), ("Barrel_Hang_Audio", "barrel_hang.ogg"),
          ("Drop_Audio", "drop.ogg"), ("Key_Audio", "key.ogg"), ("Dungion_Open", "dungeon_open.ogg"),
          ("Door_Open_Audio", "door_open.ogg"), ("Telescope_Audio", "telescope.ogg"),
          ("Magic_Audio", "magic.ogg"), ("Metal_Clash", "metal_clash.ogg"), ("Flag_Audio", "flag.ogg"),
          ("Wheel_Audio", "wheel.ogg"), ("Magic_Items_Audio", "magic_items.ogg"),
          ("Eagle_Audio", "eagle.ogg")]
add("Sounds", comment="One sound source per Main_Script sound field; the music loops from the start.")
for name, clip in SOUNDS:
    src = {"clip": clip, "mixer": "SFX"}
    if name == "Bgm":
        src = {"clip": clip, "mixer": "BGM", "volume": 0.6, "loop": True, "playOnStart": True}
    add(name, "Sounds", components={"SoundSource": src})

add("MainCamera", components={"Camera": {}})
add("Tap_To_Use", comment="Tap to use: an item tapped in the strip, then tapped where it goes.",
    components={"TapToUse": {"mainscript": "mainscript", "cover": "Use_Cover", "marker": "Selection_Glow"}})
add("Ideal_Parent", comment="A dragged slot image is parented here, over everything but the exit warning.")

add("Room_Loader", comment="Loads the room afresh for Play again.",
    components={"sceneloader": {"loadingScreen": "Play_Again_Loading", "progressFill": "Play_Again_Loading_Fill"}})
add("Play_Again_Loading", size=(1920, 1080), active=False,
    comment="Back does nothing while the room loads afresh.",
    components={"ImageWidget": image("Loading_Screen", raycast=True), "KeyTrigger": back()})
add("Play_Again_Loading_Bar", "Play_Again_Loading", (960, 830), (640, 56),
    comment="The load's progress, as on the first loading screen.",
    components={"ImageWidget": image("Progress_Bar")})
add("Play_Again_Loading_Fill", "Play_Again_Loading_Bar", (960, 830), (600, 24),
    components={"ImageWidget": image("Progress_Fill")})
text("Play_Again_Loading_Text", "Play_Again_Loading", (960, 920), "Loading...", 56, GOLD)

# The exit warning comes last, over every window, the menu bar and a carried item (only the
# adverts draw over it), so that its buttons answer whatever else is open.
window("Exit_Window", "Asks before quitting.", "Warning_Page", (1000, 600),
       on_back="UI_script.Exit_Warning_Close")
text("Exit_Line_1", "Exit_Window", (880, 560), "Leave the dungeon?", 44, GOLD)
# True before the escape and after it: the game keeps nothing, neither a run nor a time.
text("Exit_Line_2", "Exit_Window", (880, 630), "Nothing is kept when you leave.", 32)
wide_button("Exit_Yes", "Exit_Window", (690, 740), "Quit", "Quit.exit", (300, 100), Quit={})
wide_button("Exit_No", "Exit_Window", (1070, 740), "Stay", "UI_script.Exit_Warning_Close", (300, 100))


# --------------------------------------------------------------------------------------------
# Player-facing names: what a hint calls each wall, close-up, item and thing it can point to
# (PlayerName), singular and without an article; the hint's sentences are composed from them.
# Each name goes on the object a planned step names: the wall, the close-up, the thing pressed
# or dropped on, the puzzle, the item's icon in the strip.

WALL_NAMES = {"BG_1": "first wall", "BG_2": "second wall", "BG_3": "third wall", "BG_4": "fourth wall"}
ITEM_NAMES = {  # the thing in the room and its icon in the strip
    ("PinK_Diamond_1", "Pink_Diamond_Icon"): "pink diamond", ("Pink_Diamond_2", None): "pink diamond",
    ("Water_Bowl", "Water_Bowl_Icon"): "water jar", ("Height_Puzzle_Scroll", "Height_Scroll_Icon"): "height scroll",
    ("Sword_Piece_1", "Sword_1_Icon"): "sword's hilt", ("Sword_Piece_2", "Sword_2_Icon"): "sword's middle",
    ("Sword_Piece_3", "Sword_3_Icon"): "sword's tip", ("Dot_Scroll", "Dot_Scroll_Clue_Icon"): "dot scroll",
    ("Left_Right_Scroll", "Left_Right_Clue_Icon"): "arrow scroll", ("Portion", "Portion_Icon"): "potion",
    ("key", "Key_Icon"): "key"}
VIEW_NAMES = {  # the close-up, and what opens it on the wall
    ("Wood_Board_Clue", "Wood_Board_Clue_View"): "wooden board",
    ("Puzzle_Swap_Clue_Group", "Puzzle_Swap_Clue_View"): "five-symbol lock",
    ("Alukku_Board_Zoom", "Alukku_Board_View"): "clay tablet",
    ("Roman_Chest_Puzzle_Group", "Roman_Chest_View"): "numeral lock",
    ("Diamonmd_Stenzil_View", None): "barrel's lid", ("Barrel_Close", None): "barrel",
    ("Sword_Stenzil_Group", "Sword_Stenzil_Group_View"): "sword stencil",
    ("Dot_Puzzle_Group", "Dot_Group_View_"): "dot lock", ("Height_Puzzle_Group", "Height_Puzzle_View"): "slider lock",
    ("Height_Scroll_Zoom_View", None): "height scroll", ("Dot_Clue_Zoom", None): "dot scroll",
    ("Left_Right_Clue_Zoom", None): "arrow scroll"}
THING_NAMES = {
    # where items are dropped
    "Alukku_Board_Ph": "clay tablet", "Diamond_Ph_1": "recess", "Diamond_Ph_2": "recess", "Sword_Ph": "sword stencil",
    "Portion_Ph": "pedestal", "Pedestal": "pedestal", "Door_Ph": "keyhole", "Door_Close": "door",
    # the puzzles and the buttons that try them
    "Butterfly_Puzzle": "five-symbol lock", "Roman_Puzzle": "numeral lock", "Eye_Plate": "eye lock",
    "Left_Green_Button": "left green button", "Right_Green_Button": "right green button",
    "Dot_Check": "dot lock's green button", "Height_Puzzle_Check": "slider lock's green button",
    "Barrel_Open_Check": "lid's green button", "Sword_Stenzil_Puzzle_Check": "stencil's green button",
    "Trunk_Button": "trunk's brass button", "Trunk": "trunk",
    # the chests, shut and open
    "Bg_4_Chest_Close": "chest", "Bg_4_Chest_Open": "chest", "Roman_Chest_Close": "chest",
    "Roman_Chest_Open": "chest", "Dot_Chest_Close": "chest", "Dot_Chest_Open": "chest",
    "PortioN_Chest_Close": "chest", "Portion_Chest_Open": "chest"}
PLURALS = {"recess": "recesses"}


def name(obj, words):
    comps = {"text": words}
    if words in PLURALS:
        comps["plural"] = PLURALS[words]
    for o in room.objects:
        if o["name"] == obj:
            assert "PlayerName" not in o.get("components", {}), "two names for " + obj
            o.setdefault("components", {})["PlayerName"] = comps
            return
    raise AssertionError("no object " + obj)


for obj, words in WALL_NAMES.items():
    name(obj, words)
for table in (ITEM_NAMES, VIEW_NAMES):
    for objs, words in table.items():
        for obj in objs:
            if obj:
                name(obj, words)
for obj, words in THING_NAMES.items():
    name(obj, words)

# Nothing a step can name goes without: the walls, the close-ups, the items and their icons, the
# drop spots and the buttons that try a lock.
named = {o["name"] for o in room.objects if "PlayerName" in o.get("components", {})}
for o in room.objects:
    comps = o.get("components", {})
    clicks = comps.get("ButtonWidget", {}).get("click", [])
    steps_here = (o.get("parent") in ("Zoom_Window_Image", "Item_Icons") and not o["name"].startswith("Zoom_Window_")
                  or o["name"].endswith("_Ph") or o["name"] in WALL_NAMES
                  or comps.get("ImageWidget", {}).get("sprite") == "Check_Button"
                  or any(isinstance(c, str) and c.startswith(ms("Pickup_")) for c in clicks))
    assert not steps_here or o["name"] in named, "no player-facing name for " + o["name"]


# --------------------------------------------------------------------------------------------
# Main_Script's fields, in the order it declares them: handles to the objects above and the
# starting values of its counters and flags.


def same(*names):
    return {n: n for n in names}


fields = {}
fields.update(same("Rwd_Ad", "Inter_Ad"))
fields.update({"Diamond_Count": 0, "Left_Click": 0, "Right_Click": 0})
fields.update(same(*["Sl__%d_Count" % k for k in range(1, 7)]))
fields["Slots"] = []
fields.update(same(*["slot_%d_parent" % k for k in range(1, 9)]))
fields.update(same(*["Slot_%d_Child" % k for k in range(1, 9)]))
fields.update(same("Ideal_Parent", "Scroll_Bar"))
fields.update(same(*["slot_%d" % k for k in range(1, 9)]))
fields.update(same("Pink_Diamond_Icon", "Water_Bowl_Icon", "Height_Scroll_Icon", "Sword_1_Icon",
                   "Sword_2_Icon", "Sword_3_Icon", "Dot_Scroll_Clue_Icon", "Left_Right_Clue_Icon",
                   "Portion_Icon", "Left_Eye", "Right_Eye", "Key_Icon"))
fields.update(same("Alukku_Board_Ph", "Diamond_Ph_1", "Diamond_Ph_2", "Sword_Ph", "Portion_Ph", "Door_Ph"))
fields.update(same("BG_1", "BG_2", "BG_3", "BG_4", "Zoom_Window_Image"))
fields["InstructiON"] = "Instruction"
fields.update(same("Credits_Window"))
fields.update(same(*["Bg_%d_Fire_%d" % (b, f) for b in (1, 2, 3) for f in (1, 2)]))
fields.update(same("PinK_Diamond_1", "Water_Bowl", "Height_Puzzle_Scroll", "Pink_Diamond_2",
                   "Sword_Piece_1", "Sword_Piece_2", "Sword_Piece_3", "Dot_Scroll", "Left_Right_Scroll",
                   "Portion", "key"))
fields.update(same("Wood_Board_Clue", "Puzzle_Swap_Clue_Group", "Bg_4_Chest_Close", "Bg_4_Chest_Open",
                   "Alukku_Board_Zoom", "Roman_Chest_Close", "Roman_Chest_Open", "Roman_Chest_Puzzle_Group",
                   "Height_Scroll_Zoom_View", "Diamonmd_Stenzil_View", "Diamond_1_Active",
                   "Diamond_2_Active", "Barrel_Close", "Barrel_Open", "Sword_Pice_1_Active",
                   "Sword_Pice_2_Active", "Sword_Pice_3_Active", "Sword_Stenzil_Group", "Trunk_Lid",
                   "Dot_Clue_Zoom", "Dot_Chest_Close", "Dot_Chest_Open", "Dot_Puzzle_Group",
                   "Left_Right_Clue_Zoom", "Height_Puzzle_Group", "Portion_Chest_Open",
                   "PortioN_Chest_Close", "Door_Close", "Door_Open"))
fields.update(same(*["Height_%d" % k for k in range(1, 6)]))
fields.update({f: False for f in ("Zoom_Window_Call", "Alukku_Clue_Reveal", "Diamond_1_Placed",
                                  "Diamond_2_Placed", "Sword_1_Placed", "Sword_2_Placed", "Sword_3_Placed",
                                  "Wood_Symbol_Clue_Viewed", "Dot_Clue_Viewed", "Height_CLue_Viewed",
                                  "Left_Right_Clue_Viewed")})
fields.update(same("Trunk_Button"))
fields.update(same(*["Dot_%d" % k for k in range(1, 28)]))
fields.update(same("Left_Green_Button", "Right_Green_Button", "Level_3_Back_Button"))
fields.update(same("chakra_Particle", "JAR_Anim", "Alukku_Fade", "Water_Anim", "Key_Anim",
                   "Great_Escape_Anim"))
fields.update({"Intract_Slot": "Slots___", "Intract_Item": "Intract_Item", "Intract_Text": "Intract_Text",
               "Notification_": "Notification_", "Notification_Alpha": "notif"})
fields.update(same("Time_Text", "Your_Best_Time"))
fields["Start_Time"] = 0
fields.update({"CloseBut": "Instruction_Close_Button", "Instruction_But": "Instruction_But",
               "notif": "notif", "Slots___": "Slots___", "Items": "Intract_Item", "STATUS": "Intract_Text",
               "Final_time_text": "Final_time_text", "Time_Notification_Panel": "Time_Notification_Panel",
               "Instruction_Panel": "Instruction_Panel",
               "Instruction_Close_Button": "Instruction_Close_Button", "Warning_Page": "Warning_Page"})
fields.update({"mouse_texture": "Cursor_Hand", "cursor_Mode": 0, "hotSpot": [21, 4]})
fields.update(same(*[name for name, _ in SOUNDS]))
fields.update({"adPlayed": False, "Pickup_Glow": "Pickup_Glow", "MainCamera": "MainCamera"})
fields["Clue_Toast"] = "Clue_Toast"

for o in room.objects:
    if o["name"] == "mainscript":
        o["components"]["Main_Script"] = fields
    for holder, kind, pieces, sets in (
            ("Butterfly_Puzzle", "ButterFlyPuzzleManager", ["Symbol_%d" % k for k in range(1, 6)],
             swap_sets),
            ("Roman_Puzzle", "Roman_Puzzle_Manager", ["Roman_Symbol_%d" % k for k in range(1, 7)],
             roman_sets)):
        if o["name"] == holder:
            manager = {"mainscript": "mainscript", "Solved": False}
            manager.update({"Symbol_%d" % (k + 1): p for k, p in enumerate(pieces)})
            # No selection when the room starts.
            manager.update({"firstButterflyId": 0, "secondButterflyId": 0, "firstButterfly": None,
                            "secondButterfly": None, "isClickable": True, "sets": sets})
            # The manager first, then the puzzle's name.
            o["components"] = {kind: manager, **o.get("components", {})}

# Every name a field or binding gives must be an object of the scene.
names = set(room.world)
for value in list(fields.values()):
    if isinstance(value, str) and value not in ("Cursor_Hand",):
        assert value in names, "Main_Script binds a missing object " + value


# Nothing that takes a press reaches under the banner: neither its rectangle nor the 100 px
# square that the pointer gives every such object (a fingertip is wider than a small icon).
TOUCH_SQUARE = 100


def takes_presses(components):
    trigger = components.get("EventTrigger", {})
    return ("ButtonWidget" in components or "SliderWidget" in components or
            any(trigger.get(k) for k in ("tap", "drag", "drop")))


for o in room.objects:
    if takes_presses(o.get("components", {})):
        w, h = o.get("size", (0, 0))
        if abs(o.get("rotation", 0)) == 90:
            w, h = h, w
        bottom = room.world[o["name"]][1] + max(h, TOUCH_SQUARE) / 2
        assert bottom <= BANNER_TOP, "%s reaches under the banner (to y %g)" % (o["name"], bottom)


# The notice meets nothing it could hide or be hidden by: no part of the zoom window (so a
# close-up opened while a notice shows keeps its edge and its close button in sight), neither
# the clock nor the menu bar beside it.
def box(o):
    w, h = o.get("size", (0, 0))
    x, y = room.world[o["name"]]
    return (x - w / 2, y - h / 2, x + w / 2, y + h / 2)


def within(o, root):
    parents = {p["name"]: p.get("parent") for p in room.objects}
    name = parents.get(o["name"])
    while name and name != root:
        name = parents.get(name)
    return name == root


notice_box = box(next(o for o in room.objects if o["name"] == "Notification_"))
for o in room.objects:
    if "size" not in o or not (within(o, "Zoom_Window_Image") or within(o, "Time_Notification_Panel") or
                               within(o, "UI") or o["name"] == "Time_Notification_Panel"):
        continue
    b = box(o)
    apart = b[2] <= notice_box[0] or b[0] >= notice_box[2] or b[3] <= notice_box[1] or b[1] >= notice_box[3]
    assert apart, "the notice overlaps %s" % o["name"]


# --------------------------------------------------------------------------------------------
# Writing: one object per entry, each component on its own line where it fits.

WIDTH = 110


def compact(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def flat(v):
    return not isinstance(v, (dict, list)) or (isinstance(v, list) and all(
        not isinstance(x, (dict, list)) for x in v) and len(compact(v)) < 40)


def fmt(v, indent):
    """The value on one line when it fits. Otherwise a long record of plain fields (such as the
    room controller's) goes several to a line; another record keeps its leading items on its
    first line and lets its last item run on; a list puts one item per line."""
    one = compact(v)
    if len(one) + indent <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return one
    pad = " " * (indent + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + fmt(x, indent + 2) for x in v) + "]"
    if len(v) > 12 and all(flat(x) for x in v.values()):
        rows, row = [], ""
        for k, x in v.items():
            item = "%s: %s" % (compact(k), compact(x))
            if row and len(pad) + len(row) + len(item) + 2 > WIDTH:
                rows.append(pad + row + ",")
                row = ""
            row += (", " if row else "") + item
        rows.append(pad + row)
        return "{\n" + "\n".join(rows) + "}"
    items = list(v.items())
    lead = ", ".join("%s: %s" % (compact(k), compact(x)) for k, x in items[:-1])
    last_key, last = items[-1]
    if len(lead) + indent < WIDTH - 20:
        head = "{" + lead + (", " if lead else "") + compact(last_key) + ": "
        return head + fmt(last, indent) + "}"
    return "{\n" + ",\n".join("%s%s: %s" % (pad, compact(k), fmt(x, indent + 2)) for k, x in items) + "}"


def write(out_dir):
    head = {"comment": "The dungeon room (build index 1), written by tools/gen_room.py: edit the script "
                       "and rerun it rather than editing this file. Walls 1-4 with their torches, "
                       "items, locks and arrows; the glows' layer; the zoom window with its views; the "
                       "strip, the clock and the notice; the menu and its windows; adverts, sounds, the "
                       "camera, the drag layer and the exit warning.",
            "mixers": [{"name": "BGM", "params": {"volume": 0}}, {"name": "SFX", "params": {"MyExposedParam": 0}}]}
    lines = ["{", '  "comment": %s,' % compact(head["comment"]), '  "mixers": [']
    lines.append(",\n".join("    " + compact(m) for m in head["mixers"]) + "\n  ],")
    lines.append('  "objects": [')
    entries = []
    for o in room.objects:
        o = dict(o)
        note = o.pop("comment", None)
        comps = o.get("components")
        head = "    {" + ('"comment": %s,\n     ' % compact(note) if note else "")
        if len(compact(o)) <= 150:
            entries.append(head + compact(o)[1:])
            continue
        top = {k: v for k, v in o.items() if k != "components"}
        body = head + compact(top)[1:]
        if comps:
            body = body[:-1] + ', "components": {\n'
            parts = ["      %s: %s" % (compact(k), fmt(v, 6)) for k, v in comps.items()]
            body += ",\n".join(parts) + "}}"
        entries.append(body)
    lines.append(",\n".join(entries))
    lines.append("  ]")
    lines.append("}")
    text = "\n".join(lines) + "\n"
    json.loads(text)  # it must stay valid JSON
    os.makedirs(out_dir, exist_ok=True)
    out = os.path.join(out_dir, "room.json")
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote %s: %d objects" % (os.path.normpath(out), len(room.objects)))


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else SCENES)
