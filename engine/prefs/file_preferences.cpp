#include "engine/prefs/file_preferences.hpp"

#include <utility>

#include "engine/prefs/durable_file.hpp"
#include "engine/prefs/pref_trace.hpp"

namespace eng {
namespace {

std::string inQuotes(const std::string& path) {
    return "\"" + path + "\"";
}

// Shows a key that is not valid UTF-8 with its odd bytes as \xNN, so the log stays readable.
std::string printable(std::string_view key) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : key) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + "\"";
}

} // namespace

FilePreferences::FilePreferences(std::string path, Log& log, Trace* trace)
    : path_(std::move(path)), log_(log), trace_(trace) {
    load();
}

int FilePreferences::getInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool FilePreferences::hasKey(std::string_view key) const {
    return values_.contains(key);
}

void FilePreferences::setInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    if (!isStorableKey(key))
        log_.error("preferences: the key " + printable(key) +
                   " is not valid UTF-8 text and cannot be saved; its value lasts for this "
                   "session only");
    else
        save();
    tracePrefWrite(trace_, key, value);
}

void FilePreferences::load() {
    removeStaleTempFiles(path_);
    FileRead file = readWholeFile(path_);
    if (file.status == FileRead::Status::Missing) return;
    if (file.status == FileRead::Status::NotAFile) {
        // Never set aside or replaced: it may be a device or someone's folder.
        notAFile_ = true;
        saveFailed_ = true;
        log_.error("preferences: " + inQuotes(path_) + " cannot be used: " + file.error +
                   "; progress is kept in memory for this session only");
        return;
    }

    DecodedPrefs decoded;
    if (file.status == FileRead::Status::Failed)
        decoded.problem = "it cannot be read (" + file.error + ")";
    else
        decoded = decodePrefs(file.bytes);
    values_ = std::move(decoded.values);
    if (decoded.problem.empty()) return;

    SetAside aside = setFileAside(path_);
    std::string kept = values_.empty() ? "nothing in it could be kept"
                       : values_.size() == 1
                           ? "kept 1 readable entry"
                           : "kept " + std::to_string(values_.size()) + " readable entries";
    std::string where = aside.error.empty()
                            ? "the original is set aside as " + inQuotes(aside.newPath)
                            : "the original could not be set aside (" + aside.error + ")";
    log_.warning("preferences file " + inQuotes(path_) + " is damaged: " + decoded.problem + "; " +
                 kept + "; " + where);

    // Save what was rescued at once, so it is in the real file even if nothing else is written.
    if (aside.error.empty() && !values_.empty()) save();
}

void FilePreferences::save() {
    if (notAFile_) return;
    std::string error = replaceFileDurably(path_, encodePrefs(values_));
    if (!error.empty()) saveFailed_ = true;
    if (!error.empty())
        log_.error("preferences: could not save " + inQuotes(path_) + ": " + error +
                   "; the values stay in memory for this session");
}

} // namespace eng
