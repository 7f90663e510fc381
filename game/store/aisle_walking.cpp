// Walking the aisle: each step moves the aisle strip a bounded distance toward one of its two
// ends and plays the shopper's walk. Walking stops for good once a walk-back step finds the
// controller standing exactly at the x the back end had when the level started.
#include "engine/anim/animator.hpp"
#include "engine/core/math.hpp"
#include "game/store/handbag_store.hpp"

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

void HandbagStore::playWalk() {
    eng::Object& shopper = need(character, "character");
    eng::Animator* player = shopper.get<eng::Animator>();
    if (!player) eng::fail("character (" + shopper.name + ") has no Animator");
    player->play("characterWalk");
}

} // namespace game
