/*
 * Gathers frame time in memory, moves whole seconds into the day's ledger, and watches the
 * navigator to decide when the resting screen comes up. Each update settles the calendar day
 * first, then adds and saves time, and looks at the screens last, so the limit is checked against
 * the current day and count. Totals read from here are the ledger's plus the unsaved seconds.
 */
#include "game/parents/play_clock.hpp"

#include "engine/core/world.hpp"
#include "game/parents/family_records.hpp"
#include "game/parents/play_time_ledger.hpp"
#include "game/parents/pref_values.hpp"
#include "game/parents/progress_ledger.hpp"
#include "game/parents/resting_screen.hpp"
#include "game/parents/world_lookup.hpp"
#include "game/shell/navigation_manager.hpp"
#include "game/shell/parents_corner.hpp"

#include <algorithm>
#include <cmath>

namespace game {

void PlayClock::describe(eng::Fields<PlayClock>& f) {
    f.field("restingScreen", &PlayClock::restingScreen)
        .required()
        .field("saveEverySeconds", &PlayClock::saveEverySeconds)
        .above(0, 3600);
}

PlayClock* PlayClock::find(eng::World& world) {
    // The clock registers in awake; the search finds one that has not registered yet.
    if (PlayClock* clock = registeredOrNull<PlayClock>(world)) return clock;
    return world.findFirst<PlayClock>();
}

int PlayClock::limitMinutes(const eng::Preferences& prefs) {
    int stored = prefs.getInt(kLimitKey);
    if (stored <= 0) return 0;
    // The choices must stay in ascending order for this: a stored 12 reads as 15, a stored 45 as
    // 30.
    for (int choice : kLimitChoices)
        if (choice >= stored) return choice;
    return kLimitChoices.back();
}

void PlayClock::setLimitMinutes(int minutes) {
    eng::Preferences& prefs = *world().services().prefs;
    save(); // the time played so far counts under the old setting
    // A number that is not among the choices switches the limit off; it is not rounded up as in
    // limitMinutes.
    int chosen = 0;
    for (int choice : kLimitChoices)
        if (choice == minutes) chosen = choice;
    setIfChanged(prefs, kLimitKey, chosen);
}

int PlayClock::secondsToday() const {
    auto& prefs = *world().services().prefs;
    // The unsaved part is cut to whole seconds, so 7.9 adds 7.
    return PlayTimeLedger(prefs, day_).secondsToday() + static_cast<int>(unsaved_);
}

int PlayClock::secondsOverDays(int days) const {
    auto& prefs = *world().services().prefs;
    return PlayTimeLedger(prefs, day_).secondsOverDays(days) + static_cast<int>(unsaved_);
}

bool PlayClock::timeUp() const {
    int limit = limitMinutes(*world().services().prefs);
    return limit > 0 && secondsToday() >= limit * 60;
}

bool PlayClock::restsNow(eng::World& world) {
    PlayClock* clock = find(world);
    return clock && clock->timeUp();
}

void PlayClock::grantOneMoreVisit() {
    // The grant lasts until a level has been entered and the selection is on top again;
    // watchScreens moves it through these steps.
    extra_ = Extra::Granted;
}

void PlayClock::awake() {
    eng::registerOrRemoveDuplicate(*this);
    day_ = eng::localDay(world().services().clock->localSeconds());
}

void PlayClock::start() {
    followCalendar();
}

bool PlayClock::keeping() const {
    eng::World& w = world();
    return familyRecords(w).progress || limitMinutes(*w.services().prefs) > 0;
}

// Play time is the child's: a grown-up in the parents' corner and a child at rest do not use it.
bool PlayClock::counting() const {
    eng::World& w = world();
    return w.services().onScreen && !topLevelWith<ParentsCorner>(w) && !RestingScreen::shown(w);
}

void PlayClock::followCalendar() {
    std::int64_t today = eng::localDay(world().services().clock->localSeconds());
    if (today == day_) return;
    // This has to come before day_ changes, because save writes to the day held there.
    save(); // what was played before midnight counts for the day before
    day_ = today;
}

void PlayClock::save() {
    // With 15.4 seconds waiting, 15 are written and 0.4 stays for the next save.
    int whole = static_cast<int>(std::floor(unsaved_));
    if (whole <= 0) return;
    // The seconds are taken off even when nothing is kept, so a limit set later does not count
    // play from before it.
    unsaved_ -= whole;
    if (!keeping()) return;
    PlayTimeLedger(*world().services().prefs, day_).addSeconds(whole);
}

void PlayClock::update() {
    eng::World& w = world();
    followCalendar();
    const bool onScreen = w.services().onScreen;
    if (counting()) unsaved_ += w.deltaTime();
    // Leaving the screen saves once, on the frame where the flag turns from true to false.
    if (unsaved_ >= saveEverySeconds || (wasOnScreen_ && !onScreen)) save();
    wasOnScreen_ = onScreen;
    watchScreens();
}

// Each screen the navigator enters: a store visit begun, the selection after one, and the
// resting screen in the selection's place while time is up.
void PlayClock::watchScreens() {
    eng::World& w = world();
    NavigationManager* nav = registeredOrNull<NavigationManager>(w);
    if (!nav || nav->navigationStack.empty()) return;
    const GameScene top = nav->navigationStack.back();
    // A change in the stack's length marks a new entry, so a visit is counted once although this
    // runs every frame.
    if (nav->navigationStack.size() != screensSeen_) {
        screensSeen_ = nav->navigationStack.size();
        if (isLevel(top)) {
            if (familyRecords(w).progress) countVisitBegun(*w.services().prefs);
            if (extra_ == Extra::Granted) extra_ = Extra::InVisit;
        } else if (top == GameScene::SELECTION && extra_ == Extra::InVisit) {
            extra_ = Extra::None;
        }
    }
    // Checked on every frame, not only on entry, so a limit reached or set while the selection is
    // up also takes effect.
    if (top == GameScene::SELECTION && extra_ == Extra::None && timeUp() &&
        !RestingScreen::shown(w)) {
        save();
        RestingScreen::show(w, restingScreen);
    }
}

} // namespace game
