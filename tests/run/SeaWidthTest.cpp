// The sea fills the view on every portrait shape the game runs in, up to 3:4: drawn over a clear
// colour that nothing in the game uses, no pixel at the view's left or right edge shows it, on
// the start screen, in a run and under water.

#include "platform/input/Input.h"
#include "platform/sdl/Screenshot.h"
#include "run/Underwater.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScratchDirectory.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr Color kBeyond{1, 0, 1, 1}; // magenta: what shows where nothing is drawn

struct Shape {
    const char* name;
    int width, height;
};

class SeaWidthTest : public GameTest {
protected:
    // The rows (of every eighth) whose leftmost or rightmost pixel shows the clear colour.
    int UncoveredEdgeRows(const Shape& shape) {
        const std::filesystem::path dir = ScratchDirectory("sea-width");
        std::filesystem::create_directories(dir);
        const std::string file =
            (dir / (std::string("sea-") + std::to_string(shape.width) + ".png")).string();
        const Status shot = Screenshot(engine.engine(), file, shape.width, shape.height, kBeyond);
        EXPECT_TRUE(shot.Ok()) << shot.error;
        SDL_Surface* png = IMG_Load(file.c_str());
        if (!png)
            return -1;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
        auto magenta = [rgba](int x, int y) {
            const Uint32 p = static_cast<const Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x];
            Uint8 r, g, b;
            SDL_GetRGB(p, rgba->format, &r, &g, &b);
            return r > 240 && g < 15 && b > 240;
        };
        int rows = 0;
        for (int y = 0; y < rgba->h; y += 8)
            if (magenta(0, y) || magenta(rgba->w - 1, y))
                ++rows;
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(png);
        return rows;
    }
};

TEST_F(SeaWidthTest, TheSeaFillsTheViewFromNineBySixteenToThreeByFour) {
    const Shape shapes[] = {{"9:16", 540, 960}, {"9:20", 360, 800}, {"3:4", 768, 1024}};
    const std::vector<std::pair<const char*, std::function<void()>>> moments{{"start screen", [] {}},
                                                                             {"run",
                                                                              [this] {
                                                                                  pc().Go();
                                                                                  Seconds(3);
                                                                              }},
                                                                             {"under water", [this] {
                                                                                  scripts().uw->GoUnder();
                                                                                  Seconds(1);
                                                                              }}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        engine.input().SetScreenSize(shape.width, shape.height);
        Boot();
        Seconds(4.5f);
        for (const auto& [moment, reach] : moments) {
            SCOPED_TRACE(moment);
            reach();
            EXPECT_EQ(UncoveredEdgeRows(shape), 0);
        }
    }
}

} // namespace
