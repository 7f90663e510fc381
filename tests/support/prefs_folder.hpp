// A fresh folder for a preferences file, removed after the test, and whole-file reads and
// writes of the bytes in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <stdlib.h>

namespace eng::test {

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class PrefsDir : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so the pattern must be a mutable
        // string and is copied to dir_ only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "prefs.json").string();
    }
    void TearDown() override {
        namespace fs = std::filesystem;
        std::error_code ec;
        // A folder left without owner write permission would keep its entries from being removed,
        // so the permissions come back first. The error code overloads keep a failed cleanup from
        // throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    std::filesystem::path dir_;
    std::string path_;
};

} // namespace eng::test
