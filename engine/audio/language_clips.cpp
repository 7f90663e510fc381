/*
 * Picks the recording of a spoken line for the language on show. clipInLanguage takes the language
 * and the list of languages from the world's Messages, has the world's LanguageClips choose a
 * name, and logs a warning the first time a clip falls back to the first language.
 */
#include "engine/audio/language_clips.hpp"

#include "engine/core/world_state.hpp"
#include "engine/platform/services.hpp"
#include "engine/text/messages.hpp"

namespace eng {

std::string LanguageClips::choose(const std::string& clip, std::string_view language,
                                  std::string_view firstLanguage, bool* fallen) const {
    if (language.empty() || language == firstLanguage) return clip;
    std::string own = std::string(language) + "/" + clip;
    if (clips_.contains(own)) return own;
    if (fallen) *fallen = true;
    return clip;
}

bool LanguageClips::firstMiss(const std::string& clip, std::string_view language) {
    // Asking also marks the clip as reported: insert gives true only for a new entry, such as
    // "uk/voice_home".
    return missed_.insert(std::string(language) + "/" + clip).second;
}

LanguageClips& languageClips(World& world) {
    return worldStateRef<LanguageClips>(world);
}

std::string clipInLanguage(World& world, const std::string& clip) {
    const Messages& shown = messages(world);
    const auto& languages = shown.languages();
    if (!languages || languages->empty()) return clip;
    const std::string& first = languages->front().code;
    LanguageClips& clips = languageClips(world);
    bool fallen = false;
    std::string chosen = clips.choose(clip, shown.language(), first, &fallen);
    // `fallen` is tested first, so only a real fallback is entered as a miss.
    if (fallen && clips.firstMiss(clip, shown.language()))
        world.services().log->warning("no " + shown.language() + " clip for '" + clip +
                                      "': it is said in " + first);
    return chosen;
}

} // namespace eng
