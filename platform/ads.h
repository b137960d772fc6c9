// The mobile advertising service as the game sees it: banner, interstitial and rewarded
// adverts, created for an ad unit identifier, with events, loading and showing. Events reach
// the handlers on the main thread between frames (the engine pumps the service).
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/input.h"
#include "platform/types.h"

namespace engine {

struct AdRequest {};  // built empty: no keywords, targeting or extras

struct AdReward {
    std::string type;
    double amount = 0.0;
};

enum class AdEvent { Loaded, FailedToLoad, Opening, Closed, LeavingApplication, FailedToShow, EarnedReward };

// A short name of an event, for journals and messages.
inline const char* adEventName(AdEvent e) {
    switch (e) {
        case AdEvent::Loaded: return "loaded";
        case AdEvent::FailedToLoad: return "failed";
        case AdEvent::Opening: return "opening";
        case AdEvent::Closed: return "closed";
        case AdEvent::LeavingApplication: return "leaving";
        case AdEvent::FailedToShow: return "failedToShow";
        case AdEvent::EarnedReward: return "reward";
    }
    return "?";
}

class Advert {
public:
    using Handler = std::function<void(const std::string& message, const AdReward& reward)>;
    virtual ~Advert() = default;
    // Handlers run in the order subscribed; several may listen to one event.
    virtual void subscribe(AdEvent event, Handler handler) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
};

enum class BannerPosition { Top, Bottom };

struct AdSize {
    int width = 320;
    int height = 50;
};

// Asks the service to size the banner from the screen: the full width, a height to suit it.
inline constexpr AdSize kSmartBanner{0, 0};

// A banner view that reports its size on screen, in canvas pixels. A service's banners
// implement it; the banner component asks for it when its banner has loaded.
class BannerMetrics {
public:
    virtual ~BannerMetrics() = default;
    virtual float heightInPixels() const = 0;
    virtual float widthInPixels() const = 0;
};

// The build's ad unit identifiers: settings, reaching the components through the engine's
// services, so that no identifier lives in code or scenes. An empty one makes the service
// fail that advert's loads.
struct AdUnits {
    std::string banner;
    std::string interstitial;
    std::string rewarded;
};

// The shortest text that reads back as the same number, for what adverts say and log: a
// whole number shows without a decimal point ("10", "50"), others as "2.5" or "0.1".
std::string formatNumber(double value);
std::string formatNumber(float value);

// What the service shows over the game, in canvas pixels (1920x1080, y down; rectangles from
// their top-left corner), for a backend to draw.
struct AdRect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};

struct AdOverlay {
    bool banner = false;
    AdRect banner_rect;
    std::string banner_text;
    bool full_screen = false;
    bool rewarded = false;
    AdRect full_rect;
    std::string title;
    std::string text;
    std::string note;  // a line under the text ("" for none): a rewarded advert's countdown
    // An empty rectangle while the advert shows no close button (a rewarded advert's countdown).
    AdRect close_button;
    // The sprite the close button shows; "" leaves its look to the backend.
    std::string close_sprite;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual std::shared_ptr<Advert> createBanner(const std::string& unit_id, AdSize size,
                                                 BannerPosition position) = 0;
    virtual std::shared_ptr<Advert> createInterstitial(const std::string& unit_id) = 0;
    virtual std::shared_ptr<Advert> createRewarded(const std::string& unit_id) = 0;
    // Delivers due events to their handlers; called by the engine between frames.
    virtual void pump(double real_time) = 0;
    // True while a full-screen advert covers the app: game time stands still, no input.
    virtual bool fullScreenShowing() const = 0;
    virtual AdOverlay overlay() const { return {}; }
    // A press at a canvas point, offered to the adverts before the game; true when an advert
    // took it (a full-screen advert takes every press).
    virtual bool click(Vec2) { return false; }
    // The platform's Back key; true when it closed a full-screen advert.
    virtual bool back() { return false; }
    // Real seconds from `real_time` until what overlay() shows changes by itself (a countdown's
    // next second); infinity when only input or a load changes it.
    virtual double untilOverlayChanges(double) const { return std::numeric_limits<double>::infinity(); }
};

// The adverts as the top input layer: a press on the banner opens it; while a full-screen
// advert is up it takes every event (its close button closes it) and Back closes it.
class AdLayer final : public InputLayer {
public:
    explicit AdLayer(AdService& ads) : _ads(ads) {}
    bool pointer(const PointerEvent& e) override {
        const bool taken = e.type == PointerEvent::Type::Down && _ads.click(e.pos);
        return taken || covers();
    }
    bool key(const std::string& name) override {
        if (!covers()) return false;
        if (name == "Escape") _ads.back();
        return true;
    }
    bool covers() const override { return _ads.fullScreenShowing(); }

private:
    AdService& _ads;
};

}  // namespace engine
