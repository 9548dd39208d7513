// Paints the default instrument pictures of "Resources/bitmaps/cockpit/":
// one placeholder (a bezel and the type number) for every instrument type,
// the overlays that the generic instruments draw from, and the nine plain
// panel backgrounds of "-panels-/".  The paths come from the program's own
// type table.  Rows of a picture count from its bottom; animation frames
// and glyph columns stand side by side.
// Usage: make_cockpit_pngs <cockpit folder> <font file> <stamp file>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "panel/pnl_inst.h"
#include "png_out.h"

namespace {
struct rgba {
    unsigned char r, g, b, a;
};

struct image {
    int w, h;
    std::vector<unsigned char> px;  // top row first
    image(int width, int height, rgba fill = {0, 0, 0, 0}) : w(width), h(height), px(size_t(width) * height * 4)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) put(x, y, fill);
    }
    // y counts from the bottom.
    void put(int x, int y, rgba c)
    {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        unsigned char* p = &px[(size_t(h - 1 - y) * w + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    void rect(int x0, int y0, int x1, int y1, rgba c)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) put(x, y, c);
    }
    void ring(float cx, float cy, float r0, float r1, rgba c)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                if (d >= r0 && d <= r1) put(x, y, c);
            }
    }
    bool save(const std::string& path) const { return write_rgba_png(path, w, h, px.data()); }
};

FT_Face face = nullptr;

// Text of a pixel height centred on (cx, cy), y from the bottom.
void text(image& img, const std::string& s, float cx, float cy, int size, rgba c)
{
    FT_Set_Pixel_Sizes(face, 0, size);
    int width = 0;
    for (unsigned char ch : s) {
        if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT)) continue;
        width += face->glyph->advance.x >> 6;
    }
    int pen = static_cast<int>(cx - width / 2.0f);
    const int base = static_cast<int>(cy - size * 0.35f);
    for (unsigned char ch : s) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER)) continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                unsigned v = bm.buffer[row * bm.pitch + col];
                if (v < 96) continue;
                img.put(pen + face->glyph->bitmap_left + int(col), base + face->glyph->bitmap_top - int(row), c);
            }
        pen += face->glyph->advance.x >> 6;
    }
}

void make_dirs(const std::string& file)
{
    for (size_t i = 1; i < file.size(); ++i)
        if (file[i] == '/') mkdir(file.substr(0, i).c_str(), 0755);
}

int failures = 0;
void save(const image& img, const std::string& path)
{
    make_dirs(path);
    if (!img.save(path)) {
        std::fprintf(stderr, "make_cockpit_pngs: cannot write %s\n", path.c_str());
        ++failures;
    }
}

const rgba clear = {0, 0, 0, 0}, white = {255, 255, 255, 255}, black = {0, 0, 0, 255};
const rgba grey = {60, 60, 64, 255}, bezel = {150, 150, 156, 255};

image placeholder(int type)
{
    image img(64, 64, clear);
    img.ring(32, 32, 0, 30, grey);
    img.ring(32, 32, 27, 31, bezel);
    text(img, std::to_string(type), 32, 32, 16, white);
    return img;
}

// The base of a type's default picture path, without ".png".
std::string base_of(const std::string& folder, int type)
{
    std::string p = folder + inst_type_images[type];
    if (p.size() >= 4 && p[p.size() - 4] == '.') p.resize(p.size() - 4);
    return p;
}

// Frames side by side, each w x h, painted by the caller.
template <class F> image frames(int n, int w, int h, F paint)
{
    image img(n * w, h, clear);
    for (int k = 0; k < n; ++k) paint(img, k * w, k);
    return img;
}

// A glyph font of 53 columns in one row (or rows rows of colours).
const char* const glyph_order = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%()-_+=|:<.>,/`*";

image glyph_font(int cell_w, int cell_h, rgba c)
{
    image img(53 * cell_w, cell_h, clear);
    for (int i = 1; i < 53; ++i)
        text(img, std::string(1, glyph_order[i]), i * cell_w + cell_w / 2.0f, cell_h / 2.0f, cell_h - 2, c);
    return img;
}

void generic_overlays(const std::string& folder)
{
    // Triggers and annunciators: released / pressed, off / lit.
    for (int t : {795, 876})
        save(frames(2, 32, 32,
                    [](image& img, int x0, int k) {
                        rgba c = k ? rgba{250, 210, 40, 255} : rgba{70, 70, 76, 255};
                        img.rect(x0 + 2, 2, x0 + 30, 30, c);
                    }),
             base_of(folder, t) + "-1.png");
    // The rotary's seven positions, a bar at 30-degree steps.
    save(frames(7, 32, 32,
                [](image& img, int x0, int k) {
                    img.ring(x0 + 16, 16, 0, 14, bezel);
                    float a = (k * 30 - 90) * 3.14159265f / 180;
                    for (int r = 0; r < 13; ++r)
                        img.rect(x0 + 16 + int(r * std::sin(a)) - 1, 16 + int(r * std::cos(a)) - 1,
                                 x0 + 16 + int(r * std::sin(a)) + 2, 16 + int(r * std::cos(a)) + 2, black);
                }),
         base_of(folder, 796) + "-1.png");
    // Knobs of the rheostats: a disc with a mark at the top.
    for (int t : {797, 875}) {
        image knob(32, 32, clear);
        knob.ring(16, 16, 0, 14, bezel);
        knob.rect(15, 20, 17, 30, black);
        save(knob, base_of(folder, t) + "-1.png");
    }
    // The handle.
    {
        image handle(24, 12, clear);
        handle.rect(0, 2, 24, 10, bezel);
        handle.rect(0, 5, 24, 7, black);
        save(handle, base_of(folder, 799) + "-1.png");
    }
    // The needle, pointing up: a white shaft with a red tip.
    {
        image needle(8, 64, clear);
        needle.rect(3, 0, 5, 64, white);
        needle.rect(2, 52, 6, 64, rgba{230, 30, 30, 255});
        save(needle, base_of(folder, 802) + "-1.png");
    }
    // The pointer and its scale.
    {
        image pointer(12, 12, clear);
        for (int y = 0; y < 12; ++y) pointer.rect(6 - y / 2, y, 6 + (y + 1) / 2, y + 1, rgba{250, 250, 90, 255});
        save(pointer, base_of(folder, 890) + "-1.png");
        image scale(128, 16, clear);
        scale.rect(0, 7, 128, 9, white);
        for (int x = 0; x < 128; x += 16) scale.rect(x, 2, x + 2, 14, white);
        save(scale, base_of(folder, 890) + "-3.png");
    }
    // The LED font: 16 columns by 6 rows; digits, the point in column 10,
    // minus in 12, blank in 14.
    {
        const int cw = 10, ch = 14;
        image led(16 * cw, 6 * ch, clear);
        const rgba row_colours[6] = {{255, 60, 40, 255},  {60, 255, 60, 255},  {255, 190, 40, 255},
                                     {90, 160, 255, 255}, {255, 255, 255, 255}, {255, 90, 255, 255}};
        for (int r = 0; r < 6; ++r) {
            for (int d = 0; d < 10; ++d)
                text(led, std::to_string(d), d * cw + cw / 2.0f, r * ch + ch / 2.0f, ch - 2, row_colours[r]);
            led.rect(10 * cw + 4, r * ch + 2, 10 * cw + 6, r * ch + 4, row_colours[r]);
            led.rect(12 * cw + 2, r * ch + 6, 12 * cw + 8, r * ch + 8, row_colours[r]);
        }
        save(led, base_of(folder, 800) + "-4.png");
    }
    // The rolling digits: 14 cells from the bottom, cell c showing
    // (c + 9) mod 10; a bezel and the window.
    {
        const int cw = 16, ch = 20;
        image strip(cw, 14 * ch, rgba{20, 20, 20, 255});
        for (int c = 0; c < 14; ++c) text(strip, std::to_string((c + 9) % 10), cw / 2.0f, c * ch + ch / 2.0f, 16, white);
        save(strip, base_of(folder, 801) + "-1.png");
        image frame(64, 32, clear);
        frame.rect(0, 0, 64, 32, bezel);
        frame.rect(4, 4, 60, 28, clear);
        save(frame, base_of(folder, 801) + "-2.png");
        image window(64, 24, clear);
        window.rect(0, 0, 64, 2, black);
        window.rect(0, 22, 64, 24, black);
        save(window, base_of(folder, 801) + "-3.png");
    }
    // The pie's colour bands: green, yellow and red around heights 0.2,
    // 0.5 and 0.8.
    {
        image bands(8, 60, clear);
        bands.rect(0, 0, 8, 20, rgba{40, 220, 40, 255});
        bands.rect(0, 20, 8, 40, rgba{240, 220, 40, 255});
        bands.rect(0, 40, 8, 60, rgba{230, 40, 40, 255});
        save(bands, base_of(folder, 803) + "-2.png");
    }
    // The tape and its scale.
    {
        image tape(16, 128, rgba{40, 200, 240, 255});
        save(tape, base_of(folder, 804) + "-1.png");
        image scale(24, 128, clear);
        for (int y = 0; y < 128; y += 16) scale.rect(0, y, 24, y + 2, white);
        save(scale, base_of(folder, 804) + "-2.png");
    }
    // Text: 4 x 4 colour swatches and three glyph fonts.
    {
        image swatches(64, 64, clear);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                unsigned char v = static_cast<unsigned char>(95 + 40 * ((r * 4 + c) % 5));
                rgba col = {static_cast<unsigned char>(c & 1 ? 255 : v), static_cast<unsigned char>(r & 1 ? 255 : v),
                            static_cast<unsigned char>((c + r) & 2 ? 255 : v), 255};
                swatches.rect(c * 16, r * 16, c * 16 + 16, r * 16 + 16, col);
            }
        save(swatches, base_of(folder, 893) + "-1.png");
        save(glyph_font(8, 12, white), base_of(folder, 893) + "-2.png");
        save(glyph_font(10, 16, white), base_of(folder, 893) + "-3.png");
        save(glyph_font(8, 12, rgba{255, 255, 120, 255}), base_of(folder, 893) + "-4.png");
    }
}

void panels(const std::string& folder)
{
    const char* const words[9] = {"General", "Airliner", "Fighter", "Glider", "Helo",
                                  "Autogyro", "General_IFR", "Autogyro_Twin", "Fighter_IFR"};
    // Textures are powers of two: 1024 x 1024, of which the panel is the top
    // 768 rows; the canvas puts the rows below them under the panel's bottom.
    for (const char* w : words) {
        image img(1024, 1024, rgba{72, 76, 82, 255});
        img.rect(0, 0, 1024, 8, rgba{40, 42, 46, 255});
        img.rect(0, 760, 1024, 768, rgba{40, 42, 46, 255});
        img.rect(0, 768, 1024, 1024, rgba{56, 59, 64, 255});
        text(img, w, 512, 384, 48, rgba{150, 154, 160, 255});
        save(img, folder + "-panels-/Panel_" + std::string(w) + ".png");
    }
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_cockpit_pngs <cockpit folder> <font file> <stamp file>\n");
        return 2;
    }
    std::string folder = argv[1];
    if (folder.empty() || folder.back() != '/') folder += '/';
    FT_Library lib;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, argv[2], 0, &face)) {
        std::fprintf(stderr, "make_cockpit_pngs: cannot read the font %s\n", argv[2]);
        return 1;
    }
    std::set<std::string> done;
    for (int t = 0; t < inst_type_count; ++t) {
        const std::string path = folder + inst_type_images[t];
        if (!done.insert(path).second) continue;
        save(placeholder(t), path);
    }
    generic_overlays(folder);
    panels(folder);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    if (failures) return 1;
    FILE* stamp = std::fopen(argv[3], "wb");
    return stamp && std::fclose(stamp) == 0 ? 0 : 1;
}
