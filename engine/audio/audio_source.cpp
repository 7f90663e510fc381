/*
 * Runs one voice of its own on the world's audio sink and starts one-shots beside it. play() notes
 * the voice's id, and stop(), setVolume() and setPitch() reach the sink only while hasVoice_ is
 * set. Without a sink the settings still change, but nothing sounds.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/core/error.hpp"
#include "engine/core/world.hpp"

#include <algorithm>

namespace eng {

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), clip(other.clip), volume(other.volume), pitch(other.pitch),
      loop(other.loop), playOnAwake(other.playOnAwake) {}

AudioSink* AudioSource::sink() const {
    return world().services().audio;
}

void AudioSource::play() {
    // Must come before voice_ is overwritten: the old id would be lost, and a loop under it could
    // no longer be stopped.
    stop();
    AudioSink* out = sink();
    if (clip.empty() || !out) return;
    voice_ = out->play(clip, volume, pitch, loop, clip);
    hasVoice_ = true;
    // Kept apart from `loop`, which may change while the voice runs; onDestroy needs what the
    // voice was started with.
    voiceLoops_ = loop;
}

void AudioSource::stop() {
    if (!hasVoice_) return;
    hasVoice_ = false;
    if (AudioSink* out = sink()) out->stop(voice_);
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale,
                              std::string_view label) {
    if (clipName.empty()) fail("playOneShot: no clip given");
    if (AudioSink* out = sink())
        out->play(clipName, volume * volumeScale, pitch, false, label.empty() ? clipName : label);
}

void AudioSource::setVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    if (hasVoice_)
        if (AudioSink* out = sink()) out->setVolume(voice_, volume);
}

void AudioSource::setPitch(float p) {
    pitch = p;
    if (hasVoice_)
        if (AudioSink* out = sink()) out->setPitch(voice_, pitch);
}

void AudioSource::awake() {
    if (playOnAwake) play();
}

// A sound that does not loop ends by itself, as the one-shots do; a looping one would not.
void AudioSource::onDestroy() {
    if (voiceLoops_) stop();
}

} // namespace eng
