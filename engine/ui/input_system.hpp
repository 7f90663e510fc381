// Input: pointer and key events from the host, delivered at the start of a frame.
//
// Pointer positions are content pixels (1280 x 720), origin at the top left, y down. A press
// goes to the top-most raycast target under the pointer (draw order), then up its ancestors to
// the first enabled Button and, separately, to the first component that handles drags. A press
// on an interactable button selects it (the selected control name) and shows it pressed; the
// button's calls run when the pointer is released over it, unless a drag began meanwhile.
// A press on a disabled button neither selects nor reacts.
//
// A press belongs to the screen on which it began. It is dropped (no click; a drag in progress
// ends) when, before its release, the layers of canvases change (a screen switch, an overlay
// opening or closing), the object it began on leaves the scene or goes inactive, or something
// that takes the pointer becomes active above it at the press point. A press is also dropped
// before it begins when what is under it now is not what the player saw there: events queued
// between two frames are hit-tested against the frame that was shown, and the second tap of a
// quick double tap that finds another control under the finger than the first one pressed (a
// button that opened a screen, one that brought an overlay over it) was launched before the
// change could be seen; a control rebuilt in its place under the same name is the same one.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class World;
class Object;
class Canvas;

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 position;
};

class InputSystem {
  public:
    static constexpr int kBackKey = 27;
    static constexpr float kDragThreshold = 8.0f; // content pixels before a press becomes a drag
    // A second press this soon after a tap, this near it, is the other half of a double tap.
    static constexpr double kDoubleTapSeconds = 0.3;
    static constexpr float kDoubleTapSlop = 48.0f; // content pixels

    explicit InputSystem(World& world);

    // Queued between frames: a press remembers what the shown frame had under it.
    void pushPointer(PointerEvent e);
    // Hosts drop key auto-repeat; holding a key counts once.
    void pushKey(int keyCode, bool down);

    // Frame phase 1: delivers the events queued since the last frame.
    void processEvents();

    bool keyDown(int keyCode) const; // went down during this frame
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return held_; }

    // The control pressed last; selectedName() fails (CallbackError) when there is none.
    Object* selected() const;
    const std::string& selectedName() const;
    void select(Object* control);

    // The top-most raycast target under a content-pixel point, or null.
    Object* hitTest(Vec2 point) const;

    // The canvases from their awake to their removal, kept by Canvas itself: hit tests read
    // their sorting orders to know which screen holds the top of the draw order.
    void addCanvas(const Canvas& canvas) { canvases_.push_back(&canvas); }
    void removeCanvas(const Canvas& canvas);
    const std::vector<const Canvas*>& canvases() const { return canvases_; }

    // A modal layer (an ad over every screen) takes the keys first: while `owner` lives and is
    // active, each key press goes to `handler`, and a press it returns true for is used up and
    // never seen by keyDown(). The layer added last comes first.
    using KeyHandler = std::function<bool(int keyCode)>;
    void addModalKeyHandler(ObjectId owner, KeyHandler handler);
    // Modal layers held, those of gone owners included until the next add or key (for tests).
    std::size_t modalLayers() const { return modalKeyHandlers_.size(); }

    // The interactable button being held down (drawn pressed), or null; null once a drag began.
    Object* pressedButton() const;
    bool dragging() const { return dragging_; }
    // Presses dropped so far by the rule above (for traces and tests).
    int droppedPresses() const { return droppedPresses_; }
    // The button last clicked, while it is shown and at most `withinSeconds` ago (`since` says
    // how long ago), or null: for the spring it gives when let go.
    Object* clickedButton(double withinSeconds, double& since) const;
    // The last touch that no control answers (`serial` counts them): a press that no button
    // or drag handler takes, when it begins, or a tap on a thing that drags, let go without
    // dragging. For a component that answers such touches.
    struct UnansweredTouch {
        std::uint64_t serial = 0;
        Vec2 point{};
    };
    const UnansweredTouch& lastUnansweredTouch() const { return unanswered_; }

  private:
    struct Pending {
        bool isKey;
        PointerEvent pointer;
        int key;
        bool down;
        ObjectId seen; // a press: the raycast target under it when it was queued
    };
    struct LastTap {
        bool valid = false;
        double time = 0;
        Vec2 point{};
        std::string control; // "screen/control" it pressed
    };
    void pointerDown(Vec2 p, ObjectId seen);
    void pointerMove(Vec2 p);
    void pointerUp(Vec2 p);
    void key(int code, bool down);
    bool takenByModalLayer(int code);
    void dropGoneModalKeyHandlers();
    std::vector<std::pair<ObjectId, KeyHandler>> modalKeyHandlers_;
    void endPress();
    void dropPress();
    void checkHeldPress();
    bool secondTapOnChangedView(Vec2 p, Object* hit) const;
    bool coveredAt(Vec2 point, const Object& origin) const;
    std::vector<ObjectId> canvasLayers() const;
    bool layersAsWhenPressed() const; // canvasLayers() == pressLayers_, with nothing copied
    template <class Hook> void forEachDragHandler(const char* what, Hook hook);

    World& world_;
    std::vector<const Canvas*> canvases_;
    std::vector<Pending> pending_;
    std::vector<int> keysDown_; // went down this frame
    std::vector<int> keysHeld_;
    Vec2 pointer_{};
    Vec2 pressPoint_{};
    bool held_ = false;
    bool dragging_ = false;
    ObjectId pressed_;    // button pressed
    ObjectId dragTarget_; // object whose component handles drags
    ObjectId selected_;
    ObjectId origin_;                   // raycast target the held press began on
    std::vector<ObjectId> pressLayers_; // active canvas roots when it began
    bool live_ = false;                 // the held press still counts
    LastTap lastTap_;
    struct {
        ObjectId button;
        double time = -1e9;
    } lastClick_;
    UnansweredTouch unanswered_;
    int droppedPresses_ = 0;
};

} // namespace eng
