// Player-facing names.
#include "room/player_name.h"

#include "platform/scene.h"

// Binds a name's two strings as scene data, faulting an empty singular, and looks up the wording
// for an object by its scene name.
const engine::Schema& PlayerName::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<PlayerName>("PlayerName")
                                        .field("text", &PlayerName::text)
                                        .check([](const PlayerName& n, engine::Resolver& r) {
                                            if (n.text.empty()) r.fault("a name must not be empty");
                                        })
                                        .field("plural", &PlayerName::plural)
                                        .build();
    return s;
}

namespace room {

std::string playerName(const engine::Scene& scene, std::string_view object, bool plural) {
    const engine::SceneObject* o = scene.find(object);
    const PlayerName* n = o ? o->get<PlayerName>() : nullptr;
    // An unknown object ends here too, and the argument comes back unchanged even when the plural
    // is asked for: no "s" is added.
    if (!n) return std::string(object);
    return plural ? n->pluralText() : n->text;
}

}  // namespace room
