// The desktop's sound: every voice on its own SDL_mixer channel, so one-shots overlap instead of
// cutting each other; looping voices (the music) loop on their channel without a gap. Volume
// 0..1 maps onto SDL_mixer's 0..128. SDL_mixer cannot change a playing sound's pitch: the pitch
// asked for is kept with the voice, and the sound plays at its own pitch.
//
// Without a sound device the game goes on silently; every voice still shows in the trace as
// `sound LABEL`, as it does headless.
#pragma once

#include "engine/platform/services.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

namespace host {

class MixerAudio : public eng::AudioSink {
  public:
    static constexpr int kChannels = 64;

    MixerAudio(eng::Log& log, eng::Trace* trace);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    eng::VoiceId play(const std::string& clip, float volume, float pitch, bool loop,
                      std::string_view label) override;
    void setVolume(eng::VoiceId voice, float volume) override;
    void setPitch(eng::VoiceId voice, float pitch) override;
    void stop(eng::VoiceId voice) override;

    // Clip name -> sound file, from the content.
    void setClipFiles(std::map<std::string, std::string> files) { clipFiles_ = std::move(files); }

    // Pauses and resumes every channel (the window went to the background and back).
    void pauseAll(bool paused);

  private:
    struct Channel {
        eng::VoiceId voice = 0; // the voice the channel last started
        float pitch = 1;        // asked for, not applied
    };

    Mix_Chunk* chunk(const std::string& clip);
    // The channel still playing `voice`, or null once it has ended or been reused.
    Channel* channelOf(eng::VoiceId voice, int& index);

    std::map<std::string, std::string> clipFiles_;
    std::map<std::string, Mix_Chunk*> chunks_;
    eng::Log& log_;
    eng::Trace* trace_;
    bool subsystem_ = false, open_ = false;
    std::vector<Channel> channels_;
    eng::VoiceId next_ = 1;
    bool reportedPitch_ = false;
};

} // namespace host
