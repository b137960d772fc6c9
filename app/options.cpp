// The command line.
#include "app/options.h"

#include <charconv>
#include <cmath>

#include "backends/ads/simulated_service.h"

namespace app {

namespace {

// Turns the argument list into an Options value, or into an error message and nullopt.
// parseOptions walks the arguments once from left to right and stops at the first fault; toFloat
// and toLong accept a number only when it fills the whole text. Fields no argument touches keep
// their defaults, and a repeated single-value option overwrites the earlier one.
bool toFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // Trailing text leaves p short of end, so "60fps" is refused. from_chars also reads "inf" and
    // "nan", which isfinite turns away.
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool toLong(const std::string& s, long& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // A number too large for long sets ec and is refused, not clamped; "1.5" stops at the point
    // and fails the second test.
    return ec == std::errc() && p == end;
}

}  // namespace

const char* helpText() {
    return "Usage: escape-room [options]\n"
           "With no option the game opens in a window.\n"
           "\n"
           "  --headless          run without a window\n"
           "  --script FILE       play a walkthrough script and exit with its verdict\n"
           "                      (0 passed, 1 an expectation failed, 2 a malformed line)\n"
           "  --scene N           start at build index N (a scene file path also works)\n"
           "  --fps N             frame rate of headless runs and scripts (default 60)\n"
           "  --log FILE          write the log to FILE instead of standard output\n"
           "  --settings FILE     read the build's settings from FILE\n"
           "                      (default: the settings installed beside the program)\n"
           "  --ads MODE          simulated adverts: fill, fail, slow or none\n"
           "  --screenshot FILE   render the last frame to a PNG file\n"
           "  --record FILE       write what the player does to FILE as a walkthrough\n"
           "                      script, as it happens (replay it with --script FILE)\n"
           "  --check [FILE...]   check the given scene files, or every scene of the build;\n"
           "                      exit 0 when all are sound, 2 with one line per fault\n"
           "                      (a room must be escapable from its start, with no dead end)\n"
           "  --solve             print a walkthrough script from the scene's start (--scene,\n"
           "                      default the room) to the escape; exit 2 with one line\n"
           "                      naming what cannot be reached and why\n"
           "  --frames N          stop after N frames (a script ends by itself)\n"
           "  --fullscreen        open the window full screen\n"
           "  --software          draw with the software renderer\n"
           "  --help              show this text\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Reads the argument after args[i] and moves i onto it, so the loop's own step then passes the
    // value. A following "--" word is not taken as a value: `--log --headless` reports that --log
    // needs one. A single dash gets through, so `--frames -5` reaches the range test below.
    auto value = [&](std::size_t& i, std::string& out) {
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
            error = args[i] + " needs a value";
            return false;
        }
        out = args[++i];
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--software") o.software = true;
        else if (a == "--solve") o.solve = true;
        else if (a == "--check") {
            o.check = true;
            // Takes arguments up to the next one starting with "--": `--check a b --fps 30` gives
            // two files and leaves --fps to the loop. An empty list makes checkScenes use the
            // build's scenes.
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                o.check_files.push_back(args[++i]);
        } else if (a == "--script") {
            if (!value(i, o.script)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(i, o.scene)) return std::nullopt;
        } else if (a == "--fps") {
            if (!value(i, v)) return std::nullopt;
            if (!toFloat(v, o.fps) || o.fps < 1.0f || o.fps > 1000.0f) {
                error = "--fps needs a number from 1 to 1000, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--log") {
            if (!value(i, o.log_file)) return std::nullopt;
        } else if (a == "--settings") {
            if (!value(i, o.settings_file)) return std::nullopt;
        } else if (a == "--ads") {
            if (!value(i, o.ads_mode)) return std::nullopt;
            // Only checked here and kept as text; run treats an empty mode as not given and keeps
            // the settings' own.
            if (!simulated_ads::parseAdMode(o.ads_mode)) {
                error = "--ads needs " + simulated_ads::adModeChoices() + ", got '" + o.ads_mode + "'";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(i, o.screenshot)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(i, o.record)) return std::nullopt;
        } else if (a == "--frames") {
            if (!value(i, v)) return std::nullopt;
            // Zero is allowed, but the default of -1, which means no limit, cannot be typed.
            if (!toLong(v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number, got '" + v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Combinations are not refused here: run looks at help first, then check, then solve.
    return o;
}

}  // namespace app
