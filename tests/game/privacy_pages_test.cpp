// The privacy policy in every language: each catalogue names a page of the game's own, the build
// ships it, and a translation says that it waits for a professional's review and links the
// English policy, which is the one that holds.
#include "engine/platform/link_kinds.hpp"
#include "engine/text/po_catalogue.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::string kContent = SHOPALONG_CONTENT_DIR;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PrivacyPages, EveryLanguageOpensItsOwnShippedPage) {
    const nlohmann::json manifest = nlohmann::json::parse(fileText(kContent + "/game.json"));
    for (const auto& code : manifest.at("languages")) {
        const std::string language = code.get<std::string>();
        SCOPED_TRACE(language);
        const eng::PoCatalogue catalogue =
            eng::readPoCatalogue(fileText(kContent + "/lang/" + language + ".po"));
        const std::string* page = catalogue.find("links.privacy");
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(eng::isOwnPage(*page)) << *page;
        const std::string html = fileText(kContent + "/" + *page);
        ASSERT_FALSE(html.empty()) << "the build ships no " << *page;
        if (language == "en") continue;
        EXPECT_NE(*page, "pages/privacy.html") << "the English policy stands for a translation";
        EXPECT_NE(html.find("class=\"review\""), std::string::npos) << "no note on the review";
        EXPECT_NE(html.find("href=\"privacy.html\""), std::string::npos) << "no link to English";
    }
}

} // namespace
