// The voice that guides a child through a visit: every line it can say, by clip name, with the
// words as spoken. One table serves the game (which clip to play), the build (tools/prompt_clips
// speaks each text with festival) and the test that listens to the clips (it hears `text`).
// A line is at most three words; each fits its slot, the time the voice player gives it before
// the next line may start.
#pragma once

#include <array>
#include <cstddef>

namespace game::voice {

// A single word ("Home!"), a number counted ("one" … "ten", quicker: coins come fast) and a
// short phrase ("Find five more!").
inline constexpr double kWordSeconds = 1.0;
inline constexpr double kCountSeconds = 0.8;
inline constexpr double kPhraseSeconds = 2.4;

struct Line {
    const char* clip;
    const char* text;
    double slotSeconds;
};

// The store's name as the child enters, by store (0 … 9).
inline constexpr std::array<Line, 10> kStores = {{
    {"voice_store_0", "Bags!", kWordSeconds},
    {"voice_store_1", "Clothes!", kWordSeconds},
    {"voice_store_2", "Shoes!", kWordSeconds},
    {"voice_store_3", "Party dresses!", kPhraseSeconds},
    {"voice_store_4", "Make up!", kPhraseSeconds},
    {"voice_store_5", "Shoes and dresses!", kPhraseSeconds},
    {"voice_store_6", "Jewelry and purses!", kPhraseSeconds},
    {"voice_store_7", "Jewelry!", kPhraseSeconds},
    {"voice_store_8", "Wedding!", kWordSeconds},
    {"voice_store_9", "Hats!", kWordSeconds},
}};

// How many goods are still to find: entry k - 1 says k.
inline constexpr std::array<Line, 9> kFindMore = {{
    {"voice_more_1", "Find one more!", kPhraseSeconds},
    {"voice_more_2", "Find two more!", kPhraseSeconds},
    {"voice_more_3", "Find three more!", kPhraseSeconds},
    {"voice_more_4", "Find four more!", kPhraseSeconds},
    {"voice_more_5", "Find five more!", kPhraseSeconds},
    {"voice_more_6", "Find six more!", kPhraseSeconds},
    {"voice_more_7", "Find seven more!", kPhraseSeconds},
    {"voice_more_8", "Find eight more!", kPhraseSeconds},
    {"voice_more_9", "Find nine more!", kPhraseSeconds},
}};

// Coins counted into the till: entry k - 1 says k.
inline constexpr std::array<Line, 10> kCounts = {{
    {"voice_count_1", "One!", kCountSeconds},
    {"voice_count_2", "Two!", kCountSeconds},
    {"voice_count_3", "Three!", kCountSeconds},
    {"voice_count_4", "Four!", kCountSeconds},
    {"voice_count_5", "Five!", kCountSeconds},
    {"voice_count_6", "Six!", kCountSeconds},
    {"voice_count_7", "Seven!", kCountSeconds},
    {"voice_count_8", "Eight!", kCountSeconds},
    {"voice_count_9", "Nine!", kCountSeconds},
    {"voice_count_10", "Ten!", kCountSeconds},
}};

inline constexpr Line kScanIt = {"voice_scan", "Scan it!", kPhraseSeconds};
inline constexpr Line kCoinsOrCard = {"voice_pay", "Coins or card?", kPhraseSeconds};
inline constexpr Line kIntoTheBag = {"voice_bag", "Into the bag!", kPhraseSeconds};
inline constexpr Line kHome = {"voice_home", "Home!", kWordSeconds};

// Every line once, in a fixed order.
template <class F> void forEachLine(F&& f) {
    for (const Line& l : kStores)
        f(l);
    for (const Line& l : kFindMore)
        f(l);
    for (const Line& l : kCounts)
        f(l);
    for (const Line* l : {&kScanIt, &kCoinsOrCard, &kIntoTheBag, &kHome})
        f(*l);
}

} // namespace game::voice
