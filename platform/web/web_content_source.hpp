// The content as the page has it: the text files (templates, indexes) of the bundle it fetched
// (content.json), read straight from the page, and the files the page provides itself: the
// atlas image and the font it fetched, the sound clips it fetches. The loader checks that
// every file it names is there; this source answers for both kinds.
#pragma once

#include "engine/content/content_source.hpp"

#include <string>

namespace web {

class WebContentSource final : public eng::ContentSource {
  public:
    std::optional<std::string> read(const std::string& path,
                                    std::string* problem = nullptr) const override;
    bool exists(const std::string& path) const override;
    // The content path itself: the page knows its files by these names.
    std::string locate(const std::string& path) const override { return path; }
};

} // namespace web
