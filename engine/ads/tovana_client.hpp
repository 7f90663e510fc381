// A video-ad client shaped like the Tovana library: initialized with a game id, it keeps a
// video ready at each placement of the game's dashboard (the first is the default) and reports
// each showing's result to a callback. A video closed before it has played to its end counts as
// skipped; showing a placement that is not ready fails at once. Main thread only.
#pragma once

#include "engine/ads/ad_stage.hpp"
#include "engine/ads/simulated_network.hpp"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng::ads {

enum class ShowResult { Failed, Skipped, Finished };
const char* showResultName(ShowResult result);

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class TovanaClient {
  public:
    TovanaClient(SimulatedNetwork& network, AdStage& stage) : network_(network), stage_(stage) {}

    void initialize(std::string gameId, bool testMode);
    bool isInitialized() const { return initialized_; }
    // An empty placement asks about the default one.
    bool isReady(std::string_view placement = {}) const;
    void show(const ShowOptions& options = {}) { show(std::string(), options); }
    void show(const std::string& placement, const ShowOptions& options);

    // The dashboard's placements, the default first; set before initializing.
    void setPlacements(std::vector<std::string> placements);
    const std::string& defaultPlacement() const;
    void setVideoSeconds(double seconds) { videoSeconds_ = seconds; }

  private:
    void load(const std::string& placement);
    std::string resolve(std::string_view placement) const;

    SimulatedNetwork& network_;
    AdStage& stage_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::vector<std::string> placements_{"video", "rewardedVideo"};
    std::set<std::string> ready_;
    std::set<std::string> loading_;
    double videoSeconds_ = 5;
};

} // namespace eng::ads
