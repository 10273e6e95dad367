#pragma once
// SpriteTextures: the sprites' pictures as textures of one SDL renderer, rasterised from
// their SVG at the resolution the screen needs and kept while in use. Straight alpha,
// normal blending (SDL_BLENDMODE_BLEND).
//
// A picture drawn at a size that holds steady (for kSteadyFrames frames in a row) gets a
// texture of exactly that size, which is copied without scaling. Until then, and for sizes
// that keep changing (a pulsing pickup), it is drawn from a texture of its size rounded up
// to a bucket (a quarter octave per axis), rasterised once per (sprite, bucket). Textures of
// exact sizes are made at most kExactPerFrame a frame, so the sizes that settle together (a
// scene's first frames, a run starting) are spread over frames instead of stalling one.

#include "platform/object/Vector.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class Log;
class Sprite;
class SvgDocument;

class SpriteTextures {
public:
    // Largest texture area in pixels; bigger requests are rasterised smaller and stretched.
    static constexpr double kMaxPixels = 4.0 * 1024 * 1024;
    // Frames in a row a size must be asked for before it gets a texture of its own.
    static constexpr int kSteadyFrames = 3;
    // Most textures of exact sizes made in one frame; the others wait, drawn from their bucket.
    static constexpr int kExactPerFrame = 1;
    // Most textures of exact sizes per sprite; the least recently used goes first.
    static constexpr size_t kMaxExact = 6;
    // Frames a texture may go unused before it is freed.
    static constexpr long kIdleFrames = 300;

    SpriteTextures(SDL_Renderer* renderer, Log& log);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The texture of `sprite` for drawing the whole picture `pixels` large, or null when it
    // cannot be made (logged once per sprite). Sprites are told apart by their path.
    SDL_Texture* Get(const Sprite& sprite, Vec2 pixels);
    // Once per frame: frees the textures that have gone unused too long.
    void EndFrame();

    size_t textureCount() const;

    // The bucket of a scale (needed size / natural size) and the scale of a bucket (>= it).
    static int Bucket(float scale);
    static float BucketScale(int bucket);

private:
    struct Entry {
        bool exact = false; // key is a size in pixels, else a pair of buckets
        int keyX = 0, keyY = 0;
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    // A size asked for, on its way to a texture of its own.
    struct Candidate {
        int width = 0, height = 0;
        long lastFrame = 0;
        int frames = 0; // consecutive frames it was asked for
    };
    struct PerSprite {
        std::vector<Entry> entries;
        std::vector<Candidate> candidates;
        bool failed = false;                   // a raster failed; logged, not retried
        std::unique_ptr<SvgDocument> document; // parsed at the first raster
    };
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Entry* Lookup(PerSprite& sprite, bool exact, int x, int y);
    bool Steady(PerSprite& sprite, int width, int height);
    SDL_Texture* Make(std::unique_ptr<SvgDocument>& document, const Sprite& sprite, int width, int height,
                      std::string& error);
    SDL_Texture* Add(PerSprite& entry, const Sprite& sprite, bool exact, int keyX, int keyY, int width,
                     int height);

    SDL_Renderer* renderer_;
    Log& log_;
    int maxSide_; // the renderer's texture limit, pixels
    std::unordered_map<std::string, PerSprite, StringHash, std::equal_to<>> sprites_;
    long frame_ = 0;
    int exactThisFrame_ = 0;            // exact textures made in this frame
    std::vector<std::uint32_t> pixels_; // the last picture rasterised, its memory reused
};

} // namespace platform
