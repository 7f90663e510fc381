/*
 * Speaks guiding lines one after another and queues the rest. A request either starts its line at
 * once or joins the queue, and update() starts the front one when the current slot has run out.
 * Slots are measured in world time, not by where the clip really ends.
 */
#include "game/shell/voice_player.hpp"

#include "engine/core/world.hpp"
#include "game/shell/sound_manager.hpp"

namespace game {

VoicePlayer* VoicePlayer::find(eng::World& world) {
    eng::Object* o = world.get(world.registered(typeid(VoicePlayer)));
    return o ? o->get<VoicePlayer>() : nullptr;
}

void VoicePlayer::awake() {
    eng::registerOrRemoveDuplicate(*this);
}

bool VoicePlayer::speaking() const {
    return world().time() < busyUntil_;
}

void VoicePlayer::say(const voice::Line& line) {
    if (!SoundManager::instance(world()).voiceOn()) return;
    // A slot can run out before update() has started the next line; testing the queue as well
    // keeps a new line from overtaking those waiting.
    if (!speaking() && waiting_.empty())
        speak(line);
    else
        waiting_.push_back(&line);
}

void VoicePlayer::sayInstead(const voice::Line& line) {
    waiting_.clear();
    say(line);
}

void VoicePlayer::sayLatest(const voice::Line& line, std::span<const voice::Line> family) {
    std::erase_if(waiting_, [&](const voice::Line* l) {
        // A waiting line belongs to the family by its address in the table, not by its clip name,
        // so a copied Line would not match.
        return l >= family.data() && l < family.data() + family.size();
    });
    say(line);
}

void VoicePlayer::update() {
    if (waiting_.empty() || speaking()) return;
    const voice::Line* next = waiting_.front();
    waiting_.pop_front();
    // switched off while the line waited: it is not said
    if (SoundManager::instance(world()).voiceOn()) speak(*next);
}

void VoicePlayer::speak(const voice::Line& line) {
    busyUntil_ = world().time() + line.slotSeconds;
    SoundManager::instance(world()).PlayVoice(line.clip, line.clip);
}

void say(eng::World& world, const voice::Line& line) {
    if (VoicePlayer* voice = VoicePlayer::find(world)) voice->say(line);
}

void sayInstead(eng::World& world, const voice::Line& line) {
    if (VoicePlayer* voice = VoicePlayer::find(world)) voice->sayInstead(line);
}

void sayLatest(eng::World& world, const voice::Line& line, std::span<const voice::Line> family) {
    if (VoicePlayer* voice = VoicePlayer::find(world)) voice->sayLatest(line, family);
}

} // namespace game
