// The build's settings (assets/settings.json): the scenes of the build, the window, the three
// advert unit identifiers, the seven outside links and the simulated adverts' behaviour.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AdSettings {
    std::string mode = "fill";  // fill, fail, slow, none
    float latency = 1.0f;       // seconds until a load completes
    float slow_latency = 12.0f; // seconds in the slow mode
    std::string failure_message = "No fill";
    // Real seconds after which a full-screen advert closes itself (0: only its close button or
    // Back closes it). Headless runs have no player to press it, so scripts never hang.
    float auto_close_headless = 1.0f;
    float auto_close_window = 0.0f;

    // The auto-close in effect: a person playing in a window closes adverts themselves; with
    // no window, or a script as the only player, they close on their own.
    float autoClose(bool player_closes_adverts) const {
        return player_closes_adverts ? auto_close_window : auto_close_headless;
    }
};

struct Settings {
    std::string assets;                 // the folder that holds scenes/, sprites/, sounds/
    std::vector<std::string> scenes;    // build order, full paths
    int start_scene = 0;
    int window_width = 1280;
    int window_height = 720;
    std::string title = "Escape Room";
    std::map<std::string, std::string> ad_units;  // banner, interstitial, rewarded
    std::map<std::string, std::string> links;     // walkthrough, home, moreGame1..5
    AdSettings ads;
};

// Reads and checks a settings file. Links must be https; a fault gives nullopt and `error`.
std::optional<Settings> loadSettings(const std::string& path, std::string& error);

// Where the game finds its settings, and with them its assets, when no --settings is given:
// the first of <exe_dir>/../share/escape-room/settings.json (an installed game),
// <exe_dir>/assets/settings.json (a build tree, whose assets/ links to the source's, or a
// folder unpacked with its assets beside the program), and assets/settings.json in the
// working folder. Nothing compiled in names the source tree, so a built game runs from
// wherever it is put.
std::string findSettings(const std::filesystem::path& exe_dir);
std::string defaultSettingsPath();  // findSettings() for the running program

}  // namespace app
