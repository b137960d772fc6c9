// A player's session recorded in a real window and replayed headless: the recording ends where
// the window run stood (its own end checks hold), and the replay's last frame is the window's,
// pixel for pixel. Runs under xvfb-run; skipped without a display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli_support.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct WindowRun {
    const char* what;
    const char* script;       // under tests/
    bool window_passes;       // the script's own expectations hold in the window
};

// The escape walkthrough as written, and a player's mix: a refused drop, a pause, a tap to use
// and the rewarded advert closed by its X.
const WindowRun kRuns[] = {
    {"the escape walkthrough", "walkthroughs/escape.txt", true},
    {"a refused drop, a pause, a tap to use, an advert closed", "fixtures/session_mix.txt", true},
};

TEST(SessionRecorderWindow, AWindowRunReplaysHeadlessToTheSameEndState) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dir = fs::path(::testing::TempDir()) / ("session-window-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const WindowRun& run : kRuns) {
        SCOPED_TRACE(run.what);
        const std::string script = std::string(ESCAPE_TEST_DIR) + "/" + run.script;
        const fs::path rec = dir / "recorded.txt", shot_window = dir / "window.png", shot_replay = dir / "replay.png";
        const auto played = testing_support::invoke("--software --script " + script + " --record " + rec.string() +
                                                    " --screenshot " + shot_window.string());
        // A script is a window's only player, so its adverts close as headless ones do: the
        // walkthrough passes in the window as it does headless, and the replay ends there too.
        if (run.window_passes) {
            EXPECT_EQ(played.status, 0) << played.output;
        }
        const std::string recorded = slurp(rec);
        EXPECT_NE(recorded.find("\nexpect field Main_Script.finished yes\n"), std::string::npos) << recorded;
        const auto replayed = testing_support::invoke("--headless --script " + rec.string() + " --screenshot " +
                                                      shot_replay.string());
        EXPECT_EQ(replayed.status, 0) << replayed.output;
        EXPECT_TRUE(slurp(shot_window) == slurp(shot_replay)) << "the last frames differ";
    }
    unsetenv("SDL_AUDIODRIVER");
    fs::remove_all(dir);
}

}  // namespace
