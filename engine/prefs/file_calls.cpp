/*
 * Passes each call of the FileCalls interface on to the operating system through one stateless
 * object that all callers share, leaving the result and errno of the POSIX calls as they are.
 */
#include "engine/prefs/file_calls.hpp"

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace eng {
namespace {

class SystemFileCalls final : public FileCalls {
  public:
    bool createFolders(const std::string& folder, std::string& error) override {
        std::error_code ec;
        // False with no error means the folder was there already, so only `error` tells a failure.
        bool made = std::filesystem::create_directories(folder, ec);
        if (ec) error = ec.message();
        return made;
    }
    // O_CLOEXEC keeps the descriptor out of programs this process starts with exec.
    int makeTemp(char* pattern) override { return ::mkostemp(pattern, O_CLOEXEC); }
    ssize_t write(int fd, const void* bytes, std::size_t size) override {
        return ::write(fd, bytes, size);
    }
    int fsync(int fd) override { return ::fsync(fd); }
    int close(int fd) override { return ::close(fd); }
    int rename(const char* from, const char* to) override { return ::rename(from, to); }
    int unlink(const char* path) override { return ::unlink(path); }
    int openFolder(const char* folder) override {
        return ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
};

} // namespace

FileCalls& systemFileCalls() {
    static SystemFileCalls calls;
    return calls;
}

} // namespace eng
