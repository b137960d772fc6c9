// Field and operation references of a script, and field comparisons.
#include "script/fields.h"

#include <climits>
#include <cmath>
#include <memory>

#include "platform/scene.h"

namespace script::detail {

using engine::FieldDesc;
using engine::FieldValue;
using engine::Registry;
using engine::SceneObject;
using engine::Vec2;

// A target word that is read as Component.field when no object has that name.
bool isFieldTarget(const std::string& s) {
    return s.find('.') != std::string::npos && s.find(',') == std::string::npos;
}

std::string kindOf(const std::string& ref) { return ref.substr(0, ref.find('.')); }

const engine::Schema& schemaOf(const Registry& r, const std::string& kind) {
    const engine::Schema* s = r.schema(kind);
    if (!s) throw Malformed{"unknown component kind '" + kind + "'"};
    return *s;
}

// Component.field: the field's description, or Malformed naming what is unknown.
const FieldDesc& fieldOf(const Registry& r, const std::string& ref) {
    const auto dot = ref.find('.');
    if (dot == std::string::npos) throw Malformed{"'" + ref + "' is not Component.field"};
    const FieldDesc* f = schemaOf(r, ref.substr(0, dot)).field(ref.substr(dot + 1));
    if (!f) throw Malformed{"unknown field '" + ref + "'"};
    return *f;
}

// op:Component.operation: the kind and the operation, or Malformed naming what is unknown.
std::pair<std::string, std::string> opOf(const Registry& r, const std::string& word) {
    const std::string ref = word.substr(3);
    const auto dot = ref.find('.');
    if (dot == std::string::npos) throw Malformed{"'" + word + "' is not op:Component.operation"};
    std::string kind = ref.substr(0, dot), op = ref.substr(dot + 1);
    if (!schemaOf(r, kind).op(op)) throw Malformed{"unknown operation '" + ref + "'"};
    return {std::move(kind), std::move(op)};
}

// The value a field holds on a fresh component of its kind. Its alternative is the kind of
// value the field holds, so the checks before a script runs judge wanted values by the same
// rule as the comparison when the line runs.
FieldValue freshValue(const Registry& r, const std::string& ref, const FieldDesc& f) {
    const std::unique_ptr<engine::Component> c = r.create(kindOf(ref));
    return c ? f.get(*c) : FieldValue{};
}

// Compares a field's value with the wanted word, read as that kind of value: "" when they
// agree, the failure when not; Malformed when the word cannot be such a value.
std::string compareField(const FieldValue& v, const std::string& ref, const FieldDesc& desc,
                         const Word& want) {
    const std::string head =
        "expected " + ref + " " + (want.quoted ? quote(want.text) : want.text) + ", got ";
    if (std::holds_alternative<bool>(v)) {
        auto w = yesNo(want.text);
        if (!w) throw Malformed{ref + " is a flag: expected yes or no"};
        return std::get<bool>(v) == *w ? "" : head + (std::get<bool>(v) ? "yes" : "no");
    }
    if (std::holds_alternative<int>(v)) {
        auto w = number(want.text);
        if (!w || !isWhole(*w)) throw Malformed{ref + " is a whole number"};
        if (*w < INT_MIN || *w > INT_MAX)
            throw Malformed{ref + " is a whole number from " + std::to_string(INT_MIN) + " to " +
                            std::to_string(INT_MAX)};
        return std::get<int>(v) == static_cast<int>(*w) ? "" : head + std::to_string(std::get<int>(v));
    }
    if (std::holds_alternative<float>(v)) {
        auto w = number(want.text);
        if (!w) throw Malformed{ref + " is a real"};
        return std::fabs(std::get<float>(v) - *w) <= 0.001 ? "" : head + fmt(std::get<float>(v));
    }
    if (std::holds_alternative<std::string>(v))
        return std::get<std::string>(v) == want.text ? "" : head + quote(std::get<std::string>(v));
    if (std::holds_alternative<SceneObject*>(v)) {
        const SceneObject* o = std::get<SceneObject*>(v);
        const std::string got = o ? o->name() : "none";
        return got == want.text ? "" : head + got;
    }
    if (std::holds_alternative<Vec2>(v)) {
        const auto w = pointOf(want.text);
        if (!w) throw Malformed{ref + " is a point: expected x,y"};
        const Vec2 p = std::get<Vec2>(v);
        return std::fabs(p.x - w->x) <= 0.001f && std::fabs(p.y - w->y) <= 0.001f
                   ? ""
                   : head + fmt(p.x) + "," + fmt(p.y);
    }
    throw Malformed{ref + " (" + desc.type + ") cannot be compared"};
}

}  // namespace script::detail
