// Events of the ad client libraries. Handlers may be attached, detached and raised from any
// thread: the AdMob-like client raises its events on its own callback thread while the game
// attaches handlers on the main thread. A raise calls the handlers attached at that moment, in
// the order they were attached, outside the lock, so a handler may attach or detach others.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace eng::ads {

using HandlerToken = std::uint64_t; // 0 is never handed out

template <class... Args> class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    HandlerToken attach(Handler handler) {
        std::lock_guard lock(mutex_);
        HandlerToken token = ++lastToken_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }
    void detach(HandlerToken token) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    void raise(Args... args) const {
        for (const Entry& e : snapshot())
            e.handler(args...);
    }
    std::size_t handlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

  private:
    struct Entry {
        HandlerToken token;
        Handler handler;
    };
    std::vector<Entry> snapshot() const {
        std::lock_guard lock(mutex_);
        return handlers_;
    }
    mutable std::mutex mutex_;
    std::vector<Entry> handlers_;
    HandlerToken lastToken_ = 0;
};

// A question the library asks the game ("may an interstitial be displayed now?"). Every handler
// is asked; the answer is yes unless one of them says no, and yes when nobody listens.
template <class... Args> class AdQuestion {
  public:
    using Handler = std::function<bool(Args...)>;

    HandlerToken attach(Handler handler) {
        return event_.attach([handler = std::move(handler), this](Args... args) {
            if (!handler(args...)) refused_ = true;
        });
    }
    void detach(HandlerToken token) { event_.detach(token); }
    std::size_t handlerCount() const { return event_.handlerCount(); }
    // Asked on the main thread only.
    bool ask(Args... args) {
        refused_ = false;
        event_.raise(args...);
        return !refused_;
    }

  private:
    AdEvent<Args...> event_;
    bool refused_ = false;
};

} // namespace eng::ads
