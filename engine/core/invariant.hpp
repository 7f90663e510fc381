// ENG_INVARIANT(condition, "what must hold"): a check of the engine's own bookkeeping, not of
// content or input (those get a clear message and never stop the game). In a debug build a
// broken invariant stops the program at once with the file, the line and the text, where the
// fault is made rather than where it shows; in other builds the check compiles to nothing.
#pragma once

#ifdef NDEBUG
#define ENG_INVARIANT(condition, text) ((void)0)
#else
#include <cstdio>
#include <cstdlib>
#define ENG_INVARIANT(condition, text)                                                             \
    ((condition) ? (void)0                                                                         \
                 : (std::fprintf(stderr, "%s:%d: engine invariant broken: %s (%s)\n", __FILE__,    \
                                 __LINE__, text, #condition),                                      \
                    std::abort()))
#endif
