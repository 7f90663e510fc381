// A reader for gettext PO catalogues, the files translators' tools write. Each entry is an
// optional msgctxt, a msgid (here the message's key) and a msgstr (its text in the catalogue's
// language); a string may continue over several quoted lines. Comments (#), the header entry
// (empty msgid) and fuzzy entries are left out; a plural entry keeps its first form. Damaged
// input never throws: every problem is reported with its line.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct PoCatalogue {
    std::map<std::string, std::string, std::less<>> messages; // key -> text
    std::vector<std::string> problems;                        // "line N: problem"

    const std::string* find(std::string_view key) const {
        auto it = messages.find(key);
        return it == messages.end() ? nullptr : &it->second;
    }
};

PoCatalogue readPoCatalogue(std::string_view text);

} // namespace eng
