// ReceiptViewer: the receipts on the shelf, one at a time, big, to leaf through with two arrows
// (the ends wrap round, so no arrow ever does nothing), a row of dots for where one is, and a
// close control; the back key closes it too. A tap on the receipt makes it wiggle. Nothing
// needs reading. Shown over the selection as an overlay screen (template "ReceiptViewer").
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"
#include "game/parents/receipt_book.hpp"

#include <string>
#include <vector>

namespace game {

class ReceiptCard;

class ReceiptViewer : public eng::ComponentOf<ReceiptViewer> {
  public:
    static constexpr const char* kTypeName = "ReceiptViewer";
    static void describe(eng::Fields<ReceiptViewer>& f);
    static const eng::MethodTable& methodTable();

    eng::CompRef<ReceiptCard> card;
    eng::CompList<eng::Image> dots; // one a receipt kept, newest first
    eng::Color dotOn{255, 193, 7, 255};
    eng::Color dotOff{255, 255, 255, 120};
    std::string pageSound; // a leaf turned
    std::string tapSound;  // the receipt touched

    void Next();
    void Previous();
    void OnCardTap();
    void Close();

    void start() override;
    void update() override;

    std::size_t shownIndex() const { return index_; }
    std::size_t receiptCount() const { return receipts_.size(); }

  private:
    void turn(int by);
    void showCurrent();

    std::vector<Receipt> receipts_;
    std::size_t index_ = 0;
    eng::Vec2 rest_{};
    float slideFrom_ = 0; // canvas pixels to the side the card comes in from
    double slideClock_ = -1;
    double wiggleClock_ = -1;
};

} // namespace game
