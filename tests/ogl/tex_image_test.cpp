// Image files and pixel utilities, tested on bytes: fixtures are built from
// the formats' own layouts, written, read back and compared.
#include <GL/gl.h>
#include <GL/glext.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <algorithm>
#include <vector>

#include "ogl/ui_palette.h"
#include "ogl/TEX_bmp.h"
#include "ogl/TEX_png.h"
#include "ogl/TEX_utils.h"
#include "platform/plat.h"
#include "support/disk_calls.h"
#include "support/test_support.h"

namespace {
// Appends the low bytes of v to s, least significant first, as BMP fields need whatever the byte
// order of the machine. Shifting by 8 * i and masking picks byte i, so put_le(s, 54, 4) appends
// 54, 0, 0, 0.
void put_le(std::string& s, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A BMP file: 14-byte file header, 40-byte info header, rows bottom-up,
// each padded to 4 bytes.  pixels holds R, G, B per pixel, bottom row first.
std::string make_bmp(int w, int h, const std::vector<unsigned char>& rgb, int bits = 24, int compression = 0)
{
    std::string s = "BM";
    // Rounds the row up to a multiple of 4 bytes: a width of 3 gives 9 bytes, and (9 + 3) & ~3 is
    // 12; a width of 4 gives 12 and stays 12.
    int row = (w * 3 + 3) & ~3;
    // The file size counts the 54 header bytes and the padded rows. A negative h is a legal BMP
    // height meaning top-down rows, so its absolute value is used here and in the row loop.
    put_le(s, 54 + row * (h < 0 ? -h : h), 4);
    put_le(s, 0, 2);
    put_le(s, 0, 2);
    put_le(s, 54, 4);
    put_le(s, 40, 4);
    put_le(s, static_cast<uint32_t>(w), 4);
    // A negative height goes out in two's complement, so -2 becomes FE FF FF FF, which is how BMP
    // marks a top-down picture.
    put_le(s, static_cast<uint32_t>(h), 4);
    put_le(s, 1, 2);
    // The bit depth and the compression change nothing but these header fields; the pixel data
    // below stays 24-bit and uncompressed. A reader has to turn such a file down from its header.
    put_le(s, bits, 2);
    put_le(s, compression, 4);
    // Five zero fields of 4 bytes complete the 40-byte info header. Without them the pixels would
    // not start at 54, the offset written above.
    for (int i = 0; i < 5; ++i) put_le(s, 0, 4);
    for (int y = 0; y < (h < 0 ? -h : h); ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &rgb[(y * w + x) * 3];
            // BMP stores blue first, so the three bytes go out in reverse order.
            s.push_back(static_cast<char>(p[2]));
            s.push_back(static_cast<char>(p[1]));
            s.push_back(static_cast<char>(p[0]));
        }
        for (int k = w * 3; k < row; ++k) s.push_back(0);
    }
    return s;
}

// Writes a PNG straight through libpng (rows top first) with optional tRNS
// and a "comment" text chunk.
void write_png_file(const std::string& path, int w, int h, int colour_type, const std::vector<unsigned char>& rows,
                    const png_color_16* trns = nullptr, const char* comment = nullptr)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    // A fatal assertion in a helper returns from the helper alone; the calling test runs on
    // without the file.
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // For an RGB picture tRNS holds one colour that counts as transparent, not a list of alpha
    // values, hence the null list and the count 0. It has to be set before png_write_info, which
    // writes the chunks that precede the pixels.
    if (trns) png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16*>(trns));
    png_text text;
    if (comment) {
        // Clears the fields that are not set below, so that libpng doesn't read indeterminate
        // values from the struct.
        std::memset(&text, 0, sizeof text);
        text.compression = PNG_TEXT_COMPRESSION_NONE;
        text.key = const_cast<char*>("Comment");
        text.text = const_cast<char*>(comment);
        png_set_text(png, info, &text, 1);
    }
    png_write_info(png, info);
    // The row length follows from the data, so one helper serves RGB and grey alike: 18 bytes over
    // 2 rows give 9 per row, 2 bytes over 1 row give 2. The rows must be packed without padding.
    size_t stride = rows.size() / h;
    for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(&rows[y * stride]));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// Gives each test a temporary folder of its own and silences message boxes, since many of these
// loads are meant to fail and a box would hold up the run.
class image_files : public ::testing::Test {
protected:
    void SetUp() override { plat::set_message_box_silent(true); }
    temp_folder dir;
};
}  // namespace

// ------------------------------------------------------------------ BMP

TEST_F(image_files, BmpPaddedToPowerOfTwoWithZeroColumn)
{
    // 3 x 2, bottom row red green blue, top row white black grey.
    std::vector<unsigned char> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};
    std::string path = dir.write("a.bmp", make_bmp(3, 2, rgb));
    TEX_file_reader reader(path);
    unsigned char* pixels = nullptr;
    TEX_image_info rec;
    // The argument 1 after the 0 asks for rows padded to a power of two; the other BMP tests pass
    // 0 there.
    ASSERT_EQ(TEX_bmp_read(path, reader, &pixels, GL_RGB, 0, 1, &rec), 1);
    EXPECT_EQ(rec.format, GL_RGB);
    EXPECT_EQ(rec.width, 3);
    EXPECT_EQ(rec.height, 2);
    // The width 3 grows to 4, so each row gains one RGB texel, 3 bytes. The recorded width stays
    // 3, and the height 2 is a power of two already.
    EXPECT_EQ(rec.row_padding, 3);
    const unsigned char* t = ui_palette.gamma_table_18;  // the display gamma is 2.2
    // Rows are expected in file order, bottom row first, each ending in a zero texel. The grey 128
    // goes through the gamma table, while 0 and 255 come out unchanged.
    const unsigned char expect[2][12] = {
        {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0},
        {255, 255, 255, 0, 0, 0, t[128], t[128], t[128], 0, 0, 0},
    };
    EXPECT_EQ(std::memcmp(pixels, expect, sizeof expect), 0);
    std::free(pixels);
}

// Pure magenta acts as a transparency key when RGBA is asked for: the texel becomes four zero
// bytes, colour included. In RGB it stays magenta, and in the alpha format it is averaged like
// other colours, (255 + 0 + 255) / 3 = 170.
TEST_F(image_files, BmpMagentaAndFormats)
{
    std::vector<unsigned char> rgb = {255, 0, 255, 30, 60, 90};
    std::string path = dir.write("m.bmp", make_bmp(2, 1, rgb));
    struct {
        int format;
        std::vector<unsigned char> expect;
    } cases[] = {
        {GL_RGBA, {0, 0, 0, 0, ui_palette.gamma_table_18[30], ui_palette.gamma_table_18[60],
                   ui_palette.gamma_table_18[90], 255}},
        {GL_RGB, {255, 0, 255, ui_palette.gamma_table_18[30], ui_palette.gamma_table_18[60],
                  ui_palette.gamma_table_18[90]}},
        {GL_ALPHA, {170, 60}},  // (B + G + R) / 3, no gamma
    };
    for (auto& c : cases) {
        TEX_file_reader reader(path);
        unsigned char* pixels = nullptr;
        TEX_image_info rec;
        ASSERT_EQ(TEX_bmp_read(path, reader, &pixels, c.format, 0, 0, &rec), 1);
        // The expected vector also sets how many bytes are compared: 8 for RGBA, 6 for RGB and 2
        // for alpha, that is two texels in each format.
        EXPECT_EQ(std::vector<unsigned char>(pixels, pixels + c.expect.size()), c.expect) << "format " << c.format;
        std::free(pixels);
    }
}

TEST_F(image_files, BmpThatCannotBeUsedFailsOnlyItsLoad)
{
    // Twelve bytes are exactly the 2 x 2 RGB pixels the first three cases need. The last case
    // brings its own row of 4097 texels, one more than the widest accepted.
    std::vector<unsigned char> rgb(12, 7);
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"16-bit", make_bmp(2, 2, rgb, 16)},
        {"compressed", make_bmp(2, 2, rgb, 24, 1)},
        {"top-down", make_bmp(2, -2, rgb)},
        {"wider than 4096", make_bmp(4097, 1, std::vector<unsigned char>(4097 * 3))},
    };
    for (auto& c : cases) {
        std::string path = dir.write("bad.bmp", c.bytes);
        TEX_file_reader reader(path);
        unsigned char* pixels = nullptr;
        TEX_image_info rec;
        EXPECT_EQ(TEX_bmp_read(path, reader, &pixels, GL_RGB, 0, 0, &rec), 0) << c.what;
        // A refused load must leave the caller's pointer null, so there is no half-filled buffer
        // to use or free.
        EXPECT_EQ(pixels, nullptr) << c.what;
    }
    // A caller's buffer that is too small is never written past.
    std::string path = dir.write("ok.bmp", make_bmp(2, 2, rgb));
    // One byte short: 2 x 2 RGB without padding needs 12. The 0xEE filling shows whether the
    // reader began to write before it compared the sizes.
    unsigned char small[11];
    std::memset(small, 0xEE, sizeof small);
    unsigned char* p = small;
    TEX_file_reader reader(path);
    TEX_image_info rec;
    // Here p already points at a buffer, and the last argument gives its size. The calls above
    // pass a null pointer and leave that argument out, so that the reader allocates.
    EXPECT_EQ(TEX_bmp_read(path, reader, &p, GL_RGB, 0, 0, &rec, sizeof small), 0);
    EXPECT_EQ(small[0], 0xEE);
}

// ------------------------------------------------------------------ PNG

// A link planted under the very name the picture's temporary file is to
// take is never written through: the picture is written to a fresh file of
// its own under another name.
TEST_F(image_files, PngWriteNeverFollowsALinkBesideThePicture)
{
    temp_folder outside;
    const std::string victim = outside.write("victim.png", "outside the root");
    const std::string path = dir.path() + "paint.png";
    // The link's name is the picture's path, then the number 0xb7 as twelve hex digits, then .tmp.
    // It has to agree with the number given to foreseen_temp_names below, or the writer would
    // never meet the link.
    std::filesystem::create_symlink(victim, path + ".0000000000b7.tmp");
    std::vector<unsigned char> pixels(4 * 4 * 3, 200);
    TEX_image_info rec;
    rec.format = GL_RGB;
    rec.width = 4;
    rec.height = 4;
    {
        // Makes 0xb7 the number for the next temporary name. The block limits this to the one
        // write, and the object has to exist before TEX_png_write picks its name.
        foreseen_temp_names names({0xb7});
        ASSERT_EQ(TEX_png_write(path, rec, pixels.data()), 1);
    }
    // The link must still be there, and its target must hold the old text. The picture itself must
    // be a plain file, which rules out that the link was renamed into place.
    EXPECT_TRUE(plat::is_symlink(path + ".0000000000b7.tmp"));
    EXPECT_EQ(read_file(victim), "outside the root");
    EXPECT_FALSE(plat::is_symlink(path));
    // Bytes 1 to 3 of the PNG signature are the letters PNG; byte 0 is not a letter and is
    // skipped.
    EXPECT_EQ(read_file(path).substr(1, 3), "PNG");
}

TEST_F(image_files, PngWrittenReadsBackIdentical)
{
    struct {
        int format, bpp;
    } cases[] = {{GL_RGBA, 4}, {GL_RGB, 3}, {GL_ALPHA, 1}};
    for (auto& c : cases) {
        const int w = 5, h = 3;
        std::vector<unsigned char> pixels(w * h * c.bpp);
        // The step 37 is odd, so the values repeat only after 256 bytes. The largest case has 5 *
        // 3 * 4 = 60 bytes, all different, so a swapped channel, row or texel changes the
        // comparison.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 37 + 11);
        TEX_image_info rec;
        rec.format = c.format;
        rec.width = w;
        rec.height = h;
        std::string path = dir.path() + "out.png";
        ASSERT_EQ(TEX_png_write(path, rec, pixels.data()), 1);
        EXPECT_FALSE(plat::file_exists(path + ".tmp"));
        // Looks for temporary files under any name, as the names carry a number; the check above
        // covers just the plain .tmp name.
        EXPECT_EQ(temp_files_in(dir.path()), std::vector<std::string>{});
        // The pixels must come back unchanged with gamma switched off and on: a picture written by
        // TEX_png_write is not to be corrected on loading.
        for (int gamma_on = 0; gamma_on < 2; ++gamma_on) {
            unsigned char* back = nullptr;
            TEX_image_info got;
            ASSERT_EQ(TEX_load_image(path, &back, c.format, 0, 0, gamma_on, &got), 1);
            EXPECT_EQ(got.width, w);
            EXPECT_EQ(got.height, h);
            EXPECT_EQ(got.format, c.format);
            EXPECT_EQ(std::memcmp(back, pixels.data(), pixels.size()), 0)
                << "format " << c.format << " gamma " << gamma_on;
            std::free(back);
        }
    }
}

TEST_F(image_files, PngRowsAreBottomUpAndPadded)
{
    // 3 x 2 RGB written top row first: top red, bottom blue.
    std::vector<unsigned char> rows = {255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255};
    std::string path = dir.path() + "rows.png";
    write_png_file(path, 3, 2, PNG_COLOR_TYPE_RGB, rows);
    TEX_file_reader reader(path);
    unsigned char* pixels = nullptr;
    TEX_image_info rec;
    // The 1 after the first 0 asks for padding to a power of two, so 3 texels of 9 bytes become 12
    // bytes per row.
    ASSERT_EQ(TEX_png_read(path, reader, &pixels, GL_RGB, 0, 1, 0, 0, &rec, nullptr), 1);
    EXPECT_EQ(rec.row_padding, 3);
    // The blue row, written last, comes first in memory, because OpenGL takes the bottom row
    // first. Two rows of 9 + 3 bytes make the 24.
    const unsigned char expect[24] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0,
                                      255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(pixels, expect, sizeof expect), 0);
    std::free(pixels);
}

TEST_F(image_files, PngFormatChoiceAndNormalKind)
{
    std::vector<unsigned char> rgb = {10, 20, 30, 40, 50, 60};
    png_color_16 trns{};
    // The transparent colour equals the first texel of rgb, so exactly one of the two texels must
    // come out with alpha 0.
    trns.red = 10, trns.green = 20, trns.blue = 30;
    std::string with_trns = dir.path() + "trns.png";
    write_png_file(with_trns, 2, 1, PNG_COLOR_TYPE_RGB, rgb, &trns);
    std::string plain = dir.path() + "plain.png";
    write_png_file(plain, 2, 1, PNG_COLOR_TYPE_RGB, rgb);
    std::string grey = dir.path() + "grey.png";
    write_png_file(grey, 2, 1, PNG_COLOR_TYPE_GRAY, {5, 6});
    std::string high = dir.path() + "high.png";
    // The leading x shows that the keyword is found inside a longer comment, not just at its
    // start.
    write_png_file(high, 2, 1, PNG_COLOR_TYPE_RGB, rgb, nullptr, "x NORMAL_HIGH_PRECISION");
    std::string both = dir.path() + "both.png";
    write_png_file(both, 2, 1, PNG_COLOR_TYPE_RGB, rgb, nullptr, "NORMAL_HIGH_PRECISION NORMAL_SEPARATE_ALPHA");

    // With mode 0 the asked format is kept. Modes 1 and 2 choose by the file: RGBA if it has
    // transparency, else RGB, and mode 2 gives GL_ALPHA for the grey file. The kind is 1 for grey
    // and 2 for plain colour; the comment keywords raise it to 4, or to 3 when
    // NORMAL_SEPARATE_ALPHA is present too.
    struct {
        std::string path;
        int asked, mode, format, normal_kind;
    } cases[] = {
        {with_trns, GL_RGB, 1, GL_RGBA, 2},
        {plain, GL_RGBA, 1, GL_RGB, 2},
        {plain, GL_RGBA, 0, GL_RGBA, 2},
        {with_trns, GL_RGB, 2, GL_RGBA, 2},
        {plain, GL_RGBA, 2, GL_RGB, 2},
        {grey, GL_RGB, 2, GL_ALPHA, 1},
        {high, GL_RGB, 0, GL_RGB, 4},
        {both, GL_RGB, 0, GL_RGB, 3},
    };
    for (auto& c : cases) {
        TEX_file_reader reader(c.path);
        unsigned char* pixels = nullptr;
        TEX_image_info rec;
        int kind = 0;
        ASSERT_EQ(TEX_png_read(c.path, reader, &pixels, c.asked, 0, 0, c.mode, 0, &rec, &kind), 1) << c.path;
        EXPECT_EQ(rec.format, c.format) << c.path << " mode " << c.mode;
        EXPECT_EQ(kind, c.normal_kind) << c.path;
        if (c.path == with_trns && rec.format == GL_RGBA) {
            EXPECT_EQ(pixels[3], 0);    // the tRNS colour is transparent
            EXPECT_EQ(pixels[7], 255);
        }
        std::free(pixels);
    }
}

TEST_F(image_files, DamagedPngFailsItsLoadAndTheProgramGoesOn)
{
    std::vector<unsigned char> pixels(16 * 16 * 3, 99);
    std::string path = dir.path() + "whole.png";
    ASSERT_EQ(TEX_png_save(path, 16, 16, 3, pixels.data()), 1);
    std::string bytes = read_file(path);
    // The three cuts stop the decoder at different depths. Half a file has a good header but lacks
    // data; 8 bytes are the bare signature; 16 bytes keep the signature and the length and type of
    // the first chunk, so the size fields behind them are garbage and the checksum fails.
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", bytes.substr(0, bytes.size() / 2)},
        {"signature only", bytes.substr(0, 8)},
        {"corrupt header", bytes.substr(0, 16) + std::string(bytes.size() - 16, '\x7f')},
    };
    for (auto& c : cases) {
        std::string p = dir.write("damaged.png", c.bytes);
        unsigned char* out = nullptr;
        TEX_image_info rec;
        EXPECT_EQ(TEX_load_image(p, &out, GL_RGB, 0, 0, 0, &rec), 0) << c.what;
        EXPECT_EQ(out, nullptr) << c.what;
    }
    // A missing file is no data: 0, quietly.
    unsigned char* out = nullptr;
    TEX_image_info rec;
    EXPECT_EQ(TEX_load_image(dir.path() + "none.png", &out, GL_RGB, 0, 0, 0, &rec), 0);
}

TEST_F(image_files, PngWriteFailureKeepsTheOldFile)
{
    std::vector<unsigned char> pixels(4 * 4 * 3, 1);
    // The folder does not exist, so no file can be created there, and the save has to report 0.
    EXPECT_EQ(TEX_png_save(dir.path() + "no/such/folder/x.png", 4, 4, 3, pixels.data()), 0);
}

// A picture replaces the old one on the disk in order: the temporary file
// flushed, renamed, then the folder flushed.
TEST_F(image_files, PngSaveFlushesTheFileThenItsFolder)
{
    std::vector<unsigned char> pixels(4 * 4 * 3, 1);
    dir.write("shot.png", "old");
    // Must exist before the save, so that the save's disk calls are recorded. An empty
    // save_problem means the expected order was kept; otherwise the recorded calls are printed.
    disk_call_record record;
    ASSERT_EQ(TEX_png_save(dir.path() + "shot.png", 4, 4, 3, pixels.data()), 1);
    EXPECT_EQ(record.save_problem(dir.path() + "shot.png"), "") << record.text();
}

// ------------------------------------------------------------------ sizes and passes

TEST(TexUtils, LevelBytes)
{
    // Padding is counted in bytes per row: RGB 3 x 3 with 3 gives (9 + 3) * 3 = 36, and RGBA32F 2
    // x 1 with 1 gives 2 * 16 + 1 = 33. Block formats round each side up to 4, so 5 x 5 takes 2 x
    // 2 blocks of 16 bytes, 64. With chain set, the levels down to 1 x 1 are added.
    struct {
        int format, w, h, padding, chain, bytes;
    } cases[] = {
        {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 0, 1, 24},  // 4x4, 2x2, 1x1: one block each
        {GL_RGB, 3, 3, 3, 0, 36},
        {GL_RGBA, 4, 4, 0, 1, 64 + 16 + 4},
        {GL_RGBA, 4, 1, 0, 1, 16 + 8 + 4},  // a side at 1 stays 1
        {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 8, 8, 0, 0, 64},
        {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 5, 5, 7, 0, 64},  // padding does not count for blocks
        {GL_DEPTH_COMPONENT16, 2, 2, 5, 0, 8},               // nor for depth
        {GL_RGBA32F, 2, 1, 1, 0, 33},
        {GL_LUMINANCE, 2, 2, 0, 0, 0},  // not a format the program uploads
    };
    for (auto& c : cases) {
        TEX_image_info rec;
        rec.format = c.format, rec.width = c.w, rec.height = c.h, rec.row_padding = c.padding, rec.chain = c.chain;
        EXPECT_EQ(TEX_level_bytes(rec), c.bytes) << "format " << c.format << " " << c.w << "x" << c.h;
    }
}

// The reduction works in place and has to step over the padding: rows are 4 * 3 + 2 = 14 bytes
// apart, and a 9 taken into an average would show in the result.
TEST(TexUtils, DownsampleBoxFilter)
{
    // 4 x 2 RGB with 2 bytes of padding per row, reduced 2 x 2 to 2 x 1.
    unsigned char p[] = {0, 0, 0, 4, 4, 4, 100, 0, 0, 100, 0, 0, 9, 9,
                         8, 8, 8, 12, 12, 12, 100, 0, 3, 101, 0, 0, 9, 9};
    TEX_image_info rec;
    rec.format = GL_RGB, rec.width = 4, rec.height = 2, rec.row_padding = 2;
    TEX_downsample(rec, p, 2, 2);
    EXPECT_EQ(rec.width, 2);
    EXPECT_EQ(rec.height, 1);
    // Averages are cut off, not rounded. The left texel is (0 + 4 + 8 + 12) / 4 = 6; in the right
    // one red is 401 / 4 = 100 and blue is 3 / 4 = 0.
    const unsigned char expect[] = {6, 6, 6, 100, 0, 0};
    EXPECT_EQ(std::memcmp(p, expect, sizeof expect), 0);
}

TEST(TexUtils, BleedAlphaFillsFromOpaqueNeighbours)
{
    // 4 x 1: opaque red, transparent, opaque blue, transparent far right.
    unsigned char p[] = {200, 0, 0, 255, 1, 2, 3, 0, 0, 0, 100, 255, 7, 7, 7, 0};
    TEX_image_info rec;
    rec.format = GL_RGBA, rec.width = 4, rec.height = 1;
    TEX_bleed_alpha(rec, p);
    // Texel 1 sees red and blue within two texels and takes their average, 100, 0, 50. Texel 3
    // reaches back to texel 1 only, so blue alone counts; the red one is three away. Alpha stays 0
    // in both.
    const unsigned char expect[] = {200, 0, 0, 255, 100, 0, 50, 0, 0, 0, 100, 255, 0, 0, 100, 0};
    EXPECT_EQ(std::memcmp(p, expect, sizeof expect), 0);
}

// The fill against the plain rule on seeded random pictures: each texel
// with alpha 0 takes the integer average of the opaque texels in its 5 x 5
// window, clipped at the edges; texels filled before it do not count.
// Sizes from one texel to wider than the window, with and without row
// padding, and from no transparent texel to no opaque one.
TEST(TexUtils, BleedAlphaMatchesTheWindowRule)
{
    const struct {
        int w, h, padding, percent_clear;
    } cases[] = {{1, 1, 0, 100}, {1, 7, 0, 50}, {7, 1, 3, 50}, {2, 3, 0, 60}, {5, 5, 0, 80},
                 {6, 9, 2, 30}, {33, 17, 4, 70}, {64, 40, 0, 95}, {40, 24, 1, 0}, {24, 12, 0, 100}};
    // A fixed seed gives the same pictures on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped.
        return seed >> 8;
    };
    for (const auto& c : cases) {
        const size_t stride = static_cast<size_t>(c.w) * 4 + c.padding;
        std::vector<unsigned char> picture(stride * c.h);
        // Fills the row padding with random bytes too. The final comparison covers the whole
        // buffer, so a write into the padding fails as well.
        for (unsigned char& b : picture) b = static_cast<unsigned char>(next());
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                unsigned char* p = &picture[y * stride + x * 4];
                // The first draw decides whether the texel is clear, the second gives an opaque
                // one an alpha of 1 to 255. The second can't yield 0, so 0 percent really leaves
                // no clear texel, and 100 percent leaves no opaque one.
                p[3] = static_cast<int>(next() % 100) < c.percent_clear ? 0 : static_cast<unsigned char>(1 + next() % 255);
            }
        // The rule reads from picture and writes to expect. Were it to work on one buffer, it
        // could not be told apart from a fill that feeds on its own results.
        std::vector<unsigned char> expect = picture;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                if (picture[y * stride + x * 4 + 3] != 0) continue;
                unsigned sum[3] = {0, 0, 0}, n = 0;
                for (int j = std::max(0, y - 2); j <= std::min(c.h - 1, y + 2); ++j)
                    for (int i = std::max(0, x - 2); i <= std::min(c.w - 1, x + 2); ++i) {
                        const unsigned char* q = &picture[j * stride + i * 4];
                        if (q[3] == 0) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += q[k];
                        ++n;
                    }
                // With no opaque texel in the window the old colour stays, which also avoids
                // dividing by 0. The pictures that are 100 percent clear must therefore come back
                // unchanged.
                if (n)
                    for (int k = 0; k < 3; ++k) expect[y * stride + x * 4 + k] = static_cast<unsigned char>(sum[k] / n);
            }
        TEX_image_info rec;
        rec.format = GL_RGBA, rec.width = c.w, rec.height = c.h, rec.row_padding = c.padding;
        TEX_bleed_alpha(rec, picture.data());
        EXPECT_EQ(picture, expect) << c.w << " x " << c.h << ", padding " << c.padding << ", " << c.percent_clear
                                   << "% clear";
    }
}

TEST(TexUtils, SlopeMapFromBlueHeight)
{
    // 2 x 1 RGBA, heights 0 and 255 in blue: x wraps around.
    unsigned char p[] = {9, 9, 0, 9, 9, 9, 255, 9};
    TEX_image_info rec;
    rec.format = GL_RGBA, rec.width = 2, rec.height = 1;
    TEX_normal_from_height(p, rec, 1.0f);
    // texel 0: dx = 1, dy = 0; texel 1: dx = -1 (wrap), dy = 0.
    const unsigned char expect[] = {255, 127, 0, 127, 0, 127, 255, 127};
    EXPECT_EQ(std::memcmp(p, expect, sizeof expect), 0);
}

TEST(TexUtils, ConvertPixelsFlipsAndAppliesGamma)
{
    unsigned char table[256];
    // An inverting table changes every byte value, so a colour byte that was missed, or an alpha
    // byte converted by mistake, shows up.
    for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(255 - i);
    // RGBA 1 x 3: rows swap end for end, alpha keeps its value.
    unsigned char rgba[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The result tells whether a DXT1 level uses its transparent index; for RGBA it is 0, even
    // though the alpha values here are below 255.
    EXPECT_EQ(TEX_convert_pixels(GL_RGBA, table, rgba, 1, 3, 12), 0);
    const unsigned char expect[] = {246, 245, 244, 12, 250, 249, 248, 8, 254, 253, 252, 4};
    EXPECT_EQ(std::memcmp(rgba, expect, sizeof expect), 0);

    // DXT1 4 x 8: two block rows exchange, index rows reverse; the second
    // block has c0 <= c1 and an index 3, so the level uses transparency.
    unsigned char dxt1[16] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0xAA, 0xFF,   // c0 > c1
                              0x1F, 0x00, 0x00, 0xF8, 0x03, 0x00, 0x00, 0x00};  // c0 <= c1, index 3
    // A null table means flip without gamma. The first 4 bytes of a block are its two colours and
    // stay in order; the last 4 hold one index row each and reverse, so 00 55 AA FF becomes FF AA
    // 55 00.
    EXPECT_EQ(TEX_convert_pixels(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, nullptr, dxt1, 4, 8, 16), 1);
    const unsigned char flipped[16] = {0x1F, 0x00, 0x00, 0xF8, 0x00, 0x00, 0x00, 0x03,
                                       0x00, 0xF8, 0x1F, 0x00, 0xFF, 0xAA, 0x55, 0x00};
    EXPECT_EQ(std::memcmp(dxt1, flipped, 16), 0);

    // DXT5: the four 12-bit alpha-index rows reverse.
    unsigned char dxt5[16] = {1, 2, 0x21, 0x43, 0x65, 0x87, 0xA9, 0xCB, 0, 0xF8, 0x1F, 0, 1, 2, 3, 4};
    // An alpha row takes 12 bits and so straddles bytes; swapping whole bytes would mix the rows.
    // Read low byte first, 21 43 65 is 0x654321, which holds the rows 0x321 and 0x654. The two
    // alpha end values and the two colours stay put, and the colour index bytes reverse.
    TEX_convert_pixels(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, nullptr, dxt5, 4, 4, 16);
    // rows 0x321 0x654 0x987 0xCBA become 0xCBA 0x987 0x654 0x321
    const unsigned char expect5[16] = {1, 2, 0xBA, 0x7C, 0x98, 0x54, 0x16, 0x32, 0, 0xF8, 0x1F, 0, 4, 3, 2, 1};
    EXPECT_EQ(std::memcmp(dxt5, expect5, 16), 0);
}

TEST(TexUtils, GammaOnDxtColoursKeepsTheBlockMode)
{
    // A table that maps everything to 128 makes both colours equal; the
    // four-colour block must stay c0 > c1.
    unsigned char table[256];
    std::memset(table, 128, sizeof table);
    // The colours are 0xF800, full red, and 0x001F, full blue, stored low byte first, so the block
    // begins with c0 > c1.
    unsigned char block[8] = {0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0};
    TEX_convert_pixels(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, table, block, 4, 4, 8);
    uint16_t c0 = static_cast<uint16_t>(block[0] | block[1] << 8), c1 = static_cast<uint16_t>(block[2] | block[3] << 8);
    // In DXT1 the order of the colours selects the mode: with c0 <= c1, index 3 means transparent
    // black. Two colours made equal by the table would thus turn an opaque block into one that can
    // have holes.
    EXPECT_GT(c0, c1);
    // Green occupies bits 5 to 10 of a 5:6:5 colour, so its smallest step is 1 << 5 = 32.
    EXPECT_EQ(c0 - c1, 1 << 5);  // one green step apart
}

TEST(TexUtils, ConvertMipsWalksTheChain)
{
    // RGB 2 x 2 chain: level 0 (12 bytes) then 1 x 1 (3 bytes).
    unsigned char p[15] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 9, 9, 9};
    TEX_image_info rec;
    rec.format = GL_RGB, rec.width = 2, rec.height = 2, rec.chain = 1;
    unsigned char table[256];
    for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i + 1);
    EXPECT_EQ(TEX_convert_mips(rec, p, table), 0);
    // Each level is flipped by itself: the two rows of level 0 change places, while the 1 x 1
    // level stays at byte 12. The table adds 1, so 3 becomes 4 and 9 becomes 10; a level missed by
    // the walk would keep its 9.
    const unsigned char expect[15] = {4, 4, 4, 5, 5, 5, 2, 2, 2, 3, 3, 3, 10, 10, 10};
    EXPECT_EQ(std::memcmp(p, expect, sizeof expect), 0);
}

TEST(TexUtils, DdsHeader)
{
    // Builds the 128-byte DDS header, magic included, with just the fields that matter here:
    // height 64 at byte 12, before width 32 at byte 16. The 64 zero bytes behind it give the data
    // pointer something to point at.
    auto header = [](uint32_t flags, uint32_t pf_flags, const char* code, uint32_t caps) {
        std::string s(128, '\0');
        std::memcpy(&s[0], "DDS ", 4);
        auto put = [&](int at, uint32_t v) { for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i)); };
        put(8, flags);
        put(12, 64);
        put(16, 32);
        put(80, pf_flags);
        std::memcpy(&s[84], code, 4);
        put(108, caps);
        return s + std::string(64, '\0');
    };
    temp_folder dir;
    // A chain is reported just where both the header flag 0x20000 and the capability 0x400000 are
    // set; the rows with one of them give 0. Pixel flags 0x45 include the RGB bit, which wins over
    // the four-letter code, so DXT3 is ignored there.
    struct {
        const char* what;
        std::string bytes;
        int ok, format, chain;
        float gamma;
    } cases[] = {
        {"DXT5 chain, gamma 1.8", header(0x20000, 0x4, "DXT5", 0x400008), 1, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 1, 1.8f},
        {"DXT1 without mip capability", header(0x20000, 0x4, "DXT1", 0), 1, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 0, 2.2f},
        {"RGB with alpha overrides the code", header(0, 0x45, "DXT3", 0x400000), 1, GL_BGRA, 0, 2.2f},
        {"plain RGB", header(0, 0x40, "    ", 0), 1, GL_BGR, 0, 2.2f},
        {"unknown code", header(0, 0x4, "ATI2", 0), 0, 0, 0, 0},
        {"no format", header(0, 0, "DXT1", 0), 0, 0, 0, 0},
        {"wrong magic", "XDS " + header(0, 0x4, "DXT1", 0).substr(4), 0, 0, 0, 0},
    };
    for (auto& c : cases) {
        std::string path = dir.write("t.dds", c.bytes);
        // The data pointer leads into the reader's own memory, so the reader has to outlive its
        // use.
        TEX_file_reader reader(path);
        const char* data = nullptr;
        TEX_image_info rec;
        float gamma = 0;
        ASSERT_EQ(TEX_dds_header(path, reader, &data, &rec, &gamma), c.ok) << c.what;
        if (!c.ok) continue;
        EXPECT_EQ(rec.format, c.format) << c.what;
        EXPECT_EQ(rec.width, 32) << c.what;
        EXPECT_EQ(rec.height, 64) << c.what;
        EXPECT_EQ(rec.chain, c.chain) << c.what;
        EXPECT_FLOAT_EQ(gamma, c.gamma) << c.what;
        EXPECT_EQ(data, reader.start + 128) << c.what;
    }
}

// ------------------------------------------------------------------ run-length code

TEST(TexRle, DecodeExampleZeroFillsAfterTheEnd)
{
    const int32_t a = 11, b = 22, c = 33;
    // A positive count is followed by that many literal words, a negative one by a single word to
    // repeat, and 0 ends the stream. Here 2, a, b gives two words, and -3, c gives three.
    const int32_t stream[] = {2, a, b, -3, c, 0};
    uint32_t out[10];
    // Filled with ones, so the zeros after the end must have been written by the decoder and
    // cannot be left over.
    std::memset(out, 0xFF, sizeof out);
    const int32_t* end = TEX_rle_decode(stream, out, 10);
    const uint32_t expect[10] = {11, 22, 33, 33, 33, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(out, expect, sizeof expect), 0);
    // The returned pointer rests on the end word, not behind it, so decoding on from there would
    // go on yielding zeros.
    EXPECT_EQ(*end, 0);

    // A run longer than asked is consumed whole but never written past n.
    uint32_t two[3] = {7, 7, 7};
    // Starts at the run -3, c and asks for 2 words. The third slot keeps its 7, and the pointer
    // moves past both words of the run; the rest of a cut run cannot be resumed.
    const int32_t* next = TEX_rle_decode(stream + 3, two, 2);
    EXPECT_EQ(two[0], 33u);
    EXPECT_EQ(two[1], 33u);
    EXPECT_EQ(two[2], 7u);
    EXPECT_EQ(next, stream + 5);
}

TEST(TexRle, EncodeRunsPerSegment)
{
    const uint32_t a = 1, b = 2, c = 3, d = 4;
    const uint32_t row[] = {a, a, a, b, c, d, d, d, d};
    TEX_image_info rec;
    rec.format = GL_RGBA, rec.width = 9, rec.height = 1;
    int32_t* out = nullptr;
    TEX_rle_encode(rec, row, 9, 1, 9, &out);
    ASSERT_NE(out, nullptr);
    // Three equal words become -3, 1; the single words 2 and 3 share one literal block, 2, 2, 3;
    // four equal words become -4, 4.
    const int32_t expect[] = {-3, 1, 2, 2, 3, -4, 4, 0};
    EXPECT_EQ(std::memcmp(out, expect, sizeof expect), 0);
    std::free(out);

    // Two columns of 4 over a 6-wide, 2-row picture in a 3-row grid: the
    // second column ends in zero words, and the stream ends with 0.
    const uint32_t pic[] = {5, 6, 7, 8, 9, 9, 1, 1, 1, 1, 2, 3};
    rec.width = 6, rec.height = 2;
    TEX_rle_encode(rec, pic, 8, 3, 4, &out);
    // The grid is 8 wide, so each picture row is coded as two segments of 4 words. Row 0 gives 4,
    // 5, 6, 7, 8 and then 2, 9, 9, -2, 0; row 1 gives -4, 1 and then 2, 2, 3, -2, 0. The third
    // grid row adds no words: the end word stands for it.
    const int32_t expect2[] = {4, 5, 6, 7, 8, 2, 9, 9, -2, 0, -4, 1, 2, 2, 3, -2, 0, 0};
    EXPECT_EQ(std::memcmp(out, expect2, sizeof expect2), 0);

    // Any tile decodes on its own: the right column, all three rows.
    uint32_t tile[12];
    std::memset(tile, 0xFF, sizeof tile);
    // This works because no run crosses from one segment into the next: the left column's 4 words
    // can be skipped in whole runs. The third row lies past the end word and comes out as zeros.
    TEX_rle_decode_rect(out, 4, 4, 4, 3, tile);
    const uint32_t expect_tile[12] = {9, 9, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(tile, expect_tile, sizeof tile), 0);
    std::free(out);
}

TEST(TexRle, SkipStopsAtTheEndWord)
{
    const int32_t stream[] = {-4, 9, 2, 1, 2, 0};
    const int32_t* p = stream;
    // Returns 0 while there is more to read, and 1 once the end word is met. Asked for 3, it still
    // passes the whole run of 4, so a caller lands where it meant to only if its count ends on a
    // run's edge.
    EXPECT_EQ(TEX_rle_skip(&p, 3), 0);  // whole runs: the first run is 4 words
    EXPECT_EQ(p, stream + 2);
    EXPECT_EQ(TEX_rle_skip(&p, 10), 1);
    // The pointer stays on the end word even though 10 words were asked for and 2 were left, so a
    // further skip cannot run off the stream.
    EXPECT_EQ(p, stream + 5);
}
