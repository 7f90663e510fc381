// The content as the page has it: the text files (templates, indexes) in the bundle the page
// writes into the file system, and the files the page provides itself: the atlas image and the
// font it fetched, the sound clips it fetches. The loader checks that every file it
// names is there; this source answers for both kinds.
#pragma once

#include "engine/content/content_source.hpp"

#include <string>

namespace web {

class WebContentSource final : public eng::ContentSource {
  public:
    explicit WebContentSource(std::string folder) : files_(std::move(folder)) {}
    std::optional<std::string> read(const std::string& path,
                                    std::string* problem = nullptr) const override;
    std::optional<std::string> readHead(const std::string& path, std::size_t bytes,
                                        std::string* problem = nullptr) const override;
    bool exists(const std::string& path) const override;
    // The content path itself: the page knows its files by these names.
    std::string locate(const std::string& path) const override { return path; }

  private:
    eng::FolderSource files_;
};

} // namespace web
