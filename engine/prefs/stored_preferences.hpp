// Preferences kept as one text value in a key -> text store: the browser's localStorage on the
// web. The whole JSON document is written with a single store call, so the stored value is
// always a complete document (the store replaces a value at once).
//
// Other games may use the same store at the same time (a second tab): each write reads what is
// stored and puts this session's own values over it (session_values.hpp), and when the host
// hears that another one changed the value, storedChanged() takes its values in and puts back
// any of this session's that it lacked, so no value anyone saved is lost.
//
// A damaged value is treated like a damaged preferences file: what can be read is kept, the
// original is set aside under `<key>.damaged` (then `.damaged.1`, ...) and one warning says so.
// A value that cannot be read is not damaged: it is left as it is and never written over. A
// value that could not be kept raises saveFailed(), for the game to tell the grown-up.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/prefs/session_preferences.hpp"

namespace eng {

struct StoredText {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Missing;
    std::string text;  // every byte of it, NULs included
    std::string error; // why it could not be read (storage switched off, …)
};

class TextStore {
  public:
    virtual ~TextStore() = default;
    virtual StoredText get(const std::string& key) const = 0;
    // Replaces the value whole; returns what went wrong (full, switched off), empty on success.
    virtual std::string set(const std::string& key, const std::string& value) = 0;
};

class StoredPreferences : public SessionPreferences {
  public:
    StoredPreferences(TextStore& store, std::string key, Log& log, Trace* trace = nullptr);

    // Another game changed the stored value: its values are taken in, and the value is written
    // again if it lacks one of this session's.
    void storedChanged();

  private:
    // What the store holds now; false when it cannot be read.
    bool readStored(PrefsValues& stored, bool atStart);
    bool save(std::span<const std::string> justSet) override;
    // Stores this session's values merged with `stored`; false when they could not be kept.
    bool write(const PrefsValues& stored, std::span<const std::string> justSet);
    std::string setAside(const std::string& original, std::string& where);

    TextStore& store_;
    std::string key_;
};

} // namespace eng
