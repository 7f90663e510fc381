/*
 * Queues loads from any thread and answers them from tick on the main thread. A request only
 * enters incoming_; the next tick stamps it with a due time and an order number and moves it to
 * waiting_, from which due loads are taken one by one. The fill decision depends only on the
 * network's rate and its count of answers so far.
 */
#include "engine/ads/simulated_network.hpp"

#include <algorithm>
#include <cmath>

namespace eng::ads {

// Load n fills when the rounded-up running total of fills grows with it. At 0.25 the total is 1
// after loads 0 to 3 and 2 after load 4, so loads 0, 4, 8 fill.
bool loadFills(double fill, std::uint64_t n) {
    fill = std::clamp(fill, 0.0, 1.0);
    auto filledAfter = [fill](std::uint64_t loads) {
        // A hair below the exact product, so that 0.1 x 10 counts as 1 and not as 2.
        return std::ceil(static_cast<double>(loads) * fill - 1e-9);
    };
    return filledAfter(n + 1) > filledAfter(n);
}

void SimulatedNetwork::request(AdNetwork network, std::string what, Answer answer) {
    std::lock_guard lock(incomingMutex_);
    incoming_.push_back({network, std::move(what), std::move(answer)});
}

void SimulatedNetwork::configure(AdNetwork network, NetworkSettings settings) {
    settings_[static_cast<std::size_t>(network)] = settings;
}

NetworkSettings SimulatedNetwork::settings(AdNetwork network) const {
    return settings_[static_cast<std::size_t>(network)];
}

std::size_t SimulatedNetwork::pendingLoads() const {
    std::lock_guard lock(incomingMutex_);
    return incoming_.size() + waiting_.size();
}

void SimulatedNetwork::tick(double now) {
    std::vector<Load> fresh;
    {
        // Held only for the swap: an answer below may call request, which takes this same mutex.
        std::lock_guard lock(incomingMutex_);
        fresh.swap(incoming_);
    }
    for (Load& load : fresh) {
        load.due = now + std::max(0.0, settings(load.network).latency);
        load.order = order_++;
        if (!load.what.empty()) trace_.event("ad", load.what);
        waiting_.push_back(std::move(load));
    }
    for (;;) {
        auto due = waiting_.end();
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
            if (it->due > now + 1e-9) continue;
            if (due == waiting_.end() || it->due < due->due ||
                (it->due == due->due && it->order < due->order))
                due = it;
        }
        if (due == waiting_.end()) return;
        Load load = std::move(*due);
        waiting_.erase(due);
        std::size_t index = static_cast<std::size_t>(load.network);
        // Counted as answers go out, so with mixed latencies the fill pattern follows answer
        // order.
        bool filled = loadFills(settings_[index].fill, answered_[index]++);
        load.answer(filled);
    }
}

} // namespace eng::ads
