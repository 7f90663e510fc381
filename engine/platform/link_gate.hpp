// LinkGate: the one link opener a world exposes (World::links()). Every link a component opens
// passes its guard first, then goes to the opener the host handed in (Services::urls), read at
// the moment the link leaves, so a host may set that opener before or after the content loads.
// The program installs the guard once (a question for a grown-up); until then links pass as
// asked.
#pragma once

#include "engine/platform/services.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class LinkGate : public UrlOpener {
  public:
    // Lets `url` out by calling `pass`, at once, later, or never.
    using Guard = std::function<void(const std::string& url, std::function<void()> pass)>;

    explicit LinkGate(Services& services) : services_(services) {}
    void setGuard(Guard guard) { guard_ = std::move(guard); }
    bool guarded() const { return static_cast<bool>(guard_); }

    void open(std::string_view url) override { open(url, {}); }
    void open(std::string_view url, std::function<void()> opened) override;

  private:
    Services& services_;
    Guard guard_;
};

} // namespace eng
