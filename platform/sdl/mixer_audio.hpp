// The desktop's sound: every voice on its own SDL_mixer channel, so one-shots overlap instead of
// cutting each other; looping voices (the music) loop on their channel without a gap. Volume
// 0..1 maps onto SDL_mixer's 0..128. SDL_mixer cannot change a playing sound's pitch: the pitch
// asked for is kept with the voice, and the sound plays at its own pitch.
//
// The sound comes up on a thread of its own (SDL_mixer, the device, then every clip), started
// once the window's first frame is shown, so that frame waits for none of it. A voice asked for
// before its clip is ready starts as soon as it is (poll(), once a frame); a one-shot that would
// come more than kLateStart late is dropped instead, since a sound long after the touch answers
// nothing.
//
// A clip in a folder of the sound index (another language's voice: "uk/voice_home") is loaded
// when it is first played, on the main thread once the sound's thread is done: a game speaks one
// language at a time, and every language's voice held at once would take some 28 MB.
//
// Without a sound device the game goes on silently; every voice still shows in the trace as
// `sound LABEL`, as it does headless.
#pragma once

#include "engine/platform/services.hpp"
#include "platform/sdl/mixer_library.hpp"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace host {

class MixerAudio : public eng::AudioSink {
  public:
    static constexpr int kChannels = 64;
    static constexpr std::chrono::milliseconds kLateStart{250};

    // When the sound starts coming up: at once, or at start() (the window's, once its first
    // frame is shown: the sound device takes a few milliseconds to open).
    enum class Start { Now, Later };

    // Brings the sound up with these clips (clip name -> sound file, from the content).
    MixerAudio(eng::Log& log, eng::Trace* trace, std::map<std::string, std::string> clipFiles,
               Start when = Start::Now);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    eng::VoiceId play(const std::string& clip, float volume, float pitch, bool loop,
                      std::string_view label) override;
    void setVolume(eng::VoiceId voice, float volume) override;
    void setPitch(eng::VoiceId voice, float pitch) override;
    void stop(eng::VoiceId voice) override;

    // Starts bringing the sound up, when it was made to start later; once only.
    void start();
    // Starts the voices whose clips have become ready since they were asked for, and says what
    // the sound's thread could not do.
    void poll();
    // Pauses and resumes every channel (the window went to the background and back).
    void pauseAll(bool paused);

    // For tests: whether the sound's thread has finished (the device is open, or failed to,
    // and every clip has loaded or failed to).
    bool settled();

  private:
    struct Channel {
        eng::VoiceId voice = 0; // the voice the channel last started
        float pitch = 1;        // asked for, not applied
    };
    // A voice waiting for its clip.
    struct Waiting {
        eng::VoiceId voice;
        std::string clip;
        float volume, pitch;
        bool loop;
        std::chrono::steady_clock::time_point asked;
    };
    // What the sound's thread has made of one clip.
    struct Loaded {
        Mix_Chunk* chunk = nullptr;
        std::string problem; // why there is no chunk
    };
    // What the sound's thread hands over, under lock_.
    struct Shared {
        bool deviceKnown = false; // the device opened or failed to
        const MixerLibrary* mixer = nullptr;
        int channels = 0;
        std::string deviceProblem;
        std::map<std::string, Loaded> loaded;
        bool done = false;
    };
    enum class ClipState { Ready, Loading, Missing };

    void bringUp();
    void joinThread();
    // Takes over what the thread has made so far (the device, loaded clips), saying in the log
    // what failed when `report`.
    void collect(bool report = true);
    ClipState chunk(const std::string& clip, Mix_Chunk*& out);
    void start(eng::VoiceId voice, Mix_Chunk* c, const std::string& clip, float volume, float pitch,
               bool loop);
    // The channel still playing `voice`, or null once it has ended or been reused.
    Channel* channelOf(eng::VoiceId voice, int& index);
    Waiting* waitingFor(eng::VoiceId voice);

    eng::Log& log_;
    eng::Trace* trace_;
    const std::map<std::string, std::string> clipFiles_; // read by the thread too
    bool started_ = false, subsystem_ = false, paused_ = false;
    // Main thread only, from here.
    const MixerLibrary* mixer_ = nullptr; // once the device is open
    bool deviceKnown_ = false;
    std::map<std::string, Mix_Chunk*> chunks_; // taken over; null: missing
    std::vector<Channel> channels_;
    std::vector<Waiting> waiting_;
    eng::VoiceId next_ = 1;
    bool reportedPitch_ = false;
    std::mutex lock_;
    Shared shared_;
    // An SDL thread, so that SDL frees what it keeps for the thread (its error text) when it ends.
    SDL_Thread* thread_ = nullptr;
    std::atomic<bool> stopping_{false};
};

} // namespace host
