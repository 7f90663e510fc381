// A power cut at any moment of a durable file replacement leaves the old file or the new one,
// never an empty or a partial one; and once the replacement has said it is done, the new one.
// A killed process cannot show this (the operating system keeps what it was given), so the
// replacement runs here on a simulated disk that keeps only what was flushed to it.
#include "engine/prefs/durable_file.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace eng;

namespace {

const std::string kTop = ".";
const std::string kFolder = "disk";
const std::string kPath = kFolder + "/prefs.json";

// The folder "disk" in the top folder ".", and the files in "disk". Each file's contents reach
// the disk when the file is flushed. Changes to a folder's entries (create, rename, remove) reach
// the disk in the order they were made, all of them when that folder is flushed, and perhaps
// some of the later ones before that (a file system writes its journal back when it likes); the
// two folders do this each on its own. A file is found after a restart only if the entry of its
// folder made it too. The power goes off before call number `cutBefore`; from then on every call
// fails.
class SimulatedDisk final : public FileCalls {
  public:
    SimulatedDisk(bool folderExists, const std::optional<std::string>& oldFile, int cutBefore,
                  std::size_t writeLimit)
        : cutBefore_(cutBefore), writeLimit_(writeLimit), folderExists_(folderExists),
          folderFlushed_(folderExists) {
        if (oldFile) {
            files_.push_back({*oldFile, *oldFile});
            names_[kPath] = 0;
            flushedNames_ = names_;
        }
    }

    bool powerCut() const { return powerCut_; }
    const std::vector<std::string>& calls() const { return calls_; }
    std::size_t unflushedEntryChanges() const { return journal_.size(); }
    std::size_t unflushedTopChanges() const { return folderMadeUnflushed_ ? 1 : 0; }

    // What a restart finds at `path` when the first `keptChanges` unflushed entry changes of the
    // folder, and the first `keptTopChanges` of the top folder, made it to the disk; nullopt when
    // there is no file there.
    std::optional<std::string> afterRestart(const std::string& path, std::size_t keptChanges,
                                            std::size_t keptTopChanges) const {
        if (!folderFlushed_ && keptTopChanges == 0) return std::nullopt;
        std::map<std::string, int> names = flushedNames_;
        for (std::size_t i = 0; i < keptChanges; ++i)
            apply(journal_[i], names);
        auto it = names.find(path);
        if (it == names.end()) return std::nullopt;
        return files_[static_cast<std::size_t>(it->second)].flushed;
    }

    bool createFolders(const std::string& folder, std::string& error) override {
        if (!call("createFolders")) return false;
        if (folder != kFolder) {
            error = "only \"" + kFolder + "\" can be made on this disk";
            return false;
        }
        if (folderExists_) return false;
        folderExists_ = true;
        folderMadeUnflushed_ = true;
        return true;
    }
    int makeTemp(char* pattern) override {
        if (!call("makeTemp")) return -1;
        const std::size_t length = std::strlen(pattern);
        if (length < 6 || std::strcmp(pattern + length - 6, "XXXXXX") != 0) return fails(EINVAL);
        if (!folderExists_ || std::string(pattern).rfind(kFolder + "/", 0) != 0)
            return fails(ENOENT);
        std::snprintf(pattern + length - 6, 7, "%06d", static_cast<int>(files_.size()));
        const int file = static_cast<int>(files_.size());
        files_.push_back({});
        change({pattern, file, {}});
        return open({Open::File, file});
    }
    ssize_t write(int fd, const void* bytes, std::size_t size) override {
        if (!call("write")) return -1;
        const Open* o = opened(fd);
        if (!o || o->kind != Open::File) return fails(EBADF);
        const std::size_t n = std::min(size, writeLimit_);
        files_[static_cast<std::size_t>(o->file)].data.append(static_cast<const char*>(bytes), n);
        return static_cast<ssize_t>(n);
    }
    int fsync(int fd) override {
        if (!call("fsync")) return -1;
        const Open* o = opened(fd);
        if (!o) return fails(EBADF);
        if (o->kind == Open::Folder) {
            flushedNames_ = names_;
            journal_.clear();
        } else if (o->kind == Open::Top) {
            folderFlushed_ = folderExists_;
            folderMadeUnflushed_ = false;
        } else {
            File& f = files_[static_cast<std::size_t>(o->file)];
            f.flushed = f.data;
        }
        return 0;
    }
    int close(int fd) override {
        if (!call("close")) return -1;
        return open_.erase(fd) ? 0 : fails(EBADF);
    }
    int rename(const char* from, const char* to) override {
        if (!call("rename")) return -1;
        auto it = names_.find(from);
        if (it == names_.end()) return fails(ENOENT);
        change({to, it->second, from});
        return 0;
    }
    int unlink(const char* path) override {
        if (!call("unlink")) return -1;
        if (!names_.count(path)) return fails(ENOENT);
        change({{}, -1, path});
        return 0;
    }
    int openFolder(const char* folder) override {
        if (!call("openFolder")) return -1;
        if (folder == kTop) return open({Open::Top, -1});
        if (folder != kFolder || !folderExists_) return fails(ENOENT);
        return open({Open::Folder, -1});
    }

  private:
    struct File {
        std::string data;    // what the writer sees
        std::string flushed; // what is on the disk
    };
    struct EntryChange {
        std::string name; // gets `file`, when not empty
        int file;
        std::string removed; // loses its entry, when not empty
    };
    struct Open {
        enum Kind { File, Folder, Top } kind;
        int file;
    };

    static void apply(const EntryChange& c, std::map<std::string, int>& names) {
        if (!c.removed.empty()) names.erase(c.removed);
        if (!c.name.empty()) names[c.name] = c.file;
    }
    void change(EntryChange c) {
        apply(c, names_);
        journal_.push_back(std::move(c));
    }
    bool call(const char* name) {
        if (static_cast<int>(calls_.size()) == cutBefore_) powerCut_ = true;
        if (powerCut_) {
            errno = EIO;
            return false;
        }
        calls_.push_back(name);
        return true;
    }
    static int fails(int err) {
        errno = err;
        return -1;
    }
    int open(Open o) {
        open_[nextFd_] = o;
        return nextFd_++;
    }
    const Open* opened(int fd) const {
        auto it = open_.find(fd);
        return it == open_.end() ? nullptr : &it->second;
    }

    int cutBefore_;
    std::size_t writeLimit_;
    bool folderExists_;  // as the writer sees it
    bool folderFlushed_; // its entry in the top folder is on the disk
    bool folderMadeUnflushed_ = false;
    bool powerCut_ = false;
    std::vector<std::string> calls_;
    std::vector<File> files_;
    std::map<std::string, int> names_;        // the folder as the writer sees it
    std::map<std::string, int> flushedNames_; // the folder on the disk
    std::vector<EntryChange> journal_;        // entry changes made since the folder was flushed
    std::map<int, Open> open_;
    int nextFd_ = 3;
};

std::string describe(const std::optional<std::string>& file) {
    return file ? "\"" + *file + "\"" : std::string("no file");
}

TEST(DurableWrite, APowerCutAtEveryStepLeavesTheOldOrTheNewFileAndTheNewOneOnceDone) {
    struct Case {
        const char* name;
        bool folderExists;
        std::optional<std::string> oldFile;
        std::size_t writeLimit; // the most bytes one write call takes
    };
    const std::string newFile = "{\n  \"coins\": 6,\n  \"shoesStorebtn\": 1\n}\n";
    const Case cases[] = {
        {"replacing a file", true, std::string("{\n  \"coins\": 5\n}\n"), 1 << 20},
        {"the first file", true, std::nullopt, 1 << 20},
        {"the first file in a folder made for it", false, std::nullopt, 1 << 20},
        {"replacing a file, five bytes a write", true, std::string("{\n  \"coins\": 5\n}\n"), 5},
        {"the first file, five bytes a write", true, std::nullopt, 5},
    };
    for (const Case& c : cases) {
        for (int cut = 0;; ++cut) {
            SimulatedDisk disk(c.folderExists, c.oldFile, cut, c.writeLimit);
            const std::string error = replaceFileDurably(kPath, newFile, disk);
            const std::string where = std::string(c.name) + ", the power cut before call " +
                                      std::to_string(cut) + " (after " +
                                      (disk.calls().empty() ? "none" : disk.calls().back()) + ")";
            for (std::size_t top = 0; top <= disk.unflushedTopChanges(); ++top)
                for (std::size_t kept = 0; kept <= disk.unflushedEntryChanges(); ++kept) {
                    const std::optional<std::string> found = disk.afterRestart(kPath, kept, top);
                    const std::string seen =
                        where + ", " + std::to_string(kept) + " of " +
                        std::to_string(disk.unflushedEntryChanges()) +
                        " unflushed entry changes kept" +
                        (disk.unflushedTopChanges()
                             ? top ? ", the folder's entry kept" : ", the folder's entry lost"
                             : "") +
                        ": " + describe(found);
                    if (error.empty())
                        EXPECT_EQ(found, newFile) << seen << "; the write had said it was done";
                    else
                        EXPECT_TRUE(found == c.oldFile || found == newFile) << seen;
                }
            if (!disk.powerCut()) {
                EXPECT_EQ(error, "") << c.name << ", with no power cut";
                EXPECT_GE(cut, 5) << c.name << ": too few steps to be a durable write";
                break;
            }
            ASSERT_LT(cut, 1000) << c.name << ": the write never ends";
        }
    }
}

} // namespace
