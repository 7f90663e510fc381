/*
 * Keeps what the game sees in values_ and this session's own writes in own_, so that each save can
 * start from what is stored by then. A save calls merged(), writes the result and calls
 * confirmStored() only if that succeeded; the `stored` mark this sets lets the next merge tell
 * another writer's change from a value not yet saved.
 */
#include "engine/prefs/session_values.hpp"

#include "engine/platform/file_read.hpp"

#include <utility>

namespace eng {

void SessionValues::adopt(PrefsValues stored) {
    values_ = std::move(stored);
    for (const auto& [key, own] : own_)
        values_.insert_or_assign(key, own.value);
}

void SessionValues::set(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    // A new write clears the mark, so it wins over the stored value until it is confirmed.
    own_.insert_or_assign(std::string(key), Own{value, false});
}

void SessionValues::keepOut(std::string_view key) {
    keptOut_.emplace(key);
}

PrefsValues SessionValues::merged(const PrefsValues& stored) {
    PrefsValues out = stored;
    for (auto it = own_.begin(); it != own_.end();) {
        auto there = stored.find(it->first);
        // If this session stored 5 and the store now holds 9, the 9 stands. An unconfirmed 5 would
        // replace it.
        if (it->second.stored && there != stored.end() && there->second != it->second.value) {
            it = own_.erase(it); // written again by another since
            continue;
        }
        if (!keptOut_.contains(it->first)) out.insert_or_assign(it->first, it->second.value);
        ++it;
    }
    // Puts kept-out values back into what the game sees, though `out` lacks them.
    adopt(out);
    return out;
}

void SessionValues::confirmStored() {
    for (auto& [key, own] : own_)
        if (!keptOut_.contains(key)) own.stored = true;
}

std::string documentWithinCap(SessionValues& session, const PrefsValues& stored,
                              std::span<const std::string> justSet, std::string& refused) {
    std::string text = encodePrefs(session.merged(stored));
    if (text.size() <= kMaxPrefsFileBytes) return text;
    refused = std::string(justSet.size() == 1 ? "the key" : "the keys") +
              " would make the saved preferences " + byteSizeText(text.size()) +
              ", more than the " + byteSizeText(kMaxPrefsFileBytes) + " they may hold";
    // Keys stay kept out for the rest of the session.
    for (const std::string& key : justSet)
        session.keepOut(key);
    return encodePrefs(session.merged(stored));
}

} // namespace eng
