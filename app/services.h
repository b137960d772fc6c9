// The platform services the game runs with: the backend's, the links checked against the
// settings before any is opened, and the simulated adverts.
#pragma once

#include <memory>

#include "backends/ads/simulated_service.h"
#include "app/settings.h"
#include "platform/backend.h"
#include "platform/engine.h"

namespace app {

// Opens only addresses that the settings list, and only https ones.
class CheckedLinks final : public engine::LinkOpener {
public:
    CheckedLinks(const Settings& settings, engine::Log& log) : _settings(settings), _log(log) {}
    void setOpener(engine::LinkOpener* opener) { _opener = opener; }
    bool open(const std::string& url) override;

private:
    const Settings& _settings;
    engine::Log& _log;
    engine::LinkOpener* _opener = nullptr;
};

class GameServices {
public:
    // `player_closes_adverts`: a person plays in a window, and the adverts wait for them
    // (autoCloseWindow); else they close on their own as headless ones do (autoCloseHeadless).
    GameServices(const Settings& settings, engine::Log& log, bool player_closes_adverts);
    // The backend's sound, links and sprites; without one there is silence and no link opens.
    void useBackend(engine::Backend& backend);
    engine::Services services();

    // What a window draws over the canvas (banner, full-screen advert) and where its presses
    // go first: `ads().click(canvas_point)`.
    simulated_ads::SimulatedAdService& ads() { return _ads; }

private:
    const Settings& _settings;
    engine::Log& _log;
    CheckedLinks _links;
    simulated_ads::SimulatedAdService _ads;
    engine::Backend* _backend = nullptr;
};

}  // namespace app
