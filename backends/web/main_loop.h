// The browser's main loop: the page calls the game back once per animation frame, so the loop
// is handed over rather than run. When the game is over (its Quit, or the page closing) the
// run's state is let go, which ends its sound, and the page is told, to show its "Thanks for
// playing" screen: a page has no desktop to quit to.
#pragma once

#include <functional>

namespace web {

// Hands `turn` to the browser, called once per animation frame until it returns false. Does
// not return: the caller's stack is given up, so `turn` must own all it uses.
[[noreturn]] void runMainLoop(std::function<bool()> turn);

}  // namespace web
