// Animator: the animation player of an object. It holds named states (authored clips), is
// switched on or off, and plays one state at a time.
//
// The on/off switch is `playerEnabled` (setOn / isOn), a flag of its own rather than the
// component's `enabled`: the frame loop never starts a component made disabled, so an animator
// authored off could not be switched on later. The switch looks after the pose:
// - A state starts from the object's pose (scale, z rotation, position, colour of each object
//   its tracks touch), taken at the first update after it began; every update then shows pose
//   and clip together. The first update after play() shows the clip's time 0.
// - Switching off (or the object becoming inactive) stops the clock and puts the pose back.
//   Switching on again takes the pose afresh (the game may have moved the object meanwhile) and
//   goes on from the time it had reached; with no state chosen yet it runs defaultState.
// - A looping clip wraps; one that does not holds its last frame.
// The component's own `enabled` flag only pauses, as for any component: the object keeps the
// frame it shows.
#pragma once

#include "engine/anim/animation_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct FieldInfo;
class Object;

class Animator : public ComponentOf<Animator> {
  public:
    static constexpr const char* kTypeName = "Animator";
    static void describe(Fields<Animator>& f) {
        f.field("playerEnabled", &Animator::playerEnabled)
            .field("defaultState", &Animator::defaultState);
    }

    Animator() = default;
    // A copy takes the states and settings; it has played nothing and holds no pose.
    Animator(const Animator& other);

    bool playerEnabled = true;
    std::string defaultState;

    // Adds or replaces a state. Throws std::runtime_error when the clip cannot be played.
    void addState(std::string name, AnimationClip clip);
    bool hasState(std::string_view name) const;

    // Starts state `name` from time 0, putting back the pose of the state it replaces. While
    // switched off, the state waits for setOn(true). An unknown name fails.
    void play(std::string_view name);
    void setOn(bool on);
    bool isOn() const { return playerEnabled; }

    // The state chosen last (empty when none), and how far into its clip it is.
    const std::string& currentState() const { return state_; }
    float stateTime() const;
    // The current state is one that does not loop and has reached its end (it holds its last
    // frame): what plays next is the game's choice.
    bool finished() const;

    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    // One object the current state moves, with the pose it had when the state began.
    struct Target {
        ObjectId object;
        unsigned touched = 0; // bit per TrackProperty
        Vec2 scale;
        float rotation = 0;
        Vec3 position;
        std::size_t colorComponent = 0;
        const FieldInfo* colorField = nullptr; // the Image / Text "color" field, if any
        Color color;
    };

    // What the tracks of one target add up to at the current time.
    struct Mix {
        Vec2 scale{1, 1};
        float rotation = 0;
        Vec2 offset{};
        TrackValue tint{1, 1, 1, 1};
    };

    const AnimationClip* currentClip() const;
    void chooseDefaultIfIdle();
    void takePose(const AnimationClip& clip);
    void restorePose();
    void show(const AnimationClip& clip);
    void write(const Target& t, const Mix& m);
    static bool findColor(const Object& o, Target& t);
    static Color* colorOf(Object& o, const Target& t);

    // Shared by an animator and its copies (a screen copy makes many); a change to the states
    // first takes a list of its own.
    using States = std::map<std::string, AnimationClip, std::less<>>;
    std::shared_ptr<States> states_;
    std::string state_;
    float elapsed_ = 0;
    bool posed_ = false;
    // With reduced motion (when the state's pose was taken) a track that would move, turn or
    // scale a thing dims it a little instead, as far as it would have moved (soft fades).
    bool gentle_ = false;
    std::vector<Target> targets_;
    // Which target each track of the current clip moves (index into targets_, or none).
    std::vector<std::size_t> trackTarget_;
    std::vector<Mix> mix_;
    std::string problem_; // a track that could not find its object, reported after showing
    // The clip of state_, looked up once per change of state or states (currentClip()).
    mutable const AnimationClip* clip_ = nullptr;
    mutable bool clipKnown_ = false;
    // The time mix_ was worked out for: a clip holding its last frame shows the same mix again.
    float mixTime_ = 0;
    bool mixKnown_ = false;
};

} // namespace eng
