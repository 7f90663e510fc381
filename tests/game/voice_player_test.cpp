// The guiding voice says one line at a time: a line asked for while another has its slot waits
// and starts when the slot ends, a newer "now do this" line drops what still waits, and the
// parents' voice switch keeps it quiet, also for a line that was already waiting.
#include "engine/audio/audio_source.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/voice_player.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace eng;
using namespace game;

namespace {

class VoicePlayerTest : public ::testing::Test {
  protected:
    VoicePlayerTest() {
        services.audio = &audio;
        services.prefs = &prefs;
        audio.setClock([this] { return world.time(); });
        Object& boot = world.create("Boot", nullptr, true);
        Object& sound = world.create("SoundManager", &boot);
        sound.add<AudioSource>();
        sound.add<SoundManager>();
        sound.add<VoicePlayer>();
        world.loadScene(boot);
        run(1.0 / 60);
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            world.step(1.0 / 60);
    }
    VoicePlayer& voice() { return *VoicePlayer::find(world); }
    // (clip, start time) of every line said so far
    std::vector<std::pair<std::string, double>> said() const {
        std::vector<std::pair<std::string, double>> out;
        for (const RecordedVoice& v : audio.voices())
            out.emplace_back(v.clip, v.startTime);
        return out;
    }

    RecordingAudio audio;
    MemoryPreferences prefs;
    Services services;
    World world{services};
};

TEST_F(VoicePlayerTest, ALineWaitsForTheSlotOfTheOneBeforeItAndNoTwoOverlap) {
    const double start = world.time();
    voice().say(voice::kStores[9]);   // "Hats!", a word's slot
    voice().say(voice::kFindMore[4]); // "Find five more!", after it
    voice().say(voice::kCounts[0]);   // "One!", after that
    run(voice::kWordSeconds + voice::kPhraseSeconds + 0.5);
    auto lines = said();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, "voice_store_9");
    EXPECT_EQ(lines[1].first, "voice_more_5");
    EXPECT_EQ(lines[2].first, "voice_count_1");
    EXPECT_DOUBLE_EQ(lines[0].second, start);
    // each starts no sooner than the one before has had its slot, and within a frame of it
    EXPECT_GE(lines[1].second, lines[0].second + voice::kWordSeconds);
    EXPECT_LT(lines[1].second, lines[0].second + voice::kWordSeconds + 0.05);
    EXPECT_GE(lines[2].second, lines[1].second + voice::kPhraseSeconds);
    EXPECT_FALSE(voice().speaking() && voice().waiting() > 0);
}

TEST_F(VoicePlayerTest, SayInsteadDropsWhatWaitsButNeverCutsTheLineSpeaking) {
    voice().say(voice::kScanIt);
    voice().say(voice::kCounts[0]);
    voice().say(voice::kCounts[1]);
    voice().sayInstead(voice::kIntoTheBag);
    EXPECT_EQ(voice().waiting(), 1u);
    run(voice::kPhraseSeconds * 2 + 0.2);
    auto lines = said();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, "voice_scan");
    EXPECT_EQ(lines[1].first, "voice_bag");
    EXPECT_GE(lines[1].second, lines[0].second + voice::kPhraseSeconds);
}

TEST_F(VoicePlayerTest, ACountThatFallsBehindSkipsToTheNewestNumber) {
    for (std::size_t k = 0; k < voice::kCounts.size(); ++k) // ten coins in quick succession
        voice().sayLatest(voice::kCounts[k], voice::kCounts);
    voice().say(voice::kIntoTheBag); // not a count: it keeps its place after them
    EXPECT_EQ(voice().waiting(), 2u);
    run(voice::kCountSeconds * 2 + voice::kPhraseSeconds);
    auto lines = said();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, "voice_count_1");
    EXPECT_EQ(lines[1].first, "voice_count_10");
    EXPECT_EQ(lines[2].first, "voice_bag");
}

TEST_F(VoicePlayerTest, TheParentsSwitchKeepsItQuietEvenForALineAlreadyWaiting) {
    voice().say(voice::kHome);
    voice().say(voice::kCoinsOrCard);
    SoundManager::instance(world).SetVoiceOn(false);
    voice().say(voice::kScanIt);
    run(voice::kPhraseSeconds * 3);
    ASSERT_EQ(said().size(), 1u); // only the line that had started
    EXPECT_EQ(prefs.getInt("voiceOff"), 1);

    SoundManager::instance(world).SetVoiceOn(true);
    voice().say(voice::kScanIt);
    ASSERT_EQ(said().size(), 2u);
    EXPECT_EQ(said()[1].first, "voice_scan");
}

TEST_F(VoicePlayerTest, TheVoiceSpeaksWithTheEffectsSwitchedOff) {
    SoundManager::instance(world).SetEffectsOn(false);
    voice().say(voice::kHome);
    ASSERT_EQ(said().size(), 1u);
}

} // namespace
