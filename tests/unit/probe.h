// A component for engine tests: its operations record that they ran.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"

namespace testing_support {

// Scene bindings such as "Probe.a" call the operations here, and most of them append to calls, so
// a test can check both what ran and in which order.
class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    // Not registered in schemaTable, so tests read it directly in C++; a script asking for
    // Probe.calls is told the field is unknown.
    std::vector<std::string> calls;
    int count = 0;
    float real = 0.0f;
    bool flag = false;
    std::string text;
    // Points at another object of the scene, which the Probe does not own. Scene text gives it by
    // object name, as in "target": "Tile".
    engine::SceneObject* target = nullptr;
    int hidden = 7;

    void a() { calls.push_back("a"); }
    void b() { calls.push_back("b"); }
    void c() { calls.push_back("c"); }
    void withInt(int v) { calls.push_back("int:" + std::to_string(v)); }
    // A null object is accepted and recorded as "obj:none".
    void withObject(engine::SceneObject* o) { calls.push_back("obj:" + (o ? o->name() : std::string("none"))); }
    // Leaves calls untouched; the trace is a log line such as "probe hello".
    void log() { engine()->log().write("probe " + text); }
    // As something opening over the scene does: the gesture in progress ends.
    void quit() {
        // Recorded before the engine is told, so this entry precedes anything the engine call
        // itself may cause to be recorded.
        calls.push_back("quit");
        engine()->quit();
    }
    void cancelPointer() {
        calls.push_back("cancel");
        engine()->cancelPointer();
    }
    // Counts updates, which lets a test turn a running time into an exact number of frames.
    void Update() override { ++count; }
};

inline const engine::Schema& Probe::schemaTable() {
    // Built on the first call and shared afterwards. The strings are the names that scene text and
    // scripts use, so renaming one breaks the scenes that bind it.
    static const engine::Schema s = engine::SchemaOf<Probe>("Probe")
                                        .field("count", &Probe::count)
                                        .field("real", &Probe::real)
                                        .field("flag", &Probe::flag)
                                        .field("text", &Probe::text)
                                        .field("target", &Probe::target)
                                        .state("hidden", &Probe::hidden)
                                        .op("a", &Probe::a)
                                        .op("b", &Probe::b)
                                        .op("c", &Probe::c)
                                        .op("withInt", &Probe::withInt)
                                        .op("withObject", &Probe::withObject)
                                        .op("log", &Probe::log)
                                        .op("cancelPointer", &Probe::cancelPointer)
                                        .op("quit", &Probe::quit)
                                        .defers("a")
                                        .defers("b")
                                        .defers("c")
                                        .build();
    return s;
}

inline const engine::Registry& probeRegistry() {
    static const engine::Registry r = [] {
        engine::Registry reg;
        // The test scenes put ButtonWidget, ImageWidget and EventTrigger beside Probe, so the
        // engine's own kinds have to be registered too.
        engine::Registry::addEngineKinds(reg);
        reg.add<Probe>();
        return reg;
    }();
    return r;
}

}  // namespace testing_support
