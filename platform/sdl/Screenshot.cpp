/*
 * Draws frames with no window: an SDL software renderer paints into a memory surface, which can
 * then be read pixel by pixel or written out as a PNG. Screenshots::Take runs the whole path: it
 * reuses or replaces the off-screen renderer, lends the engine the picture's size as its screen
 * size, renders, puts the old size back and saves. Saving and reading both show whatever the last
 * Render left in the surface.
 */
#include "platform/sdl/Screenshot.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlRenderTarget.h"
#include "platform/sdl/SvgRaster.h"

#include <SDL.h>

namespace platform {

struct OffscreenRenderer::Surface {
    SDL_Surface* pixels = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderTarget> target;

    // Undoes Create in reverse, since the software renderer draws into the surface's memory and
    // must go first. Either pointer is still null when Create gave up halfway.
    ~Surface() {
        target.reset(); // its textures belong to the renderer
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (pixels)
            SDL_FreeSurface(pixels);
    }
};

OffscreenRenderer::OffscreenRenderer(std::unique_ptr<Surface> surface) : surface_(std::move(surface)) {}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, Log& log,
                                                             std::string& error) {
    if (width < 1 || height < 1 || width > kSvgMaxSide || height > kSvgMaxSide) {
        error = "a picture must be 1.." + std::to_string(kSvgMaxSide) + " pixels each way, not " +
                std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    auto surface = std::make_unique<Surface>();
    surface->pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Without a surface the renderer stays null too, so the one test below catches both failures.
    if (surface->pixels)
        surface->renderer = SDL_CreateSoftwareRenderer(surface->pixels);
    if (!surface->renderer) {
        error = std::string("no software renderer: ") + SDL_GetError();
        return nullptr;
    }
    surface->target = std::make_unique<SdlRenderTarget>(surface->renderer, log);
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(surface)));
}

OffscreenRenderer::~OffscreenRenderer() = default;

int OffscreenRenderer::width() const {
    return surface_->pixels->w;
}

int OffscreenRenderer::height() const {
    return surface_->pixels->h;
}

void OffscreenRenderer::Render(Renderer& renderer) {
    renderer.Render(*surface_->target);
    // SDL may hold draw commands back in a batch; presenting carries them out, so the surface is
    // complete before it is read.
    SDL_RenderPresent(surface_->renderer);
}

Rgba8 OffscreenRenderer::PixelAt(int x, int y) const {
    const SDL_Surface* pixels = surface_->pixels;
    if (x < 0 || y < 0 || x >= pixels->w || y >= pixels->h)
        return {};
    // The pitch counts bytes and may exceed width * 4, so the row is found in bytes before it is
    // read as 32-bit pixels.
    const auto* row =
        static_cast<const std::uint8_t*>(pixels->pixels) + static_cast<size_t>(y) * pixels->pitch;
    Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Rgba8 out;
    SDL_GetRGBA(pixel, pixels->format, &out.r, &out.g, &out.b, &out.a);
    return out;
}

Status OffscreenRenderer::SavePng(const std::string& path) const {
    const SDL_Surface* pixels = surface_->pixels;
    return WritePngRgb(path, pixels->pixels, pixels->w, pixels->h, pixels->pitch);
}

Status Screenshots::Take(const std::string& pngPath, int width, int height, Color clear) {
    if (!offscreen_ || offscreen_->width() != width || offscreen_->height() != height) {
        std::string error;
        // A failed Create leaves offscreen_ null, so the next call tries again.
        offscreen_ = OffscreenRenderer::Create(width, height, engine_.log(), error);
        if (!offscreen_)
            return Status::Fail(error);
    }
    // Laid out for a screen of the picture's size, then the engine's screen comes back.
    Input& input = engine_.input();
    const int screenWidth = input.screenWidth(), screenHeight = input.screenHeight();
    input.SetScreenSize(width, height);
    Renderer renderer(engine_);
    renderer.clearColor = clear;
    offscreen_->Render(renderer);
    input.SetScreenSize(screenWidth, screenHeight);
    return offscreen_->SavePng(pngPath);
}

Status Screenshot(Engine& engine, const std::string& pngPath, int width, int height, Color clear) {
    return Screenshots(engine).Take(pngPath, width, height, clear);
}

} // namespace platform
