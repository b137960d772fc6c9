// Fuzz target: the build's settings file. The reader takes a path, so each input is written
// to a scratch file first. A settings file that loads must name its start scene, hold only
// https links, and hold the whole numbers it says (a number out of range is a fault, never
// a different number).
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/links.h"

namespace {

// True when `j` has no integer at `key` or has exactly `got` there.
bool same(const nlohmann::json& j, const char* key, int got) {
    if (!j.is_object() || !j.contains(key)) return true;
    const nlohmann::json& v = j[key];
    if (v.is_number_unsigned()) return got >= 0 && v.get<std::uint64_t>() == static_cast<std::uint64_t>(got);
    if (v.is_number_integer()) return v.get<std::int64_t>() == got;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::ScratchFile file("settings.json");
    const std::string text = fuzzing::text(data, size);
    std::string error;
    const auto s = app::loadSettings(file.write(text), error);
    if (!s) {
        if (error.empty() || !fuzzing::printable(error)) std::abort();  // a refusal says why, printably
        return 0;
    }
    if (s->scenes.empty() || s->start_scene < 0 || s->start_scene >= static_cast<int>(s->scenes.size()))
        std::abort();
    for (const auto& [name, url] : s->links)
        if (!engine::isHttpsUrl(url)) std::abort();
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json none;
    const nlohmann::json& window = j.is_object() && j.contains("window") ? j["window"] : none;
    if (!same(j, "startScene", s->start_scene) || !same(window, "width", s->window_width) ||
        !same(window, "height", s->window_height))
        std::abort();
    return 0;
}
