// A player's session written as a walkthrough script, so that `--script` replays it headless.
//
// The recorder watches the input that reaches the engine (an engine::InputObserver), not the
// game's state: each press, move, release and key becomes the runner's raw command at its
// canvas position (`down x,y`, `move x,y`, `up x,y`, `key NAME`), and the time between two of
// them becomes `frames N` at the run's frame rate. The header names what else the replay must
// match: the scene the run started in and how its adverts behave (`# ads:` and
// `# ads auto-close:`, read by the runner's caller like `# scene:`). At the end, checks of
// where the run stood (every flag of the scene's single components, the pictures their image
// fields show, the length of their lists) make a replay that drifts say where.
//
// Timing. A raw command runs one frame, so events given within one frame of the run replay in
// successive frames; the frames after them absorb the difference. Time is the engine's real
// time (its clamped frame deltas), so a window's irregular frames map onto the replay's steady
// ones. A scene asked for in the background arrives when it is ready in a window but one
// frame after the request in a replay, so the recorder counts time after a swap from the swap.
//
// Lines go to a file as they are made, each flushed (a crash or a kill leaves a usable script
// up to the last action), and to memory, where only the last `keep_seconds` of play stay (the
// oldest dropped; the script then says so and no longer replays from the start).
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/input.h"

namespace engine {
class Engine;
}

namespace script {

struct RecordingSetup {
    std::string scene = "1";      // what `# scene:` names: a build index or a scene file
    std::string ads_mode;         // fill, fail, slow or none
    double ads_auto_close = 0.0;  // seconds a full-screen advert stays; 0: until closed
    float fps = 60.0f;            // the rate `frames N` counts at
    double keep_seconds = 3600.0; // of play kept in memory
};

class SessionRecorder final : public engine::InputObserver {
public:
    SessionRecorder(engine::Engine& engine, RecordingSetup setup);
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Also writes every line to `path` as it is made (a new or emptied regular file); false with
    // `error` when it cannot be opened.
    bool writeTo(const std::string& path, std::string& error);
    // The lines still pending go out, then the end checks; the file is closed. Idempotent.
    void finish();
    // The script of the play kept in memory, ending with the checks of the state now.
    std::string script() const;

    void pointer(const engine::PointerEvent& e) override;
    void key(const std::string& name) override;
    void sceneRequested() override;
    void sceneSwapping() override;

private:
    struct Line {
        double real_time;
        std::string text;
    };
    long long replayFrame() const;
    void event(std::string command);
    // `frames N` up to `frame` of the replay where needed, then the command, which runs one.
    void writeAt(long long frame, const std::string& command);
    void flushPending();
    void emit(const std::string& text);
    std::vector<std::string> header() const;

    engine::Engine& _engine;
    RecordingSetup _setup;
    std::FILE* _file = nullptr;
    std::deque<Line> _lines;  // the body kept in memory
    bool _dropped = false;    // the oldest lines were dropped
    long long _script_frames = 0;  // frames a replay has run by the end of the lines so far
    // Real time and replay frame that the count is taken from (the start, or the last swap).
    double _base_real = 0.0;
    long long _base_frame = 0;
    long long _request_frame = -1;  // replay frame of the last background scene request
    // A move waits for the next event: moves within one frame of the run merge into one.
    std::string _pending_move;
    long long _pending_frame = -1;
    bool _pressed = false;
};

// The checks of where a run stands, as script lines: every flag of the scene's single
// components, the sprite of each image they hold in an image field, the length of each list.
std::vector<std::string> stateChecks(engine::Engine& engine);

}  // namespace script
