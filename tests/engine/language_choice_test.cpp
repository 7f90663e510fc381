/*
 * Follows a language from the ways it can be named to the one the game shows. Tags are brought to
 * one form, the environment gives the device's languages, and a choice is made among the shipped
 * ones from what was asked for, saved or set on the device. A chosen code is also packed into a
 * number for the preferences and must come back unchanged.
 */
#include "engine/text/language_choice.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace eng {
namespace {

// Only Portuguese carries a region here, so the cases can show matches on the language alone:
// uk_UA finds uk, and pt_PT finds pt_BR.
const std::vector<std::string> kShipped = {"en", "es", "fr", "de", "pt_BR", "uk"};

TEST(LanguageChoice, ReadsATagInAnyOfItsUsualForms) {
    // The language becomes lower case and the region upper case, joined by an underscore; an
    // encoding after the dot or a modifier after the @ is dropped. Tags that name no language give
    // an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt_BR"},
        {"pt-br", "pt_BR"},
        {"UK_ua", "uk_UA"},
        {"de_DE@euro", "de_DE"},
        {"fr", "fr"},
        {"zh-Hant-TW", "zh"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"x", ""},
        {"e1_GB", ""},
    };
    for (const auto& [tag, normal] : cases)
        EXPECT_EQ(normalLanguageTag(tag), normal) << tag;
}

TEST(LanguageChoice, TheDeviceSaysItInLcAllElseLcMessagesElseLang) {
    struct Case {
        // An empty value counts as unset and lets the next variable speak, while "C" ends the
        // search with no language.
        std::map<std::string, std::string> env;
        std::vector<std::string> languages;
    };
    const Case cases[] = {
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "uk_UA.UTF-8"}}, {"de_DE"}},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "uk_UA.UTF-8"}}, {"fr_FR"}},
        {{{"LANG", "uk_UA.UTF-8"}}, {"uk_UA"}},
        // a program told "C" speaks its own language: no device language at all
        {{{"LC_ALL", "C"}, {"LANG", "uk_UA.UTF-8"}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Answers as getenv does, with null for a variable that is not set. The pointer stays good
        // because the case outlives the call.
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(environmentLanguages(env), c.languages);
    }
}

TEST(LanguageChoice, AskedForElseSavedElseTheDevicesElseEnglish) {
    struct Case {
        LanguageWish wish;
        const char* chosen;
    };
    const Case cases[] = {
        {{"", "", {"uk_UA"}}, "uk"},
        {{"", "", {"pt_PT"}}, "pt_BR"}, // the language matters more than the region
        {{"", "", {"pt-BR", "en-US"}}, "pt_BR"},
        {{"", "", {"ja-JP", "fr-CA"}}, "fr"}, // the first the game has
        {{"", "", {"ja-JP"}}, "en"},
        {{"", "", {}}, "en"},
        {{"", "de", {"uk_UA"}}, "de"},   // the grown-up's choice wins
        {{"", "it", {"uk_UA"}}, "uk"},   // a saved language the content no longer has
        {{"es", "de", {"uk_UA"}}, "es"}, // --lang wins over everything
        {{"it", "de", {"uk_UA"}}, "de"},
    };
    for (const Case& c : cases) {
        std::string devices;
        for (const std::string& d : c.wish.device)
            devices += d + " ";
        SCOPED_TRACE("asked '" + c.wish.requested + "' saved '" + c.wish.saved + "' device " +
                     devices);
        EXPECT_EQ(chooseLanguage(kShipped, c.wish), c.chosen);
    }
    // With nothing shipped there is no English to fall back on either.
    EXPECT_EQ(chooseLanguage({}, {"", "", {"uk"}}), "");
}

TEST(LanguageChoice, TheSavedChoiceComesBackFromItsNumber) {
    for (const std::string& code : kShipped) {
        // Zero stands for no choice, so a real code must give a positive number.
        const int value = languagePrefValue(code);
        EXPECT_GT(value, 0) << code;
        EXPECT_EQ(languageFromPrefValue(value), code);
    }
    EXPECT_EQ(languagePrefValue(""), 0);
    EXPECT_EQ(languagePrefValue("pt_BR-x"), 0);
    EXPECT_EQ(languagePrefValue("toolong"), 0);
    // Whatever the preferences file holds, the number reads as some code or none, never more.
    for (int value : {0, -1, -2147483647, 2147483647, 28, 784, 12345})
        EXPECT_LE(languageFromPrefValue(value).size(), 7u) << value;
    EXPECT_EQ(languageFromPrefValue(0), "");
    EXPECT_EQ(languageFromPrefValue(-5), "");
}

} // namespace
} // namespace eng
