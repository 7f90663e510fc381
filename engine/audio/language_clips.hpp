// Clips spoken in the game's languages. The first language's clip of a line has the plain name
// ("voice_home"); another language's sits in its folder ("uk/voice_home"). A world plays the
// shown language's own clip, and the first language's where that language has none, saying so
// once a clip in the log: a voice in the wrong language beats a silent one.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

class World;

class LanguageClips {
  public:
    explicit LanguageClips(World&) {}
    // Every clip the content's sound index names.
    void setClips(std::set<std::string, std::less<>> clips) { clips_ = std::move(clips); }
    // The clip that says `clip` in `language`; `fallen` is set when it is the first language's
    // for want of the language's own (it stays untouched otherwise).
    std::string choose(const std::string& clip, std::string_view language,
                       std::string_view firstLanguage, bool* fallen) const;
    // True the first time `clip` is reported missing in `language`.
    bool firstMiss(const std::string& clip, std::string_view language);

  private:
    std::set<std::string, std::less<>> clips_;
    std::set<std::string, std::less<>> missed_;
};

LanguageClips& languageClips(World& world);
// The clip that says `clip` in the language `world` shows now, its absence logged once.
std::string clipInLanguage(World& world, const std::string& clip);

} // namespace eng
