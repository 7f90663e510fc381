// The three simulated ad client libraries of a world and the network and stage they share. One
// set exists per world, made on first use, so a component may reach a library before the
// simulator that drives it has been created. Until an AdNetworkSimulator ticks them, loads stay
// unanswered, as on a device without a connection.
#pragma once

#include "engine/ads/ad_stage.hpp"
#include "engine/ads/admob_client.hpp"
#include "engine/ads/chartboost_client.hpp"
#include "engine/ads/simulated_network.hpp"
#include "engine/ads/tovana_client.hpp"

namespace eng {
class World;
}

namespace eng::ads {

class AdClients {
  public:
    explicit AdClients(World& world);

    AdStage& stage() { return stage_; }
    SimulatedNetwork& network() { return network_; }
    AdmobClient& admob() { return admob_; }
    ChartboostClient& chartboost() { return chartboost_; }
    TovanaClient& tovana() { return tovana_; }

    // Main thread, once a frame: answers the due loads, drops the strips of banners that are
    // gone and reports callbacks that failed on the AdMob thread.
    void tick(double now);

  private:
    AdStage stage_;
    SimulatedNetwork network_;
    ChartboostClient chartboost_;
    TovanaClient tovana_;
    AdmobClient admob_; // last: its callback thread stops first
};

// The world's ad libraries (main thread).
AdClients& adClients(World& world);

} // namespace eng::ads
