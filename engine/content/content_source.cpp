#include "engine/content/content_source.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

std::optional<std::string> FolderSource::read(const std::string& path) const {
    std::error_code ec;
    fs::path full = fs::path(folder_) / path;
    if (!fs::is_regular_file(full, ec)) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool FolderSource::exists(const std::string& path) const {
    std::error_code ec;
    return fs::is_regular_file(fs::path(folder_) / path, ec);
}

std::string FolderSource::locate(const std::string& path) const {
    return (fs::path(folder_) / path).lexically_normal().generic_string();
}

std::optional<std::string> MemorySource::read(const std::string& path) const {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

std::string normalContentPath(const std::string& path) {
    return fs::path(path).lexically_normal().generic_string();
}

} // namespace eng
