// Preferences that live only as long as the object: for tests of code that reads and writes
// preferences. Traces writes exactly as FilePreferences does.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/services.hpp"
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
        tracePrefWrite(trace_, key, value);
    }

    const PrefsValues& values() const { return values_; }

  private:
    Trace* trace_;
    PrefsValues values_;
};

} // namespace eng
