// The Hint button's answers. Each press asks the engine's planner (platform/planner.h) for the
// next steps of a way out from the game as it stands, whatever is open or held, and shows the
// next rung of a hint for the first of them (room/hint_text.h): where, then what, then how;
// further presses repeat the how. The rungs start again from where once the player makes
// progress (the planner's progress key changes), so a hint never runs ahead of the player.
//
// Only the presses that gave a hint are counted, for the credits' "Hints used: N" line; the
// count belongs to the run, so Play again, which loads the room afresh, starts it at 0. A hint
// takes nothing else from the game: the clock runs on and nothing in the room changes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/toast.h"
#include "platform/widgets.h"

class Main_Script;

class Hints : public engine::Component {
    ENGINE_COMPONENT(Hints)
public:
    Main_Script* mainscript = nullptr;     // tells an escaped room from one with no way out
    engine::Toast* toast = nullptr;        // where the hint shows, over everything
    engine::TextLabel* credits = nullptr;  // the credits' line

    static constexpr const char* kNoPlanner = "No hint is available";
    static constexpr const char* kEscaped = "You are out: no hint needed";
    static constexpr const char* kNoWayOut = "No way out is left from here";

    static std::string creditsLine(int used) { return "Hints used: " + std::to_string(used); }

    void Start() override;
    // The Hint button.
    void Give();

    int used() const { return _used; }

private:
    int _used = 0;
    int _rung = 0;  // the rung the next press shows
    bool _keyed = false;
    std::uint64_t _key = 0;  // the progress key the rung counts from

    void show(const std::string& text);
};
