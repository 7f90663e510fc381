/*
 * Turns script text into one flat list of commands, going line by line. Each line is first offered
 * to `structure`, which deals with blocks and includes; what it declines goes to `parseLine`. An
 * include calls `addLines` again for the other file, so both files append to the same command list
 * and share the stack of open blocks. Errors are collected and reading goes on, so one pass can
 * report several bad lines. `finish` moves the script out, so it comes after `add`.
 */
#include "platform/headless/script_blocks.hpp"

#include "platform/headless/script_tokens.hpp"

#include <algorithm>
#include <charconv>

namespace host {

namespace {

// Lines are split at '\n' alone, so text with CRLF endings keeps a '\r' that would otherwise land
// inside an error message.
std::string withoutCarriageReturn(std::string_view line) {
    std::string s(line);
    if (!s.empty() && s.back() == '\r') s.pop_back();
    return s;
}

// Each ${NAME} replaced by its value; the first name without one is left in `missing`.
std::string substitute(std::string_view line,
                       const std::map<std::string, std::string, std::less<>>& values,
                       std::string& missing) {
    std::string out;
    for (std::size_t at = 0; at < line.size();) {
        std::size_t open = line.find("${", at);
        std::size_t close = open == std::string_view::npos ? open : line.find('}', open);
        // A "${" with no '}' after it is ordinary text: "tap ${A" passes through unchanged and
        // does not count as a missing name.
        if (close == std::string_view::npos) {
            out += line.substr(at);
            break;
        }
        out += line.substr(at, open - at);
        // In "tap ${X}" the "${" is at 4 and the '}' at 7, so the name is the one character at 6.
        std::string_view name = line.substr(open + 2, close - open - 2);
        auto it = values.find(name);
        if (it != values.end()) {
            out += it->second;
        } else {
            if (missing.empty()) missing = std::string(name);
            out += line.substr(open, close + 1 - open);
        }
        // Going on after the '}' means an inserted value is not scanned itself: a value holding
        // "${B}" stays as it is.
        at = close + 1;
    }
    return out;
}

// A quoted first word never counts, so "repeat" in quotes is left to `parseLine`.
bool isWord(const std::vector<Token>& tokens, const char* word) {
    return !tokens.empty() && !tokens[0].quoted && tokens[0].text == word;
}

} // namespace

void ScriptAssembler::add(std::string_view text, const std::string& file) {
    addLines(text, file, {}, 0);
    for (const Open& o : open_)
        script_.errors.push_back({file, o.line, o.source, "repeat: no 'end' closes this block"});
    open_.clear();
}

void ScriptAssembler::addLines(std::string_view text, const std::string& file, const Values& values,
                               int depth) {
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // Blocks below this mark belong to the including files. With one `repeat` open there, the mark
    // is 1, and an `end` in the included file that finds only that one block is refused instead of
    // closing it. The old mark is restored at the end because includes nest.
    const std::size_t openBefore = open_.size();
    const std::size_t outerBlocks = fileBlocks_;
    fileBlocks_ = openBefore;
    int number = 0;
    // `<=` lets empty text, or text ending in '\n', yield one last empty line; the loop is left by
    // the `break` for a line without '\n'.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t eol = text.find('\n', start);
        std::string_view raw =
            text.substr(start, eol == std::string_view::npos ? eol : eol - start);
        ++number;
        std::string missing;
        // The script's own lines are taken as written; an included file's get their values.
        std::string line = depth == 0 ? std::string(raw) : substitute(raw, values, missing);
        // Holds a reference and a view, so it is good for this line only; whatever outlives the
        // line copies from it. For an included file the source shows the values already filled in.
        const Place at{file, number, line};
        if (!missing.empty()) {
            error(at, "include: no value for ${" + missing + "} (give it as " + missing +
                          "=VALUE after the file name)");
        } else if (!structure(line, at, values, depth)) {
            ParsedLine parsed = parseLine(line, number);
            if (!parsed.error.empty()) {
                error(at, std::move(parsed.error));
            } else if (parsed.isCommand) {
                // `parseLine` is told only the line number, so the file is added here for later
                // messages.
                parsed.command.file = file;
                // Past the limit, lines are still parsed for their own errors, but `tooLong_`
                // keeps the length itself from being reported more than once.
                if (script_.commands.size() < kMaxCommands)
                    script_.commands.push_back(std::move(parsed.command));
                else if (!tooLong_) {
                    tooLong_ = true;
                    error(at,
                          "the script grows beyond " + std::to_string(kMaxCommands) + " commands");
                }
            }
        }
        if (eol == std::string_view::npos) break;
        start = eol + 1;
    }
    // A block opened in a file ends in that file.
    while (open_.size() > openBefore) {
        const Open& o = open_.back();
        script_.errors.push_back({file, o.line, o.source, "repeat: no 'end' closes this block"});
        open_.pop_back();
    }
    fileBlocks_ = outerBlocks;
}

bool ScriptAssembler::structure(std::string_view line, const Place& at, const Values& values,
                                int depth) {
    TokenizedLine split = tokenizeLine(line);
    const std::vector<Token>& t = split.tokens;
    // A line that cannot be split into tokens is declined too, which leaves its error to
    // `parseLine`.
    if (!split.error.empty() || !(isWord(t, "repeat") || isWord(t, "end") || isWord(t, "include")))
        return false;
    if (isWord(t, "include")) {
        include(t, at, values, depth);
        return true;
    }
    if (isWord(t, "end")) {
        if (t.size() != 1)
            error(at, "end: unexpected '" + t[1].text + "' at the end");
        else if (open_.size() <= fileBlocks_)
            error(at, "end: there is no 'repeat' to end");
        else {
            Open o = open_.back();
            open_.pop_back();
            std::vector<Command>& c = script_.commands;
            // The block's lines were added once as they were read, so only count - 1 copies
            // follow, and the end is fixed before the list grows. With `repeat 3` around two
            // commands from index 5, the range is 5 to 7 and two rounds bring the size to 11. An
            // inner block ends first, so the outer one copies it already spelled out.
            const std::size_t blockEnd = c.size();
            for (int k = 1; k < o.count && !tooLong_; ++k) {
                // Checked before a whole round is copied, so the list never passes the limit or
                // holds part of a round.
                if (c.size() + (blockEnd - o.first) > kMaxCommands) {
                    tooLong_ = true;
                    error(at,
                          "the script grows beyond " + std::to_string(kMaxCommands) + " commands");
                    break;
                }
                // Indexes stay valid when the vector reallocates, where iterators would not.
                for (std::size_t i = o.first; i < blockEnd; ++i)
                    c.push_back(c[i]);
            }
        }
        return true;
    }
    int count = 0;
    if (t.size() != 2 || t[1].quoted) {
        error(at, t.size() < 2 ? "repeat: missing the number of times"
                               : "repeat: expected 'repeat N' alone on its line");
        return true;
    }
    const std::string& n = t[1].text;
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), count);
    // The `end` test refuses "3x", where reading stops at the 'x'; `ec` refuses text without a
    // number and numbers too large for an int.
    if (ec != std::errc() || end != n.data() + n.size() || count < 1 || count > kMaxRepeat) {
        error(at, "repeat: the number of times must be a whole number from 1 to " +
                      std::to_string(kMaxRepeat) + ", not '" + n + "'");
        count = 1; // its lines are still read, for their own errors, and its end still matches
    }
    // The block starts at the next command to be added, so an empty block has nothing to copy.
    open_.push_back({script_.commands.size(), count, at.line, withoutCarriageReturn(at.source)});
    return true;
}

void ScriptAssembler::include(const std::vector<Token>& t, const Place& at, const Values& values,
                              int depth) {
    if (t.size() < 2 || t[1].text.empty()) {
        error(at, "include: missing the file name");
        return;
    }
    // The included file inherits the includer's values, and those given on this line override
    // them.
    Values given = values;
    // NAME=VALUE, or "NAME=VALUE" in quotes for a value with blanks
    for (std::size_t i = 2; i < t.size(); ++i) {
        // Only the first '=' splits: "A=b=c" gives A the value "b=c", and "A=" gives it an empty
        // one.
        std::size_t eq = t[i].text.find('=');
        if (eq == std::string::npos || eq == 0) {
            error(at, "include: expected NAME=VALUE instead of '" + t[i].text + "'");
            return;
        }
        given[t[i].text.substr(0, eq)] = t[i].text.substr(eq + 1);
    }
    if (!files_ || !files_->read) {
        error(at, "include: this script is not read from a file, so it cannot include one");
        return;
    }
    // The main script is at depth 0, so eight nested includes are read and a ninth is refused.
    if (depth + 1 > kMaxIncludeDepth) {
        error(at, "include: files include each other more than " +
                      std::to_string(kMaxIncludeDepth) + " deep");
        return;
    }
    const std::string path = pathFrom(at.file.empty() ? files_->mainPath : at.file, t[1].text);
    // Paths are compared as text, so a cycle that spells its path differently each round is
    // stopped by the depth limit instead.
    if (std::find(including_.begin(), including_.end(), path) != including_.end()) {
        error(at, "include: " + path + " includes itself");
        return;
    }
    std::string text, problem;
    if (!files_->read(path, text, problem)) {
        error(at, "include: cannot read " + path + ": " + problem);
        return;
    }
    // Only files still being read are in the chain, so including the same file twice in a row is
    // allowed.
    including_.push_back(path);
    addLines(text, path, given, depth + 1);
    including_.pop_back();
}

void ScriptAssembler::error(const Place& at, std::string problem) {
    script_.errors.push_back(
        {at.file, at.line, withoutCarriageReturn(at.source), std::move(problem)});
}

// From "tests/a/main.txt", "lib/x.txt" becomes "tests/a/lib/x.txt"; a path starting with '/' is
// kept.
std::string ScriptAssembler::pathFrom(const std::string& includer, const std::string& path) const {
    if (!path.empty() && path[0] == '/') return path;
    std::size_t slash = includer.rfind('/');
    return slash == std::string::npos ? path : includer.substr(0, slash + 1) + path;
}

} // namespace host
