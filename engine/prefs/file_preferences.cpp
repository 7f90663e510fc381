#include "engine/prefs/file_preferences.hpp"

#include <utility>

#include "engine/platform/file_read.hpp"
#include "engine/platform/printable_text.hpp"
#include "engine/prefs/durable_file.hpp"
#include "engine/prefs/file_lock.hpp"

namespace eng {
namespace {

std::string inQuotes(const std::string& path) {
    return "\"" + path + "\"";
}

// How much of a key a message shows.
constexpr std::size_t kKeyShown = 80;

std::string keptText(std::size_t kept) {
    return kept == 0   ? "nothing in it could be kept"
           : kept == 1 ? "kept 1 readable entry"
                       : "kept " + std::to_string(kept) + " readable entries";
}

} // namespace

FilePreferences::FilePreferences(std::string path, Log& log, Trace* trace)
    : SessionPreferences(log, trace), path_(std::move(path)) {
    load();
}

void FilePreferences::load() {
    FileLock lock(path_, /*makeFolder*/ false);
    // Only the lock's holder may clear what a killed writer left: no one else is writing now.
    if (lock.held()) removeStaleTempFiles(path_);
    PrefsValues stored;
    readStored(stored, /*atStart*/ true);
    session_.adopt(std::move(stored));
}

// Called with the file's lock held.
bool FilePreferences::readStored(PrefsValues& stored, bool atStart) {
    FileRead file = readWholeFile(path_);
    switch (file.status) {
    case FileRead::Status::Missing:
        return true;
    case FileRead::Status::NotAFile:
        // Never set aside or replaced: it may be a device or someone's folder.
        notAFile_ = true;
        saveFailed_ = true;
        if (atStart)
            log_.error("preferences: " + inQuotes(path_) + " cannot be used: " + file.error +
                       "; progress is kept in memory for this session only");
        return false;
    case FileRead::Status::Failed:
        // Not damaged: it may hold the child's progress. It stays as it is, never written over.
        saveFailed_ = true;
        log_.error("preferences: " + inQuotes(path_) + " cannot be read (" + file.error + "); " +
                   (atStart ? "it is left as it is and progress is kept in memory for this "
                              "session only"
                            : "it is left as it is and the new values stay in memory for this "
                              "session"));
        return false;
    case FileRead::Status::TooLarge:
        return setAside("it is larger than the " + byteSizeText(kMaxPrefsFileBytes) +
                            " a preferences file may hold",
                        stored);
    case FileRead::Status::Ok:
        break;
    }
    DecodedPrefs decoded = decodePrefs(file.bytes);
    stored = std::move(decoded.values);
    return decoded.problem.empty() || setAside(decoded.problem, stored);
}

bool FilePreferences::setAside(const std::string& problem, const PrefsValues& rescued) {
    SetAside aside = setFileAside(path_);
    std::string where = aside.error.empty()
                            ? "the original is set aside as " + inQuotes(aside.newPath)
                            : "the original could not be set aside (" + aside.error + ")";
    log_.warning("preferences file " + inQuotes(path_) + " is damaged: " + problem + "; " +
                 keptText(rescued.size()) + "; " + where);
    // Without a copy set aside the damaged original is left alone: nothing may write over it.
    if (!aside.error.empty()) {
        saveFailed_ = true;
        return false;
    }
    // What was rescued goes back at once, so it is in the real file even if nothing else is
    // written.
    if (!rescued.empty()) {
        std::string error = replaceFileDurably(path_, encodePrefs(rescued));
        if (!error.empty()) {
            saveFailed_ = true;
            log_.error("preferences: could not save " + inQuotes(path_) + ": " + error +
                       "; the values stay in memory for this session");
        }
    }
    return true;
}

bool FilePreferences::save(std::span<const std::string> justSet) {
    if (notAFile_) return false;
    FileLock lock(path_);
    PrefsValues stored;
    if (!readStored(stored, /*atStart*/ false)) return false;
    std::string refused;
    std::string text = documentWithinCap(session_, stored, justSet, refused);
    if (!refused.empty()) {
        saveFailed_ = true;
        for (const std::string& key : justSet)
            log_.error("preferences: the value of \"" + printableText(key, kKeyShown) +
                       "\" is not saved: " + refused + "; it lasts for this session only");
        return false;
    }
    std::string error = replaceFileDurably(path_, text);
    if (error.empty()) {
        session_.confirmStored();
        return true;
    }
    saveFailed_ = true;
    log_.error("preferences: could not save " + inQuotes(path_) + ": " + error +
               "; the values stay in memory for this session");
    return false;
}

} // namespace eng
