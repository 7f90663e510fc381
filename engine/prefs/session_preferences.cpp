/*
 * Serves reads from the session's values and takes each write through memory first, so a value
 * whose save fails can still be read. A write outside a batch is saved and traced at once. Inside
 * one it waits in pending_ until the outermost endBatch() saves all the keys together and traces
 * each write with the shared outcome.
 */
#include "engine/prefs/session_preferences.hpp"

#include "engine/platform/printable_text.hpp"
#include "engine/prefs/pref_trace.hpp"

namespace eng {

namespace {

constexpr std::size_t kLoggedKeyBytes = 80; // how much of a key a message shows

} // namespace

int SessionPreferences::getInt(std::string_view key) const {
    auto it = session_.values().find(key);
    return it == session_.values().end() ? 0 : it->second;
}

bool SessionPreferences::hasKey(std::string_view key) const {
    return session_.values().contains(key);
}

void SessionPreferences::setInt(std::string_view key, int value) {
    session_.set(key, value);
    const bool storable = isStorableKey(key);
    if (!storable) {
        // Without this, a later save of another key would merge this one in too.
        session_.keepOut(key);
        log_.error("preferences: the key \"" + printableText(key, kLoggedKeyBytes) +
                   "\" is not valid UTF-8 text and cannot be saved; its value lasts for this "
                   "session only");
    }
    if (pending_.open()) {
        pending_.add(key, value, storable);
        return;
    }
    const std::string justSet[] = {std::string(key)};
    tracePrefWrite(trace_, key, value, storable && save(justSet));
}

void SessionPreferences::endBatch() {
    // An inner batch's end, or an end with no begin, stores nothing.
    if (!pending_.end()) return;
    std::vector<PendingWrites::Write> writes = pending_.take();
    std::vector<std::string> keys = PendingWrites::storableKeys(writes);
    // A batch without a storable key skips the save and is traced as unsaved.
    const bool kept = !keys.empty() && save(keys);
    for (const PendingWrites::Write& w : writes)
        tracePrefWrite(trace_, w.key, w.value, w.storable && kept);
}

} // namespace eng
