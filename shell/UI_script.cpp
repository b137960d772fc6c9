// The in-game menu.
#include "shell/UI_script.h"

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/toast.h"
#include "platform/widgets.h"
#include "room/Main_Script.h"

namespace {

// Decibels on the mixers' exposed parameters: full level, and silence.
constexpr float kSoundOn = 0.0f;
constexpr float kSoundOff = -80.0f;

}  // namespace

const engine::Schema& UI_script::schemaTable() {
    static const engine::Schema s = engine::SchemaOf<UI_script>("UI_script")
                                        .field("mainscript", &UI_script::mainscript)
                                        .field("pause", &UI_script::pause)
                                        .field("play", &UI_script::play)
                                        .field("mute", &UI_script::mute)
                                        .field("unmute", &UI_script::unmute)
                                        .field("Facebook", &UI_script::Facebook)
                                        .field("Pause_Window", &UI_script::Pause_Window)
                                        .field("Credits_Window", &UI_script::Credits_Window)
                                        .field("Credits_Button", &UI_script::Credits_Button)
                                        .field("Exit_Window", &UI_script::Exit_Window)
                                        .field("Instruction", &UI_script::Instruction)
                                        .field("bgm", &UI_script::bgm)
                                        .field("Sfx", &UI_script::Sfx)
                                        .field("credits_Window_On", &UI_script::credits_Window_On)
                                        .field("Link_Toast", &UI_script::Link_Toast)
                                        .op("Pause", &UI_script::Pause)
                                        .op("Play", &UI_script::Play)
                                        .op("Mute", &UI_script::Mute)
                                        .op("Unmute", &UI_script::Unmute)
                                        .op("walkthrough", &UI_script::walkthrough)
                                        .op("Home", &UI_script::Home)
                                        .op("More_Game_1", &UI_script::More_Game_1)
                                        .op("More_Game_2", &UI_script::More_Game_2)
                                        .op("More_Game_3", &UI_script::More_Game_3)
                                        .op("More_Game_4", &UI_script::More_Game_4)
                                        .op("More_Game_5", &UI_script::More_Game_5)
                                        .op("Exit_Warning", &UI_script::Exit_Warning)
                                        .op("Exit_Warning_Close", &UI_script::Exit_Warning_Close)
                                        .op("Instruction_Window", &UI_script::Instruction_Window)
                                        .op("Instruction_Window_Close", &UI_script::Instruction_Window_Close)
                                        .build();
    return s;
}

// The credits flag: whatever the scene gives it. The sound buttons: the mixers outlive the
// room (Play again loads a fresh one), so the button shown follows the sound as it is rather
// than the scene file's choice, which is right only for a first run.
void UI_script::Start() {
    credits_Window_On = false;
    engine::Engine* e = engine();
    float db = kSoundOn;
    if (!e || !e->mixerParam(bgm, "volume", db)) return;
    const bool sound_off = db <= kSoundOff;
    setActive(mute, sound_off);
    setActive(unmute, !sound_off);
}

void UI_script::showToast(const char* text) {
    if (auto* toast = Link_Toast ? Link_Toast->get<engine::Toast>() : nullptr) toast->show(text);
}

void UI_script::Pause() {
    if (mainscript) {
        mainscript->Fire_Inactive();
        mainscript->Click_2_Sound();
    }
    setActive(pause, false);
    setActive(play, true);
    if (engine::Engine* e = engine()) e->clock().setTimeScale(0.0f);
    setActive(Pause_Window, true);
    setActive(Credits_Window, false);
}

void UI_script::Play() {
    if (mainscript) {
        mainscript->Fire_Active();
        mainscript->Click_2_Sound();
    }
    setActive(pause, true);
    setActive(play, false);
    setActive(Pause_Window, false);
    if (engine::Engine* e = engine()) e->clock().setTimeScale(1.0f);
    setActive(Credits_Window, false);
}

// The two sound buttons are named after the state they show, not the one they bring: `mute`
// is on screen while the sound is off, and Mute, which hides it and shows `unmute`, turns the
// sound back on; Unmute turns it off and shows `mute`. The values follow the buttons.
void UI_script::Mute() {
    setActive(mute, false);
    if (mainscript) mainscript->Click_2_Sound();
    setActive(unmute, true);
    writeMixers(kSoundOn);
}

void UI_script::Unmute() {
    if (mainscript) mainscript->Click_2_Sound();
    setActive(mute, true);
    setActive(unmute, false);
    writeMixers(kSoundOff);
}

void UI_script::writeMixers(float db) {
    engine::Engine* e = engine();
    if (!e) return;
    e->setMixerParam(bgm, "volume", db);
    e->setMixerParam(Sfx, "MyExposedParam", db);
}

// The link's address is a setting of the build, found by its name. The game neither pauses
// nor waits for the link. A link that is not opened is logged here by its name, whichever
// check refused it (the opener logs its own reason, with the address).
void UI_script::openLink(const char* name) {
    if (mainscript) mainscript->Click_2_Sound();
    engine::Engine* e = engine();
    if (!e) return;
    const std::string url = e->linkAddress(name);
    if (url.empty()) {
        log(std::string("no link set for ") + name);
        return showToast(kRefusedText);
    }
    if (e->openUrl(url)) return showToast(kOpeningText);
    log(std::string("could not open the link ") + name);
    showToast(kRefusedText);
}

void UI_script::walkthrough() { openLink("walkthrough"); }
void UI_script::Home() { openLink("home"); }
void UI_script::More_Game_1() { openLink("moreGame1"); }
void UI_script::More_Game_2() { openLink("moreGame2"); }
void UI_script::More_Game_3() { openLink("moreGame3"); }
void UI_script::More_Game_4() { openLink("moreGame4"); }
void UI_script::More_Game_5() { openLink("moreGame5"); }

void UI_script::Exit_Warning() {
    // The warning covers the room: a drag it opens over ends there, the item going home.
    if (engine::Engine* e = engine()) e->cancelPointer();
    if (mainscript) mainscript->Fire_Inactive();
    setActive(Exit_Window, true);
}

void UI_script::Exit_Warning_Close() {
    if (mainscript) mainscript->Fire_Active();
    setActive(Exit_Window, false);
}

void UI_script::Instruction_Window() {
    if (mainscript) mainscript->Fire_Inactive();
    setActive(Instruction, true);
}

void UI_script::Instruction_Window_Close() {
    if (mainscript) mainscript->Fire_Active();
    setActive(Instruction, false);
}
