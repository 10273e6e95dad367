/*
 * Writes a 32-bit picture as an RGB PNG, dropping the top byte of each pixel. The rows are first
 * turned into differences from the row above, then compressed in one go, wrapped into chunks in
 * memory and written to disk at the end. A failure before that last step therefore leaves the disk
 * untouched, and a failed write removes the partial file.
 */
#include "platform/sdl/PngFile.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// PNG stores its numbers highest byte first, whatever the machine's own order.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    const std::uint8_t bytes[4] = {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8),
                                   std::uint8_t(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, size_t size) {
    PutU32(out, static_cast<std::uint32_t>(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    // The CRC leaves out the length field, hence the start at typeAt.
    PutU32(out, static_cast<std::uint32_t>(crc32(0, out.data() + typeAt, static_cast<uInt>(size + 4))));
}

} // namespace

Status WritePngRgb(const std::string& path, const void* pixels, int width, int height, int pitch) {
    if (width < 1 || height < 1 || pitch < width * 4)
        return Status::Fail("cannot write " + path + ": no picture");
    // Filtered rows: a filter byte (2, "up"), then R, G, B per pixel minus the pixel above.
    const size_t rowBytes = 1 + static_cast<size_t>(width) * 3;
    // A picture 2 pixels wide takes 7 bytes per row: the filter byte and two RGB triples.
    std::vector<std::uint8_t> filtered(rowBytes * static_cast<size_t>(height));
    const auto* base = static_cast<const std::uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<size_t>(y) * pitch);
        const auto* above =
            y ? reinterpret_cast<const std::uint32_t*>(base + static_cast<size_t>(y - 1) * pitch) : nullptr;
        std::uint8_t* out = filtered.data() + static_cast<size_t>(y) * rowBytes;
        *out++ = 2;
        for (int x = 0; x < width; ++x) {
            // Differences wrap at 256: 10 below 250 is stored as 16, and the reader gets 250 + 16
            // = 266, which is 10 again. The first row is taken against zero, so it holds the plain
            // colours.
            const std::uint32_t p = row[x], q = above ? above[x] : 0;
            *out++ = static_cast<std::uint8_t>((p >> 16) - (q >> 16));
            *out++ = static_cast<std::uint8_t>((p >> 8) - (q >> 8));
            *out++ = static_cast<std::uint8_t>(p - q);
        }
    }

    z_stream z{};
    // 15 window bits give the zlib wrapper that PNG requires. Level 1 with run-length matching is
    // quick and does well on the runs of zeros that equal rows leave.
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
        return Status::Fail("cannot write " + path + ": no compressor");
    // With a buffer of deflateBound's size, a single Z_FINISH call can complete the stream.
    std::vector<std::uint8_t> packed(deflateBound(&z, static_cast<uLong>(filtered.size())));
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    const int done = deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    if (done != Z_STREAM_END)
        return Status::Fail("cannot write " + path + ": compression failed");

    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> file(kSignature, kSignature + 8);
    // Everything but the packed data takes 57 bytes: signature 8, IHDR 25, and 12 each for the
    // IDAT frame and IEND.
    file.reserve(packed.size() + 64);
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, adaptive filters, no interlace
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", packed.data(), packed.size());
    PutChunk(file, "IEND", nullptr, 0);

    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return Status::Fail("cannot write " + path);
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first so that it runs even after a short write; it can fail itself when
    // buffered bytes do not reach the disk.
    if (std::fclose(out) != 0 || !written) {
        std::remove(path.c_str());
        return Status::Fail("cannot write " + path);
    }
    return {};
}

} // namespace platform
