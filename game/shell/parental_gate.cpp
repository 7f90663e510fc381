#include "game/shell/parental_gate.hpp"

#include "engine/core/world.hpp"
#include "engine/core/world_state.hpp"
#include "engine/ui/input_system.hpp"
#include "game/shell/child_safety.hpp"
#include "game/shell/parents_corner.hpp"
#include "game/shell/sound_manager.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace game {

namespace {

// What outlives one showing of the gate: the wrong answers in a row and the lock.
struct GateState {
    explicit GateState(eng::World& world) {
        int until = world.services().prefs->getInt(ParentalGate::kLockedUntilKey);
        if (until <= 0) return;
        double remaining = static_cast<double>(until) - ParentalGate::clockSeconds();
        if (remaining > 0)
            lockedUntil = world.time() + std::min(remaining, ParentalGate::kLockSeconds);
    }
    int wrongAnswers = 0;
    double lockedUntil = -1;
};

GateState& gateState(eng::World& world) {
    return eng::worldStateRef<GateState>(world);
}

void trace(eng::World& world, std::string_view what) {
    world.services().trace->event("gate", what);
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ',')
            out.emplace_back();
        else if (c != ' ' || !out.back().empty())
            out.back() += c;
    }
    return out;
}

void clickSound(eng::World& world) {
    if (auto* sound = world.findFirst<SoundManager>()) sound->PlayClickSound();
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
        .field("digitWords", &ParentalGate::digitWords)
        .field("prompt", &ParentalGate::prompt)
        .clip("voiceTap", &ParentalGate::voiceTap)
        .field("voiceDigits", &ParentalGate::voiceDigits);
}

const eng::MethodTable& ParentalGate::methodTable() {
    static const eng::MethodTable table = eng::MethodTable()
                                              .add("OnKey", &ParentalGate::OnKey)
                                              .add("OnClose", &ParentalGate::OnClose)
                                              .add("OnSay", &ParentalGate::OnSay);
    return table;
}

ParentalGate* ParentalGate::shown(eng::World& world) {
    ParentalGate* gate = world.findFirst<ParentalGate>();
    return gate && !gate->done_ ? gate : nullptr;
}

bool ParentalGate::grownUpPresent(eng::World& world) {
    return world.findFirst<ParentsCorner>() != nullptr;
}

int ParentalGate::clockSeconds() {
    using namespace std::chrono;
    constexpr seconds k2025{1735689600};
    auto since = duration_cast<seconds>(system_clock::now().time_since_epoch()) - k2025;
    return static_cast<int>(std::clamp<long long>(since.count(), 0, INT32_MAX));
}

bool ParentalGate::locked(eng::World& world) {
    return world.time() < gateState(world).lockedUntil;
}

void ParentalGate::whenGrownUp(eng::World& world, std::function<void()> then) {
    if (!childSafety(world).parentalGate || grownUpPresent(world)) {
        if (then) then();
        return;
    }
    ask(world, std::move(then));
}

void ParentalGate::ask(eng::World& world, std::function<void()> onAnswered) {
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
    eng::ObjectId id = copy.id();
    world.input().addModalKeyHandler(id, [&world, id](int code) {
        if (code != eng::InputSystem::kBackKey) return false;
        if (eng::Object* o = world.get(id))
            if (auto* g = o->get<ParentalGate>()) g->finish("closed");
        return true;
    });
}

void ParentalGate::setUp() {
    eng::World& w = world();
    bool isLocked = locked(w);
    need(keypad, "keypad").setActive(!isLocked);
    if (eng::Object* note = w.get(lockedNote)) note->setActive(isLocked);
    if (eng::Object* say = w.get(speaker)) say->setActive(!isLocked);
    std::vector<std::string> words = split(digitWords);
    if (words.size() != 10) words = split(ParentalGate().digitWords);
    // Three different digits, so that every key is tapped at most once.
    answer_.clear();
    while (answer_.size() < kDigits) {
        int d = w.services().random.range(0, 10);
        if (std::find(answer_.begin(), answer_.end(), d) == answer_.end()) answer_.push_back(d);
    }
    std::string spelled;
    for (std::size_t i = 0; i < answer_.size(); ++i)
        spelled += (i ? ", " : "") + words[static_cast<std::size_t>(answer_[i])];
    std::string text = prompt;
    if (auto at = text.find("{digits}"); at != std::string::npos)
        text.replace(at, 8, spelled);
    else
        text += " " + spelled;
    need(question, "question").setText(isLocked ? "" : text);
    entered_ = 0;
    showProgress();
    trace(w, isLocked ? "locked" : "ask");
    if (!isLocked) OnSay();
}

void ParentalGate::OnSay() {
    if (done_ || locked(world())) return;
    nextWord_ = 0;
    nextWordAt_ = world().time();
    speaking_ = true;
    sayNextWord();
}

void ParentalGate::update() {
    if (speaking_ && !done_ && world().time() >= nextWordAt_) sayNextWord();
}

// "tap", then each digit; a replay starts again from "tap".
void ParentalGate::sayNextWord() {
    if (nextWord_ > answer_.size()) {
        speaking_ = false;
        return;
    }
    std::string clip, label;
    if (nextWord_ == 0) {
        clip = voiceTap;
        label = "gateSayTap";
    } else {
        int digit = answer_[nextWord_ - 1];
        std::vector<std::string> clips = split(voiceDigits);
        if (clips.size() == 10) clip = clips[static_cast<std::size_t>(digit)];
        label = "gateSay" + std::to_string(digit);
    }
    ++nextWord_;
    nextWordAt_ += kWordSeconds;
    if (clip.empty()) return;
    if (auto* sound = world().findFirst<SoundManager>()) sound->PlayVoice(clip, label);
}

void ParentalGate::showProgress() {
    eng::Object* o = world().get(progress.object);
    if (!o) return;
    // The digits tapped so far, then a blank for each one still to come: "1 4 _".
    std::string dots;
    for (std::size_t i = 0; i < kDigits; ++i)
        dots += std::string(i ? " " : "") +
                (i < entered_ ? std::to_string(answer_[i]) : std::string("_"));
    if (auto* t = o->get<eng::Text>()) t->setText(dots);
}

void ParentalGate::OnKey() {
    if (done_) return;
    eng::World& w = world();
    clickSound(w);
    if (locked(w)) return;
    const std::string& name = w.input().selectedName();
    const std::string prefix = "gateKey";
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return;
    int digit = name.back() - '0';
    if (digit < 0 || digit > 9) return;
    if (entered_ < answer_.size() && digit == answer_[entered_]) {
        ++entered_;
        showProgress();
        if (entered_ == answer_.size()) {
            gateState(w).wrongAnswers = 0;
            std::function<void()> then = std::move(onAnswered_);
            finish("answered");
            if (then) then();
        }
        return;
    }
    // A wrong digit ends the try: the gate closes quietly and the game goes on.
    GateState& state = gateState(w);
    if (++state.wrongAnswers >= kWrongAnswersToLock) {
        state.wrongAnswers = 0;
        state.lockedUntil = w.time() + kLockSeconds;
        w.services().prefs->setInt(kLockedUntilKey,
                                   clockSeconds() + static_cast<int>(kLockSeconds));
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

void ParentalGate::finish(const char* how) {
    if (done_) return;
    done_ = true;
    onAnswered_ = nullptr;
    trace(world(), how);
    world().remove(object());
}

} // namespace game
