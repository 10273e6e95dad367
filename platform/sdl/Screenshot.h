#pragma once
// Off-screen drawing: frames rendered by the software renderer into a memory surface, with
// no display and no video subsystem, and saved as PNG (the headless `screenshot` command).

#include "platform/object/Vector.h"
#include "platform/sdl/SdlRenderTarget.h"
#include "platform/system/Result.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Engine;
class Log;
class Renderer;

// One pixel as 8-bit channels.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

class OffscreenRenderer {
public:
    // A width x height surface (1..8192 each) and its renderer; null with a message on failure.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height, Log& log, std::string& error);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    SdlRenderTarget& target() { return *target_; }

    // Draws a frame with `renderer` (the engine's screen stretched over the surface).
    void Render(Renderer& renderer);
    // The pixel at (x, y) from the top-left corner; transparent black outside.
    Rgba8 PixelAt(int x, int y) const;
    // Writes the surface as an opaque RGB PNG file, compressed for speed.
    Status SavePng(const std::string& path) const;

private:
    OffscreenRenderer() = default;

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderTarget> target_;
};

// The screenshots of one engine: one off-screen renderer, with its cache of rasterised
// sprites and texts, serves every picture of the same size for the life of this object, so
// only the first picture pays for rasterising the art. A picture of another size replaces it.
class Screenshots {
public:
    explicit Screenshots(Engine& engine) : engine_(engine) {}

    // Renders the engine's current frame at width x height pixels (laid out for a screen of
    // that size, over `clear`) and writes it to `pngPath`.
    Status Take(const std::string& pngPath, int width, int height, Color clear = {0, 0, 0, 1});

private:
    Engine& engine_;
    std::unique_ptr<OffscreenRenderer> offscreen_;
};

// One picture, as Screenshots::Take, with an off-screen renderer of its own.
Status Screenshot(Engine& engine, const std::string& pngPath, int width, int height,
                  Color clear = {0, 0, 0, 1});

} // namespace platform
