// The headless runner's calendar: a starting moment (--date, or the system's clock when the run
// begins) moved on by the world's simulated time, so a script's day is as long as it plays.
// `set date` moves it to another moment from then on.
#pragma once

#include "engine/platform/services.hpp"

#include <cstdint>
#include <functional>
#include <utility>

namespace host {

class SimulatedWallClock : public eng::WallClock {
  public:
    using Elapsed = std::function<double()>; // simulated seconds since the run began

    SimulatedWallClock() : base_(eng::SystemWallClock().localSeconds()) {}
    void setElapsed(Elapsed elapsed) { elapsed_ = std::move(elapsed); }

    std::int64_t localSeconds() const override { return base_ + elapsedWhole(); }
    // From now on the clock reads `moment` (local seconds) and goes on from there.
    void setNow(std::int64_t moment) { base_ = moment - elapsedWhole(); }

  private:
    std::int64_t elapsedWhole() const {
        return elapsed_ ? static_cast<std::int64_t>(elapsed_()) : 0;
    }
    std::int64_t base_;
    Elapsed elapsed_;
};

} // namespace host
