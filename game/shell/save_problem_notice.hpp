// SaveProblemNotice: tells the grown-up, once a session, that progress is not being saved (a
// full disk, a read-only folder). It watches the preferences service; the first time a write
// fails it shows its panel for `showSeconds` and traces `notice saveProblem`. The game goes on
// and the values still hold for this session. The panel takes no taps: play carries on under it.
#pragma once

#include "engine/core/component.hpp"

namespace game {

class SaveProblemNotice : public eng::ComponentOf<SaveProblemNotice> {
  public:
    static constexpr const char* kTypeName = "SaveProblemNotice";
    static void describe(eng::Fields<SaveProblemNotice>& f);

    eng::ObjectId panel;    // hidden until a save fails
    float showSeconds = 12; // how long it stays

    void start() override;
    void update() override;

  private:
    enum class State { Watching, Shown, Done };
    State state_ = State::Watching;
    double hideAt_ = 0;
};

} // namespace game
