// Content paths: the plain forms content is written in are taken as they are, and every other
// form is worked out as std::filesystem would, so the quick look never changes a name.
#include "engine/content/content_source.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Expected values are worked out by std::filesystem while the test runs, not written down, so the
// library is the judge. Each path is checked for its normal form, for lying inside the folder, and
// for its place under several folders.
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
        // The normal form gathers leftover ".." at the front, so looking at the first part is
        // enough. "a/../../up.json" becomes "../up.json" and is outside, while "a/.." becomes "."
        // and is inside.
        const bool inside = !normal.empty() && !normal.has_root_path() && !normal.has_root_name() &&
                            *normal.begin() != "..";
        EXPECT_EQ(eng::insideContentFolder(path), inside);
        for (const char* folder : {"content", "/opt/game/content", "build/./content", "/", "",
                                   "content/", "../content"}) {
            SCOPED_TRACE(folder);
            // Joining an absolute path drops the folder: "content" with "/etc/passwd" gives
            // "/etc/passwd", and locate must give the same.
            EXPECT_EQ(eng::FolderSource(folder).locate(path),
                      (fs::path(folder) / path).lexically_normal().generic_string());
        }
    }
}

TEST(ContentPaths, OnlyRegularFilesInsideTheFolderExist) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path root =
        fs::temp_directory_path() / ("content-paths-" + std::to_string(::getpid()));
    // This makes the root too. The streams below are temporaries that close at the end of their
    // statement, so the files are written before they are asked for.
    fs::create_directories(root / "screens");
    { std::ofstream(root / "screens" / "menu.json") << "{}"; }
    { std::ofstream(root / "outside.json") << "{}"; }
    struct Case {
        const char* folder;
        const char* path;
        bool exists;
    };
    // These strings must outlive the cases, which hold only pointers into them.
    const std::string inner = (root / "screens").string(), top = root.string(),
                      topSlash = top + "/";
    // "screens" is there but is a folder, and "../outside.json" is a real file above the inner
    // folder; both count as not existing.
    const Case cases[] = {
        {top.c_str(), "screens/menu.json", true},  {top.c_str(), "screens/./menu.json", true},
        {top.c_str(), "screens", false},           {top.c_str(), "screens/none.json", false},
        {inner.c_str(), "../outside.json", false}, {topSlash.c_str(), "outside.json", true},
        {inner.c_str(), "menu.json", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.path);
        EXPECT_EQ(eng::FolderSource(c.folder).exists(c.path), c.exists);
    }
    fs::remove_all(root);
}

} // namespace
