// Paints the light atlas "lights_atlas.png": 256 x 256 RGBA, an 8 x 8 grid
// of 32-pixel cells.  A light's picture covers size x size cells; every
// picture is white with a soft alpha falloff, so the light's colour comes
// from the lights table.  Rows count upward from the bottom of the picture,
// as texture coordinates do (the texture's first row is the picture's
// bottom row), so row 0 is the bottom strip of the file.
// Layout (size, column, row in units of size):
//   1 0 0  small round glow        1 1 0  sharp core
//   2 1 0  wide soft glow          2 2 0  flare with four rays
//   2 3 0  ground spill pool       1 0 1, 1 1 1  small glows
//   2 0..3 1  soft glows of four widths
//   4 0 1  halo                    4 1 1  wide halo
// Usage: make_lights_atlas <output.png>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "png_out.h"

namespace {

constexpr int atlas = 256;
constexpr int cell = 32;
std::vector<unsigned char> pixels(atlas * atlas * 4, 0);

enum shape { glow, core, flare, pool, halo };

// Paints one picture of size x size cells at cell column c, row r (units of
// size); width sets how far the glow reaches (1 to the picture's edge).
void paint(int size, int c, int r, shape kind, float width)
{
    int side = size * cell;
    // The file is written top row first: row r of the atlas ends r strips
    // above the bottom edge.
    int x0 = c * side, y0 = atlas - (r + 1) * side;
    float half = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            float d = std::sqrt(dx * dx + dy * dy) / width;
            float a = 0.0f;
            switch (kind) {
            case glow: a = std::exp(-4.0f * d * d); break;
            case core: a = std::exp(-12.0f * d * d); break;
            case flare: {
                float rays = std::exp(-60.0f * dx * dx) + std::exp(-60.0f * dy * dy);
                a = std::exp(-6.0f * d * d) + 0.6f * rays * std::max(0.0f, 1.0f - d);
                break;
            }
            case pool: a = std::max(0.0f, 1.0f - d * d); a *= a; break;
            case halo: a = std::exp(-3.0f * d * d) * 0.8f + 0.2f * std::exp(-30.0f * (d - 0.6f) * (d - 0.6f)); break;
            }
            // Fade to nothing at the picture's edge so neighbours never bleed.
            float edge = std::max(std::fabs(dx), std::fabs(dy));
            if (edge > 0.9f) a *= std::max(0.0f, (1.0f - edge) * 10.0f);
            a = std::min(1.0f, std::max(0.0f, a));
            unsigned char* p = &pixels[((y0 + y) * atlas + (x0 + x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<unsigned char>(a * 255.0f + 0.5f);
        }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_lights_atlas <output.png>\n");
        return 2;
    }
    paint(1, 0, 0, glow, 1.0f);
    paint(1, 1, 0, core, 1.0f);
    paint(2, 1, 0, glow, 1.0f);
    paint(2, 2, 0, flare, 1.0f);
    paint(2, 3, 0, pool, 1.0f);
    paint(1, 0, 1, glow, 0.6f);
    paint(1, 1, 1, glow, 0.8f);
    for (int c = 0; c < 4; ++c) paint(2, c, 1, glow, 0.5f + 0.15f * c);
    paint(4, 0, 1, halo, 1.0f);
    paint(4, 1, 1, halo, 1.3f);
    if (!write_rgba_png(argv[1], atlas, atlas, pixels.data(), false)) {
        std::fprintf(stderr, "make_lights_atlas: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
