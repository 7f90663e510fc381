/*
 * Turns script text into commands that a runner can carry out. A line is split into tokens, its
 * leading words pick an entry from a table of verbs, and that entry's reader fills the command
 * from the remaining tokens. Readers report trouble by throwing, and the line parser turns this
 * into an error text, so no exception for a malformed line gets out. Whole scripts go through the
 * assembler, which gathers the lines and any included files.
 */
#include "platform/headless/script.hpp"

#include "engine/text/language_choice.hpp"

#include "game/shell/settings_objects.hpp"

#include "platform/headless/date_text.hpp"
#include "platform/headless/decimal_text.hpp"
#include "platform/headless/script_blocks.hpp"
#include "platform/headless/script_tokens.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace host {

namespace {

// Thrown by the readers below with the problem of the line; caught in parseLine.
struct Malformed {
    std::string problem;
};

// A cursor over the tokens after the verb. Readers consume them from left to right, and what they
// leave over is refused by end().
class Words {
  public:
    explicit Words(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    bool done() const { return next_ >= tokens_.size(); }
    // The pointer stays valid after take() or keyword(), since these only move the index and leave
    // the tokens in place.
    const Token* peek() const { return done() ? nullptr : &tokens_[next_]; }
    const Token& take(const char* what) {
        if (done()) throw Malformed{std::string("missing ") + what};
        return tokens_[next_++];
    }
    // Unlike take(), this refuses an empty token. Readers use take() directly where an empty
    // quoted text is a legal value, as in `expect text`.
    std::string name(const char* what) {
        const Token& t = take(what);
        if (t.text.empty()) throw Malformed{std::string("empty ") + what};
        return t.text;
    }
    // A quoted token never counts as a keyword, so an object may carry a keyword as its name. The
    // cursor moves only on a match.
    void keyword(const char* word) {
        const Token* t = peek();
        if (!t || t->quoted || t->text != word)
            throw Malformed{std::string("expected '") + word + "'" +
                            (t ? " instead of '" + t->text + "'" : "")};
        ++next_;
    }
    double seconds(const char* what) {
        const Token& t = take(what);
        std::optional<double> v = parseDecimal(t.text);
        // Zero is allowed; negative, infinite and quoted values are not.
        if (t.quoted || !v || !std::isfinite(*v) || *v < 0)
            throw Malformed{std::string(what) + " must be a number of seconds, not '" + t.text +
                            "'"};
        return *v;
    }
    int integer(const char* what, std::string_view text) {
        int v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The number must use up the whole text: "12a" stops at the "a" and is refused, as is a
        // value too large for int. Negative numbers pass, so callers with a lower limit check it
        // themselves.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            throw Malformed{std::string(what) + " must be a whole number, not '" +
                            std::string(text) + "'"};
        return v;
    }
    int integer(const char* what) {
        const Token& t = take(what);
        if (t.quoted) throw Malformed{std::string(what) + " must be a whole number, not quoted"};
        return integer(what, t.text);
    }
    void end() {
        if (!done()) throw Malformed{"unexpected '" + tokens_[next_].text + "' at the end"};
    }

  private:
    std::vector<Token> tokens_;
    std::size_t next_ = 0;
};

// `xK [every S]` after a tap or a drag.
void readRepetition(Words& w, Command& c) {
    // With nothing left on the line, the command keeps its default repetition. Anything else must
    // start with an unquoted x, which also catches a name with blanks that was not quoted: `tap
    // play button` fails at "button".
    const Token* t = w.peek();
    if (!t) return;
    if (t->quoted || t->text.size() < 2 || t->text[0] != 'x')
        throw Malformed{"expected 'xK every S' instead of '" + t->text +
                        "' (a name with blanks goes in double quotes)"};
    // Cuts off the x, so "x9" becomes the count 9. The copy keeps the text alive while it is
    // parsed.
    std::string count = w.take("repetition").text.substr(1);
    c.repeat = w.integer("the repetition count", count);
    if (c.repeat < 1) throw Malformed{"the repetition count must be at least 1"};
    // "x3" alone is complete; the time between repetitions then keeps the command's default.
    if (w.done()) return;
    w.keyword("every");
    c.every = w.seconds("the time between repetitions");
}

void readShotFile(Words& w, Command& c) {
    c.name = w.name("file name");
    const std::string& f = c.name;
    // The length test refuses a bare ".png". The ending must be all lower or all upper case, so
    // ".Png" fails.
    auto endsWithPng = f.size() > 4 && (f.compare(f.size() - 4, 4, ".png") == 0 ||
                                        f.compare(f.size() - 4, 4, ".PNG") == 0);
    if (!endsWithPng) throw Malformed{"the shot file name must end in .png"};
    if (f[0] == '/') throw Malformed{"the shot file name is relative to --shots DIR"};
    // Only a ".." that fills a whole part of the path is refused: "a/../b.png" fails, while
    // "a..b.png" passes because its dots have letters on both sides.
    for (std::size_t at = 0; (at = f.find("..", at)) != std::string::npos; at += 2) {
        bool startsPart = at == 0 || f[at - 1] == '/';
        bool endsPart = at + 2 == f.size() || f[at + 2] == '/';
        if (startsPart && endsPart)
            throw Malformed{"the shot file name may not leave the --shots DIR"};
    }
}

using Reader = std::function<void(Words&, Command&)>;

struct Verb {
    std::string words; // the command's leading words
    Command::Kind kind;
    Reader read;
};

// `set NAME KEY VALUE` for each settings object of game.json, its value checked as the script
// is read rather than halfway through the run.
std::vector<Verb> withSettings(std::vector<Verb> table) {
    // Each reader keeps a plain pointer to its settings object, so these objects must live as long
    // as the verb table, which is static.
    for (const game::SettingsSection* settings : game::settingsObjects())
        table.push_back({std::string("set ") + settings->name(), Command::Kind::SetSetting,
                         [settings](Words& w, Command& c) {
                             c.target = settings->name();
                             c.name = w.name("setting name");
                             // An empty value is let through to valueProblem(), which decides
                             // whether this setting accepts it.
                             c.text = w.take("the setting value").text;
                             if (std::string problem = settings->valueProblem(c.name, c.text);
                                 !problem.empty())
                                 throw Malformed{problem};
                         }});
    return table;
}

const std::vector<Verb>& verbs() {
    using K = Command::Kind;
    // Built once and not changed afterwards, as matchVerb() hands out pointers into it. A new verb
    // needs an entry here and, if it shares a first word with others, a look at unknownCommand().
    static const std::vector<Verb> table = withSettings({
        {"wait", K::Wait, [](Words& w, Command& c) { c.seconds = w.seconds("the time to wait"); }},
        {"tap", K::Tap,
         [](Words& w, Command& c) {
             c.name = w.name("object name");
             readRepetition(w, c);
         }},
        {"double tap", K::DoubleTap,
         [](Words& w, Command& c) {
             c.name = w.name("object name");
             // The default gap is set first, and an `every` on the line replaces it.
             c.every = Command::kDoubleTapEvery;
             if (w.done()) return;
             w.keyword("every");
             c.every = w.seconds("the time between the two taps");
         }},
        {"drag", K::Drag,
         [](Words& w, Command& c) {
             c.name = w.name("object name");
             w.keyword("onto");
             c.target = w.name("target name");
             // Collects the waypoints in the order written. `drag a onto b via c via d x2 every 1`
             // gives c and d, then leaves "x2 every 1" for the repetition.
             for (const Token* t = w.peek(); t && !t->quoted && t->text == "via"; t = w.peek()) {
                 w.keyword("via");
                 c.via.push_back(w.name("waypoint name"));
             }
             readRepetition(w, c);
         }},
        {"key back", K::KeyBack, [](Words&, Command&) {}},
        {"expect screen", K::ExpectScreen,
         [](Words& w, Command& c) { c.name = w.name("screen name"); }},
        {"expect active", K::ExpectActive,
         [](Words& w, Command& c) { c.name = w.name("object name"); }},
        {"expect inactive", K::ExpectInactive,
         [](Words& w, Command& c) { c.name = w.name("object name"); }},
        {"expect text", K::ExpectText,
         [](Words& w, Command& c) {
             c.name = w.name("object name");
             c.text = w.take("expected text").text;
         }},
        {"expect pref", K::ExpectPref,
         [](Words& w, Command& c) {
             c.name = w.name("preference key");
             c.value = w.integer("the preference value");
         }},
        {"expect trace", K::ExpectTrace,
         [](Words& w, Command& c) {
             c.name = w.name("trace text");
             if (w.done()) return;
             c.value = w.integer("the number of trace lines");
             if (c.value < 0) throw Malformed{"the number of trace lines cannot be negative"};
             // Tells `expect trace T 0`, which asks for a count of zero, from `expect trace T`,
             // which gives no count.
             c.hasCount = true;
         }},
        {"expect apart", K::ExpectApart,
         [](Words& w, Command& c) {
             c.name = w.name("object name");
             if (w.done()) return;
             c.value = w.integer("the number of items");
             if (c.value < 0) throw Malformed{"the number of items cannot be negative"};
             c.hasCount = true;
         }},
        {"expect unseen", K::ExpectUnseen,
         [](Words& w, Command& c) { c.name = w.name("object name"); }},
        {"set pref", K::SetPref,
         [](Words& w, Command& c) {
             c.name = w.name("preference key");
             c.value = w.integer("the preference value");
         }},
        {"set lang", K::SetLang,
         [](Words& w, Command& c) {
             // The tag is normalised before the check, so a code that normalises to nothing is
             // refused like an empty one.
             c.text = eng::normalLanguageTag(w.take("the language code").text);
             if (c.text.empty()) throw Malformed{"needs a language code such as en or pt_BR"};
         }},
        {"set date", K::SetDate,
         [](Words& w, Command& c) {
             c.text = w.name("date");
             // Converted while the script is read, so a bad date is reported before the game
             // starts.
             std::optional<std::int64_t> moment = parseLocalDateTime(c.text);
             if (!moment)
                 throw Malformed{"the date must be YYYY-MM-DD or YYYY-MM-DDTHH:MM, not '" + c.text +
                                 "'"};
             c.moment = *moment;
         }},
        {"app hide", K::AppHide, [](Words&, Command&) {}},
        {"app show", K::AppShow, [](Words&, Command&) {}},
        {"answer gate", K::AnswerGate,
         [](Words& w, Command& c) {
             // 1 stands for the right answer and 0 for a wrong one. `answer gate heard` never gets
             // here, because its own longer verb wins the match.
             c.value = 1;
             if (w.done()) return;
             w.keyword("wrong");
             c.value = 0;
         }},
        {"answer gate heard", K::AnswerGateHeard, [](Words&, Command&) {}},
        {"shot", K::Shot, readShotFile},
    });
    return table;
}

// The verb whose words start the line, longest first ("expect text" before "expect").
const Verb* matchVerb(const std::vector<Token>& tokens, std::size_t& used) {
    const Verb* best = nullptr;
    std::size_t bestWords = 0;
    for (const Verb& v : verbs()) {
        std::string_view words = v.words;
        std::size_t n = 0;
        bool match = true;
        while (!words.empty()) {
            std::size_t space = words.find(' ');
            std::string_view word = words.substr(0, space);
            // A quoted token is never part of a verb, so `"tap" playButton` is an unknown command.
            if (n >= tokens.size() || tokens[n].quoted || tokens[n].text != word) {
                match = false;
                break;
            }
            ++n;
            words = space == std::string_view::npos ? std::string_view{} : words.substr(space + 1);
        }
        if (match && n > bestWords) {
            best = &v;
            bestWords = n;
        }
    }
    used = bestWords;
    return best;
}

// Needs at least one token; parseLine() has returned by then for a line without any. For a first
// word that starts several verbs the second is named too: `expect colour red` gives "unknown
// expect 'colour'".
std::string unknownCommand(const std::vector<Token>& tokens) {
    const std::string& first = tokens[0].text;
    if (first == "expect" || first == "set" || first == "key" || first == "answer" ||
        first == "app") {
        std::string what = tokens.size() > 1 ? " '" + tokens[1].text + "'" : "";
        return "unknown " + first + what;
    }
    return "unknown command '" + first + "'";
}

} // namespace

// Has three outcomes: a command, an error, or neither for a line without tokens. Callers must
// check both `error` and `isCommand`.
ParsedLine parseLine(std::string_view line, int lineNumber) {
    ParsedLine out;
    TokenizedLine split = tokenizeLine(line);
    if (!split.error.empty()) {
        out.error = split.error;
        return out;
    }
    if (split.tokens.empty()) return out;
    std::size_t used = 0;
    const Verb* verb = matchVerb(split.tokens, used);
    if (!verb) {
        out.error = unknownCommand(split.tokens);
        return out;
    }
    Command c;
    c.kind = verb->kind;
    c.line = lineNumber;
    c.source = std::string(line);
    // Trailing blanks and the carriage return of a Windows line ending are cut from the kept
    // source text.
    while (!c.source.empty() && (c.source.back() == '\r' || c.source.back() == ' '))
        c.source.pop_back();
    Words words({split.tokens.begin() + static_cast<std::ptrdiff_t>(used), split.tokens.end()});
    try {
        verb->read(words, c);
        // Catches leftovers that the reader did not take: `key back now` fails with "key back:
        // unexpected 'now' at the end".
        words.end();
    } catch (const Malformed& m) {
        out.error = verb->words + std::string(": ") + m.problem;
        return out;
    }
    // Set only after the reader and the end check have passed, so a half-filled command is never
    // handed out.
    out.isCommand = true;
    out.command = std::move(c);
    return out;
}

Script parseScript(std::string_view text, const ScriptFiles* files) {
    ScriptAssembler script(files);
    // The main text is added with an empty file name, which is why its errors carry none and
    // readScript() puts in the path.
    script.add(text, {});
    return script.finish();
}

} // namespace host
