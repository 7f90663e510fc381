/*
 * Reads the text of a gettext PO file into a table of messages, one trimmed line at a time.
 * Keywords fill the entry in hand, and a line that is only a quoted string extends the string
 * `into_` points at. An entry is closed by a comment, by the next msgctxt or msgid, or by the end
 * of the text; a blank line does not close it. Faulty lines are noted with their number and
 * reading goes on, so one mistake doesn't cost the whole catalogue.
 */
#include "engine/text/po_catalogue.hpp"

#include <optional>

namespace eng {

namespace po_reading {

constexpr std::size_t kMaxProblems = 50;

// The flags tell a keyword that was seen from one that was not, because empty strings are legal:
// an empty id is the file's header and an empty text an untranslated message.
struct Entry {
    std::string context, id, text;
    bool hasId = false, hasText = false, fuzzy = false, plural = false;
    bool broken = false; // a line of it was a problem already: nothing more is said of it
    // Lines count from 1, so 0 means that none is set yet.
    int line = 0;
};

// A C-style quoted string starting at `s[0]`; nullopt (with `error`) when it is not one.
std::optional<std::string> unquote(std::string_view s, std::string& error) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
        error = "expected a quoted string";
        return std::nullopt;
    }
    std::string out;
    out.reserve(s.size() - 2);
    auto plain = [](char c) {
        return c != '"' && c != '\\' && c != 0x7f &&
               (static_cast<unsigned char>(c) >= 0x20 || c == '\t');
    };
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        // A run of plain characters goes in at once.
        std::size_t end = i;
        // Stops before the last character, which is the closing quote.
        while (end + 1 < s.size() && plain(s[end]))
            ++end;
        if (end > i) {
            out.append(s.data() + i, end - i);
            // The loop's own step then lands on `end`, the first character that isn't plain.
            i = end - 1;
            continue;
        }
        char c = s[i];
        if (c == '"') {
            error = "a quote inside a string must be written \\\"";
            return std::nullopt;
        }
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) {
            // written only as an escape; a raw one would also let an id pose as a context
            error = "a control character in a string";
            return std::nullopt;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // Here the backslash stands right before the closing quote, as in "a\", and would
        // otherwise take that quote for its escape.
        if (i + 2 >= s.size()) {
            error = "a string ends with a lone backslash";
            return std::nullopt;
        }
        switch (s[++i]) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            error = std::string("unknown escape \\") + s[i];
            return std::nullopt;
        }
    }
    return out;
}

// Bytes outside printable ASCII as \xNN, so that a problem line stays one readable line.
std::string printable(std::string_view s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Unsigned, so that a byte from 0x80 up gives valid indexes into the digits: 0xE9 becomes
    // \xe9.
    for (unsigned char c : s)
        if (c >= 0x20 && c < 0x7f)
            out += static_cast<char>(c);
        else
            out += std::string("\\x") + digits[c >> 4] + digits[c & 15];
    return out;
}

// The carriage return is dropped at the end only, where files with Windows line endings leave one.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

class Reader {
  public:
    PoCatalogue read(std::string_view text) {
        // A byte order mark would otherwise become part of the first line and spoil its keyword.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        int line = 0;
        while (!text.empty()) {
            std::size_t end = text.find('\n');
            std::string_view raw = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            ++line;
            readLine(trim(raw), line);
        }
        // No keyword follows the last entry, so it has to be closed here.
        finish();
        // The result is moved out, so a Reader serves for one text; readPoCatalogue makes a new
        // one for each call.
        return std::move(out_);
    }

  private:
    // After 50 problems one closing note is added. That makes 51, which neither branch matches, so
    // the list stops growing.
    void problem(int line, const std::string& what) {
        if (out_.problems.size() < kMaxProblems)
            out_.problems.push_back("line " + std::to_string(line) + ": " + what);
        else if (out_.problems.size() == kMaxProblems)
            out_.problems.push_back("(and more problems)");
    }

    void readLine(std::string_view s, int line) {
        if (s.empty()) return;
        if (s.find('\0') != std::string_view::npos) return problem(line, "a NUL byte");
        if (s[0] == '#') {
            // The entry before is closed first, so that a fuzzy flag falls on the entry that
            // follows. With no id or text read yet, finish() leaves the flag alone, and further
            // comment lines don't lose it.
            finish();
            if (s.substr(0, 2) == "#," && s.find("fuzzy") != std::string_view::npos)
                entry_.fuzzy = true;
            return;
        }
        std::string error;
        if (s[0] == '"') {
            if (!into_) return problem(line, "a string continues nothing");
            if (auto more = unquote(s, error)) {
                *into_ += *more;
            } else {
                entry_.broken = true;
                problem(line, error);
            }
            return;
        }
        std::size_t space = s.find_first_of(" \t");
        std::string_view word = s.substr(0, space);
        std::string_view rest = space == std::string_view::npos ? "" : trim(s.substr(space));
        if (word != "msgctxt" && word != "msgid" && word != "msgid_plural" &&
            word.substr(0, 6) != "msgstr") {
            into_ = nullptr;
            return problem(line, "unknown keyword \"" + printable(word.substr(0, 40)) + "\"");
        }
        // Later plural forms such as msgstr[1] are checked here too, although their text is not
        // kept.
        std::optional<std::string> value = unquote(rest, error);
        if (!value) {
            entry_.broken = entry_.hasId = true;
            into_ = nullptr;
            return problem(line, std::string(word) + ": " + error);
        }
        if (word == "msgctxt") {
            // A context comes before its msgid, so one that arrives when an id is already there
            // begins a new entry.
            if (entry_.hasId) finish();
            entry_.context = *value;
            entry_.line = line;
            into_ = &entry_.context;
        } else if (word == "msgid") {
            if (entry_.hasId) finish();
            // An entry with a context keeps the line of its msgctxt for later problem reports.
            if (!entry_.line) entry_.line = line;
            entry_.id = *value;
            entry_.hasId = true;
            into_ = &entry_.id;
        } else if (word == "msgid_plural") {
            entry_.plural = true;
            into_ = nullptr;
        } else if (word == "msgstr" || word == "msgstr[0]") {
            if (!entry_.hasId) return problem(line, "msgstr without a msgid");
            if (entry_.hasText) return problem(line, "a second msgstr for one msgid");
            entry_.text = *value;
            entry_.hasText = true;
            into_ = &entry_.text;
        } else {
            into_ = nullptr; // further plural forms: only the first is kept
        }
    }

    // Ends the entry being read, if any (a flag or context read so far waits for its msgid).
    void finish() {
        // It points into `entry_`, which is about to be emptied; left set, a stray string would
        // run into the next entry.
        into_ = nullptr;
        if (!entry_.hasId && !entry_.hasText) return;
        Entry e = std::move(entry_);
        // Moving copies the flags and the line number without clearing them, so the entry is reset
        // as a whole.
        entry_ = Entry{};
        if (e.broken) return;
        // Checked before the silent drops below, so a fuzzy entry without a msgstr is still
        // reported.
        if (!e.hasText)
            return problem(e.line, "msgid \"" + e.id.substr(0, 60) + "\" has no msgstr");
        if (e.id.empty() || e.fuzzy || e.text.empty()) return; // header, unsure or untranslated
        // Context and id are joined by the byte 4, as gettext does, so the same id under two
        // contexts makes two messages. unquote() refuses that byte in a string, so the joint can't
        // be imitated.
        std::string key = e.context.empty() ? e.id : e.context + '\x04' + e.id;
        // emplace() doesn't replace, so the first of two equal keys stays and the second is
        // reported.
        if (!out_.messages.emplace(std::move(key), std::move(e.text)).second)
            problem(e.line, "msgid \"" + e.id.substr(0, 60) + "\" is given twice");
    }

    PoCatalogue out_;
    Entry entry_;
    std::string* into_ = nullptr;
};

} // namespace po_reading

PoCatalogue readPoCatalogue(std::string_view text) {
    return po_reading::Reader().read(text);
}

} // namespace eng
