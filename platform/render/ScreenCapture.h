#pragma once
// ScreenCapture: pictures of the current frame, drawn off-screen by whichever backend can
// (the headless `screenshot` command asks through this and knows no backend).

#include "platform/object/Vector.h"

#include <string>

namespace platform {

struct Status; // platform/system/Result.h
template <typename T> struct Result;

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;

    // Renders the current frame at width x height pixels (laid out for a screen of that size,
    // over `clear`) and writes it to `pngPath` as a PNG file.
    virtual Status Take(const std::string& pngPath, int width, int height, Color clear = {0, 0, 0, 1}) = 0;
};

} // namespace platform
