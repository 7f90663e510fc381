// The autoplay bot: plays as a child would, from the main menu through the stores in order.
// It reads the screen from the object tree (names, texts, what a finger can reach) and, on a
// store level, the level's phase and authored references; it acts only with its Finger, whose
// pointer events go through the same input path as a host's. It recovers from whatever it finds: an
// ad or a panel over the game is closed, a screen other than the one it wants is played on until it
// leads back.
#pragma once

#include "game/autoplay/gestures.hpp"
#include "game/autoplay/pacing.hpp"
#include "game/autoplay/tree_view.hpp"

#include "engine/core/handle.hpp"

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>

namespace eng {
class Object;
class World;
} // namespace eng

namespace game {
class HandbagStore;
}

namespace game::autoplay {

struct BotSettings {
    int stores = 10; // visits, one store each, from the first one
    Pacing pacing = Pacing::fast();
    std::uint64_t seed = 1; // which goods it picks
    bool tapsOnly = false;  // every drag is a tap: a child who cannot drag yet
};

class Bot {
  public:
    Bot(eng::World& world, BotSettings settings);

    // Once a frame, before the world steps: hands over due pointer events, looks and moves.
    void tick();

    // Called with the finger before each of the bot's moves; whatever it queues plays first.
    using BeforeMove = std::function<void(Finger&)>;
    void setBeforeMove(BeforeMove hook) { beforeMove_ = std::move(hook); }

    // True once the bot is done: its visits played, or play time up (rested()).
    bool finished() const { return finished_; }
    // It ended on the resting screen: the day's play time was up, nothing on it leads on.
    bool rested() const { return rested_; }
    int visitsDone() const { return visitsDone_; }
    int currentStore() const { return visitsDone_; } // 0-based store being visited
    int movesMade() const { return moves_; }
    const Finger& finger() const { return finger_; }

  private:
    struct Move {
        enum class Kind { None, Tap, Drag } kind = Kind::None;
        eng::Object* what = nullptr;
        eng::Object* onto = nullptr;
        double pauseAfter = 0;
    };
    Move decide();
    Move playMenu();
    Move playSelection();
    Move playLevel(eng::Object& level, int store);
    Move shop(eng::Object& panel);
    Move scan(const HandbagStore& level);
    Move choosePayment(const HandbagStore& level);
    Move payCash(const HandbagStore& level);
    Move payCard(const HandbagStore& level);
    Move finish(const HandbagStore& level, int store);
    Move rest(eng::Object& night);
    eng::Object* shown(eng::ObjectId id) const;    // the object, if it is live and shown
    eng::Object* tappable(eng::ObjectId id) const; // … and a finger on it reaches it
    Move closeWhatCovers();
    Move tap(eng::Object* o, double pauseAfter = -1);
    Move drag(eng::Object* o, eng::Object* onto, double pauseAfter = -1);
    void perform(const Move& m);
    void noteScreen(eng::Object* root);
    void trace(const std::string& detail);

    eng::World& world_;
    BotSettings settings_;
    TreeView view_;
    Finger finger_;
    BeforeMove beforeMove_;
    std::mt19937_64 random_;
    double nextLook_ = 0;
    bool hookRan_ = false;
    bool finished_ = false;
    bool rested_ = false;
    bool touchedNight_ = false;
    int visitsDone_ = 0;
    int moves_ = 0;
    int payments_ = 0;

    // What the bot remembers of the screen it is on; forgotten when the screen changes.
    eng::ObjectId screen_;
    eng::ObjectId homeTappedOn_; // the level whose home button it pressed
    int homeStore_ = -1;
    std::set<std::string> picked_;
    int walk_ = 1; // +1 towards the far end of the aisle
    float lastScrollX_ = 0;
    bool walked_ = false;
    int bounces_ = 0;
    int coin_ = 0;
    int coinsPaid_ = 0;
    double lastCoinAt_ = 0;
    int keysTyped_ = 0;
    double enteredAt_ = -1;
};

} // namespace game::autoplay
