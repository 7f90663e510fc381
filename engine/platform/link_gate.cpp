/*
 * Packs a copied link and its callback into one closure, so a guard can run it after open returns.
 */
#include "engine/platform/link_gate.hpp"

namespace eng {

void LinkGate::open(std::string_view url, std::function<void()> opened) {
    std::string link(url);
    auto pass = [this, link, opened = std::move(opened)] {
        services_.urls.opener_->open(link, opened);
    };
    if (guard_)
        guard_(link, std::move(pass));
    else
        pass();
}

} // namespace eng
