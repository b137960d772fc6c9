// The session recorder; see recorder.h.
#include "script/recorder.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <variant>

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/engine.h"
#include "platform/widgets.h"
#include "script/words.h"

namespace script {

namespace {

// A canvas coordinate as the runner reads it: at most two decimals, no trailing zeros.
std::string coordinate(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string point(engine::Vec2 p) { return coordinate(p.x) + "," + coordinate(p.y); }

// A key name is one word of letters, digits and a few marks; anything else is not replayable.
bool plainWord(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '+')) return false;
    return true;
}

// A file for the script, written line by line: only a new file or a regular one (never a
// device, a pipe or a folder, where a player's typo would block the game or write elsewhere).
std::FILE* openScript(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto st = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st)) {
        error = path + " is not a regular file";
        return nullptr;
    }
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) error = "cannot write " + path;
    return f;
}

}  // namespace

SessionRecorder::SessionRecorder(engine::Engine& engine, RecordingSetup setup)
    : _engine(engine), _setup(std::move(setup)) {
    if (!(_setup.fps > 0.0f)) _setup.fps = 60.0f;
    _engine.setInputObserver(this);
}

SessionRecorder::~SessionRecorder() {
    _engine.setInputObserver(nullptr);
    if (_file) std::fclose(_file);
}

bool SessionRecorder::writeTo(const std::string& path, std::string& error) {
    std::FILE* f = openScript(path, error);
    if (!f) return false;
    if (_file) std::fclose(_file);
    _file = f;
    for (const std::string& line : header()) std::fprintf(_file, "%s\n", line.c_str());
    for (const Line& line : _lines) std::fprintf(_file, "%s\n", line.text.c_str());
    std::fflush(_file);
    return true;
}

std::vector<std::string> SessionRecorder::header() const {
    std::vector<std::string> h = {
        "# A session recorded as it was played; replay it with --script.",
        "# scene: " + _setup.scene,
        "# ads: " + _setup.ads_mode,
        "# ads auto-close: " + coordinate(static_cast<float>(_setup.ads_auto_close)),
        "# frames at " + coordinate(_setup.fps) + " a second (replay with --fps " + coordinate(_setup.fps) + ")",
    };
    return h;
}

long long SessionRecorder::replayFrame() const {
    return _base_frame + std::llround((_engine.clock().realTime() - _base_real) * _setup.fps);
}

void SessionRecorder::emit(const std::string& text) {
    const double now = _engine.clock().realTime();
    _lines.push_back({now, text});
    while (!_lines.empty() && _lines.front().real_time < now - _setup.keep_seconds) {
        _lines.pop_front();
        _dropped = true;
    }
    if (_file) {
        std::fprintf(_file, "%s\n", text.c_str());
        std::fflush(_file);
    }
}

void SessionRecorder::event(std::string command) {
    const long long at = replayFrame();
    const bool move = command.starts_with("move ");
    if (move && !_pending_move.empty() && _pending_frame == at) {
        _pending_move = std::move(command);
        return;
    }
    // A press sets the pointer's position itself: a move just before it in the same frame, with
    // nothing held, changes nothing the frame sees (hover is taken once a frame), so it goes.
    if (command.starts_with("down ") && !_pressed && _pending_frame == at) _pending_move.clear();
    flushPending();
    if (command.starts_with("down ")) _pressed = true;
    if (command.starts_with("up ")) _pressed = false;
    if (move) {
        _pending_move = std::move(command);
        _pending_frame = at;
        return;
    }
    writeAt(at, command);
}

void SessionRecorder::writeAt(long long frame, const std::string& command) {
    if (const long long gap = frame - _script_frames; gap > 0) {
        emit("frames " + std::to_string(gap));
        _script_frames += gap;
    }
    emit(command);
    _script_frames += 1;  // a raw command runs one frame
}

void SessionRecorder::flushPending() {
    if (_pending_move.empty()) return;
    std::string move = std::move(_pending_move);
    _pending_move.clear();
    writeAt(_pending_frame, move);
}

void SessionRecorder::pointer(const engine::PointerEvent& e) {
    using T = engine::PointerEvent::Type;
    switch (e.type) {
        case T::Down: event("down " + point(e.pos)); break;
        case T::Move: event("move " + point(e.pos)); break;
        case T::Up: event("up " + point(e.pos)); break;
        case T::Leave: break;  // the script has no command for a pointer that left the window
    }
}

void SessionRecorder::key(const std::string& name) {
    if (plainWord(name)) event("key " + name);
}

void SessionRecorder::sceneRequested() { _request_frame = std::max(replayFrame(), _script_frames); }

void SessionRecorder::sceneSwapping() {
    // A replay swaps the scene in at the start of the frame after the request.
    flushPending();
    _base_frame = _request_frame >= 0 ? _request_frame : replayFrame();
    _base_real = _engine.clock().realTime();
    _request_frame = -1;
}

void SessionRecorder::finish() {
    if (!_file) return;
    flushPending();
    // The play after the last input, so that the checks see the frame the run ended on.
    if (const long long rest = replayFrame() - _script_frames; rest > 0) {
        emit("frames " + std::to_string(rest));
        _script_frames += rest;
    }
    std::fprintf(_file, "# where the run stood at its end\n");
    for (const std::string& line : stateChecks(_engine)) std::fprintf(_file, "%s\n", line.c_str());
    std::fclose(_file);
    _file = nullptr;
}

std::string SessionRecorder::script() const {
    std::string out;
    for (const std::string& line : header()) out += line + "\n";
    if (_dropped)
        out += "# only the last " + coordinate(static_cast<float>(_setup.keep_seconds / 60.0)) +
               " minutes of play were kept: this no longer replays from the start\n";
    for (const Line& line : _lines) out += line.text + "\n";
    long long frames = _script_frames;
    if (!_pending_move.empty()) {
        const long long gap = _pending_frame - frames;
        if (gap > 0) out += "frames " + std::to_string(gap) + "\n";
        out += _pending_move + "\n";
        frames = std::max(frames, _pending_frame) + 1;
    }
    if (const long long rest = replayFrame() - frames; rest > 0) out += "frames " + std::to_string(rest) + "\n";
    out += "# where the run stood when it was saved\n";
    for (const std::string& line : stateChecks(_engine)) out += line + "\n";
    return out;
}

std::vector<std::string> stateChecks(engine::Engine& engine) {
    std::vector<std::string> lines;
    engine::Scene* scene = engine.scene();
    if (!scene) return lines;
    // Kinds in scene order, each with the one component of it or null when there are several.
    std::vector<std::string> kinds;
    std::map<std::string, engine::Component*> single;
    for (const engine::SceneObject* o : scene->ordered())
        for (const auto& c : o->components()) {
            auto [it, fresh] = single.emplace(c->kind(), c.get());
            if (fresh)
                kinds.push_back(c->kind());
            else
                it->second = nullptr;
        }
    for (const std::string& kind : kinds) {
        const engine::Component* c = single[kind];
        if (!c) continue;
        for (const engine::FieldDesc& f : c->schema().fields) {
            if (!f.get) continue;
            const std::string ref = kind + "." + f.name;
            const engine::FieldValue v = f.get(*c);
            if (f.type == "flag" && std::holds_alternative<bool>(v)) {
                lines.push_back("expect field " + ref + (std::get<bool>(v) ? " yes" : " no"));
            } else if (f.type == engine::ImageWidget::kKind && std::holds_alternative<engine::SceneObject*>(v)) {
                const engine::SceneObject* o = std::get<engine::SceneObject*>(v);
                if (const auto* img = o ? o->get<engine::ImageWidget>() : nullptr)
                    lines.push_back("expect sprite " + ref + " " + detail::quote(img->sprite));
            } else if (f.type.starts_with("list of ") && std::holds_alternative<int>(v)) {
                lines.push_back("expect field " + ref + " " + std::to_string(std::get<int>(v)));
            }
        }
    }
    return lines;
}

}  // namespace script
