// iconpng: writes the page's home-screen icons, an SVG drawn square over a background colour.
// Usage: iconpng SVG #RRGGBB SIZE OUT.png [SIZE OUT.png]...
#include "platform/system/Result.h"
#include "tools/iconpng/IconPng.h"

#include <charconv>
#include <cstdio>
#include <string_view>

// Checks the arguments, then writes one icon per size and file pair, stopping at the first
// failure. Sizes are checked inside the loop, so icons from earlier pairs stay on disk when a
// later one is rejected. Bad arguments exit with 2, a failed icon with 1.
int main(int argc, char** argv) {
    // Five arguments make one pair and seven make two; six would leave a size without its file.
    if (argc < 5 || (argc - 3) % 2 != 0) {
        std::fprintf(stderr, "usage: iconpng SVG #RRGGBB SIZE OUT.png [SIZE OUT.png]...\n");
        return 2;
    }
    const std::optional<iconpng::Rgb> background = iconpng::ParseColour(argv[2]);
    if (!background) {
        std::fprintf(stderr, "iconpng: the background must be #RRGGBB, not %s\n", argv[2]);
        return 2;
    }
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string_view text(argv[i]);
        int size = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        // The end check refuses trailing text: "180px" parses as 180 but stops at the p.
        if (error != std::errc() || end != text.data() + text.size() || size < 1 ||
            size > platform::kSvgMaxSide) {
            std::fprintf(stderr, "iconpng: a size is 1 to %d pixels, not %s\n", platform::kSvgMaxSide,
                         argv[i]);
            return 2;
        }
        const platform::Status written = iconpng::WriteIcon(argv[1], *background, size, argv[i + 1]);
        if (!written.Ok()) {
            std::fprintf(stderr, "iconpng: %s: %s\n", argv[i + 1], written.error.c_str());
            return 1;
        }
    }
    return 0;
}
