// Picking goods: a tap drops a pick copy at drop point 1 with the click sound at once, and 0.3 s
// later the good's cart item at its own drop point, lowering the list counter.
#include "store_test_level.hpp"

#include <array>
#include <functional>

using namespace eng;
using game::HandbagStore;
using storetest::StoreLevelTest;

namespace {

TEST_F(StoreLevelTest, ATapDropsAPickCopyAtOnceAndTheCartItemLandsAfterThreeTenths) {
    enterLevel();
    int counter = store().taskValue;
    // Drops any sound recorded while the level started, so the voice count at the end of the test
    // covers the tap alone.
    audio.clear();
    tap("ShoppingPanel/Shelf/purseButton7");

    ASSERT_EQ(audio.withLabel("itemPick").size(), 1u);
    EXPECT_EQ(audio.withLabel("itemPick")[0]->clip, "pick");
    ASSERT_EQ(picks().size(), 1u);
    Object& pick = *picks()[0];
    EXPECT_EQ(pick.name, "bag7(Clone)");
    expectNear(pick.worldPosition(), dropPointWorld(1), "pick copy");
    EXPECT_EQ(pick.localScale, (Vec3{1, 1, 1}));
    // userCount rises with the pick itself, while taskValue waits for the landing, so the two must
    // disagree during the delay.
    EXPECT_EQ(store().userCount, 1);
    EXPECT_EQ(store().taskValue, counter);

    // The delay is 18 frames of 1/60 s, counted from the end of the tap's own frame. This runs 17
    // of them, which must leave the cart empty; the single frame after it is the 18th.
    runFor(0.3 - kFrame);
    EXPECT_TRUE(cartItems().empty());
    EXPECT_EQ(store().taskValue, counter);
    frame();
    ASSERT_EQ(cartItems().size(), 1u);
    Object& item = *cartItems()[0];
    EXPECT_EQ(item.name, "p7Image(Clone)");
    expectNear(item.worldPosition(), dropPointWorld(1), "cart item");
    EXPECT_EQ(item.localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(store().taskValue, counter - 1);
    EXPECT_EQ(store().userCount, 1);
    EXPECT_EQ(audio.voices().size(), 1u); // the cart item lands without a sound
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(StoreLevelTest, EachGoodsCartItemLandsOnItsOwnDropPoint) {
    struct Case {
        int good, point;
    };
    // Up to good 36 the points cycle from 1 to 6. Several goods here sit where that breaks: 37
    // gets 6 where the cycle would give 1, 39 to 43 all get 3, and 59 gets 4 right after the 6 of
    // good 58.
    const Case cases[] = {{7, 1},  {36, 6}, {37, 6}, {38, 2}, {39, 3}, {40, 3}, {41, 3},
                          {42, 3}, {43, 3}, {44, 4}, {58, 6}, {59, 4}, {60, 1}, {92, 3}};
    enterLevel();
    // Each landing lowers the counter by one, so starting at 100 keeps it far above zero through
    // all fourteen picks.
    store().taskValue = 100;
    for (const Case& c : cases) {
        std::string name = "p" + std::to_string(c.good) + "Image(Clone)";
        // Goes through the handler because the shelf has buttons for goods 7, 37 and 92 alone.
        press(c.good);
        runFor(0.3);
        ASSERT_FALSE(cartItems().empty()) << c.good;
        // Items from earlier cases stay in the cart, so the newest one is the last child.
        Object& item = *cartItems().back();
        EXPECT_EQ(item.name, name);
        expectNear(item.worldPosition(), dropPointWorld(c.point), name);
        // Every pick copy goes to drop point 1.
        ASSERT_FALSE(picks().empty()) << c.good;
        expectNear(picks().back()->worldPosition(), dropPointWorld(1), name);
    }
    EXPECT_TRUE(log.errors.empty());
}

TEST(DropPoints, TheNinetyTwoGoodsFollowTheWrittenOutSequence) {
    // Good n stands at index n - 1. Written out because no single cycle fits: the run of 1 to 6
    // breaks at 37 and again at 59. An entry left out would shift the rest and leave a 0 at the
    // end, which is no drop point.
    const std::array<int, HandbagStore::kGoods> sequence = {
        1, 2, 3, 4, 5, 6, /**/ 1, 2, 3, 4, 5, 6, /**/ 1, 2, 3, 4, 5, 6, /**/ 1, 2, 3, 4, 5, 6,
        1, 2, 3, 4, 5, 6, /**/ 1, 2, 3, 4, 5, 6, /**/ 6, 2, 3, 3, 3, 3, /**/ 3, 4, 5, 6, 1, 2,
        3, 4, 5, 6, 1, 2, /**/ 3, 4, 5, 6, 4, 1, /**/ 2, 3, 4, 5, 6, 1, /**/ 2, 3, 4, 5, 6, 1,
        2, 3, 4, 5, 6, 1, /**/ 2, 3, 4, 5, 6, 1, /**/ 2, 3, 4, 5, 6, 1, /**/ 2, 3};
    for (int n = 1; n <= HandbagStore::kGoods; ++n)
        EXPECT_EQ(HandbagStore::dropPointOf(n), sequence[n - 1]) << "good " << n;
    EXPECT_THROW(HandbagStore::dropPointOf(0), CallbackError);
    EXPECT_THROW(HandbagStore::dropPointOf(93), CallbackError);
}

TEST_F(StoreLevelTest, TwoQuickTapsOnOneGoodGiveTwoOfEverything) {
    enterLevel();
    int counter = store().taskValue;
    tap("ShoppingPanel/Shelf/purseButton37");
    tap("ShoppingPanel/Shelf/purseButton37");
    EXPECT_EQ(store().userCount, 2);
    ASSERT_EQ(picks().size(), 2u);
    expectNear(picks()[0]->worldPosition(), picks()[1]->worldPosition(), "picks on top");
    // The second tap comes one frame after the first. Seventeen more frames bring the first pick
    // to its 18th frame and the second to its 17th, so exactly one item has landed.
    runFor(0.3 - kFrame);
    EXPECT_EQ(cartItems().size(), 1u); // the first one landed, the second is on its way
    EXPECT_EQ(store().taskValue, counter - 1);
    frame();
    ASSERT_EQ(cartItems().size(), 2u);
    for (Object* item : cartItems())
        expectNear(item->worldPosition(), dropPointWorld(6), item->name);
    EXPECT_EQ(store().taskValue, counter - 2);
    EXPECT_EQ(audio.withLabel("itemPick").size(), 2u);
}

TEST_F(StoreLevelTest, TheTemplateTakesItsNativeSizeAfterItsFirstCartItem) {
    enterLevel();
    Object& itemTemplate = *world.get(cartTemplates[6]);
    // Kept by value, since the template itself is resized further down. It is 100 by 100, against
    // a native size of 107 by 67 for good 7.
    const Vec2 authored = itemTemplate.rect().sizeDelta;
    ASSERT_NE(authored, storetest::nativeSize(7));
    press(7);
    runFor(0.3);
    ASSERT_EQ(cartItems().size(), 1u);
    EXPECT_EQ(cartItems().back()->rect().sizeDelta, authored); // made before the resize
    // The resize changes the shared template outside the level, not the item just made, which is
    // why the second item starts at the native size.
    EXPECT_EQ(itemTemplate.rect().sizeDelta, storetest::nativeSize(7));
    press(7);
    runFor(0.3);
    ASSERT_EQ(cartItems().size(), 2u);
    EXPECT_EQ(cartItems().back()->rect().sizeDelta, storetest::nativeSize(7));
    EXPECT_EQ(world.get(bagTemplates[6])->rect().sizeDelta, (Vec2{80, 80})); // picks untouched
}

TEST_F(StoreLevelTest, PendingCartItemsEndWithTheLevel) {
    enterLevel();
    tap("ShoppingPanel/Shelf/purseButton7");
    press(92);
    EXPECT_EQ(world.pendingTimers(), 2u);
    leaveLevel();
    // Half a second runs past the 0.3 s delay, so a timer that outlived the level would fire in
    // this time and could show up as an error or a stray copy among the roots.
    runFor(0.5);
    EXPECT_EQ(world.pendingTimers(), 0u);
    for (Object* root : world.roots())
        EXPECT_EQ(root->name.find("(Clone)"), std::string::npos) << root->name;
    EXPECT_TRUE(log.errors.empty());
}

// The expected counts trace the order of a pick: number check, sound, template and drop point 1,
// copy, placement, userCount, then after the delay the cart template and its drop point, the item,
// its native size and last the counter. A failure keeps what came before it and skips the rest, so
// a template without an Image still leaves an item but no counter drop.
TEST_F(StoreLevelTest, ABrokenOrUnknownPickStopsWhereItFails) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        int good; // what the button's call gives
        int sounds, pickCopies, userCount, cartItems, counterDrop;
        const char* error; // part of the one error line, or null for none
    };
    const Case cases[] = {
        {"a number beyond the goods", {}, 93, 0, 0, 0, 0, 0, "there is no good 93"},
        {"number 0", {}, 0, 0, 0, 0, 0, 0, "there is no good 0"},
        {"no pick template entry", [this] { store().bag.resize(6); }, 7, 1, 0, 0, 0, 0,
         "HandbagStore.OnBagsButtons"},
        {"an absent pick template", [this] { store().bag[6] = {}; }, 7, 1, 0, 0, 0, 0,
         "bag[6] is missing"},
        {"a pick template without a UI placement",
         [this] { store().bag[6] = world.create("flatBag", goods, true).id(); }, 7, 1, 1, 0, 0, 0,
         "flatBag(Clone) has no UI placement"},
        {"no drop point 1", [this] { store().bagExactPoint = {}; }, 7, 1, 0, 0, 0, 0,
         "bagExactPoint is missing"},
        {"no cart-item template entry", [this] { store().cartbag.resize(6); }, 7, 1, 1, 1, 0, 0,
         "HandbagStore.waitforCartbag7"},
        {"no drop point 6 for good 37", [this] { store().bagExactPoint6 = {}; }, 37, 1, 1, 1, 0, 0,
         "drop point 6 is missing"},
        {"a cart-item template without an Image",
         [this] {
             // Gets a UI placement so that the missing Image is the one thing wrong with it.
             Object& plain = world.create("p7Image", goods, true);
             plain.setRect({});
             store().cartbag[6] = plain.id();
         },
         7, 1, 1, 1, 1, 0, "has no Image"},
        {"a cart-item picture the game does not know",
         [this] { world.get(cartTemplates[6])->get<Image>()->picture = "?"; }, 7, 1, 1, 1, 1, 0,
         "picture ? is unknown"},
    };
    // Most cases change the store of a fresh level copy, so the damage goes away with that level.
    // The unknown picture is written into the shared template of good 7 and would spoil later
    // picks of it, so that case has to stay last.
    for (const Case& c : cases) {
        enterLevel();
        // The two bad-number cases carry an empty function, and calling one would throw
        // std::bad_function_call.
        if (c.breakIt) c.breakIt();
        log.errors.clear();
        audio.clear();
        int counter = store().taskValue;
        press(c.good);
        runFor(0.5);
        EXPECT_EQ(audio.withLabel("itemPick").size(), std::size_t(c.sounds)) << c.name;
        EXPECT_EQ(picks().size(), std::size_t(c.pickCopies)) << c.name;
        EXPECT_EQ(store().userCount, c.userCount) << c.name;
        EXPECT_EQ(cartItems().size(), std::size_t(c.cartItems)) << c.name;
        EXPECT_EQ(counter - store().taskValue, c.counterDrop) << c.name;
        if (c.error) {
            ASSERT_EQ(log.errors.size(), 1u) << c.name;
            EXPECT_EQ(log.count(c.error), 1u) << c.name << ": " << log.errors[0];
        } else {
            EXPECT_TRUE(log.errors.empty()) << c.name;
        }
        leaveLevel();
    }
}

} // namespace
