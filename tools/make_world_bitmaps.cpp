// Paints the default pictures of the aircraft's display, each 64 x 64 RGBA:
//   world/overlays/prop_disc.png     a translucent grey propeller disc
//   world/chute.png                  a drag-chute canopy seen from behind
//   world/fire/flame_burner_fast.png the four exhaust flames, pointed to
//   world/fire/flame_burner_slow.png the top, brightest at the nozzle
//   world/fire/flame_rocket_liq.png  (bottom row)
//   world/fire/flame_rocket_sol.png
// Usage: make_world_bitmaps <bitmaps folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "png_out.h"

namespace {

constexpr int side = 64;

struct image {
    std::vector<unsigned char> px = std::vector<unsigned char>(side * side * 4, 0);
    void set(int x, int y, float r, float g, float b, float a)
    {
        unsigned char* p = &px[(static_cast<size_t>(y) * side + x) * 4];
        const float v[4] = {r, g, b, a};
        for (int c = 0; c < 4; ++c) p[c] = static_cast<unsigned char>(std::clamp(v[c], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

// Centre-relative coordinates of pixel (x, y), -1..1, y up.
float ux(int x) { return (x + 0.5f) / (side * 0.5f) - 1.0f; }
float uy(int y) { return 1.0f - (y + 0.5f) / (side * 0.5f); }

image disc()
{
    image im;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float r = std::hypot(ux(x), uy(y));
            if (r > 1.0f) continue;
            // Fainter towards the hub, a little denser ring near the tips.
            const float a = 0.15f + 0.25f * r * r + (r > 0.85f ? 0.15f : 0.0f);
            im.set(x, y, 0.55f, 0.55f, 0.55f, a);
        }
    return im;
}

image chute()
{
    image im;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = ux(x), dy = uy(y);
            const float r = std::hypot(dx, dy);
            if (r > 0.95f) continue;
            // Eight gores in alternating orange and white, a vent in the middle.
            const float ang = std::atan2(dy, dx);
            const int gore = static_cast<int>(std::floor((ang + 3.14159265f) / (3.14159265f / 4.0f))) & 1;
            const float shade = 0.75f + 0.25f * (1.0f - r);
            if (r < 0.1f)
                im.set(x, y, 0.1f, 0.1f, 0.1f, 0.6f);
            else if (gore)
                im.set(x, y, shade, shade, shade, 1.0f);
            else
                im.set(x, y, 1.0f * shade, 0.45f * shade, 0.05f, 1.0f);
        }
    return im;
}

// A flame from the nozzle (bottom centre) upwards: length 0..1 of the
// picture, width at the nozzle, colours at the core and the tip.
image flame(float length, float width, const float core[3], const float tip[3])
{
    image im;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float along = (side - 1 - y + 0.5f) / side;  // 0 at the nozzle
            if (along > length) continue;
            const float t = along / length;
            const float half = width * (1.0f - t) * (0.6f + 0.4f * std::sqrt(1.0f - t));
            const float across = std::fabs(ux(x));
            if (across > half || half <= 0.0f) continue;
            const float edge = 1.0f - across / half;
            const float a = edge * (1.0f - t * t);
            float c[3];
            for (int k = 0; k < 3; ++k) c[k] = core[k] + (tip[k] - core[k]) * t;
            im.set(x, y, c[0], c[1], c[2], a);
        }
    return im;
}

bool save(const std::string& folder, const char* name, const image& im)
{
    const std::string path = folder + "/" + name;
    if (write_rgba_png(path, side, side, im.px.data())) return true;
    std::fprintf(stderr, "make_world_bitmaps: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_world_bitmaps <bitmaps folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    const float white[3] = {1.0f, 1.0f, 0.95f}, orange[3] = {1.0f, 0.45f, 0.1f}, blue[3] = {0.55f, 0.7f, 1.0f},
                violet[3] = {0.5f, 0.3f, 0.9f}, yellow[3] = {1.0f, 0.85f, 0.4f}, red[3] = {0.9f, 0.2f, 0.05f};
    bool ok = save(root, "world/overlays/prop_disc.png", disc());
    ok = save(root, "world/chute.png", chute()) && ok;
    ok = save(root, "world/fire/flame_burner_fast.png", flame(1.0f, 0.5f, blue, violet)) && ok;
    ok = save(root, "world/fire/flame_burner_slow.png", flame(0.7f, 0.55f, yellow, orange)) && ok;
    ok = save(root, "world/fire/flame_rocket_liq.png", flame(1.0f, 0.7f, white, orange)) && ok;
    ok = save(root, "world/fire/flame_rocket_sol.png", flame(0.9f, 0.8f, yellow, red)) && ok;
    return ok ? 0 : 1;
}
