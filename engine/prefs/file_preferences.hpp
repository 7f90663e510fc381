// Preferences kept in a JSON file (key -> integer). Every write replaces the whole file
// durably, so a crash or a power cut leaves either the old or the new file, never half of one.
// A damaged file never stops the game: what can be read is kept, the original is set aside as
// `<path>.damaged` and one warning says so. A write that fails logs an error, keeps the value
// for the rest of the session and raises saveFailed() for the game to tell the grown-up. A path
// that names a FIFO or a device is never read nor written.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/services.hpp"
#include "engine/prefs/prefs_file_format.hpp"

namespace eng {

class FilePreferences : public Preferences {
  public:
    FilePreferences(std::string path, Log& log, Trace* trace = nullptr);

    int getInt(std::string_view key) const override;
    bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    bool saveFailed() const override { return saveFailed_; }

    const std::string& path() const { return path_; }

  private:
    void load();
    void save();

    std::string path_;
    Log& log_;
    Trace* trace_;
    PrefsValues values_;
    bool notAFile_ = false;   // the path names a FIFO or a device: never written
    bool saveFailed_ = false; // a write of this session could not be kept
};

} // namespace eng
