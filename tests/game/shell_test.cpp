// The game shell's rules on a world built in code: navigation history, one navigator and one
// sound manager, fresh screen copies, overlapping effects.
#include "engine/audio/audio_source.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/text.hpp"
#include "game/shell/navigation_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "tests/support/log_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;
using namespace game;

namespace {

// Drives the navigator and the sound manager through a small boot scene built in code, with no
// content files. The fixture makes the screens as templates, loads the scene and runs one frame,
// so each test begins on the launch screen. Tests then switch screens or play sounds and read the
// outcome from the history, the world's roots and the recording services. A frame must run after a
// switch before the roots are counted, because the old screen stays until that frame ends. The
// display here just notes what was asked of it.
struct CaptureDisplay : Display {
    std::vector<std::string> requests;
    int sleep = 0;
    void requestResolution(int w, int h, bool fs) override {
        requests.push_back(std::to_string(w) + "x" + std::to_string(h) +
                           (fs ? " fullscreen" : " window"));
    }
    void setSleepTimeout(int s) override { sleep = s; }
};

class ShellTest : public ::testing::Test {
  protected:
    ShellTest() {
        services.log = &log;
        services.display = &display;
        services.audio = &audio;
        services.prefs = &prefs;
        // Gives the recorder the world's time, so recorded sounds are timed by the frames that
        // were stepped and not by the real clock.
        audio.setClock([this] { return world.time(); });

        Object& boot = world.create("Boot", nullptr, true);
        world.create("Main Camera", &boot).add<Camera>().isMain = true;
        Object& nav = world.create("NavigationManager", &boot);
        NavigationManager& n = nav.add<NavigationManager>();
        n.mainMenu = screenTemplate("MainMenu");
        n.Selection = screenTemplate("Selection");
        // The position in the list is the level's number, so LEVEL3 shows the entry at index 3.
        // The names follow the same count, which lets tests tell by name which level came up.
        for (int k = 0; k < 10; ++k)
            n.level.push_back(screenTemplate("Level" + std::to_string(k)));
        Object& sound = world.create("SoundManager", &boot);
        sound.add<AudioSource>();
        SoundManager& s = sound.add<SoundManager>();
        s.btnClick = "click";
        s.coin = "coin";
        Object& music = world.create("Music", &sound);
        AudioSource& m = music.add<AudioSource>();
        m.clip = "music";
        m.loop = true;
        m.playOnAwake = true;
        // The music has an object and a source of its own, and the manager refers to it by id. Its
        // volume can thus change without touching the effects.
        s.Background.object = music.id();
        // Loaded last, when the navigator has its screens and the manager its sounds, since the
        // frame that follows already shows the launch screen and starts the music.
        world.loadScene(boot);
        frame();
    }

    ObjectId screenTemplate(const std::string& name) {
        // The last argument makes this a template and not a live object. Twelve screens are made
        // this way, yet screenRoots finds one after boot: the copy being shown.
        Object& root = world.create(name, nullptr, true);
        root.add<Canvas>();
        // The text that a fresh copy must show again after play has changed an earlier copy.
        world.create("Label", &root).add<Text>().setText("authored");
        return root.id();
    }
    void frame() { world.step(1.0 / 60.0); }
    NavigationManager& nav() { return NavigationManager::instance(world); }
    // Picks out screens by their Canvas, so roots without one, such as those of the boot scene,
    // don't disturb the counts.
    std::vector<std::string> screenRoots() {
        std::vector<std::string> out;
        for (Object* r : world.roots())
            if (r->get<Canvas>()) out.push_back(r->name);
        return out;
    }

    eng::test::LogLines log;
    CaptureDisplay display;
    RecordingAudio audio;
    MemoryPreferences prefs;
    Services services;
    World world{services};
};

TEST_F(ShellTest, BootShowsOnlyTheLaunchScreenWithOneHistoryEntry) {
    EXPECT_EQ(screenRoots(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(nav().navigationStack, (std::vector<GameScene>{GameScene::MAINMENU}));
    ASSERT_FALSE(display.requests.empty());
    EXPECT_EQ(display.requests.back(), "1280x720 fullscreen");
    EXPECT_EQ(display.sleep, Display::kNeverSleep);
    EXPECT_EQ(log.lines.front(), "info Awake Called");
}

TEST_F(ShellTest, HistoryGrowsByOneEachSwitchAndClearLeavesOnlyTheTarget) {
    // SELECTION comes twice in a row to show that a switch to the screen already shown is entered
    // in the history like any other.
    const GameScene path[] = {GameScene::SELECTION, GameScene::LEVEL3, GameScene::SELECTION,
                              GameScene::SELECTION, GameScene::LEVEL9};
    std::size_t n = 0;
    for (GameScene s : path) {
        nav().ReplaceScene(s);
        frame();
        ++n;
        // One more than the switches made, because the launch screen's entry lies at the bottom: 2
        // after the first switch and 6 after the fifth.
        EXPECT_EQ(nav().navigationStack.size(), n + 1);
        EXPECT_EQ(nav().navigationStack.back(), s);
        EXPECT_EQ(screenRoots().size(), 1u); // the old copy went at the end of the frame
    }
    nav().ReplaceSceneWithClear(GameScene::LEVEL1);
    frame();
    EXPECT_EQ(nav().navigationStack, (std::vector<GameScene>{GameScene::LEVEL1}));
    EXPECT_EQ(screenRoots(), (std::vector<std::string>{"Level1"}));
}

TEST_F(ShellTest, BackKeyGoesOneLevelUpByTheTopOfTheHistory) {
    struct Case {
        GameScene from;
        const char* shown;
    };
    const Case cases[] = {{GameScene::MAINMENU, "MainMenu"},
                          {GameScene::SELECTION, "MainMenu"},
                          {GameScene::LEVEL0, "Selection"},
                          {GameScene::LEVEL9, "Selection"}};
    for (const Case& c : cases) {
        // Clears the history, so each case begins with one entry, whatever the case before it
        // left.
        nav().ReplaceSceneWithClear(c.from);
        frame();
        std::size_t before = nav().navigationStack.size();
        world.input().pushKey(InputSystem::kBackKey, true);
        frame();
        frame(); // held: counts once
        // The key has to come up again, or the next case's press would count as still held.
        world.input().pushKey(InputSystem::kBackKey, false);
        frame();
        EXPECT_EQ(screenRoots(), (std::vector<std::string>{c.shown})) << sceneName(c.from);
        // Going back adds an entry and takes none away. From LEVEL9 the history grows from 1 to 2,
        // with the selection on top. On the main menu there is nowhere to go, so it stays at 1.
        EXPECT_EQ(nav().navigationStack.size(), before + (c.from == GameScene::MAINMENU ? 0 : 1));
    }
}

TEST_F(ShellTest, AScreenEnteredAgainStartsFromItsAuthoredState) {
    nav().ReplaceScene(GameScene::SELECTION);
    frame();
    Object* label = world.roots().back()->child("Label");
    ASSERT_TRUE(label);
    // Changes the live copy. The template keeps its text, and the next switch copies from the
    // template.
    label->get<Text>()->setText("changed by play");
    nav().ReplaceScene(GameScene::SELECTION); // the same screen again: a fresh copy
    frame();
    EXPECT_EQ(screenRoots(), (std::vector<std::string>{"Selection"}));
    EXPECT_EQ(world.roots().back()->child("Label")->get<Text>()->text(), "authored");
}

TEST_F(ShellTest, ALevelBeyondTheAuthoredListStopsTheSwitchAfterTheOldScreenWasDropped) {
    // Leaves levels 0 to 2, so looking up LEVEL7 is out of range and throws.
    nav().level.resize(3);
    EXPECT_THROW(nav().ReplaceScene(GameScene::LEVEL7), std::out_of_range);
    frame();
    EXPECT_TRUE(screenRoots().empty()); // the old screen was already on its way out
    // Still just the launch entry: the throw came before the new screen was entered in the
    // history.
    EXPECT_EQ(nav().navigationStack.size(), 1u);
}

TEST_F(ShellTest, SecondNavigatorAndSoundManagerRemoveThemselvesAndTheFirstKeepWorking) {
    NavigationManager& first = nav();
    SoundManager& firstSound = SoundManager::instance(world);
    Object& extraNav = world.create("NavigationManager2");
    extraNav.add<NavigationManager>();
    Object& extraSound = world.create("SoundManager2");
    extraSound.add<AudioSource>();
    extraSound.add<SoundManager>().btnClick = "click";
    // The ids are taken now because both objects are gone after the frame, when the references may
    // no longer be used.
    ObjectId navId = extraNav.id(), soundId = extraSound.id();
    frame();
    EXPECT_FALSE(world.alive(navId));
    EXPECT_FALSE(world.alive(soundId));
    // Compares addresses, so an equal replacement would not do: it must be the very navigator that
    // booted.
    EXPECT_EQ(&nav(), &first);
    EXPECT_EQ(&SoundManager::instance(world), &firstSound);
    // Drops what was recorded so far, so that the count below is for this one click.
    audio.clear();
    SoundManager::instance(world).PlayClickSound();
    EXPECT_EQ(audio.withLabel("btnClick").size(), 1u);
    first.ReplaceScene(GameScene::SELECTION);
    frame();
    EXPECT_EQ(screenRoots(), (std::vector<std::string>{"Selection"}));
}

TEST_F(ShellTest, EffectsInOneFrameOverlapAndScreenSwitchesLeaveSoundsPlaying) {
    audio.clear();
    SoundManager& s = SoundManager::instance(world);
    s.PlayClickSound();
    s.PlayClickSound();
    for (int i = 0; i < 10; ++i)
        s.PlayCoinSound();
    nav().ReplaceScene(GameScene::SELECTION);
    frame();
    // Each call must give a voice of its own. Two clicks in the same frame are neither merged nor
    // cut short by one another, and the same holds for the ten coins.
    auto clicks = audio.withLabel("btnClick");
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(audio.withLabel("coin").size(), 10u);
    for (const RecordedVoice& v : audio.voices()) {
        // The screen was switched after the sounds began, so a voice tied to the old screen would
        // have been stopped by now.
        EXPECT_FALSE(v.stopped);
        EXPECT_FLOAT_EQ(v.volume, 1.0f);
    }
}

TEST_F(ShellTest, MusicVolumeZeroSilencesWithoutStoppingAndComesBack) {
    auto loops = audio.loopsRunning();
    ASSERT_EQ(loops.size(), 1u);
    // Keeps the id and looks the voice up afresh each time. Finding the same id with the new
    // volume also shows that the music was not started anew.
    VoiceId music = loops[0]->id;
    SoundManager::instance(world).SetBackgroundMusicVolume(0);
    EXPECT_FLOAT_EQ(audio.find(music)->volume, 0.0f);
    EXPECT_FALSE(audio.find(music)->stopped);
    SoundManager::instance(world).SetBackgroundMusicVolume(0.7f);
    EXPECT_FLOAT_EQ(audio.find(music)->volume, 0.7f);
    // Still a single loop: bringing the volume back did not start a second one beside the first.
    EXPECT_EQ(audio.loopsRunning().size(), 1u);
}

} // namespace
