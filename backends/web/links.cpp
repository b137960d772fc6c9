// Outside links in a new tab; see links.h.
#include "backends/web/links.h"

#include <emscripten.h>

#include "platform/links.h"

// With "noopener" the browser hands back no window even when it opened one, so a blocked
// pop-up cannot be told from an opened tab: only a missing window.open is a failure.
EM_JS(int, escape_room_open_tab, (const char* url), {
    if (typeof window === "undefined" || !window.open) return 0;
    window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
});

namespace web {

bool PageLinks::open(const std::string& url) {
    if (!engine::isHttpsUrl(url)) {
        _log.write("refused to open a link that is not https: " + url);
        return false;
    }
    if (!escape_room_open_tab(url.c_str())) {
        _log.write("could not open " + url + ": this page cannot open tabs");
        return false;
    }
    return true;
}

}  // namespace web
