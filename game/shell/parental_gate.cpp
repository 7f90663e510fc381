/*
 * Asks the gate's question, checks the tapped digits one by one and runs the caller's action only
 * after the last right one. ask() copies the template and setUp() fills it; OnKey() then leads to
 * finish(), the single way out. The count of wrong answers and the lock live in GateState, one per
 * world, because each gate object is gone after its try. The lock runs on world time while the
 * game is up and is saved as a system clock time for the next run. GateLockWatch checks it when no
 * gate is open.
 */
#include "game/shell/parental_gate.hpp"

#include "engine/core/text_list.hpp"
#include "engine/core/world.hpp"
#include "engine/core/world_state.hpp"
#include "engine/text/message_format.hpp"
#include "engine/text/messages.hpp"
#include "engine/ui/input_system.hpp"
#include "game/shell/child_safety.hpp"
#include "game/shell/parents_corner.hpp"
#include "game/shell/sound_manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

// Fits the end of a lock into the int that the preferences hold. An end of 5,000,000,000 becomes
// 2,147,483,647, and an end of exactly 0 becomes -1, one second early, because 0 would read back
// as no lock.
int savedEnd(std::int64_t end) {
    using Limits = std::numeric_limits<int>;
    int v = static_cast<int>(std::clamp<std::int64_t>(end, Limits::min() + 1, Limits::max()));
    return v == 0 ? -1 : v; // 0 is "no lock"
}

// What outlives one showing of the gate: the wrong answers in a row and the lock.
struct GateState {
    // Turns a saved end back into a running lock. With 1000 saved and the clock at 970, 30 seconds
    // are left; with the clock set back to 0, the 1000 seconds left are cut to 60.
    explicit GateState(eng::World& world) : world(world) {
        int until = world.services().prefs->getInt(ParentalGate::kLockedUntilKey);
        if (until == 0) return;
        std::int64_t left = until - ParentalGate::clockSeconds(world);
        if (left <= 0) {
            clearSaved(); // over while the game was away
            return;
        }
        // A clock set back since the lock began must not stretch it past a minute from now.
        double seconds = std::min<double>(static_cast<double>(left), ParentalGate::kLockSeconds);
        // Starting the lock anew also saves its end again, so a shortened lock replaces the old,
        // later end.
        lockFor(seconds);
    }

    // Sets the lock on both clocks: world time decides while the game runs, the saved system time
    // counts only after a restart. The watch object is created here so that the lock is cleared
    // even if no gate is opened again.
    void lockFor(double seconds) {
        lockedUntil = world.time() + seconds;
        world.services().prefs->setInt(
            ParentalGate::kLockedUntilKey,
            savedEnd(ParentalGate::clockSeconds(world) + static_cast<std::int64_t>(seconds)));
        eng::Object& watch = world.create("GateLockWatch");
        watch.setKeepAlive();
        watch.add<GateLockWatch>();
    }

    // A lock that has run out is forgotten for good.
    void settle() {
        // A negative end means no lock, so it must be tested before the time is compared.
        if (lockedUntil < 0 || world.time() < lockedUntil) return;
        lockedUntil = -1;
        clearSaved();
    }

    void clearSaved() {
        eng::Preferences& prefs = *world.services().prefs;
        // Writes only when something is saved, so calling this without a lock costs no write.
        if (prefs.getInt(ParentalGate::kLockedUntilKey) != 0)
            prefs.setInt(ParentalGate::kLockedUntilKey, 0);
    }

    eng::World& world;
    int wrongAnswers = 0;
    double lockedUntil = -1;
};

GateState& gateState(eng::World& world) {
    return eng::worldStateRef<GateState>(world);
}

void trace(eng::World& world, std::string_view what) {
    world.services().trace->event("gate", what);
}

void clickSound(eng::World& world) {
    if (auto* sound = world.findFirst<SoundManager>()) sound->PlayClickSound();
}

// "0:42": minutes and seconds, rounded up so that "0:00" is never shown while locked.
std::string countdown(double seconds) {
    // 41.2 seconds left round up to 42 and give "0:42"; 60 gives "1:00", and 5 gives "0:05"
    // through the added zero.
    int whole = static_cast<int>(std::ceil(std::max(0.0, seconds)));
    std::string s = std::to_string(whole % 60);
    return std::to_string(whole / 60) + ":" + (s.size() < 2 ? "0" : "") + s;
}

} // namespace

void ParentalGate::describe(eng::Fields<ParentalGate>& f) {
    f.field("question", &ParentalGate::question)
        .required()
        .field("progress", &ParentalGate::progress)
        .field("keypad", &ParentalGate::keypad)
        .required()
        .field("lockedNote", &ParentalGate::lockedNote)
        .field("speaker", &ParentalGate::speaker)
        .message("digitWords", &ParentalGate::digitWords)
        .message("prompt", &ParentalGate::prompt)
        .clip("voiceLine", &ParentalGate::voiceLine)
        .message("saying", &ParentalGate::saying);
}

const eng::MethodTable& ParentalGate::methodTable() {
    static const eng::MethodTable table = eng::MethodTable()
                                              .add("OnKey", &ParentalGate::OnKey)
                                              .add("OnClose", &ParentalGate::OnClose)
                                              .dismissing()
                                              .add("OnSay", &ParentalGate::OnSay);
    return table;
}

ParentalGate* ParentalGate::shown(eng::World& world) {
    ParentalGate* gate = world.findFirst<ParentalGate>();
    // A gate that has finished may still be found in the world, so `done_` decides whether it
    // counts as up.
    return gate && !gate->done_ ? gate : nullptr;
}

bool ParentalGate::grownUpPresent(eng::World& world) {
    return world.findFirst<ParentsCorner>() != nullptr;
}

std::int64_t ParentalGate::clockSeconds(eng::World& world) {
    return world.services().clock->unixSeconds() - k2025;
}

void ParentalGate::restoreLock(eng::World& world) {
    gateState(world).settle();
}

bool ParentalGate::locked(eng::World& world) {
    return lockSecondsLeft(world) > 0;
}

double ParentalGate::lockSecondsLeft(eng::World& world) {
    GateState& state = gateState(world);
    // Settling first means a lock that has run out gives 0 and is cleared by the mere question;
    // past this line a set end lies in the future.
    state.settle();
    return state.lockedUntil < 0 ? 0 : state.lockedUntil - world.time();
}

void GateLockWatch::update() {
    // The call to locked() does the clearing; once it says no, the watch has nothing left to do
    // and removes itself.
    if (!ParentalGate::locked(world())) world().remove(object());
}

void ParentalGate::whenGrownUp(eng::World& world, std::function<void()> then) {
    if (!childSafety(world).parentalGate || grownUpPresent(world)) {
        if (then) then();
        return;
    }
    ask(world, std::move(then));
}

void ParentalGate::ask(eng::World& world, std::function<void()> onAnswered) {
    // The second caller's action is dropped with its request and never runs, even if the gate that
    // is up gets answered.
    if (shown(world)) return;
    const eng::Object* source = world.findTemplate(kTemplate);
    if (!source || !source->get<ParentalGate>()) {
        // Nothing leaves the game without the gate.
        world.log().error("the parental gate template \"" + std::string(kTemplate) +
                          "\" is missing: the link stays closed");
        return;
    }
    eng::Object& copy = world.instantiate(*source);
    copy.setKeepAlive();
    ParentalGate& gate = *copy.get<ParentalGate>();
    gate.onAnswered_ = std::move(onAnswered);
    gate.setUp();
    // The handler finds the gate by id at each press, since it may be gone by then. The back key
    // counts as handled either way and does not reach what lies below.
    eng::ObjectId id = copy.id();
    world.input().addModalKeyHandler(id, [&world, id](int code) {
        if (code != eng::InputSystem::kBackKey) return false;
        if (eng::Object* o = world.get(id))
            if (auto* g = o->get<ParentalGate>()) g->finish("closed");
        return true;
    });
}

// Runs when the gate opens and again when a lock ends under an open panel, so it sets everything
// afresh: visible parts, digits and progress. `onAnswered_` is left alone, so whoever waits out
// the lock can still answer and go on to the link.
void ParentalGate::setUp() {
    eng::World& w = world();
    bool isLocked = locked(w);
    showingLock_ = isLocked;
    need(keypad, "keypad").setActive(!isLocked);
    if (eng::Object* note = w.get(lockedNote)) note->setActive(isLocked);
    if (eng::Object* say = w.get(speaker)) say->setActive(!isLocked);
    std::vector<std::string> words = eng::splitCommaList(eng::message(w, digitWords));
    if (words.size() != 10) { // a damaged catalogue: numerals still ask the question
        w.log().warning("gate: message \"" + digitWords + "\" in " + eng::messages(w).language() +
                        " does not hold ten words; showing numerals");
        words.clear();
        for (char d = '0'; d <= '9'; ++d)
            words.emplace_back(1, d);
    }
    // Three different digits, so that every key is tapped at most once.
    answer_.clear();
    while (answer_.size() < kDigits) {
        // A digit already picked is drawn again: 7, 2, 7, 9 gives the answer 7, 2, 9.
        int d = w.services().random.range(0, 10);
        if (std::find(answer_.begin(), answer_.end(), d) == answer_.end()) answer_.push_back(d);
    }
    std::string spelled;
    for (std::size_t i = 0; i < answer_.size(); ++i)
        spelled += (i ? ", " : "") + words[static_cast<std::size_t>(answer_[i])];
    std::string text(eng::message(w, prompt));
    // A prompt without the placeholder would show a question that names no digits and could not be
    // answered, so the placeholder is added at the end.
    if (text.find("{digits}") == std::string::npos) text += " {digits}";
    text = eng::fillMessage(text, {{"digits", spelled}});
    // While locked the question stays blank; the digits picked above are replaced by new ones when
    // the lock ends.
    need(question, "question").setText(isLocked ? "" : text);
    entered_ = 0;
    showProgress();
    trace(w, isLocked ? "locked" : "ask");
    // What the panel shows, for a test that answers the gate in a real window.
    if (!isLocked) trace(w, "question " + text);
    if (!isLocked) OnSay();
}

void ParentalGate::OnSay() {
    if (done_ || locked(world()) || voiceLine.empty()) return;
    if (auto* sound = world().findFirst<SoundManager>()) sound->PlayVoice(voiceLine, "gateVoice");
}

// While locked the panel counts down; when the minute is over it asks its question.
void ParentalGate::update() {
    // Only a panel that opened locked needs work here. setUp() clears `showingLock_`, so the
    // question is asked once and later frames stop at this line.
    if (done_ || !showingLock_) return;
    if (locked(world()))
        showProgress();
    else
        setUp();
}

void ParentalGate::showProgress() {
    eng::Object* o = world().get(progress.object);
    if (!o) return;
    auto* t = o->get<eng::Text>();
    if (!t) return;
    if (showingLock_) {
        t->setText(countdown(lockSecondsLeft(world())));
        return;
    }
    // The digits tapped so far, then a blank for each one still to come: "1 4 _".
    std::string dots;
    for (std::size_t i = 0; i < kDigits; ++i)
        dots += std::string(i ? " " : "") +
                (i < entered_ ? std::to_string(answer_[i]) : std::string("_"));
    t->setText(dots);
}

void ParentalGate::OnKey(int digit) {
    if (done_) return;
    eng::World& w = world();
    clickSound(w);
    // Keys do nothing during a lock beyond the click, so taps then neither count as wrong nor
    // close the panel.
    if (locked(w)) return;
    if (digit < 0 || digit > 9) eng::fail("there is no key " + std::to_string(digit) + " (0 to 9)");
    GateState& state = gateState(w);
    // Each tap is compared with the next digit expected, so order matters: for 7, 2, 9 a first tap
    // on 2 is already wrong.
    if (entered_ < answer_.size() && digit == answer_[entered_]) {
        ++entered_;
        showProgress();
        if (entered_ == answer_.size()) {
            state.wrongAnswers = 0;
            // The action is moved out first because finish() empties `onAnswered_` and removes
            // this object. It runs last, from the local copy, when the gate no longer counts as
            // shown, so it may open another one.
            std::function<void()> then = std::move(onAnswered_);
            finish("answered");
            if (then) then();
        }
        return;
    }
    // A wrong digit ends the try: the gate closes quietly and the game goes on.
    if (++state.wrongAnswers >= kWrongAnswersToLock) {
        state.wrongAnswers = 0;
        state.lockFor(kLockSeconds);
        trace(w, "wrong, locked for a minute");
    } else {
        trace(w, "wrong");
    }
    finish("closed");
}

void ParentalGate::OnClose() {
    clickSound(world());
    finish("closed");
}

// Every way out ends here, and `done_` lets only the first one through. Dropping the action makes
// sure that a closed gate cannot run it later.
void ParentalGate::finish(const char* how) {
    if (done_) return;
    done_ = true;
    onAnswered_ = nullptr;
    trace(world(), how);
    world().remove(object());
}

} // namespace game
