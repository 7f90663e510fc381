// The picture atlas as the renderer draws from it. Whole: the atlas is one texture from the start
// (the headless shots). Piece by piece: the first frame's pictures are read on their own from the
// decoded atlas, each into a small texture with the padding round it, so the window's first frame
// waits for a few hundred kilobytes instead of the whole 17 MB; once that frame is shown the whole
// atlas is read on a thread straight into its texture, and the pieces go when it is in. A picture
// none of the pieces holds, asked for while the whole atlas is on its way, waits for it: nothing is
// ever drawn missing.
#pragma once

#include "engine/core/math.hpp"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <tuple>

namespace eng {
class Log;
}

namespace host {

// Whether the atlas the build decoded (".argb" beside the ".png", see tools/atlas_raw.cpp) is
// there with a sound header and size: the renderer then loads it instead of the PNG.
bool decodedAtlasUsable(const std::string& pngPath);

// Where a picture's pixels lie in a texture: `source` in texture pixels, `uv` the same as
// fractions of the texture. No texture: the picture cannot be drawn.
struct AtlasPicture {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_FRect uv{};
};

class AtlasTexture {
  public:
    enum class Loading { Whole, PieceByPiece };

    // An empty `pngPath`: no atlas (every picture is missing). Piece by piece needs the decoded
    // atlas; without it the PNG is decoded whole.
    AtlasTexture(SDL_Renderer* renderer, const std::string& pngPath, Loading loading,
                 eng::Log& log);
    ~AtlasTexture();
    AtlasTexture(const AtlasTexture&) = delete;
    AtlasTexture& operator=(const AtlasTexture&) = delete;

    // The picture at `rect` of the atlas.
    AtlasPicture find(const eng::Rect& rect);
    // After each frame shown: the first starts reading the whole atlas, the next ones take it
    // over once it is read.
    void frameShown();
    // Whether the whole atlas is the texture drawn from (or never will be: it failed).
    bool complete() const { return whole_ != nullptr || wholeFailed_; }

  private:
    struct Piece {
        SDL_Texture* texture = nullptr;
        SDL_Rect source{}; // the picture inside the piece
        int width = 0, height = 0;
    };
    using PieceKey = std::tuple<int, int, int, int>;

    void loadWhole(const std::string& pngPath);
    Piece readPiece(const SDL_Rect& picture);
    void startWhole();
    void finishWhole();
    void dropPieces();

    SDL_Renderer* renderer_;
    eng::Log& log_;
    std::string decodedPath_; // piece by piece: the decoded atlas read from
    int width_ = 0, height_ = 0;
    SDL_Texture* whole_ = nullptr; // once it is drawn from
    bool wholeFailed_ = false;
    std::map<PieceKey, Piece> pieces_;
    // The whole atlas being read: locked while the thread writes its pixels.
    SDL_Texture* reading_ = nullptr;
    std::thread reader_;
    std::atomic<bool> readDone_{false}, stopReading_{false};
    bool readOk_ = false; // the reader's, seen once readDone_ is
};

} // namespace host
