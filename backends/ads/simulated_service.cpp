// The simulated advertising service.
#include "backends/ads/simulated_service.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <array>


namespace simulated_ads {

using engine::AdEvent;

// Compares whole, case-sensitive strings and turns the index of the match into the mode, so the
// name table must keep the enum's order. Unknown text, the empty string included, gives nullopt.
std::optional<AdMode> parseAdMode(std::string_view text) {
    for (std::size_t i = 0; i < kAdModeNames.size(); ++i)
        if (kAdModeNames[i] == text) return static_cast<AdMode>(i);
    return std::nullopt;
}

std::string adModeChoices() {
    std::string s;
    for (std::size_t i = 0; i < kAdModeNames.size(); ++i) {
        // The separator goes before each name but the first: with four names, i = 1 and i = 2 add
        // a comma, and i = 3 adds " or " because 3 + 1 equals the table's size.
        if (i > 0) s += i + 1 == kAdModeNames.size() ? " or " : ", ";
        s += kAdModeNames[i];
    }
    return s;
}

// The handle an app holds. It keeps its own flags and handlers but decides nothing about time:
// load, show and destroy pass to the service, which changes the flags and calls emit() from
// pump(). It must be owned by a shared_ptr, since the service takes weak references from it.
class SimulatedAdvert final : public engine::Advert,
                              public engine::BannerMetrics,
                              public std::enable_shared_from_this<SimulatedAdvert> {
public:
    SimulatedAdvert(SimulatedAdService* service, AdKind kind, std::string unit_id, engine::AdSize size,
                    engine::BannerPosition position)
        : _service(service), _kind(kind), _unit_id(std::move(unit_id)), _size(size), _position(position) {}

    void subscribe(AdEvent event, Handler handler) override {
        _handlers[static_cast<std::size_t>(event)].push_back(std::move(handler));
    }
    void load(const engine::AdRequest&) override {
        if (_service && !_destroyed) _service->requestLoad(*this);
    }
    bool isLoaded() const override { return _loaded && !_destroyed; }
    void show() override {
        if (_service && !_destroyed) _service->requestShow(*this);
    }
    void destroy() override {
        // A second destroy() must stop here, so that the service is told once. The flags change
        // before that call, and events already queued are dropped in pump() when it sees
        // _destroyed.
        if (_destroyed) return;
        _destroyed = true;
        _loaded = false;
        if (_service) _service->released(*this);
    }

    float heightInPixels() const override {
        // A height of zero or less means the size leaves it open, so the smart banner's 90 pixels
        // apply. The width falls back to the whole canvas in the same way.
        return _size.height > 0 ? static_cast<float>(_size.height) : SimulatedAdService::kSmartBannerHeight;
    }
    float widthInPixels() const override {
        return _size.width > 0 ? static_cast<float>(_size.width) : static_cast<float>(engine::kCanvasWidth);
    }

private:
    friend class SimulatedAdService;

    void emit(AdEvent event, const std::string& message, const engine::AdReward& reward) {
        // A copy: a handler may subscribe more handlers, or drop this advert for a new one.
        const std::vector<Handler> handlers = _handlers[static_cast<std::size_t>(event)];
        for (const Handler& h : handlers) h(message, reward);
    }

    // Null once the service is gone; each call that needs the service tests it first.
    SimulatedAdService* _service;
    AdKind _kind;
    std::string _unit_id;
    engine::AdSize _size;
    engine::BannerPosition _position;
    // One list of handlers per event, indexed by the enum's value without a bounds check, so a new
    // AdEvent needs a larger array.
    std::array<std::vector<Handler>, 7> _handlers;
    bool _loaded = false;
    bool _destroyed = false;
    bool _rewarded = false;     // the reward of the current showing has been granted
    unsigned _load_serial = 0;  // a new request supersedes one still in flight
};

SimulatedAdService::SimulatedAdService(SimulatedAdConfig config) : _config(std::move(config)) {}

SimulatedAdService::~SimulatedAdService() {
    // Adverts may outlive the service in a holder's hands; they go quiet.
    for (const auto& w : _adverts)
        if (auto a = w.lock()) a->_service = nullptr;
}

// Registers a weak reference and hands the only owning one to the caller. Expired entries are
// swept out at each creation, which keeps the list from growing as adverts come and go. Appending
// keeps creation order, which banner() and click() rely on to find the newest.
std::shared_ptr<engine::Advert> SimulatedAdService::make(AdKind kind, const std::string& unit_id,
                                                         engine::AdSize size,
                                                         engine::BannerPosition position) {
    auto advert = std::make_shared<SimulatedAdvert>(this, kind, unit_id, size, position);
    std::erase_if(_adverts, [](const auto& w) { return w.expired(); });
    _adverts.push_back(advert);
    return advert;
}

std::shared_ptr<engine::Advert> SimulatedAdService::createBanner(const std::string& unit_id,
                                                                 engine::AdSize size,
                                                                 engine::BannerPosition position) {
    return make(AdKind::Banner, unit_id, size, position);
}

std::shared_ptr<engine::Advert> SimulatedAdService::createInterstitial(const std::string& unit_id) {
    return make(AdKind::Interstitial, unit_id, {}, engine::BannerPosition::Bottom);
}

std::shared_ptr<engine::Advert> SimulatedAdService::createRewarded(const std::string& unit_id) {
    return make(AdKind::Rewarded, unit_id, {}, engine::BannerPosition::Bottom);
}

std::size_t SimulatedAdService::liveAdverts() const {
    return static_cast<std::size_t>(
        std::count_if(_adverts.begin(), _adverts.end(), [](const auto& w) { return !w.expired(); }));
}

// Makes an event due at the current service time, so the next drain of the queue delivers it and
// never the call that caused it. Events with equal times leave in the order of _seq, which keeps a
// reward ahead of the close queued after it.
void SimulatedAdService::queue(SimulatedAdvert& advert, AdEvent event, std::string message,
                               engine::AdReward reward) {
    Pending p;
    p.due = _now;
    p.seq = _seq++;
    p.advert = advert.weak_from_this();
    p.event = event;
    p.message = std::move(message);
    p.reward = std::move(reward);
    _queue.push(std::move(p));
}

void SimulatedAdService::requestLoad(SimulatedAdvert& advert) {
    // Only the newest request of an advert answers; an advert already loaded stays ready
    // while it refreshes.
    ++advert._load_serial;
    // The serial has already gone up, so even a request that gets no answer cancels an earlier one
    // still in flight.
    if (_config.mode == AdMode::None) return;
    Pending p;
    // The mode is read at the request, so a later setMode() leaves this result as it is. With the
    // defaults, a load asked for at 3.0 s is due at 4.0 s, or at 15.0 s in slow mode.
    p.due = _now + (_config.mode == AdMode::Slow ? _config.slow_latency : _config.latency);
    p.seq = _seq++;
    p.advert = advert.weak_from_this();
    p.load_result = true;
    p.load_serial = advert._load_serial;
    if (_config.mode == AdMode::Fail) {
        p.event = AdEvent::FailedToLoad;
        p.message = _config.failure_message;
    } else if (advert._unit_id.empty()) {
        p.event = AdEvent::FailedToLoad;
        p.message = "Missing ad unit identifier";
    } else {
        p.event = AdEvent::Loaded;
    }
    _queue.push(std::move(p));
}

// Refusals are queued as FailedToShow rather than reported inside the call, so a handler never
// runs within show(). A success takes the screen at once, while its Opening event waits for
// pump().
void SimulatedAdService::requestShow(SimulatedAdvert& advert) {
    if (advert._kind == AdKind::Banner) return;  // a banner shows by itself once loaded
    if (!advert._loaded) return queue(advert, AdEvent::FailedToShow, "The advert is not ready to be shown");
    if (fullScreenShowing())
        return queue(advert, AdEvent::FailedToShow, "Another advert is already showing");
    // One advert, one showing: once it is up it is neither ready nor loading.
    advert._loaded = false;
    // Raising the serial makes pump() discard the answer of a load still in flight, which would
    // otherwise mark the spent advert ready again.
    ++advert._load_serial;
    advert._rewarded = false;
    _showing = advert.weak_from_this();
    _shown_at = _now;
    queue(advert, AdEvent::Opening);
}

// Frees the screen only if this advert holds it; destroying a banner or a waiting advert must not
// take down the one showing.
void SimulatedAdService::released(SimulatedAdvert& advert) {
    if (_showing.lock().get() == &advert) _showing.reset();
}

// An advert whose last holder dropped it no longer locks, so it stops blocking the screen without
// any call to destroy().
bool SimulatedAdService::fullScreenShowing() const {
    auto a = _showing.lock();
    return a && !a->_destroyed;
}

// The reward of a rewarded advert's showing, once.
void SimulatedAdService::grant(SimulatedAdvert& advert) {
    // pump() comes here on every pass after the countdown, and closing comes here again; the flag
    // lets one reward through per showing.
    if (advert._kind != AdKind::Rewarded || advert._rewarded) return;
    advert._rewarded = true;
    queue(advert, AdEvent::EarnedReward, {}, _config.reward);
}

// Measured with the time of the last pump. The comparison is strict: at exactly reward_seconds the
// countdown is over. Other kinds never count.
bool SimulatedAdService::counting(const SimulatedAdvert& advert) const {
    return advert._kind == AdKind::Rewarded && _now - _shown_at < _config.reward_seconds;
}

// Tells how long the picture stays the same, so a caller can wait that long before drawing again.
// Infinity means that no countdown is running.
double SimulatedAdService::untilOverlayChanges(double real_time) const {
    auto a = _showing.lock();
    if (!a || a->_destroyed || a->_kind != AdKind::Rewarded) return std::numeric_limits<double>::infinity();
    const double left = _config.reward_seconds - (real_time - _shown_at);
    if (left <= 0.0) return std::numeric_limits<double>::infinity();
    // With 3.7 s left the note reads 4 and changes in 0.7 s. The small subtraction matters on a
    // whole second: with exactly 3 s left it gives 1 s rather than 0, which would ask for a redraw
    // at once.
    return left - std::floor(left - 1e-9);  // to the next whole second shown
}

// Shared by the close button, Back, closeAll() and the automatic close. The screen is free as soon
// as this returns, before the Closed handlers run.
void SimulatedAdService::closeShowing() {
    auto a = _showing.lock();
    _showing.reset();
    if (!a || a->_destroyed) return;
    // The simulated viewer always watches to the end: the reward comes before the close.
    grant(*a);
    queue(*a, AdEvent::Closed);
}

void SimulatedAdService::closeAll() { closeShowing(); }

// False means no advert was up and the press is still the caller's to use.
bool SimulatedAdService::back() {
    if (!fullScreenShowing()) return false;
    closeShowing();
    return true;
}

engine::AdOverlay SimulatedAdService::overlay() const {
    auto rect = [](const Rect& r) { return engine::AdRect{r.x, r.y, r.w, r.h}; };
    engine::AdOverlay o;
    if (auto b = banner()) {
        o.banner = true;
        o.banner_rect = rect(b->rect);
        o.banner_text = b->text;
    }
    if (auto f = fullScreen()) {
        o.full_screen = true;
        o.rewarded = f->kind == AdKind::Rewarded;
        o.full_rect = rect(f->rect);
        o.title = f->title;
        o.text = f->text;
        o.note = f->note;
        o.close_button = rect(f->close_button);
        o.close_sprite = _config.close_sprite;
    }
    return o;
}

void SimulatedAdService::pump(double real_time) {
    // Time never runs backwards here, so a smaller value from the caller cannot lengthen a
    // countdown or delay events.
    _now = std::max(_now, real_time);
    // Grants and the automatic close come before the queue is drained, so what they queue is due
    // now and goes out in this same pump.
    if (auto a = _showing.lock(); a && !a->_destroyed && !counting(*a)) grant(*a);
    if (_config.auto_close > 0.0 && fullScreenShowing() && _now - _shown_at >= _config.auto_close)
        closeShowing();
    // Take what is due first: events that handlers cause now wait for the next pump.
    std::vector<Pending> due;
    while (!_queue.empty() && _queue.top().due <= _now) {
        due.push_back(_queue.top());
        _queue.pop();
    }
    for (const Pending& p : due) {
        auto advert = p.advert.lock();  // held while its handlers run
        // Tested for each event at delivery, because a handler earlier in this batch may have
        // destroyed or dropped the advert.
        if (!advert || advert->_destroyed) continue;
        if (p.load_result) {
            // A load or show since the request has moved the serial on, so this answer is stale. A
            // failure that does count leaves _loaded alone, so an advert that was ready stays
            // ready.
            if (p.load_serial != advert->_load_serial) continue;
            if (p.event == AdEvent::Loaded) advert->_loaded = true;
        }
        advert->emit(p.event, p.message, p.reward);
    }
}

// Clamps the size to the canvas and centres it across. A 320x50 banner at the bottom of the
// 1920x1080 canvas gets x = 800 and y = 1030.
Rect SimulatedAdService::bannerRect(const SimulatedAdvert& advert) const {
    const float w = std::min<float>(advert.widthInPixels(), engine::kCanvasWidth);
    const float h = std::min<float>(advert.heightInPixels(), engine::kCanvasHeight);
    const float y = advert._position == engine::BannerPosition::Top ? 0.0f : engine::kCanvasHeight - h;
    return {(engine::kCanvasWidth - w) * 0.5f, y, w, h};
}

std::optional<BannerOverlay> SimulatedAdService::banner() const {
    for (auto it = _adverts.rbegin(); it != _adverts.rend(); ++it) {
        auto a = it->lock();
        if (a && a->_kind == AdKind::Banner && a->isLoaded())
            return BannerOverlay{bannerRect(*a), "Test advert - banner", a->_unit_id};
    }
    return std::nullopt;
}

std::optional<FullScreenOverlay> SimulatedAdService::fullScreen() const {
    auto a = _showing.lock();
    if (!a || a->_destroyed) return std::nullopt;
    FullScreenOverlay o;
    o.kind = a->_kind;
    o.rect = {0.0f, 0.0f, engine::kCanvasWidth, engine::kCanvasHeight};
    o.title = "Test advert";
    o.text = a->_kind == AdKind::Rewarded ? "Rewarded test advert" : "Interstitial test advert";
    o.close_button = {engine::kCanvasWidth - 40.0f - 100.0f, 40.0f, 100.0f, 100.0f};
    if (a->_kind == AdKind::Rewarded) {
        if (counting(*a)) {
            // Rounded up, so 3.8 s left reads 4 and the note never shows 0 while counting.
            const int left = static_cast<int>(std::ceil(_config.reward_seconds - (_now - _shown_at)));
            o.note = "Reward in " + std::to_string(left) + " s";
            // An empty rectangle contains no point, so click() cannot close the advert during the
            // countdown.
            o.close_button = {};
        } else {
            o.note = "Reward granted";
        }
    }
    o.unit_id = a->_unit_id;
    return o;
}

bool SimulatedAdService::click(engine::Vec2 canvas) {
    if (auto full = fullScreen()) {
        if (full->close_button.contains(canvas)) closeShowing();
        return true;  // the advert covers the app: nothing beneath takes the press
    }
    for (auto it = _adverts.rbegin(); it != _adverts.rend(); ++it) {
        auto a = it->lock();
        if (!a || a->_kind != AdKind::Banner || !a->isLoaded()) continue;
        // Only the newest loaded banner is tested, the one banner() reports; a press beside it
        // goes to the app even if an older banner lies there.
        if (!bannerRect(*a).contains(canvas)) return false;
        // A tap on a banner opens its advert, which takes the user out of the app and back.
        queue(*a, AdEvent::Opening);
        queue(*a, AdEvent::LeavingApplication);
        queue(*a, AdEvent::Closed);
        return true;
    }
    return false;
}

}  // namespace simulated_ads
