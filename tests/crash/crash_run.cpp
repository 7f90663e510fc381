// Kills the game with SIGKILL at random moments while it finishes stores, thousands of times,
// and checks after each kill that the preferences file loads and still holds every value whose
// write the game had reported as done.
//
//   crash_run --game EXE --script FILE [--content DIR] [--kills N] [--workers W] [--seed S]
//             [--dir DIR] [-- MORE GAME ARGUMENTS]
//
// Each run is `EXE --headless --trace --prefs DIR/wW/prefs.json --script FILE …` with its
// standard output on a pipe. The game prints `T pref KEY VALUE` only after the durable write of
// that value has returned, so those lines are the writes it confirmed. A kill lands, in turn,
// at a random time in the run, a random moment after a random file event of a write in the
// preferences folder (temporary file made, closed, renamed into place), or right after a
// confirmed write. After the kill the file must be sound and hold the confirmed values; one
// more changed value is allowed, the write in flight that finished before its report.
//
// Runs continue on the file the killed run left, as a player starting the game again; one run
// in four starts from an empty folder. Prints one summary line; exit code 0 when no value was
// lost and no file damaged, 1 otherwise, 2 on wrong usage.
#include "engine/prefs/file_preferences.hpp"
#include "engine/prefs/prefs_file_format.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Settings {
    std::string game, script, content, dir = "crash-runs";
    std::vector<std::string> more;
    long kills = 200;
    int workers = 1;
    unsigned seed = 1;
};

// Counts of one worker; summed over the workers.
struct Tally {
    long kills = 0, atRandomTime = 0, afterFileEvent = 0, afterConfirmed = 0;
    long confirmedWrites = 0;
    long duringWrite = 0;   // a temporary file was left behind
    long beforeReport = 0;  // the file held one write more than was confirmed
    long endedByItself = 0; // the run finished before its kill came
    long failedRuns = 0;    // ... with an exit code other than 0
    long lostValues = 0;    // confirmed values missing or changed after a kill
    long damagedFiles = 0;  // files that did not load cleanly
    double seconds = 0;

    void add(const Tally& o) {
        kills += o.kills;
        atRandomTime += o.atRandomTime;
        afterFileEvent += o.afterFileEvent;
        afterConfirmed += o.afterConfirmed;
        confirmedWrites += o.confirmedWrites;
        duringWrite += o.duringWrite;
        beforeReport += o.beforeReport;
        endedByItself += o.endedByItself;
        failedRuns += o.failedRuns;
        lostValues += o.lostValues;
        damagedFiles += o.damagedFiles;
        seconds = std::max(seconds, o.seconds);
    }
};

struct RecordingLog : eng::Log {
    std::vector<std::string> lines;
    void write(eng::LogLevel, std::string_view text) override { lines.emplace_back(text); }
};

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "12.345 pref KEY VALUE" -> KEY, VALUE
bool parsePrefLine(const std::string& line, std::string& key, int& value) {
    std::size_t at = line.find(" pref ");
    if (at == std::string::npos) return false;
    std::string rest = line.substr(at + 6);
    std::size_t space = rest.rfind(' ');
    if (space == std::string::npos) return false;
    key = rest.substr(0, space);
    value = std::atoi(rest.c_str() + space + 1);
    return true;
}

class Worker {
  public:
    Worker(const Settings& s, int index)
        : s_(s), folder_(fs::path(s.dir) / ("w" + std::to_string(index))),
          prefs_((folder_ / "prefs.json").string()), random_(s.seed * 7919u + index) {}

    Tally run(long kills) {
        const auto start = Clock::now();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        runDuration_ = timeOneRun();
        while (tally_.kills < kills && tally_.failedRuns == 0)
            round();
        tally_.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return tally_;
    }

  private:
    enum class When { RandomTime, AfterFileEvent, AfterConfirmed };

    struct Child {
        pid_t pid = -1;
        int out = -1; // its standard output
        std::string pending;
        std::vector<std::pair<std::string, int>> confirmed;
    };

    Child start() {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) std::perror("pipe"), std::exit(2);
        std::vector<std::string> args = {s_.game, "--headless", "--trace", "--prefs",
                                         prefs_,  "--script",   s_.script};
        if (!s_.content.empty()) args.insert(args.end(), {"--content", s_.content});
        args.insert(args.end(), s_.more.begin(), s_.more.end());
        pid_t pid = ::fork();
        if (pid < 0) std::perror("fork"), std::exit(2);
        if (pid == 0) {
            ::dup2(pipeFds[1], 1);
            int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, 2);
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
        Child c;
        c.pid = pid;
        c.out = pipeFds[0];
        return c;
    }

    // Reads what the child printed; false at the end of its output.
    static bool drain(Child& c) {
        char buffer[4096];
        for (;;) {
            ssize_t n = ::read(c.out, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return true; // nothing more for now
            if (n == 0) return false;
            c.pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t eol; (eol = c.pending.find('\n')) != std::string::npos;) {
                std::string key;
                int value = 0;
                if (parsePrefLine(c.pending.substr(0, eol), key, value))
                    c.confirmed.emplace_back(key, value);
                c.pending.erase(0, eol + 1);
            }
        }
    }

    // The wall time of one run left alone, so random kill times fall inside a run.
    double timeOneRun() {
        const auto t0 = Clock::now();
        Child c = start();
        struct pollfd p = {c.out, POLLIN, 0};
        while (drain(c))
            ::poll(&p, 1, 100);
        int status = 0;
        ::waitpid(c.pid, &status, 0);
        ::close(c.out);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "crash_run: the game run left alone failed (status %d)\n", status);
            std::exit(2);
        }
        writesPerRun_ = static_cast<int>(c.confirmed.size());
        if (writesPerRun_ == 0) {
            std::fprintf(stderr, "crash_run: the script writes no preferences\n");
            std::exit(2);
        }
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }

    void round() {
        if (std::uniform_int_distribution<int>(0, 3)(random_) == 0) {
            fs::remove_all(folder_);
            fs::create_directories(folder_);
        }
        eng::PrefsValues expected = loadQuietly();

        const When when = static_cast<When>(tally_.kills % 3);
        int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::inotify_add_watch(watch, folder_.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO);
        // The target: a time, a count of file events of the writes, or a count of confirmations.
        const double killAt = std::uniform_real_distribution<double>(0, runDuration_)(random_);
        const int events = std::uniform_int_distribution<int>(1, 3 * writesPerRun_)(random_);
        const int confirmations = std::uniform_int_distribution<int>(1, writesPerRun_)(random_);
        const auto delay =
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(random_));

        const auto t0 = Clock::now();
        Child c = start();
        int seenEvents = 0;
        bool open = true, fire = false;
        std::optional<Clock::time_point> fireAt;
        if (when == When::RandomTime)
            fireAt = t0 + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(killAt));
        int status = 0;
        bool exited = false;
        while (!fire && !exited) {
            open = open && drain(c);
            if (when == When::AfterConfirmed && (int)c.confirmed.size() >= confirmations)
                fire = true;
            if (when == When::AfterFileEvent && !fireAt) {
                alignas(struct inotify_event) char buf[4096];
                ssize_t n;
                while ((n = ::read(watch, buf, sizeof buf)) > 0)
                    for (char* p = buf; p < buf + n;) {
                        auto* e = reinterpret_cast<struct inotify_event*>(p);
                        if (e->len && std::strncmp(e->name, "prefs.json", 10) == 0 &&
                            ++seenEvents == events)
                            fireAt = Clock::now() + delay;
                        p += sizeof(struct inotify_event) + e->len;
                    }
            }
            if (fireAt && Clock::now() >= *fireAt) fire = true;
            if (fire) break;
            if (::waitpid(c.pid, &status, WNOHANG) == c.pid) {
                exited = true;
                break;
            }
            if (!fireAt || *fireAt - Clock::now() > std::chrono::microseconds(200)) {
                struct pollfd p[2] = {{c.out, POLLIN, 0}, {watch, POLLIN, 0}};
                ::poll(p, open ? 2 : 1, 1);
            }
        }
        if (!exited) {
            ::kill(c.pid, SIGKILL);
            ::waitpid(c.pid, &status, 0);
        }
        while (drain(c)) {
        }
        ::close(c.out);
        ::close(watch);

        if (exited || !WIFSIGNALED(status)) {
            ++tally_.endedByItself;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                ++tally_.failedRuns;
                std::fprintf(stderr, "crash_run: a run ended by itself with status %d\n", status);
            }
        } else {
            ++tally_.kills;
            ++(when == When::RandomTime       ? tally_.atRandomTime
               : when == When::AfterFileEvent ? tally_.afterFileEvent
                                              : tally_.afterConfirmed);
        }
        tally_.confirmedWrites += static_cast<long>(c.confirmed.size());
        for (const auto& [key, value] : c.confirmed)
            expected[key] = value;
        check(expected);
    }

    // The file as the next start reads it; what the killed run is allowed to have left.
    eng::PrefsValues loadQuietly() {
        RecordingLog log;
        eng::FilePreferences prefs(prefs_, log);
        eng::DecodedPrefs decoded = eng::decodePrefs(readBytes(prefs_));
        return decoded.values;
    }

    void check(const eng::PrefsValues& expected) {
        bool tempLeft = false;
        for (const auto& entry : fs::directory_iterator(folder_))
            tempLeft |= entry.path().filename().string().find(".tmp.") != std::string::npos;
        if (tempLeft) ++tally_.duringWrite;

        const bool exists = fs::exists(prefs_);
        eng::DecodedPrefs onDisk;
        if (exists) onDisk = eng::decodePrefs(readBytes(prefs_));
        RecordingLog log;
        { eng::FilePreferences prefs(prefs_, log); }
        bool damaged = !onDisk.problem.empty() || !log.lines.empty();
        std::vector<fs::path> others; // set aside as damaged, or a stale temporary file
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path().filename() != "prefs.json" &&
                entry.path().filename() != "prefs.json.lock") // the lock file stays by design
                others.push_back(entry.path());
        damaged |= !others.empty();
        for (const fs::path& p : others)
            fs::remove(p); // counted once
        if (damaged) {
            ++tally_.damagedFiles;
            std::fprintf(stderr, "crash_run: kill %ld: damaged file: %s %s\n", tally_.kills,
                         onDisk.problem.c_str(), log.lines.empty() ? "" : log.lines[0].c_str());
        }

        // Every confirmed value is there; at most one other value changed (the write in flight).
        long missing = 0, changed = 0;
        for (const auto& [key, value] : expected) {
            auto it = onDisk.values.find(key);
            if (it == onDisk.values.end())
                ++missing;
            else if (it->second != value)
                ++changed;
        }
        for (const auto& [key, value] : onDisk.values)
            if (!expected.count(key)) ++changed;
        if (changed == 1 && missing == 0) {
            ++tally_.beforeReport;
        } else if (missing > 0 || changed > 1) {
            tally_.lostValues += missing + changed;
            std::fprintf(stderr, "crash_run: kill %ld: %ld confirmed values missing, %ld changed\n",
                         tally_.kills, missing, changed);
        }
    }

    const Settings& s_;
    fs::path folder_;
    std::string prefs_;
    std::mt19937 random_;
    double runDuration_ = 1;
    int writesPerRun_ = 1;
    Tally tally_;
};

int usage() {
    std::fprintf(stderr, "usage: crash_run --game EXE --script FILE [--content DIR] [--kills N] "
                         "[--workers W] [--seed S] [--dir DIR] [-- GAME ARGS]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Settings s;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--game")
            s.game = value();
        else if (a == "--script")
            s.script = value();
        else if (a == "--content")
            s.content = value();
        else if (a == "--dir")
            s.dir = value();
        else if (a == "--kills")
            s.kills = std::atol(value().c_str());
        else if (a == "--workers")
            s.workers = std::atoi(value().c_str());
        else if (a == "--seed")
            s.seed = static_cast<unsigned>(std::atol(value().c_str()));
        else if (a == "--") {
            s.more.assign(argv + i + 1, argv + argc);
            break;
        } else
            return usage();
    }
    if (s.game.empty() || s.script.empty() || s.kills <= 0 || s.workers <= 0) return usage();

    // Each worker reports its tally through a pipe.
    std::vector<std::pair<pid_t, int>> workers;
    for (int w = 0; w < s.workers; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) return 2;
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            long share = s.kills / s.workers + (w < s.kills % s.workers ? 1 : 0);
            Tally t = Worker(s, w).run(share);
            (void)!::write(fds[1], &t, sizeof t);
            ::_exit(0);
        }
        ::close(fds[1]);
        workers.emplace_back(pid, fds[0]);
    }
    Tally total;
    bool complete = true;
    for (auto [pid, fd] : workers) {
        Tally t;
        complete = ::read(fd, &t, sizeof t) == sizeof t && complete;
        total.add(t);
        ::close(fd);
        ::waitpid(pid, nullptr, 0);
    }
    std::printf("crash: %ld kills in %.1f s (%ld at a random time, %ld after a file event of a "
                "write, %ld right after a confirmed write); %ld writes confirmed; %ld kills left "
                "a temporary file, %ld came after a write before its report; %ld runs ended "
                "before their kill; flags lost: %ld; damaged files: %ld\n",
                total.kills, total.seconds, total.atRandomTime, total.afterFileEvent,
                total.afterConfirmed, total.confirmedWrites, total.duringWrite, total.beforeReport,
                total.endedByItself, total.lostValues, total.damagedFiles);
    if (!complete || total.failedRuns > 0) return 2;
    return total.lostValues == 0 && total.damagedFiles == 0 ? 0 : 1;
}
