// What a player can see of the game, read from the object tree the way a script reads it:
// names, active flags, texts, where things are on screen, and whether a finger placed on a thing
// would reach it (nothing that takes the pointer lies above it there).
#pragma once

#include "engine/core/math.hpp"
#include "engine/ui/draw_order.hpp"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Object;
class World;
} // namespace eng

namespace game::autoplay {

class TreeView {
  public:
    explicit TreeView(eng::World& world) : world_(world) {}

    // The first object of that name that is live and active in the hierarchy, in tree order;
    // under `within` only, when given.
    eng::Object* find(std::string_view name, const eng::Object* within = nullptr) const;
    // What find(names[i], &within) gives for each name, in one walk.
    std::vector<eng::Object*> findEach(std::span<const std::string_view> names,
                                       const eng::Object& within) const;
    // Live, active objects under `parent` (its direct children) for which `match` holds.
    std::vector<eng::Object*> children(const eng::Object& parent,
                                       const std::function<bool(const eng::Object&)>& match) const;
    // Every live, active object in tree order for which `match` holds.
    std::vector<eng::Object*> all(const std::function<bool(const eng::Object&)>& match) const;

    // The screen shown: the name of the active root that holds a canvas and is not an overlay
    // ("MainMenu", "Selection", "Level3"), or empty.
    std::string screen() const;
    // The root of the screen shown, or null.
    eng::Object* screenRoot() const;

    // The centre of the object's rectangle in content pixels (1280 x 720, y down).
    eng::Vec2 centre(const eng::Object& o) const;
    // Whether the centre is on the screen, `margin` pixels inside its edges.
    bool onScreen(const eng::Object& o, float margin = 0) const;
    // Whether a press at the object's centre reaches it (or one of its children).
    bool reachable(const eng::Object& o) const;
    // A named object that is active, on screen and reachable, or null.
    eng::Object* tappable(std::string_view name, const eng::Object* within = nullptr) const;

    // The text of the object's Text, if it has one.
    std::optional<std::string> text(const eng::Object& o) const;
    // The text read as a whole number, if it is one.
    std::optional<int> number(const eng::Object& o) const;

    eng::World& world() const { return world_; }

    // A look at a screen that stands still while it lasts (nothing steps, moves or changes in
    // between): the draw order is read once and every reachability test of the look uses it.
    // Outside a look each test reads the screen afresh.
    class Look {
      public:
        explicit Look(const TreeView& view);
        ~Look();
        Look(const Look&) = delete;
        Look& operator=(const Look&) = delete;

      private:
        const TreeView& view_;
    };

  private:
    const std::vector<eng::Graphic>& drawOrder() const;

    eng::World& world_;
    mutable int looks_ = 0;
    mutable bool drawOrderRead_ = false;
    mutable std::vector<eng::Graphic> drawOrder_; // of the look under way
};

} // namespace game::autoplay
