#pragma once
// SdlRenderTarget: the RenderTarget of an SDL_Renderer (a window's, or a software renderer
// drawing into a surface). Pictures come from SpriteTextures, text from TextTextures; axis-
// aligned pictures are copied, turned or cut ones drawn as triangles (SDL_RenderGeometry).

#include "platform/render/RenderTarget.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextTextures.h"

#include <SDL.h>

#include <vector>

namespace platform {

class Log;

class SdlRenderTarget final : public RenderTarget {
public:
    // Draws with `renderer`, which must outlive this target. A window's target draws the game
    // in its column (GameColumn in DesktopInput.h), the bars beside it kBarColor; otherwise the
    // whole output is the game's.
    SdlRenderTarget(SDL_Renderer* renderer, Log& log, bool column = false);
    ~SdlRenderTarget() override;
    SdlRenderTarget(const SdlRenderTarget&) = delete;
    SdlRenderTarget& operator=(const SdlRenderTarget&) = delete;

    Vec2 size() const override;
    void BeginFrame(Color clear) override;
    void DrawSprite(const SpriteDraw& draw) override;
    void DrawText(const TextDraw& draw) override;
    float LineWidth(std::string_view line, float fontPixels, bool bold) override;
    void PushClip(const ClipRect& rect) override;
    void PopClip() override;
    void EndFrame() override;

    static constexpr SDL_Color kBarColor{11, 58, 102, 255};

    SpriteTextures& spriteTextures() { return sprites_; }
    TextTextures& textTextures() { return texts_; }

private:
    struct Clip {
        SDL_Rect rect;
        bool empty; // nothing at all may be drawn
    };
    void ApplyClip();
    bool ClippedAway() const { return !clips_.empty() && clips_.back().empty; }

    // The part of the output the game draws in: the column, or all of it.
    SDL_Rect Area() const;

    SDL_Renderer* renderer_;
    bool column_;
    SpriteTextures sprites_;
    TextTextures texts_;
    SDL_Texture* white_ = nullptr; // one white pixel: plain rectangles
    std::vector<Clip> clips_;
};

} // namespace platform
