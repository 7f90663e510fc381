// Reading a whole file that comes from outside (content, preferences, scripts, pictures, fonts,
// sounds) without letting it run away: only regular files are read (a FIFO, a device or a folder
// is refused without blocking), and never more than a cap the caller names.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

// Caps for each kind of file; real files stay far below them.
inline constexpr std::size_t kMaxContentFileBytes = 16u << 20; // one JSON content file
inline constexpr std::size_t kMaxPrefsFileBytes = 1u << 20;    // the preferences file
inline constexpr std::size_t kMaxScriptFileBytes = 4u << 20;   // a headless script
inline constexpr std::size_t kMaxPictureFileBytes = 16u << 20; // the picture atlas (PNG)
inline constexpr std::size_t kMaxFontFileBytes = 32u << 20;    // a font
inline constexpr std::size_t kMaxSoundFileBytes = 64u << 20;   // one sound clip

struct BoundedRead {
    // NotAFile: a FIFO, a device or a socket; Folder: a folder.
    enum class Status { Ok, Missing, Folder, NotAFile, TooLarge, Failed };
    Status status = Status::Missing;
    std::string bytes;
    std::string error; // why it was not read: "it is a folder, not a file", …

    bool ok() const { return status == Status::Ok; }
};

// Reads the regular file at `path` whole when it holds at most `maxBytes` bytes; with
// `headBytes`, only its first bytes (the file is checked just the same).
BoundedRead readFileBounded(const std::string& path, std::size_t maxBytes,
                            std::size_t headBytes = static_cast<std::size_t>(-1));

// A byte count for messages: "900 bytes", "16 MB".
std::string byteSizeText(std::size_t bytes);
// Why a file over `maxBytes` is refused: "it is larger than the 16 MB a file of this kind may
// hold".
std::string tooLarge(std::size_t maxBytes);

} // namespace eng
