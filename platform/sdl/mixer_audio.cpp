#include "platform/sdl/mixer_audio.hpp"

#include "platform/sdl/media_files.hpp"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

MixerAudio::MixerAudio(eng::Log& log, eng::Trace* trace) : log_(log), trace_(trace) {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem_ || Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_.warning(std::string("no sound device (") + SDL_GetError() + "); playing silently");
        return;
    }
    open_ = true;
    int channels = Mix_AllocateChannels(kChannels);
    channels_.assign(static_cast<std::size_t>(std::max(channels, 0)), Channel{});
}

MixerAudio::~MixerAudio() {
    if (open_) Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        Mix_FreeChunk(c);
    if (open_) Mix_CloseAudio();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
    auto [it, fresh] = chunks_.try_emplace(clip, nullptr);
    if (!fresh) return it->second;
    auto file = clipFiles_.find(clip);
    if (file == clipFiles_.end()) {
        log_.warning("sound clip '" + clip + "' is not in the content");
        return nullptr;
    }
    std::string problem;
    it->second = loadSound(file->second, problem);
    if (!it->second) log_.warning("cannot load sound " + file->second + ": " + problem);
    return it->second;
}

MixerAudio::Channel* MixerAudio::channelOf(eng::VoiceId voice, int& index) {
    for (std::size_t ch = 0; ch < channels_.size(); ++ch)
        if (channels_[ch].voice == voice) {
            index = static_cast<int>(ch);
            return Mix_Playing(index) ? &channels_[ch] : nullptr;
        }
    return nullptr;
}

eng::VoiceId MixerAudio::play(const std::string& clip, float volume, float pitch, bool loop,
                              std::string_view label) {
    eng::VoiceId voice = next_++;
    if (trace_) trace_->event("sound", label.empty() ? std::string_view(clip) : label);
    if (!open_) return voice;
    Mix_Chunk* c = chunk(clip);
    if (!c) return voice;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) {
        log_.warning("no free sound channel for '" + clip + "'");
        return voice;
    }
    Mix_Volume(ch, mixerVolume(volume));
    channels_[static_cast<std::size_t>(ch)] = {voice, 1};
    setPitch(voice, pitch);
    return voice;
}

void MixerAudio::setVolume(eng::VoiceId voice, float volume) {
    int ch = -1;
    if (channelOf(voice, ch)) Mix_Volume(ch, mixerVolume(volume));
}

void MixerAudio::setPitch(eng::VoiceId voice, float pitch) {
    int ch = -1;
    if (Channel* c = channelOf(voice, ch)) c->pitch = pitch;
    if (pitch != 1.0f && !reportedPitch_) {
        reportedPitch_ = true;
        log_.info("sound: SDL_mixer plays every sound at its own pitch; pitch changes are kept "
                  "but not heard");
    }
}

void MixerAudio::stop(eng::VoiceId voice) {
    int ch = -1;
    if (channelOf(voice, ch)) Mix_HaltChannel(ch);
}

void MixerAudio::pauseAll(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

} // namespace host
