/*
 * Plays the game with the bot in a plain loop: the bot acts, the world advances one fixed step,
 * and two clocks are checked. One clock runs since the visit began, the other since the progress
 * key last changed. The key is a string built from what is on show, so comparing two strings is
 * enough to detect progress. The loop ends when the bot is finished or a limit is passed, and the
 * outcome is then read from the bot and the monkey.
 */
#include "game/autoplay/autoplay_run.hpp"

#include "engine/core/world.hpp"
#include "game/autoplay/bot.hpp"
#include "game/autoplay/monkey.hpp"
#include "game/checkout/payment_method.hpp"
#include "game/store/handbag_store.hpp"

#include <cstdio>
#include <memory>

namespace game::autoplay {

namespace {

// What changes as a visit moves on: the screen, the level's phase, the keypad, the counters and
// prices, the goods in the cart, on the desk and in the bag. Positions and animations are left
// out, so an item that keeps gliding back to the same place is no progress.
std::string progressKey(const TreeView& view) {
    eng::Object* root = view.screenRoot();
    if (!root) return "no screen";
    // The id and its generation are part of the key, so a screen opened anew under the same name
    // still counts as a change.
    std::string key = root->name + "#" + std::to_string(root->id().index) + ":" +
                      std::to_string(root->id().generation);
    const HandbagStore* level = root->get<HandbagStore>();
    if (!level) return key;
    const eng::World& w = view.world();
    // An object that is missing, inactive or about to be removed adds nothing to the key, so its
    // appearing or vanishing can alter it.
    auto shown = [&](eng::ObjectId id) -> const eng::Object* {
        const eng::Object* o = w.get(id);
        return o && o->activeInHierarchy() && !o->removalPending() ? o : nullptr;
    };
    auto text = [&](eng::ObjectId id) {
        if (const eng::Object* o = shown(id)) key += "|" + view.text(*o).value_or("");
    };
    auto count = [&](eng::ObjectId id) {
        if (const eng::Object* o = shown(id))
            key += "|" + std::to_string(
                             view.children(*o, [](const eng::Object&) { return true; }).size());
    };
    key += ":";
    key += phaseName(level->phase());
    const eng::Object* pad = shown(level->keyPad);
    key += pad ? "+keys" : "";
    text(level->taskText.object);
    text(level->GetText.object);
    // Typed keys count as progress through this field, which is read only while the keypad is up.
    if (const auto* payment = pad ? pad->get<PaymentMethod>() : nullptr)
        text(payment->Inputfield.object);
    count(level->ShoppingCart);
    count(level->GetObject);
    count(level->OnCash);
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
    botSettings.tapsOnly = settings.tapsOnly;
    Bot bot(world, botSettings);
    std::unique_ptr<Monkey> monkey;
    if (settings.monkey > 0) {
        monkey = std::make_unique<Monkey>(world, settings.monkey, settings.seed);
        // The hook gets the bot's own finger, and the bot decides its move only once that finger
        // is idle again, so the gestures of the two never overlap.
        bot.setBeforeMove([&monkey](Finger& f) { monkey->play(f); });
    }
    TreeView view(world);
    RunOutcome out;
    const double start = world.time();
    // With nextCheck at the start, the first frame already takes a key; it differs from the empty
    // one and counts as a change.
    double visitStart = start, lastChange = start, nextCheck = start;
    int visit = 0;
    std::string key;
    while (!bot.finished()) {
        bot.tick();
        world.step(settings.step);
        ++out.frames;
        const double now = world.time();
        // A finished visit restarts both clocks, so no store pays for the time of the one before.
        if (bot.visitsDone() != visit) {
            visit = bot.visitsDone();
            visitStart = lastChange = now;
        }
        if (now >= nextCheck) {
            // Building the key walks the screen, so it is done four times a simulated second:
            // about every 15th frame at a step of 1/60.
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
    out.rested = bot.rested();
    out.visitsDone = bot.visitsDone();
    // After 3 finished visits this is 4, the visit under way; it names a stuck store only when the
    // run did not finish.
    out.store = bot.visitsDone() + 1;
    out.seconds = world.time() - start;
    out.moves = bot.movesMade();
    out.monkeyGestures = monkey ? monkey->gestures() : 0;
    return out;
}

} // namespace game::autoplay
