/*
 * Keeps a record of each requested voice, which later calls look up by id and change. play()
 * appends under a rising id and first drops an old record when the list is full; a stopped voice
 * is only marked. The pointers handed out by the queries point into the list, so they may not
 * outlast the next play() or clear().
 */
#include "engine/audio/recording_audio.hpp"

#include <algorithm>

namespace eng {

VoiceId RecordingAudio::play(const std::string& clip, float volume, float pitch, bool loop,
                             std::string_view label) {
    RecordedVoice v;
    v.id = next_++;
    v.clip = clip;
    v.label = label.empty() ? clip : std::string(label);
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    v.startTime = clock_ ? clock_() : 0.0;
    // At 10000 records one goes before the next is added. If all of them are loops still running,
    // none goes and the list grows past the limit.
    if (voices_.size() >= kKeptVoices) forgetOldest();
    voices_.push_back(std::move(v));
    // The label is read from the stored record because `v` has been moved from.
    if (trace_) trace_->event("sound", voices_.back().label);
    return voices_.back().id;
}

// The oldest voice that has ended or will end by itself; a loop still sounding stays.
void RecordingAudio::forgetOldest() {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [](const RecordedVoice& v) { return !v.loop || v.stopped; });
    if (it != voices_.end()) voices_.erase(it);
}

// Ids are handed out in rising order, so the list stays sorted by id.
RecordedVoice* RecordingAudio::at(VoiceId voice) {
    auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                               [](const RecordedVoice& v, VoiceId id) { return v.id < id; });
    // The search stops at the first id not below the one sought, so a forgotten id can land on a
    // later voice: with 1, 2, 4 kept, 3 finds 4 and must give null.
    return it != voices_.end() && it->id == voice ? &*it : nullptr;
}

const RecordedVoice* RecordingAudio::find(VoiceId voice) const {
    return const_cast<RecordingAudio*>(this)->at(voice);
}

void RecordingAudio::setVolume(VoiceId voice, float volume) {
    if (RecordedVoice* v = at(voice)) v->volume = volume;
}

void RecordingAudio::setPitch(VoiceId voice, float pitch) {
    if (RecordedVoice* v = at(voice)) v->pitch = pitch;
}

void RecordingAudio::stop(VoiceId voice) {
    if (RecordedVoice* v = at(voice)) v->stopped = true;
}

std::vector<const RecordedVoice*> RecordingAudio::withLabel(std::string_view label) const {
    std::vector<const RecordedVoice*> out;
    for (const RecordedVoice& v : voices_)
        if (v.label == label) out.push_back(&v);
    return out;
}

std::vector<const RecordedVoice*> RecordingAudio::loopsRunning() const {
    std::vector<const RecordedVoice*> out;
    for (const RecordedVoice& v : voices_)
        if (v.loop && !v.stopped) out.push_back(&v);
    return out;
}

} // namespace eng
