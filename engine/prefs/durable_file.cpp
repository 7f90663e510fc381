/*
 * Replaces a file through a temporary sibling, and also reads, cleans up and sets aside such
 * files. The order of the replacement carries its promise: the contents are flushed before the
 * rename, since otherwise a power cut could leave the new name on unwritten data, and the folder
 * is flushed after it so that the rename itself lasts. The replacement's steps go through
 * FileCalls, while the other functions use the file system directly.
 */
#include "engine/prefs/durable_file.hpp"

#include "engine/platform/file_read.hpp"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string errnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// Shared by the writer and the cleanup, so both agree on which names are temporary.
std::string tempPrefix(const std::string& path) {
    return path + ".tmp.";
}

// A bare file name has an empty parent, which becomes "." so that it can be opened as a folder.
std::string folderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the other
// 6.
bool writeAll(FileCalls& calls, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = calls.write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // Taking nothing without an error would repeat for ever, so it counts as a full disk;
        // errno is set because the caller builds its message from it.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Anything that is not plainly absent counts as taken, so nothing is ever renamed over it.
bool nameTaken(const std::string& path) {
    // lstat does not follow links, so even a link whose target is gone counts as taken.
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// Flushing a folder is not supported everywhere (EINVAL); the rename is then as durable as the
// file system makes it.
std::string syncFolder(FileCalls& calls, const std::string& folder) {
    int fd = calls.openFolder(folder.c_str());
    if (fd < 0)
        return "the file is replaced, but its folder could not be opened to flush it: " +
               errnoText(errno);
    int rc = calls.fsync(fd);
    // Saved before close, which may overwrite it.
    int err = errno;
    calls.close(fd);
    if (rc != 0 && err != EINVAL)
        return "the file is replaced, but flushing its folder failed: " + errnoText(err);
    return {};
}

} // namespace

FileRead readWholeFile(const std::string& path) {
    BoundedRead read = readFileBounded(path, kMaxPrefsFileBytes);
    FileRead out;
    out.bytes = std::move(read.bytes);
    out.error = std::move(read.error);
    switch (read.status) {
    case BoundedRead::Status::Ok:
        out.status = FileRead::Status::Ok;
        break;
    case BoundedRead::Status::Missing:
        out.status = FileRead::Status::Missing;
        // A missing file is told by its status alone, without a message.
        out.error.clear();
        break;
    case BoundedRead::Status::NotAFile:
        out.status = FileRead::Status::NotAFile;
        break;
    case BoundedRead::Status::TooLarge:
        out.status = FileRead::Status::TooLarge;
        break;
    case BoundedRead::Status::Folder:
    case BoundedRead::Status::Failed:
        out.status = FileRead::Status::Failed;
        break;
    }
    return out;
}

std::string replaceFileDurably(const std::string& path, std::string_view bytes, FileCalls& calls) {
    const std::string folder = folderOf(path);
    std::string folderError;
    // A folder made here must itself be on the disk before the file in it can be.
    if (calls.createFolders(folder, folderError)) syncFolder(calls, folderOf(folder));
    if (!folderError.empty())
        return "could not create the folder \"" + folder + "\": " + folderError;

    std::string temp = tempPrefix(path) + "XXXXXX";
    // makeTemp writes the chosen name into this buffer, so it must be writable and end in a null;
    // the name is read back from it afterwards.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = calls.makeTemp(name.data());
    if (fd < 0)
        return "could not create a temporary file in \"" + folder + "\": " + errnoText(errno);
    temp = name.data();

    // Callers pass errno as an argument, so its value is taken before close and unlink can change
    // it.
    auto fail = [&](int err, const char* step) {
        if (fd >= 0) calls.close(fd);
        calls.unlink(temp.c_str());
        return std::string(step) + ": " + errnoText(err) + " (temporary file \"" + temp + "\")";
    };
    if (!writeAll(calls, fd, bytes)) return fail(errno, "could not write");
    if (calls.fsync(fd) != 0) return fail(errno, "could not flush to the disk");
    int closed = calls.close(fd);
    // Cleared even when close failed, so that fail does not close the same number again; by then
    // it could belong to another file.
    fd = -1;
    if (closed != 0) return fail(errno, "could not close");
    if (calls.rename(temp.c_str(), path.c_str()) != 0)
        return fail(errno, "could not replace the old file");
    return syncFolder(calls, folder);
}

void removeStaleTempFiles(const std::string& path) {
    const fs::path folder = folderOf(path);
    // Entries are compared by file name alone, so the folder is cut from the prefix too.
    const std::string prefix = fs::path(tempPrefix(path)).filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

SetAside setFileAside(const std::string& path) {
    std::string target = path + ".damaged";
    // With ".damaged" and ".damaged.1" taken, this settles on ".damaged.2"; it gives up once
    // ".damaged.9999" is taken as well.
    for (int n = 1; nameTaken(target); ++n) {
        if (n > 9999) return {{}, "no free name next to it"};
        target = path + ".damaged." + std::to_string(n);
    }
    if (::rename(path.c_str(), target.c_str()) != 0) return {{}, errnoText(errno)};
    return {target, {}};
}

} // namespace eng
