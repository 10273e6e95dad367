/*
 * Writes small pictures with WritePngRgb and reads them back with SDL_image, comparing every
 * pixel, and checks that failed writes report an error and leave no file. Files go to the
 * temporary directory under a name with the process id, so test processes running side by side do
 * not overwrite each other.
 */
#include "platform/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

using namespace platform;

std::filesystem::path TempPng(const char* name) {
    return std::filesystem::temp_directory_path() /
           ("marlune-png-" + std::to_string(getpid()) + "-" + name + ".png");
}

// Every pixel comes back as written (the "up" filter wraps around in both directions), and
// the row pitch of the source is honoured.
TEST(PngFile, WritesEveryPixelExactly) {
    const int width = 7, height = 5, pitchWords = 9; // two words of padding per row
    std::vector<std::uint32_t> pixels(pitchWords * height, 0xDEADBEEF);
    // Steep steps make the bytes wrap: at (6, 4) red is 240 + 360 = 600, kept as 88. Neighbouring
    // rows thus differ both upwards and downwards.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[y * pitchWords + x] = 0xFF000000u | std::uint32_t((x * 40 + y * 90) & 0xFF) << 16 |
                                         std::uint32_t((255 - y * 60) & 0xFF) << 8 |
                                         std::uint32_t(x * y * 13 & 0xFF);
    const auto file = TempPng("exact");
    ASSERT_TRUE(WritePngRgb(file.string(), pixels.data(), width, height, pitchWords * 4).Ok());

    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    // Converted to the layout of the source words. The file holds no alpha, so it comes back as
    // 0xFF, which the source pixels have too.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    ASSERT_EQ(argb->w, width);
    ASSERT_EQ(argb->h, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(static_cast<const std::uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x],
                      pixels[y * pitchWords + x])
                << "at " << x << ", " << y;
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);
}

TEST(PngFile, FailsWithoutLeavingAFile) {
    std::uint32_t pixel = 0xFF112233;
    EXPECT_FALSE(WritePngRgb("/nonexistent-dir/shot.png", &pixel, 1, 1, 4).Ok());
    const auto file = TempPng("empty");
    // A width of zero is refused, and the path must not exist afterwards.
    EXPECT_FALSE(WritePngRgb(file.string(), &pixel, 0, 1, 4).Ok());
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
