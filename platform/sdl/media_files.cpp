/*
 * Opens pictures, fonts and sounds by reading the whole file into memory under a size cap and
 * giving the bytes to the decoder. On failure each loader returns null and puts the reason in
 * `problem`; on success the caller owns the result. checkMedia runs the picture and font loaders
 * and keeps only their complaints.
 */
#include "platform/sdl/media_files.hpp"

#include "engine/platform/file_read.hpp"
#include "engine/render/png_header.hpp"

#include "platform/sdl/image_library.hpp"

#include <filesystem>

namespace host {

namespace {

std::string relativeTo(const std::string& folder, const std::string& path) {
    // With the folder content, content/art/a.png becomes art/a.png. A path outside the folder, or
    // one that cannot be related to it, is returned as given.
    std::filesystem::path rel = std::filesystem::path(path).lexically_normal().lexically_relative(
        std::filesystem::path(folder).lexically_normal());
    return rel.empty() || *rel.begin() == ".." ? path : rel.generic_string();
}

} // namespace

SDL_Surface* loadPicture(const std::string& path, std::string& problem) {
    eng::BoundedRead file = eng::readFileBounded(path, eng::kMaxPictureFileBytes);
    if (!file.ok()) {
        problem = "cannot be read: " + file.error;
        return nullptr;
    }
    eng::PngHeader header = eng::readPngHeader(file.bytes);
    if (!header.problem.empty()) {
        problem = header.problem;
        return nullptr;
    }
    std::string noDecoder;
    const ImageLibrary* image = ImageLibrary::open(noDecoder);
    if (!image) {
        problem = "cannot be decoded: " + noDecoder;
        return nullptr;
    }
    // SDL reads straight from file.bytes without copying them; the 1 in the next call makes the
    // decoder close `rw`, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    SDL_Surface* surface = rw ? image->loadTyped(rw, 1, "PNG") : nullptr;
    if (!surface) {
        problem = std::string("cannot be decoded as a PNG picture: ") + SDL_GetError();
        return nullptr;
    }
    // A decoder that disagrees with the header checked above is not trusted either.
    if (surface->w != header.width || surface->h != header.height) {
        problem = "its pixels do not match its header";
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

FontBytes readFontFile(const std::string& path, std::string& problem) {
    eng::BoundedRead file = eng::readFileBounded(path, eng::kMaxFontFileBytes);
    if (!file.ok()) {
        problem = "cannot be read: " + file.error;
        return nullptr;
    }
    // The buffer is moved, not copied, and sharing it lets fonts of several sizes be opened from
    // one read.
    return std::make_shared<const std::string>(std::move(file.bytes));
}

TTF_Font* openFont(const FontBytes& bytes, int pixelSize, std::string& problem) {
    if (!bytes || bytes->empty()) {
        problem = "the font file is empty";
        return nullptr;
    }
    // The font goes on reading from these bytes while it is open and holds no share in them, so
    // the caller must keep `bytes` until after TTF_CloseFont.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) problem = std::string("cannot be opened as a font: ") + TTF_GetError();
    return font;
}

Mix_Chunk* loadSound(const MixerLibrary& mixer, const std::string& path, std::string& problem) {
    eng::BoundedRead file = eng::readFileBounded(path, eng::kMaxSoundFileBytes);
    if (!file.ok()) {
        problem = "cannot be read: " + file.error;
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    // The chunk keeps its own copy of the decoded samples.
    Mix_Chunk* chunk = rw ? mixer.loadWav(rw, 1) : nullptr;
    if (!chunk) problem = std::string("cannot be decoded: ") + SDL_GetError();
    return chunk;
}

std::vector<std::string> checkMedia(const std::string& contentDir, const std::string& atlasPath,
                                    const std::string& fontPath) {
    std::vector<std::string> problems;
    std::string problem;
    // An empty path means there is nothing to check.
    if (!atlasPath.empty()) {
        if (SDL_Surface* atlas = loadPicture(atlasPath, problem))
            SDL_FreeSurface(atlas);
        else
            problems.push_back(relativeTo(contentDir, atlasPath) + ": " + problem);
    }
    if (!fontPath.empty()) {
        problem.clear();
        FontBytes bytes = readFontFile(fontPath, problem);
        // Each step runs only if the one before worked, so `problem` holds the first failure and a
        // missing sample stands for all of them.
        TTF_Font* font = bytes ? openFont(bytes, 36, problem) : nullptr;
        SDL_Surface* sample = nullptr;
        if (font) {
            sample = TTF_RenderUTF8_Blended(font, "Shop Along 0123456789 $", {0, 0, 0, 255});
            if (!sample) problem = std::string("draws no text: ") + TTF_GetError();
        }
        if (!sample) problems.push_back(relativeTo(contentDir, fontPath) + ": " + problem);
        if (sample) SDL_FreeSurface(sample);
        // Closed before `bytes` leaves scope, as the open font still reads from it.
        if (font) TTF_CloseFont(font);
    }
    return problems;
}

} // namespace host
