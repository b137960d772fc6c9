// The engine: owns the current scene, the clock and input, and runs one frame in a fixed
// order of phases. Components reach every platform service through it.
#pragma once

#include <atomic>
#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/input.h"
#include "platform/loader.h"
#include "platform/log.h"
#include "platform/planner.h"
#include "platform/pointer.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace engine {

class Backend;
class Graphic;
class SoundSource;

struct Services {
    Log* log = nullptr;              // required
    AudioOut* audio = nullptr;       // optional: silence
    LinkOpener* links = nullptr;     // optional: links refused
    SpriteCache* sprites = nullptr;  // optional
    AdService* ads = nullptr;        // optional: no adverts
    Backend* backend = nullptr;      // optional: told of scene swaps (platform/backend.h)
    SessionKeeper* session = nullptr; // optional: the run's session cannot be saved
    Planner* planner = nullptr;       // optional: no hints
    AdUnits ad_units;                // the build's advert identifiers
    LinkAddresses links_by_name;     // the build's outside links
};

// A pending asynchronous scene load. `isDone` turns true once the new scene has replaced the
// old one (or the load failed).
class SceneLoad {
public:
    bool isDone() const { return _done.load(); }
    bool failed() const { return _failed; }
    int index() const { return _index; }
    // How far the load has come, from 0 to 1: the file read and checked, then its sprites
    // decoded a share at a time; 1 once the scene is ready to swap in, and from then on.
    float progress() const { return _progress.load(); }

private:
    friend class Engine;
    std::atomic<bool> _done{false};
    std::atomic<bool> _parsed{false};
    std::atomic<float> _progress{0.0f};
    bool _failed = false;
    int _index = -1;
    LoadResult _result;
    std::thread _worker;
};

class Engine {
public:
    Engine(const Registry& registry, Services services, std::vector<std::string> build_scenes);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const Registry& registry() const { return _registry; }
    Log& log() const { return *_services.log; }
    Clock& clock() { return _clock; }
    const Clock& clock() const { return _clock; }
    Scene* scene() const { return _scene.get(); }
    const std::vector<std::string>& buildScenes() const { return _build; }

    // Loads and starts a scene at once, replacing the current one. Faults go to the log;
    // false when the file could not be loaded. Refused (logged, false) while a frame runs
    // its components, which the old scene's freeing would pull from under them: a component
    // loads with loadSceneAsync.
    bool loadScene(int build_index);
    bool loadSceneFile(const std::string& path);
    // Starts a scene that was loaded already (the start scene, read once before the window
    // opens): its faults go to the log; false when it has no scene.
    bool startLoaded(LoadResult loaded);
    void setScene(std::unique_ptr<Scene> scene);
    // Loads by build index in the background; the scene is swapped in between frames.
    std::shared_ptr<SceneLoad> loadSceneAsync(int build_index);
    // Headless and scripted runs wait for a pending load at the next frame, so that a run
    // plays the same whatever the machine's speed: the new scene arrives one frame later.
    void setDeterministicLoads(bool on) { _deterministic_loads = on; }

    // Input, queued and dispatched in the first phase of the next frame.
    void pointerDown(Vec2 p);
    void pointerMove(Vec2 p);
    void pointerUp(Vec2 p);
    void pointerLeave();
    void key(const std::string& name);
    Vec2 pointer() const { return _pointer.position(); }
    // Input layers over the scene (platform/input.h); the adverts' layer is there from the
    // start. A pushed layer goes on top; the engine never owns one.
    void pushLayer(InputLayer& layer);
    void removeLayer(InputLayer& layer);
    // One observer of all input (null for none); the engine never owns it.
    void setInputObserver(InputObserver* observer) { _observer = observer; }
    const PointerDispatch& pointerState() const { return _pointer; }
    // The side of the touch square round every small thing that acts on a press, in design
    // pixels (PointerDispatch::setMinTarget): a display sets it from its scale so that the
    // square is finger-sized on that screen.
    void setMinTarget(float side) { _pointer.setMinTarget(side); }

    // One frame of `real_dt` seconds, in this order: events, pointer dispatch and advert
    // events; fixed steps; Update; due deferred calls; routines; fades and animations;
    // removal of expired spawns. Drawing is the backend's, after this returns.
    void frame(float real_dt);
    // Real seconds from now until something falls due that may change what is drawn, with no
    // input: 0 while input is queued, a scene loads, a routine or a real-time fade runs, or
    // (while game time goes on) game-time fades or cues run, a clip moves between keys or a
    // particle effect that draws something runs; else the next deferred call, expiry, wake-up or
    // change of a clip that holds or steps between its keys (game time at the time scale; none
    // while game time stands still); infinity when only input changes anything.
    // A window that has shown everything may wait that long for input (platform/pacing.h).
    // With `gather` (real seconds), what falls due within that time after the first is waited
    // for too, so that one frame serves them all rather than one frame each.
    double nextDue(double gather = 0.0);
    // Asks for a frame at game time `game_time` even with nothing else due: a component whose
    // Update shows time (a clock's next second). Holds until that frame.
    void wakeAt(double game_time) { _wake_at = std::min(_wake_at, game_time); }

    // Services for components.
    bool schedule(Component& c, std::string_view op, float delay);
    void fade(Graphic& g, float target, float duration, bool real_time);
    // A short visible cue on an object, in game time (platform/cues.h).
    void cue(SceneObject& o, CueKind kind, Vec2 from = {});
    // At most this many copies live at once of one template, and of all.
    static constexpr int kMaxCopiesPerTemplate = 64;
    static constexpr std::size_t kMaxCopies = 256;
    SceneObject* spawn(const SceneObject& templ, Vec2 world);
    void startRoutine(Routine r);
    void play(const SoundSource& s);
    void stop(const SoundSource& s);
    // The mixers are the app's, not a scene's: a scene declares the mixers it plays through and
    // their starting values, which count only the first time a mixer of that name is seen, so a
    // value written (the sound turned off) holds across scene swaps, a fresh room included.
    bool setMixerParam(std::string_view mixer, std::string_view param, float db);
    bool mixerParam(std::string_view mixer, std::string_view param, float& db) const;
    float mixerGain(std::string_view mixer) const;
    bool openUrl(const std::string& url);
    // Saves the player's session so far (platform/services.h); false with the reason.
    bool saveSession(std::string& where);
    // The address of an outside link of the build; "" when it has none of that name.
    std::string linkAddress(std::string_view name) const;
    // Ends the press or drag in progress as a covering layer does (PointerDispatch::cancel):
    // for a window of the scene that opens over it, such as a warning opened by Back while a
    // finger is still dragging, so that the release under the window uses nothing.
    void cancelPointer() { _pointer.cancel(); }
    // Hands the press in progress to what lies under it now (PointerDispatch::handOff).
    void handOffPointer() {
        if (_scene) _pointer.handOff(*_scene);
    }
    void quit() { _quit = true; }
    bool quitRequested() const { return _quit; }
    void setCursor(const std::string& sprite, Vec2 hot_spot, CursorMode mode);
    const CursorState& cursor() const { return _cursor; }
    AdService* ads() const { return _services.ads; }
    // True while an input layer covers the whole app (a full-screen advert): the scene takes
    // no input and game time stands still.
    bool layersCover() const;
    const AdUnits& adUnits() const { return _services.ad_units; }
    // The planner that hints ask; null when the run has none.
    Planner* planner() const { return _services.planner; }

private:
    void swapInLoaded();
    // The build's scene file at `build_index`, or null (logged) when there is none.
    const std::string* buildPath(int build_index) const;
    // True (logged) while a frame runs its components.
    bool refusedInFrame(std::string_view what) const;
    double sceneDue(double gather);
    void queuePointer(const PointerEvent& e);
    bool layersTake(const PointerEvent& e);
    bool layersTake(const std::string& key);
    void dispatchInput(Scene& scene, bool covered);
    void startComponents();
    void adoptMixers(const Scene& scene);
    Mixer* findMixer(std::string_view name);
    const Mixer* findMixer(std::string_view name) const;

    const Registry& _registry;
    Services _services;
    std::vector<std::string> _build;
    Clock _clock;
    std::unique_ptr<Scene> _scene;
    PointerDispatch _pointer;
    std::unique_ptr<AdLayer> _ad_layer;
    std::vector<InputLayer*> _layers;  // the top one last
    InputObserver* _observer = nullptr;
    std::vector<PointerEvent> _pointer_queue;
    std::vector<std::string> _key_queue;
    std::vector<std::shared_ptr<SceneLoad>> _loads;
    std::vector<Mixer> _mixers;  // every mixer a scene has declared, with its current values
    CursorState _cursor;
    bool _quit = false;
    bool _deterministic_loads = false;
    bool _in_frame = false;
    double _wake_at = std::numeric_limits<double>::infinity();
    unsigned _spawn_serial = 0;
    std::set<std::string, std::less<>> _spawn_refused;  // templates refused since their last copy
};

}  // namespace engine
