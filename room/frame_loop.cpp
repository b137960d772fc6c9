// The room's frame loop: the play clock, the play-time counter, the eye step, the strip's
// clearing step, the notice's fade-out scheduling, the blanking of empty count labels, the
// diamond rule, the count labels and the interstitial cadence, in that order. Nothing here
// allocates in an ordinary frame: the clock and count texts are short enough to stay in the
// labels' own storage, and the "fadeIN" scheduling adds one entry to the engine's deferred
// calls, or none while time stands still and the same call is already pending.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "ads/interstialAD.h"
#include "platform/engine.h"
#include "room/Main_Script.h"
#include "room/handles.h"

namespace {

constexpr int kAdPeriodSeconds = 300;

}  // namespace

void Main_Script::Update() {
    if (finished) return;
    engine::Engine* e = engine();
    clockText();
    _play_time.add(e ? e->clock().deltaTime() : 0.0f);
    dummyTimer = _play_time.reading();
    dummyIntTimer = _play_time.wholeSeconds();
    eyeStep();
    remove_Sprite();
    if (e) e->schedule(*this, "fadeIN", kNoticeHold);
    Clear_Count();
    if (Diamond_Count == 0) {
        room::removeFirst(Slots, Pink_Diamond_Icon);
        for (engine::TextLabel* label : Sl__Count)
            if (label) label->text.clear();
    }
    countLabels();
    interstitialCadence();
}

void Main_Script::clockText() {
    engine::Engine* e = engine();
    if (!Time_Text || !e) return;
    // Clamped so that any Start_Time a script may write still gives a whole number of seconds.
    const double t = std::clamp(e->clock().time() - static_cast<double>(Start_Time), 0.0, 1e15);
    // The whole reading is rounded first (a half up) and only then split, so that 59.6 s reads
    // "1m : 0s"; rounding the seconds on their own could show "0m : 60s".
    const long long whole = static_cast<long long>(std::floor(t + 0.5));
    char text[48];
    char* p = std::to_chars(text, text + 20, whole / 60).ptr;
    constexpr std::string_view kMinutes = "m : ";
    p = std::copy(kMinutes.begin(), kMinutes.end(), p);
    p = std::to_chars(p, p + 3, whole % 60).ptr;
    *p++ = 's';
    Time_Text->text.assign(text, p);
    // The reading turns over half a second past each whole one: a window idle till then wakes.
    e->wakeAt(static_cast<double>(Start_Time) + static_cast<double>(whole) + 0.5);
}

void Main_Script::interstitialCadence() {
    if (dummyIntTimer != 0 && dummyIntTimer % kAdPeriodSeconds == 0) {
        log("its ad time, adPlayed ");
        if (!adPlayed) {
            // An advert that has not loaded is simply not shown; the mark counts all the same.
            if (Inter_Ad) Inter_Ad->ShowAd();
            adPlayed = true;
        }
    } else {
        adPlayed = false;
    }
}
