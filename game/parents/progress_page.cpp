/*
 * Fills the page's texts and chart from the stored figures, once at start and then about once a
 * second. Each refresh reads everything anew: the totals first, then seven days of seconds, with
 * today's replaced by the play clock's live count. The same seven numbers feed the today and week
 * lines and the bars, so these agree with each other.
 */
#include "game/parents/progress_page.hpp"

#include "engine/core/world.hpp"
#include "game/parents/play_clock.hpp"
#include "game/parents/play_time_ledger.hpp"
#include "game/parents/progress_ledger.hpp"
#include "game/parents/progress_texts.hpp"
#include "game/shell/stores.hpp"

#include <algorithm>
#include <array>

namespace game {

namespace {

// In world time; it spares reading the store and setting the texts on every frame.
constexpr double kRefreshSeconds = 1;

} // namespace

void ProgressPage::describe(eng::Fields<ProgressPage>& f) {
    f.field("stores", &ProgressPage::stores)
        .required()
        .field("visits", &ProgressPage::visits)
        .required()
        .field("goods", &ProgressPage::goods)
        .required()
        .field("coins", &ProgressPage::coins)
        .required()
        .field("today", &ProgressPage::today)
        .required()
        .field("week", &ProgressPage::week)
        .required()
        .field("dayBars", &ProgressPage::dayBars)
        .field("dayMinutes", &ProgressPage::dayMinutes)
        .field("dayNames", &ProgressPage::dayNames)
        .field("tallestBar", &ProgressPage::tallestBar)
        .above(0, 720);
}

void ProgressPage::update() {
    if (world().time() >= nextRefresh_) refresh();
}

void ProgressPage::refresh() {
    eng::World& w = world();
    // Set from the current time, not from the previous due time, so a long pause brings one
    // refresh and not a run of them.
    nextRefresh_ = w.time() + kRefreshSeconds;
    eng::Preferences& prefs = *w.services().prefs;
    ProgressFigures figures = readProgress(prefs);
    need(stores, "stores")
        .setText(storesFinishedText(w, figures.storesFinished, static_cast<int>(kStores.size())));
    need(visits, "visits").setText(visitsText(w, figures.visits, figures.visitsFinished));
    need(goods, "goods").setText(std::to_string(figures.goods));
    need(coins, "coins").setText(std::to_string(figures.coins));

    // Today's count goes on while the page is up only if a child plays under it; the clock
    // adds what it has not saved yet.
    const std::int64_t day = eng::localDay(w.services().clock->localSeconds());
    // Reading as of today needs no roll, so the page shows the right days without writing.
    PlayTimeLedger ledger(prefs, day);
    std::array<int, PlayTimeLedger::kDays> days{};
    for (int d = 0; d < PlayTimeLedger::kDays; ++d)
        days[static_cast<std::size_t>(d)] = ledger.secondsOn(d);
    // Without a clock the ledger's saved count stands.
    if (PlayClock* clock = PlayClock::find(w)) days[0] = clock->secondsToday();
    int sum = 0;
    for (int s : days)
        sum += s;
    need(today, "today").setText(minutesText(w, days[0] / 60));
    // Seconds are summed before dividing: seven days of 50 seconds make 350, shown as 5 minutes,
    // although each day alone shows 0.
    need(week, "week").setText(minutesText(w, sum / 60));

    // The floor of 60 avoids dividing by zero in an empty week and keeps short play low: if 30
    // seconds is the most, its bar is half of tallestBar.
    const int most = std::max(60, *std::max_element(days.begin(), days.end()));
    for (std::size_t i = 0; i < dayBars.size() && i < days.size(); ++i) {
        // With seven days, bar 0 takes days[6] and bar 6 takes days[0].
        const int seconds = days[days.size() - 1 - i]; // bars run from six days ago to today
        if (eng::Object* bar = w.get(dayBars[i])) {
            float h = tallestBar * static_cast<float>(seconds) / static_cast<float>(most);
            // At least 4 pixels, so a day without play still shows a stub.
            bar->rect().sizeDelta.y = std::max(4.0f, h);
        }
        // The label lists may be shorter than the bars, but labels beyond the last bar are not
        // filled.
        if (i < dayMinutes.size())
            if (eng::Object* label = w.get(dayMinutes[i]))
                if (auto* t = label->get<eng::Text>()) t->setText(std::to_string(seconds / 60));
        const auto daysAgo = static_cast<std::int64_t>(days.size() - 1 - i);
        if (i < dayNames.size())
            if (eng::Object* label = w.get(dayNames[i]))
                if (auto* t = label->get<eng::Text>())
                    t->setText(chartDayText(w, day - daysAgo, daysAgo == 0));
    }
}

} // namespace game
