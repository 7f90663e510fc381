/*
 * Plays a character's animations in answer to the level's signals. start() checks the named states
 * and connects to the level's HandbagStore; from then on goodLanded, scanStarted and the Done
 * phase each lead to play(), and update() brings a finished move back to idle.
 */
#include "game/store/character_moves.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "game/store/handbag_store.hpp"

namespace game {

void CharacterMoves::describe(eng::Fields<CharacterMoves>& f) {
    f.field("level", &CharacterMoves::level)
        .required()
        .field("onGood", &CharacterMoves::onGood)
        .field("onScan", &CharacterMoves::onScan)
        .field("onAllDone", &CharacterMoves::onAllDone);
}

void CharacterMoves::start() {
    eng::Animator* body = object().get<eng::Animator>();
    if (!body) eng::fail(object().name + " has no Animator beside its CharacterMoves");
    // A misspelt state name stops here at the start, rather than when its signal first comes; an
    // empty name is allowed and means no move.
    for (const std::string* state : {&onGood, &onScan, &onAllDone})
        if (!state->empty() && !body->hasState(*state))
            eng::fail(object().name + " has no animation state " + *state);
    HandbagStore* store = need(level, "level").get<HandbagStore>();
    if (!store) eng::fail("level (" + need(level, "level").name + ") has no HandbagStore");
    eng::World& w = world();
    const eng::ObjectId self = object().id();
    // The character lives in the level's tree and goes with it; the id guards each call.
    auto toSelf = [&w, self](auto&& then) {
        if (eng::Object* o = w.get(self))
            if (auto* moves = o->get<CharacterMoves>()) then(*moves);
    };
    store->goodLanded.connect([toSelf] { toSelf([](CharacterMoves& m) { m.play(m.onGood); }); });
    store->scanStarted.connect([toSelf] { toSelf([](CharacterMoves& m) { m.play(m.onScan); }); });
    store->phaseChanged.connect([toSelf](LevelPhase phase) {
        if (phase == LevelPhase::Done) toSelf([](CharacterMoves& m) { m.play(m.onAllDone); });
    });
}

void CharacterMoves::update() {
    eng::Animator* body = object().get<eng::Animator>();
    // A character without an idle state is left as its move ended.
    if (body && body->finished() && body->hasState(kIdle)) body->play(kIdle);
}

void CharacterMoves::play(const std::string& state) {
    // A signal that comes while the character is hidden is dropped, not kept for when it shows
    // again.
    if (state.empty() || !object().activeInHierarchy()) return;
    if (eng::Animator* body = object().get<eng::Animator>()) body->play(state);
}

} // namespace game
