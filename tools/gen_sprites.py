#!/usr/bin/env python3
"""Writes every SVG sprite of the game into assets/sprites/ and their table into docs/art.md.

Standard library only. The output is committed, so the build never runs this;
rerun it after changing a drawing and commit the regenerated files.

The SVGs are rasterised at run time by SDL2_image's small built-in SVG
rasteriser, so the drawings keep to a plain subset: rect, circle, ellipse,
polygon, polyline, path and g(transform), colours as #rrggbb, no text, no
filters/masks/clips/patterns/use/style, gradients only in userSpaceOnUse.

Usage: python3 tools/gen_sprites.py [output_dir [docs_file]]
(defaults: assets/sprites/ and docs/art.md)
"""
import math
import os
import random
import sys

# ---------------------------------------------------------------- palette
OUT = "#2a1a10"          # the one outline colour of every drawing
INK = "#24160c"
STONE = ["#5e5249", "#63574c", "#584c43", "#685a4e", "#5b5046"]
STONE_DK = "#3a322c"     # mortar and deep recesses
STONE_LT = "#8a7f72"
STONE_HI = "#a39684"
FLOOR = ["#4c433b", "#51473e", "#484039"]
WOOD_DK = "#4a2e1a"
WOOD = "#6b4226"
WOOD_MD = "#82532f"
WOOD_LT = "#a26c3d"
WOOD_HI = "#c08a52"
GOLD_DK = "#8a6a14"
GOLD = "#c9a227"
GOLD_LT = "#ecc95a"
GOLD_HI = "#fbe9a0"
IRON_DK = "#2e2e33"
IRON = "#4a4a52"
IRON_LT = "#6e6e78"
FIRE_R = "#d9481c"
FIRE_O = "#ff8c2a"
FIRE_Y = "#ffc94a"
FIRE_W = "#fff3c4"
PARCH = "#e6cf9c"
PARCH_DK = "#c9ac72"
PARCH_LT = "#f3e4bd"
PANEL = "#3a2c20"        # dark parchment interior of windows
PANEL_DK = "#2c2118"
CLAY = "#b5653a"
CLAY_DK = "#86452a"
CLAY_LT = "#d48a56"
PINK = "#f06aa8"
PINK_DK = "#b83a78"
PINK_LT = "#ffb0d4"
GREEN = "#49b04e"
GREEN_DK = "#2c7a32"
GREEN_LT = "#9be27a"
WATER = "#4aa3df"
WATER_LT = "#b3e0ff"
WHITE = "#ffffff"
BLACK = "#000000"
RED = "#b8402e"
RED_DK = "#7e2518"

SYM_COL = {  # the five symbol colours; the shapes differ as well
    "A": ("#7fb2e5", "#cfe4fa"),   # crescent moon, blue
    "B": ("#f5a623", "#ffd98a"),   # sun, orange
    "C": ("#e05050", "#ffa0a0"),   # star, red
    "D": ("#5cb85c", "#b6e8a6"),   # triple circle, green
    "E": ("#a263d9", "#dcb8fa"),   # flame, purple
}

SPRITES = {}   # name -> (w, h, svg text)
NOTES = {}     # name -> (section, description) for docs/art.md
SECTION = ["Misc"]


SLIDER_TICKS = (40, 140, 240, 340, 440)


# ---------------------------------------------------------------- helpers
def fmt(v):
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return "0" if s == "-0" else s
    return str(v)


def el(tag, **a):
    out = []
    for k, v in a.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, fmt(v)))
    return "<%s %s/>" % (tag, " ".join(out))


def st(fill=None, stroke=None, sw=None, op=None, lj="round", lc=None, fo=None):
    d = {}
    d["fill"] = fill if fill is not None else "none"
    if stroke:
        d["stroke"] = stroke
        d["stroke_width"] = sw if sw is not None else 4
        d["stroke_linejoin"] = lj
        if lc:
            d["stroke_linecap"] = lc
    if op is not None:
        d["opacity"] = op
    if fo is not None:
        d["fill_opacity"] = fo
    return d


def rect(x, y, w, h, rx=0, **s):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None, **st(**s))


def circle(cx, cy, r, **s):
    return el("circle", cx=cx, cy=cy, r=r, **st(**s))


def ellipse(cx, cy, rx, ry, **s):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **st(**s))


def pts(p):
    return " ".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in p)


def poly(p, **s):
    return el("polygon", points=pts(p), **st(**s))


def pline(p, **s):
    return el("polyline", points=pts(p), **st(**s))


def path(d, **s):
    return el("path", d=d, **st(**s))


def line(x1, y1, x2, y2, stroke=OUT, sw=4, op=None, lc="round"):
    return pline([(x1, y1), (x2, y2)], stroke=stroke, sw=sw, op=op, lc=lc)


def g(items, tf=None, op=None):
    a = ""
    if tf:
        a += ' transform="%s"' % tf
    if op is not None:
        a += ' opacity="%s"' % fmt(op)
    return "<g%s>\n%s\n</g>" % (a, "\n".join(flat(items)))


def flat(items):
    if isinstance(items, str):
        return [items]
    outl = []
    for i in items:
        if isinstance(i, (list, tuple)):
            outl.extend(flat(i))
        elif i:
            outl.append(i)
    return outl


def place(items, cx, cy, k=1.0, rot=0):
    """Put a drawing made around (0,0) at (cx,cy), scaled by k, rotated."""
    tf = "translate(%s %s)" % (fmt(float(cx)), fmt(float(cy)))
    if rot:
        tf += " rotate(%s)" % fmt(float(rot))
    if k != 1:
        tf += " scale(%s)" % fmt(float(k))
    return g(items, tf)


class Grad:
    """Gradients, all in userSpaceOnUse so the rasteriser maps them right."""

    def __init__(self):
        self.defs = []
        self.n = 0

    def radial(self, cx, cy, r, stops):
        self.n += 1
        gid = "g%d" % self.n
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), c, fmt(a))
                    for o, c, a in stops)
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">%s</radialGradient>'
                         % (gid, fmt(cx), fmt(cy), fmt(r), fmt(cx), fmt(cy), s))
        return "url(#%s)" % gid

    def linear(self, x1, y1, x2, y2, stops):
        self.n += 1
        gid = "g%d" % self.n
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), c, fmt(a))
                    for o, c, a in stops)
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), s))
        return "url(#%s)" % gid


def sprite(name, w, h, items, note, grad=None):
    body = "\n".join(flat(items))
    defs = ""
    if grad and grad.defs:
        defs = "<defs>\n%s\n</defs>\n" % "\n".join(grad.defs)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s\n</svg>\n'
           % (w, h, w, h, defs, body))
    SPRITES[name] = (w, h, svg)
    NOTES[name] = (SECTION[0], note)


def star_pts(cx, cy, ro, ri, n, rot=-90):
    p = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return p


def blob(cx, cy, r, rng, n=9, jitter=0.35):
    """A smooth irregular closed path (mud splotches, stains)."""
    p = []
    for i in range(n):
        a = 2 * math.pi * i / n + rng.uniform(-0.2, 0.2)
        rr = r * (1 + rng.uniform(-jitter, jitter))
        p.append((cx + rr * math.cos(a), cy + rr * 0.8 * math.sin(a)))
    mids = [((p[i][0] + p[(i + 1) % n][0]) / 2, (p[i][1] + p[(i + 1) % n][1]) / 2) for i in range(n)]
    d = "M%s,%s" % (fmt(mids[-1][0]), fmt(mids[-1][1]))
    for i in range(n):
        d += " Q%s,%s %s,%s" % (fmt(p[i][0]), fmt(p[i][1]), fmt(mids[i][0]), fmt(mids[i][1]))
    return d + " Z"


def rrect_path(x, y, w, h, r):
    return ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s Z"
            % tuple(fmt(float(v)) for v in (x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r,
                                            x + w - r, y + h, x + r, r, r, x, y + h - r, y + r, r, r, x + r, y)))


def ring_path(x, y, w, h, r, t):
    """A rounded frame with a hole (even-odd fill)."""
    return rrect_path(x, y, w, h, r) + " " + rrect_path(x + t, y + t, w - 2 * t, h - 2 * t, max(2, r - t))


def arch_pts(x0, x1, y_spring, bottom, n=24):
    """Outline of an opening with a semicircular top: left jamb up, arch over, right jamb down."""
    r = (x1 - x0) / 2.0
    cx = (x0 + x1) / 2.0
    p = [(x0, bottom), (x0, y_spring)]
    for i in range(1, n):
        a = math.pi + math.pi * i / n
        p.append((cx + r * math.cos(a), y_spring + r * math.sin(a)))
    p += [(x1, y_spring), (x1, bottom)]
    return p


def arch_top_y(x, x0, x1, y_spring):
    r = (x1 - x0) / 2.0
    cx = (x0 + x1) / 2.0
    dx = min(abs(x - cx), r)
    return y_spring - math.sqrt(max(0.0, r * r - dx * dx))


# ---------------------------------------------------------------- shared pieces
def panel(w, h, frame=40, inner=PANEL, gold=True, wood=WOOD, rng=None):
    """Dark wooden framed window with an opaque dark parchment interior."""
    items = [rect(3, 3, w - 6, h - 6, rx=22, fill=wood, stroke=OUT, sw=6)]
    # wood grain on the frame
    rng = rng or random.Random(w * 7 + h)
    for i in range(int((w + h) / 60)):
        x = rng.uniform(20, w - 20)
        items.append(line(x, 10, x + rng.uniform(-6, 6), frame - 8, stroke=WOOD_DK, sw=2, op=0.5))
        items.append(line(x, h - frame + 8, x + rng.uniform(-6, 6), h - 10, stroke=WOOD_DK, sw=2, op=0.5))
    for i in range(int(h / 60)):
        y = rng.uniform(frame, h - frame)
        items.append(line(10, y, frame - 8, y + rng.uniform(-6, 6), stroke=WOOD_DK, sw=2, op=0.5))
        items.append(line(w - frame + 8, y, w - 10, y + rng.uniform(-6, 6), stroke=WOOD_DK, sw=2, op=0.5))
    items.append(rect(10, 10, w - 20, h - 20, rx=16, stroke=WOOD_HI, sw=2, op=0.5))
    items.append(rect(frame, frame, w - 2 * frame, h - 2 * frame, rx=10, fill=inner, stroke=OUT, sw=5))
    items.append(rect(frame + 8, frame + 8, w - 2 * frame - 16, h - 2 * frame - 16, rx=6,
                      stroke=PARCH_DK, sw=2, op=0.35))
    if gold:
        items.append(rect(frame - 8, frame - 8, w - 2 * frame + 16, h - 2 * frame + 16, rx=14,
                          stroke=GOLD, sw=3))
        for cx, cy in ((frame / 2 + 2, frame / 2 + 2), (w - frame / 2 - 2, frame / 2 + 2),
                       (frame / 2 + 2, h - frame / 2 - 2), (w - frame / 2 - 2, h - frame / 2 - 2)):
            items.append(poly(star_pts(cx, cy, frame * 0.42, frame * 0.16, 4, rot=-90),
                              fill=GOLD_LT, stroke=OUT, sw=2.5))
    return items


def slim_panel(w, h, fill=PANEL_DK):
    """Flat dark panel with a gold edge (notices, clock, final message)."""
    r = min(h / 2.0 - 6, 30)
    return [
        rect(3, 3, w - 6, h - 6, rx=r, fill=OUT),
        rect(7, 7, w - 14, h - 14, rx=r - 3, fill=fill, stroke=GOLD, sw=4),
        rect(16, 16, w - 32, h - 32, rx=max(4, r - 10), stroke=GOLD_DK, sw=2, op=0.8),
        poly([(w / 2 - 14, 7), (w / 2, 0 + 1), (w / 2 + 14, 7), (w / 2, 14)], fill=GOLD_LT, stroke=OUT, sw=2),
        poly([(w / 2 - 14, h - 7), (w / 2, h - 14), (w / 2 + 14, h - 7), (w / 2, h - 1)], fill=GOLD_LT, stroke=OUT, sw=2),
    ]


def glow_burst(gr, cx, cy, k=1.0, op=1.0):
    """The Glow star burst centred on (cx, cy), k times its 200x200 size, its opacity times op."""
    def stops(*s):
        return [(o, c, a * op) for o, c, a in s]
    return [circle(cx, cy, 98 * k, fill=gr.radial(cx, cy, 98 * k, stops((0, GOLD_HI, 0.9), (0.3, GOLD_LT, 0.5), (1, GOLD, 0)))),
            poly(star_pts(cx, cy, 98 * k, 12 * k, 8), fill=gr.radial(cx, cy, 98 * k, stops((0, GOLD_HI, 0.7), (1, GOLD_LT, 0)))),
            poly(star_pts(cx, cy, 70 * k, 10 * k, 8, -90 + 22.5), fill=gr.radial(cx, cy, 70 * k, stops((0, WHITE, 0.6), (1, GOLD_HI, 0))))]


def glow_cluster(gr, size, copies, orbit, k, t, speed):
    """Stills of a ring of Glow bursts about the centre of a size x size sprite, as a moving
    effect would show them at time t: `copies` bursts `orbit` pixels out, each pulsing between
    0.6 and 1 of k times the Glow's size and between 0.35 and 1 of its opacity, out of step."""
    it = []
    for i in range(copies):
        phase = i * 2 * math.pi / copies
        a = t * speed + phase
        pulse = 0.5 + 0.5 * math.sin(t * 3 + phase * 2)
        it += glow_burst(gr, size / 2 + math.cos(a) * orbit, size / 2 + math.sin(a) * orbit,
                         k * (0.6 + 0.4 * pulse), 0.35 + 0.65 * pulse)
    return it


def torch_glow(gr, cx, cy, r, a=0.28):
    return circle(cx, cy, r, fill=gr.radial(cx, cy, r, [(0, "#ffb050", a), (0.45, "#ff9a3a", a * 0.45),
                                                        (1, "#ff8a30", 0)]))


# ---------------------------------------------------------------- objects (drawn around 0,0)
def gem(sw=4):
    """Pink cut gem, about 90 wide."""
    crown = [(-44, -12), (-26, -34), (26, -34), (44, -12)]
    return [
        ellipse(0, 44, 30, 5, fill=BLACK, op=0.2),
        poly([(-44, -12), (-26, -34), (26, -34), (44, -12), (0, 42)], fill=PINK, stroke=OUT, sw=sw),
        poly([(-26, -34), (-12, -12), (-44, -12)], fill=PINK_LT),
        poly([(-26, -34), (26, -34), (12, -12), (-12, -12)], fill="#ff8cc0"),
        poly([(26, -34), (44, -12), (12, -12)], fill=PINK_DK),
        poly([(-44, -12), (-12, -12), (0, 42)], fill="#f584b8"),
        poly([(12, -12), (44, -12), (0, 42)], fill=PINK_DK),
        pline([(-44, -12), (44, -12)], stroke=OUT, sw=sw * 0.6),
        pline([(-26, -34), (-12, -12), (0, 42), (12, -12), (26, -34)], stroke=OUT, sw=sw * 0.5),
        poly(crown + [(0, 42)], stroke=OUT, sw=sw),
        poly(star_pts(-20, -22, 9, 2.5, 4), fill=WHITE, op=0.9),
    ]


def jar(sw=4, water=True, shadow=True):
    """Clay water jar, about 110 wide and 140 tall, base at y=+70."""
    body = ("M-22,-48 C-20,-38 -52,-28 -52,10 C-52,48 -30,68 0,68 C30,68 52,48 52,10 "
            "C52,-28 20,-38 22,-48 Z")
    it = [
        ellipse(0, 68, 40, 6, fill=BLACK, op=0.25) if shadow else None,
        path("M-30,-30 C-58,-30 -60,10 -46,18", stroke=OUT, sw=sw + 8, lc="round"),
        path("M-30,-30 C-58,-30 -60,10 -46,18", stroke=CLAY_DK, sw=sw + 2, lc="round"),
        path("M30,-30 C58,-30 60,10 46,18", stroke=OUT, sw=sw + 8, lc="round"),
        path("M30,-30 C58,-30 60,10 46,18", stroke=CLAY_DK, sw=sw + 2, lc="round"),
        path(body, fill=CLAY, stroke=OUT, sw=sw),
        path("M22,-40 C30,-26 50,-16 50,10 C50,44 30,64 0,66 C24,56 38,40 38,10 C38,-14 24,-26 22,-40 Z",
             fill=CLAY_DK, op=0.7),
        path("M-30,-6 C-34,10 -30,30 -20,42", stroke=CLAY_LT, sw=7, lc="round", op=0.8),
        pline([(-46, 6), (46, 6)], stroke=CLAY_DK, sw=4),
        pline([(-44, 18), (44, 18)], stroke=CLAY_DK, sw=3),
        rect(-30, -62, 60, 16, rx=6, fill=CLAY_LT, stroke=OUT, sw=sw),
        ellipse(0, -60, 24, 5, fill="#3b2416"),
    ]
    if water:
        it.append(ellipse(0, -59, 20, 3.5, fill=WATER))
        it.append(ellipse(-6, -60, 7, 1.5, fill=WATER_LT))
    return it


def scroll(marks="", w=112, h=62, sw=4, rng=None):
    """Open parchment between two wooden rolls, centred on 0,0."""
    x0, x1 = -w / 2 + 12, w / 2 - 12
    y0, y1 = -h / 2 + 6, h / 2 - 6
    wave = "M%s,%s Q%s,%s %s,%s T%s,%s L%s,%s Q%s,%s %s,%s T%s,%s Z" % tuple(fmt(float(v)) for v in (
        x0, y0, x0 + (x1 - x0) / 4, y0 - 4, (x0 + x1) / 2, y0, x1, y0,
        x1, y1, x1 - (x1 - x0) / 4, y1 + 4, (x0 + x1) / 2, y1, x0, y1))
    it = [ellipse(0, h / 2 - 2, w / 2 - 6, 4, fill=BLACK, op=0.22),
          path(wave, fill=PARCH, stroke=OUT, sw=sw),
          pline([(x0 + 4, y1 - 5), (x1 - 4, y1 - 5)], stroke=PARCH_DK, sw=3, op=0.6)]
    for sx in (x0, x1):
        it.append(rect(sx - 9, -h / 2, 18, h, rx=8, fill=WOOD_LT, stroke=OUT, sw=sw))
        it.append(rect(sx - 3, -h / 2 + 5, 5, h - 10, rx=2, fill=WOOD_HI, op=0.7))
        it.append(rect(sx - 6, -h / 2 - 5, 12, 7, rx=3, fill=WOOD_DK, stroke=OUT, sw=2.5))
        it.append(rect(sx - 6, h / 2 - 2, 12, 7, rx=3, fill=WOOD_DK, stroke=OUT, sw=2.5))
    iw = x1 - x0 - 24
    cx0 = x0 + 12
    if marks == "bars":
        hs = [0.45, 0.9, 0.65, 0.3]
        bw = iw / 7.0
        for i, f in enumerate(hs):
            bh = (y1 - y0 - 16) * f
            it.append(rect(cx0 + bw * (0.5 + i * 1.7), y1 - 8 - bh, bw, bh, fill=INK))
    elif marks == "dots":
        for i, (dx, dy) in enumerate(((0.1, 0.3), (0.35, 0.7), (0.55, 0.25), (0.8, 0.6), (0.95, 0.3))):
            it.append(circle(cx0 + iw * dx, y0 + 8 + (y1 - y0 - 16) * dy, 4.5, fill=INK))
    elif marks == "arrows":
        a = arrow_shape(1, iw * 0.42, (y1 - y0) * 0.34)
        b = arrow_shape(-1, iw * 0.42, (y1 - y0) * 0.34)
        it.append(place([poly(b, fill=INK)], cx0 + iw * 0.24, -(y1 - y0) * 0.16))
        it.append(place([poly(a, fill=INK)], cx0 + iw * 0.76, (y1 - y0) * 0.18))
    return it


def arrow_shape(direction, w, h):
    """Block arrow around 0,0 pointing right (1) or left (-1)."""
    hw = w / 2.0
    hh = h / 2.0
    sh = hh * 0.45
    hx = hw - h * 0.62
    p = [(-hw, -sh), (hx, -sh), (hx, -hh), (hw, 0), (hx, hh), (hx, sh), (-hw, sh)]
    return [(x * direction, y) for x, y in p]


# sword pieces: vertical sword, tip up. Blade half-width 13 in room scale.
def sword_hilt(sw=4, jag=True):
    """Hilt piece about 64 wide, 124 tall, centred."""
    top = -62
    bl = [(-13, top + 10), (-6, top + 4), (0, top + 12), (6, top), (13, top + 8)] if jag else [(-13, top), (13, top)]
    blade = bl + [(13, -20), (-13, -20)]
    return [
        poly(blade, fill="#c9ccd4", stroke=OUT, sw=sw),
        rect(-2, top + 14, 4, 38, fill="#8e939e"),
        rect(-32, -24, 64, 14, rx=6, fill=GOLD, stroke=OUT, sw=sw),
        circle(-30, -17, 7, fill=GOLD_LT, stroke=OUT, sw=sw * 0.7),
        circle(30, -17, 7, fill=GOLD_LT, stroke=OUT, sw=sw * 0.7),
        rect(-8, -10, 16, 50, rx=4, fill=WOOD, stroke=OUT, sw=sw),
        pline([(-8, 0), (8, 6)], stroke=WOOD_DK, sw=3), pline([(-8, 12), (8, 18)], stroke=WOOD_DK, sw=3),
        pline([(-8, 24), (8, 30)], stroke=WOOD_DK, sw=3),
        circle(0, 49, 11, fill=GOLD, stroke=OUT, sw=sw),
        circle(-3, 46, 4, fill=GOLD_HI),
        rect(-3, -21, 6, 6, fill=RED),
    ]


def sword_mid(sw=4, length=140):
    h = length / 2.0
    p = [(-13, -h + 8), (-5, -h), (2, -h + 9), (8, -h + 2), (13, -h + 10),
         (13, h - 10), (6, h - 2), (0, h - 10), (-7, h), (-13, h - 8)]
    return [poly(p, fill="#c9ccd4", stroke=OUT, sw=sw),
            rect(-2, -h + 14, 4, length - 28, fill="#8e939e"),
            pline([(-9, -h + 16), (-9, h - 16)], stroke=WHITE, sw=2.5, op=0.6)]


def sword_tip(sw=4, length=124):
    h = length / 2.0
    p = [(0, -h), (13, -h + 34), (13, h - 10), (6, h - 2), (0, h - 10), (-7, h), (-13, h - 8), (-13, -h + 34)]
    return [poly(p, fill="#c9ccd4", stroke=OUT, sw=sw),
            poly([(0, -h + 10), (2, -h + 34), (2, h - 16), (-2, h - 16), (-2, -h + 34)], fill="#8e939e"),
            pline([(-9, -h + 36), (-9, h - 16)], stroke=WHITE, sw=2.5, op=0.6)]


def potion(sw=4):
    """Green potion bottle about 64 wide, 104 tall, base at +52."""
    return [
        ellipse(0, 52, 26, 4, fill=BLACK, op=0.25),
        path("M-9,-26 L-9,-12 C-26,-6 -32,8 -32,22 C-32,42 -18,52 0,52 C18,52 32,42 32,22 C32,8 26,-6 9,-12 L9,-26 Z",
             fill="#b9d6d0", stroke=OUT, sw=sw),
        path("M-28,14 C-20,10 -10,18 0,14 C10,10 20,18 28,14 C30,20 30,24 29,28 C26,42 16,48 0,48 C-16,48 -26,42 -29,28 C-30,24 -30,20 -28,14 Z",
             fill=GREEN),
        path("M-10,26 C-6,38 6,40 16,32", stroke=GREEN_DK, sw=3, op=0.6),
        circle(-14, 24, 3, fill=GREEN_LT), circle(8, 30, 2.5, fill=GREEN_LT), circle(-4, 36, 2, fill=GREEN_LT),
        path("M-22,4 C-26,12 -26,18 -24,24", stroke=WHITE, sw=4, lc="round", op=0.7),
        path("M-9,-26 L-9,-12 C-26,-6 -32,8 -32,22 C-32,42 -18,52 0,52 C18,52 32,42 32,22 C32,8 26,-6 9,-12 L9,-26 Z",
             stroke=OUT, sw=sw),
        rect(-13, -30, 26, 7, rx=3, fill="#c7e0da", stroke=OUT, sw=sw * 0.8),
        rect(-8, -48, 16, 19, rx=4, fill=WOOD_LT, stroke=OUT, sw=sw * 0.8),
        pline([(-8, -40), (8, -40)], stroke=WOOD_DK, sw=2),
    ]


def key(sw=4):
    """Golden key about 124 wide, 52 tall, bow on the left with a see-through hole."""
    bow = ("M-62,0 A24,24 0 1 0 -14,0 A24,24 0 1 0 -62,0 Z "
           "M-48,0 A10,10 0 1 1 -28,0 A10,10 0 1 1 -48,0 Z")
    return [
        rect(-22, -5, 78, 12, rx=3, fill=GOLD, stroke=OUT, sw=sw),
        poly([(34, 5), (34, 24), (44, 24), (44, 14), (50, 14), (50, 24), (58, 24), (58, 5)], fill=GOLD, stroke=OUT, sw=sw),
        pline([(-18, -1), (52, -1)], stroke=GOLD_HI, sw=2.5, op=0.8),
        path(bow, fill=GOLD, stroke=OUT, sw=sw).replace("<path ", '<path fill-rule="evenodd" '),
        path("M-54,-8 A18,18 0 0 1 -36,-18", stroke=GOLD_HI, sw=4, lc="round"),
        rect(-18, -9, 6, 20, rx=2, fill=GOLD_LT, stroke=OUT, sw=sw * 0.7),
    ]


def drop(tipx, tipy, w, base=0.0):
    """Teardrop flame tongue from (0,base) up to (tipx,tipy), w wide."""
    h = base - tipy
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(
        fmt(float(v)) for v in (tipx, tipy,
                                tipx + w * 0.15, tipy + h * 0.3, w / 2, base - h * 0.45, w / 2, base - h * 0.22,
                                w / 2, base - h * 0.02, w * 0.25, base, 0, base,
                                -w * 0.25, base, -w / 2, base - h * 0.02, -w / 2, base - h * 0.22,
                                -w / 2, base - h * 0.45, tipx - w * 0.15, tipy + h * 0.3, tipx, tipy)))


def flame(shape=0):
    """Flame drawn with its base at (0,0) rising to about y=-128."""
    if shape == 0:
        it = [path(drop(6, -130, 66), fill=FIRE_R, stroke=OUT, sw=3.5),
              circle(-20, -116, 4, fill=FIRE_Y, stroke=OUT, sw=2)]
        lean = 6
    else:
        it = [path(drop(-9, -118, 72), fill=FIRE_R, stroke=OUT, sw=3.5),
              circle(20, -124, 3.5, fill=FIRE_Y, stroke=OUT, sw=2)]
        lean = -8
    return it + [path(drop(lean * 0.8, -94, 48, -5), fill=FIRE_O),
                 path(drop(lean * 0.4, -58, 30, -8), fill=FIRE_Y),
                 ellipse(0, -18, 6, 8, fill=FIRE_W)]


def torch_holder():
    """Wall torch holder, 60x120, cup top at y=16 (local coords are sprite coords)."""
    return [
        rect(16, 70, 28, 44, rx=5, fill=IRON, stroke=OUT, sw=3.5),
        circle(30, 80, 3.5, fill=IRON_LT), circle(30, 104, 3.5, fill=IRON_LT),
        poly([(24, 30), (36, 30), (34, 96), (26, 96)], fill=WOOD, stroke=OUT, sw=3.5),
        pline([(26, 50), (34, 56)], stroke=WOOD_DK, sw=2.5), pline([(26, 68), (34, 74)], stroke=WOOD_DK, sw=2.5),
        rect(14, 84, 32, 9, rx=3, fill=IRON_DK, stroke=OUT, sw=3),
        poly([(8, 14), (52, 14), (42, 36), (18, 36)], fill=IRON, stroke=OUT, sw=3.5),
        rect(6, 10, 48, 8, rx=3, fill=IRON_LT, stroke=OUT, sw=3),
        pline([(14, 22), (46, 22)], stroke=IRON_DK, sw=2),
        ellipse(30, 12, 18, 3, fill="#1c120c"),
    ]


# ---------------------------------------------------------------- walls
def stone_rows(rng, x0, y0, x1, y1, row_h=92, wmin=150, wmax=240, shades=STONE, gap=6):
    it = [rect(x0, y0, x1 - x0, y1 - y0, fill=STONE_DK)]
    y = y0
    row = 0
    while y < y1:
        h = min(row_h, y1 - y)
        x = x0 - (rng.uniform(0, wmax) if row % 2 else rng.uniform(0, wmin / 2))
        while x < x1:
            w = rng.uniform(wmin, wmax)
            bx, bw = max(x, x0), min(x + w, x1) - max(x, x0)
            if bw > 12:
                it.append(rect(bx + gap / 2, y + gap / 2, bw - gap, h - gap, rx=7, fill=rng.choice(shades)))
                it.append(rect(bx + gap / 2 + 4, y + gap / 2 + 3, bw - gap - 8, 5, rx=2, fill=STONE_HI, op=0.16))
                it.append(rect(bx + gap / 2 + 4, y + h - gap / 2 - 8, bw - gap - 8, 5, rx=2, fill=BLACK, op=0.14))
                if rng.random() < 0.18:   # a crack or chip now and then
                    cx = bx + rng.uniform(20, max(21, bw - 20))
                    cy = y + rng.uniform(20, h - 20)
                    it.append(pline([(cx, cy), (cx + rng.uniform(-16, 16), cy + 10),
                                     (cx + rng.uniform(-12, 12), cy + 22)], stroke=STONE_DK, sw=2.5, op=0.7))
            x += w
        y += row_h
        row += 1
    return it


FLOOR_Y = 960   # where every wall meets the floor


def floor(rng, w=1760):
    it = [rect(0, FLOOR_Y, w, 1080 - FLOOR_Y, fill="#2f2822")]
    vx = w / 2.0
    rows = [(FLOOR_Y + 4, 1010, 1.0, 1.12), (1014, 1080, 1.16, 1.42)]
    for y0, y1, f0, f1 in rows:
        xs = []
        x = -rng.uniform(0, 150)
        while x < w + 200:
            xs.append(x)
            x += rng.uniform(170, 250) / (1 if y0 < 1000 else 1.1)
        for a, b in zip(xs, xs[1:]):
            p = [(vx + (a - vx) * f0 + 3, y0), (vx + (b - vx) * f0 - 3, y0),
                 (vx + (b - vx) * f1 * 0.98 - 3, y1), (vx + (a - vx) * f1 * 0.98 + 3, y1)]
            it.append(poly(p, fill=rng.choice(FLOOR)))
            it.append(poly(p[:2] + [(p[1][0], y0 + 5), (p[0][0], y0 + 5)], fill=STONE_HI, op=0.12))
    # shadow where the wall meets the floor
    it.append(rect(0, FLOOR_Y, w, 14, fill=BLACK, op=0.35))
    it.append(rect(0, FLOOR_Y - 10, w, 10, fill="#3c342d"))
    it.append(rect(0, FLOOR_Y - 12, w, 3, fill=STONE_HI, op=0.25))
    return it


def ceiling_beam(rng, w=1760):
    it = [rect(0, 0, w, 64, fill=WOOD_DK), rect(0, 56, w, 10, fill=OUT)]
    for i in range(24):
        x = rng.uniform(0, w)
        it.append(line(x, 10 + rng.uniform(0, 10), x + rng.uniform(80, 200), 14 + rng.uniform(0, 30),
                       stroke=WOOD, sw=3, op=0.7))
    for x in range(60, w, 360):
        it.append(rect(x, 8, 14, 14, rx=3, fill=IRON, stroke=OUT, sw=2))
    it.append(rect(0, 66, w, 20, fill=BLACK, op=0.25))
    return it


def bracket_plate(cx, cy):
    """Iron backing plate on the wall where a Torch sprite is hung."""
    return [rect(cx - 26, cy + 10, 52, 70, rx=8, fill=IRON_DK, stroke=OUT, sw=4),
            circle(cx - 14, cy + 22, 4, fill=IRON_LT), circle(cx + 14, cy + 22, 4, fill=IRON_LT),
            circle(cx - 14, cy + 68, 4, fill=IRON_LT), circle(cx + 14, cy + 68, 4, fill=IRON_LT),
            ellipse(cx, cy - 40, 34, 70, fill="#1e1610", op=0.35)]   # soot above the flame


def vignette(gr, w=1760, h=1080, a=0.75):
    return rect(0, 0, w, h, fill=gr.radial(w / 2, h * 0.45, w * 0.68, [(0, BLACK, 0), (0.4, BLACK, 0),
                                                                      (1, BLACK, a)]))


TORCH_X = (300, 1460)
TORCH_Y = 380


def wall_base(seed, torches=True):
    rng = random.Random(seed)
    gr = Grad()
    it = [stone_rows(rng, 0, 60, 1760, FLOOR_Y)]
    if torches:
        for tx in TORCH_X:
            it.append(torch_glow(gr, tx, TORCH_Y - 50, 480, 0.42))
            it.append(bracket_plate(tx, TORCH_Y))
    return rng, gr, it


def wall_finish(rng, gr, it, front=()):
    it.append(floor(rng))
    it.extend(front)
    it.append(ceiling_beam(rng))
    it.append(vignette(gr))
    return it


def table(x0=90, x1=680, top=730):
    it = [rect(x0 + 40, top + 60, 30, 990 - top - 60, fill=WOOD_DK, stroke=OUT, sw=5),
          rect(x1 - 70, top + 60, 30, 990 - top - 60, fill=WOOD_DK, stroke=OUT, sw=5),
          rect(x0 + 70, 900, x1 - x0 - 140, 20, fill=WOOD_DK, stroke=OUT, sw=4),
          ellipse((x0 + x1) / 2, 1000, (x1 - x0) / 2, 14, fill=BLACK, op=0.35),
          poly([(x0 + 20, top), (x1 - 20, top), (x1, top + 34), (x0, top + 34)], fill=WOOD_LT, stroke=OUT, sw=5),
          rect(x0, top + 34, x1 - x0, 28, fill=WOOD, stroke=OUT, sw=5)]
    for f in (0.25, 0.5, 0.75):
        x = x0 + 20 + (x1 - x0 - 40) * f
        it.append(line(x, top + 3, x + (x - (x0 + x1) / 2) * 0.06, top + 31, stroke=WOOD_MD, sw=3))
    it.append(line(x0 + 26, top + 6, x1 - 26, top + 6, stroke=WOOD_HI, sw=3, op=0.6))
    return it


def make_walls():
    SECTION[0] = "Walls (room view 1760x1080)"
    # Wall 1: table bottom left, hanging board area in the centre
    rng, gr, it = wall_base(11)
    it.append(table())
    wall_finish(rng, gr, it)
    sprite("Wall_1", 1760, 1080, it,
           "Stone wall 1. Torch brackets at x=300/1460 (Torch top-left (x-30,360), its cup at (x,372); Fire top-left (x-40,236) so its base sits in the cup); "
           "table top surface y=730..764, x=90..680 (stand items with their bottoms near y=740); open wall around (880,400) for Wood_Board.", gr)

    # Wall 2: alcove with room for the pedestal, shelves both sides
    rng, gr, it = wall_base(22)
    ax0, ax1, spring, bottom = 720, 1040, 540, FLOOR_Y
    it.append(poly(arch_pts(ax0 - 34, ax1 + 34, spring, bottom), fill=STONE_LT, stroke=OUT, sw=5))
    for i in range(9):  # arch stones
        a = math.pi + math.pi * (i + 0.5) / 9
        it.append(line(880 + 160 * math.cos(a), spring + 160 * math.sin(a),
                       880 + 194 * math.cos(a), spring + 194 * math.sin(a), stroke=STONE_DK, sw=4))
    for y in (640, 760, 880):
        it.append(line(ax0 - 34, y, ax0, y, stroke=STONE_DK, sw=4))
        it.append(line(ax1, y, ax1 + 34, y, stroke=STONE_DK, sw=4))
    it.append(poly(arch_pts(ax0, ax1, spring, bottom), fill="#2c2520", stroke=OUT, sw=5))
    it.append(poly(arch_pts(ax0 + 16, ax1 - 16, spring + 10, bottom), fill="#352d27"))
    it.append(circle(880, 800, 230, fill=gr.radial(880, 800, 230, [(0, "#ffd890", 0.16), (1, "#ffd890", 0)])))
    for sx0, sx1 in ((420, 660), (1100, 1340)):
        for sy in (560, 740):
            it.append(poly([(sx0 + 20, sy + 18), (sx0 + 40, sy + 18), (sx0 + 30, sy + 56)], fill=IRON_DK, stroke=OUT, sw=3))
            it.append(poly([(sx1 - 40, sy + 18), (sx1 - 20, sy + 18), (sx1 - 30, sy + 56)], fill=IRON_DK, stroke=OUT, sw=3))
            it.append(rect(sx0, sy, sx1 - sx0, 20, rx=3, fill=WOOD_MD, stroke=OUT, sw=4))
            it.append(line(sx0 + 6, sy + 5, sx1 - 6, sy + 5, stroke=WOOD_HI, sw=2, op=0.6))
    # calm shelf clutter, muted so it never looks like a pickable item
    dim = 0.75
    it.append(g([rect(440, 470, 26, 90, rx=2, fill="#5b3a2a", stroke=OUT, sw=3),
                 rect(468, 484, 22, 76, rx=2, fill="#3f4a3a", stroke=OUT, sw=3),
                 rect(492, 478, 24, 82, rx=2, fill="#5a4632", stroke=OUT, sw=3),
                 poly([(520, 560), (538, 490), (560, 496), (544, 560)], fill="#4a3a4a", stroke=OUT, sw=3),
                 path("M600,560 C588,560 584,530 596,520 L596,508 L616,508 L616,520 C628,530 624,560 612,560 Z",
                      fill="#7a5a3e", stroke=OUT, sw=3),
                 rect(1120, 700, 30, 40, rx=4, fill="#d9cfb8", stroke=OUT, sw=3),
                 rect(1132, 688, 5, 12, fill=OUT),
                 path("M1200,740 C1180,740 1176,700 1196,690 L1222,690 C1242,700 1238,740 1218,740 Z",
                      fill="#6b4a34", stroke=OUT, sw=3),
                 rect(1270, 668, 44, 72, rx=6, fill="#57463a", stroke=OUT, sw=3),
                 rect(1160, 530, 120, 30, rx=4, fill="#4c3424", stroke=OUT, sw=3),
                 rect(1180, 508, 90, 22, rx=4, fill="#5d4030", stroke=OUT, sw=3),
                 path("M452,740 C440,740 436,712 448,702 L470,702 C482,712 478,740 466,740 Z",
                      fill="#6e5038", stroke=OUT, sw=3),
                 rect(520, 710, 70, 30, rx=4, fill="#4a3a2c", stroke=OUT, sw=3)], op=dim))
    wall_finish(rng, gr, it)
    sprite("Wall_2", 1760, 1080, it,
           "Stone wall 2. Torch brackets at x=300/1460. Arched alcove x=720..1040, arch springs at y=540, floor of alcove y=960: "
           "stand Pedestal with its bottom on y=960 centred x=880 (top-left (770,760)). Shelves at y=560 and 740, x=420..660 and 1100..1340.", gr)

    # Wall 3: arched doorway recess for the door sprite
    rng, gr, it = wall_base(33)
    dx0, dx1, dtop, dbot = 670, 1090, 320, 960
    spring = dtop + 210
    it.append(poly(arch_pts(dx0 - 60, dx1 + 60, spring, dbot + 4), fill=STONE_LT, stroke=OUT, sw=5))
    n = 11
    for i in range(n + 1):
        a = math.pi + math.pi * i / n
        it.append(line(880 + 210 * math.cos(a), spring + 210 * math.sin(a),
                       880 + 270 * math.cos(a), spring + 270 * math.sin(a), stroke=STONE_DK, sw=5))
    for y in (610, 700, 790, 880):
        it.append(line(dx0 - 60, y, dx0, y, stroke=STONE_DK, sw=5))
        it.append(line(dx1, y, dx1 + 60, y, stroke=STONE_DK, sw=5))
    it.append(poly([(880 - 26, dtop - 62), (880 + 26, dtop - 62), (880 + 18, dtop - 2), (880 - 18, dtop - 2)],
                   fill=STONE_HI, stroke=OUT, sw=4))   # keystone
    it.append(poly(arch_pts(dx0, dx1, spring, dbot), fill="#15100c", stroke=OUT, sw=5))
    threshold = [poly([(dx0 - 70, dbot - 6), (dx1 + 70, dbot - 6), (dx1 + 96, dbot + 26), (dx0 - 96, dbot + 26)],
                      fill=STONE_LT, stroke=OUT, sw=4),
                 rect(dx0 - 96, dbot + 26, dx1 - dx0 + 192, 14, fill=STONE_DK, stroke=OUT, sw=4)]
    wall_finish(rng, gr, it, threshold)
    sprite("Wall_3", 1760, 1080, it,
           "Stone wall 3. Torch brackets at x=300/1460. Arched doorway recess x=670..1090, y=320..960 (arch springs at y=530): "
           "Door_Closed/Door_Open go at top-left (670,320).", gr)

    # Wall 4: no torches, open floor for chest, barrel and trunk
    rng, gr, it = wall_base(44, torches=False)
    it.append(rect(800, 170, 160, 120, rx=10, fill="#1a1410", stroke=OUT, sw=5))   # small barred window
    it.append(rect(808, 178, 144, 104, rx=6, fill="#3a4656", op=0.6))
    for x in (840, 880, 920):
        it.append(rect(x - 5, 172, 10, 116, fill=IRON, stroke=OUT, sw=2.5))
    it.append(rect(804, 228, 152, 8, fill=IRON, stroke=OUT, sw=2.5))
    it.append(rect(780, 286, 200, 20, rx=4, fill=STONE_LT, stroke=OUT, sw=4))
    it.append(poly([(820, 306), (940, 306), (1180, 960), (580, 960)], fill="#c8d8ff", op=0.05))  # cold light shaft
    for cx in (330, 1430):   # wall chains
        it.append(rect(cx - 18, 250, 36, 22, rx=5, fill=IRON_DK, stroke=OUT, sw=3))
        for k in range(7):
            yy = 282 + k * 30
            if k % 2 == 0:
                it.append(ellipse(cx, yy, 8, 15, stroke=OUT, sw=7))
                it.append(ellipse(cx, yy, 8, 15, stroke=IRON_LT, sw=3.5))
            else:
                it.append(rect(cx - 3, yy - 14, 6, 28, rx=3, fill=IRON_LT, stroke=OUT, sw=2.5))
        it.append(circle(cx, 492, 16, stroke=OUT, sw=8))
        it.append(circle(cx, 492, 16, stroke=IRON_LT, sw=4))
    # a cobweb in the top corners
    for sx, sgn in ((0, 1), (1760, -1)):
        for r in (40, 80, 120):
            it.append(path("M%d,%d Q%d,%d %d,%d" % (sx + sgn * r, 66, sx + sgn * r * 0.6, 66 + r * 0.6, sx, 66 + r),
                           stroke="#cfc8bd", sw=1.5, op=0.35))
        for a in (0.15, 0.5, 0.85):
            it.append(line(sx, 66, sx + sgn * 140 * math.cos(a * math.pi / 2), 66 + 140 * math.sin(a * math.pi / 2),
                           stroke="#cfc8bd", sw=1.5, op=0.35))
    it.append(rect(120, 900, 1520, 60, fill=BLACK, op=0.12))
    wall_finish(rng, gr, it)
    sprite("Wall_4", 1760, 1080, it,
           "Stone wall 4, no torches: barred window top centre, wall chains at x=330/1430, open floor (y=960..1080) for Chest, Barrel and Trunk.", gr)


# ---------------------------------------------------------------- items
def make_items():
    SECTION[0] = "Items (inventory icons and room versions)"
    sprite("Pink-Diamond_Icon", 110, 110, place(gem(4 / 0.95), 55, 55, 0.95), "Inventory icon: pink cut gem.")
    sprite("Pink_Diamond", 90, 90, place(gem(4 / 0.82), 45, 47, 0.82), "Pink cut gem lying in the room.")
    sprite("waterBowl-Icon", 110, 110, place(jar(4 / 0.68), 55, 58, 0.68), "Inventory icon: clay water jar.")
    sprite("Water_Jar", 120, 150, place(jar(4), 60, 78, 1.0), "Clay water jar in the room (base at bottom).")
    for name, room, marks, what in (("Height_Scroll_Icon", "Height_Scroll", "bars", "rolled-open scroll with bar marks of different heights"),
                                    ("Dot-Clue-Icon", "Dot_Scroll", "dots", "scroll with ink dots"),
                                    ("Left-Right_Clue-Icon", "Left_Right_Scroll", "arrows", "scroll with a left and a right arrow"),
                                    ("Paper_Scrol_Icon", None, "", "plain paper scroll, no marks")):
        sprite(name, 110, 110, place(scroll(marks, 112, 64, 4 / 0.92), 55, 55, 0.92, rot=-12), "Inventory icon: " + what + ".")
        if room:
            sprite(room, 120, 70, place(scroll(marks, 112, 60, 4), 60, 35), "Room version: " + what + ".")
    sprite("Sword_Piece_1-Icon", 110, 110, place(sword_hilt(4 / 0.86), 55, 55, 0.86, rot=35), "Inventory icon: sword hilt piece.")
    sprite("Sword_Piece_2_Icon", 110, 110, place(sword_mid(4 / 0.72), 55, 55, 0.72, rot=35), "Inventory icon: middle blade piece.")
    sprite("Sword_Piece_3_Icon", 110, 110, place(sword_tip(4 / 0.84), 55, 55, 0.84, rot=35), "Inventory icon: blade tip piece.")
    sprite("Sword_Piece_1", 70, 130, place(sword_hilt(4), 35, 65), "Sword hilt piece in the room (tip of the stub up).")
    sprite("Sword_Piece_2", 70, 150, place(sword_mid(4, 140), 35, 75), "Middle blade piece in the room.")
    sprite("Sword_Piece_3", 70, 130, place(sword_tip(4, 124), 35, 65), "Blade tip piece in the room (point up).")
    sprite("portion_Icon", 110, 110, place(potion(4 / 0.92), 55, 57, 0.92), "Inventory icon: green potion bottle.")
    sprite("Potion", 70, 110, place(potion(4), 35, 57), "Green potion bottle in the room (base at bottom).")
    sprite("key-icon", 110, 110, place(key(4 / 0.72), 55, 55, 0.72, rot=-35), "Inventory icon: golden key.")
    sprite("Key", 130, 60, place(key(4), 66, 28), "Golden key lying in the room, bow on the left.")


# ---------------------------------------------------------------- torch, fire
GLOW_FRAMES = 4


def make_torch():
    SECTION[0] = "Torches"
    sprite("Fire", 80, 140, place(flame(0), 40, 136), "Torch flame, frame 1 (base at bottom centre (40,136)).")
    sprite("Fire_2", 80, 140, place(flame(1), 40, 136), "Torch flame, frame 2 for flicker (same base point).")
    sprite("Torch", 60, 120, torch_holder(), "Wall torch holder; the cup mouth is at (30,12), put the flame base there.")
    # The light round a flame: three bursts circling close, in stills spread over one pulse,
    # that the torch's clip steps through with its flame frames.
    pulse = 2 * math.pi / 3
    for n in range(1, GLOW_FRAMES + 1):
        gr = Grad()
        sprite("Fire_Glow_%d" % n, 174, 174, glow_cluster(gr, 174, 3, 6.4, 0.8, (n - 1) * pulse / GLOW_FRAMES, 2.2),
               "Torch light, still %d of %d: warm bursts round the flame, drawn under it." % (n, GLOW_FRAMES), gr)
    gr = Grad()
    sprite("Window_Glint", 144, 144, glow_cluster(gr, 144, 4, 42, 0.3, 0.0, 0.4),
           "Sunlight glinting in the barred window of the fourth wall: four small bursts, still.", gr)


# ---------------------------------------------------------------- UI
def nav_arrow(direction):
    a = arrow_shape(direction, 74, 62)
    return [circle(55, 55, 50, fill=OUT, op=0.55),
            circle(55, 55, 46, stroke=GOLD_DK, sw=3),
            place([poly(a, fill=GOLD_LT, stroke=OUT, sw=5)], 55, 55),
            place([pline([(-30 * direction, -6), (10 * direction, -6)], stroke=GOLD_HI, sw=3, op=0.8)], 55, 55)]


def round_backing(r=50, cx=55, cy=55, face=WOOD_MD):
    return [circle(cx, cy + 3, r, fill=BLACK, op=0.3),
            circle(cx, cy, r, fill=GOLD, stroke=OUT, sw=4),
            circle(cx, cy, r - 8, fill=face, stroke=OUT, sw=3),
            path("M%s,%s A%s,%s 0 0 1 %s,%s" % (fmt(cx - r + 14.0), fmt(cy - 4.0), r - 14, r - 14, fmt(cx + 4.0), fmt(cy - r + 14.0)),
                 stroke=WHITE, sw=4, lc="round", op=0.25)]


def icon_speaker():
    return [poly([(24, 44), (40, 44), (60, 26), (60, 84), (40, 66), (24, 66)], fill=GOLD_LT, stroke=OUT, sw=4)]


def laurel_crown():
    """Laurel wreath (two branches) with a crown in it, around (0,0), about 200 wide."""
    R = 80
    it = []
    for side in (-1, 1):
        sx = -side   # the left branch is drawn for side -1, mirrored for +1
        it.append(path("M%s,%s A%d,%d 0 0 %d %s,%s" % (fmt(sx * R * math.cos(math.radians(105))), fmt(R * math.sin(math.radians(105))),
                                                       R, R, 1 if side < 0 else 0,
                                                       fmt(sx * R * math.cos(math.radians(235))), fmt(R * math.sin(math.radians(235)))),
                       stroke=GREEN_DK, sw=5, lc="round"))
        for i in range(8):
            th = 108 + i * 17.5
            for off in (-1, 1):
                t = math.radians(th + off * 5)
                rr = R + off * 12
                x, y = rr * math.cos(t), rr * math.sin(t)
                ang = th + off * 28
                if side > 0:
                    x, ang = -x, 180 - ang
                it.append(g([ellipse(0, 0, 8, 19, fill=GREEN if off > 0 else "#3f9a44", stroke=OUT, sw=2.5)],
                            "translate(%s %s) rotate(%s)" % (fmt(x), fmt(y), fmt(ang))))
        it.append(g([ellipse(0, 0, 8, 18, fill=GREEN, stroke=OUT, sw=2.5)],
                    "translate(%s %s) rotate(%s)" % (fmt(side * R * math.cos(math.radians(55)) * 1.02), fmt(-R * math.sin(math.radians(55)) - 14),
                                                     fmt(side * -20))))
    it += [poly([(-44, 22), (-52, -28), (-24, -4), (0, -40), (24, -4), (52, -28), (44, 22)], fill=GOLD, stroke=OUT, sw=4),
           rect(-46, 18, 92, 16, rx=4, fill=GOLD_LT, stroke=OUT, sw=4)]
    for x, y, r in ((-52, -32, 7), (0, -44, 8), (52, -32, 7)):
        it.append(circle(x, y, r, fill=GOLD_HI, stroke=OUT, sw=3))
    it += [circle(0, 26, 5, fill=RED, stroke=OUT, sw=2), circle(-26, 26, 4, fill=GREEN, stroke=OUT, sw=2),
           circle(26, 26, 4, fill=GREEN, stroke=OUT, sw=2), path("M-30,4 L-40,-14", stroke=GOLD_HI, sw=4, lc="round", op=0.7)]
    return it


def make_ui():
    SECTION[0] = "Navigation and UI"
    sprite("Arrow_Left", 110, 110, nav_arrow(-1), "Turn left button: gold arrow on a dark disc.")
    sprite("Arrow_Right", 110, 110, nav_arrow(1), "Turn right button: gold arrow on a dark disc.")
    sprite("Zoom_Window", 1300, 860, panel(1300, 860, frame=50), "Close-up window: dark wooden frame, opaque dark interior (inner 50..1250 x 50..810). Centre it on (880,540).")
    sprite("Close_Button", 100, 100,
           [circle(50, 53, 45, fill=BLACK, op=0.3), circle(50, 50, 45, fill=GOLD, stroke=OUT, sw=4),
            circle(50, 50, 37, fill=RED, stroke=OUT, sw=3),
            path("M22,44 A30,30 0 0 1 50,20", stroke=WHITE, sw=4, lc="round", op=0.3),
            g([rect(-28, -7, 56, 14, rx=5, fill=PARCH_LT, stroke=OUT, sw=3.5)], "translate(50 50) rotate(45)"),
            g([rect(-28, -7, 56, 14, rx=5, fill=PARCH_LT, stroke=OUT, sw=3.5)], "translate(50 50) rotate(-45)"),
            g([rect(-24, -3, 48, 6, rx=3, fill=PARCH_LT)], "translate(50 50) rotate(45)")],
           "Round close button with an X made of two bars.")
    rng = random.Random(5)
    sb = [rect(0, 0, 160, 1080, fill=WOOD_DK)]
    for i, x in enumerate((0, 54, 108)):
        sb.append(rect(x + 2, -4, 50, 1088, fill=(WOOD, "#633d23", WOOD)[i], stroke=OUT, sw=3))
        for k in range(9):
            y = rng.uniform(0, 1080)
            sb.append(path("M%d,%d q%d,%d 0,%d" % (x + 14 + rng.uniform(0, 20), y, rng.choice((-6, 6)), 40, 80),
                           stroke=WOOD_DK, sw=2.5, op=0.6))
        for y in (40, 1040):
            sb.append(circle(x + 27, y, 5, fill=IRON_LT, stroke=OUT, sw=2))
    sb.append(rect(0, 0, 10, 1080, fill=OUT))
    sb.append(rect(10, 0, 4, 1080, fill=GOLD_DK))
    sb.append(rect(0, 0, 160, 1080, fill=BLACK, op=0.25))
    sprite("Strip_Back", 160, 1080, sb, "Inventory strip backing: dark wooden planks, gold edge on the left.")
    sprite("Slot_Frame", 130, 130,
           [path(ring_path(4, 4, 122, 122, 18, 14), fill=WOOD, stroke=OUT, sw=4).replace("<path ", '<path fill-rule="evenodd" '),
            rect(12, 12, 106, 106, rx=12, stroke=GOLD, sw=2.5),
            rect(18, 18, 94, 94, rx=8, stroke=OUT, sw=3),
            rect(18, 18, 94, 94, rx=8, fill=BLACK, op=0.18),
            circle(11, 11, 4, fill=GOLD_LT, stroke=OUT, sw=1.5), circle(119, 11, 4, fill=GOLD_LT, stroke=OUT, sw=1.5),
            circle(11, 119, 4, fill=GOLD_LT, stroke=OUT, sw=1.5), circle(119, 119, 4, fill=GOLD_LT, stroke=OUT, sw=1.5)],
           "Inventory slot frame: wooden ring, centre transparent (lightly shaded).")
    sprite("Notice_Panel", 700, 160, slim_panel(700, 160), "Dark message panel with a gold edge.")
    # Slim: no inner line, so that the icon's frame fits inside the gold edge.
    slim = slim_panel(600, 96)
    sprite("Notice_Panel_Slim", 600, 96, slim[:2] + slim[3:], "The pickup notice's panel: slim, for the band along the top.")
    sprite("Clock_Panel", 320, 80, slim_panel(320, 80), "Small dark panel with gold edge for the clock.")
    sprite("Final_Panel", 900, 160, slim_panel(900, 160), "Wide dark panel with gold edge for the final message.")

    # credits: decorative border and a laurel + crown emblem at the top
    cw = panel(1100, 760, frame=46)
    cw.append(place(laurel_crown(), 550, 196, 1.1))
    for x in (200, 900):
        cw.append(line(x - 110, 196, x + 110, 196, stroke=GOLD, sw=3))
        cw.append(poly(star_pts(x, 196, 12, 4, 4), fill=GOLD_LT, stroke=OUT, sw=2))
    cw.append(line(160, 690, 940, 690, stroke=GOLD, sw=3, op=0.7))
    sprite("Credits_Window", 1100, 760, cw, "Credits window: framed panel with laurel and crown emblem at (550,196); text area y=320..670.")

    ww = panel(1000, 600, frame=44)
    ww += [path("M500,60 L590,222 Q596,236 580,236 L420,236 Q404,236 410,222 Z", fill=GOLD_LT, stroke=OUT, sw=6),
           path("M500,86 L570,214 L430,214 Z", stroke=GOLD_DK, sw=3),
           rect(489, 112, 22, 66, rx=8, fill=OUT), circle(500, 202, 12, fill=OUT)]
    sprite("Warning_Page", 1000, 600, ww, "Warning page: framed panel with a warning triangle at the top (text area y=270..540).")

    # wooden buttons
    bw = [rect(4, 10, 352, 86, rx=40, fill=BLACK, op=0.3),
          rect(4, 4, 352, 86, rx=40, fill=GOLD, stroke=OUT, sw=4),
          rect(12, 11, 336, 72, rx=33, fill=WOOD_MD, stroke=OUT, sw=3)]
    rng = random.Random(8)
    for i in range(8):
        y = rng.uniform(26, 70)
        x = rng.uniform(40, 250)
        bw.append(line(x, y, x + rng.uniform(40, 90), y + rng.uniform(-3, 3), stroke=WOOD_DK, sw=2.5, op=0.6))
    bw.append(rect(30, 18, 300, 8, rx=4, fill=WHITE, op=0.18))
    sprite("Button_Wide", 360, 100, bw, "Generic wide wooden button backing with a gold rim; the label is drawn on top.")
    sprite("Button_Round", 110, 110, round_backing(), "Generic round wooden button backing with a gold rim.")

    sprite("Icon_Pause", 110, 110, [rect(32, 28, 18, 54, rx=4, fill=GOLD_LT, stroke=OUT, sw=4),
                                    rect(60, 28, 18, 54, rx=4, fill=GOLD_LT, stroke=OUT, sw=4)], "Pause glyph (two bars).")
    sprite("Icon_Play", 110, 110, [path("M38,26 L84,55 L38,84 Z", fill=GOLD_LT, stroke=OUT, sw=5)], "Play glyph (triangle).")
    sprite("Icon_Sound_On", 110, 110, icon_speaker() + [
        path("M68,42 A14,14 0 0 1 68,68", stroke=OUT, sw=11, lc="round"),
        path("M68,42 A14,14 0 0 1 68,68", stroke=GOLD_LT, sw=5, lc="round"),
        path("M78,30 A28,28 0 0 1 78,80", stroke=OUT, sw=11, lc="round"),
        path("M78,30 A28,28 0 0 1 78,80", stroke=GOLD_LT, sw=5, lc="round")], "Speaker with sound waves.")
    sprite("Icon_Sound_Off", 110, 110, icon_speaker() + [
        g([rect(-20, -5, 40, 10, rx=4, fill=RED, stroke=OUT, sw=3)], "translate(80 55) rotate(45)"),
        g([rect(-20, -5, 40, 10, rx=4, fill=RED, stroke=OUT, sw=3)], "translate(80 55) rotate(-45)")], "Speaker with a red X (muted).")
    sprite("Icon_Info", 110, 110, [circle(55, 55, 34, fill=GOLD_LT, stroke=OUT, sw=4),
                                   circle(55, 37, 6, fill=OUT), rect(49, 48, 12, 28, rx=3, fill=OUT),
                                   rect(44, 73, 22, 6, rx=2, fill=OUT), rect(44, 48, 14, 6, rx=2, fill=OUT)], "Information glyph (i in a disc).")
    sprite("Icon_Exit", 110, 110, [rect(24, 22, 38, 66, rx=3, fill=WOOD, stroke=OUT, sw=4),
                                   rect(30, 28, 26, 54, fill="#1c130c"),
                                   poly([(30, 28), (48, 34), (48, 88), (30, 82)], fill=WOOD_LT, stroke=OUT, sw=3),
                                   circle(44, 60, 2.5, fill=GOLD),
                                   poly([(58, 49), (74, 49), (74, 38), (92, 55), (74, 72), (74, 61), (58, 61)],
                                        fill=GOLD_LT, stroke=OUT, sw=4)], "Exit glyph: open door with an arrow leaving.")
    sprite("Icon_Home", 110, 110, [poly([(55, 20), (92, 52), (82, 52), (82, 88), (28, 88), (28, 52), (18, 52)],
                                        fill=GOLD_LT, stroke=OUT, sw=4),
                                   rect(47, 62, 16, 26, rx=2, fill=WOOD, stroke=OUT, sw=3),
                                   rect(70, 24, 9, 18, fill=GOLD_LT, stroke=OUT, sw=3)], "Home glyph (house).")
    sprite("Icon_Video", 110, 110, [rect(16, 32, 56, 46, rx=8, fill=GOLD_LT, stroke=OUT, sw=4),
                                    poly([(72, 50), (94, 36), (94, 74), (72, 60)], fill=GOLD_LT, stroke=OUT, sw=4),
                                    path("M36,44 L54,55 L36,66 Z", fill=OUT)], "Video glyph (camera with play mark).")
    sprite("Icon_Save", 110, 110, [rect(26, 18, 58, 74, rx=6, fill=GOLD_LT, stroke=OUT, sw=4),
                                   rect(36, 30, 38, 5, rx=2, fill=WOOD), rect(36, 40, 30, 5, rx=2, fill=WOOD),
                                   poly([(49, 48), (61, 48), (61, 62), (72, 62), (55, 82), (38, 62), (49, 62)],
                                        fill=OUT)], "Save glyph: a written page with an arrow down.")
    sprite("Icon_Store", 110, 110, [path("M24,44 L86,44 L80,88 L30,88 Z", fill=GOLD_LT, stroke=OUT, sw=4),
                                    path("M40,48 L40,36 A15,15 0 0 1 70,36 L70,48", stroke=OUT, sw=5, lc="round"),
                                    circle(40, 52, 4, fill=OUT), circle(70, 52, 4, fill=OUT),
                                    poly(star_pts(55, 68, 12, 5, 5), fill=GOLD_DK)], "Store glyph (shopping bag with a star).")
    pw = panel(1000, 700, frame=46)
    pw += [rect(340, 30, 320, 60, rx=30, fill=WOOD_MD, stroke=OUT, sw=5),
           rect(350, 38, 300, 44, rx=22, stroke=GOLD, sw=3),
           rect(468, 44, 22, 32, rx=4, fill=GOLD_LT, stroke=OUT, sw=3),
           rect(510, 44, 22, 32, rx=4, fill=GOLD_LT, stroke=OUT, sw=3)]
    sprite("Pause_Window", 1000, 700, pw, "Pause window: framed panel with a pause plaque on the top edge.")

    hand = [path("M16,36 L16,9 C16,2 27,2 27,9 L27,28 C28,24 38,24 38,30 C40,26 48,27 48,33 C50,30 58,31 58,38 "
                 "L58,48 C58,56 52,62 44,62 L30,62 C24,62 20,58 16,52 L7,40 C4,36 9,30 14,34 Z",
                 fill="#f6efe2", stroke=OUT, sw=3.5),
            pline([(27, 28), (27, 38)], stroke=OUT, sw=2.5), pline([(38, 30), (38, 38)], stroke=OUT, sw=2.5),
            pline([(48, 33), (48, 39)], stroke=OUT, sw=2.5),
            rect(26, 54, 24, 8, fill="#c9b99c", op=0.6)]
    sprite("Cursor_Hand", 64, 64, hand, "Pointing hand cursor. Hot spot: fingertip at (21,4).")

    gr = Grad()
    sprite("Glow", 200, 200, glow_burst(gr, 100, 100), "Soft warm gold star burst, semi-transparent (highlights and rewards).", gr)

    sprite("Play_Button", 420, 140,
           [rect(6, 16, 408, 118, rx=56, fill=BLACK, op=0.35),
            rect(6, 6, 408, 118, rx=56, fill=GOLD, stroke=OUT, sw=5),
            rect(18, 16, 384, 98, rx=46, fill=GREEN_DK, stroke=OUT, sw=4),
            rect(34, 24, 352, 30, rx=15, fill=WHITE, op=0.16),
            path("M184,34 L252,65 L184,96 Z", fill=GOLD_HI, stroke=OUT, sw=6),
            poly(star_pts(70, 65, 16, 6, 4), fill=GOLD_LT, stroke=OUT, sw=2.5),
            poly(star_pts(350, 65, 16, 6, 4), fill=GOLD_LT, stroke=OUT, sw=2.5)],
           "Play button: green pill with a gold rim and a big play triangle.")


# ---------------------------------------------------------------- logo and full screens
def keyhole(cx, cy, s=1.0, fill=OUT, stroke=None, sw=4):
    return path("M%s,%s A%s,%s 0 1 1 %s,%s L%s,%s L%s,%s Z" % tuple(fmt(float(v)) for v in (
        cx - 18 * s, cy + 10 * s, 30 * s, 30 * s, cx + 18 * s, cy + 10 * s, cx + 30 * s, cy + 82 * s,
        cx - 30 * s, cy + 82 * s)), fill=fill, stroke=stroke, sw=sw)


def make_screens():
    SECTION[0] = "Logo and full screens"
    gr = Grad()
    lg = [ellipse(450, 470, 330, 22, fill=BLACK, op=0.4),
          circle(450, 260, 260, fill=gr.radial(450, 260, 260, [(0, "#ffb050", 0.45), (1, "#ff9030", 0)]))]
    lg.append(poly(arch_pts(250, 650, 230, 460), fill=STONE_LT, stroke=OUT, sw=6))
    n = 9
    for i in range(n + 1):
        a = math.pi + math.pi * i / n
        lg.append(line(450 + 150 * math.cos(a), 230 + 150 * math.sin(a), 450 + 200 * math.cos(a), 230 + 200 * math.sin(a),
                       stroke=STONE_DK, sw=5))
    for y in (290, 350, 410):
        lg.append(line(250, y, 300, y, stroke=STONE_DK, sw=5))
        lg.append(line(600, y, 650, y, stroke=STONE_DK, sw=5))
    lg.append(poly([(428, 22), (472, 22), (464, 84), (436, 84)], fill=GOLD, stroke=OUT, sw=5))
    lg.append(poly(arch_pts(300, 600, 230, 460), fill="#1c140e", stroke=OUT, sw=6))
    lg.append(circle(450, 300, 130, fill=gr.radial(450, 300, 130, [(0, "#ffcf70", 0.35), (1, "#ff9a3a", 0)])))
    lg.append(circle(450, 270, 84, fill=GOLD, stroke=OUT, sw=6))
    lg.append(circle(450, 270, 70, fill=GOLD_LT, stroke=GOLD_DK, sw=3))
    lg.append(keyhole(450, 250, 1.15, fill="#1c140e", stroke=OUT, sw=4))
    lg.append(path("M396,236 A56,56 0 0 1 440,204", stroke=GOLD_HI, sw=6, lc="round"))
    lg.append(rect(220, 452, 460, 36, rx=8, fill=STONE_LT, stroke=OUT, sw=5))
    for tx in (120, 780):
        lg.append(circle(tx, 200, 120, fill=gr.radial(tx, 200, 120, [(0, "#ffb050", 0.4), (1, "#ff9030", 0)])))
        lg.append(g(torch_holder(), "translate(%d 200) scale(1.6)" % (tx - 48)))
        lg.append(place(flame(0 if tx < 400 else 1), tx, 220, 1.3))
    sprite("Logo", 900, 500, lg, "Game logo emblem: gold keyhole disc inside a stone arch, torches either side (no text).", gr)

    rng = random.Random(77)
    gr = Grad()
    lb = [rect(0, 0, 1920, 1080, fill="#1a120c")]
    lb.append(g(stone_rows(rng, 0, 0, 1920, 1080, row_h=110, wmin=180, wmax=300), op=0.22))
    lb.append(rect(0, 0, 1920, 1080, fill=gr.radial(960, 480, 1000, [(0, BLACK, 0), (0.45, BLACK, 0.25), (1, BLACK, 0.85)])))
    lb.append(circle(960, 420, 620, fill=gr.radial(960, 420, 620, [(0, "#ff9a3a", 0.2), (1, "#ff9a3a", 0)])))
    sprite("Logo_Back", 1920, 1080, lb, "Opaque dark background for the logo screen (warm glow behind centre).", gr)

    gr = Grad()
    ls = [rect(0, 0, 1920, 1080, fill="#120c08")]
    ls.append(g(stone_rows(random.Random(78), 0, 0, 1920, 1080, row_h=110, wmin=180, wmax=300), op=0.12))
    ls.append(rect(0, 0, 1920, 1080, fill=gr.radial(960, 480, 1000, [(0, BLACK, 0.1), (0.5, BLACK, 0.35), (1, BLACK, 0.85)])))
    ls.append(circle(960, 460, 360, fill=gr.radial(960, 460, 360, [(0, "#ffb050", 0.22), (1, "#ffb050", 0)])))
    hx, hy = 960, 460
    ls += [rect(hx - 120, hy - 190, 240, 30, rx=8, fill=WOOD_MD, stroke=OUT, sw=6),
           rect(hx - 120, hy + 160, 240, 30, rx=8, fill=WOOD_MD, stroke=OUT, sw=6),
           rect(hx - 110, hy - 160, 18, 320, fill=WOOD, stroke=OUT, sw=5),
           rect(hx + 92, hy - 160, 18, 320, fill=WOOD, stroke=OUT, sw=5),
           path("M%d,%d L%d,%d C%d,%d %d,%d %d,%d C%d,%d %d,%d %d,%d L%d,%d C%d,%d %d,%d %d,%d C%d,%d %d,%d %d,%d Z" % (
               hx - 80, hy - 160, hx + 80, hy - 160, hx + 80, hy - 60, hx + 12, hy - 30, hx + 12, hy,
               hx + 12, hy + 30, hx + 80, hy + 60, hx + 80, hy + 160, hx - 80, hy + 160,
               hx - 80, hy + 60, hx - 12, hy + 30, hx - 12, hy, hx - 12, hy - 30, hx - 80, hy - 60, hx - 80, hy - 160),
               fill="#c8dde0", fo=0.25, stroke=OUT, sw=6),
           path("M%d,%d L%d,%d C%d,%d %d,%d %d,%d Z" % (hx - 56, hy - 100, hx + 56, hy - 100, hx + 40, hy - 40, hx + 8, hy - 30, hx, hy - 8),
                fill=GOLD_LT, stroke=OUT, sw=3),
           path("M%d,%d C%d,%d %d,%d %d,%d L%d,%d Z" % (hx - 74, hy + 156, hx - 60, hy + 90, hx - 10, hy + 80, hx, hy + 70,
                                                         hx + 74, hy + 156), fill=GOLD_LT, stroke=OUT, sw=3),
           poly([(hx - 74, hy + 156), (hx, hy + 70), (hx + 74, hy + 156)], fill=GOLD_LT, stroke=OUT, sw=3),
           rect(hx - 3, hy - 8, 6, 80, fill=GOLD_LT),
           path("M%d,%d C%d,%d %d,%d %d,%d" % (hx - 56, hy - 140, hx - 64, hy - 90, hx - 40, hy - 60, hx - 24, hy - 44),
                stroke=WHITE, sw=6, lc="round", op=0.35)]
    sprite("Loading_Screen", 1920, 1080, ls, "Opaque dark loading screen with an hourglass at (960,460).", gr)
    # A progress bar: the frame, and the fill laid over its inside (x=20..620, y=16..40), which
    # the scene scales across from its left edge.
    sprite("Progress_Bar", 640, 56, [rect(4, 8, 632, 44, rx=22, fill=BLACK, op=0.35),
                                     rect(4, 4, 632, 44, rx=22, fill=GOLD, stroke=OUT, sw=4),
                                     rect(14, 12, 612, 28, rx=14, fill="#1a120c", stroke=OUT, sw=3)],
           "Progress bar frame: a gold rim round a dark slot (inside x=20..620, y=16..40); the fill goes over the slot.")
    sprite("Progress_Fill", 600, 24, [rect(0, 0, 600, 24, fill=GOLD_LT), rect(0, 3, 600, 6, fill=GOLD_HI, op=0.7),
                                      rect(0, 18, 600, 6, fill=GOLD_DK, op=0.6)],
           "Progress bar fill: a flat gold band (it is scaled across, so it has no ends of its own).")


# ---------------------------------------------------------------- furniture
def iron_band(x, y, w, h):
    it = [rect(x, y, w, h, fill=IRON, stroke=OUT, sw=4)]
    n = max(2, int(w / 60))
    for i in range(n):
        it.append(circle(x + 14 + (w - 28) * i / (n - 1), y + h / 2, 4, fill=IRON_LT, stroke=OUT, sw=1.5))
    return it


def make_door():
    SECTION[0] = "Door"
    spring, bot = 210, 640   # arch springs 210 px down; the door is 420x640
    rng = random.Random(4)
    cl = [poly(arch_pts(3, 417, spring, bot - 2), fill=WOOD_DK, stroke=OUT, sw=6)]
    pw = 414 / 6.0
    for i in range(6):
        a, b = 3 + i * pw + 3, 3 + (i + 1) * pw - 3
        topa = arch_top_y(a, 3, 417, spring) + 8
        topb = arch_top_y(b, 3, 417, spring) + 8
        p = [(a, bot - 8)]
        steps = 6
        for k in range(steps + 1):
            x = a + (b - a) * k / steps
            p.append((x, arch_top_y(x, 3, 417, spring) + 8))
        p.append((b, bot - 8))
        cl.append(poly(p, fill=(WOOD, WOOD_MD)[i % 2]))
        for k in range(3):
            yy = rng.uniform(max(topa, topb) + 20, bot - 60)
            cl.append(path("M%s,%s q%d,%d 0,%d" % (fmt(a + rng.uniform(14, pw - 24)), fmt(yy), rng.choice((-7, 7)), 30, 60),
                           stroke=WOOD_DK, sw=3, op=0.7))
        cl.append(line(a + 4, max(topa, topb) + 6, a + 4, bot - 14, stroke=WOOD_HI, sw=2, op=0.35))
    cl.append(poly(arch_pts(3, 417, spring, bot - 2), stroke=OUT, sw=6))
    cl.append(path("M30,%d A180,180 0 0 1 390,%d" % (spring, spring), stroke=IRON, sw=14))
    cl.append(path("M30,%d A180,180 0 0 1 390,%d" % (spring, spring), stroke=OUT, sw=3))
    for y in (250, 500):
        cl += iron_band(3, y, 414, 30)
    for y in (265, 515):
        cl.append(poly([(3, y - 15), (70, y - 22), (90, y), (70, y + 22), (3, y + 15)], fill=IRON, stroke=OUT, sw=4))
    # keyhole plate and ring handle
    kx, ky = 320, 380
    cl += [rect(kx - 28, ky - 50, 56, 110, rx=10, fill=IRON_LT, stroke=OUT, sw=4),
           circle(kx, ky - 38, 4, fill=IRON_DK), circle(kx, ky + 48, 4, fill=IRON_DK),
           keyhole(kx, ky - 14, 0.55, fill="#0c0806", stroke=OUT, sw=2),
           circle(kx - 80, ky, 12, fill=IRON_DK, stroke=OUT, sw=3),
           circle(kx - 80, ky + 26, 24, stroke=OUT, sw=10),
           circle(kx - 80, ky + 26, 24, stroke=IRON_LT, sw=5)]
    sprite("Door_Closed", 420, 640, cl,
           "Heavy arched wooden door with iron bands. Keyhole centre (320,380) in door coordinates, canvas (990,700) when the door is at (670,320); Door_Ph goes at (890,600).")

    gr = Grad()
    op = [poly(arch_pts(3, 417, spring, bot - 2), fill=gr.linear(0, 0, 0, 640, [(0, "#8fd0ff", 1), (0.6, "#e6f6ff", 1), (1, "#fffbe6", 1)])),
          circle(250, 230, 60, fill="#fff6c8"),
          circle(250, 230, 110, fill="#fff6c8", op=0.35),
          path("M6,470 C80,430 150,440 220,470 C290,440 360,430 414,450 L414,640 L6,640 Z", fill="#7fc46a"),
          path("M6,520 C100,490 200,500 414,520 L414,640 L6,640 Z", fill="#5ea650"),
          poly([(150, 640), (190, 500), (230, 500), (290, 640)], fill="#e8d6a4"),
          ellipse(90, 300, 40, 14, fill=WHITE, op=0.85), ellipse(120, 290, 30, 12, fill=WHITE, op=0.85),
          ellipse(330, 360, 34, 11, fill=WHITE, op=0.8)]
    # the opened door leaf, swung inwards, seen edge-on at the left
    op += [poly([(3, bot - 2), (3, spring - 120), (36, spring - 60), (60, spring - 30), (60, bot - 40)], fill=WOOD_DK, stroke=OUT, sw=4),
           rect(3, 250, 57, 24, fill=IRON, stroke=OUT, sw=3), rect(3, 500, 57, 24, fill=IRON, stroke=OUT, sw=3),
           poly(arch_pts(3, 417, spring, bot - 2), stroke=OUT, sw=6),
           rect(0, 600, 420, 40, fill=WHITE, op=0.25)]
    sprite("Door_Open", 420, 640, op, "Open arched doorway with bright daylight, hills and a path beyond; door leaf folded to the left.", gr)

    gr = Grad()
    sprite("Door_Ph", 200, 200,
           [circle(100, 100, 96, fill=gr.radial(100, 100, 96, [(0, GOLD_HI, 0), (0.55, GOLD_HI, 0.0), (0.72, GOLD_LT, 0.45), (1, GOLD, 0)])),
            circle(100, 100, 64, stroke=GOLD_HI, sw=6, op=0.7),
            circle(100, 100, 52, stroke=GOLD_LT, sw=3, op=0.45)],
           "Subtle gold highlight ring (semi-transparent) to put around the keyhole.", gr)


def chest_body(y0, h=120, w=300):
    return [ellipse(w / 2, y0 + h + 2, w / 2 - 10, 10, fill=BLACK, op=0.35),
            rect(10, y0, w - 20, h, rx=6, fill=WOOD_MD, stroke=OUT, sw=5),
            line(14, y0 + h * 0.5, w - 14, y0 + h * 0.5, stroke=WOOD_DK, sw=3),
            rect(10, y0, 26, h, fill=IRON, stroke=OUT, sw=4), rect(w - 36, y0, 26, h, fill=IRON, stroke=OUT, sw=4),
            rect(w / 2 - 40, y0, 18, h, fill=IRON, stroke=OUT, sw=3), rect(w / 2 + 22, y0, 18, h, fill=IRON, stroke=OUT, sw=3),
            circle(23, y0 + 20, 4, fill=IRON_LT), circle(23, y0 + h - 20, 4, fill=IRON_LT),
            circle(w - 23, y0 + 20, 4, fill=IRON_LT), circle(w - 23, y0 + h - 20, 4, fill=IRON_LT)]


def make_chest_barrel_trunk():
    SECTION[0] = "Chest, barrel, trunk"
    # closed chest: lid y 10..100, body 100..210
    c = chest_body(100, 110)
    c += [path("M10,100 L10,60 C10,20 60,10 150,10 C240,10 290,20 290,60 L290,100 Z", fill=WOOD_LT, stroke=OUT, sw=5),
          path("M36,100 L36,52 C40,30 70,22 90,20", stroke=WOOD_MD, sw=3),
          rect(10, 86, 280, 18, fill=IRON, stroke=OUT, sw=4),
          path("M10,100 L10,60 C10,24 40,14 60,12 L60,100 Z", fill=IRON, stroke=OUT, sw=4),
          path("M290,100 L290,60 C290,24 260,14 240,12 L240,100 Z", fill=IRON, stroke=OUT, sw=4),
          # No key opens these chests (the lock above each does): an iron hasp, no keyhole.
          rect(134, 80, 32, 48, rx=5, fill=IRON, stroke=OUT, sw=4),
          circle(150, 122, 10, stroke=OUT, sw=5), circle(150, 122, 10, stroke=IRON_LT, sw=2)]
    sprite("Chest_Closed", 300, 220, c, "Closed wooden chest with iron bands and an iron hasp (no keyhole: no key opens it); bottom at y=212.")
    # open chest: body 140..250, lid raised behind (shows its inside)
    o = [path("M20,40 L36,12 C80,2 220,2 264,12 L280,40 L280,140 L20,140 Z", fill=WOOD, stroke=OUT, sw=5),
         path("M40,44 L52,24 C90,16 210,16 248,24 L260,44 L260,132 L40,132 Z", fill=WOOD_DK, stroke=OUT, sw=3),
         rect(20, 40, 30, 100, fill=IRON, stroke=OUT, sw=4), rect(250, 40, 30, 100, fill=IRON, stroke=OUT, sw=4)]
    o += [poly([(16, 150), (284, 150), (270, 118), (30, 118)], fill="#120c08", stroke=OUT, sw=5),
          poly([(34, 146), (266, 146), (256, 124), (44, 124)], fill="#1e140c")]
    # The front board, lock plate and all, drawn again over whatever lies in the chest, so an
    # item stands inside it (its foot hidden behind the front) rather than in front of the lock.
    front = chest_body(150, 100) + [rect(136, 160, 28, 30, rx=5, fill=IRON, stroke=OUT, sw=4),
                                    circle(150, 186, 8, stroke=OUT, sw=4)]
    sprite("Chest_Open", 300, 260, o + front, "Open chest, lid up, empty dark inside; bottom at y=252 (align bottoms with Chest_Closed: open y = closed y - 40).")
    sprite("Chest_Open_Front", 300, 260, front, "The open chest's front board with its hasp alone (same frame as Chest_Open, y>=150): drawn over the item inside.")

    def barrel(open_):
        b = [ellipse(120, 288, 100, 12, fill=BLACK, op=0.35),
             path("M40,30 C16,100 16,200 40,270 C80,290 160,290 200,270 C224,200 224,100 200,30 Z", fill=WOOD_MD, stroke=OUT, sw=5)]
        for x in (70, 100, 140, 170):
            b.append(path("M%d,34 C%d,110 %d,200 %d,280" % (x, x + (x - 120) * 0.25, x + (x - 120) * 0.25, x),
                          stroke=WOOD_DK, sw=3))
        b.append(path("M52,40 C36,110 36,200 52,262", stroke=WOOD_HI, sw=5, lc="round", op=0.5))
        for y, wd in ((74, 96), (226, 96)):
            b.append(path("M%d,%d C%d,%d %d,%d %d,%d L%d,%d C%d,%d %d,%d %d,%d Z" % (
                120 - wd, y, 120 - wd * 0.6, y + 12, 120 + wd * 0.6, y + 12, 120 + wd, y,
                120 + wd, y + 20, 120 + wd * 0.6, y + 32, 120 - wd * 0.6, y + 32, 120 - wd, y + 20), fill=IRON, stroke=OUT, sw=4))
        b.append(ellipse(120, 30, 80, 22, fill=WOOD_LT if not open_ else WOOD_DK, stroke=OUT, sw=5))
        if open_:
            b.append(ellipse(120, 33, 68, 16, fill="#0e0906", stroke=OUT, sw=3))
            b.append(path("M56,36 C70,46 170,46 184,36", stroke=WOOD, sw=3, op=0.6))
        else:
            b.append(ellipse(120, 30, 66, 16, stroke=WOOD_DK, sw=3))
            for x in (84, 112, 140):
                b.append(line(x + 4, 14, x - 4, 46, stroke=WOOD_MD, sw=2.5))
            b.append(rect(106, 22, 28, 10, rx=4, fill=IRON, stroke=OUT, sw=2.5))
        return b
    sprite("Barrel_Closed", 240, 300, barrel(False), "Wooden barrel with its lid on.")
    sprite("Barrel_Open", 240, 300, barrel(True), "Same barrel with the lid off (dark inside).")

    t = [ellipse(190, 212, 180, 10, fill=BLACK, op=0.35),
         rect(6, 2, 368, 206, rx=8, fill=WOOD, stroke=OUT, sw=5),
         line(10, 70, 370, 70, stroke=WOOD_DK, sw=3), line(10, 140, 370, 140, stroke=WOOD_DK, sw=3)]
    for x in (6, 344):
        t.append(rect(x, 2, 30, 206, fill=IRON, stroke=OUT, sw=4))
        for y in (24, 104, 184):
            t.append(circle(x + 15, y, 4, fill=IRON_LT))
    t += iron_band(36, 180, 308, 20)
    t += [rect(150, 2, 80, 24, rx=4, fill=GOLD, stroke=OUT, sw=4),
          ellipse(190, 105, 58, 58, fill=IRON_DK, stroke=OUT, sw=4),
          ellipse(190, 105, 46, 46, fill=GOLD_DK, stroke=OUT, sw=3)]
    t += [poly([(x, 2), (x + 10, 2), (x + 10, 8), (x, 8)], fill=WOOD_HI, op=0.4) for x in (50, 120, 260)]
    sprite("Trunk", 380, 220, t, "Long trunk body, flat top at y=2; a brass ring mount centred at (190,105) where Trunk_Button sits.")
    tl = [path("M6,88 L6,40 C6,14 40,4 190,4 C340,4 374,14 374,40 L374,88 Z", fill=WOOD_LT, stroke=OUT, sw=5),
          line(20, 36, 360, 36, stroke=WOOD_MD, sw=3),
          path("M6,88 L6,40 C6,18 20,10 36,8 L36,88 Z", fill=IRON, stroke=OUT, sw=4),
          path("M374,88 L374,40 C374,18 360,10 344,8 L344,88 Z", fill=IRON, stroke=OUT, sw=4),
          rect(6, 74, 368, 14, fill=IRON, stroke=OUT, sw=3.5),
          rect(150, 62, 80, 26, rx=4, fill=GOLD, stroke=OUT, sw=4)]
    sprite("Trunk_Lid", 380, 90, tl, "Trunk lid; its bottom edge (y=88) sits on the trunk's top edge.")
    # The lid thrown back: its inside face stands up behind the trunk, the dark inside shows
    # over the top edge (as the open chest's does).
    to = [path("M18,112 L34,22 C70,8 310,8 346,22 L362,112 Z", fill=WOOD_LT, stroke=OUT, sw=5),
          path("M44,106 L56,34 C96,24 284,24 324,34 L336,106 Z", fill=WOOD_DK, stroke=OUT, sw=3),
          line(52, 70, 328, 70, stroke=WOOD, sw=3, op=0.7),
          path("M18,112 L34,22 C40,18 50,16 60,14 L48,112 Z", fill=IRON, stroke=OUT, sw=4),
          path("M362,112 L346,22 C340,18 330,16 320,14 L332,112 Z", fill=IRON, stroke=OUT, sw=4),
          poly([(6, 132), (374, 132), (358, 104), (22, 104)], fill="#120c08", stroke=OUT, sw=5),
          poly([(26, 128), (354, 128), (344, 110), (36, 110)], fill="#1e140c")]
    sprite("Trunk_Lid_Open", 380, 134, to, "Trunk lid thrown open: its inside face up, the dark inside over the trunk's top edge (y=132 sits on the trunk's top, y=2 of Trunk).")
    gr = Grad()
    sprite("Trunk_Button", 90, 90,
           [circle(45, 48, 42, fill=BLACK, op=0.3), circle(45, 45, 42, fill=GOLD_DK, stroke=OUT, sw=4),
            circle(45, 45, 32, fill=gr.radial(38, 36, 40, [(0, GOLD_HI, 1), (0.5, GOLD_LT, 1), (1, GOLD, 1)]), stroke=OUT, sw=3),
            circle(45, 45, 14, stroke=GOLD_DK, sw=3), ellipse(34, 32, 9, 5, fill=WHITE, op=0.55)],
           "Round brass push button.", gr)


def wood_board(w, h, rng, frame=True, hang=False, worn=False):
    top = 0
    it = []
    if hang:
        top = 46
        it += [pline([(30, top + 8), (w / 2, 8), (w - 30, top + 8)], stroke=OUT, sw=6),
               pline([(30, top + 8), (w / 2, 8), (w - 30, top + 8)], stroke="#9a7a50", sw=3),
               circle(w / 2, 8, 6, fill=IRON, stroke=OUT, sw=2.5)]
    bh = h - top
    it.append(rect(4, top + 4, w - 8, bh - 8, rx=max(8, w * 0.02), fill=WOOD_DK, stroke=OUT, sw=5))
    n = 5 if bh > 300 else 3
    ph = (bh - 8 - (2 * w * 0.05 if frame else 0)) / n
    fy = top + 4 + (w * 0.05 if frame else 0)
    fx = 4 + (w * 0.05 if frame else 0)
    for i in range(n):
        it.append(rect(fx, fy + i * ph + 2, w - 2 * fx, ph - 4, fill=(WOOD_LT, "#9a663a", "#a8723f")[i % 3]))
        for k in range(int(w / 140) + 1):
            x = rng.uniform(fx + 20, w - fx - 140)
            y = fy + i * ph + rng.uniform(ph * 0.25, ph * 0.75)
            it.append(path("M%s,%s c%d,%d %d,%d %d,%d" % (fmt(x), fmt(y), 30, -4, 70, 4, 110 + rng.uniform(-20, 30), 0),
                           stroke=WOOD_MD, sw=max(2, w / 300), op=0.8))
    if worn:
        # Five symbols worn to smudges: something is painted here, and only a close look tells what.
        wr = random.Random(91)
        for i in range(5):
            x, y = w * (0.2 + 0.15 * i), top + bh / 2 + wr.uniform(-4, 4)
            it.append(path(blob(x, y, w * 0.045, wr, jitter=0.5), fill=OUT, op=0.22))
            it.append(path(blob(x + 3, y - 2, w * 0.025, wr, jitter=0.6), fill=OUT, op=0.18))
    if frame:
        it.append(rect(fx, fy, w - 2 * fx, bh - 8 - 2 * w * 0.05, stroke=OUT, sw=4))
        for cx, cy in ((fx / 2 + 2, top + fx / 2 + 2), (w - fx / 2 - 2, top + fx / 2 + 2),
                       (fx / 2 + 2, h - fx / 2 - 2), (w - fx / 2 - 2, h - fx / 2 - 2)):
            it.append(circle(cx, cy, max(4, w * 0.01), fill=IRON_LT, stroke=OUT, sw=2))
    return it


def tablet(w, h, clean, rng, base=None):
    base = base or ("#d2b184" if clean else "#a98558")
    edge = "#a0804f" if clean else "#7a5a38"
    p = []
    n = 40
    for i in range(n):   # chipped rounded outline
        a = 2 * math.pi * i / n
        ex = math.cos(a)
        ey = math.sin(a)
        sx = (abs(ex) ** 0.25) * (1 if ex >= 0 else -1)
        sy = (abs(ey) ** 0.25) * (1 if ey >= 0 else -1)
        j = rng.uniform(0.975, 1.0)
        p.append((w / 2 + sx * (w / 2 - 8) * j, h / 2 + sy * (h / 2 - 8) * j))
    it = [poly([(x + 4, y + 6) for x, y in p], fill=BLACK, op=0.3), poly(p, fill=edge, stroke=OUT, sw=max(4, w / 200))]
    inner = [(w / 2 + (x - w / 2) * 0.95, h / 2 + (y - h / 2) * 0.93) for x, y in p]
    it.append(poly(inner, fill=base))
    it.append(poly([(w / 2 + (x - w / 2) * 0.88, h / 2 + (y - h / 2) * 0.82) for x, y in p],
                   stroke=edge, sw=max(3, w / 250), op=0.7))
    for i in range(int(w / 40)):   # pits and small cracks in the clay
        x, y = rng.uniform(w * 0.08, w * 0.92), rng.uniform(h * 0.1, h * 0.9)
        it.append(circle(x, y, rng.uniform(1.5, 3.5) * w / 500, fill=edge, op=0.6))
    for i in range(3):
        x, y = rng.uniform(w * 0.1, w * 0.9), rng.uniform(h * 0.15, h * 0.85)
        s = w / 1000
        it.append(pline([(x, y), (x + 30 * s, y + 14 * s), (x + 46 * s, y + 40 * s)], stroke=edge, sw=max(2, 3 * s), op=0.7))
    if not clean:
        for i in range(int(w / 55)):
            x, y = rng.uniform(w * 0.12, w * 0.88), rng.uniform(h * 0.15, h * 0.85)
            r = rng.uniform(0.05, 0.12) * w
            it.append(path(blob(x, y, r, rng), fill=rng.choice(("#5e4326", "#4e3620", "#6b4d2c")), op=rng.uniform(0.75, 0.95)))
        for i in range(int(w / 70)):
            x, y = rng.uniform(w * 0.1, w * 0.9), rng.uniform(h * 0.15, h * 0.85)
            it.append(path(blob(x, y, 0.025 * w, rng), fill="#7a5a38", op=0.8))
        it.append(path("M%s,%s C%s,%s %s,%s %s,%s" % tuple(fmt(v) for v in (w * 0.15, h * 0.3, w * 0.35, h * 0.15, w * 0.6, h * 0.45, w * 0.85, h * 0.3)),
                       stroke="#4e3620", sw=w * 0.03, lc="round", op=0.55))
    else:
        it.append(path("M%s,%s C%s,%s %s,%s %s,%s" % tuple(fmt(v) for v in (w * 0.1, h * 0.2, w * 0.2, h * 0.12, w * 0.3, h * 0.14, w * 0.4, h * 0.12)),
                       stroke="#ecd5aa", sw=w * 0.012, lc="round", op=0.7))
    return it


def make_room_props():
    SECTION[0] = "Room props"
    sprite("Wood_Board", 360, 240, wood_board(360, 240, random.Random(9), hang=True, worn=True),
           "Small wooden board hanging from a cord (cord peak at (180,8), board body y=46..240), its five symbols worn to smudges.")
    sprite("Alukku_Board", 300, 200, tablet(300, 200, False, random.Random(10)), "Muddy clay tablet as seen in the room.")
    sprite("Alukku_Board_Clean", 300, 200, tablet(300, 200, True, random.Random(10)),
           "The room's clay tablet washed clean (the scene sets the numerals on it, the mud over them).")
    # sword stencil plate in the room
    ss = [rect(6, 6, 188, 408, rx=18, fill=STONE_LT, stroke=OUT, sw=5),
          rect(18, 18, 164, 384, rx=10, stroke=STONE_DK, sw=3),
          poly(sword_outline(100, 30, 390, 0.5), fill="#1e1814", stroke=OUT, sw=4),
          poly(sword_outline(100, 30, 390, 0.5, inset=5), stroke=BLACK, sw=3, op=0.4)]
    for cx, cy in ((28, 28), (172, 28), (28, 392), (172, 392)):
        ss.append(circle(cx, cy, 6, fill=IRON, stroke=OUT, sw=2))
    sprite("Sword_Stencil", 200, 420, ss, "Stone plate with a sword-shaped recess (tip up), as seen in the room.")
    pd = [ellipse(110, 192, 100, 8, fill=BLACK, op=0.35),
          rect(18, 160, 184, 34, rx=5, fill=STONE_LT, stroke=OUT, sw=5),
          rect(48, 58, 124, 104, fill=STONE[3], stroke=OUT, sw=5),
          line(80, 62, 80, 158, stroke=STONE_DK, sw=4), line(110, 62, 110, 158, stroke=STONE_DK, sw=4),
          line(140, 62, 140, 158, stroke=STONE_DK, sw=4),
          rect(30, 34, 160, 26, rx=4, fill=STONE_LT, stroke=OUT, sw=5),
          rect(10, 8, 200, 30, rx=6, fill=STONE_HI, stroke=OUT, sw=5),
          ellipse(110, 14, 46, 6, fill=STONE_DK, op=0.6),
          rect(60, 96, 100, 30, rx=4, fill=GOLD_DK, stroke=OUT, sw=3), rect(68, 104, 84, 14, fill=GOLD, op=0.8)]
    sprite("Pedestal", 220, 200, pd, "Stone pedestal; the potion stands on its top at (110,12).")
    sprite("Eye", 160, 90, [path("M6,45 Q80,-22 154,45 Q80,112 6,45 Z", fill="#fbfaf6", stroke=OUT, sw=5),
                            circle(80, 45, 26, fill="#dcdcdc", stroke=OUT, sw=3),
                            circle(80, 45, 11, fill=OUT), circle(72, 37, 5, fill=WHITE)],
           "Almond eye, near-white so a colour tint shows; dark pupil.")
    gr = Grad()
    sprite("Green_Button", 130, 130,
           [circle(65, 65, 64, fill=gr.radial(65, 65, 64, [(0, GREEN_LT, 0.8), (0.6, GREEN, 0.4), (1, GREEN, 0)])),
            circle(65, 68, 42, fill=BLACK, op=0.3),
            circle(65, 65, 42, fill=GOLD_DK, stroke=OUT, sw=4),
            circle(65, 65, 33, fill=gr.radial(58, 56, 40, [(0, "#d8ffb8", 1), (0.45, GREEN_LT, 1), (1, GREEN, 1)]), stroke=OUT, sw=3),
            ellipse(55, 52, 11, 6, fill=WHITE, op=0.7)], "Glowing green round button.", gr)
    ep = [rect(6, 6, 488, 228, rx=30, fill=STONE_LT, stroke=OUT, sw=5),
          rect(20, 20, 460, 200, rx=22, stroke=STONE_DK, sw=3),
          rect(20, 20, 460, 200, rx=22, stroke=STONE_HI, sw=2, op=0.4)]
    for cx in (140, 360):
        ep += [path("M%d,120 Q%d,44 %d,120 Q%d,196 %d,120 Z" % (cx - 90, cx, cx + 90, cx, cx - 90), fill="#2c2520", stroke=OUT, sw=4),
               path("M%d,120 Q%d,54 %d,120" % (cx - 80, cx, cx + 80), stroke=BLACK, sw=4, op=0.4)]
        for k in range(5):
            a = math.radians(-150 + k * 30)
            ep.append(line(cx + 70 * math.cos(a), 108 + 70 * math.sin(a) * 0.8, cx + 88 * math.cos(a), 108 + 88 * math.sin(a) * 0.8,
                           stroke=STONE_DK, sw=4))
    ep.append(poly([(250, 100), (262, 120), (250, 140), (238, 120)], fill=GOLD, stroke=OUT, sw=3))
    sprite("Eye_Plate", 500, 240, ep, "Carved stone plate with two eye sockets centred at (140,120) and (360,120), each fits an Eye (160x90).")


def sword_outline(cx, top, bottom, k=1.0, inset=0):
    """Outline of the complete sword (tip up) in plate coordinates, scaled by k."""
    L = bottom - top
    bw = 38 * k - inset       # blade half width
    gw = 76 * k - inset       # crossguard half width
    gt = top + L * 0.70       # crossguard top
    gb = gt + 34 * k - inset
    hw = 22 * k - inset       # grip half width
    pt = bottom - 50 * k      # pommel starts
    return [(cx, top + inset * 1.5), (cx + bw, top + 90 * k), (cx + bw, gt + inset), (cx + gw, gt + inset), (cx + gw, gb),
            (cx + hw, gb), (cx + hw, pt), (cx + hw + 14 * k, pt + 10 * k), (cx + hw + 14 * k, bottom - 10 * k - inset),
            (cx, bottom - inset), (cx - hw - 14 * k, bottom - 10 * k - inset), (cx - hw - 14 * k, pt + 10 * k), (cx - hw, pt),
            (cx - hw, gb), (cx - gw, gb), (cx - gw, gt + inset), (cx - bw, gt + inset), (cx - bw, top + 90 * k)]


# ---------------------------------------------------------------- zoom views
def make_zoom():
    SECTION[0] = "Close-up (zoom) views"
    sprite("Board_Zoom", 1000, 560, wood_board(1000, 560, random.Random(12)), "Close-up of the wooden board; the scene places symbols on it.")
    sprite("Tablet_Zoom", 1000, 560, tablet(1000, 560, False, random.Random(13)), "Close-up of the clay tablet caked in mud.")
    sprite("Tablet_Clean", 1000, 560, tablet(1000, 560, True, random.Random(13)), "The same tablet washed clean (lighter clay).")
    wp = [path("M120,0 C118,60 134,120 140,190 L160,190 C158,120 170,60 172,0 Z", fill=WATER, op=0.7),
          path("M136,0 C134,60 146,120 148,190", stroke=WATER_LT, sw=6, lc="round", op=0.8),
          ellipse(150, 250, 120, 30, fill=WATER, op=0.5),
          ellipse(150, 250, 80, 18, fill=WATER_LT, op=0.55),
          path("M60,250 C70,200 90,190 110,230 C120,180 140,170 150,215 C160,170 180,180 190,230 C210,190 230,200 240,250 Z",
               fill=WATER, op=0.65)]
    for x, y, r in ((60, 200, 9), (240, 196, 8), (96, 160, 6), (206, 150, 7), (40, 240, 6), (262, 238, 6), (150, 150, 5)):
        wp.append(circle(x, y, r, fill=WATER, op=0.75))
        wp.append(circle(x - r * 0.3, y - r * 0.3, r * 0.35, fill=WHITE, op=0.7))
    sprite("Water_Pour", 300, 300, wp, "Water stream falling from the top centre (x=120..172 at y=0) into a splash, semi-transparent.")
    sprite("Jar_Pour", 260, 260, [path("M154,150 C166,180 172,220 170,260 L186,260 C188,220 180,178 168,146 Z", fill=WATER, op=0.75),
                                  place(jar(4 / 1.15, water=False, shadow=False), 105, 100, 1.15, rot=125)],
           "Clay jar tilted over, pouring from its mouth near (162,146) down to the bottom edge.")
    bt = [ellipse(400, 290, 392, 262, fill=BLACK, op=0.3),
          ellipse(400, 280, 390, 262, fill=IRON, stroke=OUT, sw=6),
          ellipse(400, 280, 356, 232, fill=WOOD_MD, stroke=OUT, sw=5)]
    for i in range(1, 7):
        x = 44 + 712 * i / 7
        dy = 232 * math.sqrt(max(0, 1 - ((x - 400) / 356) ** 2))
        bt.append(line(x, 280 - dy + 3, x, 280 + dy - 3, stroke=WOOD_DK, sw=5))
    for i, x in enumerate((120, 400, 640)):
        bt.append(path("M%d,%d c20,-6 50,6 80,0" % (x, 150 + i * 40), stroke=WOOD_DK, sw=3, op=0.6))
    bt.append(ellipse(400, 280, 320, 200, stroke=WOOD_HI, sw=3, op=0.35))
    for cx in (250, 550):
        bt += [poly([(cx, 204), (cx + 76, 280), (cx, 356), (cx - 76, 280)], fill=STONE_LT, stroke=OUT, sw=5),
               poly([(cx, 218), (cx + 62, 280), (cx, 342), (cx - 62, 280)], fill="#1c1410", stroke=OUT, sw=3),
               poly([(cx, 218), (cx + 62, 280), (cx + 48, 280), (cx, 232)], fill=BLACK, op=0.5)]
    for a in range(0, 360, 30):
        r = math.radians(a)
        bt.append(circle(400 + 373 * math.cos(r), 280 + 247 * math.sin(r), 6, fill=IRON_LT, stroke=OUT, sw=2))
    sprite("Barrel_Top", 800, 560, bt, "Barrel lid from above with two diamond recesses centred at (250,280) and (550,280).")
    dp = [poly([(60, 4), (116, 60), (60, 116), (4, 60)], fill=PINK, stroke=OUT, sw=4),
          poly([(60, 4), (60, 60), (4, 60)], fill=PINK_LT), poly([(60, 4), (116, 60), (60, 60)], fill="#ff8cc0"),
          poly([(4, 60), (60, 60), (60, 116)], fill="#e85a9c"), poly([(60, 60), (116, 60), (60, 116)], fill=PINK_DK),
          poly([(60, 30), (90, 60), (60, 90), (30, 60)], fill="#ff9cc8", stroke=OUT, sw=2.5),
          pline([(60, 4), (60, 30)], stroke=OUT, sw=2), pline([(60, 90), (60, 116)], stroke=OUT, sw=2),
          pline([(4, 60), (30, 60)], stroke=OUT, sw=2), pline([(90, 60), (116, 60)], stroke=OUT, sw=2),
          poly([(60, 4), (116, 60), (60, 116), (4, 60)], stroke=OUT, sw=4),
          poly(star_pts(44, 42, 12, 3, 4), fill=WHITE, op=0.9)]
    sprite("Diamond_Placed", 120, 120, dp, "Pink gem set in a diamond recess, seen from above.")

    # stencil close-up and the three placed pieces: tip y=20..260, middle 260..560, hilt 560..780
    sz = [rect(3, 3, 414, 794, rx=26, fill=STONE_LT, stroke=OUT, sw=6),
          rect(16, 16, 388, 768, rx=18, stroke=STONE_HI, sw=2, op=0.4)]
    rec = [(210, 10), (250, 96), (250, 566), (286, 566), (286, 610), (248, 610), (248, 726), (262, 736), (262, 770),
           (210, 790), (158, 770), (158, 736), (172, 726), (172, 610), (134, 610), (134, 566), (170, 566), (170, 96)]
    sz += [poly(rec, fill="#1c1612", stroke=OUT, sw=5),
           line(160, 260, 260, 260, stroke=STONE_LT, sw=3, op=0.5),
           line(160, 560, 260, 560, stroke=STONE_LT, sw=3, op=0.5)]
    for cx, cy in ((46, 46), (374, 46), (46, 754), (374, 754)):
        sz.append(circle(cx, cy, 9, fill=IRON, stroke=OUT, sw=3))
    sprite("Stencil_Zoom", 420, 800, sz,
           "Close-up of the sword recess, tip up. Sections: tip y=20..260 (Sword_Placed_3 at top-left (150,20)), "
           "middle y=260..560 (Sword_Placed_2 at (150,260)), hilt y=560..780 (Sword_Placed_1 at (140,560)).")
    blade = "#c9ccd4"
    p3 = [poly([(60, 4), (92, 88), (92, 240), (28, 240), (28, 88)], fill=blade, stroke=OUT, sw=4),
          poly([(60, 24), (66, 88), (66, 240), (54, 240), (54, 88)], fill="#8e939e"),
          line(38, 92, 38, 236, stroke=WHITE, sw=3, op=0.6)]
    sprite("Sword_Placed_3", 120, 240, p3, "Tip piece as placed: blade 64 wide (x=28..92) meeting the middle piece at y=240.")
    p2 = [rect(28, -4, 64, 308, fill=blade, stroke=OUT, sw=4),
          rect(54, 0, 12, 300, fill="#8e939e"), line(38, 0, 38, 300, stroke=WHITE, sw=3, op=0.6),
          line(28, 1, 92, 1, stroke=OUT, sw=2, op=0.5), line(28, 299, 92, 299, stroke=OUT, sw=2, op=0.5)]
    sprite("Sword_Placed_2", 120, 300, p2, "Middle piece as placed: blade 64 wide, runs the full height.")
    p1 = [rect(38, -4, 64, 14, fill=blade, stroke=OUT, sw=4), rect(64, 0, 12, 10, fill="#8e939e"),
          rect(4, 8, 132, 40, rx=10, fill=GOLD, stroke=OUT, sw=4),
          circle(14, 28, 12, fill=GOLD_LT, stroke=OUT, sw=3), circle(126, 28, 12, fill=GOLD_LT, stroke=OUT, sw=3),
          rect(60, 20, 20, 16, rx=3, fill=RED, stroke=OUT, sw=2.5),
          rect(50, 48, 40, 118, rx=6, fill=WOOD, stroke=OUT, sw=4)]
    for y in range(60, 160, 18):
        p1.append(line(52, y, 88, y + 10, stroke=WOOD_DK, sw=4))
    p1 += [path("M40,166 L100,166 L108,180 L108,200 L70,216 L32,200 L32,180 Z", fill=GOLD, stroke=OUT, sw=4),
           circle(70, 188, 10, fill=GOLD_HI, stroke=OUT, sw=2.5)]
    sprite("Sword_Placed_1", 140, 220, p1, "Hilt piece as placed: blade stub at the top (x=38..102), crossguard, grip, pommel.")

    rng = random.Random(14)
    sc = [ellipse(500, 590, 470, 10, fill=BLACK, op=0.3),
          path("M70,36 Q285,16 500,36 T930,36 L930,564 Q715,584 500,564 T70,564 Z", fill=PARCH, stroke=OUT, sw=6)]
    for i in range(7):
        sc.append(path(blob(rng.uniform(150, 850), rng.uniform(100, 500), rng.uniform(30, 80), rng), fill=PARCH_DK, op=0.22))
    sc.append(path("M90,60 Q285,42 500,60 T910,60", stroke=PARCH_LT, sw=6, op=0.7))
    sc.append(path("M90,540 Q285,556 500,540 T910,540", stroke=PARCH_DK, sw=5, op=0.6))
    for sx in (40, 960):
        sc += [rect(sx - 34, 10, 68, 580, rx=30, fill=WOOD_LT, stroke=OUT, sw=6),
               rect(sx - 14, 26, 16, 548, rx=8, fill=WOOD_HI, op=0.6),
               rect(sx - 22, 0, 44, 22, rx=8, fill=WOOD_DK, stroke=OUT, sw=4),
               rect(sx - 22, 578, 44, 22, rx=8, fill=WOOD_DK, stroke=OUT, sw=4)]
    sprite("Scroll_Zoom", 1000, 600, sc, "Open parchment between two rolls, blank (writing area x=90..910, y=60..540).")
    sprite("Check_Button", 300, 100,
           [rect(4, 10, 292, 86, rx=40, fill=BLACK, op=0.3), rect(4, 4, 292, 86, rx=40, fill=GOLD, stroke=OUT, sw=4),
            rect(12, 11, 276, 72, rx=33, fill=GREEN, stroke=OUT, sw=3), rect(30, 18, 240, 14, rx=7, fill=WHITE, op=0.22),
            pline([(112, 46), (140, 70), (190, 22)], stroke=OUT, sw=22, lc="round"),
            pline([(112, 46), (140, 70), (190, 22)], stroke=WHITE, sw=12, lc="round")],
           "Green confirm button with a tick mark.")
    sprite("Dot", 56, 56, [circle(28, 30, 24, fill=BLACK, op=0.3), circle(28, 28, 24, fill="#eeeae2", stroke=OUT, sw=3.5),
                           circle(28, 28, 16, stroke="#c8c2b6", sw=3), circle(21, 21, 5, fill=WHITE)],
           "Round stone stud, near-white so it can be tinted.")
    sprite("Dot_Mark", 44, 44, [circle(22, 22, 17, fill=INK), circle(35, 10, 3, fill=INK), circle(9, 36, 2.5, fill=INK)], "Dark ink dot for clue patterns.")
    sprite("Bar_Mark", 60, 60, [rect(4, 4, 52, 52, rx=3, fill=INK), rect(4, 4, 52, 5, fill="#4a3220", op=0.5)],
           "Dark ink square; stack them to draw a bar of the height clue.")
    sprite("Arrow_Mark_Left", 100, 100, place([poly(arrow_shape(-1, 88, 70), fill=INK)], 50, 50), "Bold ink arrow pointing left.")
    sprite("Arrow_Mark_Right", 100, 100, place([poly(arrow_shape(1, 88, 70), fill=INK)], 50, 50), "Bold ink arrow pointing right.")
    # One tick per value of a 1..5 slider whose travel is 400 (the handle's centre runs y=40..440),
    # so the handle at either end stays on the groove and each tick is level with its number.
    tr = [rect(24, 4, 32, 472, rx=16, fill=STONE_LT, stroke=OUT, sw=4), rect(32, 14, 16, 452, rx=8, fill="#1e1814")]
    for y in SLIDER_TICKS:
        tr += [rect(4, y - 4, 18, 8, rx=3, fill=GOLD, stroke=OUT, sw=2), rect(58, y - 4, 18, 8, rx=3, fill=GOLD, stroke=OUT, sw=2)]
    sprite("Slider_Track", 80, 480, tr, "Vertical slider groove with 5 gold tick marks at y=%s, one per value of a travel of 400."
           % ",".join(str(y) for y in SLIDER_TICKS))
    sprite("Slider_Handle", 100, 60, [rect(4, 8, 92, 48, rx=12, fill=BLACK, op=0.3), rect(4, 4, 92, 48, rx=12, fill=GOLD, stroke=OUT, sw=4),
                                      rect(12, 10, 76, 36, rx=8, fill=WOOD_MD, stroke=OUT, sw=3),
                                      line(30, 28, 70, 28, stroke=GOLD_LT, sw=5), line(30, 20, 70, 20, stroke=OUT, sw=3, op=0.4),
                                      line(30, 36, 70, 36, stroke=OUT, sw=3, op=0.4)], "Slider handle (centre it on a tick).")


# ---------------------------------------------------------------- symbols
def circle_isect(c1, r1, c2, r2):
    dx, dy = c2[0] - c1[0], c2[1] - c1[1]
    d = math.hypot(dx, dy)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(r1 * r1 - a * a)
    mx, my = c1[0] + a * dx / d, c1[1] + a * dy / d
    return (mx + h * dy / d, my - h * dx / d), (mx - h * dy / d, my + h * dx / d)


def sym_shapes(letter):
    """The shape of each puzzle symbol in a 150x150 box, as (kind, data) outlines."""
    if letter == "A":   # crescent moon
        c1, r1, c2, r2 = (75, 75), 58, (100, 60), 46
        p, q = circle_isect(c1, r1, c2, r2)
        d = "M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 0 1 %s,%s Z" % tuple(fmt(float(v)) for v in (
            p[0], p[1], r1, r1, q[0], q[1], r2, r2, p[0], p[1]))
        return [("path", d)]
    if letter == "B":   # sun with rays
        return [("poly", star_pts(75, 75, 68, 40, 10)), ("circle", (75, 75, 34))]
    if letter == "C":   # five-point star
        return [("poly", star_pts(75, 79, 68, 28, 5))]
    if letter == "D":   # three circles in a triangle
        out = []
        for k in range(3):
            a = math.radians(-90 + k * 120)
            out.append(("circle", (75 + 30 * math.cos(a), 80 + 30 * math.sin(a), 29)))
        return out
    if letter == "E":   # flame / wave
        return [("path", "M75,8 C92,40 126,58 118,100 C112,128 94,142 75,142 C52,142 34,128 32,100 "
                         "C30,76 48,66 54,44 C62,60 68,66 72,72 C80,52 82,30 75,8 Z")]
    raise ValueError(letter)


def shape_el(kind, data, **s):
    if kind == "path":
        return path(data, **s)
    if kind == "poly":
        return poly(data, **s)
    cx, cy, r = data
    return circle(cx, cy, r, **s)


def symbol(letter):
    col, lt = SYM_COL[letter]
    sh = sym_shapes(letter)
    it = [g([shape_el(k, d, fill=BLACK) for k, d in sh], "translate(3 5)", op=0.3)]
    it += [shape_el(k, d, fill=col, stroke=OUT, sw=5) for k, d in sh]
    if letter == "A":
        it.append(path("M40,50 A44,44 0 0 0 62,122", stroke=lt, sw=7, lc="round", op=0.8))
    elif letter == "B":
        it.append(circle(75, 75, 22, fill=lt, op=0.8))
    elif letter == "C":
        it.append(poly(star_pts(75, 79, 32, 13, 5), fill=lt, op=0.8))
    elif letter == "D":
        for k in range(3):
            a = math.radians(-90 + k * 120)
            it.append(circle(75 + 30 * math.cos(a), 80 + 30 * math.sin(a), 11, fill=lt, stroke=OUT, sw=3))
    elif letter == "E":
        it.append(path("M75,60 C86,80 100,92 96,110 C92,126 84,130 75,130 C64,130 54,122 54,108 C54,94 66,88 75,60 Z", fill=lt, op=0.85))
    return it


def engraved(shapes):
    """Faint carved outline of a set of shapes (targets): dark cut plus a light lower lip."""
    return [g([shape_el(k, d, stroke="#f4e2bc", sw=5) for k, d in shapes], "translate(2 3)", op=0.3),
            g([shape_el(k, d, fill=BLACK, fo=0.18, stroke=OUT, sw=5) for k, d in shapes], op=0.55)]


def roman_glyphs(n):
    return {1: "I", 2: "II", 3: "III", 4: "IV", 5: "V", 6: "VI"}[n]


def roman_shapes(n, box_w=110, box_h=86, cx=75, cy=75):
    """Roman numeral n as polygons (no text): serifed I strokes and a V of two slanted strokes."""
    glyphs = roman_glyphs(n)
    widths = {"I": 30, "V": 74}
    gap = 6
    total = sum(widths[c] for c in glyphs) + gap * (len(glyphs) - 1)
    k = min(box_w / total, 1.35)
    h = box_h
    x = cx - total * k / 2
    y0 = cy - h / 2
    out = []
    for c in glyphs:
        w = widths[c] * k
        if c == "I":
            sw = 14 * k
            out.append(("poly", [(x + w / 2 - sw / 2, y0 + 10), (x + w / 2 + sw / 2, y0 + 10),
                                 (x + w / 2 + sw / 2, y0 + h - 10), (x + w / 2 - sw / 2, y0 + h - 10)]))
            out.append(("poly", [(x, y0), (x + w, y0), (x + w, y0 + 11), (x, y0 + 11)]))
            out.append(("poly", [(x, y0 + h - 11), (x + w, y0 + h - 11), (x + w, y0 + h), (x, y0 + h)]))
        else:
            s = 17 * k
            out.append(("poly", [(x + 4 * k, y0 + 10), (x + 4 * k + s, y0 + 10), (x + w / 2 + s * 0.15, y0 + h - 24),
                                 (x + w - 4 * k - s, y0 + 10), (x + w - 4 * k, y0 + 10), (x + w / 2 + s * 0.5, y0 + h),
                                 (x + w / 2 - s * 0.5, y0 + h)]))
            out.append(("poly", [(x, y0), (x + 4 * k + s + 6 * k, y0), (x + 4 * k + s + 6 * k, y0 + 11), (x, y0 + 11)]))
            out.append(("poly", [(x + w - 4 * k - s - 6 * k, y0), (x + w, y0), (x + w, y0 + 11), (x + w - 4 * k - s - 6 * k, y0 + 11)]))
        x += w + gap * k
    return out


def stone_tile(size, inset=6, face=STONE[3]):
    s = size
    return [rect(inset, inset + 3, s - 2 * inset, s - 2 * inset, rx=14, fill=BLACK, op=0.35),
            rect(inset, inset, s - 2 * inset, s - 2 * inset, rx=14, fill=STONE_LT, stroke=OUT, sw=5),
            rect(inset + 10, inset + 10, s - 2 * inset - 20, s - 2 * inset - 20, rx=8, fill=face, stroke=STONE_DK, sw=3),
            line(inset + 14, inset + 6, s - inset - 14, inset + 6, stroke=STONE_HI, sw=3, op=0.6)]


def make_symbols():
    SECTION[0] = "Symbols and drop targets"
    for L in "ABCDE":
        names = {"A": "crescent moon (blue)", "B": "sun with rays (orange)", "C": "five-point star (red)",
                 "D": "three circles (green)", "E": "flame (purple)"}
        sprite("Symbol_" + L, 150, 150, symbol(L), "Butterfly puzzle symbol: " + names[L] + ".")
        sprite("Target_" + L, 170, 170, [g(engraved(sym_shapes(L)), "translate(10 10)")],
               "Faint engraved outline of Symbol_%s's shape (drop target)." % L)
    for n in range(1, 7):
        shapes = roman_shapes(n)
        it = [rect(4, 4, 142, 142, rx=14, fill=BLACK, op=0.3), rect(2, 2, 142, 142, rx=14, fill="#3e3832", stroke=OUT, sw=4),
              rect(10, 10, 126, 126, rx=9, stroke=STONE_LT, sw=2.5, op=0.6)]
        it.append(g([shape_el(k, d, fill=BLACK) for k, d in shapes], "translate(2 4)", op=0.5))
        it += [shape_el(k, d, fill=GOLD_LT, stroke=OUT, sw=3) for k, d in shapes]
        sprite("Roman_%d" % n, 150, 150, it, "Roman numeral %s in gold on a dark stone tile." % roman_glyphs(n))
        sprite("Target_%d" % n, 170, 170, [g(engraved(roman_shapes(n)), "translate(10 10)")],
               "Faint engraved numeral %s (drop target)." % roman_glyphs(n))
    sprite("Piece_Tile", 170, 170, stone_tile(170), "Stone tile behind a movable symbol piece.")
    sprite("Target_Mark", 170, 170, [rect(8, 8, 154, 154, rx=14, fill=BLACK, op=0.12),
                                     rect(8, 8, 154, 154, rx=14, stroke=OUT, sw=4, op=0.45),
                                     rect(11, 12, 154, 154, rx=14, stroke="#f4e2bc", sw=2, op=0.22)],
           "Faint engraved square outline marking a drop position.")


DOC_HEAD = """# Art

Every sprite is an SVG in `assets/sprites/`, written by `tools/gen_sprites.py`
(Python 3, standard library only). Edit the script, rerun it, and commit the
script together with the regenerated SVGs and this file; the build never runs
Python.

- Sizes are design pixels on the 1920x1080 canvas; each file's `width`,
  `height` and `viewBox` equal the size below.
- One look: flat shapes, warm dungeon palette, dark outline `#2a1a10`.
- Drawn with the plain subset SDL2_image's rasteriser handles: rect, circle,
  ellipse, polygon, polyline, path, g(transform); hex colours only; no text
  (numerals and glyphs are shapes); gradients only in userSpaceOnUse.
- Names are exact and case-sensitive; file name = name + `.svg`.
- Items, symbols, flames and icons have transparent backgrounds; walls,
  `Logo_Back`, `Loading_Screen`, `Strip_Back` and window interiors are opaque.
- `Eye` and `Dot` are near-white so a colour tint (texture colour mod) shows.

Placement notes (canvas coordinates, top-left origin):

- Walls meet the floor at y=960. Torch brackets on walls 1-3 at x=300 and
  x=1460: `Torch` top-left (x-30, 360), its cup mouth at (x, 372); `Fire` /
  `Fire_2` top-left (x-40, 236), whose flame base (40,136) then sits in the cup.
- Wall 3 doorway: `Door_Closed` / `Door_Open` at top-left (670, 320)
  (420x640, centre x=880, bottom y=960). Keyhole centre at (990, 700);
  `Door_Ph` top-left (890, 600).
- Wall 2 alcove: `Pedestal` top-left (770, 760), bottom on the floor line.
- `Chest_Open` is 40 px taller than `Chest_Closed`: keep the bottoms level
  (open y = closed y - 40).
- `Trunk_Lid` sits on `Trunk`: lid top-left = trunk top-left - (0, 88).
  `Trunk_Button` centre = trunk top-left + (190, 105).
- `Cursor_Hand` hot spot: (21, 4), the fingertip.
- Zoom views are centred on (880, 540); `Zoom_Window` is 1300x860 with its
  interior 50 px inside its edge.
- `Stencil_Zoom` sections: tip y=20..260, middle 260..560, hilt 560..780;
  `Sword_Placed_3` at (150,20), `Sword_Placed_2` at (150,260),
  `Sword_Placed_1` at (140,560), all relative to the stencil's top-left.
- `Barrel_Top` recesses centred at (250,280) and (550,280) of the lid;
  `Diamond_Placed` (120x120) centres on them.
- `Eye_Plate` sockets centred at (140,120) and (360,120) of the plate.
- `Slider_Track` ticks at y=40, 140, 240, 340, 440 of the track: a 1..5 slider 400 high centred
  on the track puts each value on a tick.
"""


# ---------------------------------------------------------------- the other games
def game_disc(fill):
    return [circle(55, 55, 42, fill=fill, stroke=OUT, sw=4),
            path("M25,45 A32,32 0 0 1 55,23", stroke=WHITE, sw=4, lc="round", op=0.25)]


def make_more_games():
    """The five games the pause window offers: each its own picture on its own colour, so the
    five buttons differ at a glance (their titles are text under them in the scene)."""
    SECTION[0] = "More games"
    bars = [rect(x, 40, 6, 44, fill=IRON_LT, stroke=OUT, sw=2) for x in (38, 52, 66)]
    sprite("Icon_Game_1", 110, 110, game_disc("#3f5f8f") + [
        path("M28,88 L28,50 A27,27 0 0 1 82,50 L82,88 Z", fill="#1c130c", stroke=OUT, sw=4)] + bars + [
        rect(31, 56, 48, 5, fill=IRON_LT, stroke=OUT, sw=2), rect(31, 72, 48, 5, fill=IRON_LT, stroke=OUT, sw=2),
        path("M28,88 L28,50 A27,27 0 0 1 82,50 L82,88", stroke=STONE_HI, sw=5)],
        "More games, first: a barred dungeon gate on blue.")
    sprite("Icon_Game_2", 110, 110, game_disc("#7a2e22") + [
        rect(47, 20, 16, 8, rx=3, fill=IRON, stroke=OUT, sw=3),
        path("M40,30 L70,30 L76,40 L34,40 Z", fill=IRON_LT, stroke=OUT, sw=3),
        rect(36, 40, 38, 36, rx=4, fill=FIRE_Y, stroke=OUT, sw=4),
        path("M55,46 C62,54 62,62 55,70 C48,62 48,54 55,46 Z", fill=FIRE_O, stroke=OUT, sw=2),
        line(48, 40, 48, 76, sw=3), line(62, 40, 62, 76, sw=3),
        path("M32,76 L78,76 L72,88 L38,88 Z", fill=IRON_LT, stroke=OUT, sw=3)],
        "More games, second: a lit lantern on deep red.")
    sprite("Icon_Game_3", 110, 110, game_disc("#4f7a3a") + [
        path("M24,88 L24,46 L30,46 L30,40 L36,40 L36,46 L42,46 L42,58 L68,58 L68,46 L74,46 L74,40 L80,40 "
             "L80,46 L86,46 L86,88 Z", fill=STONE_LT, stroke=OUT, sw=4),
        path("M49,88 L49,74 A6,6 0 0 1 61,74 L61,88 Z", fill="#1c130c", stroke=OUT, sw=3),
        line(55, 58, 55, 24, sw=3), poly([(55, 24), (72, 29), (55, 34)], fill=RED, stroke=OUT, sw=2.5)],
        "More games, third: a castle with a red flag on green.")
    sprite("Icon_Game_4", 110, 110, game_disc("#b0812f") + [
        poly([(22, 44), (55, 24), (88, 44)], fill=PARCH_LT, stroke=OUT, sw=4),
        rect(26, 44, 58, 7, fill=PARCH, stroke=OUT, sw=3)] + [
        rect(x, 51, 9, 28, fill=PARCH_LT, stroke=OUT, sw=3) for x in (30, 44, 58, 72)] + [
        rect(22, 79, 66, 9, fill=PARCH, stroke=OUT, sw=3)],
        "More games, fourth: a temple's columns and roof on ochre.")
    sprite("Icon_Game_5", 110, 110, game_disc("#4a3566") + [
        circle(78, 30, 8, fill=GOLD_HI, stroke=OUT, sw=2.5),
        poly([(20, 56), (55, 28), (90, 56)], fill=RED_DK, stroke=OUT, sw=4),
        rect(27, 56, 56, 32, fill=WOOD_LT, stroke=OUT, sw=4),
        rect(33, 62, 12, 11, fill=FIRE_Y, stroke=OUT, sw=2.5), rect(65, 62, 12, 11, fill=FIRE_Y, stroke=OUT, sw=2.5),
        rect(49, 68, 12, 20, fill=WOOD_DK, stroke=OUT, sw=2.5)],
        "More games, fifth: a manor house at night on purple.")


def write_doc(path):
    lines = [DOC_HEAD]
    section = None
    for name, (w, h, _svg) in SPRITES.items():
        sec, note = NOTES[name]
        if sec != section:
            section = sec
            lines.append("\n## %s\n\n| sprite | size | what |\n| --- | --- | --- |" % sec)
        lines.append("| `%s` | %dx%d | %s |" % (name, w, h, note.replace("|", "/")))
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sprites")
    doc = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "docs", "art.md")
    os.makedirs(out_dir, exist_ok=True)
    make_items()
    make_torch()
    make_walls()
    make_ui()
    make_more_games()
    make_screens()
    make_door()
    make_chest_barrel_trunk()
    make_room_props()
    make_zoom()
    make_symbols()
    for name, (w, h, svg) in sorted(SPRITES.items()):
        with open(os.path.join(out_dir, name + ".svg"), "w", newline="\n") as f:
            f.write(svg)
    write_doc(doc)
    print("wrote %d sprites to %s and %s" % (len(SPRITES), os.path.normpath(out_dir), os.path.normpath(doc)))


if __name__ == "__main__":
    main()
