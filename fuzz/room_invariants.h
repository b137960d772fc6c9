// What must hold in the room whatever the player does, checked from outside (through the
// schema, as `expect field` reads fields) after every frame of random play: the inventory never
// holds more than the strip's eight slots, the diamonds held are between none and both, and
// once the player is out the room stays escaped (until the scene itself is replaced).
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/component.h"
#include "platform/scene.h"

namespace monkey {

class RoomWatch {
public:
    // "" while every rule holds, else the first broken one with the values seen.
    std::string check(const engine::Scene* scene) {
        if (scene != _scene) {
            _scene = scene;
            _escaped = false;
        }
        const engine::Component* ms = scene ? scene->single("Main_Script") : nullptr;
        if (!ms) return {};
        const int slots = read<int>(*ms, "Slots"), diamonds = read<int>(*ms, "Diamond_Count");
        const bool finished = read<bool>(*ms, "finished");
        if (slots > 8) return "Main_Script.Slots holds " + std::to_string(slots) + " items, more than 8";
        if (diamonds < 0 || diamonds > 2)
            return "Main_Script.Diamond_Count is " + std::to_string(diamonds) + ", not 0 to 2";
        if (_escaped && !finished) return "Main_Script.finished turned false after the escape";
        _escaped = _escaped || finished;
        return {};
    }
    bool escaped() const { return _escaped; }

private:
    template <class T>
    static T read(const engine::Component& c, std::string_view name) {
        const engine::FieldDesc* f = c.schema().field(name);
        const engine::FieldValue v = f ? f->get(c) : engine::FieldValue{};
        return std::holds_alternative<T>(v) ? std::get<T>(v) : T{};
    }

    const engine::Scene* _scene = nullptr;
    bool _escaped = false;
};

}  // namespace monkey
