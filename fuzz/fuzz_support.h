// What the fuzz targets, random play and the soak share: the game wired headless as the command
// line wires it (the build's settings, the headless backend, the simulated adverts), a quiet
// log, and inputs written to a scratch file for the readers that take a path.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string_view>
#include <string>
#include <vector>

#include "app/kinds.h"
#include "app/services.h"
#include "app/settings.h"
#include "backends/headless/headless.h"
#include "platform/engine.h"

namespace fuzzing {

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The source tree's settings (its assets, scenes and test fixtures are the inputs of the tools).
inline std::string settingsPath() { return std::string(ESCAPE_ROOT_DIR) + "/assets/settings.json"; }

// The build's settings, read once; a fuzz run without them is a broken set-up, not a finding.
inline const app::Settings& settings() {
    static const app::Settings s = [] {
        std::string error;
        auto loaded = app::loadSettings(settingsPath(), error);
        if (!loaded) {
            std::cerr << "fuzz: " << error << "\n";
            std::abort();
        }
        return *loaded;
    }();
    return s;
}

// The game on the headless backend with the given settings, as a headless run has it; the log
// keeps its lines but prints none.
struct Game {
    engine::Log log;
    headless::Backend backend{60.0f};
    app::GameServices services;
    engine::Engine engine;

    explicit Game(const app::Settings& s = settings())
        : services(s, quiet(log), false), engine(app::registry(), wired(services, backend), s.scenes) {
        engine.setDeterministicLoads(true);
    }

private:
    static engine::Log& quiet(engine::Log& log) {
        log.setEcho(false);
        return log;
    }
    static engine::Services wired(app::GameServices& services, headless::Backend& backend) {
        services.useBackend(backend);
        return services.services();
    }
};

// A file in a private scratch folder that holds the current input, for readers that take a
// path; removed at exit.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name) {
        std::string dir = (std::filesystem::temp_directory_path() / "escape-fuzz-XXXXXX").string();
        if (!::mkdtemp(dir.data())) std::abort();
        _dir = dir;
        _path = (_dir / name).string();
    }
    ~ScratchFile() {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    const std::string& write(const std::string& bytes) {
        std::ofstream(_path, std::ios::binary | std::ios::trunc) << bytes;
        return _path;
    }

private:
    std::filesystem::path _dir;
    std::string _path;
};

// Takes what goes to std::cout and std::cerr while it lives: the checker prints a line per
// fault, and a fuzzer that prints thousands of lines a second spends its time in the terminal.
class Capture {
public:
    Capture() : _out(std::cout.rdbuf(&_text)), _err(std::cerr.rdbuf(&_text)) {}
    ~Capture() {
        std::cout.rdbuf(_out);
        std::cerr.rdbuf(_err);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::string text() const { return _text.str(); }

private:
    std::stringbuf _text;
    std::streambuf* _out;
    std::streambuf* _err;
};

// True when `text` can go to a terminal as it is: no control characters but line ends (text
// from a file is escaped before it is printed or logged).
inline bool printable(std::string_view text) {
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\n') || c == 0x7f) return false;
    return true;
}

}  // namespace fuzzing
