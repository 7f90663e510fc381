#include "game/autoplay/bot.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "game/store/handbag_store.hpp"

#include <algorithm>

namespace game::autoplay {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool isCopy(const eng::Object& o) {
    return endsWith(o.name, "(Clone)");
}

// Controls that take away what stands between the child and the game: an ad's close control,
// a gate's or a panel's close button, the "no" of a question. Their calls go to methods their
// types publish as dismissing.
bool isCloser(const eng::Object& o) {
    const eng::Button* b = o.get<eng::Button>();
    if (!b || !b->enabled || !b->interactable) return false;
    const eng::World& w = o.world();
    for (const eng::Call& call : b->onClick) {
        const eng::Object* target = w.get(call.target);
        const std::size_t dot = call.method.find('.');
        if (!target || dot == std::string::npos) continue;
        const eng::Component* c = target->getByTypeName(call.method.substr(0, dot));
        if (c && c->methods().dismisses(std::string_view(call.method).substr(dot + 1))) return true;
    }
    return false;
}

int levelIndex(std::string_view screen) {
    return startsWith(screen, "Level") ? std::stoi(std::string(screen.substr(5))) : -1;
}

} // namespace

Bot::Bot(eng::World& world, BotSettings settings)
    : world_(world), settings_(settings), view_(world), finger_(world), random_(settings.seed) {}

void Bot::trace(const std::string& detail) {
    if (auto* t = world_.services().trace) t->event("autoplay", detail);
}

void Bot::tick() {
    finger_.tick();
    if (finished_ || !finger_.idle() || world_.time() + 1e-9 < nextLook_) return;
    if (beforeMove_ && !hookRan_) {
        hookRan_ = true;
        beforeMove_(finger_);
        if (!finger_.idle()) {
            // Past the double-tap interval, so the bot's press is its own.
            finger_.rest(eng::InputSystem::kDoubleTapSeconds + 0.1);
            finger_.tick();
            return;
        }
    }
    hookRan_ = false;
    Move m;
    {
        TreeView::Look look(view_); // deciding moves nothing
        m = decide();
    }
    if (m.kind == Move::Kind::None) {
        nextLook_ = world_.time() + settings_.pacing.waitStep;
        return;
    }
    perform(m);
}

void Bot::perform(const Move& m) {
    ++moves_;
    const Pacing& p = settings_.pacing;
    if (m.kind == Move::Kind::Tap) {
        trace("tap " + m.what->name);
        finger_.tap(view_.centre(*m.what), p.tapHold);
    } else {
        trace("drag " + m.what->name + " onto " + m.onto->name);
        finger_.drag(view_.centre(*m.what), view_.centre(*m.onto), p.dragSeconds, p.dragMoves);
    }
    finger_.rest(m.pauseAfter >= 0 ? m.pauseAfter : p.pause);
    finger_.tick();
}

Bot::Move Bot::tap(eng::Object* o, double pauseAfter) {
    Move m;
    if (!o) return m;
    m.kind = Move::Kind::Tap;
    m.what = o;
    m.pauseAfter = pauseAfter;
    return m;
}

Bot::Move Bot::drag(eng::Object* o, eng::Object* onto, double pauseAfter) {
    if (settings_.tapsOnly) return tap(o, pauseAfter); // the thing rides there by itself
    Move m;
    if (!o || !onto) return m;
    m.kind = Move::Kind::Drag;
    m.what = o;
    m.onto = onto;
    m.pauseAfter = pauseAfter;
    return m;
}

// The screen changed: forget what was remembered of the last one, and count a visit that ended
// with its home button.
void Bot::noteScreen(eng::Object* root) {
    eng::ObjectId id = root ? root->id() : eng::ObjectId{};
    if (id == screen_) return;
    screen_ = id;
    if (homeTappedOn_ && homeTappedOn_ != id) {
        if (homeStore_ == visitsDone_) {
            trace("store " + std::to_string(homeStore_ + 1) + " done");
            ++visitsDone_;
        }
        homeTappedOn_ = {};
        homeStore_ = -1;
    }
    picked_.clear();
    walk_ = 1;
    walked_ = false;
    bounces_ = 0;
    coin_ = 0;
    coinsPaid_ = 0;
    keysTyped_ = 0;
    enteredAt_ = -1;
}

Bot::Move Bot::decide() {
    eng::Object* root = view_.screenRoot();
    noteScreen(root);
    std::string screen = root ? root->name : std::string();
    Move m;
    if (eng::Object* night = view_.tappable("restNight"))
        m = rest(*night);
    else if (screen == "MainMenu")
        m = playMenu();
    else if (screen == "Selection")
        m = playSelection();
    else if (int store = levelIndex(screen); store >= 0)
        m = playLevel(*root, store);
    if (m.kind != Move::Kind::None) return m;
    return closeWhatCovers();
}

// The top-most closer a finger can reach.
Bot::Move Bot::closeWhatCovers() {
    std::vector<eng::Object*> closers = view_.all(isCloser);
    for (auto it = closers.rbegin(); it != closers.rend(); ++it)
        if (view_.onScreen(**it) && view_.reachable(**it)) return tap(*it);
    return {};
}

// The day's play time is up: the resting screen stands over the game, and nothing on it leads
// anywhere a child can reach. The bot touches the night once, as a child would, and ends.
Bot::Move Bot::rest(eng::Object& night) {
    if (!touchedNight_) {
        touchedNight_ = true;
        return tap(&night);
    }
    finished_ = true;
    rested_ = true;
    trace("resting: play time is up after " + std::to_string(visitsDone_) +
          (visitsDone_ == 1 ? " store" : " stores"));
    return {};
}

Bot::Move Bot::playMenu() {
    return tap(view_.tappable("playButton"));
}

Bot::Move Bot::playSelection() {
    eng::Object* stores = view_.find("Stores");
    std::vector<eng::Object*> cards;
    if (stores)
        cards = view_.children(*stores,
                               [](const eng::Object& o) { return endsWith(o.name, "Storebtn"); });
    if (visitsDone_ >= settings_.stores) {
        // The last visit is over once the selection is back with nothing over it.
        if (!cards.empty() && view_.reachable(*cards.front())) {
            finished_ = true;
            trace("finished " + std::to_string(visitsDone_) + " stores");
        }
        return {};
    }
    if (cards.size() <= static_cast<std::size_t>(visitsDone_)) return {};
    eng::Object* card = cards[static_cast<std::size_t>(visitsDone_)];
    if (!view_.onScreen(*card) || !view_.reachable(*card)) return {};
    return tap(card);
}

// The level's phase says which step is on; what to press comes from the level's references.
Bot::Move Bot::playLevel(eng::Object& level, int store) {
    const HandbagStore* s = level.get<HandbagStore>();
    if (!s) return {};
    switch (s->phase()) {
    case LevelPhase::Shopping:
    case LevelPhase::ListDone: // the checkout comes by itself
        if (eng::Object* panel = shown(s->shoppingPanel)) return shop(*panel);
        return {};
    case LevelPhase::Scanning:
        return scan(*s);
    case LevelPhase::ChoosingPayment:
        return choosePayment(*s);
    case LevelPhase::Paying:
        return s->payment() == Payment::Cash ? payCash(*s) : payCard(*s);
    case LevelPhase::Bagging:
    case LevelPhase::Done:
        if (shown(s->finalPanel)) return finish(*s, store);
        return {};
    }
    return {};
}

eng::Object* Bot::shown(eng::ObjectId id) const {
    eng::Object* o = world_.get(id);
    return o && o->activeInHierarchy() && !o->removalPending() ? o : nullptr;
}

eng::Object* Bot::tappable(eng::ObjectId id) const {
    eng::Object* o = shown(id);
    return o && view_.onScreen(*o) && view_.reachable(*o) ? o : nullptr;
}

Bot::Move Bot::shop(eng::Object& panel) {
    eng::Object* task = view_.find("taskText", &panel);
    std::optional<int> left = task ? view_.number(*task) : std::nullopt;
    if (!left || *left <= 0) return {}; // the list is done: the checkout comes by itself
    std::vector<eng::Object*> goods = view_.all([&](const eng::Object& o) {
        return startsWith(o.name, "purseButton") && o.get<eng::Button>();
    });
    std::vector<eng::Object*> inReach, fresh;
    for (eng::Object* g : goods) {
        if (!view_.onScreen(*g, 40) || !view_.reachable(*g)) continue;
        inReach.push_back(g);
        if (!picked_.count(g->name)) fresh.push_back(g);
    }
    // A child takes something new in sight and walks on when everything in sight is taken;
    // where walking leads nowhere either way, it takes something again.
    eng::Object* scroll = view_.find("scroll", &panel);
    float scrollX = scroll ? scroll->worldPosition().x : 0;
    if (walked_) {
        if (scrollX != lastScrollX_)
            bounces_ = 0;
        else {
            walk_ = -walk_;
            ++bounces_;
        }
        walked_ = false;
    }
    if (fresh.empty() && bounces_ < 2) {
        for (int side = 0; side < 2; ++side, walk_ = -walk_) {
            if (eng::Object* arrow = view_.tappable(walk_ > 0 ? "nextbtn" : "prevbtn", &panel)) {
                walked_ = true;
                lastScrollX_ = scrollX;
                return tap(arrow);
            }
        }
    }
    std::vector<eng::Object*>& choice = !fresh.empty() ? fresh : inReach;
    if (choice.empty()) return {};
    std::uniform_int_distribution<std::size_t> pick(0, choice.size() - 1);
    eng::Object* good = choice[pick(random_)];
    picked_.insert(good->name);
    return tap(good);
}

Bot::Move Bot::payCard(const HandbagStore& level) {
    eng::Object* pad = shown(level.keyPad);
    if (!pad) return drag(tappable(level.card), shown(level.terminal));
    if (enteredAt_ >= 0) {
        if (world_.time() - enteredAt_ < 4) return {};
        // Nothing came of it: start again.
        enteredAt_ = -1;
        keysTyped_ = 0;
        return tap(view_.tappable("clearKey", pad));
    }
    if (keysTyped_ < 4) {
        static const char* kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
        std::uniform_int_distribution<int> digit(0, 9);
        if (eng::Object* key = view_.tappable(kDigits[digit(random_)], pad)) {
            ++keysTyped_;
            return tap(key);
        }
        return {};
    }
    if (eng::Object* enter = view_.tappable("enterKey", pad)) {
        enteredAt_ = world_.time();
        return tap(enter);
    }
    return {};
}

Bot::Move Bot::payCash(const HandbagStore& level) {
    eng::Object* cash = shown(level.OnCash);
    if (!cash) return {};
    // Ten coins pay; then the child waits for the bag, and pays on only if nothing came.
    if (coinsPaid_ >= 10 && world_.time() - lastCoinAt_ < 4) return {};
    if (coinsPaid_ >= 10) coinsPaid_ = 0;
    for (int tries = 0; tries < 10; ++tries) {
        coin_ = coin_ % 10 + 1;
        if (eng::Object* c = view_.tappable("coin" + std::to_string(coin_), cash)) {
            ++coinsPaid_;
            lastCoinAt_ = world_.time();
            return tap(c);
        }
    }
    return {};
}

Bot::Move Bot::choosePayment(const HandbagStore& level) {
    eng::Object* choice = shown(level.paymentSelection);
    if (!choice) return {};
    Move m = tap(view_.tappable(payments_ % 2 == 0 ? "cashButton" : "cardButton", choice));
    if (m.kind != Move::Kind::None) ++payments_;
    return m;
}

Bot::Move Bot::scan(const HandbagStore& level) {
    eng::Object* cart = shown(level.ShoppingCart);
    // Drop places need not take the pointer themselves: what lands on them is what counts.
    eng::Object* scanner = shown(level.scanner);
    if (!cart || !scanner || !view_.onScreen(*scanner)) return {};
    std::vector<eng::Object*> items = view_.children(*cart, isCopy);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (view_.onScreen(**it) && view_.reachable(**it))
            return drag(*it, scanner, settings_.pacing.afterScan);
    return {};
}

Bot::Move Bot::finish(const HandbagStore& level, int store) {
    if (eng::Object* home = tappable(level.homebtn)) {
        homeTappedOn_ = screen_;
        homeStore_ = store;
        return tap(home);
    }
    eng::Object* desk = shown(level.GetObject);
    eng::Object* bag = shown(level.shoppingBag);
    if (!desk || !bag) return {};
    for (eng::Object* item : view_.children(*desk, isCopy))
        if (view_.onScreen(*item) && view_.reachable(*item)) return drag(item, bag);
    return {};
}

} // namespace game::autoplay
