// Paints the small interface images of "Resources/bitmaps/": "black.png",
// "white.png", "def_file.png" (the icon drawn for a file that has none of
// its own) and "blank.png" (the picture of a weapon that has none).  Usage: make_bitmaps <output folder>
#include "png_out.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
struct image {
    int w, h;
    std::vector<unsigned char> rgba;  // top row first
    image(int width, int height) : w(width), h(height), rgba(static_cast<size_t>(width) * height * 4, 0) {}
    void set(int x, int y, unsigned r, unsigned g, unsigned b, unsigned a = 255)
    {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = static_cast<unsigned char>(r), p[1] = static_cast<unsigned char>(g);
        p[2] = static_cast<unsigned char>(b), p[3] = static_cast<unsigned char>(a);
    }
};

bool write_png(const std::string& path, const image& img) { return write_rgba_png(path, img.w, img.h, img.rgba.data()); }

image flat(unsigned value)
{
    image img(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) img.set(x, y, value, value, value);
    return img;
}

// A sheet of paper with a folded top-right corner and a few text lines.
image file_icon()
{
    const int size = 64, left = 12, right = 52, top = 4, bottom = 60, fold = 12;
    image img(size, size);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            int cut = (x - (right - fold)) - (y - top);  // > 0: beyond the fold
            if (cut > 0) continue;
            bool edge = x == left || x == right - 1 || y == bottom - 1 || y == top || cut == 0;
            if (edge) img.set(x, y, 70, 78, 90);
            else img.set(x, y, 246, 247, 250);
        }
    }
    for (int y = top; y <= top + fold; ++y)  // the folded-over flap
        for (int x = right - fold; x <= right - fold + (y - top); ++x) {
            bool edge = x == right - fold || y == top + fold || x == right - fold + (y - top);
            img.set(x, y, edge ? 70 : 200, edge ? 78 : 206, edge ? 90 : 216);
        }
    for (int line = 0; line < 6; ++line) {
        int y = top + fold + 8 + line * 6;
        int end = line == 5 ? left + 22 : right - 7;
        for (int x = left + 6; x < end; ++x) img.set(x, y, 120, 140, 170);
    }
    return img;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bitmaps <output folder>\n");
        return 2;
    }
    std::string dir = std::string(argv[1]) + "/";
    bool ok = write_png(dir + "black.png", flat(0)) && write_png(dir + "white.png", flat(255)) &&
              write_png(dir + "def_file.png", file_icon()) && write_png(dir + "blank.png", flat(255));
    if (!ok) std::fprintf(stderr, "make_bitmaps: could not write the images into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
