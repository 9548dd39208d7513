// The aircraft view's camera, the pose it borrows, the paint of a livery,
// and the markers of the wire-frame view on real pixels.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/app_state.h"
#include "base/sys_services.h"
#include "ogl/OGL_camera.h"
#include "ogl/TEX_obj.h"
#include "ogl/TEX_png.h"
#include "ogl/tman.h"
#include "platform/plat.h"
#include "plane/plane_paint.h"
#include "plane/preview.h"
#include "support/test_support.h"

namespace {

// These cases check the aircraft view, from its arithmetic up to its use of GL. The first ones
// need no context: they compare camera numbers with a table, look tunables up in the registry and
// restart the preview spin. The ViewGl cases first set up a root folder, a GL context and fresh
// aircraft slots, because drawing and paint loading work on those. One then draws with a pose of
// its own and reads back the slot and the viewport. The other saves small PNG files and switches
// liveries on one aircraft, so each row starts from the state the row before it left.
TEST(AircraftViewCamera, ExtentDepthEyeAndClamp)
{
    // Lengths scale with size / zoom: size 40 at zoom 4 gives a half width of 10, a depth of 4 *
    // 10 = 40 and an eye at -2 * 10 = -20. The window's shape changes only the height: 800 by 400
    // gives 40 * 400 / 800 = 20.
    const struct {
        float size, zoom, w, h;
        double x, y;
        float half_w, half_h, depth;
        double eye, cx, cy;
    } rows[] = {
        {40, 1, 400, 400, 0, 0, 40, 40, 160, -80, 0, 0},
        {40, 4, 400, 400, 0, 0, 10, 10, 40, -20, 0, 0},
        {40, 1, 400, 400, 500, 0, 40, 40, 160, -80, 120, 0},     // clamped to s - z' = 120
        {40, 1, 400, 400, -500, 500, 40, 40, 160, -80, -120, 120},
        {40, 1, 800, 400, 0, 0, 40, 20, 160, -80, 0, 0},         // twice as wide: half the height
        {40, 0.5f, 400, 400, 0, 0, 80, 80, 320, -160, 0, 0},
    };
    for (const auto& r : rows) {
        const aircraft_view_camera_t c = aircraft_view_camera(r.size, r.zoom, r.w, r.h, r.x, r.y);
        EXPECT_FLOAT_EQ(c.left, -r.half_w);
        EXPECT_FLOAT_EQ(c.right, r.half_w);
        EXPECT_FLOAT_EQ(c.bottom, -r.half_h);
        EXPECT_FLOAT_EQ(c.top, r.half_h);
        // The near plane is the far one negated, so the box reaches as far behind the eye as ahead
        // of it.
        EXPECT_FLOAT_EQ(c.near_z, -r.depth);
        EXPECT_FLOAT_EQ(c.far_z, r.depth);
        EXPECT_DOUBLE_EQ(c.z, r.eye);
        EXPECT_DOUBLE_EQ(c.x, r.cx);
        EXPECT_DOUBLE_EQ(c.y, r.cy);
    }
}

// The twenty tunables of the preview, each registered once with its kind
// and initial value (the "prop/" ones by the motion step).
TEST(AircraftViewTunables, RegisteredOnceWithTheirDefaults)
{
    const struct {
        const char* name;
        int kind;
        float value;
    } rows[] = {
        {"prop/tacrad_for_rot_lo", 5, 15},     {"prop/tacrad_for_rot_md", 5, 100},
        {"prop/tacrad_for_rot_hi", 5, 250},    {"prop/disc_rot_lo", 5, 15000},
        {"prop/disc_rot_md", 5, 3120},         {"prop/disc_rot_hi", 5, 80},
        {"prop/tacrad_for_alpha_lo", 5, 15},   {"prop/tacrad_for_alpha_hi", 5, 250},
        {"prop/alpha_lo", 5, 1},               {"prop/alpha_hi", 5, 0.5f},
        {"prop/atten", 5, 0.5f},               {"planes/plot_per_frame", 2, 0},
        {"lights/3d/rheo_size_curve", 5, 1},   {"lights/3d/rheo_rgb_curve", 5, 1},
        {"lights/3d/constant_atten", 5, 1},    {"lights/3d/atten1", 0, 0},
        {"lights/3d/atten2", 0, 0},            {"lights/3d/atten3", 0, 0},
        {"object/fbk_obj_count", 2, 0},        {"lights/spill_scale", 5, 66},
    };
    // A tunable may stand in the pending list or in a list by kind, so both are gathered. A count
    // of 0 below then means it is missing, and 2 that it is registered twice.
    std::vector<stat_var*> all = stat_registry_pending();
    for (int kind = 0; kind < 8; ++kind)
        for (stat_var* v : stat_registry_kind(kind)) all.push_back(v);
    for (const auto& r : rows) {
        int seen = 0;
        for (stat_var* v : all)
            if (std::string(v->name) == r.name) {
                ++seen;
                EXPECT_EQ(v->kind, r.kind) << r.name;
                // For kind 2 the table's 0 only fills the column; the value is not compared.
                if (r.kind != 2) {
                    EXPECT_FLOAT_EQ(v->value, r.value) << r.name;
                }
            }
        EXPECT_EQ(seen, 1) << r.name;
    }
}

TEST(PreviewSpin, StartPutsTheAngleBack)
{
    // Starts away from 0, so that the reset can be seen.
    preview_spin_angle = 300;
    preview_spin_start(765);
    EXPECT_EQ(preview_spin_angle, 0.0f);
    EXPECT_EQ(preview_spin_target, 765.0f);
    // The target is a global, so 765 must not remain for later tests.
    preview_spin_target = 0;
}

class ViewGl : public root_folder_test {
protected:
    void SetUp() override
    {
        root_folder_test::SetUp();
        // Held by pointer so that TearDown can end the context at a chosen moment, before the base
        // class cleans up.
        gl = new frame_gl_context;
        fresh_aircraft_slots();
        // No offset and a scale of 1, so that values left by another test cannot shift the view.
        window_record.content_x = window_record.content_y = 0;
        window_record.canvas_scale = 1;
    }
    void TearDown() override
    {
        // Aircraft hold texture references, so the slots are emptied before the context goes.
        acf_slots.clear();
        flt_slots.clear();
        delete gl;
        root_folder_test::TearDown();
    }
    void png(const std::string& rel, unsigned char grey)
    {
        std::vector<unsigned char> px(16 * 16 * 3, grey);
        ASSERT_TRUE(TEX_png_save(rel, 16, 16, 3, px.data()));
    }
    frame_gl_context* gl = nullptr;
};

TEST_F(ViewGl, ThePoseIsBorrowedAndRestored)
{
    ASSERT_TRUE(gl->ok());
    acf_struct& a = acf_slots[0];
    flt_struct& f = flt_slots[0];
    a._size_tot = 40;
    // These values are exact in binary, so the checks after drawing can ask for equality.
    f.view_pos[0] = 1.5, f.view_pos[1] = -2.5, f.view_pos[2] = 7.25;
    f.view_psi = 12, f.view_the = -3, f.view_phi = 45;
    // Position, angles and pane all differ from the stored pose and the full window, so anything
    // left unrestored shows up.
    draw_aircraft_view(a, 0x27, 10, 10, 200, 120, 500, 0, 99, 100, 20, 30, 1.0);
    EXPECT_EQ(f.view_pos[0], 1.5);
    EXPECT_EQ(f.view_pos[1], -2.5);
    EXPECT_EQ(f.view_pos[2], 7.25);
    EXPECT_EQ(f.view_psi, 12.0f);
    EXPECT_EQ(f.view_the, -3.0f);
    EXPECT_EQ(f.view_phi, 45.0f);
    // The interface view is back: the viewport is the whole client area.
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[0], 0);
    EXPECT_EQ(vp[1], 0);
    EXPECT_EQ(vp[2], window_record.client_w);
}

TEST_F(ViewGl, LiveryPaintWithFallBackToTheAircraftsOwn)
{
    ASSERT_TRUE(gl->ok());
    for (const char* d : {"Aircraft", "Aircraft/Demo", "Aircraft/Demo/liveries", "Aircraft/Demo/liveries/blue",
                          "Aircraft/Demo/liveries/red"})
        ASSERT_TRUE(plat::make_dir(dir.path() + d));
    // Red has its own first paint and lit paint but no second paint, so one livery draws on both
    // folders. The aircraft itself has no lit file.
    png("Aircraft/Demo/demo_paint.png", 10);
    png("Aircraft/Demo/demo_paint2.png", 20);
    png("Aircraft/Demo/liveries/red/demo_paint.png", 30);
    png("Aircraft/Demo/liveries/red/demo_paint_LIT.png", 40);
    acf_struct& a = acf_slots[0];
    flt_struct& f = flt_slots[0];
    a.acf_path = "Aircraft/Demo/demo.acf";

    // Paths run paint, lit, second paint, second lit. Each falls back separately, and a file found
    // nowhere still keeps the aircraft's own path.
    struct row {
        int livery;
        const char* paths[4];
        int lit1, lit2, loaded;
    };
    // Order matters: the last row expects loaded to be 1 because the row before it loaded livery
    // 1.
    const row rows[] = {
        {0,
         {"Aircraft/Demo/demo_paint.png", "Aircraft/Demo/demo_paint_LIT.png", "Aircraft/Demo/demo_paint2.png",
          "Aircraft/Demo/demo_paint2_LIT.png"},
         0, 0, 0},
        {2,
         {"Aircraft/Demo/liveries/red/demo_paint.png", "Aircraft/Demo/liveries/red/demo_paint_LIT.png",
          "Aircraft/Demo/demo_paint2.png", "Aircraft/Demo/demo_paint2_LIT.png"},
         1, 0, 2},
        {1,  // "blue" has no files: everything from the aircraft's own
         {"Aircraft/Demo/demo_paint.png", "Aircraft/Demo/demo_paint_LIT.png", "Aircraft/Demo/demo_paint2.png",
          "Aircraft/Demo/demo_paint2_LIT.png"},
         0, 0, 1},
        {5,  // past the list: the own paint, the loaded livery unchanged
         {"Aircraft/Demo/demo_paint.png", "Aircraft/Demo/demo_paint_LIT.png", "Aircraft/Demo/demo_paint2.png",
          "Aircraft/Demo/demo_paint2_LIT.png"},
         0, 0, 1},
    };
    for (const row& r : rows) {
        f.livery_index = r.livery;
        load_aircraft_paint(a);
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(a.paint_tex[i].get(), nullptr);
            EXPECT_EQ(a.paint_tex[i].get()->path, r.paths[i]) << r.livery << " " << i;
        }
        // The path is set even for a missing file, so only these marks tell whether a lit picture
        // was found.
        EXPECT_EQ(a._has_litemap_tex_1, r.lit1) << r.livery;
        EXPECT_EQ(a._has_litemap_tex_2, r.lit2) << r.livery;
        EXPECT_EQ(f.livery_loaded, r.loaded) << r.livery;
    }
    // Releases the textures while the GL context still exists.
    for (tex_ref& t : a.paint_tex) t.reset();
}

}  // namespace
