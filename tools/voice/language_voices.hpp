// The voice each language of the game is spoken in at build time. English has festival's HTS
// voice of an American woman; Debian's main archive has no festival, HTS or MBROLA voice for the
// other five languages (MBROLA's voices are not free software), so espeak-ng speaks them, with
// its female variant for the guiding voice and its plain voice, low and slow, for the parental
// gate's kind line, as the English gate is spoken.
#pragma once

#include <array>
#include <string_view>

namespace voice_build {

struct LanguageVoice {
    const char* code;        // the catalogue's language ("pt_BR")
    const char* espeakVoice; // espeak-ng's name for it
    // espeak-ng's speed (its words a minute) for the phrases and for a single word, set so that
    // the phrases come out at about 120 words a minute and each word fits its slot; a counted
    // number goes quicker still.
    int phraseSpeed;
    int wordSpeed;
};

inline constexpr std::array<LanguageVoice, 5> kEspeakVoices = {{
    {"es", "es", 120, 140},
    {"fr", "fr-fr", 95, 130},
    {"de", "de", 105, 160},
    {"pt_BR", "pt-br", 135, 160},
    {"uk", "uk", 92, 140},
}};

inline const LanguageVoice* espeakVoiceOf(std::string_view code) {
    for (const LanguageVoice& v : kEspeakVoices)
        if (code == v.code) return &v;
    return nullptr;
}

} // namespace voice_build
