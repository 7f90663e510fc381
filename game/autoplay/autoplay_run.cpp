#include "game/autoplay/autoplay_run.hpp"

#include "engine/core/world.hpp"
#include "game/autoplay/bot.hpp"
#include "game/autoplay/monkey.hpp"

#include <array>
#include <cstdio>
#include <memory>

namespace game::autoplay {

namespace {

// What changes as a visit moves on: the screen, the panels, the counters and prices, the goods
// in the cart, on the desk and in the bag. Positions and animations are left out, so an item
// that keeps gliding back to the same place is no progress.
enum class KeyRead { Presence, Text, Count };
struct KeyPart {
    std::string_view name;
    KeyRead read;
};
constexpr KeyPart kKeyParts[] = {
    {"shoppingPanel", KeyRead::Presence},
    {"checkoutPanel", KeyRead::Presence},
    {"paymentSelection", KeyRead::Presence},
    {"OnCash", KeyRead::Presence},
    {"OnTerminal", KeyRead::Presence},
    {"keyPad", KeyRead::Presence},
    {"finalPanel", KeyRead::Presence},
    {"homebtn", KeyRead::Presence},
    {"taskText", KeyRead::Text},
    {"GetText", KeyRead::Text},
    {"display", KeyRead::Text},
    {"ShoppingCart", KeyRead::Count},
    {"GetObject", KeyRead::Count},
    {"OnCash", KeyRead::Count},
};

std::string progressKey(const TreeView& view) {
    static const std::array<std::string_view, std::size(kKeyParts)> names = [] {
        std::array<std::string_view, std::size(kKeyParts)> out;
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = kKeyParts[i].name;
        return out;
    }();
    eng::Object* root = view.screenRoot();
    if (!root) return "no screen";
    // All the parts in one walk: this runs four times a simulated second.
    std::vector<eng::Object*> found = view.findEach(names, *root);
    std::string key = root->name + "#" + std::to_string(root->id().index) + ":" +
                      std::to_string(root->id().generation);
    for (std::size_t i = 0; i < found.size(); ++i) {
        eng::Object* o = found[i];
        switch (kKeyParts[i].read) {
        case KeyRead::Presence:
            key += o ? '1' : '0';
            break;
        case KeyRead::Text:
            if (o) key += "|" + view.text(*o).value_or("");
            break;
        case KeyRead::Count:
            if (o)
                key += "|" + std::to_string(
                                 view.children(*o, [](const eng::Object&) { return true; }).size());
            break;
        }
    }
    return key;
}

std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", s);
    return buf;
}

} // namespace

RunOutcome playStores(eng::World& world, const RunSettings& settings) {
    BotSettings botSettings;
    botSettings.stores = settings.stores;
    botSettings.pacing = settings.pacing;
    botSettings.seed = settings.seed;
    Bot bot(world, botSettings);
    std::unique_ptr<Monkey> monkey;
    if (settings.monkey > 0) {
        monkey = std::make_unique<Monkey>(world, settings.monkey, settings.seed);
        bot.setBeforeMove([&monkey](Finger& f) { monkey->play(f); });
    }
    TreeView view(world);
    RunOutcome out;
    const double start = world.time();
    double visitStart = start, lastChange = start, nextCheck = start;
    int visit = 0;
    std::string key;
    while (!bot.finished()) {
        bot.tick();
        world.step(settings.step);
        ++out.frames;
        const double now = world.time();
        if (bot.visitsDone() != visit) {
            visit = bot.visitsDone();
            visitStart = lastChange = now;
        }
        if (now >= nextCheck) {
            nextCheck = now + 0.25;
            std::string k = progressKey(view);
            if (k != key) {
                key = std::move(k);
                lastChange = now;
            }
        }
        std::string problem;
        if (now - lastChange > settings.idleLimit)
            problem = "nothing changed for " + seconds(settings.idleLimit) + " s";
        else if (now - visitStart > settings.visitLimit)
            problem = "the visit took longer than " + seconds(settings.visitLimit) + " s";
        if (!problem.empty()) {
            out.problem = "stuck on " + (view.screen().empty() ? "no screen" : view.screen()) +
                          ": " + problem;
            break;
        }
    }
    out.finished = bot.finished();
    out.visitsDone = bot.visitsDone();
    out.store = bot.visitsDone() + 1;
    out.seconds = world.time() - start;
    out.moves = bot.movesMade();
    out.monkeyGestures = monkey ? monkey->gestures() : 0;
    return out;
}

} // namespace game::autoplay
