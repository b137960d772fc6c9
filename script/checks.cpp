// The checks before the first line runs.
#include "script/checks.h"

#include <cmath>
#include <string>

#include "platform/widgets.h"
#include "script/fields.h"
#include "script/words.h"

namespace script::detail {

using engine::FieldDesc;
using engine::FieldValue;
using engine::SceneObject;

namespace {

bool knownObject(const Knowledge& k, std::string_view s) {
    if (k.objects->contains(s)) return true;
    const auto hash = s.rfind('#');
    if (hash == std::string_view::npos || hash + 1 == s.size() ||
        s.find_first_not_of("0123456789", hash + 1) != std::string_view::npos)
        return false;
    return k.spawnable.contains(s.substr(0, hash));
}

// A target as the runner resolves it: an object's name first, then (for pointer commands) x,y,
// then op:Component.operation, then Component.field. Nothing is known to be wrong with a
// target while the names of the build's objects are not known.
void checkTarget(const std::string& s, bool pointer, const Knowledge& k) {
    if (!k.objects || knownObject(k, s)) return;
    if (pointer && s.find(',') != std::string::npos) {
        if (!pointOf(s)) throw Malformed{"'" + s + "' is not x,y"};
        return;
    }
    if (s.starts_with("op:")) {
        if (k.registry) opOf(*k.registry, s);
        return;
    }
    if (isFieldTarget(s)) {
        if (!k.registry) return;
        const FieldDesc& f = fieldOf(*k.registry, s);
        if (!std::holds_alternative<SceneObject*>(freshValue(*k.registry, s, f)))
            throw Malformed{"'" + s + "' is not a field that names an object"};
        return;
    }
    throw Malformed{"unknown target '" + s + "'"};
}

void checkValue(const std::string& ref, const Word& want, const Knowledge& k) {
    if (!k.registry) return;
    const FieldDesc& f = fieldOf(*k.registry, ref);
    const FieldValue fresh = freshValue(*k.registry, ref, f);
    compareField(fresh, ref, f, want);  // only whether the wanted word is such a value
    if (std::holds_alternative<SceneObject*>(fresh) && k.objects && want.text != "none" &&
        !knownObject(k, want.text))
        throw Malformed{"unknown object '" + want.text + "'"};
}


std::string keyList() {
    std::string out;
    for (const char* name : engine::kKeyNames) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

}  // namespace

void checkArg(Arg kind, const std::vector<Word>& args, std::size_t i, const Knowledge& k) {
    const std::string& w = args[i].text;
    switch (kind) {
        case Arg::None:
        case Arg::Name:
        case Arg::Text: return;
        case Arg::Key:
            for (const char* name : engine::kKeyNames)
                if (w == name) return;
            throw Malformed{"unknown key '" + w + "' (keys: " + keyList() + ")"};
        case Arg::Seconds:
            if (!numberIn(w, 0, HUGE_VAL)) throw Malformed{"wait needs seconds, got '" + w + "'"};
            if (!numberIn(w, 0, kMaxSeconds))
                throw Malformed{"wait needs at most " + std::to_string(static_cast<long long>(kMaxSeconds)) +
                                " seconds, got '" + w + "'"};
            return;
        case Arg::Count:
            if (!numberIn(w, 0, HUGE_VAL) || !isWhole(*number(w)))
                throw Malformed{"frames needs a whole number, got '" + w + "'"};
            if (!numberIn(w, 0, kMaxFrames))
                throw Malformed{"frames needs at most " + std::to_string(static_cast<long long>(kMaxFrames)) +
                                ", got '" + w + "'"};
            return;
        case Arg::Pointer:
        case Arg::Target: return checkTarget(w, kind == Arg::Pointer, k);
        case Arg::Flag:
            if (!yesNo(w)) throw Malformed{"expected yes or no, got '" + w + "'"};
            return;
        case Arg::Channel:
            // Not 0 to 1: the game's own colours go beyond (an alpha of 255 while a notice shows).
            if (!numberIn(w, -kMaxReal, kMaxReal)) throw Malformed{"a colour is four reals, got '" + w + "'"};
            return;
        case Arg::Scale:
            if (!number(w)) throw Malformed{"a scale is a real, got '" + w + "'"};
            return;
        case Arg::Field:
            if (k.registry) fieldOf(*k.registry, w);
            return;
        case Arg::Value: return checkValue(args[i - 1].text, args[i], k);
    }
}

}  // namespace script::detail
