// Walkthrough scripts: one command per line, `#` comments. The runner drives the engine frame
// by frame and checks expectations; it plays the same with or without a window (a window
// passes a hook that draws after every frame).
//
// Entry points:
//   parseScript(text, file, known)  text to commands, or the first malformed line. Pure: it
//                                   needs no engine, so a fuzz target can call it with an empty
//                                   Knowledge (shape, numbers and yes/no only) or with one.
//   knowledgeOf(engine)             what can be checked before a script runs: the engine's
//                                   component kinds and the object names of its build's scenes.
//   runScript(engine, parsed, ...)  plays commands that parseScript returned.
//   runScriptText / runScriptFile   parse against knowledgeOf(engine), then play.
//   sceneOf(text) / sceneOfFile     the scene a walkthrough's `# scene:` line names.
//
// Exit statuses: 0 every expectation held; 1 one did not ("FILE:LINE: expected ..., got ...");
// 2 a malformed line or an unknown target ("FILE:LINE: ...", "FILE:0: ..." for an unreadable
// file). Every line is checked before the first one runs; what only the running game can tell
// (whether an object is in the scene at that moment, showing, or bound) is checked when its
// line runs.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class Registry;
}  // namespace engine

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

// What the checks before the first line may rely on. A missing part skips its checks.
struct Knowledge {
    const engine::Registry* registry = nullptr;  // kinds, fields and operations
    // Names of objects some scene of the build holds, and of objects inside spawn templates
    // (their copies are named NAME#N).
    std::optional<std::set<std::string, std::less<>>> objects;
    std::set<std::string, std::less<>> spawnable;
};

struct Word {
    std::string text;
    bool quoted = false;
};

// One line's command, as parseScript returns it (runScript relies on its checks).
struct Command {
    int line = 0;
    int row = 0;             // its row of the runner's command table
    std::string name;        // "click", "expect colour"
    std::vector<Word> args;  // the words after the name, quotes removed
};

struct ParsedScript {
    std::string file;
    std::vector<Command> commands;
    std::string error;  // "FILE:LINE: ..." for the first malformed line; empty when sound
};

// Limits that keep every number a script gives inside what the runner can represent.
inline constexpr double kMaxFrames = 1e10;  // about five years at 60 frames a second
inline constexpr double kMaxFps = 1000.0;   // --fps takes the same range
inline constexpr double kMaxSeconds = kMaxFrames / kMaxFps;
inline constexpr double kMaxReal = 1e9;  // x,y and colour channels (read as floats)

// Walkthroughs without a `# scene:` line play build index 1, the room.
inline constexpr const char* kDefaultScene = "1";

ParsedScript parseScript(std::string_view text, const std::string& file, const Knowledge& known = {});
Knowledge knowledgeOf(engine::Engine& engine);
ScriptResult runScript(engine::Engine& engine, const ParsedScript& parsed, float fps,
                       const ScriptHooks& hooks = {});

ScriptResult runScriptFile(engine::Engine& engine, const std::string& path, float fps,
                           const ScriptHooks& hooks = {});
ScriptResult runScriptText(engine::Engine& engine, const std::string& text, const std::string& file,
                           float fps, const ScriptHooks& hooks = {});

// The value of the first `# scene: N` (or `# scene: FILE`) line; kDefaultScene when there is
// none or the file cannot be read (running it then reports why).
std::string sceneOf(std::string_view text);
// The value of the first `# TAG: VALUE` line ("" when there is none): a recorded session's
// `# ads:` and `# ads auto-close:`.
std::string headerOf(std::string_view text, std::string_view tag);
std::string sceneOfFile(const std::string& path);

}  // namespace script
