#pragma once
// Writes pictures as PNG files, built for speed: screenshots of flat art, taken many times
// while scripts run. Opaque RGB, each row filtered by its difference to the row above (flat
// colour becomes runs of zeros), deflated at zlib's fastest level with run-length matching.

#include "platform/system/Result.h"

#include <cstdint>
#include <string>

namespace platform {

// `pixels`: `height` rows of `width` 32-bit words 0xAARRGGBB in native byte order, each row
// starting `pitch` bytes after the last. The alpha is dropped. Leaves no file behind on failure.
Status WritePngRgb(const std::string& path, const void* pixels, int width, int height, int pitch);

} // namespace platform
