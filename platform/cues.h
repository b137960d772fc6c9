// Short visible cues on scene objects, for answers a player should see as well as hear: a
// shake, a red flash, an item sliding home. Each cue is a pure function of the game time since
// it began, so it plays the same at any frame rate, stands still while game time does, and
// ends exactly on the state the object had when it began (its rest).
//
// A cue works on top of its object's rest and yields to anyone else: when something else
// moves the object (or recolours its image) during the cue, the cue ends there and leaves the
// object as that other code put it. A new cue on an object replaces a running cue of the same
// property (position or colour) after putting the object back at the old cue's rest, so that
// cues started in quick succession never drift. Cues on an object hidden at the start are
// skipped: nothing of them would show. A cue first changes its object at the next step of
// cues, in the frame's fades phase: until then the object stands at its rest, where the code
// that started the cue put it.
#pragma once

#include <iterator>
#include <vector>

#include "platform/types.h"

namespace engine {

class SceneObject;
class ImageWidget;

enum class CueKind {
    Shake,      // the object's position swings left and right, dying away
    Flash,      // the object's image turns red twice
    SlideHome,  // the object glides from a given point to where it is, slowing as it arrives
    COUNT
};

struct CueShape {
    CueKind kind;
    const char* name;
    float duration;  // game seconds
    bool colour;     // works on the image's colour (else on the position)
};

inline constexpr CueShape kCueShapes[] = {
    {CueKind::Shake, "shake", 0.45f, false},
    {CueKind::Flash, "flash", 0.34f, true},
    {CueKind::SlideHome, "slide-home", 0.25f, false},
};
static_assert(std::size(kCueShapes) == static_cast<std::size_t>(CueKind::COUNT));

inline constexpr const CueShape& cueShape(CueKind k) { return kCueShapes[static_cast<int>(k)]; }

// What the cue adds to its rest `t` game seconds after it began: the offset of the position
// (`slide` is the start's offset from the rest, for SlideHome), or the factor on the image's
// red, green and blue. Zero offset and a factor of one from the cue's duration on.
Vec2 cueOffset(CueKind kind, float t, Vec2 slide);
Colour cueTint(CueKind kind, float t);

class Cues {
public:
    // Starts `kind` on `o`. For SlideHome, `from` is the world point the object slides from;
    // the place it stands now is where it ends. The object is left as it is until the next step.
    void start(SceneObject& o, CueKind kind, Vec2 from = {});
    // Advances every running cue by this frame's game time, cues started this frame included.
    void step(float game_dt);
    // The object is going away.
    void forget(const SceneObject* o);
    std::size_t running() const { return _cues.size(); }
    bool running(const SceneObject& o, CueKind kind) const;

private:
    struct Running {
        SceneObject* o;
        ImageWidget* image;  // Flash only
        CueKind kind;
        float elapsed;
        Vec2 slide;       // local offset from the rest at the start (SlideHome)
        Vec2 rest_pos;    // local position at the start
        Colour rest_colour;
        Vec2 set_pos;     // what the cue last wrote, to notice anyone else's change
        Colour set_colour;
    };
    // Writes the cue's state at its elapsed time; false once someone else changed the object.
    static bool apply(Running& r, bool at_rest);
    std::vector<Running> _cues;
};

}  // namespace engine
