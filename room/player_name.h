// A player-facing name: what a hint calls a wall, a close-up, an item or a thing of the room
// ("fourth wall", "barrel's lid", "pink diamond"). Scene data, one name on the object it names,
// written in the singular and without an article; the words round it come from the phrasing
// table of room/hint_text.h, so a room's author names things once and every hint follows when
// the room changes.
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"

namespace engine {
class Scene;
}

class PlayerName : public engine::Component {
    ENGINE_COMPONENT(PlayerName)
public:
    std::string text;    // "pink diamond"
    std::string plural;  // "" for text + "s": only the words that do not follow it say theirs

    std::string pluralText() const { return plural.empty() ? text + "s" : plural; }
};

namespace room {

// The name that `object` of `scene` carries, in the singular or the plural. An object with no
// name is called by its scene name, so that a name missing from the data shows in the hint
// (and in the hint tests) rather than leaving a gap in the sentence.
std::string playerName(const engine::Scene& scene, std::string_view object, bool plural = false);

}  // namespace room
