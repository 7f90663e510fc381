// The content as the page has it: the text files (templates, indexes) in the package the page
// loads into the file system, the atlas image and the font fetched by the page itself, and the
// sounds synthesised at start. The loader checks that every file it names is there; this
// source answers for all three kinds.
#pragma once

#include "engine/content/content_source.hpp"

#include <set>
#include <string>

namespace web {

class WebContentSource final : public eng::ContentSource {
  public:
    WebContentSource(std::string folder, std::set<std::string> synthesised)
        : files_(std::move(folder)), synthesised_(std::move(synthesised)) {}
    std::optional<std::string> read(const std::string& path) const override;
    bool exists(const std::string& path) const override;
    // The content path itself: the page knows its files by these names.
    std::string locate(const std::string& path) const override { return path; }

  private:
    eng::FolderSource files_;
    std::set<std::string> synthesised_;
};

} // namespace web
