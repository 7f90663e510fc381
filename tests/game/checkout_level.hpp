// A store level built in code, already at the checkout, for the checkout, payment and home
// tests: a boot with the main camera, the navigator and the sound manager, and one level
// template (shown for every LEVELk) whose controller points at its checkout cart, scanner,
// shopping bag, holder of scanned items, payment choice, both pads and the final panel.
// Cart items are copies of the item templates "p<N>Image" (and "p58Image "), made under the
// checkout cart as the shopping floor makes them. Drags and taps go through the real input path
// at the objects' screen points; contacts come from real overlaps of shapes.
#pragma once

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/box_shape.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/text.hpp"
#include "game/checkout/applicator_listener.hpp"
#include "game/checkout/payment_method.hpp"
#include "game/shell/navigation_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/store/handbag_store.hpp"
#include "tests/support/game_catalogues.hpp"
#include "tests/support/log_lines.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace checkout_test {

using namespace eng;
using namespace game;

// Trace events and log lines in one sequence, so a test sees what happened in which order:
// "sound home", "pref casualdressStorebtn 1", "screen SELECTION", "error …".
struct Journal : eng::test::LogLines, Trace {
    void event(std::string_view kind, std::string_view detail) override {
        lines.push_back(std::string(kind) + " " + std::string(detail));
    }
    // Index of the first line starting with `prefix`, or -1.
    int indexOf(std::string_view prefix) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }
};

inline AnimationClip spinClip(float degrees, bool loop) {
    AnimationClip c;
    c.duration = 1;
    c.loop = loop;
    Track t;
    t.property = TrackProperty::Rotation;
    t.keys = {{0, {0, 0, 0, 0}}, {1, {degrees, 0, 0, 0}}};
    c.tracks.push_back(t);
    return c;
}

class CheckoutLevel : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr float kCanvasScale = 10.0f / 720.0f; // world units per canvas pixel
    // Canvas points of the level's fixed parts (x right, y up, from the screen centre).
    static constexpr Vec2 kCartAt{-450, -250};
    static constexpr Vec2 kScannerAt{-100, 0};
    static constexpr Vec2 kBagAt{100, -220};
    static constexpr Vec2 kCardAt{250, -250};
    static constexpr Vec2 kTerminalAt{480, -150};
    static constexpr Vec2 kEmptyFloor{-300, 250}; // touches nothing

    CheckoutLevel() {
        journal.lines.reserve(64);
        eng::test::useGameCatalogues(world);
        services.log = &journal;
        services.trace = &journal;
        services.audio = &audio;
        services.prefs = &prefs;
        audio.setClock([this] { return world.time(); });
        audio.setTrace(&journal);

        Object& boot = world.create("Boot", nullptr, true);
        world.create("Main Camera", &boot).add<Camera>().isMain = true;
        NavigationManager& nav = world.create("NavigationManager", &boot).add<NavigationManager>();
        nav.mainMenu = plainScreen("MainMenu");
        nav.Selection = plainScreen("Selection");
        ObjectId level = levelTemplate();
        nav.level.assign(10, level);
        Object& sound = world.create("SoundManager", &boot);
        sound.add<AudioSource>();
        SoundManager& s = sound.add<SoundManager>();
        s.btnClick = "click";
        s.scanner = "beep";
        s.itemPlaced = "rustle";
        s.coin = "clink";
        s.keys = "tick";
        s.home = "chime";
        s.notThere = "boop";
        s.cardTap = "bleep";
        s.paid = "tada";
        // The level knows its checkout items by these templates' names.
        HandbagStore& store = *world.get(level)->find("Controller")->get<HandbagStore>();
        for (int n = 1; n <= HandbagStore::kGoods; ++n)
            store.cartbag.push_back(itemTemplate(n));
        itemTemplate(58, "p58Image"); // a good 58 template without its blank: copies go unseen

        world.loadScene(boot);
        frame();
        enterLevel(GameScene::LEVEL0);
    }

    // ---- building ---------------------------------------------------------------------------

    ObjectId plainScreen(const std::string& name) {
        Object& root = world.create(name, nullptr, true);
        root.add<Canvas>();
        return root.id();
    }
    Object& box(Object& parent, const std::string& name, Vec2 at, Vec2 size = {80, 80}) {
        Object& o = world.create(name, &parent);
        RectLayout r;
        r.sizeDelta = size;
        r.anchoredPosition = at;
        o.setRect(r);
        return o;
    }
    Object& picture(Object& parent, const std::string& name, Vec2 at, Vec2 size = {80, 80}) {
        Object& o = box(parent, name, at, size);
        o.add<Image>();
        return o;
    }
    Object& body(Object& parent, const std::string& name, Vec2 at, Vec2 size) {
        Object& o = picture(parent, name, at, size);
        o.add<BoxShape>();
        o.add<Body>();
        return o;
    }
    static Call callOf(const Object& target, const std::string& method) {
        return {target.id(), method};
    }
    Object& key(Object& pad, const std::string& name, Vec2 at, const Object& handler,
                const std::string& method, std::string arg = {}) {
        Object& k = picture(pad, name, at, {60, 60});
        k.add<Button>().onClick.push_back({handler.id(), method, std::move(arg)});
        return k;
    }

    ObjectId levelTemplate() {
        Object& root = world.create("Level", nullptr, true);
        root.add<Canvas>();
        Object& controller = world.create("Controller", &root);
        HandbagStore& store = controller.add<HandbagStore>();
        store.pointA = box(root, "PointA", {-400, 300}, {10, 10}).id();
        store.pointB = box(root, "PointB", {400, 300}, {10, 10}).id();
        Object& taskLabel = box(root, "TaskText", {-500, 320}, {100, 40});
        taskLabel.add<Text>();
        store.taskText.object = taskLabel.id();
        Object& earningLabel = box(root, "EarningText", {500, 320}, {160, 40});
        earningLabel.add<Text>();
        store.GetText.object = earningLabel.id();

        // The shopping floor is left behind: each level starts at the checkout (openCheckout).
        Object& floor = box(root, "ShoppingPanel", {0, 0}, {1280, 720});
        store.shoppingPanel = floor.id();
        store.shoppingCart = box(floor, "FloorCart", kCartAt, {10, 10}).id();

        Object& checkout = box(root, "CheckoutPanel", {0, 0}, {1280, 720});
        store.checkoutPanel = checkout.id();
        store.billingCart = box(checkout, "billingCart", kCartAt, {10, 10}).id();
        Object& cart = box(checkout, "ShoppingCart", kCartAt, {300, 150});
        store.ShoppingCart = cart.id();
        store.cartParent1 = cart.id();
        Object& scanner = body(checkout, "scannerImage", kScannerAt, {160, 160});
        store.scanner = scanner.id();
        Animator& beam = scanner.add<Animator>();
        beam.playerEnabled = true;
        beam.addState("scanner", spinClip(5, false));
        // The bag and the holder of scanned items stay on with the final panel.
        store.shoppingBag = body(root, "shoppingbagImage", kBagAt, {160, 160}).id();
        store.GetObject = box(root, "GetObject", {400, 150}, {20, 20}).id();
        store._charac = picture(checkout, "Cashier", {560, -260}).id();

        Object& choice = box(checkout, "PaymentSelection", {0, 200}, {400, 120});
        choice.setActive(false);
        store.paymentSelection = choice.id();
        key(choice, "cashbtn", {-100, 0}, controller, "HandbagStore.onCashbtn");
        key(choice, "cardbtn", {100, 0}, controller, "HandbagStore.onCardbtn");

        Object& cash = box(checkout, "CashPad", {0, 0}, {1280, 720});
        cash.setActive(false);
        store.OnCash = cash.id();
        Object& cashPaid = picture(cash, "Paid", {0, 0});
        cashPaid.setActive(false);
        for (int c = 0; c < 3; ++c) {
            Object& coin = picture(cash, "coin" + std::to_string(c + 1),
                                   {-200.0f + 200.0f * static_cast<float>(c), 250}, {90, 90});
            Animator& shine = coin.add<Animator>();
            shine.playerEnabled = false;
            shine.defaultState = "shine";
            shine.addState("shine", spinClip(20, true));
            coin.add<PaymentMethod>().paidMark = cashPaid.id();
            coin.add<Button>().onClick.push_back(callOf(coin, "PaymentMethod.onCash"));
        }

        Object& terminalPad = box(checkout, "TerminalPad", {0, 0}, {1280, 720});
        terminalPad.setActive(false);
        store.OnTerminal = terminalPad.id();
        PaymentMethod& pad = terminalPad.add<PaymentMethod>();
        Object& display = box(terminalPad, "Display", {480, 0}, {200, 50});
        display.add<Text>().setText("$");
        pad.Inputfield.object = display.id();
        Object& cardPaid = picture(terminalPad, "Paid", {0, 0});
        cardPaid.setActive(false);
        pad.paidMark = cardPaid.id();
        Object& glow = picture(terminalPad, "TerminalGlow", {480, -260}, {40, 40});
        Animator& glowPlayer = glow.add<Animator>();
        glowPlayer.playerEnabled = false;
        glowPlayer.defaultState = "glow";
        glowPlayer.addState("glow", spinClip(10, true));
        store.terminal = body(terminalPad, "terminal (1)", kTerminalAt, {120, 120}).id();
        Object& card = picture(terminalPad, "cardImage", kCardAt, {100, 60});
        store.card = card.id();
        card.add<BoxShape>().shapeEnabled = false;
        card.add<ApplicatorListener>().obj = glow.id();
        Object& keys = box(terminalPad, "KeyPad", {480, 200}, {300, 200});
        keys.setActive(false);
        store.keyPad = keys.id();
        const char* digits[] = {"1", "2", "5"};
        for (int d = 0; d < 3; ++d)
            pad.GetImages.push_back(key(keys, digits[d],
                                        {-100.0f + 100.0f * static_cast<float>(d), 50}, terminalPad,
                                        "PaymentMethod.onterminal", digits[d])
                                        .id());
        pad.GetImages.push_back(
            key(keys, "clear", {-60, -50}, terminalPad, "PaymentMethod.clearbtn").id());
        enterKey = "enter";
        key(keys, enterKey, {60, -50}, terminalPad, "PaymentMethod.enter");

        Object& finalPanel = box(root, "FinalPanel", {0, 0}, {600, 400});
        finalPanel.setActive(false);
        store.finalPanel = finalPanel.id();
        Object& home = picture(root, "homebtn", {560, 280}, {80, 80});
        home.add<Button>().onClick.push_back(callOf(controller, "HandbagStore.onhomebtn"));
        home.setActive(false);
        store.homebtn = home.id();
        levelRoot = root.id();
        return root.id();
    }

    // Template "p<N>Image" (good 58: "p58Image "): an image whose contact shape is switched on
    // only by a drag, with an animation player that is authored off.
    ObjectId itemTemplate(int good, std::string name = {}) {
        if (name.empty()) name = "p" + std::to_string(good) + (good == 58 ? "Image " : "Image");
        Object& item = world.create(name, nullptr, true);
        RectLayout r;
        r.sizeDelta = {80, 80};
        item.setRect(r);
        item.localScale = {kCanvasScale, kCanvasScale, 1}; // canvas pixels, as on a screen
        item.add<Image>();
        item.add<BoxShape>().shapeEnabled = false;
        Animator& player = item.add<Animator>();
        player.playerEnabled = false;
        player.defaultState = "wobble";
        player.addState("wobble", spinClip(8, true));
        player.addState("shoppingbag", spinClip(-30, false));
        item.add<ApplicatorListener>();
        return item.id();
    }

    // ---- running ----------------------------------------------------------------------------

    void frame() { world.step(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Steps whole frames for `seconds` of game time.
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // A level scene opens at its checkout, through the level's own switch to it.
    void enterLevel(GameScene scene) {
        NavigationManager::instance(world).ReplaceScene(scene);
        frame();
        if (scene >= GameScene::LEVEL0) {
            store().openCheckout();
            frame();
        }
    }
    Object& level() const {
        for (Object* r : world.roots())
            if (r->name == "Level" && !r->removalPending()) return *r;
        throw std::runtime_error("no level is shown");
    }
    Object& at(const std::string& path) const {
        Object* o = level().find(path);
        if (!o) throw std::runtime_error("no " + path + " in the level");
        return *o;
    }
    HandbagStore& store() { return HandbagStore::instance(world); }
    Object& cart() const { return at("CheckoutPanel/ShoppingCart"); }

    // A cart item of good N under the checkout cart, from the template named `templateName`.
    Object& addItem(int good, const std::string& templateName = {}) {
        std::string name = templateName.empty()
                               ? "p" + std::to_string(good) + (good == 58 ? "Image " : "Image")
                               : templateName;
        const Object* source = nullptr;
        for (Object* t : world.templateRoots())
            if (t->name == name) source = t;
        if (!source) throw std::runtime_error("no template " + name);
        float offset = 90.0f * static_cast<float>(cart().childCount());
        Vec3 where = worldOf({kCartAt.x - 100 + offset, kCartAt.y});
        return world.instantiate(*source, where, cart());
    }

    static Vec3 worldOf(Vec2 canvasPoint) { return {canvasPoint.x / 72, canvasPoint.y / 72, 0}; }
    Vec2 screenOf(const Object& o) const {
        return mainCamera(world)->worldToScreen(o.worldPosition());
    }
    Vec2 screenOf(Vec2 canvasPoint) const {
        return mainCamera(world)->worldToScreen(worldOf(canvasPoint));
    }

    // Presses on `o`, drags to `to` (screen) in one frame; lifts the finger in the next frame
    // unless told to keep holding.
    void drag(const Object& o, Vec2 to, bool lift = true) {
        world.input().pushPointer({PointerEvent::Kind::Down, screenOf(o)});
        world.input().pushPointer({PointerEvent::Kind::Move, to});
        frame();
        if (lift) release(to);
    }
    void moveFinger(Vec2 to) {
        world.input().pushPointer({PointerEvent::Kind::Move, to});
        frame();
    }
    void release(Vec2 at) {
        world.input().pushPointer({PointerEvent::Kind::Up, at});
        frame();
    }
    void scan(const Object& item) { drag(item, screenOf(kScannerAt)); }
    // Every item in the cart scanned and landed, and the payment made: the final panel is up.
    void scanAllAndPay() {
        std::vector<Object*> items(cart().children().begin(), cart().children().end());
        for (Object* item : items)
            scan(*item);
        run(ApplicatorListener::kScanSeconds + ApplicatorListener::kGlideSeconds);
        store().GoForFinal();
        ASSERT_TRUE(at("FinalPanel").activeSelf());
    }
    // Lets a glide home run to its end.
    void settle() { run(ApplicatorListener::kGlideSeconds + kFrame); }
    void bag(const Object& item) { drag(item, screenOf(kBagAt)); }
    void tap(const Object& o) {
        Vec2 p = screenOf(o);
        world.input().pushPointer({PointerEvent::Kind::Down, p});
        world.input().pushPointer({PointerEvent::Kind::Up, p});
        frame();
    }

    static void expectNear(Vec3 actual, Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4) << "x";
        EXPECT_NEAR(actual.y, expected.y, 1e-4) << "y";
        EXPECT_NEAR(actual.z, expected.z, 1e-4) << "z";
    }
    std::size_t sounds(std::string_view label) const { return audio.withLabel(label).size(); }

    Journal journal;
    RecordingAudio audio;
    MemoryPreferences prefs{&journal};
    Services services;
    World world{services};
    ObjectId levelRoot; // the template
    std::string enterKey;
};

} // namespace checkout_test
