/*
 * Builds texts from messages with named values and picks the key of a count's plural form. A count
 * goes from the shown language to a form, from the form to a key, and from the key to a message,
 * which is then filled like any other.
 */
#include "engine/text/message_format.hpp"

#include "engine/text/messages.hpp"

#include <algorithm>

namespace eng {

std::string fillMessage(std::string_view text, const MessageValues& values) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // A brace that is never closed ends the search, and the rest of the text is copied as
        // written.
        if (close == std::string_view::npos) break;
        out.append(text.substr(at, open - at));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        // Gives the first pair with this name, so an earlier value hides a later one.
        const auto* value = [&]() -> const std::string* {
            for (const auto& [n, v] : values)
                if (n == name) return &v;
            return nullptr;
        }();
        if (value)
            out += *value;
        else
            out.append(text.substr(open, close - open + 1));
        // The search goes on after the brace in `text`, not in the output, so braces inside a
        // value are not filled in turn.
        at = close + 1;
    }
    out.append(text.substr(std::min(at, text.size())));
    return out;
}

std::string formatMessage(World& world, std::string_view key, const MessageValues& values) {
    return fillMessage(message(world, key), values);
}

PluralForm pluralForm(std::string_view language, long long n) {
    const long long a = n < 0 ? -n : n;
    if (language == "uk") {
        // The last two digits set the teens apart: 21 is One and 22 is Few, but 11, 12 and 111 are
        // Other.
        const long long ones = a % 10, tens = a % 100;
        if (ones == 1 && tens != 11) return PluralForm::One;
        if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) return PluralForm::Few;
        return PluralForm::Other;
    }
    // French and Brazilian Portuguese count zero as one ("0 minute", "0 minuto").
    if (language == "fr" || language == "pt_BR" || language == "pt")
        return a <= 1 ? PluralForm::One : PluralForm::Other;
    return a == 1 ? PluralForm::One : PluralForm::Other;
}

std::string pluralKey(std::string_view key, PluralForm form) {
    const char* suffix = form == PluralForm::One   ? "_one"
                         : form == PluralForm::Few ? "_few"
                                                   : "_other";
    return std::string(key) + suffix;
}

std::string formatCount(World& world, std::string_view key, long long n, MessageValues values) {
    // Added last, so a caller's own "n", perhaps written with separators, is the one shown; the
    // form still follows the number.
    values.emplace_back("n", std::to_string(n));
    const std::string form = pluralKey(key, pluralForm(messages(world).language(), n));
    return formatMessage(world, form, values);
}

} // namespace eng
