// Outside links handed to the system's browser. Only https addresses (engine::isHttpsUrl) are
// handed on; anything else is refused, whoever asks. A refusal and a failure of the system's
// opener are each logged with the address, so a link that did not open always says so.
#pragma once

#include <functional>
#include <string>

#include "platform/log.h"
#include "platform/services.h"

namespace sdl {

// The window's link service: SDL_OpenURL for https links, refusals and failures logged.
class SystemLinks final : public engine::LinkOpener {
public:
    // Hands an address to the system: true once handed on, else false with the reason.
    using SystemOpener = std::function<bool(const std::string& url, std::string& error)>;
    static bool openWithSdl(const std::string& url, std::string& error);

    explicit SystemLinks(engine::Log& log, SystemOpener opener = openWithSdl)
        : _log(log), _opener(std::move(opener)) {}
    bool open(const std::string& url) override;

private:
    engine::Log& _log;
    SystemOpener _opener;
};

}  // namespace sdl
