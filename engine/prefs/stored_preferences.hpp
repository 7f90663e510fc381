// Preferences kept as one text value in a key -> text store: the browser's localStorage on the
// web. The whole JSON document is written on every change with a single store call, so the
// stored value is always a complete document (the store replaces a value at once). A damaged
// value is treated like a damaged preferences file: what can be read is kept, the original is
// set aside under `<key>.damaged` (then `.damaged.1`, ...) and one warning says so.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/services.hpp"
#include "engine/prefs/prefs_file_format.hpp"

namespace eng {

class TextStore {
  public:
    virtual ~TextStore() = default;
    virtual std::optional<std::string> get(const std::string& key) const = 0;
    // Replaces the value whole; returns what went wrong (full, switched off), empty on success.
    virtual std::string set(const std::string& key, const std::string& value) = 0;
};

class StoredPreferences : public Preferences {
  public:
    StoredPreferences(TextStore& store, std::string key, Log& log, Trace* trace = nullptr);

    int getInt(std::string_view key) const override;
    bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;

  private:
    void load();
    void save();
    std::string setAside(const std::string& original, std::string& where);

    TextStore& store_;
    std::string key_;
    Log& log_;
    Trace* trace_;
    PrefsValues values_;
};

} // namespace eng
