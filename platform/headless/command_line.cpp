/*
 * Looks each argument up in a table of options, whose setters check a value and store it in one
 * step. Parsing stops at the first bad argument, while rules between options wait until all have
 * been read, so their order on the command line does not matter. The error text is the only sign
 * of failure, and the options may be partly filled by then.
 */
#include "platform/headless/command_line.hpp"

#include "platform/headless/date_text.hpp"
#include "platform/headless/decimal_text.hpp"

#include "engine/text/language_choice.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

namespace host {

namespace {

// Stores an option's value; returns what is wrong with it, empty when it is fine.
using Setter = std::function<std::string(Options&, const std::string&)>;

// One row of the table. The name is a string literal, so its pointer can be kept for later
// messages. The setter's problem text leaves the option's name out, because parseCommandLine puts
// it in front.
struct Option {
    const char* name;
    bool takesValue;
    bool headlessOnly;
    Setter set;
};

// The pointer to member chooses which bool the returned setter turns on, so one function serves
// the plain switches. The value is ignored, and giving a switch twice changes nothing.
Setter flag(bool Options::*member) {
    return [member](Options& o, const std::string&) {
        o.*member = true;
        return std::string();
    };
}

// An empty value is refused because an empty prefs, script or shots already means that the option
// was not given; --script= would otherwise pass unnoticed.
Setter path(std::string Options::*member) {
    return [member](Options& o, const std::string& v) -> std::string {
        if (v.empty()) return "needs a path";
        o.*member = v;
        return {};
    };
}

// A whole number from `least` up to a million.
Setter count(int Options::*member, int least) {
    return [member, least](Options& o, const std::string& v) -> std::string {
        int n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // from_chars stops at the first character it cannot use, so the end is compared too: 12x
        // reads as 12 and is refused for the x left over. A number too large for int comes back as
        // an error code, and 1000001 fails on the upper bound.
        if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < least ||
            n > 1000000)
            return "needs a whole number from " + std::to_string(least) + " to 1000000, not '" + v +
                   "'";
        o.*member = n;
        return {};
    };
}

// Built on the first call and constant afterwards, so the address of a row stays valid and can
// identify an option during parsing.
const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--help", false, false, flag(&Options::help)},
        {"--headless", false, false, flag(&Options::headless)},
        {"--validate", false, false, flag(&Options::validate)},
        {"--window", false, false, flag(&Options::window)},
        {"--trace", false, false, flag(&Options::trace)},
        {"--ads-test", false, false, flag(&Options::adsTest)},
        {"--content", true, false, path(&Options::content)},
        {"--prefs", true, false, path(&Options::prefs)},
        {"--script", true, true, path(&Options::script)},
        {"--shots", true, true, path(&Options::shots)},
        {"--seed", true, false,
         [](Options& o, const std::string& v) -> std::string {
             // With an unsigned target from_chars takes no minus sign, so -1 is refused, while 0
             // is a valid seed. The optional in Options keeps a given 0 apart from no seed at all.
             std::uint64_t seed = 0;
             auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
             if (v.empty() || ec != std::errc() || end != v.data() + v.size())
                 return "needs a whole number, not '" + v + "'";
             o.seed = seed;
             return {};
         }},
        {"--lang", true, false,
         [](Options& o, const std::string& v) -> std::string {
             // The normalised tag is stored, not the text as typed. Whether the content has a
             // catalogue for it can only be told once the content is loaded, so that is left to
             // the host.
             std::string code = eng::normalLanguageTag(v);
             if (code.empty()) return "needs a language code such as en or pt_BR, not '" + v + "'";
             o.lang = code;
             return {};
         }},
        {"--date", true, true,
         [](Options& o, const std::string& v) -> std::string {
             // A bad date leaves the optional empty, and the problem returned next ends the parse.
             o.date = parseLocalDateTime(v);
             if (!o.date) return "needs a date YYYY-MM-DD or YYYY-MM-DDTHH:MM, not '" + v + "'";
             return {};
         }},
        {"--autoplay", false, false, flag(&Options::autoplay)},
        {"--taps-only", false, false, flag(&Options::tapsOnly)},
        {"--monkey", true, true, count(&Options::monkey, 0)},
        {"--runs", true, true, count(&Options::runs, 1)},
        {"--screen", true, true,
         [](Options& o, const std::string& v) -> std::string {
             // For 1280x720 the first read stops at the x with w = 1280, and the second starts
             // just after it and has to use up the rest. A missing x, or something left over as in
             // 1280x720p, makes ok false.
             int w = 0, h = 0;
             const char* end = v.data() + v.size();
             auto [x, ec] = std::from_chars(v.data(), end, w);
             bool ok = ec == std::errc() && x != end && *x == 'x';
             if (ok) {
                 auto [e, ec2] = std::from_chars(x + 1, end, h);
                 ok = ec2 == std::errc() && e == end;
             }
             // The lower bound also refuses negative numbers, which from_chars accepts, and 0,
             // which in Options stands for the content's own size.
             if (!ok || w < 16 || h < 16 || w > 16384 || h > 16384)
                 return "needs WIDTHxHEIGHT in pixels, each from 16 to 16384, not '" + v + "'";
             o.screenWidth = w;
             o.screenHeight = h;
             return {};
         }},
        {"--max-seconds", true, true,
         [](Options& o, const std::string& v) -> std::string {
             std::optional<double> s = parseDecimal(v);
             // parseDecimal lets inf and nan through. Both comparisons with nan are false, here
             // and at the upper limit, so without the isfinite test it would be stored as the time
             // limit.
             if (!s || !std::isfinite(*s) || *s <= 0)
                 return "needs a number of seconds above 0, not '" + v + "'";
             // Exactly 1000000 is still allowed. The cast to long keeps out the decimals that
             // std::to_string would print for a double.
             if (*s > kMaxSimulatedSeconds)
                 return "may be at most " +
                        std::to_string(static_cast<long>(kMaxSimulatedSeconds)) +
                        " seconds (a run must end), not '" + v + "'";
             o.maxSeconds = *s;
             return {};
         }},
    };
    return table;
}

} // namespace

// Expects args without the program's own name, since a word that matches no option is an error.
// defaultContent holds unless --content replaces it. The caller has to look at error before using
// the options.
ParsedOptions parseCommandLine(const std::vector<std::string>& args, std::string defaultContent) {
    ParsedOptions out;
    out.options.content = std::move(defaultContent);
    // Names are gathered here and judged after the loop, because --headless may come later, as in
    // --script a.txt --headless.
    std::vector<const char*> headlessOnly;
    std::vector<const Option*> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i], value;
        bool inlineValue = false;
        // Only the first = splits, so --script=a=b gives the value a=b. An argument that does not
        // begin with -- is left whole.
        if (std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            inlineValue = true;
        }
        // The short form becomes the long one before the lookup, so the table needs one row for
        // help.
        if (arg == "-h") arg = "--help";
        const Option* option = nullptr;
        for (const Option& o : options())
            if (arg == o.name) option = &o;
        if (!option) {
            // The message quotes args[i], not arg, which may have lost its =VALUE part in the
            // split above.
            out.error = args[i].rfind("-", 0) == 0 ? "unknown option " + args[i]
                                                   : "unexpected argument '" + args[i] + "'";
            return out;
        }
        // A second value would silently replace the first.
        if (option->takesValue && std::find(given.begin(), given.end(), option) != given.end()) {
            out.error = arg + " is given twice; give it once";
            return out;
        }
        // Rows are compared by address, so --seed=1 and --seed 2 count as the same option given
        // twice. Switches are recorded as well, but the check for repeats passes them over.
        given.push_back(option);
        if (option->takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                out.error = arg + " needs a value";
                return out;
            }
            // The next argument is the value even when it begins with a dash, and stepping i keeps
            // the loop from reading it as an option.
            value = args[++i];
        } else if (!option->takesValue && inlineValue) {
            out.error = arg + " takes no value";
            return out;
        }
        // Name and problem join into one sentence: --runs 0 gives "--runs needs a whole number
        // from 1 to 1000000, not '0'".
        if (std::string problem = option->set(out.options, value); !problem.empty()) {
            out.error = arg + " " + problem;
            return out;
        }
        if (option->headlessOnly) headlessOnly.push_back(option->name);
    }
    const Options& o = out.options;
    // One problem is reported, the first in this chain that applies. --headless with --validate is
    // tested early, so that pair is named before any quarrel about --autoplay. --monkey 0 and
    // --runs 1 equal the defaults, so with --headless they pass without --autoplay.
    if (!o.headless && !headlessOnly.empty())
        out.error = std::string(headlessOnly.front()) + " works only with --headless" +
                    (o.validate ? ", not with --validate" : "");
    else if (o.headless && o.validate)
        out.error = "--headless plays the game and --validate only checks it; give one of them";
    else if (o.headless && o.window)
        out.error = "--window is for the desktop window, not --headless";
    else if (o.tapsOnly && !o.autoplay)
        out.error = "--taps-only works only with --autoplay";
    else if ((o.monkey > 0 || o.runs > 1) && !o.autoplay)
        out.error =
            std::string(o.monkey > 0 ? "--monkey" : "--runs") + " works only with --autoplay";
    else if (o.autoplay && !o.script.empty())
        out.error = "--autoplay and --script each play the game; give one of them";
    return out;
}

// Names, limits and defaults are written out by hand here, apart from defaultContent. A change to
// the table, to the defaults in Options or to kMaxSimulatedSeconds needs the same change in this
// text.
std::string usageText(const std::string& defaultContent) {
    return "usage: shopalong [options]            play in a window\n"
           "       shopalong --headless [options] play without a window or sound, in simulated\n"
           "                                      time (1/60 s a frame, never sleeping)\n"
           "       shopalong --validate           check the content (decoding the picture atlas\n"
           "                                      and the font), print its problems\n"
           "\n"
           "options:\n"
           "  --content DIR      the game's content (default " +
           defaultContent +
           ")\n"
           "  --prefs FILE       the preferences file; without it the window keeps the player's\n"
           "                     progress in the user data folder, and --headless keeps\n"
           "                     preferences in memory only, never touching the player's file\n"
           "  --window           stay windowed whatever the game asks (F11 toggles full screen)\n"
           "  --trace            print every event as `T KIND DETAIL` on standard output\n"
           "  --seed N           seed of the game's random numbers (and of the bot's)\n"
           "  --ads-test         start on the ad test screen (over the main menu)\n"
           "  --lang CODE        show the game in this language (en, es, fr, de, pt_BR, uk);\n"
           "                     without it the grown-up's saved choice, else the system's\n"
           "  --autoplay         the bot plays the ten stores in order, as a child would; in a\n"
           "                     window at a pace a parent can follow, on progress kept in memory\n"
           "                     unless --prefs is given\n"
           "  --taps-only        with --autoplay: the bot never drags; it taps the thing and it\n"
           "                     rides where a drag would take it, as a child with one finger\n"
           "  --help             this text\n"
           "\n"
           "headless only:\n"
           "  --script FILE      play the script, then stop; exit 1 at the first failed\n"
           "                     expectation (the game's first frame runs before line 1)\n"
           "  --shots DIR        where `shot FILE.png` writes its pictures\n"
           "  --date D           the device's calendar starts at D (YYYY-MM-DD or\n"
           "                     YYYY-MM-DDTHH:MM, local time) instead of now; it moves on with\n"
           "                     the simulated time\n"
           "  --max-seconds S    simulated time limit, default 600, at most 1000000; running past\n"
           "                     it fails; with no script the game runs this long and exits 0\n"
           "  --monkey N         with --autoplay: up to N random taps and drags before each of\n"
           "                     the bot's moves; a visit that gets stuck fails (exit 1) with\n"
           "                     the seed, the store and the last 20 trace lines\n"
           "  --runs R           with --autoplay: R games, seeds --seed (default 1) onwards\n"
           "  --screen WxH       show the game on a screen of that many pixels (default the\n"
           "                     content's 1280x720): wider or taller screens extend it\n"
           "\n"
           "script lines (# starts a comment; names with blanks or parentheses in double quotes;\n"
           "NAME is an object name or PARENT/NAME, the first live active one in tree order):\n"
           "  wait S                                 tap NAME [xK [every S]]\n"
           "  drag NAME onto TARGET [via WAYPOINT]... [xK [every S]]\n"
           "  key back\n"
           "  expect screen SCENE                    expect active NAME\n"
           "  expect inactive NAME                   expect text NAME \"TEXT\"\n"
           "  expect pref \"KEY\" VALUE                expect trace \"SUBSTRING\" [N]\n"
           "  set pref \"KEY\" VALUE                   shot FILE.png\n"
           "  set lang CODE\n"
           "  set date YYYY-MM-DD[THH:MM]            app hide | app show\n"
           "\n"
           "exit codes: 0 all expectations held, 1 one failed, 2 bad script or command line\n"
           "            (or no display for the window), 3 broken content\n";
}

} // namespace host
