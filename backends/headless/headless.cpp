// The headless backend and its recording services.
#include "backends/headless/headless.h"

#include "platform/scene.h"
#include "platform/widgets.h"

namespace headless {

// Keeps a record of each sound instead of playing it; a source without an object is recorded under
// an empty name. The record after the 100000th drops the oldest 50000, and count() sees only those
// kept.
void RecordingAudio::play(const engine::SoundSource& source) {
    played.push_back({source.clip, source.mixer, source.object() ? source.object()->name() : ""});
    // Memory stays flat over long scripted runs.
    if (played.size() > 100000) played.erase(played.begin(), played.begin() + 50000);
}

void RecordingAudio::stop(const engine::SoundSource&) {}

// A mixer whose gain was never set counts as audible; exactly -80 dB is silent.
bool RecordingAudio::audible(const std::string& mixer) const {
    auto it = gains.find(mixer);
    return it == gains.end() || it->second > -80.0f;
}

std::size_t RecordingAudio::count(const std::string& source) const {
    std::size_t n = 0;
    for (const auto& p : played) n += p.source == source;
    return n;
}

// Without a screenshot function it fails and fills in the error.
bool Backend::screenshot(engine::Engine& engine, const std::string& path, std::string& error) {
    if (_screenshot) return _screenshot(engine, path, error);
    error = "this build has no renderer";
    return false;
}

}  // namespace headless
