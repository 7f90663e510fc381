/*
 * Each tick lets the network answer due loads before the stage is tended and failed callbacks are
 * reported.
 */
#include "engine/ads/ad_clients.hpp"

#include "engine/core/world.hpp"
#include "engine/core/world_state.hpp"

namespace eng::ads {

// The trace is dereferenced here, so it must be set beforehand.
AdClients::AdClients(World& world)
    : stage_(world), network_(*world.services().trace), chartboost_(network_, stage_),
      tovana_(network_, stage_), admob_(network_, stage_) {}

void AdClients::tick(double now) {
    network_.tick(now);
    stage_.tick();
    admob_.reportCallbackFailures();
}

AdClients& adClients(World& world) {
    return worldStateRef<AdClients>(world);
}

} // namespace eng::ads
