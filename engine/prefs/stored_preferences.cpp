#include "engine/prefs/stored_preferences.hpp"

#include <utility>

#include "engine/platform/printable_text.hpp"

namespace eng {

namespace {

// How much of a key a message shows.
constexpr std::size_t kKeyShown = 80;

// Enough set-aside copies for any real history of damage; past this the oldest is reused.
constexpr int kMostSetAside = 20;

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

} // namespace

StoredPreferences::StoredPreferences(TextStore& store, std::string key, Log& log, Trace* trace)
    : SessionPreferences(log, trace), store_(store), key_(std::move(key)) {
    PrefsValues stored;
    readStored(stored, /*atStart*/ true);
    session_.adopt(std::move(stored));
}

bool StoredPreferences::save(std::span<const std::string> justSet) {
    PrefsValues stored;
    return readStored(stored, /*atStart*/ false) && write(stored, justSet);
}

void StoredPreferences::storedChanged() {
    PrefsValues stored;
    if (!readStored(stored, /*atStart*/ false)) return;
    // The other game wrote last: its values stand, and only what it had not seen goes back.
    if (session_.merged(stored) != stored) write(stored, {});
}

bool StoredPreferences::readStored(PrefsValues& stored, bool atStart) {
    StoredText read = store_.get(key_);
    if (read.status == StoredText::Status::Missing) return true;
    if (read.status == StoredText::Status::Failed) {
        // Not damaged: it may hold the child's progress, so it is never written over.
        saveFailed_ = true;
        log_.error("preferences: saved preferences " + inQuotes(key_) + " cannot be read (" +
                   read.error + "); " +
                   (atStart ? "they are left as they are and progress is kept in memory for "
                              "this session only"
                            : "they are left as they are and the new values stay in memory for "
                              "this session"));
        return false;
    }
    DecodedPrefs decoded = decodePrefs(read.text);
    stored = std::move(decoded.values);
    if (decoded.problem.empty()) return true;

    std::string where;
    std::string error = setAside(read.text, where);
    std::string kept = stored.empty() ? "nothing in it could be kept"
                       : stored.size() == 1
                           ? "kept 1 readable entry"
                           : "kept " + std::to_string(stored.size()) + " readable entries";
    std::string aside = error.empty() ? "the original is set aside as " + inQuotes(where)
                                      : "the original could not be set aside (" + error + ")";
    log_.warning("saved preferences " + inQuotes(key_) + " are damaged: " + decoded.problem + "; " +
                 kept + "; " + aside);
    // Without a copy set aside the damaged original is left alone: nothing may write over it.
    if (!error.empty()) {
        saveFailed_ = true;
        return false;
    }
    // What was rescued goes back at once, so the stored value is sound even if nothing else is
    // written this session.
    if (atStart) write(stored, {});
    return true;
}

std::string StoredPreferences::setAside(const std::string& original, std::string& where) {
    for (int n = 0; n < kMostSetAside; ++n) {
        where = key_ + ".damaged" + (n == 0 ? "" : "." + std::to_string(n));
        if (store_.get(where).status == StoredText::Status::Missing)
            return store_.set(where, original);
    }
    where = key_ + ".damaged";
    return store_.set(where, original);
}

bool StoredPreferences::write(const PrefsValues& stored, std::span<const std::string> justSet) {
    std::string refused;
    std::string text = documentWithinCap(session_, stored, justSet, refused);
    if (!refused.empty()) {
        saveFailed_ = true;
        for (const std::string& key : justSet)
            log_.error("preferences: the value of " + inQuotes(printableText(key, kKeyShown)) +
                       " is not saved: " + refused + "; it lasts for this session only");
        return false;
    }
    std::string error = store_.set(key_, text);
    if (error.empty()) {
        session_.confirmStored();
        return true;
    }
    saveFailed_ = true;
    log_.error("preferences: could not save " + inQuotes(key_) + ": " + error +
               "; the values stay in memory for this session");
    return false;
}

} // namespace eng
