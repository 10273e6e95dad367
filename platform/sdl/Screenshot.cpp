#include "platform/sdl/Screenshot.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SvgRaster.h"
#include "platform/system/Log.h"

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
    return WritePngRgb(path, surface_->pixels, surface_->w, surface_->h, surface_->pitch);
}

Status Screenshots::Take(const std::string& pngPath, int width, int height, Color clear) {
    if (!offscreen_ || offscreen_->width() != width || offscreen_->height() != height) {
        std::string error;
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
