#include "game/effects/action_manager.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_api.hpp"

#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

using eng::EaseType;
using eng::LoopType;

// One endless tween on the element's own transform.
struct LoopingMotion {
    void (*tween)(eng::Object&, const eng::TweenArgs&);
    const char* targetKey; // "scale" (absolute) or "amount" (turns or offset per axis)
    eng::Vec3 target;
    float time; // seconds per pass
    EaseType ease;
    LoopType loop;
};

enum Motion { kPulse, kRock, kSpin, kFlipY, kShake, kPunch, kPulseSmall };

// In the order of Motion. Scale targets are absolute and put z at 0; turns are whole turns per
// axis from the orientation at the start. The position punch always springs back along its own
// curve, whatever its ease says.
constexpr LoopingMotion kMotions[] = {
    {eng::scaleTo, "scale", {0.1f, 0.1f, 0}, 0.5f, EaseType::InBounce, LoopType::PingPong},
    {eng::rotateBy, "amount", {0, 0, -0.25f}, 0.6f, EaseType::InOutQuad, LoopType::PingPong},
    {eng::rotateBy, "amount", {3, 3, -3}, 1.5f, EaseType::Linear, LoopType::Loop},
    {eng::rotateBy, "amount", {0, -1, 0}, 0.8f, EaseType::Linear, LoopType::Loop},
    {eng::shakePosition, "amount", {1, 1, 1}, 1.0f, EaseType::InCubic, LoopType::PingPong},
    {eng::punchPosition, "amount", {0.25f, 0.25f, 0}, 1.0f, EaseType::InOutQuad, LoopType::Loop},
    {eng::scaleTo, "scale", {0.6f, 0.6f, 0}, 0.5f, EaseType::InBounce, LoopType::PingPong},
};
static_assert(std::size(kMotions) == kPulseSmall + 1);

// Position offsets are world units, whatever the element sits in: an element on a canvas moves
// in canvas pixels, so the offset is scaled by how many of its parent's units make one world unit.
// A punch then jolts a button as far as it jolts a sprite of the scene.
float parentUnitsPerWorldUnit(const eng::Object& element) {
    const eng::Object* parent = element.parent();
    if (!parent) return 1;
    eng::Affine2 m = parent->worldMatrix();
    float scale = std::sqrt(m.a * m.a + m.b * m.b);
    return scale > 0 ? 1 / scale : 1;
}

void run(eng::Object& element, Motion which) {
    const LoopingMotion& m = kMotions[which];
    eng::Vec3 target = m.target;
    if (m.tween == eng::shakePosition || m.tween == eng::punchPosition)
        target = target * parentUnitsPerWorldUnit(element);
    m.tween(element, eng::TweenArgs()
                         .set(m.targetKey, target)
                         .set("time", m.time)
                         .set("easetype", m.ease)
                         .set("looptype", m.loop));
}

// A scale tween with no target leaves the scale alone: a timer that calls `method` on the
// element after `time` seconds.
void armTimer(eng::Object& element, float time, const char* method) {
    eng::scaleTo(element, eng::TweenArgs()
                              .set("time", time)
                              .set("oncompletetarget", element)
                              .set("oncomplete", method));
}

constexpr eng::Vec3 kShown{1, 1, 1};
constexpr eng::Vec3 kHidden{0, 0, 0};

// Only x tells: (0, 1, 1) counts as hidden.
bool hidden(const eng::Object& element) {
    return element.localScale.x == 0;
}

} // namespace

void ActionManager::describe(eng::Fields<ActionManager>& f) {
    std::vector<std::pair<std::string, int>> names;
    for (std::size_t i = 0; i < kActionTypeNames.size(); ++i)
        names.emplace_back(std::string(kActionTypeNames[i]), static_cast<int>(i));
    f.enumeration("actionType", &ActionManager::actionType, std::move(names));
}

const eng::MethodTable& ActionManager::methodTable() {
    static const eng::MethodTable table = eng::MethodTable()
                                              .add("BlinkEye", &ActionManager::BlinkEye)
                                              .add("Blink", &ActionManager::Blink);
    return table;
}

void ActionManager::PauseAllInScene(eng::Object& object) {
    eng::pauseAll(object);
}

void ActionManager::ResumeAllInScene(eng::Object& object) {
    eng::resumeAll(object);
}

void ActionManager::StopAllInScene(eng::Object& object) {
    eng::stopAll(object);
}

void ActionManager::start() {
    switch (actionType) {
    case iTweenActionType::SCALE:
        iTweenScaleAction();
        break;
    case iTweenActionType::ROTATE:
        iTweenRotateAction();
        break;
    case iTweenActionType::BLINKEYE:
        iTweenBlinkEyeAction(0.1f);
        break;
    case iTweenActionType::ROTATE360:
        iTweenRotate360Action();
        break;
    case iTweenActionType::ROTATE360FLIPY:
        iTweenRotate360FlipYAction();
        break;
    case iTweenActionType::SHAKE:
        iTweenShakeAction();
        break;
    case iTweenActionType::PUNCH:
        iTweenPunchAction();
        break;
    case iTweenActionType::BLINK:
        iTweenBlinkAction(0.2f);
        break;
    case iTweenActionType::SCALESIZE:
        iTweenScaleActionDifferentSize();
        break;
    default: // a value set in code outside the list: no motion
        break;
    }
}

void ActionManager::iTweenScaleAction() {
    run(object(), kPulse);
}
void ActionManager::iTweenRotateAction() {
    run(object(), kRock);
}
void ActionManager::iTweenRotate360Action() {
    run(object(), kSpin);
}
void ActionManager::iTweenRotate360FlipYAction() {
    run(object(), kFlipY);
}
void ActionManager::iTweenShakeAction() {
    run(object(), kShake);
}
void ActionManager::iTweenPunchAction() {
    run(object(), kPunch);
}
void ActionManager::iTweenScaleActionDifferentSize() {
    run(object(), kPulseSmall);
}

void ActionManager::iTweenBlinkEyeAction(float time) {
    armTimer(object(), time, "BlinkEye");
}

// Shows for a tenth of a second, then hides for a fresh 2 or 3 s.
void ActionManager::BlinkEye() {
    if (hidden(object())) {
        object().localScale = kShown;
        iTweenBlinkEyeAction(0.1f);
    } else {
        object().localScale = kHidden;
        iTweenBlinkEyeAction(static_cast<float>(world().services().random.range(2, 4)));
    }
}

void ActionManager::iTweenBlinkAction(float time) {
    armTimer(object(), time, "Blink");
}

// Shown and hidden a fifth of a second each; it comes back at full size whatever it started at.
void ActionManager::Blink() {
    object().localScale = hidden(object()) ? kShown : kHidden;
    iTweenBlinkAction(0.2f);
}

} // namespace game
