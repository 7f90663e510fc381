// The voice that guides a child through a visit: every line it can say, by clip name, with the
// message whose text it speaks (content/lang/*.po). One table serves the game (which clip to
// play), the build (tools/prompt_clips speaks each line's text in every language) and the test
// that listens to the English clips. A line is at most three words; each fits its slot, the time
// the voice player gives it before the next line may start.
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
    const char* clip;    // the English clip; another language's is "CODE/" + clip
    const char* message; // the catalogues' key of its words
    double slotSeconds;
};

// The store's name as the child enters, by store (0 … 9).
inline constexpr std::array<Line, 10> kStores = {{
    {"voice_store_0", "voice.store_0", kWordSeconds},
    {"voice_store_1", "voice.store_1", kWordSeconds},
    {"voice_store_2", "voice.store_2", kWordSeconds},
    {"voice_store_3", "voice.store_3", kPhraseSeconds},
    {"voice_store_4", "voice.store_4", kPhraseSeconds},
    {"voice_store_5", "voice.store_5", kPhraseSeconds},
    {"voice_store_6", "voice.store_6", kPhraseSeconds},
    {"voice_store_7", "voice.store_7", kPhraseSeconds},
    {"voice_store_8", "voice.store_8", kWordSeconds},
    {"voice_store_9", "voice.store_9", kWordSeconds},
}};

// How many goods are still to find: entry k - 1 says k.
inline constexpr std::array<Line, 9> kFindMore = {{
    {"voice_more_1", "voice.more_1", kPhraseSeconds},
    {"voice_more_2", "voice.more_2", kPhraseSeconds},
    {"voice_more_3", "voice.more_3", kPhraseSeconds},
    {"voice_more_4", "voice.more_4", kPhraseSeconds},
    {"voice_more_5", "voice.more_5", kPhraseSeconds},
    {"voice_more_6", "voice.more_6", kPhraseSeconds},
    {"voice_more_7", "voice.more_7", kPhraseSeconds},
    {"voice_more_8", "voice.more_8", kPhraseSeconds},
    {"voice_more_9", "voice.more_9", kPhraseSeconds},
}};

// Coins counted into the till: entry k - 1 says k.
inline constexpr std::array<Line, 10> kCounts = {{
    {"voice_count_1", "voice.count_1", kCountSeconds},
    {"voice_count_2", "voice.count_2", kCountSeconds},
    {"voice_count_3", "voice.count_3", kCountSeconds},
    {"voice_count_4", "voice.count_4", kCountSeconds},
    {"voice_count_5", "voice.count_5", kCountSeconds},
    {"voice_count_6", "voice.count_6", kCountSeconds},
    {"voice_count_7", "voice.count_7", kCountSeconds},
    {"voice_count_8", "voice.count_8", kCountSeconds},
    {"voice_count_9", "voice.count_9", kCountSeconds},
    {"voice_count_10", "voice.count_10", kCountSeconds},
}};

inline constexpr Line kScanIt = {"voice_scan", "voice.scan", kPhraseSeconds};
inline constexpr Line kCoinsOrCard = {"voice_pay", "voice.pay", kPhraseSeconds};
inline constexpr Line kIntoTheBag = {"voice_bag", "voice.bag", kPhraseSeconds};
inline constexpr Line kHome = {"voice_home", "voice.home", kWordSeconds};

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
