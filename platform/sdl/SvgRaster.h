#pragma once
// Turns SVG art into pixels at load time (librsvg + cairo). The art is drawn at 100 px of
// viewBox per world unit, so a sprite's natural size divided by 100 is its size in the world.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// An SVG document's natural size in pixels: its width and height attributes, or its viewBox
// when those are missing. `error` is empty on success.
struct SvgSize {
    double width = 0;  // pixels
    double height = 0; // pixels
    std::string error;
    bool Ok() const { return error.empty(); }
};

// A rasterised picture: RGBA8 with straight (not premultiplied) alpha, row-major, top row
// first, width * height * 4 bytes. On failure `error` says why and the picture is empty.
struct SvgImage {
    int width = 0;  // pixels
    int height = 0; // pixels
    std::vector<std::uint8_t> rgba;
    std::string error;
    bool Ok() const { return error.empty(); }
};

// Largest side, in pixels, that RasterizeSvg accepts.
constexpr int kSvgMaxSide = 8192;

// Natural size of an SVG given either as its bytes (the text starts with '<' after optional
// white space) or as a file path.
SvgSize SvgNaturalSize(const std::string& svgBytesOrPath);

// Renders an SVG (bytes or path, as above) scaled to fill exactly width x height pixels; the
// aspect ratio is the caller's choice. Sizes must be 1..kSvgMaxSide. Never throws.
SvgImage RasterizeSvg(const std::string& svgBytesOrPath, int width, int height);

// Renders like RasterizeSvg into `pixels` as straight-alpha ARGB words: one native-endian
// 32-bit word per pixel, alpha in the top byte, row-major, top row first, which is what the
// window's textures take as they are. The vector's memory is reused from call to call. False,
// with `error` saying why, on failure.
bool RasterizeSvgArgb(const std::string& svgBytesOrPath, int width, int height,
                      std::vector<std::uint32_t>& pixels, std::string& error);

// An SVG document parsed once, to be drawn at any size: what a sprite keeps, so that a new size
// costs the drawing alone.
class SvgDocument {
public:
    // Parses an SVG given as its bytes or a file path (as RasterizeSvg).
    explicit SvgDocument(const std::string& svgBytesOrPath);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    bool Ok() const;
    const std::string& error() const; // why it could not be parsed
    // Renders as RasterizeSvgArgb does.
    bool RasterizeArgb(int width, int height, std::vector<std::uint32_t>& pixels, std::string& error) const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> parsed_;
};

// Renders at the natural size times `scale` (1 = 100 px per world unit), each side rounded to
// the nearest pixel and at least 1.
SvgImage RasterizeSvgAtScale(const std::string& svgBytesOrPath, double scale);

} // namespace platform
