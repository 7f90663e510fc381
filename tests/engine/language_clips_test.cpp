// Which clip says a line in the language shown: the language's own, else the first language's,
// its absence logged once a clip.
#include "engine/audio/language_clips.hpp"
#include "engine/core/world.hpp"
#include "engine/text/messages.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace eng {
namespace {

struct WarningLog : Log {
    std::vector<std::string> warnings;
    void write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    }
};

struct SpokenWorld {
    WarningLog log;
    Services services = [this] {
        Services s;
        s.log = &log;
        return s;
    }();
    World world{services};

    SpokenWorld() {
        auto languages = std::make_shared<Languages>();
        for (const char* code : {"en", "uk", "pt_BR"})
            languages->push_back({code, {}});
        messages(world).setLanguages(languages);
        // Ukrainian has its own home and store clips; Brazilian Portuguese has none yet.
        languageClips(world).setClips({"voice_home", "voice_store_0", "say_grownups",
                                       "uk/voice_home", "uk/voice_store_0", "click"});
    }
};

TEST(LanguageClips, TheShownLanguagesOwnClipElseTheFirstLanguages) {
    struct Case {
        const char* language;
        const char* clip;
        const char* played;
        bool logged;
    };
    const Case cases[] = {
        {"en", "voice_home", "voice_home", false},
        {"uk", "voice_home", "uk/voice_home", false},
        {"uk", "voice_store_0", "uk/voice_store_0", false},
        {"uk", "say_grownups", "say_grownups", true}, // the one line Ukrainian lacks
        {"pt_BR", "voice_home", "voice_home", true},
        {"en", "not_in_the_index", "not_in_the_index", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.clip);
        SpokenWorld s;
        ASSERT_TRUE(messages(s.world).choose(c.language));
        EXPECT_EQ(clipInLanguage(s.world, c.clip), c.played);
        EXPECT_EQ(s.log.warnings.size(), c.logged ? 1u : 0u);
    }
}

TEST(LanguageClips, AMissingClipIsLoggedOnceAndTheSwitchTakesAtOnce) {
    SpokenWorld s;
    ASSERT_TRUE(messages(s.world).choose("pt_BR"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(clipInLanguage(s.world, "voice_home"), "voice_home");
    ASSERT_EQ(s.log.warnings.size(), 1u);
    EXPECT_NE(s.log.warnings[0].find("pt_BR"), std::string::npos) << s.log.warnings[0];
    EXPECT_NE(s.log.warnings[0].find("voice_home"), std::string::npos) << s.log.warnings[0];
    // The grown-up switches to Ukrainian: the next line is Ukrainian's, and back again.
    ASSERT_TRUE(messages(s.world).choose("uk"));
    EXPECT_EQ(clipInLanguage(s.world, "voice_home"), "uk/voice_home");
    ASSERT_TRUE(messages(s.world).choose("en"));
    EXPECT_EQ(clipInLanguage(s.world, "voice_home"), "voice_home");
    EXPECT_EQ(s.log.warnings.size(), 1u);
}

} // namespace
} // namespace eng
