// Draws the start-screen picture "intro.png": 1024 x 1024 RGBA, a sky that
// darkens upward over a low horizon, with a swept wing outline in the
// lower 768 rows (the part a 1024 x 768 window shows).
//   make_intro_png <output.png>
#include <png.h>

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

    FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        std::fclose(f);
        std::remove(argv[1]);
        return 1;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < side; ++row)
        png_write_row(png, reinterpret_cast<png_const_bytep>(&image[static_cast<size_t>(row) * side]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(f) != 0) {
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
