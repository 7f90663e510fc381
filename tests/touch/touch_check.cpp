// Taps the centre of every drawn thing on every screen of the game (the stops of the screen
// tour: menu, gate, corner, selection, floor, checkout, payment choice, both pads, final panel,
// home button, ad), each on a freshly started game, and fails on any touch that is not answered
// by both a sound and a movement, as a child expects of everything they touch.
//
//   touch_check [--content DIR] [--stop NAME]
//
// Prints every touch that was not answered, the counts per stop, and exits 1 if any.
#include "tests/touch/touch_probe.hpp"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string content = SHOPALONG_CONTENT_DIR, only;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--content")
            content = argv[i + 1];
        else if (arg == "--stop")
            only = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: touch_check [--content DIR] [--stop NAME]\n");
            return 2;
        }
    }
    int touches = 0, silent = 0;
    for (const host::TourStop& stop : host::screenTour()) {
        if (!only.empty() && stop.name != only) continue;
        touch::Probe probe(content, stop);
        std::vector<touch::Target> targets = probe.targets();
        if (!probe.problem().empty()) {
            std::printf("touch check: %s: %s\n", stop.name.c_str(), probe.problem().c_str());
            return 1;
        }
        int unanswered = 0;
        for (const touch::Target& t : targets) {
            std::optional<touch::Answer> a = probe.touch(t.at);
            ++touches;
            if (a && a->sound && a->movement) continue;
            ++unanswered;
            std::printf("touch check: %s: %s at %.0f,%.0f: %s\n", stop.name.c_str(), t.path.c_str(),
                        t.at.x, t.at.y,
                        !a                          ? "the game could not be watched"
                        : !a->sound && !a->movement ? "no sound, nothing moves"
                        : !a->sound                 ? "nothing heard"
                                    : ("no movement (heard " + a->heard + ")").c_str());
        }
        silent += unanswered;
        std::printf("touch check: %-16s %3zu touches, %3zu answered\n", stop.name.c_str(),
                    targets.size(), targets.size() - static_cast<std::size_t>(unanswered));
    }
    std::printf("touch check: %d touches, %d unanswered\n", touches, silent);
    return silent == 0 && touches > 0 ? 0 : 1;
}
