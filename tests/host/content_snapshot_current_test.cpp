// The content the build makes carries a current snapshot of its expanded templates, and a start
// from it builds the very templates a full read builds.
#include "engine/core/world.hpp"
#include "platform/boot/game_boot.hpp"
#include "platform/headless/recorded_game.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace host {
namespace {

std::string outline(const BootedGame& game) {
    std::ostringstream out;
    std::function<void(const eng::Object&, int)> walk = [&](const eng::Object& o, int depth) {
        out << depth << " " << o.name << " " << o.activeSelf() << " " << o.localPosition().x << " "
            << o.localPosition().y << " " << o.components().size();
        for (const auto& c : o.components())
            out << " " << c->typeName();
        out << "\n";
        for (const eng::Object* child : o.children())
            walk(*child, depth + 1);
    };
    for (const eng::Object* t : game.templates)
        walk(*t, 0);
    return out.str();
}

TEST(BuiltContentSnapshot, IsCurrentAndBuildsWhatAFullReadBuilds) {
    std::ostringstream err;
    RecordedGame fromSnapshot{nullptr, err, "", 1}, full{nullptr, err, "", 1};
    BootedGame quick = bootGame(SHOPALONG_CONTENT_DIR, *fromSnapshot.world);
    BootedGame checked = bootGame(SHOPALONG_CONTENT_DIR, *full.world, {eng::ContentRead::Full});
    ASSERT_TRUE(quick.ok);
    ASSERT_TRUE(checked.ok);
    EXPECT_EQ(quick.snapshotNote, "");
    EXPECT_EQ(quick.templates.size(), checked.templates.size());
    EXPECT_EQ(outline(quick), outline(checked));
}

} // namespace
} // namespace host
