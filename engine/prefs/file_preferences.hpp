// Preferences kept in a JSON file (key -> integer). Every write (or batch of writes) replaces
// the whole file durably, so a crash or a power cut leaves either the old or the new file, never
// half of one.
//
// Other games may use the same file at the same time (a second window) and another program may
// edit it: each write takes the file's lock, reads what is stored and puts this session's own
// values over it (session_values.hpp), so no value anyone saved is lost.
//
// A damaged file never stops the game: what can be read is kept, the original is set aside as
// `<path>.damaged` and one warning says so. A file that cannot be read (no permission, a disk
// error) is not damaged: it is left as it is and never written over; the values hold for the
// session and saveFailed() tells the game, which tells the grown-up. So does a write that fails.
// A path that names a FIFO or a device is never read nor written.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/prefs/session_preferences.hpp"

namespace eng {

class FilePreferences : public SessionPreferences {
  public:
    FilePreferences(std::string path, Log& log, Trace* trace = nullptr);

    const std::string& path() const { return path_; }

  private:
    void load();
    bool save(std::span<const std::string> justSet) override;
    // What the file holds now, for a write to start from; false when it cannot be known.
    bool readStored(PrefsValues& stored, bool atStart);
    // Sets a damaged file aside and stores what was rescued from it; false when it could not be
    // set aside (it is then left alone).
    bool setAside(const std::string& problem, const PrefsValues& rescued);

    std::string path_;
    bool notAFile_ = false; // the path names a FIFO or a device: never written
};

} // namespace eng
