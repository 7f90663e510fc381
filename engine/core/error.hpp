// A callback that cannot go on (a missing authored reference, nothing to find) throws
// CallbackError through fail(). The frame loop catches it at the callback's boundary, logs an
// error line naming the object's path and the reason, and carries on with the next callback.
// Steps the callback already did stay done; nothing is retried.
#pragma once

#include <stdexcept>
#include <string>

namespace eng {

class CallbackError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fail(const std::string& reason) {
    throw CallbackError(reason);
}

} // namespace eng
