// Preferences over other ones that count the writes a store makes durable: each lone write, and
// each batch (Preferences::beginBatch) as one.
#pragma once

#include "engine/platform/services.hpp"

namespace eng::test {

struct DurableWrites : Preferences {
    explicit DurableWrites(Preferences& inner) : inner(inner) {}
    int getInt(std::string_view key) const override { return inner.getInt(key); }
    bool hasKey(std::string_view key) const override { return inner.hasKey(key); }
    void setInt(std::string_view key, int value) override {
        inner.setInt(key, value);
        if (depth == 0) ++count;
    }
    void beginBatch() override {
        ++depth;
        inner.beginBatch();
    }
    void endBatch() override {
        inner.endBatch();
        if (--depth == 0) ++count;
    }

    Preferences& inner;
    int depth = 0;
    int count = 0;
};

} // namespace eng::test
