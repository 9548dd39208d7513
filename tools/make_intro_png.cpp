// Draws the start-screen picture "intro.png": 1024 x 1024 RGBA, a sky that
// darkens upward over a low horizon, with a swept wing outline in the
// lower 768 rows (the part a 1024 x 768 window shows).
//   make_intro_png <output.png>
#include "png_out.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {
constexpr int side = 1024;

struct rgba {
    unsigned char r, g, b, a;
};

unsigned char mix(double a, double b, double t)
{
    double v = a + (b - a) * t;
    return static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v + 0.5));
}

// Inside the triangle of a swept wing seen from above (y up).
bool in_wing(double x, double y)
{
    const double ax = 180, ay = 380, bx = 860, by = 470, cx = 860, cy = 300;
    auto edge = [](double px, double py, double qx, double qy, double x, double y) {
        return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    double e1 = edge(ax, ay, bx, by, x, y), e2 = edge(bx, by, cx, cy, x, y), e3 = edge(cx, cy, ax, ay, x, y);
    return (e1 <= 0 && e2 <= 0 && e3 <= 0) || (e1 >= 0 && e2 >= 0 && e3 >= 0);
}

rgba pixel(int x, int y)  // y counted from the bottom
{
    if (y < 160) {  // ground
        double t = y / 160.0;
        return {mix(40, 70, t), mix(60, 95, t), mix(35, 55, t), 255};
    }
    double t = (y - 160) / double(side - 160);
    rgba c = {mix(200, 20, t), mix(215, 40, t), mix(235, 90, t), 255};
    if (in_wing(x + 0.5, y + 0.5)) c = {mix(c.r, 235, 0.8), mix(c.g, 238, 0.8), mix(c.b, 240, 0.8), 255};
    return c;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_intro_png <output.png>\n");
        return 2;
    }
    std::vector<rgba> image(static_cast<size_t>(side) * side);
    for (int row = 0; row < side; ++row)  // row 0 is the top of the file
        for (int x = 0; x < side; ++x) image[static_cast<size_t>(row) * side + x] = pixel(x, side - 1 - row);

    if (!write_rgba_png(argv[1], side, side, reinterpret_cast<const unsigned char*>(image.data()), false)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
