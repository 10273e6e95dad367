// Pictures: SVG bytes rasterise, at a small size, to an image or to nothing; never a crash.

#include "FuzzInput.h"
#include "platform/sdl/SvgRaster.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    if (text.find('<') == std::string::npos)
        return 0; // not markup: the loader would take it for a file name
    platform::SvgImage image = platform::RasterizeSvg(text, 32, 32);
    (void)image;
    return 0;
}
