/*
 * Answers content lookups from what the page holds: both calls turn away a path outside the
 * content folder, then ask the page under the normalised path.
 */
#include "platform/web/web_content_source.hpp"

#include "engine/platform/file_read.hpp"
#include "platform/web/page_bridge.hpp"

#include <cstdlib>

namespace web {

std::optional<std::string> WebContentSource::read(const std::string& path,
                                                  std::string* problem) const {
    if (!eng::insideContentFolder(path)) {
        if (problem) *problem = eng::kOutsideContentFolder;
        return std::nullopt;
    }
    int length = 0;
    char* bytes = pageContentFile(eng::normalContentPath(path).c_str(), &length);
    if (!bytes) {
        if (problem) *problem = "no such file";
        return std::nullopt;
    }
    // A file of exactly the limit passes; a larger one is freed here, before it is copied.
    if (static_cast<std::size_t>(length) > eng::kMaxContentFileBytes) {
        std::free(bytes);
        if (problem) *problem = eng::tooLarge(eng::kMaxContentFileBytes);
        return std::nullopt;
    }
    // Built from the length and not up to a terminator, so zero bytes inside the file survive.
    std::string text(bytes, static_cast<std::size_t>(length));
    std::free(bytes);
    return text;
}

bool WebContentSource::exists(const std::string& path) const {
    if (!eng::insideContentFolder(path)) return false;
    std::string normal = eng::normalContentPath(path);
    return pageContentHas(normal.c_str()) != 0 || pageDelivered(normal.c_str()) != 0;
}

} // namespace web
