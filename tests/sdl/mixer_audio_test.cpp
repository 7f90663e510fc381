// The desktop's sound comes up on its own thread: voices asked for before then must start once
// it is up, and nothing asked for and taken back may start later. SDL's dummy audio driver plays
// without a sound card.
#include "platform/sdl/mixer_audio.hpp"
#include "tests/support/log_lines.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Two seconds of silence: long enough to still be playing when the test looks.
void writeWav(const fs::path& path) {
    const std::uint32_t rate = 22050, samples = rate * 2, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::string silence(bytes, '\0');
    out.write(silence.data(), bytes);
}

class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = fs::temp_directory_path() / ("mixer_audio_test_" + std::to_string(getpid()));
        fs::create_directories(dir);
        writeWav(dir / "tone.wav");
        std::string problem;
        mixer = host::MixerLibrary::open(problem);
        ASSERT_NE(mixer, nullptr) << problem;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::map<std::string, std::string> clips() const {
        // A missing file rather than a damaged one: SDL_mixer keeps a little memory for good when
        // it cannot decode one, which the leak checker would blame on the test.
        return {{"tone", (dir / "tone.wav").string()}, {"broken", (dir / "gone.wav").string()}};
    }
    // Polls as the window's frames do until the sound's thread is done, then once more.
    static void settle(host::MixerAudio& audio) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!audio.settled() && std::chrono::steady_clock::now() < until) {
            audio.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        audio.poll();
    }

    fs::path dir;
    const host::MixerLibrary* mixer = nullptr;
    eng::test::LogLines log;
};

TEST_F(MixerAudioTest, AVoiceAskedForBeforeTheSoundIsUpStartsOnceItIs) {
    // The window's sound starts later, once its first frame is shown: the menu's music, asked
    // for before that, must still play.
    for (host::MixerAudio::Start when :
         {host::MixerAudio::Start::Now, host::MixerAudio::Start::Later}) {
        const bool later = when == host::MixerAudio::Start::Later;
        SCOPED_TRACE(later ? "started later" : "started at once");
        host::MixerAudio audio(log, nullptr, {{"tone", (dir / "tone.wav").string()}}, when);
        audio.play("tone", 1, 1, true, "music");
        if (later) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            audio.poll();
            EXPECT_FALSE(audio.settled()) << "nothing comes up before start()";
            audio.start();
        }
        settle(audio);
        EXPECT_EQ(mixer->playing(-1), 1);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
}

TEST_F(MixerAudioTest, AVoiceStoppedWhileItWaitsNeverStarts) {
    host::MixerAudio audio(log, nullptr, clips());
    eng::VoiceId voice = audio.play("tone", 1, 1, true, "music");
    audio.stop(voice);
    settle(audio);
    EXPECT_EQ(mixer->playing(-1), 0);
}

TEST_F(MixerAudioTest, ClipsThatCannotPlaySayWhyOnceAndStaySilent) {
    host::MixerAudio audio(log, nullptr, clips());
    for (int i = 0; i < 2; ++i) {
        audio.play("broken", 1, 1, false, "");
        audio.play("nowhere", 1, 1, false, "");
    }
    settle(audio);
    audio.play("broken", 1, 1, false, "");
    audio.play("nowhere", 1, 1, false, "");
    EXPECT_EQ(mixer->playing(-1), 0);
    EXPECT_EQ(log.starting("warning cannot load sound").size(), 1u);
    EXPECT_EQ(log.starting("warning sound clip 'nowhere' is not in the content").size(), 1u);
}

// Another language's voice loads when it is first played: a broken one says so only then.
TEST_F(MixerAudioTest, AClipInALanguageFolderLoadsWhenFirstPlayed) {
    host::MixerAudio audio(
        log, nullptr,
        {{"uk/tone", (dir / "tone.wav").string()}, {"uk/broken", (dir / "gone.wav").string()}});
    settle(audio);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    audio.play("uk/broken", 1, 1, false, "");
    EXPECT_EQ(log.starting("warning cannot load sound").size(), 1u);
    audio.play("uk/tone", 1, 1, false, "");
    EXPECT_EQ(mixer->playing(-1), 1);
    audio.play("uk/broken", 1, 1, false, "");
    EXPECT_EQ(log.starting("warning cannot load sound").size(), 1u);
}

} // namespace
