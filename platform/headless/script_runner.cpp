/*
 * Carries out commands one after another by queueing input, stepping the world frame by frame and
 * checking what came of it. `run` plays one frame, then hands each command to `execute`, which
 * picks the method for it. Input waits in the world's queue until `frame` steps it, so the frames
 * between events decide what the game can tell apart. The frame count is the only clock: waits,
 * repetitions and the time limit are all measured in it. Expectations play no frames. A failed
 * step throws `Failure`, which `run` turns into a result naming the script line.
 */
#include "platform/headless/script_runner.hpp"

#include "engine/core/world.hpp"
#include "engine/text/messages.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/text.hpp"
#include "game/shell/parental_gate.hpp"
#include "game/shell/settings_objects.hpp"
#include "platform/boot/exit_codes.hpp"
#include "platform/boot/game_boot.hpp"
#include "platform/headless/drawn_check.hpp"
#include "platform/headless/object_lookup.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

namespace host {

namespace {

constexpr int kDragMoves = 6; // pointer moves between the press and the release of a drag
// A failed trace expectation quotes no more than this many matching lines, the latest ones.
constexpr std::size_t kTraceLinesShown = 5;

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

std::string point(eng::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

// "%g" drops trailing zeros, so 600 reads "600" and not "600.000000".
std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

} // namespace

// The limit is worked out from `settings_`, since the parameter has been moved from by then; this
// relies on `settings_` being declared before `maxFrames_`. 600 seconds at 1/60 a frame make 36000
// frames.
ScriptRunner::ScriptRunner(eng::World& world, TraceRecorder& trace, eng::Preferences& prefs,
                           RunSettings settings, ShotWriter shots, std::ostream& notes)
    : world_(world), trace_(trace), prefs_(prefs), settings_(std::move(settings)),
      shots_(std::move(shots)), notes_(notes),
      maxFrames_(static_cast<std::uint64_t>(std::llround(settings_.maxSeconds / settings_.step))) {}

// The runner steps the world only here, so no command can outrun the limit. The test comes before
// the step: exactly `maxFrames_` frames are played and the next one fails.
void ScriptRunner::frame() {
    if (frames_ >= maxFrames_)
        throw Failure{"ran past --max-seconds " + seconds(settings_.maxSeconds) +
                      " of simulated time"};
    world_.step(settings_.step);
    ++frames_;
}

void ScriptRunner::stepFrames(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i)
        frame();
}

// Rounded to the nearest frame: at 1/60 a frame, 0.01 seconds is one frame and 0.005 is none.
void ScriptRunner::waitSeconds(double s) {
    stepFrames(static_cast<std::uint64_t>(std::llround(s / settings_.step)));
}

// Tests the limit itself, because `frame` would throw there and nothing here catches it.
RunResult ScriptRunner::runToLimit() {
    while (frames_ < maxFrames_)
        frame();
    return {kExitOk, {}};
}

RunResult ScriptRunner::run(const std::vector<Command>& commands) {
    // Stays null during the opening frame, so a failure there is reported as coming before the
    // first line.
    const Command* current = nullptr;
    try {
        frame();
        for (const Command& c : commands) {
            current = &c;
            execute(c);
        }
    } catch (const Failure& f) {
        std::string where = settings_.scriptName;
        // Commands from an included file name that file; the script's own have an empty `file` and
        // use the script's name.
        if (current)
            where = (current->file.empty() ? where : current->file) + ":" +
                    std::to_string(current->line) + ": " + current->source;
        else
            where += ": before the first line";
        return {kExitFailed, where + ": " + f.message};
    }
    return {kExitOk, {}};
}

void ScriptRunner::execute(const Command& c) {
    using K = Command::Kind;
    switch (c.kind) {
    case K::Wait:
        waitSeconds(c.seconds);
        break;
    case K::Tap:
        repeated(c, [&](bool first) { return tap(c, first); });
        break;
    case K::DoubleTap:
        doubleTap(c);
        break;
    case K::Drag:
        repeated(c, [&](bool first) { return drag(c, first); });
        break;
    case K::KeyBack:
        keyBack();
        break;
    case K::ExpectScreen:
        expectScreen(c);
        break;
    case K::ExpectActive:
        expectActive(c, true);
        break;
    case K::ExpectInactive:
        expectActive(c, false);
        break;
    case K::ExpectText:
        expectText(c);
        break;
    case K::ExpectPref:
        expectPref(c);
        break;
    case K::ExpectTrace:
        expectTrace(c);
        break;
    case K::ExpectApart:
        // -1 says that no count was asked for, since 0 is a count a script may give.
        expectDrawn(c, [&](const eng::Object& o) {
            return itemsOverlapping(world_, o, c.hasCount ? c.value : -1);
        });
        break;
    case K::ExpectUnseen:
        expectDrawn(c, [&](const eng::Object& o) { return stillSeen(world_, o); });
        break;
    case K::SetPref:
        prefs_.setInt(c.name, c.value);
        break;
    case K::SetSetting: {
        const game::SettingsSection* settings = game::findSettingsObject(c.target);
        if (!settings) throw Failure{"there is no settings object \"" + c.target + "\""};
        if (std::string problem = settings->set(world_, c.name, c.text); !problem.empty())
            throw Failure{problem};
        break;
    }
    case K::SetLang:
        if (!eng::showLanguage(world_, c.text))
            throw Failure{"set lang " + c.text + ": " +
                          host::unknownLanguageProblem(world_, c.text)};
        break;
    case K::SetDate:
        if (!clock_) throw Failure{"this run has no calendar to set"};
        clock_->setNow(c.moment);
        break;
    case K::AppHide:
    case K::AppShow:
        // No frame is played here, so `app hide` directly followed by `app show` passes without
        // the game stepping while hidden; a wait between them makes it count.
        world_.services().onScreen = c.kind == K::AppShow;
        break;
    case K::AnswerGate:
        answerGate(c.value != 0);
        break;
    case K::AnswerGateHeard:
        answerGateHeard();
        break;
    case K::Shot:
        shot(c);
        break;
    }
}

// Repetitions start `every` seconds apart, counted from the start of the first. A repetition
// that finds its object gone ends them quietly; the first one must find it.
void ScriptRunner::repeated(const Command& c, const std::function<bool(bool first)>& once) {
    const std::uint64_t start = frames_;
    for (int i = 0; i < c.repeat; ++i) {
        if (i > 0) {
            // Each due frame is computed from the start, so rounding does not add up: every 0.5
            // seconds at 1/60 puts the fourth at start + 90. When a repetition outlasts the
            // interval, the next begins at once: a plain drag takes 8 frames, so with 0.1 seconds
            // (6 frames) the second starts at frame 8.
            auto due =
                start + static_cast<std::uint64_t>(std::llround(i * c.every / settings_.step));
            while (frames_ < due)
                frame();
        }
        if (!once(i == 0)) return;
    }
}

// Gives an empty result only when a later repetition finds no active object of that name. An
// object off the screen fails the script on any repetition.
std::optional<eng::Vec2> ScriptRunner::locate(const std::string& name, bool first) {
    eng::Object* o = findScriptObject(world_, name, Liveness::ActiveInHierarchy);
    if (!o) {
        if (!first) return std::nullopt;
        // Looked up again among inactive objects only to word the message.
        bool exists = findScriptObject(world_, name, Liveness::AnyInScene) != nullptr;
        throw Failure{quoted(name) + (exists ? " is inactive" : " is not in the scene")};
    }
    eng::Vec2 p = screenCentre(*o);
    eng::Vec2 screen = world_.screenSize();
    // Written as a negated "inside" test so that a NaN coordinate, for which every comparison is
    // false, fails as well. The screen's edges count as inside.
    if (!(p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y))
        throw Failure{quoted(name) + " is off the screen, its centre at " + point(p)};
    return p;
}

bool ScriptRunner::tap(const Command& c, bool first) {
    std::optional<eng::Vec2> p = locate(c.name, first);
    if (!p) return false;
    using Kind = eng::PointerEvent::Kind;
    world_.input().pushPointer({Kind::Down, *p});
    // Without this frame, press and release would reach the game in the same step.
    frame();
    world_.input().pushPointer({Kind::Up, *p});
    frame();
    return true;
}

// The second tap goes where the first one went, whatever is there by then: a finger that taps
// twice does not follow the object.
void ScriptRunner::doubleTap(const Command& c) {
    // With `first` true, `locate` throws instead of returning empty, so the result can be
    // dereferenced.
    eng::Vec2 p = *locate(c.name, true);
    using Kind = eng::PointerEvent::Kind;
    eng::InputSystem& input = world_.input();
    // All four events are queued before a single frame, so the game gets both taps in one step.
    if (c.every <= 0) {
        for (Kind k : {Kind::Down, Kind::Up, Kind::Down, Kind::Up})
            input.pushPointer({k, p});
        frame();
        return;
    }
    const std::uint64_t start = frames_;
    input.pushPointer({Kind::Down, p});
    frame();
    input.pushPointer({Kind::Up, p});
    frame();
    // Counted from the first press, not from its release: 0.15 seconds at 1/60 is 9 frames, of
    // which the first tap has used 2, leaving 7 to wait.
    auto due = start + static_cast<std::uint64_t>(std::llround(c.every / settings_.step));
    while (frames_ < due)
        frame();
    input.pushPointer({Kind::Down, p});
    frame();
    input.pushPointer({Kind::Up, p});
    frame();
}

// Every point is located before the press, so a missing object never leaves the pointer held down.
// The path is fixed from then on and does not follow objects that move during the drag.
bool ScriptRunner::drag(const Command& c, bool first) {
    std::optional<eng::Vec2> from = locate(c.name, first);
    if (!from) return false;
    std::optional<eng::Vec2> to = locate(c.target, first);
    if (!to) return false;
    std::vector<eng::Vec2> corners{*from};
    for (const std::string& waypoint : c.via) {
        std::optional<eng::Vec2> via = locate(waypoint, first);
        if (!via) return false;
        corners.push_back(*via);
    }
    corners.push_back(*to);
    using Kind = eng::PointerEvent::Kind;
    world_.input().pushPointer({Kind::Down, *from});
    frame();
    for (std::size_t leg = 1; leg < corners.size(); ++leg) {
        // Starting at 1 skips the corner where the pointer already is, and k = 6 gives t = 1, so
        // each leg ends on its corner. From x = 0 to x = 60 the moves go to about 10, 20 and so on
        // up to 60.
        for (int k = 1; k <= kDragMoves; ++k) {
            float t = static_cast<float>(k) / kDragMoves;
            eng::Vec2 a = corners[leg - 1], b = corners[leg];
            world_.input().pushPointer({Kind::Move, a + (b - a) * t});
            frame();
        }
    }
    world_.input().pushPointer({Kind::Up, *to});
    frame();
    return true;
}

// Taps the digits the gate asks for through the real input, or one digit that is not the next.
void ScriptRunner::answerGate(bool right) {
    game::ParentalGate* gate = game::ParentalGate::shown(world_);
    if (!gate) throw Failure{"no parental gate is up"};
    std::vector<int> digits = gate->answer();
    if (!right) {
        // Picks the smallest digit that differs from the first one expected: 1 when that is 0,
        // otherwise 0. It alone is tapped.
        int wrong = 0;
        while (wrong == digits.front())
            ++wrong;
        digits = {wrong};
    }
    for (int d : digits) {
        // `tap` reads only the name, so a bare command is enough. Passing true makes a missing key
        // fail the script instead of being skipped.
        Command key;
        key.name = "gateKey" + std::to_string(d);
        tap(key, true);
    }
}

// Taps what a listener heard: the digits named by the gate's sounds since it last asked. The
// gate names none, so a listener has nothing to tap and the script fails saying so.
void ScriptRunner::answerGateHeard() {
    if (!game::ParentalGate::shown(world_)) throw Failure{"no parental gate is up"};
    std::vector<int> digits;
    std::vector<const TraceLine*> lines = trace_.containing("");
    // Walks back from the newest line and stops at the latest time the gate asked, so sounds from
    // earlier questions do not count.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const TraceLine& line = **it;
        if (line.kind == "gate" && line.detail == "ask") break;
        if (line.kind != "sound" || !line.detail.starts_with("gate")) continue;
        char last = line.detail.back();
        // Inserted at the front because the walk runs backwards, which restores the order heard. A
        // detail such as "gate7" gives 7; one that does not end in a digit is passed over.
        if (last >= '0' && last <= '9') digits.insert(digits.begin(), last - '0');
    }
    if (digits.size() != game::ParentalGate::kDigits)
        throw Failure{"the gate has said " + std::to_string(digits.size()) +
                      " digits since it asked: a listener cannot answer it"};
    for (int d : digits) {
        Command key;
        key.name = "gateKey" + std::to_string(d);
        tap(key, true);
    }
}

void ScriptRunner::keyBack() {
    world_.input().pushKey(eng::InputSystem::kBackKey, true);
    // Press and release get a frame each, as in a tap.
    frame();
    world_.input().pushKey(eng::InputSystem::kBackKey, false);
    frame();
}

// Compares with the latest "screen" entry in the trace, not with the objects in the scene.
void ScriptRunner::expectScreen(const Command& c) {
    std::optional<std::string> screen = trace_.last("screen");
    if (!screen) throw Failure{"no screen has been shown yet"};
    if (*screen != c.name) throw Failure{"the screen is " + *screen};
}

void ScriptRunner::expectActive(const Command& c, bool active) {
    // Checked first so that `expect inactive` fails on a name that does not exist instead of
    // passing.
    if (!findScriptObject(world_, c.name, Liveness::AnyInScene))
        throw Failure{quoted(c.name) + " is not in the scene"};
    bool isActive = findScriptObject(world_, c.name, Liveness::ActiveInHierarchy) != nullptr;
    if (isActive != active)
        throw Failure{quoted(c.name) + (isActive ? " is active" : " is inactive")};
}

void ScriptRunner::expectText(const Command& c) {
    eng::Object* o = findScriptObject(world_, c.name, Liveness::ActiveInHierarchy);
    // An inactive object is read only when no active one has the name, so the label in use wins
    // over a hidden namesake.
    if (!o) o = findScriptObject(world_, c.name, Liveness::AnyInScene);
    if (!o) throw Failure{quoted(c.name) + " is not in the scene"};
    const eng::Text* text = o->get<eng::Text>();
    if (!text) throw Failure{quoted(c.name) + " has no Text"};
    if (text->text() != c.text) throw Failure{"the text is " + quoted(text->text())};
}

void ScriptRunner::expectDrawn(const Command& c,
                               const std::function<std::string(const eng::Object&)>& check) {
    // Inactive objects are accepted too; what they mean for the result is left to `check`.
    eng::Object* o = findScriptObject(world_, c.name, Liveness::AnyInScene);
    if (!o) throw Failure{quoted(c.name) + " is not in the scene"};
    if (std::string problem = check(*o); !problem.empty()) throw Failure{problem};
}

void ScriptRunner::expectPref(const Command& c) {
    if (!prefs_.hasKey(c.name)) {
        if (c.value == 0) return; // a missing key reads as 0
        throw Failure{quoted(c.name) + " is not set"};
    }
    int found = prefs_.getInt(c.name);
    if (found != c.value) throw Failure{quoted(c.name) + " is " + std::to_string(found)};
}

void ScriptRunner::expectTrace(const Command& c) {
    const std::size_t count = trace_.count(c.name);
    // With a count the match must be exact, so a count of 0 asserts that no line contains the
    // text; without one, a single line is enough.
    bool held = c.hasCount ? count == static_cast<std::size_t>(c.value) : count > 0;
    if (held) return;
    std::vector<const TraceLine*> lines = trace_.containing(c.name);
    std::string found = std::to_string(count) + " trace line" + (count == 1 ? "" : "s") +
                        " contain" + (count == 1 ? "s " : " ") + quoted(c.name);
    // With 12 matching lines it starts at index 7. The comparison also keeps the unsigned
    // subtraction from wrapping when there are fewer than five.
    std::size_t from = lines.size() > kTraceLinesShown ? lines.size() - kTraceLinesShown : 0;
    for (std::size_t i = from; i < lines.size(); ++i)
        found += "\n    " + TraceRecorder::format(*lines[i]);
    throw Failure{found};
}

void ScriptRunner::shot(const Command& c) {
    // A run without a shot writer notes the line and goes on, so the same script can be played for
    // its expectations alone.
    if (!shots_) {
        notes_ << (c.file.empty() ? settings_.scriptName : c.file) << ":" << c.line << ": shot "
               << c.name << " skipped: no --shots DIR\n";
        return;
    }
    std::string problem = shots_(c.name);
    if (!problem.empty()) throw Failure{problem};
}

} // namespace host
