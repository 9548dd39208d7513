// A small RGBA picture for the image generators: rows count from the bottom,
// as the program loads textures; save() writes the PNG top row first.
#pragma once

#include "png_out.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tool_image {
// Channels are ints, so colour arithmetic may leave 0..255; set() clamps each one when it stores
// the pixel.
struct rgba {
    int r, g, b, a;
};

struct image {
    int w, h;
    std::vector<unsigned char> px;  // row 0 = bottom
    // The zero fill makes each pixel start as transparent black.
    image(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4, 0) {}
    void set(int x, int y, rgba c)
    {
        // Pixels outside the picture are dropped, so fill() can take rectangles that overhang the
        // edges.
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = static_cast<unsigned char>(std::clamp(c.r, 0, 255));
        p[1] = static_cast<unsigned char>(std::clamp(c.g, 0, 255));
        p[2] = static_cast<unsigned char>(std::clamp(c.b, 0, 255));
        p[3] = static_cast<unsigned char>(std::clamp(c.a, 0, 255));
    }
    // Unlike set(), this does no bounds check: x must be in 0..w-1 and y in 0..h-1.
    rgba get(int x, int y) const
    {
        const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // x1 and y1 are exclusive: fill(0, 0, 2, 1, c) sets two pixels. Alpha is stored, not blended.
    void fill(int x0, int y0, int x1, int y1, rgba c)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) set(x, y, c);
    }
    bool save(const std::string& path) const
    {
        std::vector<unsigned char> top_first(px.size());
        const size_t row = static_cast<size_t>(w) * 4;
        // Reverses the row order for the PNG: with h = 3, row 0 lands in row 2.
        for (int y = 0; y < h; ++y)
            std::copy(px.begin() + static_cast<long>(y * row), px.begin() + static_cast<long>((y + 1) * row),
                      top_first.begin() + static_cast<long>((h - 1 - y) * row));
        return write_rgba_png(path, w, h, top_first.data());
    }
};

// t = 0 gives a, t = 1 gives b. Adding 0.5 makes the truncating cast round non-negative results:
// 10 to 20 at t = 0.25 is 12.5, stored as 13.
inline rgba mix(rgba a, rgba b, float t)
{
    return {static_cast<int>(a.r + (b.r - a.r) * t + 0.5f), static_cast<int>(a.g + (b.g - a.g) * t + 0.5f),
            static_cast<int>(a.b + (b.b - a.b) * t + 0.5f), static_cast<int>(a.a + (b.a - a.a) * t + 0.5f)};
}
}  // namespace tool_image
