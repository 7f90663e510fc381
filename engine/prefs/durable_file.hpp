// Whole-file reads and crash-safe whole-file replacement for small files that must survive a
// killed process or a power cut: the file on disk is always either the old or the new contents.
#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/file_calls.hpp"

namespace eng {

struct FileRead {
    // NotAFile: a FIFO, a device or a socket is there; it is neither read nor ever replaced.
    // Failed: it could not be read (no permission, a folder, a disk error); TooLarge: it was not
    // read, being larger than the cap.
    enum class Status { Ok, Missing, Failed, NotAFile, TooLarge };
    Status status = Status::Missing;
    std::string bytes;
    std::string error; // why it failed, when it did
};

// Reads a regular file of at most kMaxPrefsFileBytes (engine/platform/file_read.hpp).
FileRead readWholeFile(const std::string& path);

// Writes a new temporary file next to `path`, flushes it to the disk, renames it over `path` and
// flushes the folder. Creates missing parent folders. On failure the old file is untouched, the
// temporary file is removed, and the returned text says what went wrong; empty on success.
// Every step goes through `calls`, the operating system's unless a test gives its own.
std::string replaceFileDurably(const std::string& path, std::string_view bytes,
                               FileCalls& calls = systemFileCalls());

// The temporary files replaceFileDurably makes for `path` are named `<path>.tmp.<random>`.
// A writer that was killed leaves one behind; this removes them. Call it only while holding the
// file's lock (file_lock.hpp): another writer's file would be removed in the middle of its write.
void removeStaleTempFiles(const std::string& path);

struct SetAside {
    std::string newPath; // where the file went, when it moved
    std::string error;   // why it could not be moved, when it did not
};

// Renames `path` to the first free name of `<path>.damaged`, `<path>.damaged.1`, `.2`, …
SetAside setFileAside(const std::string& path);

} // namespace eng
