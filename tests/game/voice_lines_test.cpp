// The guiding voice's table: short lines (three words at most) in every language the content
// ships, one clip each, and every clip made by the build and listed in the built sound table,
// each language's in its folder.
#include "engine/text/po_catalogue.hpp"
#include "game/shell/voice_lines.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

using namespace game;

namespace {

const std::string kContent = SHOPALONG_CONTENT_DIR;

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return nullptr;
    return nlohmann::json::parse(in);
}

eng::PoCatalogue catalogueOf(const std::string& language) {
    std::ifstream in(kContent + "/lang/" + language + ".po", std::ios::binary);
    return eng::readPoCatalogue(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Words hold a letter: the French "Un !" is one word.
int wordCount(const std::string& text) {
    std::istringstream words(text);
    int count = 0;
    for (std::string w; words >> w;)
        if (w.find_first_not_of("!?¡¿.,") != std::string::npos) ++count;
    return count;
}

} // namespace

TEST(VoiceLines, EveryLanguageHasEachLineShortAndItsOwnClipTheBuildMade) {
    const nlohmann::json table = readJson(kContent + "/sounds/sounds.json");
    const nlohmann::json manifest = readJson(kContent + "/game.json");
    ASSERT_TRUE(table.is_object()) << "no built sounds.json";
    ASSERT_TRUE(manifest.is_object() && manifest.contains("languages"));
    ASSERT_GE(manifest["languages"].size(), 6u);
    for (const auto& code : manifest["languages"]) {
        const std::string language = code.get<std::string>();
        SCOPED_TRACE(language);
        const eng::PoCatalogue catalogue = catalogueOf(language);
        ASSERT_TRUE(catalogue.problems.empty());
        const std::string folder = language == "en" ? "" : language + "/";
        std::set<std::string> clips;
        auto check = [&](const std::string& clip, const char* message) {
            SCOPED_TRACE(clip);
            const std::string* text = catalogue.find(message);
            ASSERT_NE(text, nullptr) << "the catalogue has no " << message;
            EXPECT_GE(wordCount(*text), 1) << *text;
            EXPECT_LE(wordCount(*text), 3) << *text;
            EXPECT_TRUE(clips.insert(clip).second) << "clip named twice";
            ASSERT_TRUE(table.contains(folder + clip));
            EXPECT_TRUE(std::filesystem::is_regular_file(kContent + "/sounds/" +
                                                         table[folder + clip].get<std::string>()));
        };
        voice::forEachLine([&](const voice::Line& line) { check(line.clip, line.message); });
        EXPECT_EQ(clips.size(), 33u);
        // The parental gate's kind line, spoken in the language too.
        check("say_grownups", "gate.saying");
    }
}
