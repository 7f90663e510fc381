/*
 * Answers what is on the screen by walking the object tree depth first from the roots. A hidden
 * object, or one about to be removed, ends the walk of its branch, so what is found is visible all
 * the way up. Positions come from an object's rectangle through its canvas mapping, and
 * reachability from a hit test at that position. While a Look exists, those hit tests share one
 * cached draw order.
 */
#include "game/autoplay/tree_view.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/draw_order.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/text.hpp"

#include <charconv>
#include <cstdint>

namespace game::autoplay {

namespace {

bool live(const eng::Object& o) {
    return !o.removalPending() && o.activeSelf();
}

// The first live object of that name in tree order, `o` included; a hidden object hides its
// children.
eng::Object* firstNamed(eng::Object& o, std::string_view name) {
    if (!live(o)) return nullptr;
    if (o.name == name) return &o;
    for (eng::Object* child : o.children())
        if (eng::Object* found = firstNamed(*child, name)) return found;
    return nullptr;
}

template <class Fn> void eachLive(eng::Object& o, const Fn& fn) {
    if (!live(o)) return;
    fn(o);
    for (eng::Object* child : o.children())
        eachLive(*child, fn);
}

// "Level" needs at least one digit and nothing else after it: "Level3" and "Level12" pass, "Level"
// and "LevelUp" do not.
bool isScreenName(std::string_view n) {
    if (n == "MainMenu" || n == "Selection") return true;
    if (n.size() < 6 || n.substr(0, 5) != "Level") return false;
    for (char c : n.substr(5))
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

eng::Object* TreeView::find(std::string_view name, const eng::Object* within) const {
    if (within) {
        // The walk below checks only `within`'s descendants, so hidden ancestors have to be ruled
        // out here. `within` itself is never a match.
        if (!within->activeInHierarchy() || within->removalPending()) return nullptr;
        for (eng::Object* child : within->children())
            if (eng::Object* found = firstNamed(*child, name)) return found;
    } else {
        for (eng::Object* root : world_.roots())
            if (eng::Object* found = firstNamed(*root, name)) return found;
    }
    return nullptr;
}

std::vector<eng::Object*> TreeView::findEach(std::span<const std::string_view> names,
                                             const eng::Object& within) const {
    std::vector<eng::Object*> found(names.size(), nullptr);
    if (!within.activeInHierarchy() || within.removalPending()) return found;
    std::size_t left = names.size();
    // Most names on a screen have none of the lengths asked for.
    std::uint64_t lengths = 0;
    // One bit for each length asked for: names of 3 and 4 letters give binary 11000, and an object
    // name of 5 letters is turned away without a string comparison. Lengths of 64 and more have no
    // bit, since such a shift is undefined, so maybe() lets them through to the full comparison.
    for (std::string_view n : names)
        lengths |= n.size() < 64 ? std::uint64_t{1} << n.size() : 0;
    auto maybe = [&](std::size_t size) { return size >= 64 || (lengths >> size & 1) != 0; };
    // Like firstNamed for every name at once: a found object's children are still searched for
    // the other names.
    auto walk = [&](auto& self, eng::Object& o) -> void {
        // Once every name has its object the rest of the tree is skipped.
        if (left == 0 || !live(o)) return;
        if (maybe(o.name.size()))
            for (std::size_t i = 0; i < names.size(); ++i)
                if (!found[i] && o.name == names[i]) {
                    // The first match in tree order stays, as in find(). The loop runs on after a
                    // match, so a name asked for twice fills both places and is counted down
                    // twice.
                    found[i] = &o;
                    --left;
                }
        for (eng::Object* child : o.children())
            self(self, *child);
    };
    for (eng::Object* child : within.children())
        walk(walk, *child);
    return found;
}

std::vector<eng::Object*>
TreeView::children(const eng::Object& parent,
                   const std::function<bool(const eng::Object&)>& match) const {
    std::vector<eng::Object*> out;
    if (!parent.activeInHierarchy() || parent.removalPending()) return out;
    for (eng::Object* child : parent.children())
        if (live(*child) && match(*child)) out.push_back(child);
    return out;
}

std::vector<eng::Object*>
TreeView::all(const std::function<bool(const eng::Object&)>& match) const {
    std::vector<eng::Object*> out;
    for (eng::Object* root : world_.roots())
        eachLive(*root, [&](eng::Object& o) {
            if (match(o)) out.push_back(&o);
        });
    return out;
}

eng::Object* TreeView::screenRoot() const {
    for (eng::Object* root : world_.roots())
        if (live(*root) && root->get<eng::Canvas>() && isScreenName(root->name)) return root;
    return nullptr;
}

std::string TreeView::screen() const {
    eng::Object* root = screenRoot();
    return root ? root->name : std::string();
}

eng::Vec2 TreeView::centre(const eng::Object& o) const {
    const eng::Canvas* canvas = eng::canvasOf(o);
    // An object under no canvas is placed with the world's own mapping.
    eng::ScreenMapping mapping = canvas ? canvas->mapping() : eng::screenMapping(world_);
    eng::Rect r = eng::graphicRect(o);
    return eng::localToScreen(o, mapping).apply({r.x + r.w / 2, r.y + r.h / 2});
}

bool TreeView::onScreen(const eng::Object& o, float margin) const {
    eng::Vec2 p = centre(o);
    eng::Vec2 s = world_.screenSize();
    return p.x >= margin && p.y >= margin && p.x <= s.x - margin && p.y <= s.y - margin;
}

bool TreeView::reachable(const eng::Object& o) const {
    eng::Vec2 at = centre(o);
    // Inside a Look the cached draw order is searched; outside one the input system tests the
    // screen as it is now.
    const eng::Object* hit =
        looks_ > 0 ? eng::topmostHit(drawOrder(), at) : world_.input().hitTest(at);
    // The hit may be a child, such as a label on a button, so the search climbs from it; a hit on
    // a parent or a sibling does not count.
    for (; hit; hit = hit->parent())
        if (hit == &o) return true;
    return false;
}

const std::vector<eng::Graphic>& TreeView::drawOrder() const {
    // A flag and not an empty list marks what is unread, because a screen with no graphics gives
    // an empty list too.
    if (!drawOrderRead_) {
        drawOrder_ = eng::graphicsInDrawOrder(world_);
        drawOrderRead_ = true;
    }
    return drawOrder_;
}

TreeView::Look::Look(const TreeView& view) : view_(view) {
    ++view_.looks_;
}

TreeView::Look::~Look() {
    // Looks may nest; only the end of the outermost drops the cache, so the next one reads afresh.
    // References from drawOrder() must not outlive it.
    if (--view_.looks_ == 0) {
        view_.drawOrderRead_ = false;
        view_.drawOrder_.clear();
    }
}

eng::Object* TreeView::tappable(std::string_view name, const eng::Object* within) const {
    eng::Object* o = find(name, within);
    return o && onScreen(*o) && reachable(*o) ? o : nullptr;
}

std::optional<std::string> TreeView::text(const eng::Object& o) const {
    const eng::Text* t = o.get<eng::Text>();
    if (!t) return std::nullopt;
    return t->text();
}

std::optional<int> TreeView::number(const eng::Object& o) const {
    std::optional<std::string> t = text(o);
    if (!t || t->empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(t->data(), t->data() + t->size(), value);
    // The whole text has to be the number: "12" and "-3" are read, while "12 ", "$5" and a value
    // too large for an int give nothing.
    if (ec != std::errc() || end != t->data() + t->size()) return std::nullopt;
    return value;
}

} // namespace game::autoplay
