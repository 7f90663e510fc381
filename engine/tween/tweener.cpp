/*
 * Advances an object's tweens once per frame and makes the completion calls of those that finish.
 * update() first takes finished tweens off the list, keeping their settings, and only then lets
 * complete() look up and call each method. The call itself has no arguments; the parameters are
 * reached through a global pointer that CompletionScope sets and restores.
 */
#include "engine/tween/tweener.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace eng {
namespace {

const TweenValue* gCompletionParams = nullptr;

// Publishes a finished tween's parameters for the length of its completion call.
class CompletionScope {
  public:
    // The previous pointer is saved so that a completion call nested in another gives the outer
    // one its parameters back.
    explicit CompletionScope(const TweenValue* params) : saved_(gCompletionParams) {
        gCompletionParams = params;
    }
    ~CompletionScope() { gCompletionParams = saved_; }
    CompletionScope(const CompletionScope&) = delete;
    CompletionScope& operator=(const CompletionScope&) = delete;

  private:
    const TweenValue* saved_;
};

} // namespace

const TweenValue* tweenCompletionParams() {
    return gCompletionParams;
}

void Tweener::add(TweenSettings settings) {
    // The frame stamp lets update() hold the tween back until a later frame.
    std::uint64_t frame = object().world().frameCount();
    tweens_.emplace_back(std::move(settings), frame);
}

void Tweener::pause() {
    for (Tween& t : tweens_)
        t.paused = true;
}

void Tweener::resume() {
    for (Tween& t : tweens_)
        t.paused = false;
}

void Tweener::stop() {
    tweens_.clear();
}

void Tweener::update() {
    World& w = world();
    if (object().removalPending()) return;
    const std::uint64_t frame = w.frameCount();
    if (frame == lastFrame_) return; // visited twice in one frame (moved under a later object)
    lastFrame_ = frame;

    std::vector<TweenSettings> finished;
    for (std::size_t i = 0; i < tweens_.size();) {
        Tween& t = tweens_[i];
        // A paused tween isn't advanced at all, so its delay stands still too.
        if (!t.paused && t.madeInFrame() < frame &&
            t.advance(object(), w.deltaTime(), w.services().random)) {
            // The settings are moved out before the erase, which ends the life of t. The next
            // tween slides into place i, so i stays.
            finished.push_back(std::move(t.settings()));
            tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Calls run once the list is settled: they may start, pause or stop tweens here.
    for (const TweenSettings& done : finished)
        if (!done.onComplete.empty()) complete(done);
}

void Tweener::complete(const TweenSettings& done) {
    World& w = world();
    // No handle means the tweened object; a handle whose object can't be found is an error, not a
    // reason to fall back.
    Object* target = done.onCompleteTarget ? w.get(done.onCompleteTarget) : &object();
    if (!target) {
        w.reportError(object(), kTypeName, "oncomplete",
                      "the target of " + done.onComplete + " is missing");
        return;
    }
    for (const auto& c : target->components()) {
        const MethodTable::Fn* fn = c->methods().find(done.onComplete);
        if (!fn) continue;
        Component& callee = *c;
        // Points into done, which update() keeps alive through the call.
        CompletionScope scope(done.onCompleteParams ? &*done.onCompleteParams : nullptr);
        w.guard(callee, done.onComplete, [&] { (*fn)(callee, {}); });
        // Stops at the first match, and leaves the loop before it could go on over components the
        // call may have changed.
        return;
    }
    w.reportError(*target, kTypeName, "oncomplete", "no method named " + done.onComplete);
}

} // namespace eng
