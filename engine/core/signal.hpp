// Signal: a change event. Listeners connect a function and get a token; emit() calls every
// listener connected at the time, in the order they connected. A listener may disconnect itself
// (or any other) from inside its call: the ones disconnected are skipped from then on.
#pragma once

#include "engine/core/invariant.hpp"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args> class Signal {
  public:
    using Fn = std::function<void(Args...)>;
    using Token = std::uint32_t; // 0 is never handed out

    Token connect(Fn fn) {
        ENG_INVARIANT(fn, "a listener needs a function");
        listeners_.push_back({++lastToken_, std::move(fn)});
        return lastToken_;
    }
    void disconnect(Token token) {
        for (Listener& l : listeners_)
            if (l.token == token) l.token = 0;
        if (emitting_ == 0) prune();
    }
    void emit(Args... args) {
        ++emitting_;
        // By index: a listener connected during the call is not called until the next emit.
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (listeners_[i].token != 0) {
                Fn fn = listeners_[i].fn; // a connect inside the call may move the list
                fn(args...);
            }
        if (--emitting_ == 0) prune();
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const Listener& l : listeners_)
            n += l.token != 0;
        return n;
    }

  private:
    struct Listener {
        Token token;
        Fn fn;
    };
    void prune() {
        std::erase_if(listeners_, [](const Listener& l) { return l.token == 0; });
    }

    std::vector<Listener> listeners_;
    Token lastToken_ = 0;
    int emitting_ = 0;
};

} // namespace eng
