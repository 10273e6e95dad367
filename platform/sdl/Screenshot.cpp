#include "platform/sdl/Screenshot.h"

#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SvgRaster.h"

#include <SDL_image.h>

namespace platform {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, Log& log,
                                                             std::string& error) {
    if (width < 1 || height < 1 || width > kSvgMaxSide || height > kSvgMaxSide) {
        error = "a picture must be 1.." + std::to_string(kSvgMaxSide) + " pixels each way, not " +
                std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    std::unique_ptr<OffscreenRenderer> out(new OffscreenRenderer);
    out->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out->surface_)
        out->renderer_ = SDL_CreateSoftwareRenderer(out->surface_);
    if (!out->renderer_) {
        error = std::string("no software renderer: ") + SDL_GetError();
        return nullptr;
    }
    out->target_ = std::make_unique<SdlRenderTarget>(out->renderer_, log);
    return out;
}

OffscreenRenderer::~OffscreenRenderer() {
    target_.reset(); // its textures belong to the renderer
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Render(Renderer& renderer) {
    renderer.Render(*target_);
    SDL_RenderPresent(renderer_);
}

Rgba8 OffscreenRenderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
        return {};
    const auto* row =
        static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Rgba8 out;
    SDL_GetRGBA(pixel, surface_->format, &out.r, &out.g, &out.b, &out.a);
    return out;
}

Status OffscreenRenderer::SavePng(const std::string& path) const {
    if (IMG_SavePNG(surface_, path.c_str()) != 0)
        return Status::Fail("cannot write " + path + ": " + IMG_GetError());
    return {};
}

Status Screenshot(Engine& engine, const std::string& pngPath, int width, int height, Color clear) {
    std::string error;
    auto offscreen = OffscreenRenderer::Create(width, height, engine.log(), error);
    if (!offscreen)
        return Status::Fail(error);
    // Laid out for a screen of the picture's size, then the engine's screen comes back.
    Input& input = engine.input();
    const int screenWidth = input.screenWidth(), screenHeight = input.screenHeight();
    input.SetScreenSize(width, height);
    Renderer renderer(engine);
    renderer.clearColor = clear;
    offscreen->Render(renderer);
    input.SetScreenSize(screenWidth, screenHeight);
    return offscreen->SavePng(pngPath);
}

} // namespace platform
