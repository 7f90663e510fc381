/*
 * Reads content files from a folder or from memory, and settles how their paths are written.
 * Folder reads and existence tests go through insideContentFolder before they touch the disk. The
 * path functions first try alreadyNormal, a plain look at the text, and turn to std::filesystem
 * only for the rest. MemorySource looks a path up exactly as given, so the spelling must match its
 * key.
 */
#include "engine/content/content_source.hpp"

#include "engine/platform/file_read.hpp"

#include <filesystem>
#include <string_view>
#include <sys/stat.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Whether `path` is already in the form lexically_normal gives: names joined by single "/", none
// of them "." or "..", nothing before the first or after the last (one leading "/" when
// `rooted`). Content names its files this way, and std::filesystem's path handling is far
// slower than this look.
bool alreadyNormal(std::string_view path, bool rooted) {
    if (rooted) {
        // A lone "/" is turned down too and left to std::filesystem.
        if (path.size() < 2 || path[0] != '/') return false;
        path.remove_prefix(1);
    }
    if (path.empty()) return false;
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
        std::string_view name =
            path.substr(start, end == std::string_view::npos ? end : end - start);
        // An empty name catches "a//b" and also a trailing slash: in "a/b/" the last name starts
        // at the end of the text.
        if (name.empty() || name == "." || name == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

// `folder` and the relative `path` joined as std::filesystem's operator/ joins them.
std::string inFolder(const std::string& folder, const std::string& path) {
    if (folder.empty()) return path;
    return folder.back() == '/' ? folder + path : folder + "/" + path;
}

std::optional<std::string> readInFolder(const std::string& folder, const std::string& path,
                                        std::string* problem, std::size_t headBytes) {
    if (!insideContentFolder(path)) {
        if (problem) *problem = kOutsideContentFolder;
        return std::nullopt;
    }
    BoundedRead file = readFileBounded(inFolder(folder, path), kMaxContentFileBytes, headBytes);
    if (!file.ok()) {
        if (problem) *problem = file.error;
        return std::nullopt;
    }
    // Moved explicitly, since returning a member of a local would copy the bytes.
    return std::move(file.bytes);
}

} // namespace

std::optional<std::string> FolderSource::read(const std::string& path, std::string* problem) const {
    // As a size_t, -1 is the largest value, so the head covers the whole file.
    return readInFolder(folder_, path, problem, static_cast<std::size_t>(-1));
}

std::optional<std::string> FolderSource::readHead(const std::string& path, std::size_t bytes,
                                                  std::string* problem) const {
    return readInFolder(folder_, path, problem, bytes);
}

bool FolderSource::exists(const std::string& path) const {
    struct stat info {};
    // The path is tested first, so stat is not called for one outside the folder. A directory does
    // not count as existing.
    return insideContentFolder(path) && ::stat(inFolder(folder_, path).c_str(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

std::string FolderSource::locate(const std::string& path) const {
    // Two normal parts joined by one "/" are normal again, so "content" and "a.json" give
    // "content/a.json" directly. An empty folder fails the test and takes the slower way.
    if (alreadyNormal(path, false) && alreadyNormal(folder_, folder_.starts_with('/')))
        return folder_ + "/" + path;
    return (fs::path(folder_) / path).lexically_normal().generic_string();
}

std::optional<std::string> MemorySource::read(const std::string& path, std::string* problem) const {
    auto it = files.find(path);
    if (it == files.end()) {
        if (problem) *problem = "no such file";
        return std::nullopt;
    }
    return it->second;
}

std::string normalContentPath(const std::string& path) {
    if (alreadyNormal(path, false)) return path;
    return fs::path(path).lexically_normal().generic_string();
}

bool insideContentFolder(const std::string& path) {
    if (alreadyNormal(path, false)) return true;
    fs::path normal = fs::path(path).lexically_normal();
    // The empty case must be ruled out before begin() is dereferenced below.
    if (normal.empty() || normal.has_root_path() || normal.has_root_name()) return false;
    // In a normalised relative path ".." can remain only at the front: "a/../../b" becomes "../b"
    // and is refused, while "a/../b" becomes "b" and passes.
    return *normal.begin() != "..";
}

} // namespace eng
