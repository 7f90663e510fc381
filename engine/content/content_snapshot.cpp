/*
 * Decides whether a stored snapshot can stand in for expanding the templates, and writes a new
 * one. Both sides rest on the same record: the path, size and hash of the manifest and of each
 * file read, plus the code stamp. makeSnapshot writes that record and currentSnapshot compares it
 * with what the source holds now. A mismatch gives null and a note, and the loader then expands
 * the files itself.
 */
#include "engine/content/content_snapshot.hpp"

#include "engine/content/content_code_stamp.hpp"
#include "engine/content/content_hash.hpp"
#include "engine/content/content_loader.hpp"

namespace eng {

std::uint64_t contentCodeStamp() {
    return kContentCodeStamp;
}

std::unique_ptr<ExpandedSnapshot> currentSnapshot(const ContentSource& source,
                                                  const std::vector<ListedFile>& listed,
                                                  std::string& note) {
    std::string unreadable;
    std::optional<std::string> bytes = source.read(kExpandedSnapshotFile, &unreadable);
    if (!bytes) {
        note = unreadable == "no such file" ? "there is none" : "it cannot be read: " + unreadable;
        return nullptr;
    }
    auto unchanged = [&source](const std::vector<SnapshotSource>& sources) -> std::string {
        bool manifestNamed = false;
        for (const SnapshotSource& made : sources) {
            std::optional<std::string> text = source.read(made.path);
            // The size is compared before the hash, so a file whose length differs needs no
            // hashing. The first difference ends the search.
            if (!text || text->size() != made.size || contentHash(*text) != made.hash)
                return made.path + (text ? " has changed" : " is gone") + " since it was made";
            manifestNamed = manifestNamed || made.path == kManifestFile;
        }
        // Without the manifest among its sources, an edit to it would go unnoticed.
        if (!manifestNamed)
            return std::string("it does not say which ") + kManifestFile + " it was made from";
        return {};
    };
    std::string why;
    std::unique_ptr<ExpandedSnapshot> snapshot =
        ExpandedSnapshot::read(*bytes, kContentCodeStamp, why, unchanged);
    if (!snapshot) {
        note = why;
        return nullptr;
    }
    // The loader counts on this: once it has a snapshot, each listed file finds its tree there.
    for (const ListedFile& file : listed)
        if (!snapshot->tree(file.file, file.listedAs)) {
            note = "it holds no tree for the " + file.listedAs + " " + file.file;
            return nullptr;
        }
    return snapshot;
}

std::string makeSnapshot(const ContentSource& source, const std::vector<std::string>& filesRead,
                         const std::vector<SnapshotTreeToWrite>& trees) {
    std::vector<std::string> paths = {kManifestFile};
    paths.insert(paths.end(), filesRead.begin(), filesRead.end());
    std::vector<SnapshotSource> sources;
    for (const std::string& path : paths) {
        std::optional<std::string> text = source.read(path);
        // A snapshot lacking one of its sources could not notice a change in it, so one unreadable
        // file gives up the whole.
        if (!text) return {};
        sources.push_back({path, text->size(), contentHash(*text)});
    }
    return writeExpandedSnapshot(sources, trees, kContentCodeStamp);
}

} // namespace eng
