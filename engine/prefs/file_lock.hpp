// An exclusive lock on a small file beside another (`<path>.lock`), held while one process
// reads, merges and replaces that file: two games on one preferences file take turns. The
// operating system drops the lock with the process, so a game that is killed never leaves it
// held; the lock file itself stays, as removing it would let two holders in.
#pragma once

#include <string>

namespace eng {

class FileLock {
  public:
    // Waits for the lock; creates the lock file, and with `makeFolder` its folder, when they
    // are missing.
    explicit FileLock(const std::string& path, bool makeFolder = true);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why it is not held (a read-only folder, …), when it is not.
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    std::string error_;
};

} // namespace eng
