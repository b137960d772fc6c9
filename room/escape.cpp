// The escape ending: the clock stops and turns yellow, the final time is shown, and eight
// seconds of game time later the credits window opens.
#include "platform/engine.h"
#include "room/Main_Script.h"
#include "room/handles.h"
#include "room/steps.h"

namespace {

constexpr float kCreditsDelay = 8.0f;

}  // namespace

void Main_Script::Great_Escape_Function() {
    finished = true;
    room::setInteractable(Level_3_Back_Button, false);
    room::play(Door_Open_Audio);
    if (Time_Text) Time_Text->colour = room::kYellow;
    room::setActive(Final_time_text, true);
    if (Final_time_text)
        Final_time_text->text = "Your Best Time is  " + (Time_Text ? Time_Text->text : std::string());
    if (engine::Engine* e = engine()) e->schedule(*this, "Credits_Window_", kCreditsDelay);
}

void Main_Script::Credits_Window_() {
    Fire_Inactive();
    room::setActive(Credits_Window, true);
}

// Escaped once the door has opened: the credits follow after their delay.
void room::escapeSteps(const Main_Script& s, engine::StepBook& book) {
    book.escaped = book.escaped || s.escaped();
    book.escaped_lines = {"expect field Main_Script.finished yes"};
    book.ending = engine::nameOf(s.Credits_Window);
}
