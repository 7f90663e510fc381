// The headless runner's script: one command a line, parsed as a whole before the game starts so
// that a malformed script never half-runs.
//
//   wait S                          advance simulated time by S seconds
//   tap NAME [xK [every S]]         press, then release in the next frame, at NAME's centre
//   double tap NAME [every S]       a tap at NAME's centre and a second one at the same point
//                                   S seconds later (default 0.15; 0: both between two frames)
//   drag NAME onto TARGET [via WAYPOINT]… [xK [every S]]   (the path bends over each WAYPOINT)
//   key back
//   expect screen SCENE | active NAME | inactive NAME | text NAME "TEXT"
//   expect pref "KEY" VALUE | trace "SUBSTRING" [N]
//   expect apart NAME [N]           NAME's items (its active children) drawn with none over
//                                   another, and exactly N of them when given
//   expect unseen NAME              nothing of NAME or under it is drawn with any colour
//   set pref "KEY" VALUE
//   set childSafety KEY VALUE       a child-safety setting, as in game.json (false, 0.5)
//   set play KEY VALUE              a play setting, as in game.json (false)
//   set familyRecords KEY VALUE     a setting of what the game keeps on the device (false)
//   set date YYYY-MM-DD[THH:MM]     the device's calendar reads that moment from now on
//   app hide | app show             the host hides the game (a minimised window, a hidden tab)
//                                   or shows it again
//   answer gate [wrong]             tap the parental gate's digits right (or one wrong one)
//   answer gate heard               tap the digits the gate's sounds named since it asked (it
//                                   names none, so this fails: a listener cannot answer it)
//   shot FILE.png
//   repeat N … end                  the lines between, N times (blocks may nest)
//   include FILE [NAME=VALUE]…      FILE's lines here, each ${NAME} in them replaced by VALUE
//                                   (FILE relative to the including file's folder; a value
//                                   with blanks: "NAME=VALUE" in quotes)
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct Command {
    enum class Kind {
        Wait,
        Tap,
        DoubleTap,
        Drag,
        KeyBack,
        ExpectScreen,
        ExpectActive,
        ExpectInactive,
        ExpectText,
        ExpectPref,
        ExpectTrace,
        ExpectApart,
        ExpectUnseen,
        SetPref,
        SetSetting,
        SetLang,
        SetDate,
        AppHide,
        AppShow,
        AnswerGate,
        AnswerGateHeard,
        Shot,
    };
    static constexpr double kDefaultEvery = 0.5;
    static constexpr double kDoubleTapEvery = 0.15;

    Kind kind = Kind::Wait;
    std::string file;   // the included file it comes from; empty for the script itself
    int line = 0;       // 1-based line number in the script (or in `file`)
    std::string source; // the line as written, for messages

    std::string name;   // object (tap, drag, expect active/inactive/text), scene, pref key,
                        // trace substring or shot file
    std::string target; // drag: the object dropped onto; set SETTINGS: the settings object
    std::vector<std::string> via; // drag: objects the path passes over on its way, in order
    std::string text;             // expect text: the expected label
    double seconds = 0;           // wait
    int repeat = 1;               // tap, drag: xK
    double every = kDefaultEvery;
    int value = 0;           // expect pref, set pref: the value; expect trace, apart: the count
    bool hasCount = false;   // expect trace, apart with an exact count
    std::int64_t moment = 0; // set date: local seconds since 1970-01-01
};

struct ScriptError {
    std::string file; // as in Command
    int line = 0;
    std::string source;
    std::string problem;
};

struct Script {
    std::vector<Command> commands;
    std::vector<ScriptError> errors; // every malformed line; the script runs only when empty
};

// How `include` reads a file: `mainPath` is the script's own path (the folder includes start
// from); `read` gives a file's text, or false with the reason in `error`.
struct ScriptFiles {
    std::string mainPath;
    std::function<bool(const std::string& path, std::string& text, std::string& error)> read;
};

// Without `files`, an `include` is refused as a malformed line.
Script parseScript(std::string_view text, const ScriptFiles* files = nullptr);

// One line on its own: a command, nothing (blank or comment), or the error in `error`.
struct ParsedLine {
    bool isCommand = false;
    Command command;
    std::string error;
};
ParsedLine parseLine(std::string_view line, int lineNumber);

} // namespace host
