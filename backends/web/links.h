// Outside links from the page: each https address (engine::isHttpsUrl) opens in a new tab that
// gets no handle on the game's page (window.open with "noopener"); anything else is refused.
#pragma once

#include <string>

#include "platform/log.h"
#include "platform/services.h"

namespace web {

class PageLinks final : public engine::LinkOpener {
public:
    explicit PageLinks(engine::Log& log) : _log(log) {}
    bool open(const std::string& url) override;

private:
    engine::Log& _log;
};

}  // namespace web
