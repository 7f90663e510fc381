// HandHint: the pointing hand of a store level. Every frame it reads the level's phase and
// points at the one next useful thing of that step: a good on the shelf (or the walk arrow
// when none is in view), the next cart item over to the scanner, the payment choice, the next
// coin, the card onto the terminal, a key and then the enter key, the next paid item into the
// bag, and at last the home button. A tap target gets a gentle pressing motion, a drag a slide
// from where it starts to where it goes. While the level is busy (a scan running, the payment
// going through) the hand hides; it never stays on a step that is done.
// When the child has been stuck a while, demonstrate() plays the next move once as a short
// scene (hand_hint_demo.cpp): the hand presses, and a ghost of the thing rides with it to where
// it goes (a good to the cart, an item to the scanner or the bag, a coin to the till, the card
// to the terminal); a button with nowhere to go is pressed three times.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <vector>

namespace game {

class HandbagStore;

class HandHint : public eng::ComponentOf<HandHint> {
  public:
    static constexpr const char* kTypeName = "HandHint";
    static constexpr float kTapSeconds = 1.0f;       // one press of the tap motion
    static constexpr float kDragSeconds = 2.0f;      // fade in, slide, fade out
    static constexpr float kDemoSeconds = 1.8f;      // press, ride along, fade
    static constexpr float kPixel = 1.0f / 72;       // world units of one content pixel
    static constexpr float kFingertip = 44 * kPixel; // from the picture's centre to the fingertip
    static constexpr float kPress = 22 * kPixel;     // how far the tap motion travels
    static void describe(eng::Fields<HandHint>& f);

    // Authored: the level (carrying HandbagStore) and the things the hand points at.
    eng::ObjectId level;
    eng::ObjectId scanner;
    eng::ObjectId bag;
    eng::ObjectId cashButton;
    eng::ObjectId cardButton;
    eng::ObjectId card;
    eng::ObjectId terminal;
    eng::ObjectId digitKey; // the key the hand suggests first
    eng::ObjectId enterKey;
    std::vector<eng::ObjectId> coins;
    eng::ObjectId ghost; // an image below the hand that plays the thing in a demonstration

    struct Plan {
        eng::ObjectId from; // the tap target, or where a drag starts
        eng::ObjectId to;   // where a drag ends; none for a tap
        friend bool operator==(const Plan&, const Plan&) = default;
    };
    // What the hand points at now; an empty plan hides it.
    Plan plan() const;
    static bool sameKind(const Plan& a, const Plan& b);

    // Plays the next move once as a demonstration; nothing when the hand has nothing to show.
    void demonstrate();
    bool demonstrating() const { return demoTime_ >= 0; }

    void start() override;
    void update() override;

  private:
    Plan goodOrArrow(const HandbagStore& store) const;
    Plan nextCoin(const HandbagStore& store) const;
    Plan cardStep(const HandbagStore& store) const;
    void show(const Plan& p);
    eng::ObjectId demoTarget(const Plan& p) const; // where the demonstration takes p.from
    void showDemo();
    void hideGhost();

    Plan shown_;
    float time_ = 0;      // since the plan last changed
    float demoTime_ = -1; // < 0: no demonstration
    Plan demo_;
    eng::ObjectId demoTo_;
    mutable std::vector<eng::ObjectId> inView_; // goodOrArrow's list, kept to reuse its storage
};

} // namespace game
