/*
 * Serves each sprite picture from a cached texture where it can. Get looks for a texture of the
 * exact size, then tries to earn one through Steady, then falls back to the bucket pair; new ones
 * go through Add and Make, which draw into the shared pixels_ buffer and upload it. Lookup, Steady
 * and EndFrame all rely on frame_, so EndFrame has to run once per frame: it ages textures, lets
 * sizes count consecutive frames and renews the allowance of exact textures.
 */
#include "platform/sdl/SpriteTextures.h"

#include "platform/render/Sprite.h"
#include "platform/sdl/SvgRaster.h"
#include "platform/system/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kStepsPerOctave = 4;
constexpr int kMinBucket = -8 * kStepsPerOctave; // 1/256 of the natural size
constexpr int kMaxBucket = 6 * kStepsPerOctave;  // 64 times

// At least 1, because the rasteriser refuses smaller sides and one refusal marks the sprite as
// failed for good.
int Side(double pixels) {
    return static_cast<int>(std::clamp(std::round(pixels), 1.0, double(kSvgMaxSide)));
}

} // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {
    SDL_RendererInfo info{};
    maxSide_ = kSvgMaxSide;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // Zero means the renderer states no limit, so kSvgMaxSide stands.
        if (info.max_texture_width > 0)
            maxSide_ = std::min(maxSide_, info.max_texture_width);
        if (info.max_texture_height > 0)
            maxSide_ = std::min(maxSide_, info.max_texture_height);
    }
}

// Needs the renderer still alive, as its textures are destroyed one by one here.
SpriteTextures::~SpriteTextures() {
    for (auto& [name, sprite] : sprites_)
        for (Entry& e : sprite.entries)
            SDL_DestroyTexture(e.texture);
}

int SpriteTextures::Bucket(float scale) {
    // Written as a negation so that NaN is caught too; a natural size of zero also ends here,
    // through the division in Get.
    if (!(scale > 0) || !std::isfinite(scale))
        return 0;
    // Rounds up so that the texture is shrunk rather than enlarged: scale 1.5 gives 2.34, bucket
    // 3, scale 1.68. The small subtraction keeps a scale lying on a bucket from slipping into the
    // next through rounding error.
    int b = static_cast<int>(std::ceil(std::log2(scale) * kStepsPerOctave - 1e-4f));
    return std::clamp(b, kMinBucket, kMaxBucket);
}

float SpriteTextures::BucketScale(int bucket) {
    return std::exp2(static_cast<float>(bucket) / kStepsPerOctave);
}

// Exact and bucket entries share one vector, so the flag is part of the key. The pointer holds
// only until entries changes.
SpriteTextures::Entry* SpriteTextures::Lookup(PerSprite& sprite, bool exact, int x, int y) {
    for (Entry& e : sprite.entries)
        if (e.exact == exact && e.keyX == x && e.keyY == y) {
            e.lastUsed = frame_;
            return &e;
        }
    return nullptr;
}

bool SpriteTextures::Steady(PerSprite& sprite, int width, int height) {
    for (Candidate& c : sprite.candidates)
        if (c.width == width && c.height == height) {
            // Several draws in one frame count once; a skipped frame restarts the count at 1.
            if (c.lastFrame != frame_) {
                c.frames = c.lastFrame == frame_ - 1 ? c.frames + 1 : 1;
                c.lastFrame = frame_;
            }
            return c.frames >= kSteadyFrames;
        }
    // Drops sizes whose run is already broken, so a constantly changing size does not pile up
    // candidates.
    std::erase_if(sprite.candidates, [this](const Candidate& c) { return c.lastFrame < frame_ - 1; });
    sprite.candidates.push_back({width, height, frame_, 1});
    return kSteadyFrames <= 1;
}

SDL_Texture* SpriteTextures::Get(const Sprite& sprite, Vec2 pixels) {
    auto it = sprites_.find(sprite.path);
    if (it == sprites_.end())
        it = sprites_.emplace(sprite.path, PerSprite{}).first;
    PerSprite& entry = it->second;
    if (entry.failed)
        return nullptr;
    const int width = Side(pixels.x), height = Side(pixels.y);
    if (Entry* e = Lookup(entry, true, width, height))
        return e->texture;
    // Steady is asked before the allowance is checked, so a size keeps its count while it waits
    // for a free frame.
    if (static_cast<double>(width) * height <= kMaxPixels && width <= maxSide_ && height <= maxSide_ &&
        Steady(entry, width, height) && exactThisFrame_ < kExactPerFrame) {
        ++exactThisFrame_;
        // Room for it: the least recently used exact texture goes.
        size_t exact =
            std::count_if(entry.entries.begin(), entry.entries.end(), [](const Entry& e) { return e.exact; });
        if (exact >= kMaxExact) {
            auto oldest = entry.entries.end();
            for (auto e = entry.entries.begin(); e != entry.entries.end(); ++e)
                if (e->exact && (oldest == entry.entries.end() || e->lastUsed < oldest->lastUsed))
                    oldest = e;
            SDL_DestroyTexture(oldest->texture);
            entry.entries.erase(oldest);
        }
        return Add(entry, sprite, true, width, height, width, height);
    }
    const int bx = Bucket(pixels.x / sprite.size.x), by = Bucket(pixels.y / sprite.size.y);
    if (Entry* e = Lookup(entry, false, bx, by))
        return e->texture;
    return Add(entry, sprite, false, bx, by, Side(double(sprite.size.x) * BucketScale(bx)),
               Side(double(sprite.size.y) * BucketScale(by)));
}

SDL_Texture* SpriteTextures::Add(PerSprite& entry, const Sprite& sprite, bool exact, int keyX, int keyY,
                                 int width, int height) {
    std::string error;
    SDL_Texture* texture = Make(entry.document, sprite, width, height, error);
    if (!texture) {
        // Applies to the whole sprite: from now on Get returns null before any lookup.
        entry.failed = true;
        log_.Error("sprite \"" + sprite.path + "\" cannot be rasterised: " + error);
        return nullptr;
    }
    entry.entries.push_back({exact, keyX, keyY, texture, frame_});
    return texture;
}

SDL_Texture* SpriteTextures::Make(std::unique_ptr<SvgDocument>& document, const Sprite& sprite, int width,
                                  int height, std::string& error) {
    double w = width, h = height;
    // For example 8192x2048 is four times the limit, so k is 0.5 and the texture 4096x1024. The
    // entry keeps the key it was asked under, so the next request still finds it.
    if (w * h > kMaxPixels) { // keep the proportions, lose resolution
        double k = std::sqrt(kMaxPixels / (w * h));
        w = std::max(1.0, std::floor(w * k));
        h = std::max(1.0, std::floor(h * k));
    }
    if (w > maxSide_ || h > maxSide_) {
        double k = maxSide_ / std::max(w, h);
        w = std::clamp(std::floor(w * k), 1.0, double(maxSide_));
        h = std::clamp(std::floor(h * k), 1.0, double(maxSide_));
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    // Parsed once per sprite, drawn straight into ARGB words (the format the renderers blend
    // fastest) in a buffer kept for the next picture.
    if (!document)
        document = std::make_unique<SvgDocument>(sprite.svg);
    if (!document->RasterizeArgb(width, height, pixels_, error))
        return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL copies the words, which lets the next picture overwrite pixels_.
    SDL_UpdateTexture(texture, nullptr, pixels_.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void SpriteTextures::EndFrame() {
    ++frame_;
    exactThisFrame_ = 0;
    // Sweeps every 60th frame only: a texture last used in frame 10 survives the sweep at 300 and
    // goes at 360.
    if (frame_ % 60 != 0)
        return;
    for (auto& [name, sprite] : sprites_)
        std::erase_if(sprite.entries, [this](const Entry& e) {
            if (frame_ - e.lastUsed <= kIdleFrames)
                return false;
            SDL_DestroyTexture(e.texture);
            return true;
        });
}

size_t SpriteTextures::textureCount() const {
    size_t n = 0;
    for (const auto& [name, sprite] : sprites_)
        n += sprite.entries.size();
    return n;
}

} // namespace platform
