// AudioSource: plays sound clips (names the host resolves) on the platform's audio sink.
// The source has one voice of its own, started by play() with its clip, volume, pitch and loop
// (music, a looping hum); volume and pitch changes reach that voice at once. One-shots are new
// voices every time that overlap each other and the own voice and run to their end: removing the
// source's object stops only its own looping voice.
#pragma once

#include "engine/core/component.hpp"
#include "engine/platform/services.hpp"

#include <string>
#include <string_view>

namespace eng {

class AudioSource : public ComponentOf<AudioSource> {
  public:
    static constexpr const char* kTypeName = "AudioSource";
    static void describe(Fields<AudioSource>& f) {
        f.clip("clip", &AudioSource::clip)
            .field("volume", &AudioSource::volume)
            .field("pitch", &AudioSource::pitch)
            .field("loop", &AudioSource::loop)
            .field("playOnAwake", &AudioSource::playOnAwake);
    }

    AudioSource() = default;
    // A copy takes the settings, not the voice.
    AudioSource(const AudioSource& other);

    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;

    // Starts `clip` as the own voice, replacing the previous one. Without a clip it only stops.
    void play();
    void stop();
    // A new voice at volume * volumeScale that never cuts an earlier one. `label` names it in
    // traces (the clip name when empty). Fails when `clipName` is empty.
    void playOneShot(const std::string& clipName, float volumeScale = 1,
                     std::string_view label = {});
    // Volume 0 to 1; both apply to the own voice while it runs.
    void setVolume(float v);
    void setPitch(float p);
    // Whether the own voice was started and not stopped (a voice that does not loop may have
    // run to its end meanwhile).
    bool hasVoice() const { return hasVoice_; }
    VoiceId voice() const { return voice_; }

    void awake() override;
    void onDestroy() override;

  private:
    AudioSink* sink() const;

    VoiceId voice_ = 0;
    bool hasVoice_ = false;
    bool voiceLoops_ = false;
};

} // namespace eng
