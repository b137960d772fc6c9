// Event bindings: reading them from a scene file (target component, operation, argument,
// each checked against the target's schema) and running them.
#include <nlohmann/json.hpp>

#include "platform/scene.h"
#include "platform/widgets.h"

namespace engine {

namespace {
// Turns scene text such as "Fader.Begin" into a target, an operation index and an argument, and
// later runs such bindings in list order. bindBindings accepts one binding or a list, and bindOne
// checks each against the target's schema, so runBindings needs no name lookup. The two
// thread-local values are shared by nested runs on a thread: one counts the nesting, the other
// marks a chain as cut until the outermost run has returned.
thread_local int binding_depth = 0;
thread_local bool chain_cut = false;
}  // namespace

void runBindings(const Bindings& bindings) {
    // A chain of bindings that runs itself again (two sliders whose changes set each other, a
    // copy whose Awake spawns its own template) would recurse until the stack ran out. Past
    // kMaxBindingDepth nested runs the chain is cut: every binding is skipped until the event
    // that began it has returned, so that the levels left do not each start the chain afresh.
    if (chain_cut) return;
    // The depth is tested before it is raised. With a limit of 3, runs entered at depths 0, 1 and
    // 2 go ahead and the next one is cut, leaving the count untouched.
    if (binding_depth >= kMaxBindingDepth) {
        chain_cut = true;
        // Only the first binding with a target writes the message, and chain_cut silences later
        // runs, so a cut chain logs at most one line.
        for (const Binding& b : bindings)
            if (b.target) {
                const SceneObject* o = b.target->object();
                b.target->log("bindings nested " + std::to_string(kMaxBindingDepth) + " deep at '" +
                              (o ? o->name() : std::string()) + "' (" + b.target->kind() +
                              "): the rest of the chain is skipped, it runs itself again");
                break;
            }
        return;
    }
    ++binding_depth;
    // A destructor lowers the count so that it is restored even when an operation throws;
    // otherwise the depth would never get back to 0 on this thread.
    struct Leave {
        ~Leave() {
            if (--binding_depth == 0) chain_cut = false;
        }
    } leave;
    for (const Binding& b : bindings) {
        if (!b.target) continue;
        const auto& ops = b.target->schema().ops;
        if (b.op >= 0 && b.op < static_cast<int>(ops.size())) ops[b.op].call(*b.target, b.arg);
    }
}

// Names are compared because an index means different operations in different kinds. Arguments are
// ignored.
bool bindsOp(const Bindings& bindings, std::string_view kind, std::string_view op) {
    for (const Binding& b : bindings)
        if (b.target && b.target->kind() == kind && b.op >= 0 &&
            b.target->schema().ops[b.op].name == op)
            return true;
    return false;
}

namespace {

void bindOne(Bindings& out, const nlohmann::json& v, Resolver& r) {
    const nlohmann::json* op_json = nullptr;
    if (v.is_string()) op_json = &v;
    else if (v.is_object() && v.contains("op")) op_json = &v["op"];
    if (!op_json || !op_json->is_string())
        return r.fault("a binding is \"Kind.operation\" or {\"op\": \"Kind.operation\", ...}");
    // Unknown keys are refused so that a misspelling such as "args" is reported instead of
    // ignored.
    if (v.is_object())
        for (const auto& [key, val] : v.items())
            if (key != "op" && key != "object" && key != "arg")
                return r.fault("unknown key '" + key + "' in a binding");
    const std::string text = op_json->get<std::string>();
    const auto dot = text.find('.');
    // "Fader", ".Begin" and "Fader." are all refused. "Fader.Begin" has its dot at 5 and splits
    // into "Fader" and "Begin".
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        return r.fault("binding '" + text + "' is not \"Kind.operation\"");
    const std::string kind = text.substr(0, dot), op = text.substr(dot + 1);

    Component* target = nullptr;
    if (v.is_object() && v.contains("object")) {
        target = detail::bindComponent(v["object"], r, kind);
        // bindComponent has already reported a bad name. A null object gives no target and no
        // fault, and the binding is left out.
        if (!target) return;
    } else {
        // Without "object" the kind must occur exactly once in the scene, so the target never
        // depends on the order of components.
        auto all = r.scene().all(kind);
        if (all.empty()) return r.fault("binding '" + text + "': the scene has no " + kind);
        if (all.size() > 1)
            return r.fault("binding '" + text + "': the scene has several " + kind +
                           "; name the object");
        target = all.front();
    }
    const int index = target->schema().opIndex(op);
    if (index < 0) return r.fault("unknown operation '" + op + "' of " + kind);
    const OpDesc& d = target->schema().ops[index];

    Binding b{target, index, {}};
    const bool has_arg = v.is_object() && v.contains("arg");
    if (d.arg != ArgKind::None && !has_arg)
        return r.fault("operation '" + text + "' takes an argument");
    if (d.arg == ArgKind::None && has_arg)
        return r.fault("operation '" + text + "' takes no argument");
    if (has_arg) {
        const auto& a = v["arg"];
        // Each case stores the exact variant type that the operation's wrapper tests for. Any
        // other type would reach the operation as 0, empty text or null.
        switch (d.arg) {
            case ArgKind::Int: {
                int x = 0;
                detail::bindInt(x, a, r);
                b.arg = x;
                break;
            }
            case ArgKind::Real: {
                float x = 0;
                detail::bindReal(x, a, r);
                b.arg = x;
                break;
            }
            case ArgKind::Text: {
                std::string x;
                detail::bindText(x, a, r);
                b.arg = x;
                break;
            }
            case ArgKind::Object: b.arg = detail::bindObject(a, r); break;
            case ArgKind::Component: b.arg = detail::bindComponent(a, r, d.arg_kind); break;
            case ArgKind::None: break;
        }
    }
    // The check may read target fields that are not bound yet, so it waits. The argument is copied
    // because `b` is moved from below, while `d` is held by reference and relies on the schema
    // outliving the load.
    if (d.check_arg && has_arg)
        r.later([&d, target, arg = b.arg](Resolver& r) {
            if (const std::string why = d.check_arg(*target, arg); !why.empty()) r.fault(why);
        });
    out.push_back(std::move(b));
}

}  // namespace

void bindBindings(Bindings& out, const nlohmann::json& v, Resolver& r) {
    // Binding the field replaces earlier content, so an empty list leaves no bindings.
    out.clear();
    if (!v.is_array()) return bindOne(out, v, r);
    for (const auto& e : v) bindOne(out, e, r);
}

}  // namespace engine
