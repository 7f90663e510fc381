// The game's content files are written in the plain form the quick reader takes, so a start
// never pays for the checked parser; a file that leaves it (an accent in a string, a \u escape)
// still loads, only more slowly, and this names it.
#include "engine/content/limits.hpp"
#include "engine/content/plain_json.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(ContentPlainForm, EveryJsonFileOfTheGameIsReadQuicklyToTheCheckedValue) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SHOPALONG_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::optional<nlohmann::json> quick =
            eng::readPlainJson(text.str(), eng::content_limits::kMaxJsonDepth);
        ASSERT_TRUE(quick.has_value()) << "left to the checked parser";
        EXPECT_EQ(quick->dump(), nlohmann::json::parse(text.str(), nullptr, true, true).dump());
        ++files;
    }
    EXPECT_GT(files, 30u);
}

} // namespace
