// The in-game menu on a small room: pause and resume with the fires and the clock, the two sound
// buttons and their mixers, the windows, the outside links from the settings, and quitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/kinds.h"
#include "app/services.h"
#include "app/settings.h"
#include "backends/headless/headless.h"
#include "platform/engine.h"
#include "platform/toast.h"
#include "platform/loader.h"
#include "platform/widgets.h"
#include "shell/Quit.h"
#include "shell/UI_script.h"

using Journal = std::vector<std::string>;

namespace {

const std::string kMenu = std::string(ESCAPE_TEST_DIR) + "/fixtures/shell_menu.json";

// Sound output that keeps one journal of the sounds played and the mixer gains written.
class JournalAudio final : public engine::AudioOut {
public:
    // Sounds and gains share one list, so a test can check that the click comes before the mixer
    // writes.
    void play(const engine::SoundSource& s) override { journal.push_back("play " + s.clip); }
    void stop(const engine::SoundSource&) override {}
    // The cast drops any fraction, so -80.0 is written as "-80"; the tests compare against whole
    // decibels.
    void setMixerGain(const std::string& mixer, float db) override {
        journal.push_back("gain " + mixer + " " + std::to_string(static_cast<int>(db)));
    }
    Journal journal;
};

// The engine is declared last and so destroyed first, while the log, audio and links it was given
// pointers to still exist.
struct MenuRig {
    engine::Log log;
    JournalAudio audio;
    headless::RecordingLinks links;
    std::unique_ptr<engine::Engine> engine;

    // Without an opener the rig's own recorder takes the links; without addresses no link name is
    // known, which is enough for tests that open none.
    explicit MenuRig(engine::LinkOpener* opener = nullptr, engine::LinkAddresses by_name = {}) {
        log.setEcho(false);
        engine::Services s;
        s.log = &log;
        s.audio = &audio;
        s.links = opener ? opener : &links;
        s.links_by_name = std::move(by_name);
        // The list of build scenes is empty because the fixture is loaded and set by hand below.
        engine = std::make_unique<engine::Engine>(app::registry(), s, std::vector<std::string>{});
        engine::LoadResult r = engine::SceneLoader::loadFile(kMenu, app::registry());
        // Unbound faults are let through; any other fault fails the test with its text, but the
        // rig is still built.
        for (const auto& f : r.faults)
            if (!f.unbound) ADD_FAILURE() << f.text();
        engine->setScene(std::move(r.scene));
        // The first frame lets the menu start. The journal is cleared after it, so tests see just
        // what their own calls play or write.
        frames(1);
        audio.journal.clear();
    }
    void frames(int n) {
        // Steps of 1/60 s: 60 frames make one second of real time, and of game time at a time
        // scale of 1.
        for (int i = 0; i < n; ++i) engine->frame(1.0f / 60);
    }
    UI_script& ui() { return *engine->scene()->find("Menu")->get<UI_script>(); }
    bool shown(const char* name) { return engine->scene()->find(name)->activeInHierarchy(); }
    // Which of the six fires are lit, in order.
    std::string fires() {
        // One digit per fire, two per background: "001100" means both fires of Bg_2 are lit and
        // the other four are out.
        std::string out;
        for (const char* f : {"Bg_1_Fire_1", "Bg_1_Fire_2", "Bg_2_Fire_1", "Bg_2_Fire_2", "Bg_3_Fire_1", "Bg_3_Fire_2"})
            out += shown(f) ? '1' : '0';
        return out;
    }
    // The starting value of 1 is neither 0 nor -80, the levels the tests expect, so a lookup that
    // writes nothing cannot pass for a right answer.
    float param(const char* mixer, const char* name) {
        float db = 1.0f;
        EXPECT_TRUE(engine->mixerParam(mixer, name, db));
        return db;
    }
};

}  // namespace

TEST(ShellMenu, PauseHoldsTheClockAndPlayResumesIt) {
    MenuRig rig;
    // Opened by hand, so that Pause has a credits window to close.
    rig.engine->scene()->find("Credits_Window")->setActive(true);
    rig.ui().Pause();
    EXPECT_EQ(rig.fires(), "000000");
    EXPECT_FALSE(rig.shown("pause"));
    EXPECT_TRUE(rig.shown("play"));
    EXPECT_EQ(rig.engine->clock().timeScale(), 0.0f);
    EXPECT_TRUE(rig.shown("Pause_Window"));
    EXPECT_FALSE(rig.shown("Credits_Window")) << "pausing closes the credits";
    EXPECT_EQ(rig.audio.journal, (Journal{"play click_2.wav"}));
    const double t = rig.engine->clock().time();
    // Two seconds of frames. At a time scale of 0 they add nothing, so the time must be exactly
    // equal, not just close.
    rig.frames(120);
    EXPECT_EQ(rig.engine->clock().time(), t) << "game time stands still";

    rig.ui().Play();
    EXPECT_EQ(rig.fires(), "001100") << "the fires of the background in view";
    EXPECT_TRUE(rig.shown("pause"));
    EXPECT_FALSE(rig.shown("play"));
    EXPECT_FALSE(rig.shown("Pause_Window"));
    EXPECT_FALSE(rig.shown("Credits_Window"));
    EXPECT_EQ(rig.engine->clock().timeScale(), 1.0f);
    rig.frames(60);
    // 60 frames should add about one second; the bound of 0.9 leaves room for rounding and the
    // clock's step.
    EXPECT_GT(rig.engine->clock().time(), t + 0.9);
    EXPECT_EQ(rig.audio.journal, (Journal{"play click_2.wav", "play click_2.wav"}));
}

TEST(ShellMenu, PlayWhenNotPausedStillRunsEveryStep) {
    MenuRig rig;
    rig.engine->scene()->find("Credits_Window")->setActive(true);
    rig.engine->scene()->find("Bg_2_Fire_1")->setActive(false);
    // Together with the open credits and the fire put out above, this gives Play something to put
    // right at several steps. The scale must end at 1, not at the 0.5 found.
    rig.engine->clock().setTimeScale(0.5f);
    rig.ui().Play();
    EXPECT_EQ(rig.fires(), "001100");
    EXPECT_EQ(rig.engine->clock().timeScale(), 1.0f);
    EXPECT_FALSE(rig.shown("Credits_Window"));
    EXPECT_TRUE(rig.shown("pause"));
    EXPECT_EQ(rig.audio.journal, (Journal{"play click_2.wav"}));
}

// `mute` is the button on screen while the sound is off: Mute turns it on (0 dB) and shows
// `unmute`; Unmute turns it off (-80 dB) and shows `mute`. The click comes first.
TEST(ShellMenu, TheSoundButtonsWriteBothMixersAfterTheirClick) {
    MenuRig rig;
    rig.ui().Unmute();
    // The second press finds the sound already off and must still click and write both gains
    // again; there is no early return.
    rig.ui().Unmute();
    EXPECT_EQ(rig.audio.journal, (Journal{"play click_2.wav", "gain BGM -80", "gain SFX -80",
                                          "play click_2.wav", "gain BGM -80", "gain SFX -80"}));
    EXPECT_TRUE(rig.shown("mute"));
    EXPECT_FALSE(rig.shown("unmute"));
    EXPECT_EQ(rig.param("BGM", "volume"), -80.0f);
    // The two mixers name their volume parameter differently: "volume" for BGM, "MyExposedParam"
    // for SFX. This reads the engine's stored value, while the journal shows what reached the
    // audio output.
    EXPECT_EQ(rig.param("SFX", "MyExposedParam"), -80.0f);
    rig.audio.journal.clear();
    rig.ui().Mute();
    rig.ui().Mute();
    EXPECT_EQ(rig.audio.journal, (Journal{"play click_2.wav", "gain BGM 0", "gain SFX 0",
                                          "play click_2.wav", "gain BGM 0", "gain SFX 0"}));
    EXPECT_FALSE(rig.shown("mute"));
    EXPECT_TRUE(rig.shown("unmute"));
    EXPECT_EQ(rig.param("BGM", "volume"), 0.0f);
    EXPECT_EQ(rig.param("SFX", "MyExposedParam"), 0.0f);
}

// A fresh room (Play again) keeps the sound as the player left it, and its buttons say so.
TEST(ShellMenu, AFreshRoomKeepsTheSoundAndShowsTheButtonThatSaysSo) {
    MenuRig rig;
    EXPECT_TRUE(rig.shown("unmute")) << "sound on at first: the button that turns it off";
    rig.ui().Unmute();
    // The scene is replaced inside the same engine, so its mixer values outlive the room while the
    // objects come fresh from the file. The frame after it lets the new menu start and set its
    // buttons to match.
    rig.engine->setScene(engine::SceneLoader::loadFile(kMenu, app::registry()).scene);
    rig.frames(1);
    EXPECT_EQ(rig.param("BGM", "volume"), -80.0f);
    EXPECT_EQ(rig.param("SFX", "MyExposedParam"), -80.0f);
    EXPECT_TRUE(rig.shown("mute"));
    EXPECT_FALSE(rig.shown("unmute"));
    // The same the other way round, so the buttons must follow the stored level and not stay at
    // the muted state.
    rig.ui().Mute();
    rig.engine->setScene(engine::SceneLoader::loadFile(kMenu, app::registry()).scene);
    rig.frames(1);
    EXPECT_EQ(rig.param("BGM", "volume"), 0.0f);
    EXPECT_FALSE(rig.shown("mute"));
    EXPECT_TRUE(rig.shown("unmute"));
}

TEST(ShellMenu, WindowsOpenAndCloseWithTheFiresAndLeaveTheClockAlone) {
    struct Case {
        // Member function pointers let both windows go through the same steps; they are called on
        // the rig's menu with .* below.
        void (UI_script::*open)();
        void (UI_script::*close)();
        const char* window;
    };
    const Case cases[] = {
        {&UI_script::Exit_Warning, &UI_script::Exit_Warning_Close, "Exit_Window"},
        {&UI_script::Instruction_Window, &UI_script::Instruction_Window_Close, "Instruction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // A new rig for each window, because the steps below leave the game paused.
        MenuRig rig;
        (rig.ui().*c.open)();
        EXPECT_TRUE(rig.shown(c.window));
        EXPECT_EQ(rig.fires(), "000000");
        const double t = rig.engine->clock().time();
        rig.frames(60);
        EXPECT_GT(rig.engine->clock().time(), t + 0.9) << "the clock keeps running";
        (rig.ui().*c.close)();
        EXPECT_FALSE(rig.shown(c.window));
        EXPECT_EQ(rig.fires(), "001100");
        // This has to come before the Pause below, which does play a click.
        EXPECT_TRUE(rig.audio.journal.empty()) << "no click sound";

        // Closed while paused: the fires come back though the game stays paused.
        rig.ui().Pause();
        (rig.ui().*c.open)();
        (rig.ui().*c.close)();
        EXPECT_EQ(rig.fires(), "001100");
        // Closing a window relights the fires but must not touch the time scale, or it would end
        // the pause behind the pause window.
        EXPECT_EQ(rig.engine->clock().timeScale(), 0.0f);
        EXPECT_TRUE(rig.shown("Pause_Window"));
    }
}

TEST(ShellMenu, TheCreditsFlagIsClearedWhenTheMenuStarts) {
    MenuRig rig;
    // The rig has already run one frame, so this reads the flag after the menu's start.
    EXPECT_FALSE(rig.ui().credits_Window_On);
}

// The seven links are the settings' own, opened through the app's check of the settings.
TEST(ShellMenu, OutsideLinksComeFromTheSettings) {
    std::string error;
    auto settings = app::loadSettings(app::defaultSettingsPath(), error);
    ASSERT_TRUE(settings) << error;
    engine::Log log;
    log.setEcho(false);
    app::GameServices services(*settings, log, false);
    app::CheckedLinks checked(*settings, log);
    headless::RecordingLinks opened;
    // The menu asks the checked opener, which passes accepted addresses on to this recorder. The
    // rig's own recorder is not used here.
    checked.setOpener(&opened);
    const engine::LinkAddresses by_name = services.services().links_by_name;
    MenuRig rig(&checked, by_name);
    // The order must match the expected list below, since the addresses are compared in the order
    // they were opened.
    void (UI_script::*ops[])() = {&UI_script::walkthrough, &UI_script::Home, &UI_script::More_Game_1,
                                  &UI_script::More_Game_2, &UI_script::More_Game_3, &UI_script::More_Game_4,
                                  &UI_script::More_Game_5};
    for (auto op : ops) (rig.ui().*op)();
    const Journal expected{settings->links.at("walkthrough"), settings->links.at("home"),
                           settings->links.at("moreGame1"),   settings->links.at("moreGame2"),
                           settings->links.at("moreGame3"),   settings->links.at("moreGame4"),
                           settings->links.at("moreGame5")};
    EXPECT_EQ(opened.opened, expected);
    // rfind with position 0 can match only at the very start, so this tests for a prefix without
    // searching the rest of the address.
    for (const std::string& url : opened.opened) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    // One click per link and nothing else in the journal.
    EXPECT_EQ(rig.audio.journal, Journal(7, "play click_2.wav"));
    EXPECT_EQ(rig.engine->clock().timeScale(), 1.0f) << "the game neither pauses nor waits";

    // A link missing from the settings is not opened.
    engine::LinkAddresses without_home = by_name;
    without_home.erase("home");
    MenuRig other(&checked, without_home);
    other.ui().Home();
    // Both rigs share this recorder, so the count stays at the seven links the first rig opened.
    EXPECT_EQ(opened.opened.size(), 7u);
    // The line is in the second rig's own log, not in the log given to the settings' services.
    EXPECT_EQ(other.log.lines().back(), "no link set for home");
}

// A link pressed says for a moment that it is opening, in real time, so also in the pause
// window where game time stands still; a link not opened says so, on screen and in the log.
TEST(ShellMenu, ALinkPressedShowsAToastAndARefusedOneIsLogged) {
    // Stands for an opener that turns every address down, so the menu has to report the failure
    // itself.
    struct Refuser final : engine::LinkOpener {
        bool open(const std::string&) override { return false; }
    } refuser;
    struct Case {
        const char* what;
        engine::LinkOpener* opener;
        engine::LinkAddresses links;
        const char* toast;
        const char* logged;  // "" for no line
    };
    const engine::LinkAddresses home{{"home", "https://games.example.com/"}};
    // With no opener given, the rig's recorder accepts the link. The last case has no address for
    // the name, so it is refused before any opener matters, and its log line differs from the
    // opener's refusal.
    const Case cases[] = {
        {"opened", nullptr, home, UI_script::kOpeningText, ""},
        {"refused by the opener", &refuser, home, UI_script::kRefusedText, "could not open the link home"},
        {"not in the settings", nullptr, {}, UI_script::kRefusedText, "no link set for home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRig rig(c.opener, c.links);
        // Paused first, so that game time stands still and a toast timed by it would never fade.
        rig.ui().Pause();
        engine::SceneObject& toast = *rig.engine->scene()->find("Link_Toast");
        EXPECT_FALSE(toast.activeInHierarchy());
        rig.ui().Home();
        EXPECT_TRUE(toast.activeInHierarchy());
        EXPECT_EQ(toast.get<engine::TextLabel>()->text, c.toast);
        const auto& lines = rig.log.lines();
        // *c.logged is the first character, which is 0 for "". So when a line is expected, the
        // last log line must be that line; when none is, the comparison with "" must come out
        // false.
        EXPECT_EQ(!lines.empty() && lines.back() == c.logged, *c.logged != 0);
        // Shown fully (as drawn: opacity clamped to 1) for most of its time, then fading, then
        // gone: in real time, while the pause holds game time.
        const auto drawn = [&](auto* g) { return std::min(g->colour.a, 1.0f); };
        EXPECT_EQ(drawn(toast.get<engine::ImageWidget>()), 1.0f);
        // Stops two frames short of the fade, which leaves a little room for rounding: the toast
        // must still be fully drawn.
        rig.frames(static_cast<int>((engine::Toast::kSeconds - engine::Toast::kFade) * 60) - 2);
        EXPECT_TRUE(toast.activeInHierarchy());
        EXPECT_EQ(drawn(toast.get<engine::TextLabel>()), 1.0f);
        EXPECT_EQ(drawn(toast.get<engine::ImageWidget>()), 1.0f);
        // 15 frames on from two before the fade is about 13 into it, some 0.22 s, so the label
        // must be partly faded. This relies on kFade being longer than that.
        rig.frames(15);
        EXPECT_GT(drawn(toast.get<engine::TextLabel>()), 0.0f);
        EXPECT_LT(drawn(toast.get<engine::TextLabel>()), 1.0f);
        // The toast counts as a running fade, which keeps frames coming even though the paused
        // game changes nothing.
        EXPECT_GT(rig.engine->scene()->fades().running(), 0u) << "frames keep coming";
        // Now about 43 frames, or 0.72 s, past the start of the fade; the toast must have hidden
        // itself by then.
        rig.frames(30);
        EXPECT_FALSE(toast.activeInHierarchy());
    }
}

TEST(ShellMenu, ExitQuitsTheApp) {
    MenuRig rig;
    EXPECT_FALSE(rig.engine->quitRequested());
    // This is the component's own exit, not the C library's: it leaves a request on the engine,
    // and the test process runs on to check it.
    rig.engine->scene()->find("Menu")->get<Quit>()->exit();
    EXPECT_TRUE(rig.engine->quitRequested());
}
