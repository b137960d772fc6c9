// The engine's own components: UI widgets, event bindings, animation, sound and camera.
#pragma once

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/types.h"

namespace engine {

// One scene binding: run operation `op` of component `target` with `arg`.
struct Binding {
    Component* target = nullptr;
    int op = -1;
    OpArg arg;
};
using Bindings = std::vector<Binding>;

// Runs every binding in order. Bindings fired by one event all run, even when an earlier one
// changes what the pointer is over. Bindings that run bindings nest at most kMaxBindingDepth
// deep: past it the chain is cut and logged (the scene checker names the loops it can see).
inline constexpr int kMaxBindingDepth = 64;
void runBindings(const Bindings& bindings);
// Parses a list of bindings: each is "Kind.operation" or
// {"op": "Kind.operation", "object": NAME (optional), "arg": VALUE (optional)}.
void bindBindings(Bindings& out, const nlohmann::json& v, Resolver& r);
// True when one of the bindings runs `kind`.`op`.
bool bindsOp(const Bindings& bindings, std::string_view kind, std::string_view op);
// A schema's custom field of bindings: .custom("click", "bindings", bindingsField(&C::click)).
template <class C>
auto bindingsField(Bindings C::*m) {
    return [m](C& c, const nlohmann::json& v, Resolver& r) { bindBindings(c.*m, v, r); };
}

// Base of the widgets that have a colour: images and text labels.
class Graphic : public Component {
public:
    Colour colour = Colour::white();
    bool raycast = false;  // takes pointer events (blocks what lies beneath)
};

class ImageWidget : public Graphic {
    ENGINE_COMPONENT(ImageWidget)
public:
    std::string sprite;  // "" for none
    bool preserveAspect = false;
    // With no sprite: a plain panel of its colour (covers, backgrounds), or, when false,
    // nothing at all (an icon that shows no item).
    bool panel = true;
};

enum class TextAlign { Left, Centre, Right, TextAlign_COUNT };
inline constexpr const char* kTextAlignNames[] = {"left", "centre", "right"};
static_assert(std::size(kTextAlignNames) == static_cast<std::size_t>(TextAlign::TextAlign_COUNT));

// The sizes a scene may give a label, in design pixels: the canvas is 1080 high, so a larger
// line would not fit it, and each size is rendered by the font library at its full size.
inline constexpr float kMinFontSize = 1.0f;
inline constexpr float kMaxFontSize = 400.0f;

class TextLabel : public Graphic {
    ENGINE_COMPONENT(TextLabel)
public:
    std::string text;
    float fontSize = 36.0f;
    TextAlign align = TextAlign::Centre;
};

class ButtonWidget : public Component {
    ENGINE_COMPONENT(ButtonWidget)
public:
    bool interactable = true;
    Bindings click;
};

class SliderWidget : public Component {
    ENGINE_COMPONENT(SliderWidget)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool vertical = false;
    float value = 0.0f;
    SceneObject* handle = nullptr;  // moved along the slider's rectangle to show the value
    bool interactable = true;
    Bindings changed;

    void Awake() override;
    void setValue(float v);
    // Sets the value from a point on the slider's rectangle.
    void setFromPointer(Vec2 world);
    void placeHandle();
};

class Scrollbar : public Component {
    ENGINE_COMPONENT(Scrollbar)
public:
    float value = 0.0f;
    float barSize = 0.2f;
    bool vertical = true;
    void setValue(float v) { value = v; }
};

// Pointer events on an object: taps (a press released without dragging), drags with their
// end, and the pointer entering, staying over, leaving and pressing on the object.
class EventTrigger : public Component {
    ENGINE_COMPONENT(EventTrigger)
public:
    Bindings tap, drag, drop, enter, over, exit, down;
};

// The names of the keys the backends deliver: the phone's Back key arrives as Escape too.
inline constexpr const char* kKeyNames[] = {"Escape"};

// A key event bound to operations.
class KeyTrigger : public Component {
    ENGINE_COMPONENT(KeyTrigger)
public:
    std::string key;
    Bindings press;
};

struct AnimKey {
    float t = 0.0f;
    float x = 0.0f, y = 0.0f;  // position, scale; x alone for rotation, opacity, active
    std::string text;           // sprite
};

struct AnimTrack {
    enum class Prop { Position, Rotation, Scale, Opacity, Active, Sprite } prop;
    SceneObject* target = nullptr;
    std::vector<AnimKey> keys;
};

struct AnimEvent {
    float t = 0.0f;
    Bindings run;
};

struct AnimClip {
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
};

// Plays named states; each state is a clip of the scene file.
class AnimationPlayer : public Component {
    ENGINE_COMPONENT(AnimationPlayer)
public:
    std::map<std::string, AnimClip, std::less<>> clips;
    std::string autoplay;  // state played when the component starts
    std::string state;     // the state playing or last played
    bool playing = false;
    float time = 0.0f;

    void Start() override;
    void Play(const std::string& name);
    // Advances the playing state by `dt` seconds of game time and applies its tracks.
    void step(float dt);
    // Seconds of game time until stepping next changes what the clip applies or runs: 0 while
    // a track moves between two different values; else the next key, event, loop or end
    // (a held or stepped track changes only at its keys); infinity when not playing.
    double untilChange() const;

private:
    // From the clip's start: every track writes the value it holds at t.
    static constexpr float kFromStart = -1.0f;
    // Writes the tracks' values at t. A moving track writes every time; an active or sprite
    // track only when one of its keys lies in (from, t], or always from kFromStart.
    void apply(const AnimClip& clip, float t, float from);
};

class SoundSource : public Component {
    ENGINE_COMPONENT(SoundSource)
public:
    std::string clip;          // file in assets/sounds
    std::string mixer = "SFX";
    float volume = 1.0f;
    bool loop = false;
    bool playOnStart = false;

    void Start() override;
    void Play();
    void Stop();
};

// Converts a screen point at a depth into a world position. The UI canvas is the world in
// this engine, so the conversion is the identity on x and y.
class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    Vec2 screenToWorld(Vec2 screen, float depth) const;
};

// A decorative particle effect drawn by the backend around its object.
class ParticleEffect : public Component {
    ENGINE_COMPONENT(ParticleEffect)
public:
    std::string sprite;
    int count = 12;
    float radius = 80.0f;
    float speed = 1.0f;
};

// Scene-level helpers, so that a scene can use deferred calls, fades and spawning through
// bindings alone (menus, logo screens, demos).

// `Begin` schedules its own operation "Fire" by name after `delay` seconds of game time;
// `Fire` runs the bindings of `run`.
class DelayedCall : public Component {
    ENGINE_COMPONENT(DelayedCall)
public:
    float delay = 1.0f;
    Bindings run;
    void Begin();
    void Fire();
};

// `Begin` fades the image or label on `target` to opacity `to`.
class Fader : public Component {
    ENGINE_COMPONENT(Fader)
public:
    SceneObject* target = nullptr;
    float to = 0.0f;
    float duration = 1.0f;
    bool realTime = false;
    void Begin();
};

// `Begin` gives its object a small shake (a cue, platform/cues.h): the answer to a tap of
// something that takes an item or a solution but cannot act on the tap yet (a locked chest, the
// pedestal before the potion), so that no tap goes unanswered.
class Wobble : public Component {
    ENGINE_COMPONENT(Wobble)
public:
    void Begin();
};

// `Follow` moves the object to the pointer; `Home` puts it back where the scene placed it
// and counts the drop.
class Draggable : public Component {
    ENGINE_COMPONENT(Draggable)
public:
    int drops = 0;
    void Awake() override;
    void Follow();
    void Home();

private:
    Vec2 _home;
};

// `Spawn` builds a copy of the template `prefab` at the pointer, or at `at` when it is set.
class Spawner : public Component {
    ENGINE_COMPONENT(Spawner)
public:
    SceneObject* prefab = nullptr;
    SceneObject* at = nullptr;
    void Spawn();
};

}  // namespace engine
