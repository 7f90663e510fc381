// Where content files come from: a folder on disk for the game, or files held in memory for
// tests and the fuzzer. Paths are relative to the content folder, with "/" between parts.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace eng {

class ContentSource {
  public:
    virtual ~ContentSource() = default;
    // The whole text of the file, or nothing when it cannot be read.
    virtual std::optional<std::string> read(const std::string& path) const = 0;
    virtual bool exists(const std::string& path) const = 0;
    // The path a host opens the file by (sounds, the atlas image, the font).
    virtual std::string locate(const std::string& path) const = 0;
};

class FolderSource final : public ContentSource {
  public:
    explicit FolderSource(std::string folder) : folder_(std::move(folder)) {}
    std::optional<std::string> read(const std::string& path) const override;
    bool exists(const std::string& path) const override;
    std::string locate(const std::string& path) const override;

  private:
    std::string folder_;
};

class MemorySource final : public ContentSource {
  public:
    std::map<std::string, std::string> files;

    std::optional<std::string> read(const std::string& path) const override;
    bool exists(const std::string& path) const override { return files.count(path) != 0; }
    std::string locate(const std::string& path) const override { return path; }
};

// "a/./b/../c.json" -> "a/c.json": the form used for file names in problems and as cache keys.
std::string normalContentPath(const std::string& path);

} // namespace eng
