/*
 * Opens a lock file and waits for an exclusive flock on it in the constructor, then holds it until
 * the destructor closes the descriptor; a failure leaves fd_ at -1 and the reason in error_.
 */
#include "engine/prefs/file_lock.hpp"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace eng {

namespace {

int openLockFile(const std::string& lockPath) {
    return ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
}

} // namespace

FileLock::FileLock(const std::string& path, bool makeFolder) {
    const std::string lockPath = path + ".lock";
    int fd = openLockFile(lockPath);
    // O_CREAT makes a missing file, so ENOENT points to a missing folder.
    if (fd < 0 && errno == ENOENT && makeFolder) {
        std::error_code ignored; // a folder that cannot be made shows as the open's error
        std::filesystem::create_directories(std::filesystem::path(lockPath).parent_path(), ignored);
        fd = openLockFile(lockPath);
    }
    if (fd < 0) {
        error_ = std::error_code(errno, std::generic_category()).message();
        return;
    }
    int rc;
    // A signal can break off the wait with EINTR; the lock is then asked for again.
    do {
        rc = ::flock(fd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Read errno before close(), which may change it.
        error_ = std::error_code(errno, std::generic_category()).message();
        ::close(fd);
        return;
    }
    fd_ = fd;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_); // closing the file releases the lock
}

} // namespace eng
