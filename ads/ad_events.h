// Subscribing an advert component's handlers to an advert's events, one row per event: a
// handler takes nothing, the event's message, or the reward.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/ads.h"

namespace ads {

template <class C>
struct AdHandler {
    engine::AdEvent event;
    std::function<void(C&, const std::string&, const engine::AdReward&)> run;

    AdHandler(engine::AdEvent e, void (C::*f)())
        : event(e), run([f](C& c, const std::string&, const engine::AdReward&) { (c.*f)(); }) {}
    AdHandler(engine::AdEvent e, void (C::*f)(const std::string&))
        : event(e), run([f](C& c, const std::string& m, const engine::AdReward&) { (c.*f)(m); }) {}
    AdHandler(engine::AdEvent e, void (C::*f)(const engine::AdReward&))
        : event(e), run([f](C& c, const std::string&, const engine::AdReward& r) { (c.*f)(r); }) {}
};

// The advert calls back into `c` as long as it lives: the component owns the advert.
template <class C>
void subscribe(engine::Advert& advert, C& c, std::initializer_list<AdHandler<C>> handlers) {
    for (const AdHandler<C>& h : handlers)
        advert.subscribe(h.event, [&c, run = h.run](const std::string& m, const engine::AdReward& r) { run(c, m, r); });
}

}  // namespace ads
