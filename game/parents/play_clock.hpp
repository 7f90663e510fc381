// PlayClock: counts the time a child plays, each day, and keeps the grown-up's limit on it.
// One lives in the boot scene. It counts the frames' time while the game is on screen (the
// host says when it is hidden, minimised or in the background) and no grown-up screen or
// resting screen is up, and adds it to today's count in the preferences every `saveEverySeconds`,
// when the game leaves the screen and when a visit ends, so a restart on the same day goes on
// from there; a new day on the device's calendar starts the count again.
//
// The limit is the preference "playLimitMinutes": 0 (off, as a fresh store reads) or 10, 15,
// 20 or 30. Once today's count reaches it, a visit still ends as usual at home, with no ad
// after it, and the resting screen (the template `restingScreen`) takes the place of the store
// selection, traced `notice timeUp`, whenever the selection would show. A grown-up who has
// answered the gate may grant one more visit: the selection then works until a visit has been
// begun and left.
//
// It also counts each visit begun for the progress page, when "familyRecords" keeps progress.
#pragma once

#include "engine/core/component.hpp"
#include "engine/platform/services.hpp"
#include "game/shell/game_scene.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

class PlayClock : public eng::ComponentOf<PlayClock> {
  public:
    static constexpr const char* kTypeName = "PlayClock";
    static void describe(eng::Fields<PlayClock>& f);

    static constexpr const char* kLimitKey = "playLimitMinutes";
    static constexpr std::array<int, 5> kLimitChoices = {0, 10, 15, 20, 30};

    eng::ObjectId restingScreen; // the resting screen's template
    float saveEverySeconds = 15; // the most play a crash can lose

    // The registered one, or null when the boot scene has none.
    static PlayClock* find(eng::World& world);
    // The limit in minutes, 0 for off. A stored value that is not one of the choices (a damaged
    // file) counts as the next choice above it, and as 30 above that.
    static int limitMinutes(const eng::Preferences& prefs);
    void setLimitMinutes(int minutes);

    int secondsToday() const;
    int secondsOverDays(int days) const;
    bool timeUp() const;
    // True once time is up when the selection would show: no ad, the resting screen instead.
    static bool restsNow(eng::World& world);

    void grantOneMoreVisit();
    // A visit ended at home: today's count is saved at once.
    void visitEnded() { save(); }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override { save(); }

  private:
    enum class Extra { None, Granted, InVisit };

    bool keeping() const; // minutes are kept: progress is kept or a limit is set
    bool counting() const;
    void followCalendar();
    void save();
    void watchScreens();

    double unsaved_ = 0;   // seconds played since the last save
    std::int64_t day_ = 0; // the local day counted, from the device's calendar
    bool wasOnScreen_ = true;
    std::size_t screensSeen_ = 0; // entries of the navigator's history seen so far
    Extra extra_ = Extra::None;
};

} // namespace game
