// PlayLimitChoice: the grown-up's row of play-time limits (off, 10, 15, 20, 30 minutes a day), in
// the parents' corner and on the resting screen's grown-up panel. Each choice is a button bound
// to its own method (SetOff, Set10, Set15, Set20, Set30); the chosen one is drawn in
// `chosenColor`, the others in `otherColor`, from the stored setting every frame.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"

namespace game {

class PlayLimitChoice : public eng::ComponentOf<PlayLimitChoice> {
  public:
    static constexpr const char* kTypeName = "PlayLimitChoice";
    static void describe(eng::Fields<PlayLimitChoice>& f);
    static const eng::MethodTable& methodTable();

    eng::CompList<eng::Image> choices; // one plate a choice, in the order off, 10, 15, 20, 30
    eng::Color chosenColor{255, 213, 79, 255};
    eng::Color otherColor{228, 233, 240, 255};

    void start() override { update(); }
    void update() override;

  private:
    void choose(int minutes);
};

} // namespace game
