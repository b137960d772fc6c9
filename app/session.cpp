// Saving a session; see session.h.
#include "app/session.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/output_file.h"

namespace app {

namespace fs = std::filesystem;

std::string sessionFolder(const std::string& log_file) {
    if (!log_file.empty()) {
        const fs::path parent = fs::path(log_file).parent_path();
        return parent.empty() ? std::string(".") : parent.string();
    }
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/') return (fs::path(state) / "escape-room").string();
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return (fs::path(home) / ".local" / "state" / "escape-room").string();
    return ".";
}

namespace {

// A name that tells sessions apart by when they were saved (the wall clock is the app's to
// read; nothing of it goes into the script itself).
std::string sessionName(const char* prefix, int attempt) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = prefix;
    name += stamp;
    if (attempt > 0) {
        name += '-';
        name += std::to_string(attempt + 1);
    }
    name += ".txt";
    return name;
}

}  // namespace

bool SessionFiles::save(std::string& where) {
    if (!_recorder) {
        where = "this run keeps no session";
        return false;
    }
    const std::string text = _recorder->script();
    // A download lands among the player's other files: its name says whose it is.
    const std::string download = sessionName("escape-room-session-", 0);
    if (_backend.download(download, text)) {
        where = "downloaded as " + download;
        return true;
    }
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec || !fs::is_directory(_folder, ec)) {
        where = "cannot make the folder " + _folder;
        return false;
    }
    // Never over an earlier session: the first free name of this second.
    fs::path path;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = fs::path(_folder) / sessionName("session-", attempt);
        if (!fs::exists(fs::symlink_status(path, ec))) break;
    }
    std::string error;
    if (!engine::writeWholeFile(path.string(), text, error)) {
        where = "cannot write " + path.string() + ": " + error;
        return false;
    }
    where = "saved to " + path.string();
    return true;
}

}  // namespace app
