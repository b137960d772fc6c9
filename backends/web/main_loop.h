// The browser's main loop: the page calls the game back on its animation frames, so the loop
// is handed over rather than run. After each turn the page backend says how long the game may
// rest (platform/pacing.h's rule, as the desktop window waits): a turn that showed something
// new asks for the next animation frame; an idle one stops asking until the engine's next due
// event, or until the player touches, clicks or types, or the page is resized, shown or turned
// (the page wakes the loop on those: page.js). When the game is over (its Quit, or the page
// closing) the run's state is let go, which ends its sound, and the page is told, to show its
// "Thanks for playing" screen: a page has no desktop to quit to.
#pragma once

#include <functional>

namespace web {

class PageBackend;

// Hands `turn` to the browser until it returns false; `page` is the backend `turn` drives
// (owned by it). Does not return: the caller's stack is given up, so `turn` must own all it
// uses.
[[noreturn]] void runMainLoop(PageBackend& page, std::function<bool()> turn);

}  // namespace web
