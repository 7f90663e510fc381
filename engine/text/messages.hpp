// The texts a world shows, in every language the content ships, and the language shown now.
// Content names a message by its key (a Text's "message", a component's message field); the
// text comes from the chosen language's catalogue, else from the first one (English), else the
// key itself, so a missing text is seen, never a crash. Changing the language puts the new
// texts into every Text at once.
#pragma once

#include "engine/text/po_catalogue.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;

struct Language {
    std::string code; // "en", "pt_BR"
    PoCatalogue catalogue;
};
using Languages = std::vector<Language>; // the first is the one every other falls back to

class Messages {
  public:
    explicit Messages(World&) {}
    void setLanguages(std::shared_ptr<const Languages> languages);
    const std::shared_ptr<const Languages>& languages() const { return languages_; }
    bool has(std::string_view code) const { return find(code) != nullptr; }
    // The language shown now ("" while the content ships none).
    const std::string& language() const;
    // Shows `code` from now on; false (and nothing changes) when no catalogue has that code.
    bool choose(std::string_view code);
    // Points into the catalogue, or is `key` itself when no catalogue has it.
    std::string_view text(std::string_view key) const;

  private:
    const Language* find(std::string_view code) const;
    std::shared_ptr<const Languages> languages_;
    const Language* current_ = nullptr;
};

Messages& messages(World& world);
// The text of `key` in the language shown now.
std::string_view message(World& world, std::string_view key);
// Chooses `code` and puts its texts into every Text of the world; false when it is unknown.
bool showLanguage(World& world, std::string_view code);

} // namespace eng
