/*
 * Decodes an uncompressed 24-bit BMP from memory into one, three or four bytes per pixel. The
 * header fields are read in file order through the reader's cursor, checked, and turned into the
 * row and buffer sizes; then the pixels are converted one by one, with gamma correction and a
 * transparent key colour. The caller gets the layout in rec and owns the buffer allocated here
 * when it passed none.
 */
#include "ogl/TEX_bmp.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstring>

#include "base/alert.h"
#include "base/log.h"
#include "base/memory.h"
#include "ogl/ui_palette.h"

namespace {
// Little-endian fields read from the cursor; a field past the end reads 0.
uint32_t read_field(TEX_file_reader& r, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        // The lowest byte comes first: the bytes 2C 01 give 0x012C, which is 300.
        if (r.cursor < r.end) v |= static_cast<uint32_t>(static_cast<unsigned char>(*r.cursor)) << (8 * i);
        ++r.cursor;
    }
    return v;
}
}  // namespace

int TEX_bmp_read(const std::string& path, TEX_file_reader& reader, unsigned char** pixels, int format,
                 int row_width, int pow2, TEX_image_info* rec, size_t buffer_bytes)
{
    int bpp = TEX_reader_bytes_per_pixel(format);
    if (!bpp) {
        alert_box(0, "Illegal desired format for bmp.", path.c_str(), "", "", 2, "TEX_bmp", __LINE__);
        bpp = 1;
    }
    if (!reader.start) return 0;

    read_field(reader, 2);  // file type
    read_field(reader, 4);  // file size
    read_field(reader, 2);
    read_field(reader, 2);
    read_field(reader, 4);  // data offset
    read_field(reader, 4);  // header size
    // Read as signed, so that the negative height of a top-down file shows as such and is refused
    // below.
    int32_t width = static_cast<int32_t>(read_field(reader, 4));
    int32_t height = static_cast<int32_t>(read_field(reader, 4));
    read_field(reader, 2);  // planes
    uint32_t bits = read_field(reader, 2);
    uint32_t compression = read_field(reader, 4);
    // Skips the remaining 20 bytes of the header. The cursor is now 54 bytes on, and the pixel
    // rows are read from there.
    for (int i = 0; i < 5; ++i) read_field(reader, 4);

    // A file of another depth or compressed is not the program's to end:
    // the error is shown and this one load fails.
    if (bits != 24) {
        alert_box(0, "Wrong bitmap color depth for texture!", "We need 24-bit color.", "", path.c_str(), 1, "TEX_bmp",
                  __LINE__);
        return 0;
    }
    if (compression != 0) {
        alert_box(0, "Bitmap is compressed!", "", "", path.c_str(), 1, "TEX_bmp", __LINE__);
        return 0;
    }
    if (width < 1 || height < 1) {
        // Top-down (negative height) and empty bitmaps are not supported.
        log_stream << "WARNING: the bitmap " << path << " has a size of " << width << " x " << height
                   << " that cannot be loaded.\n";
        return 0;
    }
    if (width > TEX_max_image_side || height > TEX_max_image_side) {
        alert_box(0, "Too large a texture!", "I can't load this!", "", path.c_str(), 1, "TEX_bmp", __LINE__);
        return 0;
    }

    rec->format = format;
    rec->width = width;
    rec->height = height;
    rec->chain = 0;
    // Padding is counted in bytes, and pow2 overrides row_width. An RGB picture 100 pixels wide is
    // padded to 128: 3 * 28 = 84 bytes, for a stride of 384.
    int padding = 0;
    if (row_width > 0 && row_width > width) padding = bpp * (row_width - width);
    if (pow2) padding = bpp * (TEX_next_pow2(width) - width);
    rec->row_padding = padding;
    int out_rows = pow2 ? TEX_next_pow2(height) : height;
    size_t stride = static_cast<size_t>(bpp) * width + padding;
    size_t needed = stride * out_rows;

    unsigned char* buffer = *pixels;
    if (!buffer) {
        buffer = static_cast<unsigned char*>(malloc_with_reserve(needed));
        if (!buffer) return 0;
        *pixels = buffer;
    } else if (needed > buffer_bytes) {
        log_stream << "WARNING: the bitmap " << path << " does not fit the buffer it is read into.\n";
        return 0;
    }
    // The loop below writes only the picture itself, so the padding has to be cleared beforehand.
    // Without padding there is nothing to clear.
    if (pow2 && (padding || out_rows != height)) std::memset(buffer, 0, needed);

    const auto* src = reinterpret_cast<const unsigned char*>(reader.cursor);
    const auto* file_end = reinterpret_cast<const unsigned char*>(reader.end);
    // Rows in the file are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and occupy 16.
    size_t src_stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
    // At a gamma of exactly 1.8 the bytes are copied as they are; otherwise they go through the
    // table.
    bool raw = ui_palette.gamma == 1.8f;
    const unsigned char* table = ui_palette.gamma_table_18;
    for (int y = 0; y < height; ++y) {
        unsigned char* d = buffer + y * stride;
        for (int x = 0; x < width; ++x, d += bpp) {
            if (src > file_end) break;
            size_t offset = y * src_stride + static_cast<size_t>(x) * 3;
            // Stops the row at the first pixel that the file does not hold in full, so a short
            // file is never read past its end.
            if (offset + 3 > static_cast<size_t>(file_end - src)) break;
            const unsigned char* s = src + offset;  // B, G, R
            unsigned char b = s[0], g = s[1], r = s[2];
            if (bpp == 1) {
                // The single channel is the plain mean of the three colours, rounded down: 10, 20
                // and 40 give 23. No gamma is applied to it.
                d[0] = static_cast<unsigned char>((b + g + r) / 3);
                continue;
            }
            if (raw) {
                d[0] = r, d[1] = g, d[2] = b;
            } else {
                d[0] = table[r], d[1] = table[g], d[2] = table[b];
            }
            if (bpp == 4) {
                d[3] = 255;
                // Pure magenta is the key for transparent. The test uses the file's own bytes, not
                // the gamma-corrected ones, and clears the colour too, so that no magenta is left
                // behind in the texel.
                if (r == 255 && g == 0 && b == 255) d[0] = d[1] = d[2] = d[3] = 0;
            }
        }
    }
    return 1;
}
