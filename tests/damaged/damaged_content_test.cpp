// Damaged content, the way a hostile tester or a broken build would hand it to the game: each
// case damages one thing in a copy of the built content and runs the real `shopalong` on it as
// a child process. Every case must be refused before the first frame with exit code 3 and one
// problem line naming the file and the place, in bounded time and memory. The test prints, per
// case, that line, the time and the child's peak memory (getrusage ru_maxrss).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Bounds a case must stay within, far above what a refusal takes (about 0.1 s and 30 MB).
constexpr double kMaxSeconds = 5;
// Linux gives ru_maxrss in kilobytes, so the bound is 300 * 1024 = 307200 KB, that is 300 MB of
// resident memory.
constexpr long kMaxPeakKb = 300 * 1024;

// Reads the bytes unchanged, so NUL bytes and line ends survive an edit. A file that cannot be
// opened gives an empty string rather than an error; replaceIn and setNumber then throw because
// they find nothing to replace.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the bytes are handed over before the game is started on them.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Replaces the first `from` in the file with `to`; the case fails loudly if `from` is not there
// (the real content changed under the test).
void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    // The whole file is read, changed in memory and written back; later occurrences of `from` stay
    // as they are.
    std::string text = readText(file);
    std::size_t at = text.find(from);
    // The exception ends this case's damage; the test catches it, records a failure and goes on to
    // the next case.
    if (at == std::string::npos)
        throw std::runtime_error(file.string() + " no longer holds " + from);
    writeText(file, text.replace(at, from.size(), to));
}

// Sets the first number given for `key` in the file (`"key": 4.0` -> `"key": value`).
void setNumber(const fs::path& file, const std::string& key, const std::string& value) {
    // The value is put in as text, not as a double, so "1e308" or "1e-320" reaches the game's own
    // number parsing exactly as written.
    std::string text = readText(file);
    std::smatch found;
    // The pattern wants a digit right after the optional minus sign, so a key whose value is a
    // string, list or object is passed over. The key goes into the pattern unescaped and must hold
    // no regex characters.
    if (!std::regex_search(text, found, std::regex("\"" + key + "\": *-?[0-9][0-9.eE+-]*")))
        throw std::runtime_error(file.string() + " gives no number for " + key);
    // The match covers key and number together, so both are written again: for key speed and value
    // -4, `"speed": 4.0` becomes `"speed": -4`.
    writeText(file,
              text.replace(static_cast<std::size_t>(found.position(0)),
                           static_cast<std::size_t>(found.length(0)), "\"" + key + "\": " + value));
}

// Makes the first 33 bytes of a PNG file and no picture data, so a tiny file claims a huge
// picture. At 4 bytes a pixel 20000 x 20000 needs 1.6 GB and 40000 x 40000 needs 6.4 GB, more than
// 32 bits can count.
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    // The length 16 must be given: the literal holds NUL bytes, and without a count the string
    // would end at the first of them.
    std::string out("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the highest byte first. 20000 is 0x4E20, so the shifts 24, 16, 8 and
    // 0 append 00 00 4E 20.
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            out += static_cast<char>((v >> shift) & 0xff);
    // Five bytes finish the header's fields and four stand in the place of its checksum, left at
    // zero. The cases expect a complaint about the claimed size, so the size has to be judged
    // before anything else in the file.
    return out + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

// One row of the table: how to damage a fresh copy of the content, and how the single problem line
// must then begin. `damage` may throw, which the test counts as a failure of that case.
struct Case {
    const char* name;
    std::function<void(const fs::path& content)> damage;
    std::string expected; // the problem line starts with this (file: place: …)
    bool decodes = false; // found only by decoding (the window and --validate, not --headless)
};

// Builds the table without touching any file; the damage is done later, when the test calls each
// function with the folder of its copy. Paths are relative to that folder, as they are in the
// problem lines.
std::vector<Case> cases() {
    const std::string menu = "screens/mainmenu.json";
    const std::string level = "prefabs/level.json";
    const std::string title = R"("message": "menu.title")";
    // The returned function copies the three strings (`[=]`), because it runs after cases() has
    // returned and its locals are gone.
    auto edit = [](std::string file, std::string from, std::string to) {
        return [=](const fs::path& c) { replaceIn(c / file, from, to); };
    };
    // Same as `edit`, but for a number whose present value the table need not know, so tuning the
    // level does not break the case.
    auto number = [](std::string file, std::string key, std::string value) {
        return [=](const fs::path& c) { setNumber(c / file, key, value); };
    };
    return {
        {"title of 50 MB",
         [=](const fs::path& c) {
             // 50u << 20 is 52,428,800 characters, well over the 16 MB file limit. The string is
             // made when the damage runs; `edit` would keep it in the table for the whole test.
             // The next case, with 100,000 characters, stays under the file limit and so reaches
             // the limit on a single text.
             replaceIn(c / menu, title, "\"text\": \"" + std::string(50u << 20, 'A') + "\"");
         },
         menu + ": cannot be read: it is larger than the 16 MB a file of this kind may hold"},
        {"title of 100,000 characters",
         edit(menu, title, "\"text\": \"" + std::string(100000, 'A') + "\""),
         menu + ": MainMenu/Title: Text.text: the text is 100000 bytes long"},
        {"PNG header claims 20000 x 20000",
         [](const fs::path& c) { writeText(c / "pictures/atlas.png", pngHeader(20000, 20000)); },
         "pictures/atlas.png: its header claims 20000 x 20000 pixels"},
        {"PNG header claims 40000 x 40000",
         [](const fs::path& c) { writeText(c / "pictures/atlas.png", pngHeader(40000, 40000)); },
         "pictures/atlas.png: its header claims 40000 x 40000 pixels"},
        {"atlas PNG of garbage",
         [](const fs::path& c) {
             std::string png = readText(c / "pictures/atlas.png");
             // The first 64 bytes stay whole, so signature and header still read well and the size
             // check passes. After that bytes 64, 71, 78 and so on change, since XOR with a
             // non-zero value alters any byte. The damage shows only in decoding, hence `true`
             // below.
             for (std::size_t i = 64; i < png.size(); i += 7)
                 png[i] = static_cast<char>(png[i] ^ 0x5a);
             writeText(c / "pictures/atlas.png", png);
         },
         "pictures/atlas.png: cannot be decoded as a PNG picture", true},
        {"font of garbage",
         [](const fs::path& c) {
             writeText(c / "fonts/Comfortaa-Bold.ttf", std::string(4000, '\x17'));
         },
         "fonts/Comfortaa-Bold.ttf: cannot be opened as a font", true},
        {"picture rectangle far outside the atlas",
         [](const fs::path& c) {
             std::string text = readText(c / "pictures/atlas.json");
             // If the atlas has no "x" key, `at` is npos and the replace below throws
             // std::out_of_range, which the test reports as content it could not damage.
             std::size_t at = text.find("\"x\":");
             // The value ends at the next comma or closing brace, so just the number changes:
             // `"x": 12, "y": 5` becomes `"x": 90000, "y": 5`. The expected line stops before the
             // picture's name, which depends on the atlas.
             std::size_t end = text.find_first_of(",}", at);
             writeText(c / "pictures/atlas.json", text.replace(at, end - at, "\"x\": 90000"));
         },
         "pictures/atlas.json: picture \""},
        {"walking speed 0", number(level, "speed", "0"), level + ": Level"},
        {"walking speed below 0", number(level, "speed", "-4"), level + ": Level"},
        {"walking speed 1e308", number(level, "speed", "1e308"), level + ": Level"},
        {"walking speed 1e-320 (0 as a float)", number(level, "speed", "1e-320"),
         level + ": Level"},
        {"size 1e38", edit(menu, R"("size": [900, 110])", R"("size": [1e38, 110])"),
         menu + ": MainMenu/Title: rect: \"size\": the number 1e+38 is out of range"},
        {"earning starts at 2147483647", number(level, "earning", "2147483647"), level + ": Level"},
        {"animation lasting 1e308 s", number(level, "duration", "1e308"), level + ": Level0/"},
        {"content file of 200 MB",
         [](const fs::path& c) { fs::resize_file(c / "templates/goods.json", 200u << 20); },
         "templates/goods.json: cannot be read: it is larger than the 16 MB"},
        {"template is a folder",
         [](const fs::path& c) {
             // The file has to go first, as a folder cannot be created where a file of that name
             // exists.
             fs::remove(c / "screens/level3.json");
             fs::create_directory(c / "screens/level3.json");
         },
         "screens/level3.json: cannot be read: it is a folder, not a file"},
        {"template is a FIFO",
         [](const fs::path& c) {
             // mkfifo also fails on an existing path. Opening a FIFO for reading normally waits
             // until someone opens it for writing, and nobody does here, so the game has to look
             // at the kind of file before it opens it.
             fs::remove(c / "screens/level3.json");
             ::mkfifo((c / "screens/level3.json").c_str(), 0644);
         },
         "screens/level3.json: cannot be read: it is a FIFO (a pipe), not a regular file"},
        {"truncated JSON",
         [](const fs::path& c) {
             // Half of the file leaves lists and objects unclosed. The expected text stops before
             // the line number, which moves with the file's length.
             std::string text = readText(c / "screens/selection.json");
             writeText(c / "screens/selection.json", text.substr(0, text.size() / 2));
         },
         "screens/selection.json: invalid JSON: parse error at line"},
        {"message missing from one catalogue",
         edit("lang/uk.po", "msgid \"gate.locked\"", "msgid \"gate.lockd\""),
         "screens/parental_gate.json: ParentalGate/Panel/Locked/LockedText: Text.message: message "
         "\"gate.locked\" is missing from lang/uk.po"},
        {"message no catalogue has", edit(menu, title, R"("message": "menu.titel")"),
         menu +
             ": MainMenu/Title: Text.message: message \"menu.titel\" is in no catalogue (did you "
             "mean \"menu.title\"?)"},
        {"catalogue of garbage",
         [](const fs::path& c) { writeText(c / "lang/fr.po", std::string(3000, '\x17') + "\n"); },
         "lang/fr.po: line 1: unknown keyword"},
        {"catalogue cut off in a string",
         [](const fs::path& c) {
             std::string text = readText(c / "lang/de.po");
             // `msgstr "` is 8 characters, so at + 11 keeps `msgstr "Sch` and the catalogue ends
             // inside an open string.
             std::size_t at = text.find("msgstr \"Schuhe\"");
             writeText(c / "lang/de.po", text.substr(0, at + 11));
         },
         "lang/de.po: line "},
        {"catalogue missing", [](const fs::path& c) { fs::remove(c / "lang/es.po"); },
         "lang/es.po: cannot be read: no such file"},
        {"unknown language code", edit("game.json", R"("pt_BR")", R"("pt-br")"),
         "game.json: languages: \"pt-br\" is not a language code"},
        {"wrong type", edit(menu, R"("fontSize": 88)", R"("fontSize": "big")"),
         menu + ": MainMenu/Title: Text.fontSize: expected a number, got \"big\""},
        {"missing required field",
         edit("scenes/boot.json", R"("panel": "SaveProblemNotice/SaveProblemPanel", )", ""),
         "scenes/boot.json: Boot/SaveProblemNotice: SaveProblemNotice: required field \"panel\" "
         "is not set"},
        {"a level without its final panel", edit(level, R"("finalPanel": "finalPanel",)", ""),
         level + ": Level0: HandbagStore: required field \"finalPanel\" is not set"},
        {"missing boot scene", edit("game.json", R"("boot": "scenes/boot.json",)", ""),
         "game.json: the boot scene is missing"},
        {"unknown object reference",
         edit("scenes/boot.json", R"("Background": "SoundManager/Music")",
              R"("Background": "SoundManager/Musik")"),
         "scenes/boot.json: Boot/SoundManager: SoundManager.Background: no object at "
         "\"SoundManager/Musik\""},
        {"unknown picture", edit(menu, R"("picture": "department_store")", R"("picture": "nope")"),
         menu + ": MainMenu/ShopLeft: Image.picture: unknown picture \"nope\""},
        {"unknown component type",
         edit(menu, R"({"type": "Image", "color": "#FFF3DC"})", R"({"type": "Imgae"})"),
         menu + ": MainMenu/Background: components[0]: unknown component type \"Imgae\""},
        {"duplicate template names",
         edit("screens/level1.json", R"("name": "Level1")", R"("name": "Level0")"),
         "screens/level1.json: Level0: duplicate template name \"Level0\""},
        {"nesting 100 deep",
         edit(menu, title, "\"text\": " + std::string(100, '[') + std::string(100, ']')),
         menu + ": invalid JSON: lists and objects nest deeper than 64 levels"},
        {"prefab cycle",
         [=](const fs::path& c) {
             // The two prefabs use each other, but nothing loads them until the menu does; the
             // replacement below puts that use in front of the Background object and keeps the
             // list valid. The problem is named in loop_back.json, the file whose `use` closes the
             // circle.
             writeText(c / "prefabs/loop.json", R"({"use": "prefabs/loop_back.json"})");
             writeText(c / "prefabs/loop_back.json", R"({"use": "prefabs/loop.json"})");
             replaceIn(c / menu, R"({"name": "Background", )",
                       R"({"use": "prefabs/loop.json"}, {"name": "Background", )");
         },
         "prefabs/loop_back.json: MainMenu: use \"prefabs/loop.json\": makes a cycle: "
         "screens/mainmenu.json -> prefabs/loop.json -> prefabs/loop_back.json -> "
         "prefabs/loop.json"},
        {"text passed on ten times over",
         [=](const fs::path& c) {
             // 2.5 KB of fragments that would make a text of 25 GB.
             std::string tenTimes;
             // Ten copies of `${x}`: each prefab hands the next one its own x ten times over.
             for (int i = 0; i < 10; ++i)
                 tenTimes += "${x}";
             // bomb0 to bomb8 each use the next one, and bomb9 shows the text. x has 25 characters
             // in bomb0, 250 in bomb1 and 25,000,000 in bomb6. Passing it on to bomb7 would make
             // 250,000,000, beyond the 32 MB limit, so the expected line names bomb6.json and a
             // path with seven B objects, bomb0 to bomb6.
             for (int i = 0; i < 9; ++i)
                 writeText(c / ("prefabs/bomb" + std::to_string(i) + ".json"),
                           R"({"name": "B", "children": [{"use": "prefabs/bomb)" +
                               std::to_string(i + 1) + R"(.json", "with": {"x": ")" + tenTimes +
                               R"("}}]})");
             writeText(c / "prefabs/bomb9.json",
                       R"({"name": "B", "components": [{"type": "Text", "text": "${x}"}]})");
             replaceIn(c / menu, R"({"name": "Background", )",
                       R"({"use": "prefabs/bomb0.json", "with": {"x": "abcdefghijklmnopqrstuvwxy"}},
                          {"name": "Background", )");
         },
         "prefabs/bomb6.json: MainMenu/B/B/B/B/B/B/B: use \"prefabs/bomb7.json\": the text made "
         "by putting parameters in grows beyond 32 MB"},
        {"bytes after a NUL at the end",
         [=](const fs::path& c) {
             // The length 1 is needed, since "\0" taken as a C string is empty. What stands before
             // the NUL is still the complete menu, so a reader that stopped there would accept the
             // file and ignore the rest.
             writeText(c / menu, readText(c / menu) + std::string("\0", 1) +
                                     R"(, "children": [{"use": "../../etc/passwd"}]})");
         },
         menu + ": invalid JSON: a NUL byte at line "},
        {"key given twice in one object", edit(menu, title, title + ", " + title),
         menu + ": invalid JSON: the key \"message\" is given twice in one object (at line "},
        {"picture path outside content/",
         edit("pictures/atlas.json", R"("image": "atlas.png")",
              R"("image": "../../../../etc/passwd")"),
         "pictures/atlas.json: its image \"../../../../etc/passwd\": the path leads outside the "
         "content folder"},
        {"template path outside content/",
         edit("game.json", R"("screens/level9.json")", R"("../../screens/level9.json")"),
         "game.json: template \"../../screens/level9.json\": the path leads outside the content "
         "folder"},
        {"manifest is not an object", [](const fs::path& c) { writeText(c / "game.json", "[]"); },
         "game.json: expected an object"},
        {"privacy link over plain http",
         edit("scenes/boot.json", R"("privacyPolicyUrl": "pages/privacy.html")",
              R"("privacyPolicyUrl": "http://example.org/privacy")"),
         "scenes/boot.json: Boot/AdsManager: AdsManager: privacyPolicyUrl "
         "\"http://example.org/privacy\" "
         "is neither an https link nor one of the game's own pages"},
        {"rate link that runs a script",
         edit("scenes/boot.json", R"("rateUsUrl": "https://)", R"("rateUsUrl": "javascript:)"),
         "scenes/boot.json: Boot/AdsManager: AdsManager: rateUsUrl \"javascript:"},
        {"own page outside the pages folder",
         edit("scenes/boot.json", R"("privacyPolicyUrl": "pages/privacy.html")",
              R"("privacyPolicyUrl": "pages/../game.json")"),
         "scenes/boot.json: Boot/AdsManager: AdsManager: privacyPolicyUrl \"pages/../game.json\""},
    };
}

// What the test judges of one run. The exit code starts at -1, a value no finished child can give:
// runGame stores 0 to 255, or 128 plus a signal number.
struct ChildRun {
    int exitCode = -1;
    double seconds = 0;
    long peakKb = 0;
    std::string errText;
};

// The binary under test and its content: the ones the build makes, or SHOPALONG_UNDER_TEST and
// SHOPALONG_CONTENT_UNDER_TEST (to see how another build fares, e.g. an older one).
const char* gameBinary() {
    // A variable that is set but empty counts as not set, here and in gameContent, so the built
    // binary is used.
    const char* other = std::getenv("SHOPALONG_UNDER_TEST");
    return other && *other ? other : SHOPALONG_BINARY;
}
const char* gameContent() {
    // This folder is only copied from; the damage goes to the copy in the work folder.
    const char* other = std::getenv("SHOPALONG_CONTENT_UNDER_TEST");
    return other && *other ? other : SHOPALONG_CONTENT_DIR;
}

// Runs shopalong with `args`; its standard error is collected, its peak memory measured.
ChildRun runGame(const std::vector<std::string>& args, const fs::path& errFile) {
    ChildRun run;
    // Taken before the fork, so the time includes starting the process. A steady clock does not
    // jump when the system time is set.
    auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        // O_TRUNC empties the file at each run, so messages of an earlier run cannot be counted
        // again. Descriptor 2 then leads there, and it stays open across execv.
        int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        // The game's standard output is dropped, which keeps it out of the table this test prints.
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        // A runaway child is stopped rather than left to take the machine.
        rlimit cpu{20, 20};
        ::setrlimit(RLIMIT_CPU, &cpu);
        // Resource limits survive execv, so they bind the game itself. 4 GB of address space and
        // 20 s of processor time lie well above the bounds the test checks, so a run that is
        // merely too slow or too large can still finish, be measured and fail with its numbers.
        rlimit memory{4ul << 30, 4ul << 30};
        ::setrlimit(RLIMIT_AS, &memory);
        // By convention the first argument is the program's own path. The pointers lead into
        // `args`, which outlives the call; execv takes non-const pointers but does not write
        // through them.
        std::vector<char*> argv{const_cast<char*>(gameBinary())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        ::execv(gameBinary(), argv.data());
        // Reached only if execv fails. _Exit skips the exit handlers and does not flush the output
        // buffers copied by fork, so table lines still waiting in the parent's buffer are not
        // printed twice. 127 then fails the check for exit code 3.
        std::_Exit(127);
    }
    int status = 0;
    // wait4 fills this for the one child it waited for. getrusage with RUSAGE_CHILDREN would give
    // the largest peak of the children so far, and one big case would spoil the figures of those
    // after it.
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKb = usage.ru_maxrss;
    // A child ended by a signal has no exit code, so it gets 128 plus the signal, as in a shell:
    // SIGKILL, 9, gives 137. That cannot be mistaken for the expected 3.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Read after the wait, when the child has ended and written what it had to say.
    run.errText = readText(errFile);
    return run;
}

// The problem lines of "shopalong: the content in DIR cannot be used, N problems:".
std::vector<std::string> problemLines(const std::string& err) {
    // Problem lines are told from the heading and other output by their indent of two spaces,
    // which is cut off: "  game.json: expected an object" gives "game.json: expected an object".
    // Output without such lines gives an empty list.
    std::vector<std::string> out;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("  ", 0) == 0) out.push_back(line.substr(2));
    return out;
}

std::string shortened(const std::string& line) {
    // Up to 150 bytes stay as they are; a longer line becomes 147 bytes and three dots, again 150,
    // so the table stays readable. Only the printed line is cut, not the one compared.
    return line.size() <= 150 ? line : line.substr(0, 147) + "...";
}

// Each case gets its own fresh copy and one or two runs of the game. The checks are EXPECTs, which
// do not leave the test, so one failing case does not hide the later ones and the work folder is
// still removed at the end.
TEST(DamagedContent, EveryCaseIsRefusedBeforeTheFirstFrameWithOneMessage) {
    // The process id keeps test processes running at the same time out of each other's folders;
    // remove_all then clears what an earlier process with the same id may have left.
    const fs::path work =
        fs::temp_directory_path() / ("damaged_content." + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    std::printf("%-40s %-8s %9s %9s  %s\n", "case", "mode", "time ms", "peak MB", "message");
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const fs::path content = work / "content";
        // The last case's copy must go completely: it may hold added prefabs, a folder or a FIFO
        // in place of a file, and fs::copy reports an error for files that already exist.
        fs::remove_all(content);
        fs::copy(gameContent(), content, fs::copy_options::recursive);
        try {
            c.damage(content);
        } catch (const std::exception& e) {
            // Without the damage a run would prove nothing, so the case is marked as failed and
            // the game is not started.
            ADD_FAILURE() << "cannot damage the content: " << e.what();
            continue;
        }
        std::vector<std::vector<std::string>> modes = {{"--validate"}};
        // Damage found only by decoding is left out here, because --headless does not decode and
        // would not refuse it.
        if (!c.decodes) modes.push_back({"--headless", "--max-seconds", "1"});
        // `args` is a copy, so the content folder can be added to it; the mode's name is taken
        // first, without its two dashes.
        for (std::vector<std::string> args : modes) {
            const std::string mode = args[0].substr(2);
            args.push_back("--content");
            args.push_back(content.string());
            ChildRun run = runGame(args, work / "stderr.txt");
            std::vector<std::string> problems = problemLines(run.errText);
            std::printf("%-40s %-8s %9.0f %9.1f  %s\n", c.name, mode.c_str(), run.seconds * 1000,
                        static_cast<double>(run.peakKb) / 1024,
                        problems.empty() ? "(none)" : shortened(problems[0]).c_str());
            EXPECT_EQ(run.exitCode, 3) << mode << "\n" << run.errText;
            EXPECT_EQ(problems.size(), 1u) << mode << "\n" << run.errText;
            // A failed EXPECT_EQ above does not stop the test, so an empty list has to be kept
            // away from problems[0].
            if (!problems.empty()) {
                EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u)
                    << mode << ": " << problems[0] << "\nexpected it to start with " << c.expected;
            }
            EXPECT_LT(run.seconds, kMaxSeconds) << mode;
            EXPECT_LT(run.peakKb, kMaxPeakKb) << mode;
        }
    }
    fs::remove_all(work);
}

} // namespace
