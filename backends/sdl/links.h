// Outside links handed to the system's browser. Only https addresses (engine::isHttpsUrl) are
// handed on; anything else is refused, whoever asks.
#pragma once

#include <string>

#include "platform/log.h"
#include "platform/services.h"

namespace sdl {

// The window's link service: SDL_OpenURL for https links, refusals and failures logged.
class SystemLinks final : public engine::LinkOpener {
public:
    explicit SystemLinks(engine::Log& log) : _log(log) {}
    bool open(const std::string& url) override;

private:
    engine::Log& _log;
};

}  // namespace sdl
