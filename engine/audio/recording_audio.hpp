// RecordingAudio: the sound output of the headless runner and of tests. It plays nothing and
// keeps the voices it was asked for, with their settings as they stand now, so a test can see
// what a player would have heard: every loop still sounding, and the latest kKeptVoices others
// (a run may last a million simulated seconds). Each start is also a "sound <label>" trace line
// when a trace is given.
#pragma once

#include "engine/platform/services.hpp"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

struct RecordedVoice {
    VoiceId id = 0;
    std::string clip;
    std::string label;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    double startTime = 0; // by the clock, when one was given
    bool stopped = false;
};

class RecordingAudio : public AudioSink {
  public:
    using Clock = std::function<double()>;
    explicit RecordingAudio(Clock clock = {}, Trace* trace = nullptr)
        : clock_(std::move(clock)), trace_(trace) {}

    void setClock(Clock clock) { clock_ = std::move(clock); }
    void setTrace(Trace* trace) { trace_ = trace; }

    VoiceId play(const std::string& clip, float volume, float pitch, bool loop,
                 std::string_view label) override;
    void setVolume(VoiceId voice, float volume) override;
    void setPitch(VoiceId voice, float pitch) override;
    void stop(VoiceId voice) override;

    static constexpr std::size_t kKeptVoices = 10000;

    // The voices kept, in the order they were started.
    const std::deque<RecordedVoice>& voices() const { return voices_; }
    // The voice with this id, or null.
    const RecordedVoice* find(VoiceId voice) const;
    // Voices with this label.
    std::vector<const RecordedVoice*> withLabel(std::string_view label) const;
    // Looping voices not stopped: what is still sounding however long one waits.
    std::vector<const RecordedVoice*> loopsRunning() const;
    void clear() { std::deque<RecordedVoice>().swap(voices_); } // and gives the memory back

  private:
    RecordedVoice* at(VoiceId voice);
    void forgetOldest();

    Clock clock_;
    Trace* trace_;
    std::deque<RecordedVoice> voices_;
    VoiceId next_ = 1;
};

} // namespace eng
