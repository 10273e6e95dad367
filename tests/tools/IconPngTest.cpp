// The page's home-screen icons: the SVG icon drawn square over the background, as opaque PNG.
#include "tools/iconpng/IconPng.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

TEST(IconPng, ColoursAreSixHexDigits) {
    struct Case {
        const char* text;
        bool ok;
        iconpng::Rgb rgb;
    };
    // Either letter case is accepted, while a missing #, five or seven digits, a letter past F and
    // empty text each give no colour. Cases marked false leave rgb zeroed, and it is not compared.
    const Case cases[] = {
        {"#1C87C7", true, {0x1C, 0x87, 0xC7}},
        {"#1c87c7", true, {0x1C, 0x87, 0xC7}},
        {"#000000", true, {0, 0, 0}},
        {"#FFFFFF", true, {255, 255, 255}},
        {"1C87C7", false, {}},
        {"#1C87C", false, {}},
        {"#1C87C7F", false, {}},
        {"#1G87C7", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        const auto rgb = iconpng::ParseColour(c.text);
        ASSERT_EQ(rgb.has_value(), c.ok) << c.text;
        if (rgb) {
            EXPECT_EQ(rgb->r, c.rgb.r) << c.text;
            EXPECT_EQ(rgb->g, c.rgb.g) << c.text;
            EXPECT_EQ(rgb->b, c.rgb.b) << c.text;
        }
    }
}

TEST(IconPng, ThePageIconIsDrawnOverItsBackgroundAtEachSize) {
    const iconpng::Rgb background{0xFF, 0x00, 0xFF}; // not in the icon: its rounded corners show it
    for (int size : {192, 512}) {
        SCOPED_TRACE(size);
        // The process id and the size are both in the name, so programs running side by side and
        // the two sizes of this loop write different files.
        const auto file = std::filesystem::temp_directory_path() /
                          ("marlune-icon-" + std::to_string(getpid()) + "-" + std::to_string(size) + ".png");
        ASSERT_TRUE(
            iconpng::WriteIcon(MARLUNE_TESTS_DIR "/../app/web/page/icon.svg", background, size, file).Ok());
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // RGBA32 fixes the bytes in memory as R, G, B, A on either byte order, which the pixel
        // reader below relies on, whatever format the PNG was loaded in.
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->w, size);
        EXPECT_EQ(image->h, size);
        auto at = [image](int x, int y) {
            // Rows are stepped by pitch, which is in bytes and may be more than width times 4.
            const auto* p = static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch + x * 4;
            return iconpng::Rgb{p[0], p[1], p[2]};
        };
        const iconpng::Rgb corner = at(0, 0), middle = at(size / 2, size / 2);
        EXPECT_EQ(corner.r, 0xFF);
        EXPECT_EQ(corner.g, 0x00);
        EXPECT_EQ(corner.b, 0xFF);
        // Only a middle pixel equal to the background in all three channels fails, so the icon's
        // own colours may change freely.
        EXPECT_FALSE(middle.r == 0xFF && middle.g == 0 && middle.b == 0xFF) << "the icon itself shows";
        SDL_FreeSurface(image);
        std::filesystem::remove(file);
    }
    // The source does not exist, so the call must report failure through its result.
    EXPECT_FALSE(iconpng::WriteIcon("/nowhere/icon.svg", background, 16, "/tmp/never.png").Ok());
}

} // namespace
