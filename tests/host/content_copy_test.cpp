// Content read once serves several games (the headless runner's --runs): a game whose world
// took a copy of the templates and game.json's settings plays exactly as one that read the
// content itself.
#include "game/shell/child_safety.hpp"
#include "game/shell/developer_build.hpp"
#include "platform/boot/game_boot.hpp"
#include "platform/headless/recorded_game.hpp"
#include "platform/headless/script.hpp"
#include "platform/headless/script_runner.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace host {
namespace {

namespace fs = std::filesystem;

// The game's content with game.json's sections away from their defaults, so that a copy that
// forgot one shows.
struct AlteredContent {
    fs::path dir = fs::temp_directory_path() / ("content-copy-" + std::to_string(::getpid()));
    std::size_t listed = 0; // templates game.json lists
    AlteredContent() {
        fs::remove_all(dir);
        fs::copy(SHOPALONG_CONTENT_DIR, dir, fs::copy_options::recursive);
        nlohmann::json manifest = nlohmann::json::parse(std::ifstream(dir / "game.json"));
        manifest["developer"] = true;
        manifest["childSafety"]["interstitialEvery"] = 1;
        manifest["childSafety"]["adTapGuardSeconds"] = 2.5;
        listed = manifest["templates"].size();
        std::ofstream(dir / "game.json") << manifest.dump(2);
    }
    ~AlteredContent() { fs::remove_all(dir); }
};

// Into a store and along its aisle, tapping goods.
constexpr const char* kWalk = "tap playButton\nwait 0.5\ntap handbagStorebtn\nwait 0.5\n"
                              "tap purseButton1 x9 every 0.4\nwait 2\n"
                              "expect screen LEVEL0\n";

std::string playedTrace(const std::function<BootedGame(eng::World&)>& boot) {
    std::ostringstream trace, err;
    RecordedGame game(&trace, err, "", 7);
    BootedGame booted = boot(*game.world);
    EXPECT_TRUE(booted.ok);
    if (!booted.ok) return {};
    startGame(booted, *game.world);
    Script script = parseScript(kWalk);
    ScriptRunner runner(*game.world, game.trace, *game.prefs, {}, {}, err);
    EXPECT_EQ(runner.run(script.commands).exitCode, 0) << err.str();
    return trace.str();
}

TEST(ContentCopy, AGameOnCopiedContentPlaysAsOneThatReadIt) {
    AlteredContent content;
    eng::Services services;
    eng::World read(services);
    BootedGame loaded = bootGame(content.dir.string(), read);
    ASSERT_TRUE(loaded.ok);

    const std::string direct =
        playedTrace([&](eng::World& w) { return bootGame(content.dir.string(), w); });
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        eng::Services gameServices;
        eng::World world(gameServices);
        BootedGame copied = copyBootedGame(loaded, read, world);
        ASSERT_TRUE(copied.ok);
        // The content's templates, in order, and not the reading world's own state.
        ASSERT_EQ(copied.templates.size(), 1 + content.listed);
        for (std::size_t i = 0; i < copied.templates.size(); ++i) {
            EXPECT_EQ(copied.templates[i]->name, loaded.templates[i]->name);
            EXPECT_EQ(&copied.templates[i]->world(), &world);
            EXPECT_EQ(world.findTemplate(loaded.templates[i]->name), copied.templates[i]);
        }
        EXPECT_EQ(copied.boot->name, loaded.boot->name);
        EXPECT_NE(copied.boot, loaded.boot);
        EXPECT_TRUE(game::developerBuild(world));
        EXPECT_EQ(game::childSafety(world).interstitialEvery, 1);
        EXPECT_EQ(game::childSafety(world).adTapGuardSeconds, 2.5);

        EXPECT_EQ(playedTrace([&](eng::World& w) { return copyBootedGame(loaded, read, w); }),
                  direct);
    }
    EXPECT_NE(direct.find("screen LEVEL0"), std::string::npos) << direct;
}

} // namespace
} // namespace host
