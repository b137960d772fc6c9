// Random play of the shipped room, headless. Each session is a walkthrough script made up as
// it plays (see random_play.h), written line by line before the line runs, so that even a
// session that crashes leaves its script behind; the room's invariants are checked after every
// frame (room_invariants.h). A kept script plays again, with the same checks, through --replay.
//
//   monkey [--seed S] [--sessions N] [--steps N] [--ads MODE] [--out DIR] [--keep yes]
//   monkey --replay FILE
//
// Sessions use seeds S to S+N-1 and the advert modes in turn (fill, fail, slow, none) unless
// --ads names one. A session that holds leaves no file (unless --keep yes) and a line on standard
// output (its length, whether it got out of the room); a failing one keeps DIR/session-S.txt.
// Exit statuses: 0 every session held; 1 an invariant broke (FILE:LINE: and the rule);
// 2 a bad command line, a set-up fault or a line the runner refused.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/random_play.h"
#include "fuzz/room_invariants.h"
#include "platform/files.h"
#include "script/script.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kModes[] = {"fill", "fail", "slow", "none"};
constexpr const char* kAdsMark = "# ads: ";
constexpr int kRoom = 1;  // the room's build index

struct Failure {
    int status = 0;
    std::string message;
};

// One session's game: the room headless under the given advert mode, with its watch.
class Session {
public:
    Session(const std::string& ads_mode, std::string file) : _settings(fuzzing::settings()), _file(std::move(file)) {
        _settings.ads.mode = ads_mode;
        _game.emplace(_settings);
        _hooks.after_frame = [this] {
            if (_broken.empty()) _broken = _watch.check(_game->engine.scene());
        };
    }
    bool start() {
        if (!_game->engine.loadScene(kRoom)) return false;
        _known = script::knowledgeOf(_game->engine);
        return true;
    }
    // After the player quit, the session goes on in a new game, as a player who starts the
    // game again would.
    bool restart() {
        _game.reset();
        _game.emplace(_settings);
        _watch = {};
        return start();
    }
    engine::Engine& engine() { return _game->engine; }

    // Plays one line; a failure names the line.
    std::optional<Failure> play(const std::string& line, int number) {
        const script::ScriptResult r =
            script::runScript(engine(), script::parseScript(line + "\n", _file, _known), 60.0f, _hooks);
        const std::string at = _file + ":" + std::to_string(number) + ": ";
        _escaped = _escaped || _watch.escaped();
        if (!_broken.empty()) return Failure{1, at + _broken};
        if (r.status != 0) {
            // The message names line 1 of the one-line text; give the line of the file.
            const auto colon = r.message.find(": ");
            return Failure{r.status, at + (colon == std::string::npos ? r.message : r.message.substr(colon + 2))};
        }
        return std::nullopt;
    }
    // Whether any game of the session got out of the room.
    bool escaped() const { return _escaped; }
    // Starts a new game when the player quit; false when that fails.
    bool carryOn() { return !engine().quitRequested() || restart(); }

private:
    app::Settings _settings;
    std::string _file;
    std::optional<fuzzing::Game> _game;
    script::Knowledge _known;  // what the line checks rely on, taken once per game
    monkey::RoomWatch _watch;
    std::string _broken;
    bool _escaped = false;
    script::ScriptHooks _hooks;
};

std::vector<std::string> solution() {
    std::string error;
    const std::string path = std::string(ESCAPE_ROOT_DIR) + "/tests/walkthroughs/escape.txt";
    auto text = engine::readBoundedFile(path, engine::kMaxScriptBytes, error);
    if (!text) {
        std::cerr << "monkey: " << path << ": " << error << "\n";
        std::exit(2);
    }
    return monkey::actions(*text);
}

// Makes up and plays one session, writing its script to `path`; removes it when it held.
int generated(std::uint64_t seed, int steps, const std::string& ads_mode, const std::string& path,
              bool keep) {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        std::cerr << "monkey: cannot write " << path << "\n";
        return 2;
    }
    out << "# Random play of the room, seed " << seed << ". Play it again: monkey --replay FILE\n"
        << kAdsMark << ads_mode << "\n";
    int number = 2;
    Session session(ads_mode, path);
    if (!session.start()) {
        std::cerr << "monkey: the room did not load\n";
        return 2;
    }
    monkey::RandomPlay play(seed);
    auto run = [&](const std::string& line) {
        out << line << "\n" << std::flush;
        return session.play(line, ++number);
    };
    std::vector<std::string> lines = play.opening(solution());
    const std::size_t total = lines.size() + static_cast<std::size_t>(steps);
    for (std::size_t i = 0; i < total; ++i) {
        if (!session.carryOn()) return 2;
        if (auto f = run(i < lines.size() ? lines[i] : play.next(*session.engine().scene()))) {
            std::cerr << f->message << "\n";
            return f->status;
        }
    }
    out.close();
    if (!keep) fs::remove(path);
    std::cout << "session " << seed << " (adverts " << ads_mode << "): " << number - 2 << " lines, "
              << (session.escaped() ? "escaped" : "still inside") << "\n";
    return 0;
}

// Plays a kept script. Lines that the runner refuses are skipped: a script with lines taken out
// may name a menu button that no longer shows.
int replay(const std::string& path) {
    std::string error;
    auto text = engine::readBoundedFile(path, engine::kMaxScriptBytes, error);
    if (!text) {
        std::cerr << "monkey: " << path << ": " << error << "\n";
        return 2;
    }
    std::string mode = "fill";
    std::istringstream in(*text);
    std::vector<std::pair<int, std::string>> lines;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.rfind(kAdsMark, 0) == 0) mode = line.substr(std::string(kAdsMark).size());
        const auto first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] != '#') lines.emplace_back(number, line);
    }
    Session session(mode, path);
    if (!session.start()) {
        std::cerr << "monkey: the room did not load\n";
        return 2;
    }
    for (const auto& [number, l] : lines) {
        if (!session.carryOn()) return 2;
        if (auto f = session.play(l, number)) {
            std::cerr << f->message << "\n";
            if (f->status == 1) return 1;
        }
    }
    return 0;
}

int usage() {
    std::cerr << "usage: monkey [--seed S] [--sessions N] [--steps N] [--ads MODE] [--out DIR] [--keep yes]\n"
                 "       monkey --replay FILE\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::uint64_t seed = 1;
    long sessions = 1, steps = 80;
    std::string ads, out = ".";
    bool keep = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) return usage();
        const std::string& v = args[++i];
        try {
            if (a == "--replay") return replay(v);
            if (a == "--seed") seed = std::stoull(v);
            else if (a == "--sessions") sessions = std::stol(v);
            else if (a == "--steps") steps = std::stol(v);
            else if (a == "--ads") ads = v;
            else if (a == "--out") out = v;
            else if (a == "--keep" && (v == "yes" || v == "no")) keep = v == "yes";
            else return usage();
        } catch (const std::exception&) {
            return usage();
        }
    }
    if (sessions < 1 || steps < 1 || steps > 100000) return usage();
    if (!ads.empty() && ads != "fill" && ads != "fail" && ads != "slow" && ads != "none") return usage();
    std::error_code ec;
    fs::create_directories(out, ec);
    int status = 0;
    for (long n = 0; n < sessions; ++n) {
        const std::uint64_t s = seed + static_cast<std::uint64_t>(n);
        const std::string mode = ads.empty() ? kModes[s % std::size(kModes)] : ads;
        const std::string path = (fs::path(out) / ("session-" + std::to_string(s) + ".txt")).string();
        const int r = generated(s, static_cast<int>(steps), mode, path, keep);
        if (r != 0 && status != 2) status = r;
    }
    return status;
}
