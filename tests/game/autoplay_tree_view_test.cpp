// How the bot reads the screen: one walk for many names gives what a search for each name gives,
// and a look's draw order answers as the screen does and is read afresh by the next look.
#include "game/autoplay/tree_view.hpp"
#include "tests/engine/ui_test_scene.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace game::autoplay {
namespace {

using eng::Object;
using eng::Vec2;

struct TreeViewScene : eng::test::UiScene {
    Object& menu = canvas("Menu");
    Object& panel = box(menu, "panel", {0, 0}, {600, 400});
    Object& play = button(panel, "play", {-100, 0}, {120, 80}).object();
    Object& more = button(panel, "more", {100, 0}, {120, 80}).object();
    Object& hidden = box(panel, "hiddenBox", {0, 150}, {100, 50});
    Object& underHidden = image(hidden, "label", {0, 0}, {50, 20});
    Object& label = image(panel, "label", {0, -150}, {50, 20}); // the first live "label"
    Object& twin = image(more, "panel", {0, 0}, {10, 10});      // a "panel" inside the panel
    TreeView view{world};

    TreeViewScene() {
        hidden.setActive(false);
        world.step(1.0 / 60);
    }
    // An image over `o` that takes the pointer, in a canvas drawn above the menu.
    Object& cover(const Object& o) {
        Object& top = canvas("Cover", 5);
        Vec2 at = view.centre(o);
        return image(top, "cover", {at.x - 640, 360 - at.y}, {40, 40});
    }
};

TEST(TreeViewFindEach, GivesWhatFindGivesForEachName) {
    TreeViewScene s;
    // Names found once, twice in the list, under a hidden parent only, the `within` itself,
    // nowhere; and a first match that hides a deeper one of the same name.
    constexpr std::array<std::string_view, 7> names = {"play",      "label", "more", "play",
                                                       "hiddenBox", "Menu",  "panel"};
    for (const Object* within : {&s.menu, &s.panel, &s.more, &s.hidden}) {
        SCOPED_TRACE(within->name);
        std::vector<Object*> each = s.view.findEach(names, *within);
        ASSERT_EQ(each.size(), names.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(each[i], s.view.find(names[i], within)) << names[i];
    }
    std::vector<Object*> fromMenu = s.view.findEach(names, s.menu);
    EXPECT_EQ(fromMenu[1], &s.label); // not the one under the hidden box
    EXPECT_EQ(fromMenu[4], nullptr);  // hidden
    EXPECT_EQ(fromMenu[5], nullptr);  // the root itself is not searched
    EXPECT_EQ(fromMenu[6], &s.panel); // tree order: the outer panel first
    EXPECT_EQ(s.view.findEach(names, s.panel)[6], &s.twin);
}

TEST(TreeViewLook, AnswersAsTheScreenDoesAndTheNextLookSeesChanges) {
    TreeViewScene s;
    const Object* controls[] = {&s.play, &s.more, &s.label, &s.underHidden};
    auto reachability = [&] {
        std::vector<bool> out;
        for (const Object* o : controls)
            out.push_back(s.view.reachable(*o));
        return out;
    };
    std::vector<bool> fresh = reachability();
    EXPECT_EQ(fresh, (std::vector<bool>{true, true, true, false}));
    {
        TreeView::Look look(s.view);
        EXPECT_EQ(reachability(), fresh);
    }
    Object& cover = s.cover(s.play);
    {
        TreeView::Look look(s.view);
        EXPECT_EQ(reachability(), (std::vector<bool>{false, true, true, false}));
        EXPECT_FALSE(s.view.tappable("play", &s.menu));
    }
    s.world.remove(cover);
    s.world.step(1.0 / 60);
    s.more.setActive(false);
    TreeView::Look look(s.view);
    EXPECT_EQ(reachability(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(s.view.tappable("play", &s.menu), &s.play);
}

} // namespace
} // namespace game::autoplay
