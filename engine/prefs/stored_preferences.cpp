#include "engine/prefs/stored_preferences.hpp"

#include <utility>

#include "engine/prefs/pref_trace.hpp"

namespace eng {

namespace {

// Enough set-aside copies for any real history of damage; past this the oldest is reused.
constexpr int kMostSetAside = 20;

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

} // namespace

StoredPreferences::StoredPreferences(TextStore& store, std::string key, Log& log, Trace* trace)
    : store_(store), key_(std::move(key)), log_(log), trace_(trace) {
    load();
}

int StoredPreferences::getInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool StoredPreferences::hasKey(std::string_view key) const {
    return values_.contains(key);
}

void StoredPreferences::setInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    if (!isStorableKey(key))
        log_.error("preferences: the key " + inQuotes(std::string(key)) +
                   " is not valid UTF-8 text and cannot be saved; its value lasts for this "
                   "session only");
    else
        save();
    tracePrefWrite(trace_, key, value);
}

void StoredPreferences::load() {
    std::optional<std::string> text = store_.get(key_);
    if (!text) return;
    DecodedPrefs decoded = decodePrefs(*text);
    values_ = std::move(decoded.values);
    if (decoded.problem.empty()) return;

    std::string where;
    std::string error = setAside(*text, where);
    std::string kept = values_.empty() ? "nothing in it could be kept"
                       : values_.size() == 1
                           ? "kept 1 readable entry"
                           : "kept " + std::to_string(values_.size()) + " readable entries";
    std::string aside = error.empty() ? "the original is set aside as " + inQuotes(where)
                                      : "the original could not be set aside (" + error + ")";
    log_.warning("saved preferences " + inQuotes(key_) + " are damaged: " + decoded.problem + "; " +
                 kept + "; " + aside);
    // What was rescued goes back at once, so the stored value is sound even if nothing else is
    // written this session. Without a copy set aside the damaged original is left alone.
    if (error.empty()) save();
}

std::string StoredPreferences::setAside(const std::string& original, std::string& where) {
    for (int n = 0; n < kMostSetAside; ++n) {
        where = key_ + ".damaged" + (n == 0 ? "" : "." + std::to_string(n));
        if (!store_.get(where)) return store_.set(where, original);
    }
    where = key_ + ".damaged";
    return store_.set(where, original);
}

void StoredPreferences::save() {
    std::string error = store_.set(key_, encodePrefs(values_));
    if (!error.empty())
        log_.error("preferences: could not save " + inQuotes(key_) + ": " + error +
                   "; the values stay in memory for this session");
}

} // namespace eng
