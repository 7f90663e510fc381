// Preferences that live only as long as the object: for tests of code that reads and writes
// preferences. Traces writes exactly as FilePreferences does, a batch's when it ends.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/services.hpp"
#include "engine/prefs/pending_writes.hpp"
#include "engine/prefs/pref_trace.hpp"
#include "engine/prefs/prefs_file_format.hpp"

namespace eng {

class MemoryPreferences : public Preferences {
  public:
    explicit MemoryPreferences(Trace* trace = nullptr) : trace_(trace) {}

    int getInt(std::string_view key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? 0 : it->second;
    }
    bool hasKey(std::string_view key) const override { return values_.contains(key); }
    void setInt(std::string_view key, int value) override {
        values_.insert_or_assign(std::string(key), value);
        if (pending_.open())
            pending_.add(key, value, true);
        else
            tracePrefWrite(trace_, key, value);
    }
    void beginBatch() override { pending_.begin(); }
    void endBatch() override {
        if (!pending_.end()) return;
        for (const PendingWrites::Write& w : pending_.take())
            tracePrefWrite(trace_, w.key, w.value);
    }

    const PrefsValues& values() const { return values_; }

  private:
    Trace* trace_;
    PrefsValues values_;
    PendingWrites pending_;
};

} // namespace eng
