// The build's settings.
#include "app/settings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "backends/ads/simulated_service.h"
#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/links.h"
#include "platform/log.h"

namespace app {

namespace {

// The folder of the running program, with links resolved; empty when the system does not say.
std::filesystem::path executableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

using json = nlohmann::json;

// The largest window a display can show: 8K, either way up.
constexpr long long kMostWindowSide = 7680;
constexpr long long kMostWindowPixels = 7680LL * 4320;

// A whole number from `lo` to `hi`. JSON keeps large integers as 64-bit values that a narrowing
// read would wrap (4294967297 read as an int is 1), so the range is tested before narrowing.
bool integerIn(const json& v, long long lo, long long hi, int& out) {
    long long x = 0;
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(hi)) return false;
        x = static_cast<long long>(u);
    } else if (v.is_number_integer()) {
        x = v.get<long long>();
    } else {
        return false;
    }
    if (x < lo || x > hi) return false;
    out = static_cast<int>(x);
    return true;
}

}  // namespace

std::string findSettings(const std::filesystem::path& exe_dir) {
    namespace fs = std::filesystem;
    constexpr const char* kFile = "settings.json";
    std::vector<fs::path> candidates;
    if (!exe_dir.empty()) {
        candidates.push_back(exe_dir / ".." / ESCAPE_DATA_DIR / kFile);  // an installed game
        candidates.push_back(exe_dir / "assets" / kFile);                // a build tree
    }
    // The folder's real path, so that messages name the files a player or author would open (in
    // a build tree, the source's assets rather than the link to them). The folder, not the file:
    // the assets are the settings' folder even when settings.json itself is a link elsewhere.
    for (const fs::path& p : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) continue;
        const fs::path folder = fs::canonical(p.parent_path(), ec);
        return (ec ? p.lexically_normal() : folder / kFile).string();
    }
    // Last, the working folder: its error message then names the one place a player expects.
    return (fs::path("assets") / kFile).string();
}

std::string defaultSettingsPath() { return findSettings(executableDir()); }

std::optional<Settings> loadSettings(const std::string& path, std::string& error) {
    std::optional<std::string> text = engine::readBoundedFile(path, engine::kMaxSettingsBytes, error);
    if (!text) {
        error = path + ": " + error;
        return std::nullopt;
    }
    std::optional<json> parsed = engine::parseJsonText(*text, error);
    if (!parsed) {
        error = engine::escapeControls(path + ": " + error);
        return std::nullopt;
    }
    json j = std::move(*parsed);
    auto fail = [&](const std::string& field, const std::string& message) {
        // Keys and values come from the file: shown with their control characters escaped.
        error = engine::escapeControls(path + ": field '" + field + "': " + message);
        return std::nullopt;
    };
    if (!j.is_object()) return fail("", "expected a JSON object");
    static const char* kKeys[] = {"scenes", "startScene", "window", "adUnits", "links", "ads", "comment"};
    for (const auto& [k, v] : j.items()) {
        bool known = false;
        for (const char* key : kKeys) known = known || k == key;
        if (!known) return fail(k, "unknown setting");
    }
    Settings s;
    s.assets = std::filesystem::path(path).parent_path().string();
    if (s.assets.empty()) s.assets = ".";
    if (!j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty())
        return fail("scenes", "expected a list of scene files");
    for (const auto& sc : j["scenes"]) {
        if (!sc.is_string()) return fail("scenes", "expected scene file names");
        s.scenes.push_back((std::filesystem::path(s.assets) / sc.get<std::string>()).string());
    }
    if (j.contains("startScene")) {
        if (!j["startScene"].is_number_integer()) return fail("startScene", "expected a build index");
        if (!integerIn(j["startScene"], 0, static_cast<long long>(s.scenes.size()) - 1, s.start_scene))
            return fail("startScene", "no scene at that build index");
    }
    if (j.contains("window")) {
        const json& w = j["window"];
        if (!w.is_object()) return fail("window", "expected an object");
        // No display is larger than 8K, either way up: a window beyond it is never shown whole
        // and costs its every pixel in memory (a gigabyte at 16384 square).
        if (w.contains("width") && !integerIn(w["width"], 160, kMostWindowSide, s.window_width))
            return fail("window.width", "expected pixels from 160 to 7680");
        if (w.contains("height") && !integerIn(w["height"], 90, kMostWindowSide, s.window_height))
            return fail("window.height", "expected pixels from 90 to 7680");
        if (static_cast<long long>(s.window_width) * s.window_height > kMostWindowPixels)
            return fail("window", "expected a size a display can be: at most 7680x4320 pixels in all");
        if (w.contains("title")) {
            if (!w["title"].is_string()) return fail("window.title", "expected a text");
            s.title = w["title"].get<std::string>();
        }
    }
    if (j.contains("adUnits")) {
        if (!j["adUnits"].is_object()) return fail("adUnits", "expected an object");
        for (const auto& [k, v] : j["adUnits"].items()) {
            if (k != "banner" && k != "interstitial" && k != "rewarded")
                return fail("adUnits." + k, "unknown advert unit");
            if (!v.is_string() || v.get<std::string>().empty())
                return fail("adUnits." + k, "expected an identifier");
            s.ad_units[k] = v.get<std::string>();
        }
    }
    if (j.contains("links")) {
        if (!j["links"].is_object()) return fail("links", "expected an object");
        static const char* kLinks[] = {"walkthrough", "home", "moreGame1", "moreGame2",
                                       "moreGame3", "moreGame4", "moreGame5"};
        for (const auto& [k, v] : j["links"].items()) {
            bool known = false;
            for (const char* l : kLinks) known = known || k == l;
            if (!known) return fail("links." + k, "unknown link");
            if (!v.is_string() || !engine::isHttpsUrl(v.get<std::string>()))
                return fail("links." + k, "expected an https:// address");
            s.links[k] = v.get<std::string>();
        }
    }
    if (j.contains("ads")) {
        const json& a = j["ads"];
        if (!a.is_object()) return fail("ads", "expected an object");
        if (a.contains("mode")) {
            const std::string expected = "expected " + simulated_ads::adModeChoices();
            if (!a["mode"].is_string()) return fail("ads.mode", expected);
            s.ads.mode = a["mode"].get<std::string>();
            if (!simulated_ads::parseAdMode(s.ads.mode)) return fail("ads.mode", expected);
        }
        auto seconds = [&](const char* key, float& out) {
            if (!a.contains(key)) return true;
            if (!a[key].is_number()) return false;
            const double d = a[key].get<double>();
            if (!(d >= 0 && d <= 3600)) return false;
            out = static_cast<float>(d);
            return true;
        };
        if (!seconds("latency", s.ads.latency)) return fail("ads.latency", "expected seconds");
        if (!seconds("slowLatency", s.ads.slow_latency)) return fail("ads.slowLatency", "expected seconds");
        if (!seconds("autoCloseHeadless", s.ads.auto_close_headless))
            return fail("ads.autoCloseHeadless", "expected seconds");
        if (!seconds("autoCloseWindow", s.ads.auto_close_window))
            return fail("ads.autoCloseWindow", "expected seconds");
        if (a.contains("failureMessage")) {
            if (!a["failureMessage"].is_string()) return fail("ads.failureMessage", "expected a text");
            s.ads.failure_message = a["failureMessage"].get<std::string>();
        }
    }
    return s;
}

}  // namespace app
