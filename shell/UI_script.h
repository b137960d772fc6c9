// The in-game menu: pause and resume, the two sound buttons and their mixers, the exit warning
// and instruction windows, and the outside links. Its state is the scene's: which objects are
// active, the time scale and the mixers' values. A link pressed shows a short notice (the link
// toast, platform/toast.h) that it is being opened, or that it could not be, for a few seconds of real time: the
// links are in the pause window, where game time stands still.
#pragma once

#include <string>

#include "platform/component.h"

class Main_Script;

class UI_script : public engine::Component {
    ENGINE_COMPONENT(UI_script)
public:
    Main_Script* mainscript = nullptr;
    engine::SceneObject* pause = nullptr;
    engine::SceneObject* play = nullptr;
    engine::SceneObject* mute = nullptr;
    engine::SceneObject* unmute = nullptr;
    engine::SceneObject* Facebook = nullptr;
    engine::SceneObject* Pause_Window = nullptr;
    engine::SceneObject* Credits_Window = nullptr;
    engine::SceneObject* Credits_Button = nullptr;
    engine::SceneObject* Exit_Window = nullptr;
    engine::SceneObject* Instruction = nullptr;
    std::string bgm = "BGM";  // the music mixer's name in the scene
    std::string Sfx = "SFX";  // the effects mixer's name in the scene
    bool credits_Window_On = false;
    // The link toast: an image and a label on one object, hidden at rest.
    engine::SceneObject* Link_Toast = nullptr;

    static constexpr const char* kOpeningText = "Opening the link in your browser...";
    static constexpr const char* kRefusedText = "The link could not be opened";

    void Start() override;

    void Pause();
    void Play();
    void Mute();
    void Unmute();
    void walkthrough();
    void Home();
    void More_Game_1();
    void More_Game_2();
    void More_Game_3();
    void More_Game_4();
    void More_Game_5();
    void Exit_Warning();
    void Exit_Warning_Close();
    void Instruction_Window();
    void Instruction_Window_Close();

private:
    void writeMixers(float db);
    void openLink(const char* name);
    void showToast(const char* text);
};
