#include "engine/ui/hit_from_top.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/draw_order.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cassert>
#include <climits>
#include <vector>

namespace eng {

namespace {

const Canvas* enabledCanvasOn(const Object& o) {
    for (auto& c : o.components())
        if (auto* own = componentAs<Canvas>(c.get()); own && own->enabled) return own;
    return nullptr;
}

bool isGraphic(const Component& c) {
    return componentAs<Image>(&c) || componentAs<Text>(&c);
}

bool hasEnabledGraphic(const Object& o) {
    for (auto& c : o.components())
        if (c->enabled && isGraphic(*c)) return true;
    return false;
}

// A place in the draw order: its sorting order, then the root it lies in (later roots draw
// above earlier ones of the same order). Within one root the walk meets places top first.
struct Place {
    int order;
    std::size_t root;
    bool above(const Place& other) const {
        return order != other.order ? order > other.order : root > other.root;
    }
};

// One search from the top: the top-most graphic that takes the pointer, and with an origin
// only one drawn above the origin and not part of it.
class SearchFromTop {
  public:
    SearchFromTop(const World& world, Vec2 point, const Object* origin)
        : world_(world), point_(point), origin_(origin), mappings_(world) {}

    Object* run() {
        listRoots();
        if (origin_ && !placeOrigin()) return nullptr;
        for (const Root& root : roots_) {
            Place top{root.bound, root.index};
            // The roots come highest place first: once one cannot hold anything above the hit
            // found (or above the origin), neither can any after it.
            if (best_ && bestPlace_.above(top)) break;
            if (origin_ && originPlace_.above(top)) break;
            current_ = &root;
            visit(*root.object, nullptr);
        }
        return best_;
    }

    // With an origin: whether the walk met it drawn (an enabled graphic, not being removed).
    bool metOrigin() const { return metOrigin_; }

  private:
    struct Root {
        Object* object;
        std::size_t index; // in the world's roots
        int bound;         // no graphic in it draws at a higher order
    };

    // Every drawn root with the highest order any graphic in it can draw at: its own canvas's,
    // or 0 for graphics outside any canvas, raised by the live canvases inside it.
    void listRoots() {
        const auto& roots = world_.roots();
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (!roots[i]->activeSelf()) continue;
            const Canvas* own = enabledCanvasOn(*roots[i]);
            roots_.push_back({roots[i], i, own ? own->sortingOrder : 0});
        }
        for (const Canvas* canvas : world_.input().canvases()) {
            const Object& o = canvas->object();
            if (!canvas->enabled || !o.inScene() || !o.activeInHierarchy()) continue;
            const Object* top = &o;
            while (top->parent())
                top = top->parent();
            for (Root& root : roots_)
                if (root.object == top) root.bound = std::max(root.bound, canvas->sortingOrder);
        }
        std::sort(roots_.begin(), roots_.end(), [](const Root& a, const Root& b) {
            return Place{a.bound, a.index}.above(Place{b.bound, b.index});
        });
    }

    // False when the origin is in no drawn root (it is then not drawn).
    bool placeOrigin() {
        const Object* top = origin_;
        while (top->parent())
            top = top->parent();
        for (const Root& root : roots_)
            if (root.object == top) {
                originPlace_ = {sortingOrderOf(canvasOf(*origin_)), root.index};
                return true;
            }
        return false;
    }

    // Whether a graphic of this order in the current root, met now, is higher than anything
    // found so far and lies above the origin.
    bool wanted(int order) const {
        Place here{order, current_->index};
        if (best_ && !here.above(bestPlace_)) return false;
        if (!origin_) return true;
        return here.above(originPlace_) ||
               (order == originPlace_.order && here.root == originPlace_.root && !passedOrigin_);
    }

    // The subtree from its last graphic up to its first; false once the current root can hold
    // nothing more that is wanted.
    bool visit(Object& o, const Canvas* outer) {
        if (!o.activeSelf()) return true;
        const Canvas* own = enabledCanvasOn(o);
        const Canvas* canvas = own ? own : outer;
        if (&o == origin_) { // all of it is part of the origin, and the rest of the root below it
            metOrigin_ = !o.removalPending() && hasEnabledGraphic(o);
            passedOrigin_ = true;
            return current_->bound > originPlace_.order;
        }
        const auto& children = o.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (!visit(**it, canvas)) return false;
        if (o.removalPending()) return true; // its children are still drawn
        const auto& list = o.components();
        for (std::size_t i = list.size(); i-- > 0;) {
            Component& c = *list[i];
            if (!c.enabled || !isGraphic(c) || !wanted(sortingOrderOf(canvas))) continue;
            if (!takesPointerAt(Graphic{&o, &c, canvas, mappings_.of(canvas)}, point_)) continue;
            best_ = &o;
            bestPlace_ = {sortingOrderOf(canvas), current_->index};
            assert(bestPlace_.order <= current_->bound);
            return bestPlace_.order < current_->bound;
        }
        return true;
    }

    const World& world_;
    const Vec2 point_;
    const Object* const origin_;
    CanvasMappings mappings_;
    std::vector<Root> roots_;
    const Root* current_ = nullptr;
    Object* best_ = nullptr;
    Place bestPlace_{INT_MIN, 0};
    Place originPlace_{INT_MIN, 0};
    bool passedOrigin_ = false;
    bool metOrigin_ = false;
};

} // namespace

Object* topmostHitAt(const World& world, Vec2 point) {
    return SearchFromTop(world, point, nullptr).run();
}

bool coveredAt(const World& world, Vec2 point, const Object& origin) {
    SearchFromTop search(world, point, &origin);
    return search.run() != nullptr || !search.metOrigin();
}

} // namespace eng
