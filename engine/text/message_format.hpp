// Texts made from a message and numbers: the message names each value in braces ("{done} of
// {all}"), so a language may put them in its own order; a number's words take the language's
// plural form, as gettext's catalogues write them (a key per form: "KEY_one", "KEY_few",
// "KEY_other").
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class World;

using MessageValues = std::vector<std::pair<std::string_view, std::string>>;

// `text` with each "{name}" replaced by its value; a name without a value stays as written.
std::string fillMessage(std::string_view text, const MessageValues& values);

// The message `key` in the language shown now, filled.
std::string formatMessage(World& world, std::string_view key, const MessageValues& values);

enum class PluralForm { One, Few, Other };
// The form a count takes in `language` (the rules of the game's languages; any other language
// says "one" for 1 alone).
PluralForm pluralForm(std::string_view language, long long n);
// "KEY_one", "KEY_few" or "KEY_other".
std::string pluralKey(std::string_view key, PluralForm form);

// The message of `key`'s form for `n` in the language shown now, filled with `values` and {n}.
std::string formatCount(World& world, std::string_view key, long long n, MessageValues values = {});

} // namespace eng
