/*
 * Opens a path once and judges the file through that open descriptor, so what is checked is what
 * is read even if the path is replaced meanwhile. Regular files within the cap are copied in
 * chunks into a BoundedRead, up to the number of bytes asked for. Each refusal carries a status
 * and a message, and leaves the bytes empty.
 */
#include "engine/platform/file_read.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

std::string notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a FIFO (a pipe), not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

} // namespace

std::string tooLarge(std::size_t maxBytes) {
    return "it is larger than the " + byteSizeText(maxBytes) + " a file of this kind may hold";
}

std::string byteSizeText(std::size_t bytes) {
    // Only exact multiples take the larger unit, so nothing is rounded: 2048 gives "2 KB", while
    // 1536 stays "1536 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

BoundedRead readFileBounded(const std::string& path, std::size_t maxBytes, std::size_t headBytes) {
    BoundedRead out;
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        // The status is still Missing from its default, so only the message is set. ENOTDIR means
        // that a parent in the path is not a folder.
        if (e == ENOENT || e == ENOTDIR) {
            out.error = "no such file";
            return out;
        }
        out.status = BoundedRead::Status::Failed;
        out.error = std::strerror(e);
        return out;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        out.status = BoundedRead::Status::Failed;
        out.error = std::strerror(errno);
        ::close(fd);
        return out;
    }
    if (!S_ISREG(info.st_mode)) {
        out.status =
            S_ISDIR(info.st_mode) ? BoundedRead::Status::Folder : BoundedRead::Status::NotAFile;
        out.error = notAFile(info.st_mode);
        ::close(fd);
        return out;
    }
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > maxBytes) {
        out.status = BoundedRead::Status::TooLarge;
        out.error = tooLarge(maxBytes);
        ::close(fd);
        return out;
    }
    out.bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), headBytes));
    char buffer[64 * 1024];
    // At the default headBytes the loop runs to the end of the file; with 100 it asks for 100
    // bytes at most, then for whatever a short read left over.
    while (out.bytes.size() < headBytes) {
        ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, headBytes - out.bytes.size()));
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            out.status = BoundedRead::Status::Failed;
            // The error text is made before close, which may change errno.
            out.error = std::strerror(errno);
            out.bytes.clear();
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        // The file may grow while it is read: the cap holds for what is read, not the size seen.
        if (out.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            out.status = BoundedRead::Status::TooLarge;
            out.error = tooLarge(maxBytes);
            // Drops the chunks already copied, so a refused file never hands back a partial one.
            out.bytes.clear();
            ::close(fd);
            return out;
        }
        out.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    out.status = BoundedRead::Status::Ok;
    return out;
}

} // namespace eng
