// Fuzz target: the build's settings file. The reader takes a path, so each input is written
// to a scratch file first; a settings file that loads also has its links checked.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/links.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::ScratchFile file("settings.json");
    std::string error;
    const auto s = app::loadSettings(file.write(fuzzing::text(data, size)), error);
    if (s) {
        if (s->scenes.empty() || s->start_scene < 0 || s->start_scene >= static_cast<int>(s->scenes.size()))
            std::abort();  // a settings file that loads names its start scene
        for (const auto& [name, url] : s->links)
            if (!engine::isHttpsUrl(url)) std::abort();
    } else if (error.empty()) {
        std::abort();  // a refusal says why
    }
    return 0;
}
