// ActionManager: a looping decorative motion on a screen element, picked by content in
// `actionType`. The motion starts on the element's first frame and runs by itself for as long
// as the element lives: pulsing, rocking, spinning, flipping, shaking, punching, or one of two
// blinks. The blinks keep no state of their own: each step reads the element's scale to know
// whether it is shown, flips it and arms a timer (a scale tween with no target) that calls the
// next step by name.
#pragma once

#include "engine/core/component.hpp"
#include "game/effects/itween_action_type.hpp"

namespace game {

class ActionManager : public eng::ComponentOf<ActionManager> {
  public:
    static constexpr const char* kTypeName = "ActionManager";
    static void describe(eng::Fields<ActionManager>& f);
    static const eng::MethodTable& methodTable();

    iTweenActionType actionType = iTweenActionType::SCALE;

    // Pause, resume, or stop and drop every tween on `object` and below it (blink timers too).
    static void PauseAllInScene(eng::Object& object);
    static void ResumeAllInScene(eng::Object& object);
    static void StopAllInScene(eng::Object& object);

    void start() override;

  private:
    void iTweenScaleAction();
    void iTweenRotateAction();
    void iTweenRotate360Action();
    void iTweenRotate360FlipYAction();
    void iTweenShakeAction();
    void iTweenPunchAction();
    void iTweenScaleActionDifferentSize();

    void iTweenBlinkEyeAction(float time);
    void BlinkEye();
    void iTweenBlinkAction(float time);
    void Blink();
};

} // namespace game
