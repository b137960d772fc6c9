// The simulated advertising service: test adverts with no network. Loads complete (or fail)
// after a latency; every event reaches its handlers through pump(), on the main thread between
// frames. It shows a banner at the foot of the canvas and full-screen interstitial and rewarded
// adverts with a close button; it draws nothing itself but says what is showing, so that a
// window can draw it, and takes clicks on the close button through click().
//
// Modes: fill (every load completes after `latency`), slow (after `slow_latency`), fail (every
// load fails after `latency` with `failure_message`), none (no advert ever arrives: loads
// neither complete nor fail, as on a device without the advertising service). A new load request
// supersedes one in flight; a loaded advert stays ready while it reloads; a shown advert is
// spent (not loaded, its load in flight dropped). A rewarded advert counts down
// `reward_seconds`, then grants its reward and only then shows its close button; closed before
// that (Back, or closing by itself), it still grants the reward just before it closes. Its
// words promise nothing: the reward is whatever the app makes of it.
//
// Ownership: the service keeps only weak references. An advert lives as long as the component
// that holds it; once dropped, its pending events are never delivered, so no handler can outlive
// the component it calls into.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads.h"
#include "platform/types.h"

namespace simulated_ads {

enum class AdMode { Fill, Fail, Slow, None, AdMode_COUNT };

// The modes' names, as the command line and the settings spell them, in the enum's order.
inline constexpr std::array<std::string_view, 4> kAdModeNames = {"fill", "fail", "slow", "none"};
static_assert(kAdModeNames.size() == static_cast<std::size_t>(AdMode::AdMode_COUNT));

std::optional<AdMode> parseAdMode(std::string_view text);
// "fill, fail, slow or none", for messages that list the choices.
std::string adModeChoices();

struct SimulatedAdConfig {
    AdMode mode = AdMode::Fill;
    double latency = 1.0;        // real seconds from a load request to its result
    double slow_latency = 12.0;  // the same in the slow mode
    std::string failure_message = "No fill";
    // Real seconds after which a full-screen advert closes itself; 0 keeps it up until its
    // close button is pressed or closeAll() runs. Headless runs set it, so scripts cannot hang.
    double auto_close = 0.0;
    engine::AdReward reward{"coins", 10.0};
    // Real seconds a rewarded advert plays before it grants its reward and shows its close
    // button, as a real one does at the end of its video.
    double reward_seconds = 5.0;
    // The sprite a full-screen advert's close button shows; "" for the backend's own.
    std::string close_sprite;
};

// A rectangle in canvas pixels (1920x1080, y down), from its top-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool contains(engine::Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool operator==(const Rect&) const = default;
};

enum class AdKind { Banner, Interstitial, Rewarded };

struct BannerOverlay {
    Rect rect;
    std::string text;
    std::string unit_id;
};

struct FullScreenOverlay {
    AdKind kind = AdKind::Interstitial;
    Rect rect;          // the whole canvas
    std::string title;  // e.g. "Test advert"
    std::string text;   // what the advert says
    std::string note;   // a line under it: a rewarded advert's countdown, then its reward
    Rect close_button;  // empty while none is shown
    std::string unit_id;
};

class SimulatedAdvert;

class SimulatedAdService final : public engine::AdService {
public:
    static constexpr float kSmartBannerHeight = 90.0f;

    explicit SimulatedAdService(SimulatedAdConfig config = {});
    ~SimulatedAdService() override;
    SimulatedAdService(const SimulatedAdService&) = delete;
    SimulatedAdService& operator=(const SimulatedAdService&) = delete;

    std::shared_ptr<engine::Advert> createBanner(const std::string& unit_id, engine::AdSize size,
                                                 engine::BannerPosition position) override;
    std::shared_ptr<engine::Advert> createInterstitial(const std::string& unit_id) override;
    std::shared_ptr<engine::Advert> createRewarded(const std::string& unit_id) override;
    void pump(double real_time) override;
    bool fullScreenShowing() const override;
    engine::AdOverlay overlay() const override;
    bool back() override;
    double untilOverlayChanges(double real_time) const override;

    // What is on screen now, for drawing: the newest loaded banner, and the full-screen advert.
    std::optional<BannerOverlay> banner() const;
    std::optional<FullScreenOverlay> fullScreen() const;
    // A press at a canvas point. True when an advert took it: anywhere while a full-screen
    // advert is up (its close button closes it), or on the banner (which opens it).
    bool click(engine::Vec2 canvas) override;
    // Closes a full-screen advert at once, as if its close button had been pressed.
    void closeAll();

    const SimulatedAdConfig& config() const { return _config; }
    void setMode(AdMode mode) { _config.mode = mode; }
    // Adverts still held by someone; stays flat however many have been created and dropped.
    std::size_t liveAdverts() const;

private:
    friend class SimulatedAdvert;
    struct Pending {
        double due = 0.0;
        std::uint64_t seq = 0;
        std::weak_ptr<SimulatedAdvert> advert;
        bool load_result = false;  // a load finishing, rather than a plain event
        unsigned load_serial = 0;  // which request of the advert it answers
        engine::AdEvent event = engine::AdEvent::Loaded;
        std::string message;
        engine::AdReward reward;
        bool operator>(const Pending& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };

    std::shared_ptr<engine::Advert> make(AdKind kind, const std::string& unit_id, engine::AdSize size,
                                         engine::BannerPosition position);
    void requestLoad(SimulatedAdvert& advert);
    void requestShow(SimulatedAdvert& advert);
    void released(SimulatedAdvert& advert);
    void queue(SimulatedAdvert& advert, engine::AdEvent event, std::string message = {},
               engine::AdReward reward = {});
    void closeShowing();
    void grant(SimulatedAdvert& advert);
    bool counting(const SimulatedAdvert& advert) const;
    Rect bannerRect(const SimulatedAdvert& advert) const;

    SimulatedAdConfig _config;
    double _now = 0.0;
    std::uint64_t _seq = 0;
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> _queue;
    std::vector<std::weak_ptr<SimulatedAdvert>> _adverts;  // in creation order
    std::weak_ptr<SimulatedAdvert> _showing;
    double _shown_at = 0.0;
};

}  // namespace simulated_ads
