// One touch on a freshly booted game brought to a stop of the screen tour, watched against the
// same game left alone: whether the touch was answered with a sound and with a movement.
#pragma once

#include "engine/core/math.hpp"
#include "platform/headless/screen_tour.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace touch {

// What a child could touch at a stop: the centre of every drawn thing on the screen.
struct Target {
    std::string path; // the object that drew it
    eng::Vec2 at;     // content pixels
};

struct Answer {
    bool sound = false;    // a sound started that would not have
    bool movement = false; // something drawn moved, grew, turned or faded otherwise
    std::string heard;     // the first such sound's trace line
};

class Probe {
  public:
    Probe(std::string contentDir, const host::TourStop& stop);

    // The drawn things at the stop, one target per object whose centre is on the screen.
    // Empty with `problem` set when the game cannot be brought there.
    std::vector<Target> targets();
    std::optional<Answer> touch(eng::Vec2 at);
    const std::string& problem() const { return problem_; }

  private:
    struct Drawn {
        eng::Vec2 centre, size;
        float rotation;
        std::uint8_t alpha;
    };
    struct Frame {
        std::vector<Drawn> drawn;
        std::vector<std::string> sounds; // started during this frame
    };
    std::vector<Frame> watch(const eng::Vec2* tapAt);

    std::string contentDir_;
    host::TourStop stop_;
    std::string problem_;
    std::vector<Frame> alone_; // the game left alone after the stop, frame by frame
};

} // namespace touch
