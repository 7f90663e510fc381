// VoicePlayer: the voice that guides the child (game/shell/voice_lines.hpp). It lives beside the
// sound manager for the whole game and says one line at a time: a line asked for while another
// still has its slot waits its turn, so the voice never talks over itself. The parents' corner
// switches it off ("voiceOff"); content without a VoicePlayer stays quiet.
#pragma once

#include "engine/core/component.hpp"
#include "game/shell/voice_lines.hpp"

#include <deque>
#include <span>

namespace eng {
class World;
}

namespace game {

class VoicePlayer : public eng::ComponentOf<VoicePlayer> {
  public:
    static constexpr const char* kTypeName = "VoicePlayer";
    static void describe(eng::Fields<VoicePlayer>&) {}

    // The game's voice, or null when the content has none.
    static VoicePlayer* find(eng::World& world);

    // Says `line` after the lines already waiting.
    void say(const voice::Line& line);
    // Says `line` next, dropping the lines still waiting: what the child should do now.
    void sayInstead(const voice::Line& line);
    // Says `line` after the lines waiting, but in place of any waiting line of `family`: a count
    // that falls behind a quick child skips to the newest number instead of trailing on.
    void sayLatest(const voice::Line& line, std::span<const voice::Line> family);
    // Drops the lines still waiting (their screen is gone); the one speaking ends by itself.
    void hush() { waiting_.clear(); }
    // A line's slot has not run out yet.
    bool speaking() const;
    std::size_t waiting() const { return waiting_.size(); }

    void awake() override;
    void update() override;

  private:
    void speak(const voice::Line& line);

    std::deque<const voice::Line*> waiting_;
    double busyUntil_ = -1;
};

// The same through the world's voice, if it has one.
void say(eng::World& world, const voice::Line& line);
void sayInstead(eng::World& world, const voice::Line& line);
void sayLatest(eng::World& world, const voice::Line& line, std::span<const voice::Line> family);

} // namespace game
