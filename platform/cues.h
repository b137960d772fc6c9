// What the player sees on top of the scene, never in it: short cues (a shake, a red flash, an
// item sliding home) and held looks (a pressed button, an item raised for tap to use, its lit
// frame, a chosen swap tile, the target a drop would be used on). The scene's objects keep
// every position, scale and colour that the game gave them; whatever draws the scene asks
// this table, as it draws, for the offset, the scale and the tint to add to each object, and
// whether to draw a highlight over it. So a script, a hit test or a rule reads the game's own
// values at every moment of every cue.
//
// A cue is a pure function of the game time since it began: it plays the same at any frame
// rate, stands still while game time does, and adds nothing from its duration on. A cue that
// moves its object (shake, slide home) yields when anyone moves the object (its local position
// or its parent changes): it adds nothing from then on. A new cue on an object replaces a
// running cue of the same property (offset or tint). Cues on an object hidden at the start are
// skipped: nothing of them would show. A look is held until it is released or its object goes.
//
// An offset or a scale applies to the object and everything under it (a tile with its face);
// a tint only to the object's own image.
#pragma once

#include <iterator>
#include <vector>

#include "platform/types.h"

namespace engine {

class SceneObject;

enum class CueKind {
    Shake,      // the object swings left and right, dying away
    Flash,      // the object's image turns red twice
    SlideHome,  // the object glides from a given point to where it is, slowing as it arrives
    CueKind_COUNT
};

struct CueShape {
    CueKind kind;
    const char* name;
    float duration;  // game seconds
    bool colour;     // a tint (else an offset)
};

inline constexpr CueShape kCueShapes[] = {
    {CueKind::Shake, "shake", 0.45f, false},
    {CueKind::Flash, "flash", 0.34f, true},
    {CueKind::SlideHome, "slide-home", 0.25f, false},
};
static_assert(std::size(kCueShapes) == static_cast<std::size_t>(CueKind::CueKind_COUNT));

inline constexpr const CueShape& cueShape(CueKind k) { return kCueShapes[static_cast<int>(k)]; }

enum class LookKind {
    Pressed,     // a button under a press that can still click it: a little smaller and darker
    Raised,      // an item chosen for tap to use stands larger in its slot
    Lit,         // the frame of that slot, lit gold
    Chosen,      // the first swap tile chosen: raised a little and lit gold
    DropTarget,  // the target that a drop here would use the dragged item on
    COUNT
};

struct LookShape {
    LookKind kind;
    const char* name;
    float scale;     // on the object's own
    Colour tint;     // on its image's red, green and blue
    bool highlight;  // a glow drawn over its rectangle
};

inline constexpr Colour kGold{1.0f, 0.82f, 0.4f, 1.0f};

inline constexpr LookShape kLookShapes[] = {
    {LookKind::Pressed, "pressed", 0.92f, {0.8f, 0.8f, 0.8f, 1.0f}, false},
    {LookKind::Raised, "raised", 1.18f, {1.0f, 1.0f, 1.0f, 1.0f}, false},
    {LookKind::Lit, "lit", 1.0f, kGold, false},
    {LookKind::Chosen, "chosen", 1.08f, kGold, false},
    {LookKind::DropTarget, "drop-target", 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}, true},
};
static_assert(std::size(kLookShapes) == static_cast<std::size_t>(LookKind::COUNT));

inline constexpr const LookShape& lookShape(LookKind k) { return kLookShapes[static_cast<int>(k)]; }

// What a cue adds `t` game seconds after it began: the offset of the position in design pixels
// (`slide` is the start's offset from the rest, for SlideHome), or the factor on the image's
// red, green and blue. Zero offset and a factor of one from the cue's duration on.
Vec2 cueOffset(CueKind kind, float t, Vec2 slide);
Colour cueTint(CueKind kind, float t);

// All that presentation adds to one object now.
struct Look {
    Vec2 offset;         // design pixels, on the world position
    float scale = 1.0f;  // about the object's centre
    Colour tint = Colour::white();
    bool highlight = false;
};

class Cues {
public:
    // Starts `kind` on `o`. For SlideHome, `from` is the world point the object slides from;
    // the place it stands now is where it ends.
    void start(SceneObject& o, CueKind kind, Vec2 from = {});
    // Holds `kind` on `o` until released; holding it again changes nothing.
    void hold(SceneObject& o, LookKind kind);
    void release(const SceneObject& o, LookKind kind);
    void releaseAll(LookKind kind);
    // Advances every running cue by this frame's game time.
    void step(float game_dt);
    // The object is going away.
    void forget(const SceneObject* o);
    // Cues running (held looks do not count: they change nothing from frame to frame).
    std::size_t running() const { return _cues.size(); }
    bool running(const SceneObject& o, CueKind kind) const;
    bool holds(const SceneObject& o, LookKind kind) const;

    // At draw time. The object's own look now.
    Look look(const SceneObject& o) const;
    // Its world transform as drawn: with the offsets and scales of the object and its ancestors.
    Affine drawnTransform(const SceneObject& o) const;
    // `c`, the colour of o's own image, as drawn.
    Colour drawnColour(const SceneObject& o, Colour c) const;
    bool highlighted(const SceneObject& o) const;

private:
    struct Running {
        SceneObject* o;
        CueKind kind;
        float elapsed;
        Vec2 slide;               // world offset from the rest at the start (SlideHome)
        Vec2 rest_pos;            // local position at the start
        const SceneObject* rest_parent;
    };
    struct Held {
        const SceneObject* o;
        LookKind kind;
    };
    static bool moved(const Running& r);
    std::vector<Running> _cues;
    std::vector<Held> _held;
};

}  // namespace engine
