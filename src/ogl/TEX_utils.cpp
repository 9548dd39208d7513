/*
 * Keeps image files in memory and reworks decoded pixels in place: level sizes, box reduction,
 * alpha fill, slope maps, vertical flips with gamma, and a run-length code for tiles of 32-bit
 * words. A TEX_image_info record carries format, size and padding between the steps, and its chain
 * flag makes TEX_level_bytes and TEX_convert_mips walk the same halving levels. TEX_load_image
 * opens a TEX_file_reader and picks the BMP or PNG reader from the first bytes, while
 * TEX_dds_header only parses a header. TEX_rle_decode_rect reads what TEX_rle_encode wrote and
 * relies on runs that stop at tile edges.
 */
#include "ogl/TEX_utils.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <squish.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/alert.h"
#include "base/file_ops.h"
#include "base/memory.h"
#include "ogl/TEX_bmp.h"
#include "ogl/TEX_png.h"
#include "platform/plat.h"

// ------------------------------------------------------------------ file reader

TEX_file_reader::TEX_file_reader(const std::string& path) : name(path)
{
    static const char resource_prefix[] = "RESOURCE:";
    // The sizeof counts the terminating zero, so one is taken off both for the comparison and for
    // cutting the prefix from the name.
    if (path.compare(0, sizeof resource_prefix - 1, resource_prefix) == 0) {
        size_t size = 0;
        const unsigned char* data = plat::find_embedded(path.substr(sizeof resource_prefix - 1), &size);
        // Embedded data leaves mapping_ null, so the destructor does not try to unmap memory that
        // belongs to the program itself.
        if (data) {
            start = reinterpret_cast<const char*>(data);
            end = start + size;
        }
    } else {
        auto* m = new plat::mapped_file;
        if (plat::map_file(path_to_system(path), m) && m->data) {
            // The record must live as long as the reader, because the destructor needs it to unmap
            // the file.
            mapping_ = m;
            start = m->data;
            end = start + m->size;
        } else {
            delete m;
        }
    }
    // When nothing could be opened all three pointers stay null and size() gives 0, so callers
    // test start before reading.
    cursor = start;
}

TEX_file_reader::~TEX_file_reader()
{
    if (mapping_) {
        auto* m = static_cast<plat::mapped_file*>(mapping_);
        plat::unmap_file(m);
        delete m;
    }
}

// ------------------------------------------------------------------ sizes

int TEX_next_pow2(int n)
{
    // Doubling stops at 1 << 30, the largest power of two an int holds; a larger n gets that value
    // instead of an overflowing shift. For n = 5, p goes 1, 2, 4, 8.
    int p = 1;
    while (p < n && p < (1 << 30)) p <<= 1;
    return p;
}

int TEX_reader_bytes_per_pixel(int format)
{
    switch (format) {
    case GL_ALPHA: return 1;
    case GL_RGB: return 3;
    case GL_RGBA: return 4;
    default: return 0;
    }
}

namespace {
// Bytes per pixel of an uncompressed format and whether row padding counts;
// 0 for block-compressed or unknown formats.
int format_pixel_bytes(int format, bool* padded)
{
    *padded = true;
    switch (format) {
    case GL_RED: case GL_ALPHA: case GL_COMPRESSED_ALPHA:
        return 1;
    case GL_ALPHA16: case GL_RG: case GL_R16: case GL_R16F: case GL_R16I: case GL_ALPHA16F_ARB: case GL_ALPHA16I_EXT:
        return 2;
    case GL_DEPTH_COMPONENT16:
        *padded = false;
        return 2;
    case GL_RGB: case GL_RGB8: case GL_BGR: case GL_SRGB: case GL_SRGB8:
        return 3;
    case GL_DEPTH_COMPONENT24:
        *padded = false;
        return 3;
    case GL_RGBA: case GL_RGBA8: case GL_BGRA: case GL_ALPHA32F_ARB: case GL_SRGB_ALPHA: case GL_SRGB8_ALPHA8:
    // The _INTEGER client formats are counted with four bytes per component, so red or alpha takes
    // 4, RG 8, RGB 12 and RGBA 16.
    case GL_RG16: case GL_R32F: case GL_RG16F: case GL_RG16I: case GL_RED_INTEGER: case GL_ALPHA_INTEGER:
        return 4;
    case GL_DEPTH_COMPONENT: case GL_DEPTH_COMPONENT32:
        *padded = false;
        return 4;
    case GL_RGB16: case GL_RGB16F: case GL_RGB16I:
        return 6;
    case GL_RGBA16: case GL_RGBA16F: case GL_RGBA16I: case GL_RG_INTEGER: case GL_RG32F:
        return 8;
    case GL_RGB32F: case GL_RGB_INTEGER:
        return 12;
    case GL_RGBA32F: case GL_RGBA_INTEGER:
        return 16;
    default:
        return 0;
    }
}

// libsquish's flags for the S3TC formats, 0 for any other.
int squish_kind(int format)
{
    switch (format) {
    // The two generic compressed formats are sized as DXT1 here, although is_dxt does not accept
    // them for flipping.
    case GL_COMPRESSED_RGB_S3TC_DXT1_EXT: case GL_COMPRESSED_RGBA_S3TC_DXT1_EXT: case GL_COMPRESSED_RGB:
    case GL_COMPRESSED_RGBA:
        return squish::kDxt1;
    case GL_COMPRESSED_RGBA_S3TC_DXT3_EXT: return squish::kDxt3;
    case GL_COMPRESSED_RGBA_S3TC_DXT5_EXT: return squish::kDxt5;
    default: return 0;
    }
}

// Block formats are measured in whole 4x4 blocks, so a 5x5 DXT1 level takes 2 * 2 * 8 = 32 bytes
// and padding plays no part. Other formats add the padding to every row: RGB at 5x2 with padding 1
// takes 2 * (15 + 1) = 32.
int one_level_bytes(int format, int width, int height, int padding)
{
    if (int kind = squish_kind(format)) return squish::GetStorageRequirements(width, height, kind);
    bool padded = true;
    int bpp = format_pixel_bytes(format, &padded);
    if (!bpp) return 0;
    return height * (bpp * width + (padded ? padding : 0));
}
}  // namespace

int TEX_level_bytes(const TEX_image_info& rec)
{
    int w = rec.width, h = rec.height;
    if (!rec.chain) return one_level_bytes(rec.format, w, h, rec.row_padding);
    int total = 0;
    // Each side halves until it reaches 1 and then stays there while the other goes on. RGBA at
    // 4x2 without padding sums 32 + 8 + 4 = 44 bytes for 4x2, 2x1 and 1x1.
    for (;;) {
        total += one_level_bytes(rec.format, w, h, rec.row_padding);
        if (w <= 1 && h <= 1) break;
        if (w > 1) w /= 2;
        if (h > 1) h /= 2;
    }
    return total;
}

// ------------------------------------------------------------------ pixel passes

void TEX_downsample(TEX_image_info& rec, unsigned char* pixels, int x_factor, int y_factor)
{
    if (x_factor < 1) x_factor = 1;
    if (y_factor < 1) y_factor = 1;
    int bpp = rec.format == GL_RGB ? 3 : rec.format == GL_RGBA ? 4 : 1;
    // The division by the number of samples is a shift, the sum of the two base-two logarithms,
    // which is exact only for power-of-two factors. A 2x2 box gives shift 2, so samples 10, 20, 30
    // and 41 sum to 101 and store 25.
    int shift = 0;
    while ((1 << shift) < x_factor) ++shift;
    int y_shift = 0;
    while ((1 << y_shift) < y_factor) ++y_shift;
    shift += y_shift;
    // Columns and rows that do not fill a whole box are dropped.
    int nw = rec.width / x_factor, nh = rec.height / y_factor;
    size_t src_stride = static_cast<size_t>(rec.width) * bpp + rec.row_padding;
    // The reduced rows keep the same padding byte count as the source rows, so rec.row_padding
    // stays valid for the new size.
    size_t dst_stride = static_cast<size_t>(nw) * bpp + rec.row_padding;
    for (int y = 0; y < nh; ++y) {
        for (int x = 0; x < nw; ++x) {
            unsigned sums[4] = {0, 0, 0, 0};
            for (int j = 0; j < y_factor; ++j) {
                const unsigned char* s = pixels + (static_cast<size_t>(y) * y_factor + j) * src_stride +
                                         static_cast<size_t>(x) * x_factor * bpp;
                for (int i = 0; i < x_factor; ++i)
                    for (int c = 0; c < bpp; ++c) sums[c] += s[i * bpp + c];
            }
            // Working in place is sound because the target never lies beyond the box just summed,
            // and later boxes start further on. Going through rows or columns backwards would
            // overwrite unread samples.
            unsigned char* d = pixels + static_cast<size_t>(y) * dst_stride + static_cast<size_t>(x) * bpp;
            for (int c = 0; c < bpp; ++c) d[c] = static_cast<unsigned char>(sums[c] >> shift);
        }
    }
    rec.width = nw;
    rec.height = nh;
}

// Slides a 5x5 window over the picture using column sums, so the cost per texel does not grow with
// the window. Any alpha other than 0 counts as opaque here, and formats other than GL_RGBA are
// left alone.
void TEX_bleed_alpha(const TEX_image_info& rec, unsigned char* pixels)
{
    if (rec.format != GL_RGBA || rec.width <= 0 || rec.height <= 0) return;
    const int w = rec.width, h = rec.height;
    const size_t stride = static_cast<size_t>(w) * 4 + rec.row_padding;
    auto row = [&](int y) { return pixels + static_cast<size_t>(y) * stride; };
    auto has_clear_texel = [&](int y) {
        const unsigned char* p = row(y);
        for (int x = 0; x < w; ++x)
            if (p[x * 4 + 3] == 0) return true;
        return false;
    };
    int first = 0;
    while (first < h && !has_clear_texel(first)) ++first;
    if (first == h) return;  // nothing to fill

    // Only texels with alpha 0 change, and they keep alpha 0, so the opaque
    // texels the averages are taken from stay as they were for the whole
    // pass.  Per column, the count and colour sums of the opaque texels in
    // the rows y - 2 .. y + 2; per texel, a running sum over the columns
    // x - 2 .. x + 2 of those.
    std::vector<uint32_t> column(static_cast<size_t>(w) * 4, 0);
    auto add_row = [&](int y, int sign) {
        const unsigned char* p = row(y);
        for (int x = 0; x < w; ++x, p += 4) {
            if (p[3] == 0) continue;
            uint32_t* c = &column[static_cast<size_t>(x) * 4];
            // With sign -1 the unsigned sums wrap modulo 2^32, which still gives the right result
            // because only rows added earlier are taken out again.
            c[0] += sign, c[1] += sign * p[0], c[2] += sign * p[1], c[3] += sign * p[2];
        }
    };
    // Loads the window of the first row that needs filling; rows outside the picture are left out,
    // so edge texels average over fewer neighbours.
    for (int y = first - 2; y <= first + 2; ++y)
        if (y >= 0 && y < h) add_row(y, 1);
    for (int y = first; y < h; ++y) {
        // The column sums must move on for every row, even one with no clear texel, so this step
        // comes before the test that skips such rows.
        if (y > first) {
            if (y - 3 >= 0) add_row(y - 3, -1);
            if (y + 2 < h) add_row(y + 2, 1);
        }
        if (!has_clear_texel(y)) continue;
        uint32_t sum[4] = {0, 0, 0, 0};
        for (int x = 0; x <= 2 && x < w; ++x)
            for (int k = 0; k < 4; ++k) sum[k] += column[static_cast<size_t>(x) * 4 + k];
        unsigned char* p = row(y);
        for (int x = 0; x < w; ++x, p += 4) {
            if (x - 3 >= 0)
                for (int k = 0; k < 4; ++k) sum[k] -= column[static_cast<size_t>(x - 3) * 4 + k];
            // Column 2 is already in the sum at x = 0, so the leading edge is added only from x =
            // 1 on.
            if (x > 0 && x + 2 < w)
                for (int k = 0; k < 4; ++k) sum[k] += column[static_cast<size_t>(x + 2) * 4 + k];
            // A clear texel with no opaque neighbour in its window keeps its colour, which also
            // avoids a division by zero.
            if (p[3] != 0 || sum[0] == 0) continue;
            p[0] = static_cast<unsigned char>(sum[1] / sum[0]);
            p[1] = static_cast<unsigned char>(sum[2] / sum[0]);
            p[2] = static_cast<unsigned char>(sum[3] / sum[0]);
        }
    }
}

namespace {
// Limits v to 0..255 before the cast and drops the fraction, so 127.5 becomes 127.
unsigned char clamp_byte(float v)
{
    if (v < 0) return 0;
    if (v > 255) return 255;
    return static_cast<unsigned char>(v);
}
}  // namespace

// Slopes are differences to the right and upper neighbours, with the last column and row wrapping
// to the first so that a tiled picture has no seam. The blue byte is never written, which lets
// later texels, and the wrapped reads of row 0, still see original heights.
void TEX_normal_from_height(unsigned char* pixels, const TEX_image_info& rec, float scale)
{
    int bpp = rec.format == GL_RGBA ? 4 : 3;
    int w = rec.width, h = rec.height;
    size_t stride = static_cast<size_t>(w) * bpp + rec.row_padding;
    auto height_at = [&](int x, int y) { return pixels[y * stride + x * bpp + 2] / 255.0f; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float here = height_at(x, y);
            float dx = (height_at((x + 1) % w, y) - here) * scale;
            float dy = (height_at(x, (y + 1) % h) - here) * scale;
            unsigned char* p = pixels + y * stride + x * bpp;
            // Slope 0 stores 127, slopes of -1 or less store 0 and slopes of 1 or more store 255.
            p[0] = clamp_byte((dx + 1) * 127.5f);
            p[1] = clamp_byte((dy + 1) * 127.5f);
            // Alpha holds half the squared slope length scaled to a byte: flat ground gives 0, and
            // dx = dy = 1 gives 255.
            if (bpp == 4) p[3] = clamp_byte(127.5f * (dx * dx + dy * dy));
        }
    }
}

// ------------------------------------------------------------------ mip-chain flips

namespace {
// Block colours are stored low byte first, so they are assembled by hand and do not depend on the
// machine's byte order.
uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void put16(unsigned char* p, uint16_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

uint16_t gamma_565(uint16_t c, const unsigned char* table)
{
    int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    // Widens each channel to 8 bits by repeating its top bits, so that full scale maps to 255: red
    // 31 gives 248 | 7 = 255, and red 16 gives 128 | 4 = 132. A plain shift would never reach the
    // top table entries.
    int r8 = (r << 3) | (r >> 2), g8 = (g << 2) | (g >> 4), b8 = (b << 3) | (b >> 2);
    r = table[r8] >> 3;
    g = table[g8] >> 2;
    b = table[b8] >> 3;
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// One step of a 5:6:5 colour: green first, then blue, then red.
bool step_565(uint16_t* c, int dir)
{
    int r = (*c >> 11) & 31, g = (*c >> 5) & 63, b = *c & 31;
    if (dir > 0) {
        if (g < 63) ++g;
        else if (b < 31) ++b;
        else if (r < 31) ++r;
        else return false;
    } else {
        if (g > 0) --g;
        else if (b > 0) --b;
        else if (r > 0) --r;
        else return false;
    }
    *c = static_cast<uint16_t>((r << 11) | (g << 5) | b);
    return true;
}

// Reverses the four index rows of a colour block (flips it vertically).
void flip_colour_indices(unsigned char* block)
{
    // Each of bytes 4 to 7 holds one row of four 2-bit indices, so whole bytes can be swapped; the
    // two colours in front serve all rows.
    std::swap(block[4], block[7]);
    std::swap(block[5], block[6]);
}

// Passes both colours of a colour block through the table, keeping the
// block's mode (four colours when c0 > c1, else three and transparent).
void convert_colour_block(unsigned char* block, const unsigned char* table)
{
    uint16_t c0 = get16(block), c1 = get16(block + 2);
    bool four = c0 > c1;
    uint16_t n0 = gamma_565(c0, table), n1 = gamma_565(c1, table);
    // The table may merge two different colours. Equal colours would select the three-colour mode,
    // so a four-colour block gets c0 one step up, or c1 one step down when c0 is white. A
    // three-colour block is separated the other way, leaving c0 below c1.
    if (n0 == n1 && c0 != c1) {
        if (four) {
            if (!step_565(&n0, +1)) step_565(&n1, -1);
        } else {
            if (!step_565(&n0, -1)) step_565(&n1, +1);
        }
    }
    // Even a rising table can reverse the packed order: if c0 led only by its red and the reds
    // merge, a larger green in c1 now decides. Swapping the colours restores the mode, and the
    // indices must follow.
    if ((n0 > n1) != four && n0 != n1) {
        std::swap(n0, n1);
        // Index values: 0 = c0, 1 = c1, then the blends; swap 0/1, and in
        // the four-colour mode also the two blends 2/3.
        for (int row = 4; row < 8; ++row) {
            // Byte 0xE4 holds the indices 0, 1, 2, 3 from the low bits up. It becomes 0xB1 (1, 0,
            // 3, 2) in the four-colour mode and 0xE1 (1, 0, 2, 3) in the other, where 2 is the
            // even blend and 3 is transparent.
            unsigned char v = block[row], out = 0;
            for (int k = 0; k < 4; ++k) {
                int idx = (v >> (2 * k)) & 3;
                if (idx == 0) idx = 1;
                else if (idx == 1) idx = 0;
                else if (four) idx ^= 1;
                out = static_cast<unsigned char>(out | (idx << (2 * k)));
            }
            block[row] = out;
        }
    }
    put16(block, n0);
    put16(block + 2, n1);
}

bool dxt1_uses_transparent(const unsigned char* block)
{
    // In the four-colour mode index 3 is an ordinary blend, so only blocks with c0 <= c1 can be
    // transparent.
    if (get16(block) > get16(block + 2)) return false;
    for (int row = 4; row < 8; ++row)
        for (int k = 0; k < 4; ++k)
            if (((block[row] >> (2 * k)) & 3) == 3) return true;
    return false;
}

void flip_dxt5_alpha(unsigned char* block)
{
    // The 3-bit alpha indices fill bytes 2 to 7, 12 bits per row, so rows do not begin on byte
    // boundaries. They are gathered into one integer and reordered there; the two end values in
    // bytes 0 and 1 stay put.
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    uint64_t rows[4];
    for (int r = 0; r < 4; ++r) rows[r] = (bits >> (12 * r)) & 0xFFF;
    uint64_t out = 0;
    for (int r = 0; r < 4; ++r) out |= rows[3 - r] << (12 * r);
    for (int i = 0; i < 6; ++i) block[2 + i] = static_cast<unsigned char>(out >> (8 * i));
}

void flip_dxt3_alpha(unsigned char* block)
{
    // DXT3 stores 4 bits of alpha per texel, so a row is exactly two bytes and rows 0/3 and 1/2
    // swap as byte pairs.
    std::swap(block[0], block[6]);
    std::swap(block[1], block[7]);
    std::swap(block[2], block[4]);
    std::swap(block[3], block[5]);
}

bool is_dxt(int format)
{
    return format == GL_COMPRESSED_RGB_S3TC_DXT1_EXT || format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ||
           format == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT || format == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
}
}  // namespace

int TEX_convert_pixels(int format, const unsigned char* gamma_table, unsigned char* pixels, int width, int height,
                       int level_bytes)
{
    if (format == GL_RGB || format == GL_BGR || format == GL_RGBA || format == GL_BGRA || format == GL_ALPHA) {
        if (height <= 0) return 0;
        // The row length comes from the level size, so any row padding is included and moves with
        // its row. The height test above keeps this from dividing by zero.
        size_t row = static_cast<size_t>(level_bytes / height);
        int bpp = (format == GL_RGB || format == GL_BGR) ? 3 : (format == GL_ALPHA ? 1 : 4);
        if (gamma_table && format != GL_ALPHA) {
            for (int y = 0; y < height; ++y) {
                unsigned char* p = pixels + y * row;
                // Only the three colour bytes go through the table; alpha is kept. One table
                // serves all three, so RGB and BGR order need no distinction.
                for (int x = 0; x < width; ++x, p += bpp)
                    for (int c = 0; c < 3; ++c) p[c] = gamma_table[p[c]];
            }
        }
        std::vector<unsigned char> tmp(row);
        for (int y = 0; y < height / 2; ++y) {
            unsigned char* a = pixels + y * row;
            unsigned char* b = pixels + (height - 1 - y) * row;
            std::memcpy(tmp.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, tmp.data(), row);
        }
        return 0;
    }
    if (!is_dxt(format)) {
        alert_box(0, "Illegal format!", "", "", "", 3, "TEX_utils", __LINE__);
        return 0;
    }
    bool dxt1 = format == GL_COMPRESSED_RGB_S3TC_DXT1_EXT || format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    int block_bytes = dxt1 ? 8 : 16;
    int rows = height / 4, per_row = width / 4;
    size_t row_bytes = static_cast<size_t>(per_row) * block_bytes;
    int transparent = 0;
    // A block row swap alone would leave the texels inside each block upside down, so every block
    // is also flipped internally. In DXT3 and DXT5 the alpha half comes first and the colour half
    // starts at byte 8.
    auto process = [&](unsigned char* block) {
        if (dxt1) {
            if (!transparent && dxt1_uses_transparent(block)) transparent = 1;
            flip_colour_indices(block);
            if (gamma_table) convert_colour_block(block, gamma_table);
        } else {
            if (format == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT) flip_dxt3_alpha(block);
            else flip_dxt5_alpha(block);
            flip_colour_indices(block + 8);
            if (gamma_table) convert_colour_block(block + 8, gamma_table);
        }
    };
    std::vector<unsigned char> tmp(row_bytes);
    // Rounding up includes the middle row of an odd count: with 3 rows, i = 1 makes a and b the
    // same row. Its blocks must be processed once and not twice, since a second flip would undo
    // the first; hence the early continue.
    for (int i = 0; i < (rows + 1) / 2; ++i) {
        unsigned char* a = pixels + i * row_bytes;
        unsigned char* b = pixels + (rows - 1 - i) * row_bytes;
        for (int k = 0; k < per_row; ++k) process(a + k * block_bytes);
        if (a == b) continue;
        for (int k = 0; k < per_row; ++k) process(b + k * block_bytes);
        std::memcpy(tmp.data(), a, row_bytes);
        std::memcpy(a, b, row_bytes);
        std::memcpy(b, tmp.data(), row_bytes);
    }
    return transparent;
}

int TEX_convert_mips(const TEX_image_info& rec, unsigned char* pixels, const unsigned char* gamma_table)
{
    TEX_image_info level = rec;
    // With the chain flag cleared TEX_level_bytes measures one level, which is also the distance
    // to the next; left set, it would count all the remaining levels.
    level.chain = 0;
    int result = 0;
    for (;;) {
        int bytes = TEX_level_bytes(level);
        result |= TEX_convert_pixels(level.format, gamma_table, pixels, level.width, level.height, bytes);
        if (!rec.chain) break;
        if (level.width <= 1 && level.height <= 1) break;
        pixels += bytes;
        if (level.width > 1) level.width /= 2;
        if (level.height > 1) level.height /= 2;
    }
    return result;
}

// ------------------------------------------------------------------ run-length code

namespace {
// Writes one tile row as runs and literals. The words 5 5 5 7 8 with blank 2 become -3 5, 2 7 8,
// -2 0. An empty literal is never written, because its count of 0 would read as the end word.
void encode_segment(const uint32_t* words, int count, int blank, std::vector<int32_t>& out)
{
    int literal_start = 0, i = 0;
    auto flush_literal = [&](int upto) {
        if (upto <= literal_start) return;
        out.push_back(upto - literal_start);
        for (int k = literal_start; k < upto; ++k) out.push_back(static_cast<int32_t>(words[k]));
    };
    while (i < count) {
        // Only three or more equal words start a run; a pair stays in the literal, where it costs
        // no more than a run's two words.
        if (i + 2 < count && words[i] == words[i + 1] && words[i] == words[i + 2]) {
            flush_literal(i);
            int j = i + 3;
            while (j < count && words[j] == words[i]) ++j;
            out.push_back(-(j - i));
            out.push_back(static_cast<int32_t>(words[i]));
            i = literal_start = j;
        } else {
            ++i;
        }
    }
    flush_literal(count);
    if (blank > 0) {
        out.push_back(-blank);
        out.push_back(0);
    }
}
}  // namespace

// The stream goes row by row and, within a row, tile by tile. Each tile row is encoded on its own
// and covers exactly tile_width words, so a reader can skip in multiples of that width and land on
// a count word.
void TEX_rle_encode(const TEX_image_info& rec, const uint32_t* pixels, int total_width, int total_height,
                    int tile_width, int32_t** out)
{
    std::vector<int32_t> stream;
    int columns = tile_width > 0 ? total_width / tile_width : 0;
    size_t row_words = static_cast<size_t>(rec.width) + rec.row_padding / 4;
    // Rows above the picture are not stored; the end word makes the decoder supply zeros for them.
    int rows = rec.height < total_height ? rec.height : total_height;
    for (int y = 0; y < rows; ++y) {
        const uint32_t* row = pixels + y * row_words;
        for (int c = 0; c < columns; ++c) {
            int x0 = c * tile_width, x1 = x0 + tile_width;
            // Splits a tile row into picture and blank words. With picture width 6 and tile width
            // 4, the second tile spans 4..8 and gets count 2 and blank 2.
            int picture_end = x1 < rec.width ? x1 : rec.width;
            int count = picture_end > x0 ? picture_end - x0 : 0;
            encode_segment(row + (count ? x0 : 0), count, tile_width - count, stream);
        }
    }
    // The stream always ends with its end word, so a reader of the last
    // tile never runs past it.
    stream.push_back(0);
    auto* block = static_cast<int32_t*>(malloc_with_reserve(stream.size() * sizeof(int32_t)));
    if (block) std::memcpy(block, stream.data(), stream.size() * sizeof(int32_t));
    *out = block;
}

// Moves past at least n words without writing them. Runs are skipped whole, so n should fall on a
// run boundary or the position ends up beyond it. At the end word the result is 1 and the position
// stays there, so further calls stop at once.
int TEX_rle_skip(const int32_t** position, int n)
{
    const int32_t* p = *position;
    int skipped = 0;
    while (skipped < n) {
        int32_t c = *p;
        if (c == 0) {
            *position = p;
            return 1;
        }
        if (c > 0) {
            skipped += c;
            p += 1 + c;
        } else {
            skipped -= c;
            p += 2;
        }
    }
    *position = p;
    return 0;
}

const int32_t* TEX_rle_decode(const int32_t* position, uint32_t* destination, int n)
{
    int written = 0;
    while (written < n) {
        int32_t c = *position;
        if (c == 0) {
            while (written < n) destination[written++] = 0;
            break;
        }
        // A run that reaches past n words is consumed whole but written
        // only up to n, so the destination never overflows.
        if (c > 0) {
            for (int k = 0; k < c; ++k)
                if (written < n) destination[written++] = static_cast<uint32_t>(position[1 + k]);
            position += 1 + c;
        } else {
            uint32_t v = static_cast<uint32_t>(position[1]);
            for (int k = 0; k < -c; ++k)
                if (written < n) destination[written++] = v;
            position += 2;
        }
    }
    return position;
}

// To read tile c of a stream with k tiles per row, skip is c * tile_width and row_skip is (k - 1)
// * tile_width. The results of TEX_rle_skip can be ignored, because a position left on the end
// word decodes to zeros.
const int32_t* TEX_rle_decode_rect(const int32_t* stream, int skip, int row_skip, int width, int rows,
                                   uint32_t* destination)
{
    const int32_t* p = stream;
    TEX_rle_skip(&p, skip);
    for (int r = 0; r < rows; ++r) {
        p = TEX_rle_decode(p, destination, width);
        TEX_rle_skip(&p, row_skip);
        destination += width;
    }
    return p;
}

// ------------------------------------------------------------------ DDS header and loader

namespace {
uint32_t le32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    // The top byte is widened to unsigned first, since shifting it as a promoted int could reach
    // the sign bit.
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
}
}  // namespace

int TEX_dds_header(const std::string& path, TEX_file_reader& reader, const char** data_start, TEX_image_info* rec,
                   float* gamma)
{
    (void)path;
    // The pixel data begins at byte 128, so a shorter file cannot hold the header; the offsets
    // below count from the "DDS " mark.
    if (!reader.start || reader.size() < 128 || std::memcmp(reader.start, "DDS ", 4) != 0) return 0;
    const char* h = reader.start;
    uint32_t flags = le32(h + 8), height = le32(h + 12), width = le32(h + 16);
    uint32_t pf_flags = le32(h + 80), caps = le32(h + 108);
    int format = 0;
    if (pf_flags & 0x4) {
        if (std::memcmp(h + 84, "DXT1", 4) == 0) format = GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
        else if (std::memcmp(h + 84, "DXT3", 4) == 0) format = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
        else if (std::memcmp(h + 84, "DXT5", 4) == 0) format = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        else return 0;
    }
    if (pf_flags & 0x40) format = (pf_flags & 0x1) ? GL_BGRA : GL_BGR;
    if (!format) return 0;
    // Both sides must fit the signed 32-bit fields of the record. No output is written before this
    // check, so a 0 result leaves the caller's values untouched. On success data_start points into
    // the reader's memory and is valid only while the reader lives.
    if (width < 1 || height < 1 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return 0;
    *gamma = (caps & 0x8) ? 1.8f : 2.2f;
    rec->format = format;
    rec->width = static_cast<int32_t>(width);
    rec->height = static_cast<int32_t>(height);
    rec->row_padding = 0;
    rec->chain = ((flags & 0x20000) && (caps & 0x400000)) ? 1 : 0;
    *data_start = reader.start + 128;
    return 1;
}

int TEX_load_image(const std::string& path, unsigned char** pixels, int format, int row_width, int mode,
                   int gamma_on, TEX_image_info* rec, size_t buffer_bytes)
{
    TEX_file_reader reader(path);
    // Eight bytes are needed for the signature comparison below.
    if (!reader.start || reader.size() < 8) return 0;
    static const unsigned char png_signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (reader.start[0] == 'B' && reader.start[1] == 'M') {
        // mode and gamma_on affect only the PNG path. If the BMP reader fails the result is 0,
        // since a file that starts with "BM" cannot match the PNG signature.
        if (TEX_bmp_read(path, reader, pixels, format, row_width, 0, rec, buffer_bytes)) return 1;
        reader.cursor = reader.start;
    }
    if (std::memcmp(reader.start, png_signature, 8) == 0)
        return TEX_png_read(path, reader, pixels, format, row_width, 0, mode, gamma_on, rec, nullptr, buffer_bytes);
    return 0;
}
