#pragma once
// Off-screen drawing: frames rendered by the software renderer into a memory surface, with
// no display and no video subsystem, and saved as PNG (the headless `screenshot` command).

#include "platform/object/Vector.h"
#include "platform/render/ScreenCapture.h"
#include "platform/system/Result.h"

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

    int width() const;
    int height() const;

    // Draws a frame with `renderer` (the engine's screen stretched over the surface).
    void Render(Renderer& renderer);
    // The pixel at (x, y) from the top-left corner; transparent black outside.
    Rgba8 PixelAt(int x, int y) const;
    // Writes the surface as an opaque RGB PNG file, compressed for speed.
    Status SavePng(const std::string& path) const;

private:
    struct Surface; // the memory surface, its renderer and its render target
    explicit OffscreenRenderer(std::unique_ptr<Surface> surface);

    std::unique_ptr<Surface> surface_;
};

// The screenshots of one engine: one off-screen renderer, with its cache of rasterised
// sprites and texts, serves every picture of the same size for the life of this object, so
// only the first picture pays for rasterising the art. A picture of another size replaces it.
class Screenshots final : public ScreenCapture {
public:
    explicit Screenshots(Engine& engine) : engine_(engine) {}

    Status Take(const std::string& pngPath, int width, int height, Color clear = {0, 0, 0, 1}) override;

private:
    Engine& engine_;
    std::unique_ptr<OffscreenRenderer> offscreen_;
};

// One picture, as Screenshots::Take, with an off-screen renderer of its own.
Status Screenshot(Engine& engine, const std::string& pngPath, int width, int height,
                  Color clear = {0, 0, 0, 1});

} // namespace platform
