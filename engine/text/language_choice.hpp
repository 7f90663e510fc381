// Which language a game starts in: the one asked for on the command line, else the one a
// grown-up chose in the game and was saved, else the first of the device's languages the
// content has (the region may differ: "de_AT" gets "de", "pt_PT" gets "pt_BR"), else the first
// language of the content (English).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// "pt_BR" from "pt_BR.UTF-8", "pt-br", "PT_br@euro"; "" for "C", "POSIX" and what is no tag.
std::string normalLanguageTag(std::string_view tag);

// The device's languages as the desktop reads them: LC_ALL, else LC_MESSAGES, else LANG (the
// first one set and not empty wins, as for any program's messages). `env` reads a variable.
std::vector<std::string> environmentLanguages(const std::function<const char*(const char*)>& env);
std::vector<std::string> environmentLanguages(); // the process's own environment

struct LanguageWish {
    std::string requested;           // --lang, or ""
    std::string saved;               // the grown-up's choice, or ""
    std::vector<std::string> device; // most wanted first, in any tag form
};

std::string chooseLanguage(const std::vector<std::string>& available, const LanguageWish& wish);

// The choice kept in the integer preferences: a code packed into one number (0: none made).
inline constexpr const char* kLanguagePrefKey = "language";
int languagePrefValue(std::string_view code);
std::string languageFromPrefValue(int value);

} // namespace eng
