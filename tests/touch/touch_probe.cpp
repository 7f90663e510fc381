/*
 * Decides whether a tap is answered by comparing two runs of the same game: one left alone, one
 * tapped. Each run boots a fresh game, plays the stop's script and records, frame by frame, the
 * new sounds and the look of what is drawn. A sound or a change of look that the untouched run
 * lacks counts as the answer. This relies on both runs behaving alike until the tap, hence the
 * fixed seed and fixed frame step. A failed boot or script leaves its reason in problem_ and gives
 * empty results.
 */
#include "tests/touch/touch_probe.hpp"

#include "engine/render/display_list.hpp"
#include "engine/ui/input_system.hpp"
#include "platform/boot/game_boot.hpp"
#include "platform/headless/recorded_game.hpp"
#include "platform/headless/script.hpp"
#include "platform/headless/script_runner.hpp"

#include <cmath>
#include <memory>
#include <set>
#include <sstream>

namespace touch {

namespace {

constexpr double kFrame = 1.0 / 60;
// A touch is a press and a release a frame apart; its answer must show between a tenth of a
// second after the release (a button's pressed look alone does not count) and 0.6 s.
constexpr int kFirstWatchedFrame = 6;
// Counted after the two frames of the tap, so a run has 38 frames, 0 to 37.
constexpr int kWatchedFrames = 36;

template <class Drawn> bool sameLook(const Drawn& a, const Drawn& b) {
    return std::abs(a.centre.x - b.centre.x) < 0.5f && std::abs(a.centre.y - b.centre.y) < 0.5f &&
           std::abs(a.size.x - b.size.x) < 0.5f && std::abs(a.size.y - b.size.y) < 0.5f &&
           std::abs(a.rotation - b.rotation) < 0.5f && std::abs(a.alpha - b.alpha) < 8;
}

// The game at a stop: booted, its script played.
struct Game {
    std::ostringstream err;
    // The order of the members matters: recorded is built with err, and world refers into
    // recorded.
    host::RecordedGame recorded{nullptr, err, "", 1};
    eng::World& world = *recorded.world;
    std::string problem;

    Game(const std::string& contentDir, const host::TourStop& stop) {
        host::BootedGame booted = host::bootGame(contentDir, world);
        if (!booted.ok) {
            problem = "the content does not load";
            return;
        }
        host::startGame(booted, world);
        host::Script script = host::parseScript(stop.script);
        host::ScriptRunner runner(world, recorded.trace, *recorded.prefs, {}, {}, err);
        host::RunResult r = runner.run(script.commands);
        if (r.exitCode != 0) problem = "the tour's script fails: " + r.message;
    }
    std::size_t soundsSoFar() const { return recorded.trace.containing("sound ").size(); }
};

} // namespace

Probe::Probe(std::string contentDir, const host::TourStop& stop)
    : contentDir_(std::move(contentDir)), stop_(stop) {}

// A null tapAt gives the untouched run. Otherwise the press goes in before frame 0 and the release
// before frame 1.
std::vector<Probe::Frame> Probe::watch(const eng::Vec2* tapAt) {
    Game game(contentDir_, stop_);
    std::vector<Frame> frames;
    if (!game.problem.empty()) {
        problem_ = game.problem;
        return frames;
    }
    using Kind = eng::PointerEvent::Kind;
    eng::DisplayList list;
    for (int f = 0; f < 2 + kWatchedFrames; ++f) {
        if (tapAt && f < 2)
            game.world.input().pushPointer({f == 0 ? Kind::Down : Kind::Up, *tapAt});
        // The trace keeps growing, so the sounds already there are counted before the step and
        // skipped after it: with 3 before and 5 after, only the last two belong to this frame.
        const std::size_t before = game.soundsSoFar();
        game.world.step(kFrame);
        Frame frame;
        const auto& lines = game.recorded.trace.lines();
        for (std::size_t i = 0, seen = 0; i < lines.size(); ++i)
            if (lines[i].kind == "sound" && seen++ >= before)
                frame.sounds.push_back(lines[i].text());
        eng::buildDisplayList(game.world, list);
        for (const eng::DrawCommand& c : list.commands)
            frame.drawn.push_back({c.centre, c.size, c.rotation, c.color.a});
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::vector<Target> Probe::targets() {
    Game game(contentDir_, stop_);
    std::vector<Target> out;
    if (!game.problem.empty()) {
        problem_ = game.problem;
        return out;
    }
    const eng::Vec2 screen = game.world.screenSize();
    eng::DisplayList list = eng::buildDisplayList(game.world);
    std::set<std::string> seen;
    for (const eng::DrawCommand& c : list.commands) {
        // Leaves out what is fully transparent or centred off the screen; a centre exactly on the
        // edge still counts.
        if (c.color.a == 0 || c.centre.x < 0 || c.centre.y < 0 || c.centre.x > screen.x ||
            c.centre.y > screen.y)
            continue;
        const eng::Object* o = game.world.get(c.source);
        const std::string path = o ? o->path() : "?";
        // An object drawn by several commands is tapped once, at the centre of its first visible
        // one. Commands whose source is not found share the path "?" and so give one target at
        // most.
        if (seen.insert(path).second) out.push_back({path, c.centre});
    }
    return out;
}

std::optional<Answer> Probe::touch(eng::Vec2 at) {
    // The untouched run is made once and shared by later touches of this probe.
    if (alone_.empty()) alone_ = watch(nullptr);
    std::vector<Frame> touched = watch(&at);
    if (alone_.size() != touched.size() || touched.empty()) return std::nullopt;
    Answer a;
    // Sounds are matched by text and number over the whole run, whatever their frame: if the
    // untouched run plays one twice, a third in the tapped run is the answer.
    std::multiset<std::string> expected;
    for (const Frame& f : alone_)
        expected.insert(f.sounds.begin(), f.sounds.end());
    for (std::size_t f = 0; f < touched.size(); ++f) {
        for (const std::string& s : touched[f].sounds) {
            auto it = expected.find(s);
            if (it != expected.end()) {
                expected.erase(it);
            } else if (!a.sound) {
                a.sound = true;
                a.heard = s;
            }
        }
        // Movement is looked for from frame 8 on, while sounds count from frame 0.
        if (static_cast<int>(f) < 2 + kFirstWatchedFrame || a.movement) continue;
        const auto& x = touched[f].drawn;
        const auto& y = alone_[f].drawn;
        // Something appearing or vanishing is movement too, and equal sizes let the loop below
        // index both lists.
        if (x.size() != y.size()) {
            a.movement = true;
            continue;
        }
        for (std::size_t i = 0; i < x.size() && !a.movement; ++i)
            a.movement = !sameLook(x[i], y[i]);
    }
    return a;
}

} // namespace touch
