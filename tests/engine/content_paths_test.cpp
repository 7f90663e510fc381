// Content paths: the plain forms content is written in are taken as they are, and every other
// form is worked out as std::filesystem would, so the quick look never changes a name.
#include "engine/content/content_source.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(ContentPaths, NamesAndPlacesMatchTheFilesystemsNormalForm) {
    const char* paths[] = {"game.json",
                           "screens/level3.json",
                           "a/b/c.json",
                           "./game.json",
                           "a/./b.json",
                           "a//b.json",
                           "a/b/../c.json",
                           "../outside.json",
                           "a/../../up.json",
                           "/etc/passwd",
                           "a/b/",
                           "a/.",
                           ".",
                           "..",
                           "",
                           "a/..",
                           ".hidden/x.json",
                           "a/.b/..c/d...json",
                           "a\\b.json",
                           "//a.json"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        const fs::path normal = fs::path(path).lexically_normal();
        EXPECT_EQ(eng::normalContentPath(path), normal.generic_string());
        const bool inside = !normal.empty() && !normal.has_root_path() && !normal.has_root_name() &&
                            *normal.begin() != "..";
        EXPECT_EQ(eng::insideContentFolder(path), inside);
        for (const char* folder : {"content", "/opt/game/content", "build/./content", "/", "",
                                   "content/", "../content"}) {
            SCOPED_TRACE(folder);
            EXPECT_EQ(eng::FolderSource(folder).locate(path),
                      (fs::path(folder) / path).lexically_normal().generic_string());
        }
    }
}

} // namespace
