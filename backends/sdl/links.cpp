// Outside links through SDL; see links.h.
#include "backends/sdl/links.h"

#include <SDL.h>

#include "platform/links.h"

namespace sdl {

bool SystemLinks::openWithSdl(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    // SDL keeps one error text per thread and a later SDL call may replace it, so it is copied at
    // once.
    error = SDL_GetError();
    return false;
}

bool SystemLinks::open(const std::string& url) {
    if (!engine::isHttpsUrl(url)) {
        _log.write("refused to open a link that is not https: " + url);
        return false;
    }
    std::string error;
    // An empty opener leaves `error` empty, which is logged as "no opener"; an opener's own reason
    // is logged as given.
    if (!_opener || !_opener(url, error)) {
        _log.write("could not open " + url + ": " + (error.empty() ? "no opener" : error));
        return false;
    }
    return true;
}

}  // namespace sdl
