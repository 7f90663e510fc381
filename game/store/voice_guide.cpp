/*
 * Speaks in answer to two things: phase changes, which reach onPhase() through the level's signal,
 * and the level's state, which update() polls. update() greets once the list is drawn, then says
 * how many goods are left whenever taskValue drops. It also compares a Progress snapshot with the
 * last one, and after idleSeconds without a difference nudge() repeats the current prompt().
 */
#include "game/store/voice_guide.hpp"

#include "engine/core/world.hpp"
#include "game/checkout/hand_hint.hpp"
#include "game/checkout/payment_method.hpp"
#include "game/shell/leave_choice.hpp"
#include "game/shell/voice_player.hpp"
#include "game/store/handbag_store.hpp"

namespace game {

namespace {

// The table starts at one good left, so 5 left reads entry 4. Zero, negative counts and counts
// past the table's end give null, and the callers then say nothing.
const voice::Line* findMore(std::int32_t left) {
    if (left < 1 || left > static_cast<std::int32_t>(voice::kFindMore.size())) return nullptr;
    return &voice::kFindMore[static_cast<std::size_t>(left - 1)];
}

} // namespace

void VoiceGuide::describe(eng::Fields<VoiceGuide>& f) {
    // The upper bound follows the size of kStores because update() uses the value directly as an
    // index into it.
    f.field("store", &VoiceGuide::store)
        .range(0, static_cast<int>(voice::kStores.size()) - 1)
        .field("hint", &VoiceGuide::hint)
        .field("leaveChoice", &VoiceGuide::leaveChoice)
        .field("idleSeconds", &VoiceGuide::idleSeconds)
        .above(0, 600);
}

HandbagStore& VoiceGuide::level() const {
    auto* store = object().get<HandbagStore>();
    if (!store) eng::fail(object().name + " has no HandbagStore beside its VoiceGuide");
    return *store;
}

void VoiceGuide::start() {
    eng::World& w = world();
    const eng::ObjectId self = object().id();
    // The guide and the level live and go together on one object; the id guards the call.
    level().phaseChanged.connect([&w, self](LevelPhase phase) {
        if (eng::Object* o = w.get(self))
            if (auto* guide = o->get<VoiceGuide>()) guide->onPhase(phase);
    });
}

const voice::Line* VoiceGuide::prompt() const {
    const HandbagStore& l = level();
    switch (l.phase()) {
    case LevelPhase::Shopping:
        return findMore(l.taskValue);
    case LevelPhase::Scanning:
        return &voice::kScanIt;
    case LevelPhase::ChoosingPayment:
        return &voice::kCoinsOrCard;
    case LevelPhase::Bagging:
        return &voice::kIntoTheBag;
    case LevelPhase::Done:
        return &voice::kHome;
    case LevelPhase::ListDone:
    case LevelPhase::Paying:
        return nullptr; // the cheer; the coins count themselves
    }
    return nullptr;
}

void VoiceGuide::onPhase(LevelPhase phase) {
    eng::World& w = world();
    switch (phase) {
    case LevelPhase::Scanning:
    case LevelPhase::ChoosingPayment:
    case LevelPhase::Done:
        // prompt() reads the phase from the level, not from the argument, so the level must have
        // moved on before it emits phaseChanged.
        if (const voice::Line* line = prompt()) sayInstead(w, *line);
        break;
    case LevelPhase::Bagging:
        say(w, voice::kIntoTheBag); // after the last coins are counted
        break;
    case LevelPhase::ListDone: // the cheer says it: no more "find" lines
        if (VoicePlayer* voice = VoicePlayer::find(w)) voice->hush();
        break;
    case LevelPhase::Shopping:
    case LevelPhase::Paying:
        break;
    }
}

VoiceGuide::Progress VoiceGuide::progress() const {
    const HandbagStore& l = level();
    const eng::World& w = world();
    const eng::Object* aisle = w.get(l.scroll);
    const eng::Object* pad = w.get(l.keyPad);
    const auto* payment = pad ? pad->get<PaymentMethod>() : nullptr;
    // Whatever should count as the child doing something has to be in here. Moving the aisle
    // counts through its x. Entering the typed digits adds 1, so two digits go from 2 to 3 on
    // entry although no digit was added. A missing aisle or pad gives constant values and so never
    // looks like progress.
    return {l.phase(),
            l.taskValue,
            l.userCount,
            l.earning,
            l.cashCount,
            l.itemCount,
            aisle ? aisle->worldPosition().x : 0,
            payment ? payment->typed().size() + (payment->entered() ? 1 : 0) : 0,
            pad && pad->activeSelf()};
}

void VoiceGuide::update() {
    eng::World& w = world();
    HandbagStore& l = level();
    if (!greeted_) {
        if (l.taskValue <= 0) return; // the list is drawn on the level's first frame
        greeted_ = true;
        toFind_ = l.taskValue;
        sayInstead(w, voice::kStores[static_cast<std::size_t>(store)]);
        if (const voice::Line* line = findMore(toFind_)) say(w, *line);
        // The baseline for the idle clock, which starts counting with the next frame.
        last_ = progress();
        return;
    }
    // If two goods land between two frames, 6 to 4, only the line for 4 is said. At 0 findMore()
    // gives null, and the change of phase takes over.
    if (l.phase() == LevelPhase::Shopping && l.taskValue < toFind_) {
        if (const voice::Line* line = findMore(l.taskValue)) sayInstead(w, *line);
    }
    toFind_ = l.taskValue;

    const Progress now = progress();
    const eng::Object* asking = w.get(leaveChoice);
    const LeaveChoice* choice = asking ? asking->get<LeaveChoice>() : nullptr;
    // An open question sets the clock back to 0 rather than pausing it, so a full idleSeconds
    // passes after it closes.
    if (!(now == last_) || (choice && choice->shown())) {
        last_ = now;
        idle_ = 0;
        return;
    }
    idle_ += w.deltaTime();
    if (idle_ >= idleSeconds) nudge();
}

void VoiceGuide::onDestroy() {
    if (VoicePlayer* voice = VoicePlayer::find(world())) voice->hush();
}

void VoiceGuide::nudge() {
    // Starting from 0 makes the nudges repeat: with 6 seconds they come after about 6, 12 and 18
    // seconds of idling.
    idle_ = 0;
    if (eng::Object* h = world().get(hint))
        if (auto* hand = h->get<HandHint>()) hand->demonstrate();
    // Said even when no hand is set. While paying there is no line, and the hand alone shows what
    // to do.
    if (const voice::Line* line = prompt()) sayInstead(world(), *line);
}

} // namespace game
