// ProgressPage: the grown-up's page of what was played on this device, opened from the parents'
// corner: stores finished (of ten), visits begun and finished, goods bought, coins counted, and
// the minutes played today, over the last seven days and on each of them (a bar a day, today
// on the right). It reads the preferences store and the play clock; it writes nothing.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace game {

class ProgressPage : public eng::ComponentOf<ProgressPage> {
  public:
    static constexpr const char* kTypeName = "ProgressPage";
    static void describe(eng::Fields<ProgressPage>& f);

    eng::CompRef<eng::Text> stores;
    eng::CompRef<eng::Text> visits;
    eng::CompRef<eng::Text> goods;
    eng::CompRef<eng::Text> coins;
    eng::CompRef<eng::Text> today;
    eng::CompRef<eng::Text> week;
    eng::CompList<eng::Image> dayBars;   // six days ago … today
    eng::CompList<eng::Text> dayMinutes; // the minutes above each bar
    eng::CompList<eng::Text> dayNames;   // the weekday under each bar, "today" under the last
    float tallestBar = 160;              // canvas pixels, for the most-played day

    void start() override { refresh(); }
    void update() override;

  private:
    void refresh();
    double nextRefresh_ = 0;
};

} // namespace game
