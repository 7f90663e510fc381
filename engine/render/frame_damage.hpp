// What changed on screen from one display list to the next, for a host that keeps its last
// picture and repaints only the changed parts (the web page, whose full repaints of a
// device-resolution canvas cost more than the game's whole frame). A command that is new,
// gone, moved or changed in any way that shows damages its box in the old and the new list;
// the host repaints the damaged rectangles with every command that overlaps them, in order.
#pragma once

#include "engine/core/math.hpp"
#include "engine/render/display_list.hpp"

#include <string>
#include <vector>

namespace eng {

// The screen area a command can paint: its rotated box, and for text a margin for lines that
// run past the box (a long word, more lines than fit).
Rect paintedBounds(const DrawCommand& command);

class FrameDamage {
  public:
    // Compares `list` with the list of the previous call and keeps a copy of it. The
    // rectangles (content pixels, at most kMostRects, overlapping ones merged) are empty when
    // nothing changed and the whole screen on the first call and after repaintAll().
    const std::vector<Rect>& update(const DisplayList& list, Vec2 screenSize);
    // The next update damages the whole screen (the host's picture was lost or resized).
    void repaintAll() { whole_ = true; }
    // Whether command `index` of the list given to the last update overlaps the damage.
    bool touchesDamage(std::size_t index) const;
    // How many leading commands of the last update's list are the same as the list's before
    // (0 when it damaged the whole screen).
    std::size_t unchangedFront() const { return front_; }
    // Whether the last update damaged the whole screen.
    bool wholeScreen() const { return wholeScreen_; }

    static constexpr std::size_t kMostRects = 8;
    static constexpr std::size_t kLookAhead = 8; // commands come or go in runs of at most this

  private:
    void damage(const Rect& r);
    void alignMiddles(const std::vector<DrawCommand>& now, std::size_t start, std::size_t nowEnd,
                      std::size_t lastEnd);
    void keep(const DisplayList& list);

    bool whole_ = true;
    bool wholeScreen_ = false;
    std::size_t front_ = 0;
    std::vector<Rect> rects_;
    std::vector<Rect> bounds_;     // of each command of the last list
    std::vector<Rect> lastBounds_; // of each command of the list before
    std::vector<DrawCommand> last_;
    std::string lastTexts_; // the texts of last_, which point into it
};

} // namespace eng
