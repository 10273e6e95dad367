/*
 * Draws two squares through one SpriteTextures on a software renderer and checks on which frame
 * each gets a texture of the exact size asked for. The returned texture's width tells the cases
 * apart: 50 is exact, any other width is a bucket. Both are requested in a fixed order before
 * EndFrame closes the frame, so a takes the frame's one exact texture and b waits.
 */
#include "platform/sdl/SpriteTextures.h"

#include "platform/render/Sprite.h"
#include "platform/system/Log.h"
#include "platform/system/Result.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace platform;

Sprite Square(const char* colour) {
    Result<Sprite> s =
        ParseSprite(std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">") +
                    "<rect width=\"64\" height=\"64\" fill=\"" + colour + "\"/></svg>");
    EXPECT_TRUE(s.Ok()) << s.error;
    Sprite sprite = std::move(s.value);
    sprite.path = std::string("art/") + colour;
    return sprite;
}

int WidthOf(SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return w;
}

// Two sprites settle at a new size in the same frame: one gets its exact texture then, the
// other on the next frame, drawn from its bucket meanwhile.
TEST(SpriteTextures, ExactTexturesAreSpreadOverFrames) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        // This inner block destroys textures before SDL_DestroyRenderer runs, since SDL textures
        // belong to their renderer.
        Log log;
        SpriteTextures textures(renderer, log);
        const Sprite a = Square("red"), b = Square("blue");
        const Vec2 size{50, 50};
        // Counting from 1 runs kSteadyFrames - 1 whole frames, so the first Get after the loop
        // falls on frame kSteadyFrames.
        for (int frame = 1; frame < SpriteTextures::kSteadyFrames; ++frame) {
            EXPECT_NE(WidthOf(textures.Get(a, size)), 50);
            EXPECT_NE(WidthOf(textures.Get(b, size)), 50);
            textures.EndFrame();
        }
        EXPECT_EQ(WidthOf(textures.Get(a, size)), 50);
        EXPECT_NE(WidthOf(textures.Get(b, size)), 50) << "one exact texture a frame";
        textures.EndFrame();
        EXPECT_EQ(WidthOf(textures.Get(a, size)), 50);
        EXPECT_EQ(WidthOf(textures.Get(b, size)), 50);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace
