/*
 * Turns SVG, given as text or as a file path, into pixels with librsvg and Cairo. The public
 * functions go through Load, which parses the document and settles its natural size; those that
 * rasterise pass the result to Render, which stretches it to the wanted size and converts it to
 * straight-alpha RGBA. Failures travel as text in an error member, to be checked before the other
 * members are used. Nothing is kept between calls, so each one parses the document again.
 */
#include "platform/sdl/SvgRaster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace platform {
namespace {

// This deleter and the two below let unique_ptr release the library objects on every early return.
struct GObjectUnref {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, GObjectUnref>;

struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;

struct ContextDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using ContextPtr = std::unique_ptr<cairo_t, ContextDestroy>;

// Takes a GError's message and frees it.
std::string TakeMessage(GError* error, const char* fallback) {
    if (error == nullptr) {
        return fallback;
    }
    // The message is copied first because freeing the error frees its text.
    std::string message = error->message != nullptr ? error->message : fallback;
    g_error_free(error);
    return message;
}

// SVG text starts with '<' once leading white space and a UTF-8 byte-order mark are skipped.
bool LooksLikeSvgText(const std::string& text) {
    std::size_t i = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        i = 3;
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) {
        ++i;
    }
    // Empty or all-blank text fails here, and so is handled as a path by Load.
    return i < text.size() && text[i] == '<';
}

// While error is empty, handle is set and both sizes are finite and above zero. Render relies on
// this.
struct Loaded {
    HandlePtr handle;
    double width = 0;
    double height = 0;
    std::string error;
};

bool ReadFile(const std::string& path, std::string& out) {
    std::error_code ec;
    // With the error code, a failed lookup gives false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec))
        return false; // a directory reads as an error that the stream library throws
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    try {
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return false;
    }
    return !in.bad();
}

// Parses the document and resolves its natural size.
Loaded Load(const std::string& svgBytesOrPath) {
    Loaded result;
    std::string fileBytes;
    // Points at whichever string holds the SVG, so text passed in directly is not copied.
    // fileBytes is declared outside the branch to live until parsing is done.
    const std::string* bytes = &svgBytesOrPath;
    if (!LooksLikeSvgText(svgBytesOrPath)) {
        if (svgBytesOrPath.empty()) {
            result.error = "empty SVG";
            return result;
        }
        if (!ReadFile(svgBytesOrPath, fileBytes)) {
            result.error = "cannot read SVG file: " + svgBytesOrPath;
            return result;
        }
        bytes = &fileBytes;
    }
    GError* error = nullptr;
    result.handle.reset(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes->data()), bytes->size(), &error));
    if (!result.handle) {
        result.error = "unparsable SVG: " + TakeMessage(error, "unknown error");
        return result;
    }
    if (error != nullptr) {
        g_error_free(error);
    }

    gdouble width = 0;
    gdouble height = 0;
    // This fails when the document's size cannot be told in pixels, as with percentages. The
    // viewBox then serves as the size: "0 0 24 24" counts as 24x24.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(result.handle.get(), &width, &height)) {
        gboolean hasWidth = FALSE;
        gboolean hasHeight = FALSE;
        gboolean hasViewBox = FALSE;
        RsvgLength lengthW{};
        RsvgLength lengthH{};
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(result.handle.get(), &hasWidth, &lengthW, &hasHeight, &lengthH,
                                             &hasViewBox, &viewBox);
        if (!hasViewBox) {
            result.error = "SVG has neither a size in pixels nor a viewBox";
            return result;
        }
        width = viewBox.width;
        height = viewBox.height;
    }
    // Render divides by both values, so zero, negative and non-finite ones must stop here.
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0) {
        result.error = "SVG has a zero or invalid size";
        return result;
    }
    result.width = width;
    result.height = height;
    return result;
}

// Cairo's ARGB32 is premultiplied, one native-endian 32-bit word per pixel; the output is
// straight-alpha RGBA bytes, converted in place (rows of `width` pixels, no padding). A fully
// transparent pixel is all zero already.
void ToStraightRgba(std::vector<std::uint8_t>& pixels) {
    std::uint8_t* p = pixels.data();
    const std::size_t count = pixels.size() / 4;
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        std::uint32_t pixel;
        // The whole word is read before any byte is written back, which is what lets the
        // conversion run in place.
        std::memcpy(&pixel, p, 4);
        const std::uint32_t a = pixel >> 24;
        if (a == 0)
            continue;
        std::uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        if (a != 255) { // opaque pixels, most of most art, need no division
            const auto unpremultiply = [a](std::uint32_t c) {
                // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) /
                // 128 = 128. The cap covers a channel stored larger than its alpha, which would
                // not fit a byte.
                const std::uint32_t straight = (c * 255 + a / 2) / a;
                return straight > 255 ? 255u : straight;
            };
            r = unpremultiply(r);
            g = unpremultiply(g);
            b = unpremultiply(b);
        }
        p[0] = static_cast<std::uint8_t>(r);
        p[1] = static_cast<std::uint8_t>(g);
        p[2] = static_cast<std::uint8_t>(b);
        p[3] = static_cast<std::uint8_t>(a);
    }
}

SvgImage Render(const Loaded& loaded, int width, int height) {
    SvgImage image;
    // Checked before the buffer size and the stride are worked out from these numbers.
    if (width < 1 || height < 1 || width > kSvgMaxSide || height > kSvgMaxSide) {
        image.error = "raster size must be 1.." + std::to_string(kSvgMaxSide) + " pixels, got " +
                      std::to_string(width) + "x" + std::to_string(height);
        return image;
    }
    // Cairo draws straight into the picture's own bytes (a width * 4 stride is always valid
    // for ARGB32), which are then turned into straight RGBA where they lie.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // The surface only borrows the buffer. Being declared after it, it is destroyed first on an
    // early return. The buffer starts zeroed, which is fully transparent.
    SurfacePtr surface(
        cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, width, height, width * 4));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        image.error = std::string("cannot create image surface: ") +
                      cairo_status_to_string(cairo_surface_status(surface.get()));
        return image;
    }
    {
        // The context holds a reference to the surface, so it has its own scope and is gone before
        // the surface is released below.
        ContextPtr cr(cairo_create(surface.get()));
        // The axes scale separately, so proportions can change: a 24x24 document drawn at 48x24 is
        // scaled by 2 and 1. The viewport stays in the document's natural units.
        cairo_scale(cr.get(), width / loaded.width, height / loaded.height);
        const RsvgRectangle viewport{0, 0, loaded.width, loaded.height};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(loaded.handle.get(), cr.get(), &viewport, &error)) {
            image.error = "cannot render SVG: " + TakeMessage(error, "unknown error");
            return image;
        }
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
            image.error = std::string("cannot render SVG: ") + cairo_status_to_string(cairo_status(cr.get()));
            return image;
        }
    }
    // Flushing completes pending drawing into the buffer. The surface is then let go before the
    // bytes are rewritten and moved out, so Cairo no longer refers to them.
    cairo_surface_flush(surface.get());
    surface.reset();
    ToStraightRgba(pixels);
    image.rgba = std::move(pixels);
    image.width = width;
    image.height = height;
    return image;
}

} // namespace

SvgSize SvgNaturalSize(const std::string& svgBytesOrPath) {
    SvgSize size;
    // Parses the document but draws nothing.
    const Loaded loaded = Load(svgBytesOrPath);
    if (!loaded.error.empty()) {
        size.error = loaded.error;
        return size;
    }
    size.width = loaded.width;
    size.height = loaded.height;
    return size;
}

SvgImage RasterizeSvg(const std::string& svgBytesOrPath, int width, int height) {
    const Loaded loaded = Load(svgBytesOrPath);
    if (!loaded.error.empty()) {
        SvgImage image;
        image.error = loaded.error;
        return image;
    }
    return Render(loaded, width, height);
}

SvgImage RasterizeSvgAtScale(const std::string& svgBytesOrPath, double scale) {
    SvgImage image;
    // Tested before Load, so a bad scale costs no parsing.
    if (!std::isfinite(scale) || scale <= 0) {
        image.error = "raster scale must be positive";
        return image;
    }
    const Loaded loaded = Load(svgBytesOrPath);
    if (!loaded.error.empty()) {
        image.error = loaded.error;
        return image;
    }
    const double w = std::round(loaded.width * scale);
    const double h = std::round(loaded.height * scale);
    // Compared as doubles, before the casts, so a huge scale gives an error rather than an int
    // overflow.
    if (w > kSvgMaxSide || h > kSvgMaxSide) {
        image.error = "raster size exceeds " + std::to_string(kSvgMaxSide) + " pixels";
        return image;
    }
    // A side that rounds to 0 is raised to 1: 24 at scale 0.01 is 0.24, which still gives one
    // pixel.
    return Render(loaded, w < 1 ? 1 : static_cast<int>(w), h < 1 ? 1 : static_cast<int>(h));
}

} // namespace platform
