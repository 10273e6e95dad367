#pragma once
// The page's home-screen icons: an SVG drawn square at a size, over an opaque background colour
// (phones cut the square to their own shape, and a see-through corner would show black), and
// written as an RGB PNG file.

#include "platform/sdl/PngFile.h"
#include "platform/sdl/SvgRaster.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace iconpng {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// "#RRGGBB", or nothing.
inline std::optional<Rgb> ParseColour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    std::uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        for (char c : text.substr(1 + 2 * i, 2)) {
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
        }
        channels[i] = static_cast<std::uint8_t>(value);
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

// Draws `svg` (bytes or a path) at size x size pixels over `background` into the PNG file `path`.
inline platform::Status WriteIcon(const std::string& svg, Rgb background, int size, const std::string& path) {
    const platform::SvgImage image = platform::RasterizeSvg(svg, size, size);
    if (!image.Ok())
        return platform::Status::Fail(image.error);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(size) * size);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const std::uint8_t* p = &image.rgba[i * 4];
        const unsigned a = p[3];
        auto over = [a](unsigned picture, unsigned ground) {
            return (picture * a + ground * (255 - a) + 127) / 255;
        };
        pixels[i] = 0xFF000000u | over(p[0], background.r) << 16 | over(p[1], background.g) << 8 |
                    over(p[2], background.b);
    }
    return platform::WritePngRgb(path, pixels.data(), size, size, size * 4);
}

} // namespace iconpng
