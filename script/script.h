// Walkthrough scripts: one command per line, `#` comments. The runner drives the engine frame
// by frame and checks expectations; it plays the same with or without a window (a window
// passes a hook that draws after every frame).
//
// Exit statuses: 0 every expectation held; 1 one did not ("FILE:LINE: expected ..., got ...");
// 2 a malformed line or an unknown target ("FILE:LINE: ...").
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace script {

struct ScriptHooks {
    // Runs after every frame (a window draws and presents here).
    std::function<void()> after_frame;
    // Writes the current frame to a PNG; false with a message when it cannot.
    std::function<bool(const std::string& path, std::string& error)> screenshot;
};

struct ScriptResult {
    int status = 0;
    std::string message;  // empty on success
};

ScriptResult runScriptFile(engine::Engine& engine, const std::string& path, float fps,
                           const ScriptHooks& hooks = {});
ScriptResult runScriptText(engine::Engine& engine, const std::string& text,
                           const std::string& file, float fps, const ScriptHooks& hooks = {});

}  // namespace script
