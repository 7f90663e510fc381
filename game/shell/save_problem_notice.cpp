/*
 * Runs a one-way state machine, stepped by update: it polls the preferences for a failed save,
 * shows the panel, then hides it at a deadline. Nothing leads back from Done, so later failures
 * stay silent.
 */
#include "game/shell/save_problem_notice.hpp"

#include "engine/core/world.hpp"

namespace game {

void SaveProblemNotice::describe(eng::Fields<SaveProblemNotice>& f) {
    f.field("panel", &SaveProblemNotice::panel)
        .required()
        .field("showSeconds", &SaveProblemNotice::showSeconds)
        .above(0, 600);
}

void SaveProblemNotice::start() {
    if (eng::Object* p = world().get(panel)) p->setActive(false);
}

void SaveProblemNotice::update() {
    eng::World& w = world();
    switch (state_) {
    case State::Watching:
        if (!w.services().prefs->saveFailed()) return;
        if (eng::Object* p = w.get(panel)) p->setActive(true);
        // Measured in world time: a failure seen at 30 s with showSeconds 12 hides at 42 s.
        hideAt_ = w.time() + showSeconds;
        state_ = State::Shown;
        w.services().trace->event("notice", "saveProblem");
        return;
    case State::Shown:
        if (w.time() < hideAt_) return;
        if (eng::Object* p = w.get(panel)) p->setActive(false);
        state_ = State::Done;
        return;
    case State::Done:
        return;
    }
}

} // namespace game
