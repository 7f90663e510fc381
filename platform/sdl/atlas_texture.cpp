/*
 * Gives out the texture and source rectangle to draw each picture from, either one whole atlas or
 * small pieces read from the decoded file. In piecewise loading, find() reads pieces as they are
 * asked for; the first frameShown() locks a texture for the whole atlas and starts a thread that
 * fills it, and finishWhole() joins that thread and swaps the texture in. The thread touches only
 * the locked pixels, the file and its flags, so the SDL calls stay with the caller. If the whole
 * atlas cannot be made or read this way, find() goes on with pieces.
 */
#include "platform/sdl/atlas_texture.hpp"

#include "engine/platform/services.hpp"
#include "platform/sdl/media_files.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace host {

namespace {

// What filtering reads round a picture's edge: the atlas's padding between pictures (bake_atlas's
// kPadding). A piece carries it, so a picture drawn from its piece looks as it does from the atlas.
constexpr int kPieceMargin = 2;
constexpr long kHeaderBytes = 16;
constexpr int kRowsPerRead = 64; // the reader looks whether to stop between reads

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The atlas as the build decoded it (tools/atlas_raw.cpp) beside the PNG, ".argb" for ".png",
// in the window's pixel format: read straight into textures, with no decode, no buffer of its
// own and no conversion.
struct DecodedAtlas {
    File file{nullptr, std::fclose};
    std::string path;
    int width = 0, height = 0;
};

// Opened and checked against its own header and size; no file when it does not match.
DecodedAtlas openDecodedAtlas(const std::string& pngPath) {
    DecodedAtlas atlas;
    std::string path = pngPath;
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".png") != 0) return atlas;
    path.replace(path.size() - 4, 4, ".argb");
    File in(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!in) return atlas;
    unsigned char header[kHeaderBytes];
    if (std::fread(header, 1, kHeaderBytes, in.get()) != kHeaderBytes ||
        std::memcmp(header, "SHOPARGB", 8) != 0)
        return atlas;
    auto get32 = [&](int at) {
        return static_cast<std::uint32_t>(header[at]) |
               static_cast<std::uint32_t>(header[at + 1]) << 8 |
               static_cast<std::uint32_t>(header[at + 2]) << 16 |
               static_cast<std::uint32_t>(header[at + 3]) << 24;
    };
    // The numbers are stored low byte first: bytes 0, 4, 0, 0 make 1024.
    std::uint32_t w = get32(8), h = get32(12);
    constexpr std::uint32_t kMaxSide = 8192;
    // With sides up to 8192 the file is at most 16 + 8192 * 8192 * 4 bytes, so its size and the
    // offsets in readRect() fit even a 32-bit long.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return atlas;
    // The size must match exactly, which catches a file cut short: a 2 by 3 atlas takes 16 + 2 * 3
    // * 4 = 40 bytes.
    if (std::fseek(in.get(), 0, SEEK_END) != 0 ||
        std::ftell(in.get()) != static_cast<long>(kHeaderBytes + std::uint64_t{w} * h * 4))
        return atlas;
    atlas.file = std::move(in);
    atlas.path = path;
    atlas.width = static_cast<int>(w);
    atlas.height = static_cast<int>(h);
    return atlas;
}

// Rows `y` to `y + h` of the columns `x` to `x + w` of the decoded atlas into `pixels`.
bool readRect(std::FILE* in, int atlasWidth, const SDL_Rect& r, void* pixels, int pitch,
              const std::atomic<bool>* stop = nullptr) {
    const std::size_t row = std::size_t(r.w) * 4;
    auto* out = static_cast<unsigned char*>(pixels);
    // Several rows can be read at once only if they lie end to end both in the file and in the
    // texture. A narrower rectangle or a padded pitch is read row by row.
    const bool fullRows = r.x == 0 && r.w == atlasWidth && static_cast<std::size_t>(pitch) == row;
    for (int y = 0; y < r.h; y += fullRows ? kRowsPerRead : 1) {
        if (stop && *stop) return false;
        // In an atlas 100 wide, row 3 from column 10 starts at 16 + (3 * 100 + 10) * 4 = 1256.
        const long at = kHeaderBytes + (long(r.y + y) * atlasWidth + r.x) * 4;
        if (std::fseek(in, at, SEEK_SET) != 0) return false;
        // The last read takes what is left: 100 rows are read as 64 and then 36.
        const std::size_t rows = fullRows ? std::min(kRowsPerRead, r.h - y) : 1;
        if (std::fread(out + std::size_t(y) * pitch, row, rows, in) != rows) return false;
    }
    return true;
}

// The texture returned is the caller's to destroy; null means that creating, locking or reading
// failed.
SDL_Texture* filledTexture(SDL_Renderer* renderer, std::FILE* in, int atlasWidth,
                           const SDL_Rect& r) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, r.w, r.h);
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool ok = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0 &&
              readRect(in, atlasWidth, r, pixels, pitch);
    // `pixels` is set only by a lock that worked, so a failed read still unlocks before the
    // texture is destroyed.
    if (pixels) SDL_UnlockTexture(texture);
    if (!ok) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

void drawnFiltered(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

} // namespace

bool decodedAtlasUsable(const std::string& pngPath) {
    return openDecodedAtlas(pngPath).file != nullptr;
}

AtlasTexture::AtlasTexture(SDL_Renderer* renderer, const std::string& pngPath, Loading loading,
                           eng::Log& log)
    : renderer_(renderer), log_(log) {
    if (pngPath.empty()) {
        log_.warning("the content names no picture atlas; pictures are not drawn");
        wholeFailed_ = true;
        return;
    }
    // Only the path and size are kept here. A filled `decodedPath_` is what tells find() and
    // frameShown() that pieces can be read.
    if (loading == Loading::PieceByPiece) {
        DecodedAtlas atlas = openDecodedAtlas(pngPath);
        if (atlas.file) {
            decodedPath_ = atlas.path;
            width_ = atlas.width;
            height_ = atlas.height;
            return;
        }
    }
    loadWhole(pngPath);
}

AtlasTexture::~AtlasTexture() {
    // The flag goes up before the join, so closing waits for the read under way and not for the
    // rest of the atlas. The texture is unlocked only after that, because the thread writes into
    // its pixels.
    stopReading_ = true;
    if (reader_.joinable()) reader_.join();
    if (reading_) {
        SDL_UnlockTexture(reading_);
        SDL_DestroyTexture(reading_);
    }
    dropPieces();
    if (whole_) SDL_DestroyTexture(whole_);
}

void AtlasTexture::loadWhole(const std::string& pngPath) {
    std::string problem = "its pixels cannot be read";
    if (DecodedAtlas atlas = openDecodedAtlas(pngPath); atlas.file)
        whole_ = filledTexture(renderer_, atlas.file.get(), atlas.width,
                               {0, 0, atlas.width, atlas.height});
    if (!whole_) {
        SDL_Surface* pixels = loadPicture(pngPath, problem);
        if (pixels) {
            whole_ = SDL_CreateTextureFromSurface(renderer_, pixels);
            SDL_FreeSurface(pixels);
            if (!whole_) problem = SDL_GetError();
        }
    }
    if (!whole_) {
        log_.error("cannot load the picture atlas " + pngPath + ": " + problem);
        wholeFailed_ = true;
        return;
    }
    // The size comes from the texture, so the fractions in find() are right whether the decoded
    // file or the PNG filled it.
    SDL_QueryTexture(whole_, nullptr, nullptr, &width_, &height_);
    drawnFiltered(whole_);
}

AtlasPicture AtlasTexture::find(const eng::Rect& rect) {
    if (rect.w <= 0 || rect.h <= 0) return {};
    const SDL_Rect picture{static_cast<int>(rect.x), static_cast<int>(rect.y),
                           static_cast<int>(rect.w), static_cast<int>(rect.h)};
    const PieceKey key{picture.x, picture.y, picture.w, picture.h};
    // A picture already held as a piece is drawn without waiting. For another one this blocks
    // until the thread ends; if its reading failed, the code below reads a piece instead.
    if (!whole_ && reading_ && !pieces_.contains(key)) finishWhole();
    if (whole_)
        return {whole_, picture,
                SDL_FRect{rect.x / width_, rect.y / height_, rect.w / width_, rect.h / height_}};
    if (decodedPath_.empty()) return {};
    // A piece that could not be read stays in the map without a texture, so it is not tried and
    // logged again at each draw.
    auto [it, fresh] = pieces_.try_emplace(key);
    if (fresh) it->second = readPiece(picture);
    const Piece& p = it->second;
    if (!p.texture) return {};
    const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
    return {p.texture, p.source,
            SDL_FRect{p.source.x / w, p.source.y / h, p.source.w / w, p.source.h / h}};
}

AtlasTexture::Piece AtlasTexture::readPiece(const SDL_Rect& picture) {
    Piece piece;
    // The margin is cut at the atlas's edges. A picture at x = 1, 10 wide, gets a piece from 0 to
    // 13, and its source starts at x = 1 inside it.
    SDL_Rect around{std::max(picture.x - kPieceMargin, 0), std::max(picture.y - kPieceMargin, 0), 0,
                    0};
    around.w = std::min(picture.x + picture.w + kPieceMargin, width_) - around.x;
    around.h = std::min(picture.y + picture.h + kPieceMargin, height_) - around.y;
    if (around.w <= 0 || around.h <= 0) return piece;
    File in(std::fopen(decodedPath_.c_str(), "rb"), std::fclose);
    piece.texture = in ? filledTexture(renderer_, in.get(), width_, around) : nullptr;
    if (!piece.texture) {
        log_.error("cannot read a picture from the atlas " + decodedPath_);
        return piece;
    }
    drawnFiltered(piece.texture);
    piece.source = {picture.x - around.x, picture.y - around.y, picture.w, picture.h};
    piece.width = around.w;
    piece.height = around.h;
    return piece;
}

void AtlasTexture::frameShown() {
    if (complete() || decodedPath_.empty()) return;
    if (!reading_) {
        startWhole();
        return;
    }
    // Joining only once the flag is up keeps this call from holding up a frame.
    if (readDone_) finishWhole();
}

void AtlasTexture::startWhole() {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, width_, height_);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        log_.error(std::string("cannot make the picture atlas's texture (") + SDL_GetError() +
                   "); pictures keep coming from the atlas one by one");
        if (texture) SDL_DestroyTexture(texture);
        // This makes complete() true, so frameShown() does not try again; find() still serves
        // pieces through `decodedPath_`.
        wholeFailed_ = true;
        return;
    }
    reading_ = texture;
    // The thread opens the file for itself, so readPiece() can seek in its own handle meanwhile.
    reader_ = std::thread([this, pixels, pitch] {
        File in(std::fopen(decodedPath_.c_str(), "rb"), std::fclose);
        readOk_ =
            in && readRect(in.get(), width_, {0, 0, width_, height_}, pixels, pitch, &stopReading_);
        // Set after `readOk_`, so whoever sees this flag also sees the result.
        readDone_ = true;
    });
}

void AtlasTexture::finishWhole() {
    reader_.join();
    SDL_UnlockTexture(reading_);
    if (!readOk_) {
        log_.error("cannot read the picture atlas " + decodedPath_ +
                   "; pictures keep coming from it one by one");
        SDL_DestroyTexture(reading_);
        reading_ = nullptr;
        wholeFailed_ = true;
        return;
    }
    whole_ = std::exchange(reading_, nullptr);
    drawnFiltered(whole_);
    // Piece textures given out by find() are destroyed here, so an AtlasPicture from before must
    // not be drawn after this.
    dropPieces();
}

void AtlasTexture::dropPieces() {
    for (auto& [key, piece] : pieces_)
        if (piece.texture) SDL_DestroyTexture(piece.texture);
    pieces_.clear();
}

} // namespace host
