// The engine and its frame.
#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/backend.h"
#include "platform/widgets.h"

namespace engine {

namespace {
// A load's progress: reading and checking the file is this share of it, decoding the sprites,
// in this many batches, the rest.
constexpr float kParsedShare = 0.2f;
constexpr std::size_t kDecodeBatches = 10;

void logFaults(Log& log, const std::vector<Fault>& faults) {
    for (const Fault& f : faults) log.write((f.unbound ? "warning: " : "error: ") + f.text());
}
}  // namespace

Engine::Engine(const Registry& registry, Services services, std::vector<std::string> build_scenes)
    : _registry(registry), _services(services), _build(std::move(build_scenes)) {
    if (_services.ads) {
        _ad_layer = std::make_unique<AdLayer>(*_services.ads);
        pushLayer(*_ad_layer);
    }
}

Engine::~Engine() {
    for (auto& l : _loads)
        if (l->_worker.joinable()) l->_worker.join();
    _scene.reset();
}

bool Engine::refusedInFrame(std::string_view what) const {
    if (!_in_frame) return false;
    log().write("error: " + std::string(what) +
                " while a frame runs would free the scene under it: load it with loadSceneAsync");
    return true;
}

bool Engine::loadSceneFile(const std::string& path) {
    if (refusedInFrame("loading " + path)) return false;
    return startLoaded(SceneLoader::loadFile(path, _registry));
}

bool Engine::startLoaded(LoadResult r) {
    if (refusedInFrame("starting a scene")) return false;
    logFaults(log(), r.faults);
    if (!r.scene) return false;
    if (_services.sprites) {
        _services.sprites->decode(SceneLoader::sprites(*r.scene));
        _services.sprites->upload();
    }
    setScene(std::move(r.scene));
    return true;
}

const std::string* Engine::buildPath(int build_index) const {
    if (build_index >= 0 && build_index < static_cast<int>(_build.size()))
        return &_build[static_cast<std::size_t>(build_index)];
    log().write("error: no scene at build index " + std::to_string(build_index));
    return nullptr;
}

bool Engine::loadScene(int build_index) {
    const std::string* path = buildPath(build_index);
    return path && loadSceneFile(*path);
}

void Engine::setScene(std::unique_ptr<Scene> scene) {
    if (refusedInFrame("replacing the scene")) return;
    if (_services.backend) _services.backend->sceneSwapped();
    _pointer.reset();
    _spawn_refused.clear();
    _scene = std::move(scene);
    if (!_scene) return;
    _scene->setEngine(this);
    _scene->addDestroyListener(&_pointer);
    adoptMixers(*_scene);
    // Awake once every field is bound, in scene order; templates are not part of the scene.
    const auto& entries = _scene->entries();
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].component->Awake();
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(int build_index) {
    auto load = std::make_shared<SceneLoad>();
    load->_index = build_index;
    const std::string* build_path = buildPath(build_index);
    if (!build_path) {
        load->_failed = true;
        load->_progress = 1.0f;
        load->_done = true;
        return load;
    }
    const std::string path = *build_path;
    SpriteCache* sprites = _services.sprites;
    const Registry* registry = &_registry;
    SceneLoad* raw = load.get();
    load->_worker = std::thread([raw, path, sprites, registry] {
        raw->_result = SceneLoader::loadFile(path, *registry);
        raw->_progress = kParsedShare;
        if (raw->_result.scene && sprites) {
            // In a few batches rather than one by one, so the decoder keeps its own pace.
            const std::vector<std::string> names = SceneLoader::sprites(*raw->_result.scene);
            const std::size_t batch = names.size() / kDecodeBatches + 1;
            for (std::size_t at = 0; at < names.size(); at += batch) {
                const std::size_t end = std::min(names.size(), at + batch);
                sprites->decode(std::vector<std::string>(names.begin() + static_cast<long>(at),
                                                         names.begin() + static_cast<long>(end)));
                raw->_progress = kParsedShare + (1.0f - kParsedShare) * static_cast<float>(end) /
                                                    static_cast<float>(names.size());
            }
        }
        raw->_progress = 1.0f;
        raw->_parsed = true;
    });
    _loads.push_back(load);
    if (_observer) _observer->sceneRequested();
    return load;
}

void Engine::swapInLoaded() {
    for (std::size_t i = 0; i < _loads.size();) {
        auto load = _loads[i];
        if (_deterministic_loads && load->_worker.joinable()) load->_worker.join();
        if (!load->_parsed) {
            ++i;
            continue;
        }
        if (load->_worker.joinable()) load->_worker.join();
        _loads.erase(_loads.begin() + static_cast<long>(i));
        logFaults(log(), load->_result.faults);
        if (load->_result.scene) {
            if (_observer) _observer->sceneSwapping();
            if (_services.sprites) _services.sprites->upload();
            setScene(std::move(load->_result.scene));
        } else {
            load->_failed = true;
        }
        load->_done = true;
        // A scene swap ends the frame's scene: any later load in the list still applies.
        i = 0;
    }
}

void Engine::queuePointer(const PointerEvent& e) {
    if (_observer) _observer->pointer(e);
    _pointer_queue.push_back(e);
}
void Engine::pointerDown(Vec2 p) { queuePointer({PointerEvent::Type::Down, p}); }
void Engine::pointerMove(Vec2 p) { queuePointer({PointerEvent::Type::Move, p}); }
void Engine::pointerUp(Vec2 p) { queuePointer({PointerEvent::Type::Up, p}); }
void Engine::pointerLeave() { queuePointer({PointerEvent::Type::Leave, {}}); }
void Engine::key(const std::string& name) {
    if (_observer) _observer->key(name);
    _key_queue.push_back(name);
}

void Engine::pushLayer(InputLayer& layer) {
    removeLayer(layer);
    _layers.push_back(&layer);
}

void Engine::removeLayer(InputLayer& layer) { std::erase(_layers, &layer); }

bool Engine::layersCover() const {
    return std::any_of(_layers.begin(), _layers.end(), [](const InputLayer* l) { return l->covers(); });
}

bool Engine::layersTake(const PointerEvent& e) {
    for (auto it = _layers.rbegin(); it != _layers.rend(); ++it)
        if ((*it)->pointer(e)) return true;
    return false;
}

bool Engine::layersTake(const std::string& key) {
    for (auto it = _layers.rbegin(); it != _layers.rend(); ++it)
        if ((*it)->key(key)) return true;
    return false;
}

void Engine::startComponents() {
    if (!_scene->needsStart()) return;
    // Cleared first: a Start that activates an object asks for another pass.
    _scene->clearNeedsStart();
    for (const Scene::Entry& e : _scene->entries())
        if (!e.component->_started && e.object->activeInHierarchy()) {
            e.component->_started = true;
            e.component->Start();
        }
}

// Events and pointer dispatch: each event goes to the input layers first, the top one first,
// and to the scene when none takes it. A layer that opened over a press or a drag has ended
// it: the release goes to the layer, never to the scene.
void Engine::dispatchInput(Scene& scene, bool covered) {
    if (covered) _pointer.cancel();
    startComponents();
    for (const PointerEvent& e : _pointer_queue)
        if (!layersTake(e)) _pointer.dispatch(scene, e);
    _pointer_queue.clear();
    _pointer.hover(scene);
    // A key goes to the topmost active trigger of that key, as a press goes to the topmost
    // target: Back closes what is on top, and what lies under it hears nothing.
    for (const std::string& k : _key_queue) {
        if (layersTake(k)) continue;
        const auto& order = scene.ordered();
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (auto* t = (*it)->get<KeyTrigger>(); t && t->key == k && (*it)->activeInHierarchy()) {
                runBindings(t->press);
                break;
            }
    }
    _key_queue.clear();

}

void Engine::frame(float real_dt) {
    swapInLoaded();
    // A wake-up is for one frame: components that show time ask again in their Update.
    _wake_at = std::numeric_limits<double>::infinity();
    // A layer that covers the app (a full-screen advert) takes all input and ends a gesture it
    // opens over, but game time runs on behind it: only the game's own time scale stops it.
    const bool covered = layersCover();
    const int fixed_steps = _clock.advance(real_dt);
    if (_services.ads) _services.ads->pump(_clock.realTime());
    Scene* scene = _scene.get();
    if (scene) scene->fades().beginFrame(_clock.deltaTime(), _clock.unscaledDeltaTime());
    if (!scene) {
        _pointer_queue.clear();
        _key_queue.clear();
        return;
    }

    // From here on components run: a scene replaced now would be freed under them.
    _in_frame = true;
    struct FrameEnd {
        bool& in_frame;
        ~FrameEnd() { in_frame = false; }
    } frame_end{_in_frame};
    dispatchInput(*scene, covered);

    startComponents();
    // Components added or moved by a phase join the next phase: each phase takes the list
    // afresh (rebuilt only when the tree changed).
    // Indexed loops: a hook may change the tree, which rebuilds the list in place.
    const auto& entries = scene->entries();
    for (int s = 0; s < fixed_steps; ++s)
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].object->activeInHierarchy()) entries[i].component->FixedUpdate();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].object->activeInHierarchy()) entries[i].component->Update();

    scene->deferred().runDue(_clock.time());
    scene->routines().resumeAll();

    scene->fades().step(_clock.deltaTime(), _clock.unscaledDeltaTime());
    scene->cues().step(_clock.deltaTime());
    const auto& animators = scene->animators();
    for (std::size_t i = 0; i < animators.size(); ++i)
        if (animators[i].object->activeInHierarchy())
            static_cast<AnimationPlayer*>(animators[i].component)->step(_clock.deltaTime());

    scene->removeExpired(_clock.time());
}

double Engine::nextDue(double gather) {
    // An advert's overlay may change by itself (a countdown) while game time stands still.
    const double ads = _services.ads ? _services.ads->untilOverlayChanges(_clock.realTime())
                                     : std::numeric_limits<double>::infinity();
    return std::min(ads, sceneDue(gather));
}

double Engine::sceneDue(double gather) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (_quit || !_pointer_queue.empty() || !_key_queue.empty() || !_loads.empty()) return 0.0;
    if (!_scene) return kNever;
    Scene& scene = *_scene;
    if (scene.needsStart() || scene.routines().running() > 0 || scene.fades().runningInRealTime() > 0) return 0.0;
    // While game time stands still (the pause menu) nothing that moves in game time changes:
    // fades, cues, animations and particle effects wait with it.
    if (_clock.timeScale() <= 0.0f) return kNever;
    if (scene.fades().running() > 0 || scene.cues().running() > 0) return 0.0;
    // Particle effects move with the clock; one that draws nothing does not.
    for (const SceneObject* o : scene.ordered())
        if (o->activeInHierarchy())
            if (const auto* fx = o->get<ParticleEffect>(); fx && fx->count > 0 && !fx->sprite.empty()) return 0.0;
    // A clip changes only at its keys while it holds or steps between them: a flicker of a few
    // frames a second is due a few times a second, not every frame.
    const double now = _clock.time();
    std::vector<double> clips;  // seconds of game time from now
    for (const Scene::Entry& a : scene.animators())
        if (a.object->activeInHierarchy()) clips.push_back(static_cast<const AnimationPlayer*>(a.component)->untilChange());
    double in_game = std::min({scene.deferred().nextDue(), scene.nextExpiry(), _wake_at}) - now;
    for (double c : clips) in_game = std::min(in_game, c);
    if (in_game == kNever) return kNever;
    if (in_game > 0.0 && gather > 0.0) {
        // What else falls due soon after: one frame then serves them all. A frame late by a
        // frame's time is no later than a frame at the display's rate would be; without it,
        // every frame's call three seconds ahead would fall a millisecond after the torches'
        // step it came from and wake a frame of its own.
        const double by = in_game + gather * _clock.timeScale();
        double last = in_game;
        last = std::max(last, scene.deferred().lastDueBy(now + by) - now);
        for (const double at : {scene.nextExpiry(), _wake_at})
            if (at - now <= by) last = std::max(last, at - now);
        for (double c : clips)
            if (c <= by) last = std::max(last, c);
        in_game = last;
    }
    return std::max(0.0, in_game / _clock.timeScale());
}

bool Engine::schedule(Component& c, std::string_view op, float delay) {
    if (!_scene) {
        log().write("error: no scene is loaded to call " + c.kind() + "." + std::string(op) +
                    " later");
        return false;
    }
    const Schema& s = c.schema();
    const int index = s.opIndex(op);
    if (index < 0) {
        log().write("error: " + c.kind() + " has no operation '" + std::string(op) +
                    "' to call later");
        return false;
    }
    // Only declared names: the registry's self-check proves each declared name is an
    // operation, so a renamed operation is caught when the program starts, never mid-play.
    if (std::find(s.deferred.begin(), s.deferred.end(), op) == s.deferred.end()) {
        log().write("error: " + c.kind() + " does not declare '" + std::string(op) +
                    "' as a call made later");
        return false;
    }
    _scene->deferred().schedule(_clock.time() + delay, &c, index);
    return true;
}

void Engine::fade(Graphic& g, float target, float duration, bool real_time) {
    if (_scene) _scene->fades().start(g, target, duration, real_time);
}

void Engine::cue(SceneObject& o, CueKind kind, Vec2 from) {
    if (_scene) _scene->cues().start(o, kind, from);
}

SceneObject* Engine::spawn(const SceneObject& templ, Vec2 world) {
    if (!_scene) return nullptr;
    auto it = _scene->templates().find(templ.name());
    if (it == _scene->templates().end()) {
        log().write("error: '" + templ.name() + "' is not a template");
        return nullptr;
    }
    // A template whose copies spawn it again (a looping clip in it that spawns, say) grows
    // without end: past the caps a spawn is refused, said once until one is made again.
    if (_scene->copiesOf(templ.name()) >= kMaxCopiesPerTemplate || _scene->copyCount() >= kMaxCopies) {
        if (_spawn_refused.insert(templ.name()).second)
            log().write("spawn of '" + templ.name() + "' refused: " + std::to_string(_scene->copiesOf(templ.name())) +
                        " of its copies and " + std::to_string(_scene->copyCount()) + " in all are live (at most " +
                        std::to_string(kMaxCopiesPerTemplate) + " and " + std::to_string(kMaxCopies) + ")");
        return nullptr;
    }
    _spawn_refused.erase(templ.name());
    std::string suffix = std::to_string(++_spawn_serial);
    suffix.insert(suffix.begin(), '#');
    std::vector<Fault> faults;
    SceneObject* copy = SceneLoader::instantiate(*_scene, it->second, suffix, _registry, faults);
    logFaults(log(), faults);
    if (!copy) {
        log().write("error: '" + templ.name() + "' could not be copied");
        return nullptr;
    }
    _scene->addCopy(copy, templ.name());
    // A copy joins its template's parent (a template at the root makes root copies), so that it
    // draws where the scene put the template: an effect laid out under the windows stays there.
    if (SceneObject* layer = templ.parent()) copy->setParent(layer);
    copy->setPosition(world);
    copy->setLocalRotation(0.0f);
    if (it->second.lifetime >= 0.0f) _scene->expireAt(copy, _clock.time() + it->second.lifetime);
    walkSubtree(copy, [](SceneObject* o) {
        for (const auto& comp : o->components()) comp->Awake();
    });
    return copy;
}

void Engine::startRoutine(Routine r) {
    if (_scene) _scene->routines().start(std::move(r));
}

void Engine::play(const SoundSource& s) {
    if (_services.audio) _services.audio->play(s);
}

void Engine::stop(const SoundSource& s) {
    if (_services.audio) _services.audio->stop(s);
}

Mixer* Engine::findMixer(std::string_view name) {
    for (Mixer& m : _mixers)
        if (m.name == name) return &m;
    return nullptr;
}

const Mixer* Engine::findMixer(std::string_view name) const {
    return const_cast<Engine*>(this)->findMixer(name);
}

float Engine::mixerGain(std::string_view mixer) const {
    const Mixer* m = findMixer(mixer);
    if (!m) return 0.0f;
    float sum = 0.0f;
    for (const auto& [name, db] : m->params) sum += db;
    return sum;
}

// A mixer or parameter seen for the first time takes the scene's value; one the app already
// has keeps its own. Every mixer the scene plays through is then set on the audio.
void Engine::adoptMixers(const Scene& scene) {
    for (const Mixer& declared : scene.mixers()) {
        Mixer* held = findMixer(declared.name);
        if (!held) {
            _mixers.push_back(declared);
            held = &_mixers.back();
        } else {
            for (const auto& [param, db] : declared.params) held->params.try_emplace(param, db);
        }
        if (_services.audio) _services.audio->setMixerGain(held->name, mixerGain(held->name));
    }
}

bool Engine::setMixerParam(std::string_view mixer, std::string_view param, float db) {
    Mixer* m = _scene && _scene->mixer(mixer) ? findMixer(mixer) : nullptr;
    if (!m || !m->params.contains(param)) {
        log().write("error: no exposed parameter '" + std::string(param) + "' on mixer '" +
                    std::string(mixer) + "'");
        return false;
    }
    m->params.find(param)->second = db;
    if (_services.audio) _services.audio->setMixerGain(m->name, mixerGain(m->name));
    return true;
}

bool Engine::mixerParam(std::string_view mixer, std::string_view param, float& db) const {
    const Mixer* m = findMixer(mixer);
    if (!m) return false;
    auto it = m->params.find(param);
    if (it == m->params.end()) return false;
    db = it->second;
    return true;
}

bool Engine::saveSession(std::string& where) {
    if (!_services.session) {
        where = "this run keeps no session";
        return false;
    }
    return _services.session->save(where);
}

bool Engine::openUrl(const std::string& url) {
    return _services.links && _services.links->open(url);
}

std::string Engine::linkAddress(std::string_view name) const {
    auto it = _services.links_by_name.find(name);
    return it == _services.links_by_name.end() ? std::string() : it->second;
}

void Engine::setCursor(const std::string& sprite, Vec2 hot_spot, CursorMode mode) {
    if (_cursor.sprite == sprite && _cursor.hot_spot == hot_spot && _cursor.mode == mode) return;
    _cursor.sprite = sprite;
    _cursor.hot_spot = hot_spot;
    _cursor.mode = mode;
    ++_cursor.generation;
}

}  // namespace engine
