#include "platform/web/web_content_source.hpp"

#include "platform/web/page_bridge.hpp"

namespace web {

std::optional<std::string> WebContentSource::read(const std::string& path,
                                                  std::string* problem) const {
    return files_.read(path, problem);
}

std::optional<std::string> WebContentSource::readHead(const std::string& path, std::size_t bytes,
                                                      std::string* problem) const {
    return files_.readHead(path, bytes, problem);
}

bool WebContentSource::exists(const std::string& path) const {
    return files_.exists(path) || pageDelivered(path.c_str()) != 0;
}

} // namespace web
