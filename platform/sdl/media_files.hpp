// The content's pictures, font and sounds opened through bounded reads: never more than a cap
// of bytes, regular files only, a picture's size checked from its header before it is decoded.
// `shopalong --validate` and the window use the same readers, so what one refuses the other
// refuses too.
#pragma once

#include "platform/sdl/mixer_library.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

namespace host {

// Decodes the PNG at `path`; null with `problem` set when it cannot be used.
SDL_Surface* loadPicture(const std::string& path, std::string& problem);

// The bytes of a font file, kept for as long as fonts opened from them live.
using FontBytes = std::shared_ptr<const std::string>;
FontBytes readFontFile(const std::string& path, std::string& problem);
// Opens the font at a pixel size from bytes read by readFontFile; null with `problem` set.
TTF_Font* openFont(const FontBytes& bytes, int pixelSize, std::string& problem);

// Decodes the sound clip at `path`; null with `problem` set.
Mix_Chunk* loadSound(const MixerLibrary& mixer, const std::string& path, std::string& problem);

// Decodes the atlas and opens the font (drawing a sample with it), as the window would: one
// line "FILE: problem" for each that cannot be used, FILE relative to `contentDir`. Needs the
// SDL image and font libraries started (SdlLibraries).
std::vector<std::string> checkMedia(const std::string& contentDir, const std::string& atlasPath,
                                    const std::string& fontPath);

} // namespace host
