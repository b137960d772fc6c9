// The window system's events as the engine hears them, from events made here (no window, no
// display): mouse and touch through the letterbox, the one finger that drives the pointer, the
// keys that are Escape, what a walkthrough drops, and what each event asks of the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backends/sdl/app_life.h"
#include "backends/sdl/events.h"
#include "backends/sdl/layout.h"

namespace {

using sdl::WindowAsk;

// At this width a 16:9 picture is 1000 * 9 / 16 = 562.5 pixels high, which leaves 237.5 of the 800
// to the bars. A translator that scaled without the bars' offset would therefore get y wrong.
constexpr int kWidth = 1000, kHeight = 800;  // not 16:9: bars above and below

// What reached the engine, one line a call, in canvas pixels rounded.
struct Record final : sdl::InputSink {
    // In order of arrival. The tests compare the whole list, so an extra, missing or reordered
    // call fails as much as a wrong position does.
    std::vector<std::string> calls;
    // Rounding hides the small float error of going from canvas to window and back, so positions
    // can be compared as text.
    static std::string at(engine::Vec2 p) {
        return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
    }
    void pointerDown(engine::Vec2 p) override { calls.push_back("down " + at(p)); }
    void pointerMove(engine::Vec2 p) override { calls.push_back("move " + at(p)); }
    void pointerUp(engine::Vec2 p) override { calls.push_back("up " + at(p)); }
    void pointerLeave() override { calls.push_back("leave"); }
    void key(const std::string& name) override { calls.push_back("key " + name); }
};

// The inverse of what the translator has to do: tests state canvas points, events carry window
// positions, and the recorded calls should come back to the canvas points. It uses the constant
// size even for a case that passes another size to the translator.
engine::Vec2 onWindow(engine::Vec2 canvas) { return sdl::Letterbox::fit(kWidth, kHeight).toWindow(canvas); }

// SDL_Event is a union, so the caller must then fill in the member that belongs to this type.
SDL_Event ofType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
// `which` is the mouse's id; SDL_TOUCH_MOUSEID there marks an event SDL made from a touch. Mouse
// positions are whole window pixels, so a canvas point used here must survive that rounding to be
// recorded unchanged.
SDL_Event mouseMove(engine::Vec2 canvas, Uint32 which = 0) {
    SDL_Event e = ofType(SDL_MOUSEMOTION);
    e.motion.which = which;
    e.motion.x = static_cast<Sint32>(std::lround(onWindow(canvas).x));
    e.motion.y = static_cast<Sint32>(std::lround(onWindow(canvas).y));
    return e;
}
SDL_Event mouseButton(Uint32 type, engine::Vec2 canvas, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e = ofType(type);
    e.button.which = which;
    e.button.button = button;
    e.button.x = static_cast<Sint32>(std::lround(onWindow(canvas).x));
    e.button.y = static_cast<Sint32>(std::lround(onWindow(canvas).y));
    return e;
}
// SDL gives finger positions as fractions of the window, not pixels: window x 250 of 1000 is sent
// as 0.25. The translator needs the window's size to undo this. A touch id of SDL_MOUSE_TOUCHID
// marks a touch made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, engine::Vec2 canvas, SDL_TouchID touch = 1) {
    SDL_Event e = ofType(type);
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = onWindow(canvas).x / kWidth;
    e.tfinger.y = onWindow(canvas).y / kHeight;
    return e;
}
// A held key sends further SDL_KEYDOWN events with `repeat` set, which is how one press is told
// from many.
SDL_Event keyDown(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e = ofType(SDL_KEYDOWN);
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// Window events all share the type SDL_WINDOWEVENT; the kind is in `window.event`.
SDL_Event windowEvent(Uint8 which) {
    SDL_Event e = ofType(SDL_WINDOWEVENT);
    e.window.event = which;
    return e;
}

// Each case feeds its events in order and compares all the calls they cause. In the two-finger
// case seven events give five calls: finger 7 goes down, moves and lifts, its lift giving both
// "up" and "leave", while finger 8's first three events give none. Once 7 is gone, 8 can go down
// and drive the pointer.
TEST(SdlEvents, InputReachesTheEngineAsThePlayerMeantIt) {
    const engine::Vec2 a{480, 540}, b{1440, 300};
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> calls;
        // Cases that leave these out get a live player and the usual window; the no-area case must
        // spell out `scripted` to reach the sizes after it.
        bool scripted = false;
        int width = kWidth, height = kHeight;
    } cases[] = {
        {"the mouse and its left button, through the letterbox",
         {mouseMove(a), mouseButton(SDL_MOUSEBUTTONDOWN, a), mouseMove(b), mouseButton(SDL_MOUSEBUTTONUP, b)},
         {"move 480,540", "down 480,540", "move 1440,300", "up 1440,300"}},
        {"other buttons, and the mouse events SDL makes up from touch, are dropped",
         {mouseButton(SDL_MOUSEBUTTONDOWN, a, SDL_BUTTON_RIGHT), mouseButton(SDL_MOUSEBUTTONUP, a, SDL_BUTTON_RIGHT),
          mouseMove(a, SDL_TOUCH_MOUSEID), mouseButton(SDL_MOUSEBUTTONDOWN, a, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          mouseButton(SDL_MOUSEBUTTONUP, a, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {}},
        {"one finger drives the pointer; a second is ignored; a lifted finger leaves",
         {finger(SDL_FINGERDOWN, 7, a), finger(SDL_FINGERDOWN, 8, b), finger(SDL_FINGERMOTION, 8, b),
          finger(SDL_FINGERUP, 8, b), finger(SDL_FINGERMOTION, 7, b), finger(SDL_FINGERUP, 7, b),
          finger(SDL_FINGERDOWN, 8, a)},
         {"down 480,540", "move 1440,300", "up 1440,300", "leave", "down 480,540"}},
        {"touch that SDL makes up from the mouse is dropped",
         {finger(SDL_FINGERDOWN, 1, a, SDL_MOUSE_TOUCHID), finger(SDL_FINGERUP, 1, a, SDL_MOUSE_TOUCHID)},
         {}},
        {"Escape and the phone's Back are the Escape key, once per press",
         {keyDown(SDLK_ESCAPE), keyDown(SDLK_ESCAPE, true), keyDown(SDLK_AC_BACK), keyDown(SDLK_a)},
         {"key Escape", "key Escape"}},
        {"the mouse leaving the window leaves, but not from under a finger",
         {windowEvent(SDL_WINDOWEVENT_LEAVE), finger(SDL_FINGERDOWN, 3, a), windowEvent(SDL_WINDOWEVENT_LEAVE)},
         {"leave", "down 480,540"}},
        {"a window of no area maps no pointer",
         {mouseMove(a), mouseButton(SDL_MOUSEBUTTONDOWN, a), finger(SDL_FINGERDOWN, 1, a), finger(SDL_FINGERUP, 1, a)},
         {"leave"},
         false,
         0,
         0},
        {"a walkthrough is the only player: the window system's input is dropped",
         {mouseMove(a), mouseButton(SDL_MOUSEBUTTONDOWN, a), finger(SDL_FINGERDOWN, 1, a), keyDown(SDLK_ESCAPE),
          windowEvent(SDL_WINDOWEVENT_LEAVE)},
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new translator for each case, because it remembers which finger drives the pointer; a
        // finger left down by one case would otherwise change the next.
        sdl::EventTranslator events(c.scripted);
        Record record;
        // Input never asks anything of the window, whether it is passed on or dropped.
        for (const SDL_Event& e : c.events) EXPECT_EQ(events.translate(e, c.width, c.height, record), WindowAsk::Nothing);
        EXPECT_EQ(record.calls, c.calls);
    }
}

// Checks both halves of each translation: the ask returned, and that the sink hears nothing.
TEST(SdlEvents, AppLifeEventsAskTheWindowAndReachNoInput) {
    const struct {
        SDL_Event event;
        WindowAsk ask;
    } cases[] = {
        {ofType(SDL_QUIT), WindowAsk::Close},
        {ofType(SDL_APP_TERMINATING), WindowAsk::Close},
        {windowEvent(SDL_WINDOWEVENT_CLOSE), WindowAsk::Close},
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowAsk::Background},
        {windowEvent(SDL_WINDOWEVENT_HIDDEN), WindowAsk::Background},
        {ofType(SDL_APP_WILLENTERBACKGROUND), WindowAsk::Background},
        {ofType(SDL_APP_DIDENTERBACKGROUND), WindowAsk::Background},
        {windowEvent(SDL_WINDOWEVENT_RESTORED), WindowAsk::Foreground},
        {windowEvent(SDL_WINDOWEVENT_MAXIMIZED), WindowAsk::Foreground},
        {windowEvent(SDL_WINDOWEVENT_SHOWN), WindowAsk::Foreground},
        {ofType(SDL_APP_WILLENTERFOREGROUND), WindowAsk::Foreground},
        {ofType(SDL_APP_DIDENTERFOREGROUND), WindowAsk::Foreground},
        {windowEvent(SDL_WINDOWEVENT_EXPOSED), WindowAsk::Redraw},
        {windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), WindowAsk::Redraw},
        {ofType(SDL_RENDER_TARGETS_RESET), WindowAsk::Redraw},
        {ofType(SDL_RENDER_DEVICE_RESET), WindowAsk::Redraw},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowAsk::Nothing},
    };
    // Both ways must agree: a walkthrough shuts out the player's input, but the window can still
    // be closed, hidden or redrawn.
    for (const bool scripted : {false, true}) {
        sdl::EventTranslator events(scripted);
        for (const auto& c : cases) {
            // The type alone would not tell the window events apart, so the failure message gives
            // the kind as well.
            SCOPED_TRACE("event " + std::to_string(c.event.type) + "/" + std::to_string(c.event.window.event) +
                         (scripted ? ", scripted" : ""));
            Record record;
            EXPECT_EQ(events.translate(c.event, kWidth, kHeight, record), c.ask);
            EXPECT_TRUE(record.calls.empty());
        }
    }
}

// `apply` returns true only when `suspended` flips, so a caller can act on the result without
// remembering the earlier state. The steps build on one another and their order matters.
TEST(SdlAppLife, ReportsEachChangeOfBackgroundOnceAndStaysClosed) {
    sdl::AppLife life;
    EXPECT_FALSE(life.apply(WindowAsk::Foreground)) << "already in front";
    EXPECT_TRUE(life.apply(WindowAsk::Background));
    EXPECT_TRUE(life.suspended());
    // Minimised and then hidden, or the two background events in turn: one change.
    EXPECT_FALSE(life.apply(WindowAsk::Background));
    // A redraw asked for in the background neither counts as a change nor brings the app back to
    // the front.
    EXPECT_FALSE(life.apply(WindowAsk::Redraw));
    EXPECT_TRUE(life.suspended());
    EXPECT_TRUE(life.apply(WindowAsk::Foreground));
    EXPECT_FALSE(life.suspended());
    EXPECT_FALSE(life.closed());
    life.apply(WindowAsk::Close);
    EXPECT_TRUE(life.closed());
    // Closing is final: a later event that brings the window forward must not undo it.
    life.apply(WindowAsk::Foreground);
    EXPECT_TRUE(life.closed());
}

}  // namespace
