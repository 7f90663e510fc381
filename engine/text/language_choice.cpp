/*
 * Brings language tags to one form, chooses a language from them and packs a code into an integer
 * and back. The requested and saved codes must match an available one exactly; only the device's
 * tags are normalised and may match by language alone. The environment gives at most one such tag.
 */
#include "engine/text/language_choice.hpp"

#include <algorithm>
#include <cstdlib>

namespace eng {

namespace {

// ASCII only and independent of the process's locale; any other character comes back as it is.
char tagLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char tagUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool isTagLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string languagePartOf(std::string_view code) {
    return std::string(code.substr(0, code.find('_')));
}

// Letters and '_' only, base 28, at most six of them: fits a positive int.
constexpr std::string_view kPackAlphabet = "_abcdefghijklmnopqrstuvwxyz";

} // namespace

std::string normalLanguageTag(std::string_view tag) {
    // Cuts the encoding and modifier first, so "C.UTF-8" becomes "C", which is then too short for
    // a language.
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::size_t n = 0;
    while (n < tag.size() && isTagLetter(tag[n]))
        ++n;
    if (n < 2 || n > 3) return "";
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += tagLower(tag[i]);
    if (n == tag.size()) return out;
    // A region is exactly a separator and two letters: "pt-br" goes on to become "pt_BR", while
    // "zh_Hant" gives "zh".
    if (tag.size() != n + 3 || (tag[n] != '_' && tag[n] != '-') || !isTagLetter(tag[n + 1]) ||
        !isTagLetter(tag[n + 2]))
        return out; // a script or variant after the language: the language alone
    out += '_';
    out += tagUpper(tag[n + 1]);
    out += tagUpper(tag[n + 2]);
    return out;
}

std::vector<std::string> environmentLanguages(const std::function<const char*(const char*)>& env) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env(name);
        if (!value || !*value) continue;
        std::string tag = normalLanguageTag(value);
        // This ends the search as well: LC_ALL=C beside LANG=de_DE gives no language, not "de_DE".
        if (tag.empty()) return {}; // "C" or "POSIX": the program's own language
        return {tag};
    }
    return {};
}

std::vector<std::string> environmentLanguages() {
    return environmentLanguages([](const char* name) { return std::getenv(name); });
}

std::string chooseLanguage(const std::vector<std::string>& available, const LanguageWish& wish) {
    auto has = [&](std::string_view code) {
        return !code.empty() &&
               std::find(available.begin(), available.end(), code) != available.end();
    };
    if (has(wish.requested)) return wish.requested;
    if (has(wish.saved)) return wish.saved;
    // The device's order outweighs closeness: with "de_AT" before "pt_BR", an available "de" wins
    // over an exact "pt_BR". Among codes of one language, the first in `available` is taken.
    for (const std::string& raw : wish.device) {
        std::string tag = normalLanguageTag(raw);
        if (tag.empty()) continue;
        if (has(tag)) return tag;
        for (const std::string& code : available)
            if (languagePartOf(code) == languagePartOf(tag)) return code;
    }
    return available.empty() ? "" : available.front();
}

// Each character counts as its place in the alphabet plus one, so no digit is 0 and 0 stays free
// for "none". "de" gives 5 * 28 + 6 = 146. Codes that are too long or hold other characters give 0
// as well.
int languagePrefValue(std::string_view code) {
    if (code.empty() || code.size() > 6) return 0;
    int value = 0;
    for (char c : code) {
        std::size_t digit = kPackAlphabet.find(tagLower(c));
        if (digit == std::string_view::npos) return 0;
        value = value * 28 + static_cast<int>(digit) + 1;
    }
    return value;
}

std::string languageFromPrefValue(int value) {
    std::string out;
    while (value > 0 && out.size() < 7) {
        int digit = value % 28 - 1;
        // A remainder of 0 is never packed, so such a number is no code. For 146 the remainders
        // are 6 and 5, giving "e" then "d", hence the reversal at the end.
        if (digit < 0) return "";
        out += kPackAlphabet[static_cast<std::size_t>(digit)];
        value /= 28;
    }
    std::reverse(out.begin(), out.end());
    // Regions are upper case: "pt_br" packed is "pt_BR".
    if (std::size_t bar = out.find('_'); bar != std::string::npos)
        for (std::size_t i = bar + 1; i < out.size(); ++i)
            out[i] = tagUpper(out[i]);
    return out;
}

} // namespace eng
