// The engine's components that draw nothing: pointer and key triggers, sound sources, the
// camera, particle effects, delayed calls, faders, draggables and spawners.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace engine {

// Declares the scene-file names of these components and carries out their operations, mostly by
// handing the work to the engine. Each schemaTable builds its table once in a function-local
// static, so the returned reference stays valid and Registry can keep its address. Bindings,
// scripts and deferred calls reach the operations through those tables. An operation that needs
// the engine looks it up through the owning object and does nothing when there is none. Little
// state is kept between calls: a Draggable remembers its home and its drops, and DelayedCall keeps
// a per-thread list of the calls now running.
const Schema& EventTrigger::schemaTable() {
    static const Schema s = SchemaOf<EventTrigger>("EventTrigger")
                                .custom("tap", "bindings", bindingsField(&EventTrigger::tap))
                                .custom("drag", "bindings", bindingsField(&EventTrigger::drag))
                                .custom("drop", "bindings", bindingsField(&EventTrigger::drop))
                                .custom("enter", "bindings", bindingsField(&EventTrigger::enter))
                                .custom("over", "bindings", bindingsField(&EventTrigger::over))
                                .custom("exit", "bindings", bindingsField(&EventTrigger::exit))
                                .custom("down", "bindings", bindingsField(&EventTrigger::down))
                                .build();
    return s;
}

const Schema& KeyTrigger::schemaTable() {
    // oneOf acts on the field declared last, so it has to stay directly after "key".
    static const Schema s = SchemaOf<KeyTrigger>("KeyTrigger")
                                .field("key", &KeyTrigger::key)
                                .oneOf(kKeyNames)
                                .custom("press", "bindings", bindingsField(&KeyTrigger::press))
                                .build();
    return s;
}

const Schema& SoundSource::schemaTable() {
    static const Schema s = SchemaOf<SoundSource>("SoundSource")
                                .field("clip", &SoundSource::clip)
                                .assetName()
                                .field("mixer", &SoundSource::mixer)
                                .check([](const SoundSource& s, Resolver& r) {
                                    // This rule runs as soon as the field is bound, not through
                                    // later(), so the scene's mixers must be loaded before
                                    // component fields are.
                                    if (r.scene().mixer(s.mixer)) return;
                                    std::vector<std::string> names;
                                    for (const Mixer& m : r.scene().mixers()) names.push_back(m.name);
                                    // With mixers "music" and "effects", a wrong name ends in:
                                    // expected "music" or "effects".
                                    r.fault("no mixer '" + s.mixer + "' in the scene" +
                                            (names.empty() ? std::string(" (it declares none)")
                                                           : "; expected " + detail::choiceList(names)));
                                })
                                .field("volume", &SoundSource::volume)
                                .field("loop", &SoundSource::loop)
                                .field("playOnStart", &SoundSource::playOnStart)
                                .op("Play", &SoundSource::Play)
                                .op("Stop", &SoundSource::Stop)
                                .build();
    return s;
}

// Start waits for the object to be active in the hierarchy, so playOnStart has no effect before
// then.
void SoundSource::Start() {
    if (playOnStart) Play();
}

void SoundSource::Play() {
    if (Engine* e = engine()) e->play(*this);
}

void SoundSource::Stop() {
    if (Engine* e = engine()) e->stop(*this);
}

// The table has no fields or operations: a scene can hold a Camera, but there is nothing on it to
// set or bind.
const Schema& Camera::schemaTable() {
    static const Schema s = SchemaOf<Camera>("Camera").build();
    return s;
}

// World and screen share one coordinate system here, so (120, 40) comes back as (120, 40) and the
// second argument is ignored.
Vec2 Camera::screenToWorld(Vec2 screen, float) const { return screen; }

// No operation is declared, so a binding that names this kind is refused as an unknown operation.
const Schema& ParticleEffect::schemaTable() {
    static const Schema s = SchemaOf<ParticleEffect>("ParticleEffect")
                                .field("sprite", &ParticleEffect::sprite)
                                .assetName()
                                .field("count", &ParticleEffect::count)
                                .field("radius", &ParticleEffect::radius)
                                .field("speed", &ParticleEffect::speed)
                                .build();
    return s;
}

const Schema& DelayedCall::schemaTable() {
    // defers does not schedule anything. It records the name so that Registry::selfCheck can
    // report it if no operation is called that.
    static const Schema s = SchemaOf<DelayedCall>("DelayedCall")
                                .field("delay", &DelayedCall::delay)
                                .custom("run", "bindings", bindingsField(&DelayedCall::run))
                                .op("Begin", &DelayedCall::Begin)
                                .op("Fire", &DelayedCall::Fire)
                                .defers("Fire")
                                .build();
    return s;
}

void DelayedCall::Begin() {
    // The call is scheduled by name, so this text must match the operation declared in the schema;
    // the compiler cannot catch a mismatch.
    if (Engine* e = engine()) e->schedule(*this, "Fire", delay);
}

void DelayedCall::Fire() {
    // A call whose bindings fire it again (itself, or through other calls) would recurse until
    // the stack ran out: the inner Fire is skipped. The loader refuses such a scene; this holds
    // for calls that code binds at run time. Only pointers are compared, so a binding that
    // destroys this call's object leaves nothing here to read.
    thread_local std::vector<const DelayedCall*> firing;
    // The list is shared by the DelayedCalls of this thread, outermost first. If A fires B and B
    // fires A, it holds [A, B] when A is entered again: that inner A is skipped, then B and the
    // outer A finish normally.
    if (std::find(firing.begin(), firing.end(), this) != firing.end()) {
        log("DelayedCall '" + (object() ? object()->name() : std::string()) +
            "': Fire skipped, it is already running (its bindings fire it again)");
        return;
    }
    firing.push_back(this);
    runBindings(run);
    // Nested calls have removed their own entries by now, so the last entry is this call's.
    firing.pop_back();
}

const Schema& Fader::schemaTable() {
    static const Schema s = SchemaOf<Fader>("Fader")
                                .field("target", &Fader::target)
                                .field("to", &Fader::to)
                                .field("duration", &Fader::duration)
                                .field("realTime", &Fader::realTime)
                                .op("Begin", &Fader::Begin)
                                .build();
    return s;
}

void Fader::Begin() {
    Engine* e = engine();
    // The Graphic is looked up at each Begin. An unset target, or one without a Graphic, makes the
    // operation do nothing.
    Graphic* g = target ? target->get<Graphic>() : nullptr;
    if (e && g) e->fade(*g, to, duration, realTime);
}

const Schema& Wobble::schemaTable() {
    static const Schema s = SchemaOf<Wobble>("Wobble").op("Begin", &Wobble::Begin).build();
    return s;
}

void Wobble::Begin() {
    Engine* e = engine();
    // Nothing is moved here; the engine is only given a Shake cue for the object.
    if (e && object()) e->cue(*object(), CueKind::Shake);
}

const Schema& Draggable::schemaTable() {
    // "drops" is declared as state, so scripts and tests can read the count but a scene file
    // cannot set it.
    static const Schema s = SchemaOf<Draggable>("Draggable")
                                .state("drops", &Draggable::drops)
                                .op("Follow", &Draggable::Follow)
                                .op("Home", &Draggable::Home)
                                .build();
    return s;
}

void Draggable::Awake() {
    // Awake runs after the scene has bound its fields, so this is the position the object was
    // loaded with. It is a local position, which Home must restore with the local setter.
    if (object()) _home = object()->localPosition();
}

void Draggable::Follow() {
    // One call moves the object once. To keep it under the pointer, Follow has to be bound to an
    // event that repeats during the drag.
    if (Engine* e = engine(); e && object()) object()->setPosition(e->pointer());
}

void Draggable::Home() {
    if (object()) object()->setLocalPosition(_home);
    // The count goes up on each call of Home, whatever led to it, so two Home bindings on one
    // event add 2.
    ++drops;
}

const Schema& Spawner::schemaTable() {
    static const Schema s = SchemaOf<Spawner>("Spawner")
                                .field("prefab", &Spawner::prefab)
                                .field("at", &Spawner::at)
                                .op("Spawn", &Spawner::Spawn)
                                .build();
    return s;
}

void Spawner::Spawn() {
    Engine* e = engine();
    // An unset `at` is a valid choice: the copy then appears where the pointer is at this moment.
    // An unset prefab spawns nothing.
    if (e && prefab) e->spawn(*prefab, at ? at->position() : e->pointer());
}

}  // namespace engine
