// The expanded template trees of a sound content folder, kept in one compact file beside the
// content so that a start can skip reading and expanding the templates. The build writes it
// after a full read found no problem; it names every file the trees came from with its size and
// fingerprint, and the code that expanded them. A start uses it only when all of that still
// holds, so an author's edit is always read in full and checked as before.
//
// The file: a header (magic, format version, the content code's stamp, the body's length and
// fingerprint), then the body, every number little-endian: a table of strings, the source files,
// a table of JSON values and the trees, which name strings and values by their place in the
// tables. The reader checks every length and place and refuses anything out of order.
#pragma once

#include "engine/content/template_expander.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

inline constexpr const char* kExpandedSnapshotFile = "expanded_templates.bin";

struct SnapshotSource {
    std::string path; // relative to the content folder
    std::uint64_t size = 0;
    std::uint64_t hash = 0; // contentHash of its bytes
};

class ExpandedSnapshot {
  public:
    struct Tree {
        std::string_view file;
        std::string_view listedAs; // "boot scene", "template"
        ExpandedObject root;
    };

    // Why the files a snapshot was made from no longer match it ("screens/a.json has
    // changed"), or "" when they all do.
    using SourcesCheck = std::function<std::string(const std::vector<SnapshotSource>&)>;

    // The snapshot in `bytes`, or null with `why` ("it was made by other content code", "it is
    // cut short at byte 812"). `codeStamp` is the stamp the reading code carries. When given,
    // `sourcesCheck` looks at the source files before the trees are read, which a stale
    // snapshot then never costs.
    static std::unique_ptr<ExpandedSnapshot> read(std::string_view bytes, std::uint64_t codeStamp,
                                                  std::string& why,
                                                  const SourcesCheck& sourcesCheck = {});

    const std::vector<SnapshotSource>& sources() const { return sources_; }
    const std::vector<Tree>& trees() const { return trees_; }
    // The tree of `file` as listed, or null.
    const ExpandedObject* tree(std::string_view file, std::string_view listedAs) const;

  private:
    friend class SnapshotReader;
    // Sized once, before anything points into them: their elements never move.
    std::vector<std::string> strings_;
    std::vector<nlohmann::json> values_;
    std::vector<SnapshotSource> sources_;
    std::vector<Tree> trees_;
};

struct SnapshotTreeToWrite {
    std::string file;
    std::string listedAs;
    const ExpandedObject* root = nullptr;
};

// A snapshot file around `body`: the header naming its length, fingerprint and `codeStamp`.
std::string sealExpandedSnapshot(std::string_view body, std::uint64_t codeStamp);

// The bytes of a snapshot of `trees`, made from `sources` by the code stamped `codeStamp`.
std::string writeExpandedSnapshot(const std::vector<SnapshotSource>& sources,
                                  const std::vector<SnapshotTreeToWrite>& trees,
                                  std::uint64_t codeStamp);

} // namespace eng
