// The engine's component types as content names them, with the animator's states read as
// clips and its default state checked against them.
#include "engine/ads/ad_network_simulator.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/clip_json.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/component_registry.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/box_shape.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace eng {

namespace {

void readAnimatorStates(Component& component, const nlohmann::json& value, ReadContext& context) {
    auto& animator = static_cast<Animator&>(component);
    if (!value.is_object()) {
        context.problem("expected an object of named states {\"idle\": {clip}, …}");
        return;
    }
    for (auto& [name, clip] : value.items()) {
        try {
            animator.addState(name, parseClip(clip));
        } catch (const std::exception& e) {
            context.problem("state \"" + name + "\": " + e.what());
            // Still a state by name: the default naming it is not a second problem. The content
            // is refused anyway, so the empty clip never plays.
            animator.addState(name, AnimationClip{});
        }
    }
}

void checkAnimatorDefault(const Component& component, const Object&, Problems& problems) {
    const auto& animator = static_cast<const Animator&>(component);
    if (!animator.defaultState.empty() && !animator.hasState(animator.defaultState))
        problems.add("defaultState \"" + animator.defaultState + "\" is not one of its states");
}

} // namespace

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Camera>();
    registry.add<Canvas>();
    registry.add<Image>();
    registry.add<Text>();
    registry.add<Button>();
    registry.add<BoxShape>();
    registry.add<Body>();
    registry.add<Animator>();
    registry.add<AudioSource>();
    registry.add<ads::AdNetworkSimulator>();
    registry.addReader(Animator::kTypeName, "states", readAnimatorStates);
    registry.addCheck(Animator::kTypeName, checkAnimatorDefault);
}

} // namespace eng
