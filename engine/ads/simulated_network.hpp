// The ad networks behind the simulated client libraries: no traffic leaves the process. Each
// network answers a load after its latency in simulated seconds, with a fill or a no-fill;
// the fill rate spreads the fills evenly over the loads (0.5: every other load, the first one
// filling), so runs are repeatable and the game's own random numbers are left alone.
//
// Loads may be asked for from any thread; the main thread ticks the network with the world's
// clock, which starts each new load's wait and answers the due ones.
#pragma once

#include "engine/platform/services.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng::ads {

enum class AdNetwork { Admob, Chartboost, Tovana };
inline constexpr std::size_t kAdNetworkCount = 3;

struct NetworkSettings {
    double fill = 1.0;    // share of loads that fill, 0 … 1
    double latency = 1.0; // simulated seconds from the load to its answer
};

// Whether load number `n` (from 0) of a network with this fill rate fills.
bool loadFills(double fill, std::uint64_t n);

class SimulatedNetwork {
  public:
    using Answer = std::function<void(bool filled)>; // runs on the main thread, in tick

    // `trace` gets an `ad …` line as each load starts; main thread only.
    explicit SimulatedNetwork(Trace& trace) : trace_(trace) {}

    // Any thread. `what` names the load in the trace ("admob interstitial load UNIT"); a load
    // with no name leaves no line.
    void request(AdNetwork network, std::string what, Answer answer);

    // Main thread.
    void configure(AdNetwork network, NetworkSettings settings);
    NetworkSettings settings(AdNetwork network) const;
    // Starts the loads asked for since the last tick and answers those due by `now`, earliest
    // first. Loads asked for while answering start at the next tick.
    void tick(double now);
    std::size_t pendingLoads() const;

  private:
    struct Load {
        AdNetwork network;
        std::string what;
        Answer answer;
        double due = 0;
        std::uint64_t order = 0;
    };

    Trace& trace_;
    mutable std::mutex incomingMutex_;
    std::vector<Load> incoming_; // asked for, not yet started
    std::vector<Load> waiting_;  // started, answered when due; main thread only
    std::array<NetworkSettings, kAdNetworkCount> settings_{};
    std::array<std::uint64_t, kAdNetworkCount> answered_{};
    std::uint64_t order_ = 0;
};

} // namespace eng::ads
