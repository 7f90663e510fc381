// Walking the aisle: each step moves the aisle strip a bounded distance toward one of its two
// ends, with a footstep sound and the shopper's walk. Walking stops for good once a walk-back
// step finds the controller standing exactly at the x the back end had when the level started.
// An arrow shows only while its step would move the aisle: none at the end it leads to.
#include "engine/anim/animator.hpp"
#include "engine/core/math.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/store/handbag_store.hpp"

#include <cmath>

namespace game {

void HandbagStore::MoveForward() {
    need(prevbtn, "prevbtn").setActive(true); // shown on every step, also when nothing moves
    if (!isRight) return;
    eng::Object& strip = need(scroll, "scroll");
    strip.setWorldPosition(
        eng::moveTowards(strip.worldPosition(), need(pointA, "pointA").worldPosition(), speed));
    playWalk();
}

void HandbagStore::MoveBackward() {
    const eng::Vec3 p{object().worldPosition().x, 0, 0}; // before anything moves
    if (!isRight) return;
    eng::Object& strip = need(scroll, "scroll");
    strip.setWorldPosition(
        eng::moveTowards(strip.worldPosition(), need(pointB, "pointB").worldPosition(), speed));
    playWalk();
    if (p == pointBPosition) isRight = false;
}

namespace {
constexpr float kAtEnd = 1e-3f; // world units: the strip stands on the end marker
}

void HandbagStore::showWalkArrows() {
    eng::Object* strip = world().get(scroll);
    eng::Object* a = world().get(pointA);
    eng::Object* b = world().get(pointB);
    if (!strip || !a || !b) return;
    const float x = strip->worldPosition().x;
    const bool canWalk = isRight && speed > 0;
    if (eng::Object* next = world().get(nextbtn))
        next->setActive(canWalk && std::fabs(x - a->worldPosition().x) > kAtEnd);
    if (eng::Object* prev = world().get(prevbtn); prev && prev->activeSelf())
        prev->setActive(canWalk && std::fabs(x - b->worldPosition().x) > kAtEnd);
}

void HandbagStore::playWalk() {
    SoundManager::instance(world()).PlayWalkSound();
    eng::Object& shopper = need(character, "character");
    eng::Animator* player = shopper.get<eng::Animator>();
    if (!player) eng::fail("character (" + shopper.name + ") has no Animator");
    player->play("characterWalk");
}

} // namespace game
