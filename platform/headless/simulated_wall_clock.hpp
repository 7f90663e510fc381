// The headless runner's calendar: a starting moment (--date, or the system's clock when the run
// begins) moved on by the world's simulated time, so a script's day is as long as it plays.
// `set date` moves it to another moment from then on. Dates are local time; the moment on the
// system's clock is the local one less the system's offset from UTC when the run began.
#pragma once

#include "engine/platform/services.hpp"

#include <cstdint>
#include <functional>
#include <utility>

namespace host {

class SimulatedWallClock : public eng::WallClock {
  public:
    using Elapsed = std::function<double()>; // simulated seconds since the run began

    SimulatedWallClock() {
        eng::SystemWallClock system;
        const std::int64_t now = system.unixSeconds();
        utcOffset_ = system.localSeconds() - now;
        base_ = now + utcOffset_;
    }
    void setElapsed(Elapsed elapsed) { elapsed_ = std::move(elapsed); }

    std::int64_t localSeconds() const override { return base_ + elapsedWhole(); }
    std::int64_t unixSeconds() const override { return localSeconds() - utcOffset_; }
    // From now on the clock reads `moment` (local seconds) and goes on from there.
    void setNow(std::int64_t moment) { base_ = moment - elapsedWhole(); }

  private:
    std::int64_t elapsedWhole() const {
        return elapsed_ ? static_cast<std::int64_t>(elapsed_()) : 0;
    }
    std::int64_t base_ = 0;
    std::int64_t utcOffset_ = 0;
    Elapsed elapsed_;
};

} // namespace host
