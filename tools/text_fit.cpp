// Checks that every text of the content fits its box in every language the content ships,
// measured with the content's own font as the window draws it, and names each one that does not:
//
//   text_fit CONTENT_DIR
//
// It measures every Text that names a message, and the texts the game composes from messages:
// the parental gate's question (its prompt with the three widest number words), the words in an
// on/off switch, the card reader's thanks and amounts, the store's earnings (the widest amounts
// the game shows: nine goods of 60 at most, five digits typed), the progress page's figures and
// days and the resting screen's line (with three-digit numbers, in each plural form). Exit 0 when
// all fit, 1 naming those that do not, 3 when the content is broken.
#include "engine/core/world.hpp"
#include "engine/text/messages.hpp"
#include "engine/ui/text.hpp"
#include "game/checkout/payment_method.hpp"
#include "game/parents/progress_page.hpp"
#include "game/parents/progress_texts.hpp"
#include "game/parents/resting_screen.hpp"
#include "game/shell/on_off_switch.hpp"
#include "game/shell/parental_gate.hpp"
#include "game/store/handbag_store.hpp"
#include "game/text/money_text.hpp"
#include "platform/boot/game_boot.hpp"
#include "text/text_measure.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

// A text the game may show in a box, in the language chosen now.
struct Label {
    const eng::Object* box;
    const eng::Text* style;
    std::string what; // the message key, or how the text is made
    std::function<std::string(eng::World&)> text;
};

std::string pathOf(const eng::Object& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name : o.name;
}

std::vector<std::string> split(std::string_view words) {
    std::vector<std::string> out(1);
    for (char c : words) {
        if (c == ',')
            out.emplace_back();
        else if (c != ' ' || !out.back().empty())
            out.back() += c;
    }
    return out;
}

const eng::Text* textAt(eng::World& world, eng::ObjectId id) {
    const eng::Object* o = world.get(id);
    return o ? o->get<eng::Text>() : nullptr;
}

void addLabel(std::vector<Label>& labels, const eng::Text* t, std::string what,
              std::function<std::string(eng::World&)> text) {
    if (t) labels.push_back({&t->object(), t, std::move(what), std::move(text)});
}

// The texts made in code from messages, by the component that makes them.
void composedLabels(eng::World& world, const eng::Object& o, std::vector<Label>& labels,
                    tools::TextMeasure& measure) {
    if (auto* gate = o.get<game::ParentalGate>()) {
        const eng::Text* question = textAt(world, gate->question.object);
        addLabel(labels, question, gate->prompt + " with the widest three of " + gate->digitWords,
                 [gate, question, &measure](eng::World& w) {
                     std::vector<std::string> words = split(eng::message(w, gate->digitWords));
                     auto width = [&](const std::string& s) {
                         tools::Extent e;
                         std::string error;
                         measure.measure(s, static_cast<int>(question->fontSize), question->bold,
                                         100000, e, error);
                         return e.width;
                     };
                     std::sort(words.begin(), words.end(),
                               [&](auto& a, auto& b) { return width(a) > width(b); });
                     std::string spelled;
                     for (std::size_t i = 0; i < words.size() && i < 3; ++i)
                         spelled += (i ? ", " : "") + words[i];
                     std::string text(eng::message(w, gate->prompt));
                     if (auto at = text.find("{digits}"); at != std::string::npos)
                         text.replace(at, 8, spelled);
                     return text;
                 });
    }
    if (auto* sw = o.get<game::OnOffSwitch>()) {
        const eng::Text* state = textAt(world, sw->state.object);
        for (const std::string* key : {&sw->wordOn, &sw->wordOff})
            addLabel(labels, state, *key,
                     [key](eng::World& w) { return std::string(eng::message(w, *key)); });
    }
    if (auto* pay = o.get<game::PaymentMethod>()) {
        const eng::Text* display = textAt(world, pay->Inputfield.object);
        addLabel(labels, display, pay->thanks,
                 [pay](eng::World& w) { return std::string(eng::message(w, pay->thanks)); });
        addLabel(labels, display,
                 "the widest amount typed (" + std::string(game::kAmountMessage) + ")",
                 [](eng::World& w) { return game::moneyText(w, "88888", false); });
    }
    if (auto* page = o.get<game::ProgressPage>()) {
        addLabel(labels, textAt(world, page->stores.object), "progress.stores_of (10 of 10)",
                 [](eng::World& w) { return game::storesFinishedText(w, 10, 10); });
        addLabel(labels, textAt(world, page->visits.object), "progress.visits_counts (888, 888)",
                 [](eng::World& w) { return game::visitsText(w, 888, 888); });
        // Each plural form at its widest (881, 882 and 888 are one, few and other in Ukrainian).
        for (const eng::CompRef<eng::Text>* row : {&page->today, &page->week})
            for (int minutes : {881, 882, 888})
                addLabel(labels, textAt(world, row->object),
                         "progress.minutes (" + std::to_string(minutes) + ")",
                         [minutes](eng::World& w) { return game::minutesText(w, minutes); });
        // The seven weekdays under every bar, and "today" under the last.
        for (std::size_t i = 0; i < page->dayNames.size(); ++i)
            for (int day = 0; day < 8; ++day)
                if (day < 7 || i + 1 == page->dayNames.size())
                    addLabel(labels, textAt(world, page->dayNames[i]),
                             day < 7 ? "the weekday of day " + std::to_string(day)
                                     : std::string("progress.chart_today"),
                             [day](eng::World& w) { return game::chartDayText(w, day, day == 7); });
    }
    if (auto* rest = o.get<game::RestingScreen>()) {
        const eng::Text* played = textAt(world, rest->playedText.object);
        for (int limit : {0, 120})
            addLabel(labels, played, limit ? "rest.played_limit" : "rest.played_no_limit",
                     [limit](eng::World& w) { return game::playedTodayText(w, 888, limit); });
    }
    if (auto* store = o.get<game::HandbagStore>()) {
        addLabel(labels, textAt(world, store->GetText.object),
                 "the widest earnings (" + std::string(game::kAmountMessage) + ")",
                 [](eng::World& w) { return game::moneyText(w, "888", true); });
    }
}

void collect(eng::World& world, const eng::Object& o, std::vector<Label>& labels,
             tools::TextMeasure& measure) {
    if (const auto* t = o.get<eng::Text>(); t && !t->messageKey().empty()) {
        const std::string key = t->messageKey();
        addLabel(labels, t, key,
                 [key](eng::World& w) { return std::string(eng::message(w, key)); });
    }
    composedLabels(world, o, labels, measure);
    for (const eng::Object* child : o.children())
        collect(world, *child, labels, measure);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: text_fit CONTENT_DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    eng::Services services;
    eng::World world(services);
    host::BootedGame game = host::bootGame(dir, world);
    if (!game.ok) {
        host::printProblems(game, dir, std::cerr);
        return 3;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::cerr << "text_fit: cannot start SDL_ttf: " << TTF_GetError() << "\n";
        return 2;
    }
    int status = 0;
    {
        tools::TextMeasure measure(game.fontPath);
        std::vector<Label> labels;
        for (const eng::Object* root : world.templateRoots())
            collect(world, *root, labels, measure);
        const auto& languages = eng::messages(world).languages();
        std::size_t checks = 0, misfits = 0;
        for (const eng::Language& language : *languages) {
            eng::messages(world).choose(language.code);
            for (const Label& label : labels) {
                const eng::Vec2 box = label.box->rectSize();
                const std::string text = label.text(world);
                const int boxWidth = static_cast<int>(std::floor(box.x));
                tools::Extent e;
                std::string error;
                if (!measure.measure(text, static_cast<int>(std::lround(label.style->fontSize)),
                                     label.style->bold, boxWidth, e, error)) {
                    std::cerr << "text_fit: " << error << "\n";
                    return 2;
                }
                ++checks;
                if (e.height <= box.y + 0.5f && e.widestWord <= boxWidth) continue;
                ++misfits;
                std::cout << "lang/" << language.code << ".po"
                          << ": " << pathOf(*label.box) << ": " << label.what << ": \"" << text
                          << "\" needs " << std::max(e.width, e.widestWord) << " x " << e.height
                          << " px at " << label.style->fontSize << " px; its box is " << boxWidth
                          << " x " << static_cast<int>(box.y) << "\n";
            }
        }
        if (misfits > 0) {
            std::cout << "text_fit: " << misfits << " of " << checks
                      << " texts do not fit their boxes with " << game.fontPath << "\n";
            status = 1;
        } else {
            std::cout << "text_fit: all " << checks << " texts fit in " << languages->size()
                      << " languages\n";
        }
    }
    TTF_Quit();
    SDL_Quit();
    return status;
}
