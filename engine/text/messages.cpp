/*
 * Keeps the shown language and finds texts by key. The choice is a plain pointer into the shared
 * list of languages, so it has to be made again whenever the list is replaced. Switching the
 * language of a world also walks its whole object tree to renew the texts already there.
 */
#include "engine/text/messages.hpp"

#include "engine/core/world.hpp"
#include "engine/core/world_state.hpp"
#include "engine/ui/text.hpp"

namespace eng {

void Messages::setLanguages(std::shared_ptr<const Languages> languages) {
    // A copy, because language() refers into the old list, which the next line may destroy. The
    // same code is then looked for in the new list, and failing that its first language is shown.
    std::string was = language();
    languages_ = std::move(languages);
    current_ = nullptr;
    if (!choose(was) && languages_ && !languages_->empty()) current_ = &languages_->front();
}

const std::string& Messages::language() const {
    // Static, so that a reference can be returned while no language is chosen.
    static const std::string none;
    return current_ ? current_->code : none;
}

const Language* Messages::find(std::string_view code) const {
    if (!languages_) return nullptr;
    for (const Language& l : *languages_)
        if (l.code == code) return &l;
    return nullptr;
}

bool Messages::choose(std::string_view code) {
    const Language* l = find(code);
    if (!l) return false;
    current_ = l;
    return true;
}

std::string_view Messages::text(std::string_view key) const {
    if (current_)
        if (const std::string* t = current_->catalogue.find(key)) return *t;
    if (languages_ && !languages_->empty())
        if (const std::string* t = languages_->front().catalogue.find(key)) return *t;
    return key;
}

Messages& messages(World& world) {
    return worldStateRef<Messages>(world);
}

std::string_view message(World& world, std::string_view key) {
    return messages(world).text(key);
}

bool showLanguage(World& world, std::string_view code) {
    // An unknown code returns here, before any text is touched or an event traced.
    if (!messages(world).choose(code)) return false;
    // A lambda cannot name itself, so it is passed to itself to go down through the children.
    auto visit = [](auto& self, Object& o) -> void {
        for (auto& c : o.components())
            if (auto* t = componentAs<Text>(c.get())) t->translate();
        for (Object* child : o.children())
            self(self, *child);
    };
    for (Object* root : world.roots())
        visit(visit, *root);
    world.services().trace->event("language", code);
    return true;
}

} // namespace eng
