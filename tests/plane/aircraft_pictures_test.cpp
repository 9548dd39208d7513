// What the aircraft view shows, on real pixels: parts painted from their own
// regions of a paint of several colours, the wire frame's light markers in
// their colours from every side, the navigation lights' sprites from the
// directions they shine in, and which lit paint the night view binds.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/app_state.h"
#include "base/hl_math.h"
#include "obj/light_fixture.h"
#include "obj/obj_lights.h"
#include "ogl/OGL_extensions.h"
#include "ogl/TEX_obj.h"
#include "ogl/TEX_png.h"
#include "ogl/ui_palette.h"
#include "platform/plat.h"
#include "plane/aircraft_draw.h"
#include "plane/aircraft_fixture.h"
#include "plane/part.h"
#include "plane/plane_paint.h"
#include "plane/preview.h"

namespace {

struct rgb_t {
    int r, g, b;
};

std::string str(const rgb_t& c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The fixed attitudes of the view commands: heading and roll.
struct pose {
    const char* name;
    float psi, phi;
};
const pose from_top{"top", 270, -90};
const pose from_front{"front", 180, 0};
const pose from_back{"back", 0, 0};
const pose from_left{"left", 270, 0};
const pose from_right{"right", 90, 0};

class aircraft_picture_test : public light_draw_test {
protected:
    void SetUp() override
    {
        light_draw_test::SetUp();
        if (HasFatalFailure()) return;
        for (int d = 0; d <= 360; ++d) {
            sin_deg_table[d] = std::sin(d * 3.14159265f / 180);
            cos_deg_table[d] = std::cos(d * 3.14159265f / 180);
        }
        // The lighting and face set-up the program's window starts with.
        const GLfloat no_ambient[4] = {0, 0, 0, 0};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, no_ambient);
        glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
        glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        OGL_core.glEnable(GL_CULL_FACE);
        saved_window = window_record;
        window_record.client_w = width;
        window_record.client_h = height;
        acf = &fixture::empty_aircraft();
        acf->_size_tot = 25;
        acf->_cgY = acf->_cgZ = 0;
        flt = &flt_slots[0];
        acf->acf_flt = flt;
    }
    void TearDown() override
    {
        if (acf)
            for (tex_ref& t : acf->paint_tex) t.reset();
        acf_slots.clear();
        flt_slots.clear();
        window_record = saved_window;
        light_draw_test::TearDown();
    }

    // Draws the view from a pose on black.  A magnification above 1 lays the
    // view out that many times larger than the window, centred on it, so
    // that the small markers and sprites cover enough pixels.
    void view(int flags, const pose& p, float magnify = 1)
    {
        magnification = magnify;
        window_record.canvas_scale = magnify;
        window_record.content_x = window_record.content_y = -(magnify - 1) * width / 2;
        OGL_core.glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        psi = p.psi, phi = p.phi;
        draw_aircraft_view(*acf, flags, 0, 0, width, height, 0, 0, 0, p.psi, 0, p.phi, 1.0);
        pixels = read_rgba();
    }
    // Where a point of the aircraft lands in the window, by the rotations
    // the view applies (heading about y, then roll about z) and its
    // orthographic extent of the aircraft's size either way.
    void screen(float x, float y, float z, int& sx, int& sy) const
    {
        const float k = 3.14159265f / 180;
        const float a = phi * k, b = psi * k;
        // Roll by -phi about z.
        const float x1 = x * std::cos(-a) - y * std::sin(-a), y1 = x * std::sin(-a) + y * std::cos(-a);
        // Heading by -psi about y.
        const float x2 = x1 * std::cos(-b) + z * std::sin(-b);
        const float h = acf->_size_tot;
        sx = static_cast<int>(std::floor((x2 + h) / (2 * h) * width * magnification - (magnification - 1) * width / 2));
        sy = static_cast<int>(std::floor((y1 + h) / (2 * h) * height * magnification - (magnification - 1) * height / 2));
    }
    rgb_t pixel(int x, int y) const
    {
        const unsigned char* q = at(pixels, std::min(std::max(x, 0), width - 1), std::min(std::max(y, 0), height - 1));
        return {q[0], q[1], q[2]};
    }
    // The brightest pixel within r of a window point, by a weighing of the
    // channels.
    rgb_t brightest(int x, int y, int r, int wr = 1, int wg = 1, int wb = 1) const
    {
        rgb_t best{0, 0, 0};
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const rgb_t c = pixel(x + dx, y + dy);
                if (c.r * wr + c.g * wg + c.b * wb > best.r * wr + best.g * wg + best.b * wb) best = c;
            }
        return best;
    }
    static bool near(const rgb_t& a, const rgb_t& b, int tolerance)
    {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // A colour as the interface shows it (the palette's adjustment).
    static rgb_t shown(float r, float g, float b)
    {
        float a = 1;
        ui_palette.adjust(&r, &g, &b, &a, 1);
        return {static_cast<int>(r * 255 + 0.5f), static_cast<int>(g * 255 + 0.5f), static_cast<int>(b * 255 + 0.5f)};
    }
    acf_lite& light(int type, float x, float y, float z)
    {
        acf->_lite.emplace_back();
        acf_lite& l = acf->_lite.back();
        l._lite_type = type;
        l._hide = 0;
        l.attach.placed_x = x, l.attach.placed_y = y, l.attach.placed_z = z;
        l.attach.placed_psi = l.attach.placed_the = l.attach.placed_phi = 0;
        l._index = 0;
        l._dist = 1;
        l._width = 0;
        l._rgb[0] = l._rgb[1] = l._rgb[2] = 1;
        return l;
    }

    acf_struct* acf = nullptr;
    flt_struct* flt = nullptr;
    window_record_t saved_window;
    std::vector<unsigned char> pixels;
    float psi = 0, phi = 0, magnification = 1;
};

// Each part takes its colour from its own rectangle of a paint of four
// colour regions, in the solid view from the top, with shaders and with the
// fixed-function pipeline.
TEST_F(aircraft_picture_test, painted_parts_show_the_colour_of_their_own_region)
{
    ASSERT_TRUE(plat::make_dir(root.path() + "Aircraft"));
    ASSERT_TRUE(plat::make_dir(root.path() + "Aircraft/Quads"));
    acf->acf_path = "Aircraft/Quads/quads.acf";
    // Quadrants by canvas column and row, as the paint outlines lay them out
    // (row t * height, column s * width).
    const int W = 64, H = 64;
    const rgb_t quadrant[2][2] = {{{220, 40, 40}, {40, 200, 60}}, {{50, 60, 220}, {230, 220, 40}}};
    std::vector<unsigned char> canvas(W * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const rgb_t& c = quadrant[y >= H / 2][x >= W / 2];
            unsigned char* q = &canvas[(y * W + x) * 3];
            q[0] = static_cast<unsigned char>(c.r), q[1] = static_cast<unsigned char>(c.g);
            q[2] = static_cast<unsigned char>(c.b);
        }
    ASSERT_TRUE(TEX_png_save("Aircraft/Quads/quads_paint.png", W, H, 3, canvas.data()));

    // Left wing in the first quadrant, right wing in the second, fuselage in
    // the third: each region inside its quadrant with a margin.
    fixture::wing(*acf, 8, -1);
    fixture::wing(*acf, 9, 1);
    fixture::body(acf->_part[56]);
    struct region {
        int part;
        int row, column;  // the quadrant
    };
    const region regions[] = {{8, 0, 0}, {9, 0, 1}, {56, 1, 0}};
    for (const region& r : regions) {
        acf_part& p = acf->_part[r.part];
        p._top_s1 = p._bot_s1 = 0.5f * r.column + 0.08f;
        p._top_s2 = p._bot_s2 = 0.5f * r.column + 0.42f;
        p._top_t1 = p._bot_t1 = 0.5f * r.row + 0.08f;
        p._top_t2 = p._bot_t2 = 0.5f * r.row + 0.42f;
        part_build_geometry(p, acf, r.part, 1);
    }
    load_aircraft_paint(*acf);
    ASSERT_NE(acf->paint_tex[0].get(), nullptr);
    ASSERT_GT(acf->paint_tex[0].get()->vram_bytes, 0) << "the paint loads";

    // Points on the upper faces, square to the light from the viewer: the
    // wings at their middle (mid-chord), the fuselage's back ahead of them.
    const struct {
        int part;
        float x, y, z;
    } points[] = {{8, -11, 0.1f, 1.0f}, {9, 11, 0.1f, 1.0f}, {56, 0, 3, 12}};
    for (int glsl_on : {1, 0}) {
        if (glsl_on && !glsl) continue;
        OGL_caps.glsl_avail = glsl_on;
        view(7, from_top);
        keep_shot(glsl_on ? "painted_parts_top_shaders" : "painted_parts_top_fixed");
        for (const auto& pt : points) {
            const region* r = nullptr;
            for (const region& g : regions)
                if (g.part == pt.part) r = &g;
            int sx, sy;
            screen(pt.x, pt.y, pt.z, sx, sy);
            const rgb_t want = quadrant[r->row][r->column];
            // The face square to the light shows the paint at its brightest
            // (ambient 0.22 and diffuse 0.88 held at 1).
            const rgb_t got = brightest(sx, sy, 2);
            EXPECT_TRUE(near(got, want, 12)) << "part " << pt.part << (glsl_on ? " with shaders" : " fixed function")
                                             << " at " << sx << "," << sy << ": " << str(got) << ", its region "
                                             << str(want);
        }
    }
}

// The wire frame's markers of a navigation light (white) and of a landing
// light (its own colour) show that colour where they face the viewer, seen
// from the front, the side and the top.
TEST_F(aircraft_picture_test, light_markers_keep_their_colour_from_every_side)
{
    light(lite_nav_left, -4, 2, -3);
    acf_lite& landing = light(lite_landing, 4, -2, 3);
    landing._rgb[2] = 0.5f;
    const rgb_t white = shown(1, 1, 1), beam = shown(1, 1, 0.5f);
    // Where a face looks at the viewer the light gives 0.22 + 0.88 of the
    // colour, each channel held at 255; faces a little askew a little less.
    auto lit_as = [](const rgb_t& got, const rgb_t& c) {
        auto ok = [](int v, int want) { return v >= 0.93f * want - 2 && v <= std::min(255.0f, 1.1f * want) + 3; };
        return ok(got.r, c.r) && ok(got.g, c.g) && ok(got.b, c.b);
    };
    for (const pose& p : {from_front, from_left, from_top}) {
        view(0x27, p, 4);
        keep_shot(std::string("light_markers_") + p.name);
        int sx, sy;
        screen(-4, 2, -3, sx, sy);
        const rgb_t nav = brightest(sx, sy, 3);
        EXPECT_TRUE(lit_as(nav, white)) << "navigation light marker from " << p.name << " at " << sx << "," << sy
                                        << ": " << str(nav) << ", its colour " << str(white);
        screen(4, -2, 3, sx, sy);
        const rgb_t land = brightest(sx, sy, 3);
        EXPECT_TRUE(lit_as(land, beam)) << "landing light marker from " << p.name << " at " << sx << "," << sy
                                        << ": " << str(land) << ", its colour " << str(beam);
    }
}

// At night each navigation light shows its sprite from the directions it
// shines in: the left (red) and right (green) ones from ahead and from their
// own side, the tail (white) one from behind; from elsewhere nothing.
TEST_F(aircraft_picture_test, navigation_lights_show_from_their_sectors_at_night)
{
    load_lights_txt(std::string(FRAMBECK_ROOT_DIR) + "/Resources/bitmaps/world/lites/lights.txt");
    ASSERT_EQ(param_light_count("airplane_nav_left"), -1);
    std::vector<light_rec> recs;
    ASSERT_TRUE(find_named_light("airplane_nav_left", recs, true));
    // Apart from each other seen from any side: left wing tip, right wing
    // tip, tail.
    light(lite_nav_left, -5, 0, 1);
    light(lite_nav_right, 5, 0.5f, 1.5f);
    light(lite_nav_tail, 0, 1, 5);
    const struct {
        pose p;
        bool left, right, tail;
    } rows[] = {
        {from_front, true, true, false},
        {from_back, false, false, true},
        {from_left, true, false, false},
        {from_right, false, true, false},
    };
    struct lamp {
        const char* name;
        float x, y, z;
        int wr, wg, wb;  // the channel weighing that finds its colour
    };
    const lamp lamps[] = {{"left (red)", -5, 0, 1, 2, -1, -1},
                          {"right (green)", 5, 0.5f, 1.5f, -1, 2, -1},
                          {"tail (white)", 0, 1, 5, 1, 1, 1}};
    for (const auto& row : rows) {
        view(0x47, row.p, 4);
        keep_shot(std::string("navigation_lights_") + row.p.name);
        const bool shows[3] = {row.left, row.right, row.tail};
        for (int i = 0; i < 3; ++i) {
            const lamp& l = lamps[i];
            int sx, sy;
            screen(l.x, l.y, l.z, sx, sy);
            const rgb_t c = brightest(sx, sy, 4, l.wr, l.wg, l.wb);
            // Red: red well above the others; green likewise; white: all
            // three bright.
            const int lit = i == 0 ? c.r - std::max(c.g, c.b) : i == 1 ? c.g - std::max(c.r, c.b) : std::min({c.r, c.g, c.b});
            if (shows[i])
                EXPECT_GT(lit, 120) << l.name << " from " << row.p.name << " at " << sx << "," << sy << ": " << str(c);
            else
                EXPECT_LT(lit, 40) << l.name << " from " << row.p.name << " at " << sx << "," << sy << ": " << str(c);
        }
    }
}

// The night paint binds a paint file's lit texture only where the paint
// loading found its file; the texture object of a missing file does not
// count.
TEST_F(aircraft_picture_test, lit_paint_follows_the_aircrafts_mark)
{
    ASSERT_TRUE(plat::make_dir(root.path() + "Aircraft"));
    ASSERT_TRUE(plat::make_dir(root.path() + "Aircraft/Lit"));
    acf->acf_path = "Aircraft/Lit/lit.acf";
    std::vector<unsigned char> px(16 * 16 * 3, 90);
    for (const char* name : {"lit_paint.png", "lit_paint2.png", "lit_paint2_LIT.png"})
        ASSERT_TRUE(TEX_png_save(std::string("Aircraft/Lit/") + name, 16, 16, 3, px.data()));
    load_aircraft_paint(*acf);
    ASSERT_NE(acf->paint_tex[1].get(), nullptr) << "a missing lit file still leaves a texture object";
    EXPECT_EQ(acf->_has_litemap_tex_1, 0);
    EXPECT_EQ(acf->_has_litemap_tex_2, 1);

    const struct {
        int paint_file, night;
        TEX_obj* lit;
    } rows[] = {
        {0, 1, nullptr},  // no "_paint_LIT.png"
        {1, 1, acf->paint_tex[3].get()},
        {1, 0, nullptr},  // by day no lit paint
    };
    for (const auto& r : rows) {
        set_part_material(*acf, 56, r.paint_file, r.night, 0x47);
        EXPECT_EQ(aircraft_paint_state.nite, r.lit) << "paint file " << r.paint_file << " night " << r.night;
        EXPECT_EQ(aircraft_paint_state.nite_mode, r.lit ? 1 : 0) << "paint file " << r.paint_file;
        EXPECT_EQ(aircraft_paint_state.base, acf->paint_tex[2 * r.paint_file].get());
    }
    // A mark taken away counts although the texture has its picture.
    acf->_has_litemap_tex_2 = 0;
    set_part_material(*acf, 56, 1, 1, 0x47);
    EXPECT_EQ(aircraft_paint_state.nite, nullptr);
    terrain_state_end(&aircraft_paint_state, 1);
}

}  // namespace
