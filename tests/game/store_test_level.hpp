// A store level built in code, laid out as a level template is: a canvas root with the
// controller beside the shopping panel (aisle, shelf of goods buttons, list board, cart with its
// six drop points) and the checkout panel; the pick and cart-item templates of all 92 goods lie
// outside the scene. A boot object carries the camera and the sound manager.
#pragma once

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "engine/render/picture_catalog.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/text.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/store/handbag_store.hpp"
#include "tests/support/game_catalogues.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace eng {
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads have to live in the
// namespace of the vector types. With them a failed comparison shows coordinates.
inline void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
} // namespace eng

namespace storetest {

struct ErrorLog : eng::Log {
    std::vector<std::string> errors;
    void write(eng::LogLevel level, std::string_view text) override {
        // Lower levels are dropped, so an empty list means no errors, not a silent log. The text
        // is copied because a string_view need not outlive the call.
        if (level == eng::LogLevel::Error) errors.emplace_back(text);
    }
    std::size_t count(std::string_view part) const {
        std::size_t n = 0;
        // Adds 1 for each entry that contains the part, however often it occurs there.
        for (const std::string& e : errors)
            n += e.find(part) != std::string::npos;
        return n;
    }
};

// One track with a single key has nothing to move between, so an animator can enter a state with
// this clip while its object keeps its scale.
inline eng::AnimationClip still() {
    return {1.0f, true, {{eng::TrackProperty::Scale, "", eng::Ease::Linear, {{0, {1, 1, 0, 0}}}}}};
}

// The native size of good N's picture.
inline eng::Vec2 nativeSize(int good) {
    // Good 7 gives 107 by 67. Each good has its own size, and none equals the 100 by 100 or 80 by
    // 80 of the templates, so a resize always shows.
    return {100.0f + good, 60.0f + good};
}

// GoogleTest builds a new fixture for every test, so changes to the shared goods templates last
// until the end of one test and no longer.
class StoreLevelTest : public ::testing::Test {
  protected:
    // At this rate 0.3 s is 18 frames. runFor rounds to the nearest count, so a quotient a hair
    // under 18 does not lose a frame.
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kShelf[] = {7, 37, 92}; // the goods this level shows

    StoreLevelTest() {
        // The world member already exists here, but the services are filled in before the first
        // object is created.
        services.log = &log;
        services.audio = &audio;
        services.prefs = &prefs;
        // A fixed seed gives each run the same random numbers.
        services.random.seed(20240607);
        audio.setClock([this] { return world.time(); });
        eng::test::useGameCatalogues(world);

        eng::PictureCatalog& pictures = eng::pictureCatalog(world);
        // Leaves just the 92 pictures added below, with sizes the tests can compute, so a name
        // such as "?" is unknown.
        pictures.clear();
        for (int n = 1; n <= game::HandbagStore::kGoods; ++n) {
            eng::Vec2 size = nativeSize(n);
            pictures.add("p" + std::to_string(n), {size.x, size.y, {}});
        }

        eng::Object& boot = world.create("Boot", nullptr, true);
        // tap turns world positions into screen positions through the main camera, so one has to
        // be marked.
        world.create("Main Camera", &boot).add<eng::Camera>().isMain = true;
        eng::Object& sound = world.create("SoundManager", &boot);
        sound.add<eng::AudioSource>();
        sound.add<game::SoundManager>().itemPick = "pick";
        world.loadScene(boot);

        // The goods come first because the level template copies their id lists into its store.
        buildGoodsTemplates();
        buildLevelTemplate();
        frame();
    }

    // Enters a fresh copy of the level and runs its first frame (level start and first update).
    eng::Object& enterLevel() {
        // Tests may change the copy freely, since the template stays intact for the next entry.
        // Leave the current level before entering again, or the old copy stays in the world with
        // nothing here pointing to it.
        level = &world.instantiate(*levelTemplate);
        frame();
        return *level;
    }
    void leaveLevel() {
        world.remove(*level);
        frame();
        // at and the helpers built on it follow this pointer, so they must not be called until the
        // next enterLevel.
        level = nullptr;
    }

    void frame() { world.step(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Frames covering `seconds` of play.
    void runFor(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

    eng::Object& at(const std::string& path) const {
        eng::Object* o = level->find(path);
        // Throwing names the wrong path in the test's failure instead of following a null pointer.
        if (!o) throw std::runtime_error("no " + path + " in the level");
        return *o;
    }
    game::HandbagStore& store() const { return *at("Controller").get<game::HandbagStore>(); }

    // A real tap: press and release over the object's centre, delivered in one frame.
    void tap(const std::string& path) {
        eng::Vec2 p = eng::mainCamera(world)->worldToScreen(at(path).worldPosition());
        // Both events are queued before the step, so a tap costs one frame, and a delay it starts
        // still has its full length to run when tap returns. press costs no frame.
        world.input().pushPointer({eng::PointerEvent::Kind::Down, p});
        world.input().pushPointer({eng::PointerEvent::Kind::Up, p});
        frame();
    }
    // The handler as good N's button calls it, between two frames.
    void press(int good) {
        // The guard turns an exception from the handler into a logged error, as the broken-pick
        // cases expect, instead of letting it end the test.
        world.guard(store(), "OnBagsButtons", [&] { store().OnBagsButtons(good); });
    }

    std::vector<eng::Object*> picks() const { return at("ShoppingPanel/Cart/PickSpot").children(); }
    std::vector<eng::Object*> cartItems() const {
        return at("ShoppingPanel/Cart/Items").children();
    }
    eng::Vec3 dropPointWorld(int k) const {
        return at("ShoppingPanel/Cart/Drop" + std::to_string(k)).worldPosition();
    }
    bool active(const std::string& path) const { return at(path).activeSelf(); }
    // Works for the goods in kShelf; for others there is no such button and at throws.
    bool shelfButtonWorks(int good) const {
        return at("ShoppingPanel/Shelf/purseButton" + std::to_string(good))
            .get<eng::Button>()
            ->interactable;
    }

    // Positions pass through the float arithmetic of nested layouts, so they are compared with a
    // small tolerance rather than exactly.
    static void expectNear(eng::Vec3 got, eng::Vec3 want, const std::string& what) {
        EXPECT_NEAR(got.x, want.x, 1e-4) << what;
        EXPECT_NEAR(got.y, want.y, 1e-4) << what;
        EXPECT_NEAR(got.z, want.z, 1e-4) << what;
    }

    // Declaration order matters: the log, audio, preferences and services are built before the
    // world that uses them and destroyed after it.
    ErrorLog log;
    eng::RecordingAudio audio;
    eng::MemoryPreferences prefs;
    eng::Services services;
    eng::World world{services};
    eng::Object* levelTemplate = nullptr;
    eng::Object* goods = nullptr;
    // Both lists run in order of the goods, with good n at index n - 1, so good 7 is entry 6.
    std::vector<eng::ObjectId> bagTemplates, cartTemplates;
    eng::Object* level = nullptr;

  private:
    // Gives the object a RectLayout, which plain create does not. The default size is also the
    // authored size of the cart-item templates.
    eng::Object& uiObject(const std::string& name, eng::Object& parent, eng::Vec2 position,
                          eng::Vec2 size = {100, 100}) {
        eng::Object& o = world.create(name, &parent, true);
        eng::RectLayout r;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        o.setRect(r);
        return o;
    }

    void buildGoodsTemplates() {
        goods = &world.create("Goods", nullptr, true);
        for (int n = 1; n <= game::HandbagStore::kGoods; ++n) {
            std::string picture = "p" + std::to_string(n);
            eng::Object& pick = uiObject("bag" + std::to_string(n), *goods, {}, {80, 80});
            pick.add<eng::Image>().picture = picture;
            eng::Object& item = uiObject(picture + "Image", *goods, {});
            item.add<eng::Image>().picture = picture;
            bagTemplates.push_back(pick.id());
            cartTemplates.push_back(item.id());
        }
    }

    void buildLevelTemplate() {
        eng::Object& root = world.create("Level", nullptr, true);
        root.add<eng::Canvas>();
        levelTemplate = &root;

        eng::Object& controller = world.create("Controller", &root, true);
        game::HandbagStore& s = controller.add<game::HandbagStore>();
        s.speed = 2;
        // The store gets its own copies of the lists, so a test that shortens store().bag leaves
        // bagTemplates whole.
        s.bag = bagTemplates;
        s.cartbag = cartTemplates;

        eng::Object& earnings = uiObject("Earnings", root, {500, 320});
        earnings.add<eng::Text>();
        s.GetText.object = earnings.id();

        eng::Object& shopping = uiObject("ShoppingPanel", root, {}, {1280, 720});
        s.shoppingPanel = shopping.id();
        eng::Object& aisle = world.create("Aisle", &shopping, true);
        s.scroll = aisle.id();
        eng::Object& pointA = world.create("PointA", &shopping, true);
        pointA.setLocalPosition({-500, 80, 0});
        s.pointA = pointA.id();
        eng::Object& pointB = world.create("PointB", &shopping, true);
        pointB.setLocalPosition({500, -40, 0});
        s.pointB = pointB.id();
        eng::Object& shopper = uiObject("Shopper", shopping, {0, -150});
        shopper.add<eng::Animator>().addState("characterWalk", still());
        s.character = shopper.id();
        eng::Object& prev = uiObject("PrevButton", shopping, {-560, 0});
        prev.setActive(false);
        s.prevbtn = prev.id();

        eng::Object& board = uiObject("ListBoard", shopping, {-500, 300});
        s.tasktext = board.id();
        eng::Object& count = uiObject("Count", board, {});
        count.add<eng::Text>();
        s.taskText.object = count.id();
        // Sits on the same spot as the list board and starts hidden.
        eng::Object& done = uiObject("ListDone", shopping, {-500, 300});
        done.setActive(false);
        s.finaltext = done.id();

        eng::Object& shelf = uiObject("Shelf", shopping, {0, 200}, {900, 150});
        float x = -400;
        for (int good : kShelf) {
            eng::Object& b = uiObject("purseButton" + std::to_string(good), shelf, {x, 0});
            b.add<eng::Image>();
            // The click is stored as data: target object, method name and the argument as text. It
            // names the template's controller, yet a tap in an entered level has to reach the
            // controller of that copy.
            b.add<eng::Button>().onClick.push_back(
                {controller.id(), "HandbagStore.OnBagsButtons", std::to_string(good)});
            s.GetImages.push_back(b.id());
            // The buttons are 100 wide and stand 150 apart, at x -400, -250 and -100, so a tap on
            // one centre cannot touch its neighbour.
            x += 150;
        }

        eng::Object& cart = uiObject("Cart", shopping, {300, -200}, {400, 250});
        s.shoppingCart = cart.id();
        s.cartParent = uiObject("PickSpot", cart, {0, 0}, {400, 250}).id();
        // The first field has no number in its name, so this table maps point k to the field at
        // index k - 1.
        eng::ObjectId game::HandbagStore::*points[] = {
            &game::HandbagStore::bagExactPoint,  &game::HandbagStore::bagExactPoint2,
            &game::HandbagStore::bagExactPoint3, &game::HandbagStore::bagExactPoint4,
            &game::HandbagStore::bagExactPoint5, &game::HandbagStore::bagExactPoint6};
        // Drop1 lies at (-150, 40), Drop3 at (-30, 120) and Drop6 at (150, 240). No two share an x
        // or a y, so an item on the wrong point shows in both coordinates.
        for (int k = 1; k <= 6; ++k)
            s.*points[k - 1] =
                uiObject("Drop" + std::to_string(k), cart, {-150.0f + 60 * (k - 1), 40.0f * k})
                    .id();
        // Kept apart from PickSpot and the drop points, so that counting its children counts cart
        // items and nothing else.
        eng::Object& items = uiObject("Items", cart, {0, 0}, {400, 250});
        s.cartParent1 = items.id();
        s.ShoppingCart = items.id();

        eng::Object& checkout = uiObject("CheckoutPanel", root, {}, {1280, 720});
        checkout.setActive(false);
        s.checkoutPanel = checkout.id();
        s.billingCart = uiObject("BillingCart", checkout, {-200, -150}, {400, 250}).id();
    }
};

} // namespace storetest
