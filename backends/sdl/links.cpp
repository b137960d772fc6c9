// Outside links through SDL; see links.h.
#include "backends/sdl/links.h"

#include <SDL.h>

#include "platform/links.h"

namespace sdl {

bool SystemLinks::open(const std::string& url) {
    if (!engine::isHttpsUrl(url)) {
        _log.write("refused to open a link that is not https: " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        _log.write("could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace sdl
