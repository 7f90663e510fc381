/*
 * Checks how language codes are spelled and turns a list of them into parsed message catalogues,
 * kept in list order, with parse problems reported against the catalogue's own file.
 */
#include "engine/content/catalogue_files.hpp"

namespace eng {

bool validLanguageCode(std::string_view code) {
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    std::size_t n = 0;
    while (n < code.size() && lower(code[n]))
        ++n;
    if (n < 2 || n > 3) return false;
    if (n == code.size()) return true;
    // For "pt_BR" n stops at 2, so the size must be 5. The size is compared first, which keeps
    // code[n + 2] within the text.
    return code.size() == n + 3 && code[n] == '_' && upper(code[n + 1]) && upper(code[n + 2]);
}

std::shared_ptr<const Languages> readCatalogues(const ContentSource& source,
                                                const std::vector<std::string>& codes,
                                                Problems& problems) {
    auto languages = std::make_shared<Languages>();
    for (const std::string& code : codes) {
        std::string file = catalogueFile(code);
        Problems::At at(problems, {file, "", ""});
        std::string unreadable;
        std::optional<std::string> text = source.read(file, &unreadable);
        // An unreadable file adds no entry, so the result can be shorter than `codes`.
        if (!text) {
            problems.add("cannot be read: " + unreadable);
            continue;
        }
        PoCatalogue catalogue = readPoCatalogue(*text);
        for (const std::string& p : catalogue.problems)
            problems.add(p);
        languages->push_back({code, std::move(catalogue)});
    }
    return languages;
}

} // namespace eng
