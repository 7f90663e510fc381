// ReceiptShelf: the small shelf of receipts on the store selection, and the receipt that slides
// out after home. When the selection comes up after a finished visit and the store it opened
// has lit up (`waitSeconds`), that visit's receipt (`slip`, a ReceiptCard) rises from the
// bottom of the screen with a printer's purr, rests in
// the middle for `holdSeconds` (a tap sends it on at once) and then flies, shrinking, onto the
// shelf, which bobs. Its clock stands still while an ad is up, so the child sees it all.
// The shelf shows once a receipt is kept; a tap on it opens the receipt viewer (`viewer`).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <string>

namespace game {

class ReceiptShelf : public eng::ComponentOf<ReceiptShelf> {
  public:
    static constexpr const char* kTypeName = "ReceiptShelf";
    static void describe(eng::Fields<ReceiptShelf>& f);
    static const eng::MethodTable& methodTable();

    eng::ObjectId slip;   // a ReceiptCard, hidden until a receipt comes out
    eng::ObjectId shelf;  // the shelf button, shown once a receipt is kept
    eng::ObjectId viewer; // the receipt viewer's template
    std::string printSound;
    float waitSeconds = 1.8f;
    float outSeconds = 0.8f;
    float holdSeconds = 3.0f;
    float awaySeconds = 0.7f;

    void OnSlipTap(); // the slip goes to the shelf now
    void Open();      // the shelf: the viewer

    void start() override;
    void update() override;

  private:
    enum class Phase { Idle, Wait, Out, Hold, Away, Bob };
    void enter(Phase phase);
    void showShelf();

    Phase phase_ = Phase::Idle;
    double clock_ = 0; // seconds into the phase, not counting time under an ad
    eng::Vec3 below_{}, rest_{}, onShelf_{};
};

} // namespace game
