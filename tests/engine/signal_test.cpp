// Signal: listeners in the order they connected; a disconnect, even from inside a call, skips
// the listener from then on; one connected during a call waits for the next emit.
#include "engine/core/signal.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Signal, ListenersRunInOrderAndChangesDuringACallTakeEffectAsDocumented) {
    eng::Signal<int> changed;
    std::string log;
    eng::Signal<int>::Token second = 0, late = 0;
    changed.connect([&](int v) {
        log += "a" + std::to_string(v);
        changed.disconnect(second); // a later listener of this very emit
        if (!late) late = changed.connect([&](int w) { log += "L" + std::to_string(w); });
    });
    second = changed.connect([&](int v) { log += "b" + std::to_string(v); });
    eng::Signal<int>::Token third = changed.connect([&](int v) { log += "c" + std::to_string(v); });
    changed.emit(1);
    EXPECT_EQ(log, "a1c1");
    changed.disconnect(third);
    changed.emit(2);
    EXPECT_EQ(log, "a1c1a2L2");
    EXPECT_EQ(changed.listenerCount(), 2u);
}

} // namespace
