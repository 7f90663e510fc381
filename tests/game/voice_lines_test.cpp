// The guiding voice's table: short lines (three words at most), one clip each, and every clip
// made by the build and listed in the built sound table.
#include "game/shell/voice_lines.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

using namespace game;

TEST(VoiceLines, EachIsShortHasItsOwnClipAndTheBuildMadeIt) {
    std::ifstream in(std::string(SHOPALONG_CONTENT_DIR) + "/sounds/sounds.json");
    ASSERT_TRUE(in) << "no built sounds.json";
    const nlohmann::json table = nlohmann::json::parse(in);
    std::set<std::string> clips;
    voice::forEachLine([&](const voice::Line& line) {
        SCOPED_TRACE(line.clip);
        std::istringstream words(line.text);
        int count = 0;
        for (std::string w; words >> w;)
            ++count;
        EXPECT_LE(count, 3) << line.text;
        EXPECT_TRUE(clips.insert(line.clip).second) << "clip named twice";
        ASSERT_TRUE(table.contains(line.clip));
        EXPECT_TRUE(std::filesystem::is_regular_file(
            std::string(SHOPALONG_CONTENT_DIR) + "/sounds/" + table[line.clip].get<std::string>()));
    });
    EXPECT_EQ(clips.size(), 33u);
}
