/*
 * Keeps a video loaded for each placement and shows it on request. Initializing loads the
 * placements, a fill moves a name from loading_ to ready_, and showing removes it until the
 * closing handler asks for the next load. Each show call reports its result through one shared
 * finish step, whether it fails at once or ends when the overlay closes.
 */
#include "engine/ads/tovana_client.hpp"

#include <algorithm>

namespace eng::ads {

const char* showResultName(ShowResult result) {
    switch (result) {
    case ShowResult::Skipped:
        return "skipped";
    case ShowResult::Finished:
        return "finished";
    case ShowResult::Failed:
        break;
    }
    return "failed";
}

void TovanaClient::setPlacements(std::vector<std::string> placements) {
    // Empty names are dropped because an empty placement means the default one. If nothing remains
    // the current list stays, which keeps it non-empty for defaultPlacement's front().
    std::erase(placements, std::string());
    if (!placements.empty()) placements_ = std::move(placements);
}

const std::string& TovanaClient::defaultPlacement() const {
    return placements_.front();
}

std::string TovanaClient::resolve(std::string_view placement) const {
    return placement.empty() ? defaultPlacement() : std::string(placement);
}

void TovanaClient::initialize(std::string gameId, bool testMode) {
    if (initialized_) return;
    // A refused call leaves initialized_ false, so a later call with an id still works.
    if (gameId.empty()) {
        stage_.trace("tovana initialize failed: no game id");
        return;
    }
    initialized_ = true;
    testMode_ = testMode;
    stage_.trace("tovana initialize " + gameId + (testMode ? " in test mode" : ""));
    for (const std::string& p : placements_)
        load(p);
}

void TovanaClient::load(const std::string& placement) {
    if (ready_.count(placement) || !loading_.insert(placement).second) return;
    network_.request(AdNetwork::Tovana, "tovana load " + placement, [this, placement](bool filled) {
        loading_.erase(placement);
        if (!filled) {
            stage_.trace("tovana no fill " + placement);
            return;
        }
        ready_.insert(placement);
        stage_.trace("tovana ready " + placement);
    });
}

bool TovanaClient::isReady(std::string_view placement) const {
    return ready_.count(resolve(placement)) > 0;
}

void TovanaClient::show(const std::string& requested, const ShowOptions& options) {
    const std::string placement = resolve(requested);
    // Copies the callback and the placement, since the closing handler runs after the caller's
    // options may be gone.
    auto finish = [this, placement, callback = options.resultCallback](ShowResult result) {
        stage_.trace("tovana " + placement + " " + showResultName(result));
        if (callback) callback(result);
    };
    if (!isReady(placement)) {
        finish(ShowResult::Failed);
        return;
    }
    AdOverlay* overlay = stage_.present(
        {"tovana " + placement, "Tovana video", videoSeconds_, testMode_},
        [this, placement] { stage_.trace("tovana clicked " + placement); },
        [this, placement, finish](const AdOverlay& shown) {
            finish(shown.watchedToEnd() ? ShowResult::Finished : ShowResult::Skipped);
            load(placement);
        });
    // The video stays in ready_ when the stage refuses it, so the next show can still use it.
    if (!overlay) {
        finish(ShowResult::Failed);
        return;
    }
    // Has to be gone before the overlay closes: load skips a placement that is still in ready_,
    // and no further video would be asked for.
    ready_.erase(placement);
    stage_.trace("tovana show " + placement);
}

} // namespace eng::ads
