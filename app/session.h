// Where a saved session goes: the run's recorded script (script/recorder.h) written beside the
// log on a desktop, or handed to the player as a download by a platform without files of its
// own. Nothing is written until the player asks.
#pragma once

#include <string>

#include "platform/backend.h"
#include "platform/services.h"
#include "script/recorder.h"

namespace app {

// The folder of the log file when the log goes to one; else $XDG_STATE_HOME/escape-room (by
// default ~/.local/state/escape-room), the per-user place for what a program keeps of a run.
std::string sessionFolder(const std::string& log_file);

class SessionFiles final : public engine::SessionKeeper {
public:
    SessionFiles(engine::Backend& backend, std::string folder) : _backend(backend), _folder(std::move(folder)) {}
    void setRecorder(const script::SessionRecorder* recorder) { _recorder = recorder; }
    bool save(std::string& where) override;

private:
    engine::Backend& _backend;
    std::string _folder;
    const script::SessionRecorder* _recorder = nullptr;
};

}  // namespace app
