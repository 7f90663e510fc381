/*
 * Resolves clip names to files and starts each play on the page under a fresh number, which the
 * caller passes back to change or stop that sound.
 */
#include "platform/web/web_audio.hpp"

#include "platform/web/page_bridge.hpp"

namespace web {

eng::VoiceId WebAudio::play(const std::string& clip, float volume, float pitch, bool loop,
                            std::string_view label) {
    trace_.event("sound", label.empty() ? std::string_view(clip) : label);
    auto it = files_.find(clip);
    if (it == files_.end()) {
        // The insert succeeds once per clip, so a repeated miss is logged once.
        if (reported_.insert(clip).second) log_.warning("no sound for the clip '" + clip + "'");
        return 0;
    }
    eng::VoiceId id = next_++;
    pagePlay(id, it->second.c_str(), volume, pitch, loop ? 1 : 0);
    return id;
}

void WebAudio::setVolume(eng::VoiceId voice, float volume) {
    // 0 is what play returns without a file.
    if (voice > 0) pageSetVolume(voice, volume);
}

void WebAudio::setPitch(eng::VoiceId voice, float pitch) {
    if (voice > 0) pageSetPitch(voice, pitch);
}

void WebAudio::stop(eng::VoiceId voice) {
    if (voice > 0) pageStop(voice);
}

} // namespace web
