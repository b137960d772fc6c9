// Opening the window backend.
#include "backends/sdl/backend.h"

namespace sdl {

// Builds the backend before trying to open its window; a failed open destroys it on return and
// yields null.
std::unique_ptr<WindowBackend> openWindowBackend(engine::Log& log, const WindowOptions& options,
                                                 std::string& error) {
    auto backend = std::make_unique<WindowBackend>(log);
    if (!backend->open(options, error)) return nullptr;
    return backend;
}

}  // namespace sdl
