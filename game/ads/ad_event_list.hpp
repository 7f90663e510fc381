// AdEventList: beside the ad test screen's buttons, the last ad events (loaded, opened, closed,
// failed, rewarded …), newest at the top, so a developer sees what each button did. It reads
// the ad stage's recent events each frame and rewrites its rows when there are new ones.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

#include <cstdint>

namespace game {

class AdEventList : public eng::ComponentOf<AdEventList> {
  public:
    static constexpr const char* kTypeName = "AdEventList";
    static void describe(eng::Fields<AdEventList>& f);

    eng::CompList<eng::Text> rows; // top row first

    void start() override { refresh(); }
    void update() override;

  private:
    void refresh();
    std::uint64_t shown_ = ~std::uint64_t{0};
};

// Closes the overlay screen (parents' corner, ad test screen) it sits in: `Close` for a button.
class OverlayCloser : public eng::ComponentOf<OverlayCloser> {
  public:
    static constexpr const char* kTypeName = "OverlayCloser";
    static const eng::MethodTable& methodTable();
    void Close();
};

} // namespace game
