/*
 * Checks how a key becomes text in the language shown, and how labels follow when that language
 * changes. Both tests use the same two catalogues, in which Ukrainian lacks "bye", so the fallback
 * to English can be seen beside a translated message.
 */
#include "engine/core/world.hpp"
#include "engine/text/messages.hpp"
#include "engine/ui/text.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace eng {
namespace {

std::shared_ptr<const Languages> twoLanguages() {
    auto l = std::make_shared<Languages>();
    l->push_back({"en", readPoCatalogue("msgid \"hello\"\nmsgstr \"Hello\"\n"
                                        "msgid \"bye\"\nmsgstr \"Bye\"\n")});
    l->push_back({"uk", readPoCatalogue("msgid \"hello\"\nmsgstr \"Привіт\"\n")});
    return l;
}

TEST(Messages, TheChosenLanguageElseEnglishElseTheKey) {
    Services services;
    World world(services);
    messages(world).setLanguages(twoLanguages());
    EXPECT_EQ(messages(world).language(), "en");
    EXPECT_TRUE(messages(world).choose("uk"));
    EXPECT_EQ(message(world, "hello"), "Привіт");
    EXPECT_EQ(message(world, "bye"), "Bye");
    EXPECT_EQ(message(world, "nobody.has.it"), "nobody.has.it");
    // A language that is not in the list is refused, and the one chosen before stays.
    EXPECT_FALSE(messages(world).choose("fr"));
    EXPECT_EQ(messages(world).language(), "uk");
}

TEST(Messages, ShowingALanguageRewritesEveryLabelThatNamesAMessage) {
    Services services;
    World world(services);
    messages(world).setLanguages(twoLanguages());
    Object& shown = world.create("Shown");
    Text& greeting = shown.add<Text>();
    greeting.setMessage("hello");
    Object& later = world.create("Later");
    // A label on an inactive object must not miss the switch. Its text is read only after the
    // object is active again, so the test does not fix when the rewriting happens.
    later.setActive(false);
    Text& hidden = later.add<Text>();
    hidden.setMessage("hello");
    Text& number = world.create("Number").add<Text>();
    number.setText("42");
    world.step(0.016);

    ASSERT_TRUE(showLanguage(world, "uk"));
    EXPECT_EQ(greeting.text(), "Привіт");
    EXPECT_EQ(number.text(), "42");
    later.setActive(true);
    EXPECT_EQ(hidden.text(), "Привіт");
    // Text set in place is the label's own from then on.
    greeting.setText("done");
    ASSERT_TRUE(showLanguage(world, "en"));
    // The label named "hello" until setText, which cut that tie; the hidden label still has its
    // message and follows.
    EXPECT_EQ(greeting.text(), "done");
    EXPECT_EQ(hidden.text(), "Hello");
    EXPECT_FALSE(showLanguage(world, "fr"));
}

} // namespace
} // namespace eng
