// The command line: `escape-room [options]`.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    bool check = false;
    bool solve = false;  // print a walkthrough from the scene's start to the escape
    bool fullscreen = false;
    bool software = false;
    std::vector<std::string> check_files;
    std::string script;
    std::string scene;  // a build index or a scene file; empty for the build's start scene
    float fps = 60.0f;
    std::string log_file;
    std::string settings_file;
    std::string ads_mode;  // fill, fail, slow, none; empty for the settings' own
    std::string screenshot;
    std::string record;  // the file the run's session is written to as it plays
    long frames = -1;  // without a script: frames to run (-1: until the game quits)
};

// Parses argv; nullopt with `error` set when the command line is wrong.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* helpText();

}  // namespace app
