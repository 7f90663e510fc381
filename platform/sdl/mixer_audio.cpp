/*
 * Plays sound clips while the device and the clips may still be loading. start() hands bringUp()
 * to a thread that opens the device and decodes clips, leaving the results in shared_ under lock_;
 * collect() moves them into mixer_, channels_ and chunks_, which the calling side uses without a
 * lock. play() gives out a voice id at once: the sound starts, waits in waiting_ for poll(), or
 * stays silent. Volume, pitch and stop look for the voice among the playing channels first, then
 * among the waiting sounds.
 */
#include "platform/sdl/mixer_audio.hpp"

#include "platform/sdl/media_files.hpp"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

bool loadsWhenPlayed(const std::string& clip) {
    // A clip with a slash in its name is left out of the start-up decoding and loaded at its first
    // play.
    return clip.find('/') != std::string::npos;
}

int mixerVolume(float volume) {
    // 0.5 gives 64 of SDL_mixer's 128; anything above 1 is held at 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

MixerAudio::MixerAudio(eng::Log& log, eng::Trace* trace,
                       std::map<std::string, std::string> clipFiles, Start when)
    : log_(log), trace_(trace), clipFiles_(std::move(clipFiles)) {
    if (when == Start::Now) start();
}

void MixerAudio::start() {
    if (started_) return;
    started_ = true;
    // SDL's subsystems start on the main thread; the slow parts go to the sound's thread.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem_) {
        log_.warning(std::string("no sound device (") + SDL_GetError() + "); playing silently");
        // A known device with no mixer is what makes chunk() treat each clip as silent.
        deviceKnown_ = true;
        shared_.done = true;
        return;
    }
    thread_ = SDL_CreateThread(
        [](void* self) {
            static_cast<MixerAudio*>(self)->bringUp();
            return 0;
        },
        "sound", this);
    if (!thread_) bringUp(); // no thread to be had: the slow way, at once
}

void MixerAudio::joinThread() {
    if (!thread_) return;
    // bringUp() looks at this between clips, so the wait lasts at most until its current step is
    // finished.
    stopping_ = true;
    SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
}

MixerAudio::~MixerAudio() {
    // The thread must be gone before its mixer is closed. collect(false) then takes over whatever
    // it left, so those chunks are freed too, and channels are halted before their samples go.
    joinThread();
    collect(false);
    if (mixer_) {
        mixer_->haltChannel(-1);
        for (auto& [name, c] : chunks_)
            if (c) mixer_->freeChunk(c);
        mixer_->closeAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::bringUp() {
    std::string problem;
    const MixerLibrary* mixer = MixerLibrary::open(problem);
    if (mixer && mixer->openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        problem = SDL_GetError();
        mixer = nullptr;
    }
    int channels = mixer ? std::max(mixer->allocateChannels(kChannels), 0) : 0;
    {
        // Published before the decoding, so the device can be known while clips are still coming.
        std::lock_guard hold(lock_);
        shared_.deviceKnown = true;
        shared_.mixer = mixer;
        shared_.channels = channels;
        shared_.deviceProblem = problem;
    }
    for (auto it = clipFiles_.begin(); mixer && it != clipFiles_.end(); ++it) {
        if (stopping_) break;
        if (loadsWhenPlayed(it->first)) continue;
        Loaded l;
        // Decoded outside the lock, so collect() waits only for the short insertion.
        l.chunk = loadSound(*mixer, it->second, l.problem);
        std::lock_guard hold(lock_);
        shared_.loaded.emplace(it->first, std::move(l));
    }
    // Reached without a device and after an early stop too, so settled() becomes true either way.
    std::lock_guard hold(lock_);
    shared_.done = true;
}

void MixerAudio::collect(bool report) {
    std::map<std::string, Loaded> loaded;
    bool justKnown = false;
    std::string problem;
    {
        std::lock_guard hold(lock_);
        if (shared_.deviceKnown && !deviceKnown_) {
            justKnown = true;
            mixer_ = shared_.mixer;
            channels_.assign(static_cast<std::size_t>(shared_.channels), Channel{});
            problem = shared_.deviceProblem;
        }
        loaded.swap(shared_.loaded);
    }
    if (justKnown) {
        deviceKnown_ = true;
        if (!mixer_ && report) log_.warning("no sound device (" + problem + "); playing silently");
    }
    for (auto& [clip, l] : loaded) {
        if (!l.chunk && report)
            log_.warning("cannot load sound " + clipFiles_.at(clip) + ": " + l.problem);
        // A failed clip is kept as null, so later plays stay silent without another attempt or
        // warning.
        chunks_.emplace(clip, l.chunk);
    }
}

bool MixerAudio::settled() {
    std::lock_guard hold(lock_);
    return shared_.done;
}

MixerAudio::ClipState MixerAudio::chunk(const std::string& clip, Mix_Chunk*& out) {
    if (deviceKnown_ && !mixer_) return ClipState::Missing; // silent
    if (!clipFiles_.contains(clip)) {
        // The null entry doubles as the mark that this name was already reported.
        if (chunks_.try_emplace(clip, nullptr).second)
            log_.warning("sound clip '" + clip + "' is not in the content");
        return ClipState::Missing;
    }
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) {
        collect();
        it = chunks_.find(clip);
        // Clips loaded on demand wait until the thread has finished, then decode right here on the
        // caller's thread.
        if (it == chunks_.end() && loadsWhenPlayed(clip) && mixer_ && settled()) {
            Loaded l;
            l.chunk = loadSound(*mixer_, clipFiles_.at(clip), l.problem);
            if (!l.chunk)
                log_.warning("cannot load sound " + clipFiles_.at(clip) + ": " + l.problem);
            it = chunks_.emplace(clip, l.chunk).first;
        }
        if (it == chunks_.end())
            return deviceKnown_ && !mixer_ ? ClipState::Missing : ClipState::Loading;
    }
    out = it->second;
    return out ? ClipState::Ready : ClipState::Missing;
}

MixerAudio::Channel* MixerAudio::channelOf(eng::VoiceId voice, int& index) {
    if (!mixer_) return nullptr;
    for (std::size_t ch = 0; ch < channels_.size(); ++ch)
        if (channels_[ch].voice == voice) {
            index = static_cast<int>(ch);
            // A finished sound leaves its voice in the table, so the mixer is asked whether the
            // channel still plays.
            return mixer_->playing(index) ? &channels_[ch] : nullptr;
        }
    return nullptr;
}

MixerAudio::Waiting* MixerAudio::waitingFor(eng::VoiceId voice) {
    for (Waiting& w : waiting_)
        if (w.voice == voice) return &w;
    return nullptr;
}

eng::VoiceId MixerAudio::play(const std::string& clip, float volume, float pitch, bool loop,
                              std::string_view label) {
    eng::VoiceId voice = next_++;
    if (trace_) trace_->event("sound", label.empty() ? std::string_view(clip) : label);
    Mix_Chunk* c = nullptr;
    switch (chunk(clip, c)) {
    case ClipState::Ready:
        start(voice, c, clip, volume, pitch, loop);
        break;
    case ClipState::Loading:
        waiting_.push_back({voice, clip, volume, pitch, loop, std::chrono::steady_clock::now()});
        break;
    case ClipState::Missing:
        break;
    }
    // Even a silent sound gets an id; setVolume() and stop() then find nothing and do nothing.
    return voice;
}

void MixerAudio::start(eng::VoiceId voice, Mix_Chunk* c, const std::string& clip, float volume,
                       float pitch, bool loop) {
    // Takes any free channel, with no time limit; a loop count of -1 repeats until stopped and 0
    // plays once.
    int ch = mixer_->playChannelTimed(-1, c, loop ? -1 : 0, -1);
    if (ch < 0) {
        log_.warning("no free sound channel for '" + clip + "'");
        return;
    }
    mixer_->volume(ch, mixerVolume(volume));
    if (paused_) mixer_->pause(ch); // it became ready while the window was away
    // Has to be set before setPitch(), which finds the channel by its voice.
    channels_[static_cast<std::size_t>(ch)] = {voice, 1};
    setPitch(voice, pitch);
}

void MixerAudio::poll() {
    if (!deviceKnown_) collect();
    if (waiting_.empty()) return;
    auto now = std::chrono::steady_clock::now();
    std::vector<Waiting> still;
    for (Waiting& w : waiting_) {
        Mix_Chunk* c = nullptr;
        ClipState state = chunk(w.clip, c);
        // A loop starts however late its clip is ready; a one-shot that has waited longer than
        // kLateStart is dropped.
        if (state == ClipState::Loading)
            still.push_back(std::move(w));
        else if (state == ClipState::Ready && (w.loop || now - w.asked <= kLateStart))
            start(w.voice, c, w.clip, w.volume, w.pitch, w.loop);
    }
    waiting_ = std::move(still);
}

void MixerAudio::setVolume(eng::VoiceId voice, float volume) {
    int ch = -1;
    if (channelOf(voice, ch))
        mixer_->volume(ch, mixerVolume(volume));
    else if (Waiting* w = waitingFor(voice))
        w->volume = volume;
}

void MixerAudio::setPitch(eng::VoiceId voice, float pitch) {
    int ch = -1;
    if (Channel* c = channelOf(voice, ch))
        c->pitch = pitch;
    else if (Waiting* w = waitingFor(voice))
        w->pitch = pitch;
    if (pitch != 1.0f && !reportedPitch_) {
        reportedPitch_ = true;
        log_.info("sound: SDL_mixer plays every sound at its own pitch; pitch changes are kept "
                  "but not heard");
    }
}

void MixerAudio::stop(eng::VoiceId voice) {
    int ch = -1;
    if (channelOf(voice, ch))
        mixer_->haltChannel(ch);
    else
        std::erase_if(waiting_, [&](const Waiting& w) { return w.voice == voice; });
}

void MixerAudio::pauseAll(bool paused) {
    // Remembered even without a mixer, so a sound that starts later is paused by start().
    paused_ = paused;
    if (!mixer_) return;
    if (paused)
        mixer_->pause(-1);
    else
        mixer_->resume(-1);
}

} // namespace host
