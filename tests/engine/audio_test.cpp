// Audio sources on the recording sink: one-shots are voices of their own that overlap and run
// to their end; the source's own voice follows its volume and pitch and ends with its object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/core/world.hpp"

namespace {

using eng::AudioSource;
using eng::RecordedVoice;

struct TraceLines : eng::Trace {
    std::vector<std::string> lines;
    void event(std::string_view kind, std::string_view detail) override {
        lines.push_back(std::string(kind) + " " + std::string(detail));
    }
};

class Audio : public ::testing::Test {
  protected:
    Audio() { services.audio = &audio; }

    AudioSource& source(const char* name, std::string clip, bool loop, bool playOnAwake = false) {
        auto s = std::make_unique<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        s->volume = 0.5f;
        s->pitch = 1.25f;
        s->playOnAwake = playOnAwake;
        AudioSource& ref = *s;
        world.create(name).attach(std::move(s));
        return ref;
    }
    void step() { world.step(1.0 / 60); }

    TraceLines trace;
    eng::RecordingAudio audio{[this] { return world.time(); }, &trace};
    eng::Services services;
    eng::World world{services};
};

TEST_F(Audio, OneShotsInOneFrameOverlapAndAreKeptInFull) {
    AudioSource& fx = source("Fx", "", false);
    step();
    fx.playOneShot("scan", 0.8f, "scanBeep");
    fx.playOneShot("coin", 1.0f);
    ASSERT_EQ(audio.voices().size(), 2u);
    const RecordedVoice& a = audio.voices()[0];
    const RecordedVoice& b = audio.voices()[1];
    EXPECT_EQ(a.clip, "scan");
    EXPECT_EQ(a.label, "scanBeep");
    EXPECT_FLOAT_EQ(a.volume, 0.4f);
    EXPECT_FLOAT_EQ(a.pitch, 1.25f);
    EXPECT_FALSE(a.loop);
    EXPECT_EQ(b.clip, "coin");
    EXPECT_EQ(b.label, "coin");
    EXPECT_FLOAT_EQ(b.volume, 0.5f);
    EXPECT_NE(a.id, b.id);
    EXPECT_DOUBLE_EQ(a.startTime, world.time());
    EXPECT_DOUBLE_EQ(b.startTime, world.time());
    EXPECT_FALSE(a.stopped);
    EXPECT_FALSE(b.stopped);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"sound scanBeep", "sound coin"}));
}

TEST_F(Audio, TenQuickOneShotsAreTenVoices) {
    AudioSource& fx = source("Fx", "", false);
    for (int i = 0; i < 10; ++i) {
        fx.playOneShot("btnClick", 1.0f);
        if (i % 2) step();
    }
    // The source's own voice does not cut them either.
    fx.clip = "music";
    fx.play();
    fx.stop();
    auto clicks = audio.withLabel("btnClick");
    ASSERT_EQ(clicks.size(), 10u);
    for (const RecordedVoice* v : clicks)
        EXPECT_FALSE(v->stopped);
    EXPECT_EQ(trace.lines.size(), 11u);
}

TEST_F(Audio, VolumeAndPitchReachTheRunningMusicVoice) {
    AudioSource& music = source("Music", "theme", true, true);
    ASSERT_TRUE(music.hasVoice());
    const eng::VoiceId id = music.voice();
    ASSERT_EQ(audio.loopsRunning().size(), 1u);
    EXPECT_FLOAT_EQ(audio.find(id)->volume, 0.5f);

    music.setVolume(0);
    step();
    music.setVolume(0.8f);
    music.setPitch(0.9f);
    ASSERT_EQ(audio.voices().size(), 1u); // the same voice, never restarted
    const RecordedVoice& v = *audio.find(id);
    EXPECT_FALSE(v.stopped);
    EXPECT_TRUE(v.loop);
    EXPECT_FLOAT_EQ(v.volume, 0.8f);
    EXPECT_FLOAT_EQ(v.pitch, 0.9f);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"sound theme"}));

    music.setVolume(3);
    EXPECT_FLOAT_EQ(audio.find(id)->volume, 1.0f);
}

TEST_F(Audio, PlayReplacesOnlyTheOwnVoice) {
    AudioSource& music = source("Music", "theme", true);
    music.play();
    music.playOneShot("chime", 1);
    music.clip = "shop";
    music.play();
    ASSERT_EQ(audio.voices().size(), 3u);
    EXPECT_TRUE(audio.voices()[0].stopped);  // theme
    EXPECT_FALSE(audio.voices()[1].stopped); // chime
    EXPECT_FALSE(audio.voices()[2].stopped); // shop
    EXPECT_EQ(music.voice(), audio.voices()[2].id);
}

TEST_F(Audio, RemovingTheObjectStopsOnlyItsOwnLoopingVoice) {
    AudioSource& music = source("Music", "theme", true, true);
    AudioSource& jingle = source("Jingle", "tada", false, true);
    music.playOneShot("chime", 1);
    world.remove(music.object());
    world.remove(jingle.object());
    step();
    auto running = [&](const char* label) { return !audio.withLabel(label).at(0)->stopped; };
    EXPECT_FALSE(running("theme"));
    EXPECT_TRUE(running("chime"));
    EXPECT_TRUE(running("tada")); // a sound that does not loop runs to its end
}

// A copy of a playing source has no voice: removing the copy leaves the original's music on.
TEST_F(Audio, CopiesTakeTheSettingsButNotTheVoice) {
    AudioSource& music = source("Music", "theme", true, true);
    eng::Object& copy = world.instantiate(music.object());
    AudioSource* other = copy.get<AudioSource>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->clip, "theme");
    EXPECT_FLOAT_EQ(other->volume, 0.5f);
    // It plays on awake as its original did, with a voice of its own.
    ASSERT_EQ(audio.voices().size(), 2u);
    const eng::VoiceId copyVoice = other->voice();
    EXPECT_NE(copyVoice, music.voice());
    world.remove(copy);
    step();
    EXPECT_FALSE(audio.find(music.voice())->stopped);
    EXPECT_TRUE(audio.find(copyVoice)->stopped);
}

TEST_F(Audio, NothingToPlay) {
    AudioSource& quiet = source("Quiet", "", true, true); // play on awake without a clip: silence
    EXPECT_FALSE(quiet.hasVoice());
    EXPECT_TRUE(audio.voices().empty());
    try {
        quiet.playOneShot("", 1);
        FAIL() << "no error";
    } catch (const eng::CallbackError& e) {
        EXPECT_STREQ(e.what(), "playOneShot: no clip given");
    }
    // Without a sink at all, sources keep quiet.
    services.audio = nullptr;
    quiet.clip = "theme";
    quiet.play();
    quiet.playOneShot("chime", 1);
    quiet.setVolume(0.3f);
    EXPECT_TRUE(audio.voices().empty());
}

} // namespace

namespace {

// A run of a million simulated seconds plays millions of clicks: the recording keeps the latest
// and every loop still sounding, and stays the same size however long the run.
TEST(RecordingAudioBound, KeepsTheLatestVoicesAndEveryRunningLoop) {
    eng::RecordingAudio audio;
    const eng::VoiceId music = audio.play("theme", 1, 1, true, "music");
    const eng::VoiceId ended = audio.play("jingle", 1, 1, true, "jingle");
    audio.stop(ended);
    const std::size_t clicks = 3 * eng::RecordingAudio::kKeptVoices;
    eng::VoiceId last = 0;
    for (std::size_t i = 0; i < clicks; ++i)
        last = audio.play("click", 1, 1, false, "btnClick");
    EXPECT_EQ(audio.voices().size(), eng::RecordingAudio::kKeptVoices);
    ASSERT_EQ(audio.loopsRunning().size(), 1u);
    EXPECT_EQ(audio.loopsRunning()[0]->id, music);
    EXPECT_EQ(audio.find(ended), nullptr);
    ASSERT_NE(audio.find(last), nullptr);
    audio.setVolume(music, 0.25f);
    EXPECT_FLOAT_EQ(audio.find(music)->volume, 0.25f);
}

} // namespace
