// Whether a content folder's snapshot of expanded templates may stand in for reading them, and
// making one after a full read.
#pragma once

#include "engine/content/content_source.hpp"
#include "engine/content/expanded_snapshot.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// The stamp of the code this game reads and expands content with.
std::uint64_t contentCodeStamp();

struct ListedFile {
    std::string file;
    std::string listedAs; // "boot scene", "template"
};

// The folder's snapshot when it is whole, made by this content code, from files that are all
// still the same, and holds a tree for each of `listed`; else null, and `note` says why not.
std::unique_ptr<ExpandedSnapshot> currentSnapshot(const ContentSource& source,
                                                  const std::vector<ListedFile>& listed,
                                                  std::string& note);

// The snapshot of `trees`, which the expander made from the manifest and `filesRead`; empty when
// one of those files can no longer be read.
std::string makeSnapshot(const ContentSource& source, const std::vector<std::string>& filesRead,
                         const std::vector<SnapshotTreeToWrite>& trees);

} // namespace eng
