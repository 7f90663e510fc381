// The system calls a durable file replacement makes, behind a small interface so that a test can
// stand a simulated disk in for the real one (a power cut cannot be staged with a real disk).
// Each call behaves like the POSIX call of the same name: -1 and errno on failure.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace eng {

class FileCalls {
  public:
    virtual ~FileCalls() = default;
    // Creates the folder and its missing parents; true when it made one. Sets `error` on failure.
    virtual bool createFolders(const std::string& folder, std::string& error) = 0;
    // mkostemp: replaces the trailing XXXXXX of `pattern` and opens a new file by that name.
    virtual int makeTemp(char* pattern) = 0;
    virtual ssize_t write(int fd, const void* bytes, std::size_t size) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
    // open(folder, O_RDONLY | O_DIRECTORY): a handle to flush the folder's entries with.
    virtual int openFolder(const char* folder) = 0;
};

// The operating system's calls.
FileCalls& systemFileCalls();

} // namespace eng
