/*
 * Parses SVG with librsvg, draws it with cairo and turns cairo's premultiplied words into straight
 * alpha. Load accepts text or a path and yields a handle with its natural size, or an error;
 * Render scales that size to the requested pixels. From there RenderRgba writes bytes for
 * SvgImage, while SvgDocument::RasterizeArgb converts the words in place. Failures travel as
 * strings, where empty means success, and each step checks the one before it. SvgDocument keeps
 * the result of Load between drawings, whereas the free functions parse anew on every call.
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

// These deleters tie the C libraries' objects to unique_ptr, so every early return below releases
// what it holds.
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
    // A failing call may leave no GError, so the fallback keeps the message from being empty,
    // which would read as success.
    if (error == nullptr) {
        return fallback;
    }
    // Copied before g_error_free releases the text.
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
    // Empty or blank text gives false and is then taken for a path by Load.
    return i < text.size() && text[i] == '<';
}

// An empty error guarantees a handle and a finite, positive size. With an error set, the handle
// may be null or present, and the size stays 0.
struct Loaded {
    HandlePtr handle;
    double width = 0;
    double height = 0;
    std::string error;
};

bool ReadFile(const std::string& path, std::string& out) {
    std::error_code ec;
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
    // Points at the caller's string or at fileBytes, so file contents and inline text take the
    // same way through the parser without a copy.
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
    // Fails when the size cannot be told in pixels, as with percentages. The viewBox then decides:
    // one of "0 0 200 100" gives 200x100.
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
    // Render divides by both sides, so zero must not get through; NaN passes the comparisons and
    // needs the isfinite test.
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0) {
        result.error = "SVG has a zero or invalid size";
        return result;
    }
    result.width = width;
    result.height = height;
    return result;
}

// The straight value of a colour channel `c` premultiplied by alpha `a`: round(c * 255 / a),
// at most 255; a table of every pair, made once, so a picture costs no division.
struct Unpremultiply {
    std::uint8_t table[256][256];
    Unpremultiply() {
        for (std::uint32_t a = 0; a < 256; ++a)
            for (std::uint32_t c = 0; c < 256; ++c) {
                // Adding a / 2 rounds to nearest: c 64 at a 128 gives (16320 + 64) / 128 = 128. A
                // channel above its alpha would exceed 255, such as 101 at 100 giving 258, and is
                // capped in the next line.
                const std::uint32_t straight = a == 0 ? 0 : (c * 255 + a / 2) / a;
                table[a][c] = static_cast<std::uint8_t>(straight > 255 ? 255 : straight);
            }
    }
};
const Unpremultiply& UnpremultiplyTable() {
    // Built on the first call, which C++ guarantees to happen once even with several threads;
    // afterwards it is only read.
    static const Unpremultiply table;
    return table;
}

// A premultiplied ARGB word as straight ARGB. Opaque and fully transparent words are the same
// either way.
inline std::uint32_t Straight(std::uint32_t pixel, const Unpremultiply& u) {
    const std::uint32_t a = pixel >> 24;
    if (a == 255 || a == 0)
        return pixel;
    // One row serves all three channels, as they share the alpha: 0x80400000 becomes 0x80800000.
    const std::uint8_t* row = u.table[a];
    return a << 24 | std::uint32_t{row[(pixel >> 16) & 0xFF]} << 16 |
           std::uint32_t{row[(pixel >> 8) & 0xFF]} << 8 | row[pixel & 0xFF];
}

// Draws the document into `pixels` as cairo's ARGB32: premultiplied, one native-endian word per
// pixel, rows of `width` words. The vector's memory is reused; it is cleared first.
std::string Render(const Loaded& loaded, int width, int height, std::vector<std::uint32_t>& pixels) {
    // Checked before allocating, so a bad size leaves the vector untouched and the row length
    // below stays within int.
    if (width < 1 || height < 1 || width > kSvgMaxSide || height > kSvgMaxSide)
        return "raster size must be 1.." + std::to_string(kSvgMaxSide) + " pixels, got " +
               std::to_string(width) + "x" + std::to_string(height);
    pixels.assign(static_cast<std::size_t>(width) * height, 0);
    // Cairo draws directly into the vector's memory, so the vector must not be resized while the
    // surface lives. Rows of width * 4 bytes leave no padding, which the callers count on when
    // they walk the words as one run.
    SurfacePtr surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                           CAIRO_FORMAT_ARGB32, width, height, width * 4));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return std::string("cannot create image surface: ") +
               cairo_status_to_string(cairo_surface_status(surface.get()));
    {
        // The inner scope destroys the context before the surface is flushed and read.
        ContextPtr cr(cairo_create(surface.get()));
        // Each axis has its own factor, so the picture fills the target even when its proportions
        // differ: 200x100 drawn into 400x100 is scaled by 2 and 1. The viewport stays in natural
        // units because the context does the scaling.
        cairo_scale(cr.get(), width / loaded.width, height / loaded.height);
        const RsvgRectangle viewport{0, 0, loaded.width, loaded.height};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(loaded.handle.get(), cr.get(), &viewport, &error))
            return "cannot render SVG: " + TakeMessage(error, "unknown error");
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            return std::string("cannot render SVG: ") + cairo_status_to_string(cairo_status(cr.get()));
    }
    cairo_surface_flush(surface.get());
    return {};
}

// The picture as straight-alpha RGBA bytes.
SvgImage RenderRgba(const Loaded& loaded, int width, int height) {
    SvgImage image;
    std::vector<std::uint32_t> words;
    image.error = Render(loaded, width, height, words);
    if (!image.error.empty())
        return image;
    const Unpremultiply& u = UnpremultiplyTable();
    image.rgba.resize(words.size() * 4);
    std::uint8_t* out = image.rgba.data();
    for (std::uint32_t word : words) {
        const std::uint32_t pixel = Straight(word, u);
        // Shifts take the channels from the word's value, so the bytes come out as R, G, B, A on
        // either endianness.
        out[0] = static_cast<std::uint8_t>(pixel >> 16);
        out[1] = static_cast<std::uint8_t>(pixel >> 8);
        out[2] = static_cast<std::uint8_t>(pixel);
        out[3] = static_cast<std::uint8_t>(pixel >> 24);
        out += 4;
    }
    // Set only after success, so a failed image keeps 0x0.
    image.width = width;
    image.height = height;
    return image;
}

} // namespace

SvgSize SvgNaturalSize(const std::string& svgBytesOrPath) {
    SvgSize size;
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
    return RenderRgba(loaded, width, height);
}

// Keeps the librsvg and cairo types out of the header.
struct SvgDocument::Parsed {
    Loaded loaded;
};

// A document that fails to load is still constructed; Ok and error report it, and RasterizeArgb
// returns the same message.
SvgDocument::SvgDocument(const std::string& svgBytesOrPath) : parsed_(std::make_unique<Parsed>()) {
    parsed_->loaded = Load(svgBytesOrPath);
}

// Defined here because unique_ptr needs the complete Parsed to delete it.
SvgDocument::~SvgDocument() = default;

bool SvgDocument::Ok() const {
    return parsed_->loaded.error.empty();
}

const std::string& SvgDocument::error() const {
    return parsed_->loaded.error;
}

bool RasterizeSvgArgb(const std::string& svgBytesOrPath, int width, int height,
                      std::vector<std::uint32_t>& pixels, std::string& error) {
    return SvgDocument(svgBytesOrPath).RasterizeArgb(width, height, pixels, error);
}

bool SvgDocument::RasterizeArgb(int width, int height, std::vector<std::uint32_t>& pixels,
                                std::string& error) const {
    const Loaded& loaded = parsed_->loaded;
    // After a failed load, Render is not called and the pixels keep their old contents.
    error = loaded.error.empty() ? Render(loaded, width, height, pixels) : loaded.error;
    if (!error.empty())
        return false;
    // Most art is opaque or empty over wide areas: blocks of 8 words that are all opaque or all
    // empty stay as they are, unread twice and unwritten.
    const Unpremultiply& u = UnpremultiplyTable();
    std::uint32_t* p = pixels.data();
    // Rounds down to whole blocks: 21 words give 16 in blocks and 5 for the last loop.
    const std::size_t count = pixels.size(), blocks = count / 8 * 8;
    for (std::size_t i = 0; i < blocks; i += 8) {
        std::uint32_t all = ~0u, any = 0;
        for (std::size_t k = 0; k < 8; ++k) {
            all &= p[i + k];
            any |= p[i + k];
        }
        // The ANDed top byte is 255 only if all eight alphas are, and the ORed word is 0 only if
        // all eight words are. A block mixing opaque and empty words takes the slow way, where
        // Straight returns them unchanged.
        if (all >> 24 == 255 || any == 0)
            continue;
        for (std::size_t k = 0; k < 8; ++k)
            p[i + k] = Straight(p[i + k], u);
    }
    for (std::size_t i = blocks; i < count; ++i)
        p[i] = Straight(p[i], u);
    return true;
}

SvgImage RasterizeSvgAtScale(const std::string& svgBytesOrPath, double scale) {
    SvgImage image;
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
    // Compared as doubles, before the casts, so a huge scale ends in an error rather than
    // overflowing int.
    if (w > kSvgMaxSide || h > kSvgMaxSide) {
        image.error = "raster size exceeds " + std::to_string(kSvgMaxSide) + " pixels";
        return image;
    }
    // A side that rounds to 0 is raised to 1, which Render requires: 50 at scale 0.005 is 0.25,
    // then 0, then 1.
    return RenderRgba(loaded, w < 1 ? 1 : static_cast<int>(w), h < 1 ? 1 : static_cast<int>(h));
}

} // namespace platform
