// Sound through SDL's disk audio driver, which writes the mixed output to a file: what the
// player would hear, with no sound device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <vector>

#include "backends/sdl/audio.h"
#include "platform/files.h"
#include "platform/widgets.h"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit tone of `seconds` at 44.1 kHz.
void writeTone(const fs::path& path, float seconds) {
    const int rate = 44100, n = static_cast<int>(rate * seconds);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(12000 * std::sin(i * 2 * M_PI * 440.0 / rate));
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(n * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Loudest sample of a stretch of the 16-bit output, by fractions of the file.
int peak(const std::vector<std::int16_t>& s, double from, double to) {
    int m = 0;
    const auto a = static_cast<std::size_t>(s.size() * from), b = static_cast<std::size_t>(s.size() * to);
    for (std::size_t i = a; i < b; ++i) m = std::max(m, std::abs(static_cast<int>(s[i])));
    return m;
}

class SdlDiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("escape_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        writeTone(dir / "tone.wav", 2.0f);
        output = dir / "out.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        log.setEcho(false);
        source.clip = "tone.wav";
        source.mixer = "SFX";
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        fs::remove_all(dir);
    }
    // The output written once the device is closed (the driver buffers its file).
    std::vector<std::int16_t> heard() {
        std::ifstream in(output, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::int16_t> s(bytes.size() / 2);
        std::memcpy(s.data(), bytes.data(), s.size() * 2);
        return s;
    }

    fs::path dir, output;
    engine::Log log;
    engine::SoundSource source;
};

constexpr int kAudible = 1000;

TEST_F(SdlDiskAudio, MixerGainDecidesWhatIsHeard) {
    struct Case {
        const char* what;
        float db_before;  // mixer level when the sound starts
        bool loop;
        int action;       // after a while: 0 nothing, 1 the mixer to -80 dB, 2 stop the source
        bool head, tail;  // audible in the first and in the last part of the output
    } cases[] = {
        {"a sound at 0 dB is heard", 0.0f, true, 0, true, true},
        {"a sound on a mixer at -80 dB is silent", -80.0f, false, 0, false, false},
        {"-80 dB silences a looping sound already playing", 0.0f, true, 1, true, false},
        {"stopping a looping source ends it", 0.0f, true, 2, true, false},
        {"-6 dB is still heard", -6.0f, true, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::int16_t> out;
        {
            sdl::Audio audio(log, dir.string());
            ASSERT_TRUE(audio.open()) << "the disk audio driver did not open: " << SDL_GetError();
            source.loop = c.loop;
            audio.setMixerGain("SFX", c.db_before);
            audio.play(source);
            SDL_Delay(400);
            if (c.action == 1) audio.setMixerGain("SFX", -80.0f);
            if (c.action == 2) audio.stop(source);
            SDL_Delay(400);
        }
        out = heard();
        ASSERT_GT(out.size(), 44100u) << "the driver wrote too little";
        // The first and last quarters: far from the change, whatever the device's buffering.
        EXPECT_EQ(peak(out, 0.0, 0.25) > kAudible, c.head) << "peak " << peak(out, 0.0, 0.25);
        EXPECT_EQ(peak(out, 0.75, 1.0) > kAudible, c.tail) << "peak " << peak(out, 0.75, 1.0);
    }
}

TEST_F(SdlDiskAudio, AMissingClipIsLoggedOnceAndPlaysNothing) {
    sdl::Audio audio(log, dir.string());
    ASSERT_TRUE(audio.open());
    source.clip = "no_such.wav";
    audio.play(source);
    audio.play(source);
    engine::SoundSource sneaky;
    sneaky.clip = "../tone.wav";
    audio.play(sneaky);
    EXPECT_EQ(audio.playingCount(), 0);
    int missing = 0, refused = 0;
    for (const std::string& l : log.lines()) {
        missing += l.find("no_such.wav") != std::string::npos;
        refused += l.find("not a plain file name") != std::string::npos;
    }
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(refused, 1);
}

// Sounds are read through the bounded reader like every other input: a FIFO (which a plain read
// would wait on for ever) and a file past the bound are refused and logged, never decoded.
TEST_F(SdlDiskAudio, ASoundThatIsNotARegularFileOrTooLargeIsRefused) {
    sdl::Audio audio(log, dir.string());
    ASSERT_TRUE(audio.open());
    ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
    { std::ofstream touch(dir / "huge.wav"); }
    fs::resize_file(dir / "huge.wav", engine::kMaxSoundBytes + 1);
    for (const std::string clip : {"pipe.wav", "huge.wav"}) {
        engine::SoundSource s;
        s.clip = clip;
        audio.play(s);
        bool logged = false;
        for (const std::string& l : log.lines()) logged = logged || l.find("sound '" + clip + "' is not played") != std::string::npos;
        EXPECT_TRUE(logged) << clip;
    }
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(SdlDiskAudio, OggClipsPlayAndFallBackToTheirWavSource) {
    struct Case {
        const char* what;
        std::string folder, clip;
    } cases[] = {
        {"the game's own Ogg sound", std::string(ESCAPE_TEST_DIR) + "/../assets/sounds", "click_1.ogg"},
        {"an Ogg clip found only as the WAV it is encoded from", dir.string(), "tone.ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            sdl::Audio audio(log, c.folder);
            ASSERT_TRUE(audio.open());
            source.clip = c.clip;
            source.loop = true;
            audio.play(source);
            EXPECT_EQ(audio.playingCount(), 1);
            SDL_Delay(300);
        }
        EXPECT_GT(peak(heard(), 0.0, 1.0), kAudible);
    }
    EXPECT_TRUE(log.lines().empty());
}

// The device opened beside the first frame: what was asked for meanwhile waits for it.
TEST_F(SdlDiskAudio, SoundsAskedForWhileTheDeviceOpensStartOnceItIsOpen) {
    struct Case {
        const char* what;
        bool stop;  // the source stopped right after it was played
        bool heard;
    } cases[] = {
        {"a looping sound played while the device opens is heard", false, true},
        {"one stopped before it could start is not", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            sdl::Audio audio(log, dir.string());
            std::atomic<bool> done{false};
            audio.openBeside([&] { done = true; });
            source.loop = true;
            audio.play(source);
            if (c.stop) audio.stop(source);
            while (!done) SDL_Delay(1);
            audio.settle();
            ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
            SDL_Delay(600);
        }
        // Past the first quarter: a sound stopped at once leaves at most a buffer at the start.
        EXPECT_EQ(peak(heard(), 0.25, 1.0) > kAudible, c.heard) << "peak " << peak(heard(), 0.25, 1.0);
    }
}

// Quitting leaves the device to the process's exit: the sounds stop and the clips go, SDL's
// sound stays up (closing it would wait on its threads).
TEST_F(SdlDiskAudio, LeftForExitTheDeviceStaysOpenWithNothingPlaying) {
    {
        sdl::Audio audio(log, dir.string());
        ASSERT_TRUE(audio.open());
        source.loop = true;
        audio.play(source);
        EXPECT_EQ(audio.playingCount(), 1);
        audio.leaveForExit();
        EXPECT_EQ(audio.playingCount(), 0);
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the device was closed";
    // What the exit would have done, so that the next test opens afresh.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SdlAudioGain, DecibelsToLinearGain) {
    EXPECT_FLOAT_EQ(sdl::gainOfDecibels(0.0f), 1.0f);
    EXPECT_NEAR(sdl::gainOfDecibels(-20.0f), 0.1f, 1e-6);
    EXPECT_NEAR(sdl::gainOfDecibels(-6.0f), 0.501f, 1e-3);
    EXPECT_EQ(sdl::gainOfDecibels(-80.0f), 0.0f);
    EXPECT_EQ(sdl::gainOfDecibels(-200.0f), 0.0f);
    EXPECT_EQ(sdl::gainOfDecibels(std::nanf("")), 0.0f);
}

TEST(SdlAudioNoDevice, SaysSoOnceAndPlaysOnSilent) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    engine::Log log;
    log.setEcho(false);
    {
        sdl::Audio audio(log, "/nonexistent");
        EXPECT_FALSE(audio.open());
        engine::SoundSource s;
        s.clip = "tone.wav";
        audio.play(s);
        audio.setMixerGain("SFX", -80.0f);
        audio.stop(s);
        audio.stopAll();
        EXPECT_FALSE(audio.isOpen());
    }
    {
        // Opened beside the first frame: what was asked for meanwhile is dropped.
        sdl::Audio audio(log, "/nonexistent");
        audio.openBeside({});
        engine::SoundSource s;
        s.clip = "tone.wav";
        audio.play(s);
        EXPECT_FALSE(audio.isOpen());
        audio.play(s);
        EXPECT_EQ(audio.playingCount(), 0);
    }
    unsetenv("SDL_AUDIODRIVER");
    int said = 0;
    for (const std::string& l : log.lines()) said += l.find("no sound device") != std::string::npos;
    EXPECT_EQ(said, 2) << "once for each device that did not open";
}

}  // namespace
