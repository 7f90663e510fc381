// Where content files come from: a folder on disk for the game, or files held in memory for
// tests and the fuzzer. Paths are relative to the content folder, with "/" between parts.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace eng {

class ContentSource {
  public:
    virtual ~ContentSource() = default;
    // The whole text of the file, or nothing when it cannot be read; then `problem`, when
    // given, says why ("no such file", "it is larger than the 16 MB …").
    virtual std::optional<std::string> read(const std::string& path,
                                            std::string* problem = nullptr) const = 0;
    // The first `bytes` bytes of the file (all of it when shorter), refused as read() would.
    virtual std::optional<std::string> readHead(const std::string& path, std::size_t bytes,
                                                std::string* problem = nullptr) const {
        std::optional<std::string> text = read(path, problem);
        if (text && text->size() > bytes) text->resize(bytes);
        return text;
    }
    virtual bool exists(const std::string& path) const = 0;
    // The path a host opens the file by (sounds, the atlas image, the font).
    virtual std::string locate(const std::string& path) const = 0;
};

class FolderSource final : public ContentSource {
  public:
    explicit FolderSource(std::string folder) : folder_(std::move(folder)) {}
    // Files are read only inside the folder, regular and at most kMaxContentFileBytes long.
    std::optional<std::string> read(const std::string& path,
                                    std::string* problem = nullptr) const override;
    std::optional<std::string> readHead(const std::string& path, std::size_t bytes,
                                        std::string* problem = nullptr) const override;
    bool exists(const std::string& path) const override;
    std::string locate(const std::string& path) const override;

  private:
    std::string folder_;
};

class MemorySource final : public ContentSource {
  public:
    std::map<std::string, std::string> files;

    std::optional<std::string> read(const std::string& path,
                                    std::string* problem = nullptr) const override;
    bool exists(const std::string& path) const override { return files.count(path) != 0; }
    std::string locate(const std::string& path) const override { return path; }
};

// "a/./b/../c.json" -> "a/c.json": the form used for file names in problems and as cache keys.
std::string normalContentPath(const std::string& path);

// Whether a path names a place inside the content folder: relative, and not climbing out of it
// with "..". Paths that do not are refused wherever content names a file.
bool insideContentFolder(const std::string& path);
inline constexpr const char* kOutsideContentFolder = "the path leads outside the content folder";

} // namespace eng
