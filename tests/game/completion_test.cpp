// Finishing a store with its home button: the home sound, the next store's unlock flag (none
// after the last store), back to the selection, then the interstitial ad request, in this order
// and in one frame, with the child-safety settings that ask for the ad at every home button at
// once (the default, every third store after the light-up, is in ad_after_light_up.txt). The
// back key leaves a level without any of it.
#include "checkout_level.hpp"
#include "engine/ads/ad_network_simulator.hpp"
#include "engine/ads/ad_overlay.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/parents/family_records.hpp"
#include "game/shell/child_safety.hpp"
#include "game/shell/selection_script.hpp"
#include "tests/support/durable_writes.hpp"

namespace checkout_test {
namespace {

class Completion : public CheckoutLevel {
  protected:
    // The home handlers as they stand without the records the device keeps of a visit
    // (game/parents): the unlock flag is all they write.
    Completion() {
        game::ChildSafety everyHomeAtOnce;
        everyHomeAtOnce.interstitialEvery = 1;
        everyHomeAtOnce.interstitialAfterLightUp = false;
        game::childSafetyObject().put(world, everyHomeAtOnce);
        EXPECT_EQ(game::familyRecordsObject().set(world, "progress", "false"), "");
        EXPECT_EQ(game::familyRecordsObject().set(world, "receipts", "false"), "");
    }
    // Store k's level binds its home button to the handler that ends store k.
    static std::string handlerOf(int store) {
        return store == 1 ? "onhomebtn" : "onhomebtn" + std::to_string(store - 1);
    }
    void enterStore(int store) {
        Object* home = world.get(levelRoot)->child("homebtn");
        home->get<Button>()->onClick.at(0).method = "HandbagStore." + handlerOf(store);
        enterLevel(levelScene(store - 1));
    }
    void pressHome() {
        Object& home = at("homebtn");
        home.setActive(true);
        journal.lines.clear();
        audio.clear();
        frames(20); // past the double-tap interval after the last home press
        tap(home);
    }
    std::vector<std::string> screens() const {
        std::vector<std::string> out;
        for (Object* r : world.roots())
            if (r->get<Canvas>()) out.push_back(r->name);
        return out;
    }
};

TEST_F(Completion, EachHomeButtonUnlocksTheNextStoreAndReturnsToTheSelection) {
    for (int store = 1; store <= 10; ++store) {
        SCOPED_TRACE(handlerOf(store));
        enterStore(store);
        const std::size_t flagsBefore = prefs.values().size();
        pressHome();

        EXPECT_EQ(screens(), (std::vector<std::string>{"Selection"}));
        EXPECT_EQ(NavigationManager::instance(world).navigationStack.back(), GameScene::SELECTION);
        // The level went at the end of the frame; its home sound plays on.
        ASSERT_EQ(audio.withLabel("home").size(), 1u);
        EXPECT_FALSE(audio.withLabel("home")[0]->stopped);

        int sound = journal.indexOf("sound home");
        int screen = journal.indexOf("screen SELECTION");
        int adRequest = journal.indexOf("error Level/Controller: HandbagStore." + handlerOf(store));
        EXPECT_LT(sound, screen);
        EXPECT_LT(screen, adRequest); // with no ad manager alive the request is an error line
        ASSERT_EQ(journal.errors().size(), 1u);
        EXPECT_NE(journal.errors()[0].find("AdsManager"), std::string::npos) << journal.errors()[0];

        if (store < 10) {
            std::string key(kStores[static_cast<std::size_t>(store)].button);
            EXPECT_EQ(prefs.getInt(key), 1) << key;
            EXPECT_EQ(journal.starting("pref "), (std::vector<std::string>{"pref " + key + " 1"}));
            int flag = journal.indexOf("pref ");
            EXPECT_LT(sound, flag);
            EXPECT_LT(flag, screen); // the selection's first frame already sees it
            EXPECT_EQ(prefs.values().size(), flagsBefore + 1);
        } else {
            EXPECT_TRUE(journal.starting("pref ").empty());
            EXPECT_EQ(prefs.values().size(), flagsBefore);
        }
    }
}

TEST_F(Completion, AHomePressKeepsTheFlagAndTheVisitsRecordsInOneDurableWrite) {
    ASSERT_EQ(game::familyRecordsObject().set(world, "progress", "true"), "");
    enterStore(1);
    eng::test::DurableWrites writes(prefs);
    services.prefs = &writes;
    pressHome();
    services.prefs = &prefs;
    EXPECT_EQ(writes.count, 1);
    // nothing bought in this level: no goods, coins or receipt to count
    EXPECT_EQ(
        journal.starting("pref "),
        (std::vector<std::string>{"pref casualdressStorebtn 1", "pref progressVisitsFinished 1",
                                  "pref progressStoresFinished 1"}));
    EXPECT_LT(journal.indexOf("pref "), journal.indexOf("screen SELECTION"));
}

TEST_F(Completion, ALoadedInterstitialShowsOverTheSelectionInTheFrameOfTheSwitch) {
    world.create("AdNetwork").add<ads::AdNetworkSimulator>();
    Object& adsObject = world.create("AdsManager");
    adsObject.setActive(false);
    AdsManager& ads = adsObject.add<AdsManager>();
    ads.enableAdmob = true;
    ads.setupAdmobInterstitial = true;
    ads.admobInterstitialID = "interstitial-unit";
    adsObject.setActive(true);
    run(2); // the interstitial has loaded
    ASSERT_GE(journal.indexOf("ad admob interstitial loaded"), 0);

    enterStore(3);
    pressHome();
    int screen = journal.indexOf("screen SELECTION");
    int shown = journal.indexOf("ad admob interstitial opening");
    ASSERT_GE(screen, 0);
    EXPECT_GT(shown, screen);
    ads::AdOverlay* overlay = world.findFirst<ads::AdOverlay>();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->label, "admob interstitial");
    EXPECT_EQ(prefs.getInt("partydressStorebtn"), 1);
    EXPECT_EQ(screens(), (std::vector<std::string>{"Selection", "AdOverlay"})); // the ad on top
    EXPECT_TRUE(journal.errors().empty()) << journal.errors().front();
}

TEST_F(Completion, FinishingAFinishedStoreWritesTheSameFlagAgain) {
    prefs.setInt("shoesStorebtn", 1);
    enterStore(2);
    pressHome();
    EXPECT_EQ(journal.starting("pref "), (std::vector<std::string>{"pref shoesStorebtn 1"}));
    EXPECT_EQ(prefs.values().size(), 1u);
    EXPECT_EQ(prefs.getInt("shoesStorebtn"), 1);
    EXPECT_EQ(screens(), (std::vector<std::string>{"Selection"}));
}

TEST_F(Completion, TheBackKeyLeavesALevelWithoutSoundFlagOrAd) {
    enterStore(4);
    journal.lines.clear();
    audio.clear();
    world.input().pushKey(InputSystem::kBackKey, true);
    frame();
    EXPECT_EQ(screens(), (std::vector<std::string>{"Selection"}));
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_TRUE(audio.voices().empty());
    EXPECT_TRUE(journal.errors().empty()) << journal.errors().front();
}

} // namespace
} // namespace checkout_test
