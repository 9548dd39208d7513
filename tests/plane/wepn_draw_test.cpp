// Weapons on their hard-points: placement from the attachment, the flex
// arc and the aircraft's pose; the generated body and fins drawn on real
// pixels; the plot counter.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/wepn.h"
#include "acf/wpn_struct.h"
#include "base/sys_services.h"
#include "ogl/TEX_png.h"
#include "plane/aircraft_draw.h"
#include "support/test_support.h"

// Declared outside the unnamed namespace on purpose: inside it, the name would mean a separate
// variable local to this file and not link to the real counter.
extern stat_var weapon_plot_count;

namespace {

// One placement to try. Most rows leave all but one or two inputs at 0, so a failure points at a
// single effect.
struct place_case {
    const char* what;
    float placed[6];     // attachment's placed x, y, z, heading, pitch, roll
    // Subtracted from the attach point, not added: in the first row x is 10 + 3 - 0.5 = 12.5 and y
    // is 20 - 1 - 0.2 = 18.8.
    float arm[3];        // weapon body's _part_x, _part_y, _part_z
    // The bend has no effect when the first value is under 0.001 or the third is 0; two rows hold
    // those limits, and x stays 5 in both.
    float bend[3];       // a, r, s
    float pose[3];       // aircraft heading, pitch, roll
    double pos[3];       // aircraft world position
    float want[3];       // world position
    float want_hpr[3];
};

// Both aircraft and flight slots are emptied afterwards, so that no later test meets this one's
// aircraft.
class wepn_place_test : public ::testing::Test {
protected:
    void SetUp() override { fresh_aircraft_slots(); }
    void TearDown() override
    {
        acf_slots.clear();
        flt_slots.clear();
    }
};

TEST_F(wepn_place_test, attachment_bend_and_pose)
{
    // The bent row's angle: 0.1 times the attachment's x of 5 over 10 gives 0.05 radians. On the
    // radius of 50 that moves the weapon to x about 2.499 and y about 0.0625.
    const float th = 0.1f * 5 / 10;
    const place_case cases[] = {
        {"arm and attach point", {3, -1, 5, 0, 0, 0}, {0.5f, 0.2f, 1}, {0, 0, 0}, {0, 0, 0}, {10, 20, 30},
         {12.5f, 18.8f, 34}, {0, 0, 0}},
        {"attach heading turns the arm", {0, 0, 0, 90, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
         {1, 0, 0}, {90, 0, 0}},
        {"attach roll turns the arm", {0, 0, 0, 0, 0, 90}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
         {0, 1, 0}, {0, 0, 90}},
        {"bent aircraft", {5, 0, 0, 0, 0, 0}, {0, 0, 0}, {0.1f, 50, 10}, {0, 0, 0}, {0, 0, 0},
         {50 * std::sin(th), 50 * (1 - std::cos(th)), 0}, {0, 0, 0}},
        {"bend below 0.001", {5, 0, 0, 0, 0, 0}, {0, 0, 0}, {0.0009f, 50, 10}, {0, 0, 0}, {0, 0, 0},
         {5, 0, 0}, {0, 0, 0}},
        {"bend without a span", {5, 0, 0, 0, 0, 0}, {0, 0, 0}, {0.1f, 50, 0}, {0, 0, 0}, {0, 0, 0},
         {5, 0, 0}, {0, 0, 0}},
        {"aircraft heading", {2, 0, 0, 30, 0, 0}, {0, 0, 0}, {0, 0, 0}, {20, 0, 0}, {1, 1, 1},
         {1 + 2 * std::cos(20 * 0.0174533f), 1, 1 + 2 * std::sin(20 * 0.0174533f)}, {50, 0, 0}},
    };
    for (const place_case& t : cases) {
        // Fresh slots for each row, so nothing set by the row before, such as its bend, carries
        // over.
        acf_struct& a = fresh_aircraft_slots();
        flt_struct& f = flt_slots[0];
        a.acf_flt = &f;
        acf_attach& at = a._wpna[2];
        at.placed_x = t.placed[0], at.placed_y = t.placed[1], at.placed_z = t.placed[2];
        at.placed_psi = t.placed[3], at.placed_the = t.placed[4], at.placed_phi = t.placed[5];
        wpn_struct& w = a.wpn_slots[2];
        w.weapon_body._part_x = t.arm[0], w.weapon_body._part_y = t.arm[1], w.weapon_body._part_z = t.arm[2];
        std::memcpy(a.acf_aux_points[8].v, t.bend, sizeof t.bend);
        for (int i = 0; i < 3; ++i) f.view_pos[i] = t.pos[i];
        set_preview_attitude(f, t.pose[0], t.pose[1], t.pose[2], 1);
        // Reads the attachment, arm, bend and attitude set above, so it has to come after them
        // all.
        wepn_place(0, 2);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(w.weapon_world_xyz[i], t.want[i], 1e-4) << t.what << " axis " << i;
            EXPECT_NEAR(w.weapon_world_hpr[i], t.want_hpr[i], 1e-3) << t.what << " angle " << i;
            // The attachment's own angles are kept exactly as placed, without the aircraft's pose:
            // in the heading row this stays 30 while the world heading is 20 + 30 = 50.
            EXPECT_EQ(w.weapon_attach_hpr[i], t.placed[3 + i]) << t.what;
        }
        float q[4];
        quat_from_euler(w.weapon_world_hpr[0], w.weapon_world_hpr[1], w.weapon_world_hpr[2], q);
        // Compared bit for bit, so the stored quaternion must come from the same conversion of the
        // final world angles; one that is merely close fails.
        EXPECT_EQ(std::memcmp(q, w.weapon_quat, sizeof q), 0) << t.what;
    }
}

// A weapon seen from its side in a 64 x 64 viewport 8 feet across: its
// length runs along the picture's x, up is up.
class wepn_draw_test : public root_folder_test {
protected:
    void SetUp() override
    {
        root_folder_test::SetUp();
        // The interface's fonts are read from the root folder.
        for (const char* font : {"DejaVuSans.ttf", "DejaVuSansMono.ttf"})
            dir.write(std::string("fonts/") + font, read_file(std::string(FRAMBECK_ROOT_DIR) + "/fonts/" + font));
        gl = new frame_gl_context;
        acf_struct& a = fresh_aircraft_slots();
        a.acf_flt = &flt_slots[0];
        set_preview_attitude(flt_slots[0], 0, 0, 0, 1);
        wpn_struct& w = a.wpn_slots[0];
        w.weapon_present = 1;
        // A square tube of half width 0.5 from z -2 to 2.
        acf_part& b = w.weapon_body;
        b._s_dim = 2;
        b._r_dim = 5;
        // Four corners with the first repeated, so that the ring closes on itself; hence 5 points
        // around.
        const float ring[5][2] = {{0, 0.5f}, {0.5f, 0}, {0, -0.5f}, {-0.5f, 0}, {0, 0.5f}};
        for (int s = 0; s < 2; ++s)
            for (int j = 0; j < 5; ++j) {
                b._geo_xyz[s][j][0] = ring[j][0];
                b._geo_xyz[s][j][1] = ring[j][1];
                b._geo_xyz[s][j][2] = s ? 2.0f : -2.0f;
                // The corners lie 0.5 from the axis, so doubling them gives normals of length 1.
                b._nrm_xyz[s][j][0] = ring[j][0] * 2;
                b._nrm_xyz[s][j][1] = ring[j][1] * 2;
            }
        // Fin pair 0 at mid-length: chord 1 (z -0.25 to 0.75), semi-length 2.
        w.weapon_fin_long_arm[0] = 0;
        // Equal chords make the fin a rectangle. A quarter of the chord lies on the -z side of the
        // arm and three quarters on the other.
        w.weapon_fin_root_chord[0] = w.weapon_fin_tip_chord[0] = 1;
        w.weapon_fin_semilen[0] = 2;
        // One fin of the pair points straight up and the other straight down, so both show edge to
        // edge in the side view.
        w.weapon_fin_dihedral[0][0] = 90;
        w.weapon_fin_dihedral[0][1] = -90;
    }
    void TearDown() override
    {
        acf_slots.clear();
        flt_slots.clear();
        // The context goes before the base class takes down the root folder, the reverse of the
        // order in SetUp.
        delete gl;
        root_folder_test::TearDown();
    }
    void draw(int placed = 1, int solid = 1)
    {
        glViewport(0, 0, 64, 64);
        // Scissoring would limit the clear below to a part of the picture, and a depth mask left
        // off would keep the old depths.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.2f, 0.4f, 0.9f, 1);
        glClearDepth(1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4, 4, -4, 4, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Turns the weapon's +z to the picture's +x. With 8 feet over 64 pixels, one foot is 8
        // pixels.
        glRotatef(90, 0, 1, 0);
        wepn_place(0, 0);
        wepn_draw(0, 0, placed, solid, 0);
        glFinish();
    }
    // Whether the point (z along the weapon, y up) in feet shows the weapon.
    bool drawn_at(float z, float y)
    {
        // Needs a draw() before it, as it reads the back buffer. The point (0.25, 1.5) is pixel
        // (34, 44). The clear colour is 51, 102, 230 in bytes, and a summed difference above 30
        // counts as the weapon, which leaves room for rounding.
        unsigned char px[4];
        glReadBuffer(GL_BACK);
        glReadPixels(static_cast<int>((z + 4) * 8), static_cast<int>((y + 4) * 8), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return std::abs(px[0] - 51) + std::abs(px[1] - 102) + std::abs(px[2] - 230) > 30;
    }
    frame_gl_context* gl = nullptr;
};

TEST_F(wepn_draw_test, body_and_fins_above_and_below)
{
    ASSERT_TRUE(gl->ok());
    draw();
    EXPECT_TRUE(drawn_at(-1.5f, 0)) << "body";
    EXPECT_TRUE(drawn_at(1.5f, 0.2f)) << "body";
    EXPECT_TRUE(drawn_at(0.25f, 1.5f)) << "upper fin";
    EXPECT_TRUE(drawn_at(0.25f, -1.5f)) << "lower fin";
    // At z 1.5 the fin has ended (0.75) and y 1.5 is well above the body (0.5), so only background
    // may show.
    EXPECT_FALSE(drawn_at(1.5f, 1.5f)) << "behind the fin";
    EXPECT_FALSE(drawn_at(0.25f, 2.5f)) << "beyond the fin's tip";
    EXPECT_FALSE(drawn_at(3, 0)) << "beyond the body";
    // Saves the picture only when the variable names a folder. This local dir hides the fixture's
    // own folder, so the picture outlasts the test.
    if (const char* dir = std::getenv("FRAMBECK_TEST_SHOTS")) {
        std::vector<unsigned char> px(64 * 64 * 4);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        std::vector<unsigned char> rgb;
        for (size_t i = 0; i < px.size(); i += 4) rgb.insert(rgb.end(), px.begin() + i, px.begin() + i + 3);
        TEX_png_save(std::string(dir) + "/weapon_side.png", 64, 64, 3, rgb.data());
    }
}

// A fin is left out when its semi-length or both its chords are tiny, while one full chord is
// enough to keep it. A body of one station has no length to draw, yet its fins still appear.
TEST_F(wepn_draw_test, small_fins_are_not_drawn_and_thin_bodies_keep_their_fins)
{
    ASSERT_TRUE(gl->ok());
    struct {
        const char* what;
        float semi, root, tip;
        int stations;
        bool fins, body;
    } cases[] = {
        {"semi-length 0.01", 0.01f, 1, 1, 2, false, true},
        {"both chords 0.01", 2, 0.01f, 0.01f, 2, false, true},
        {"tip chord only", 2, 0, 1, 2, true, true},
        {"one station", 2, 1, 1, 1, true, false},
    };
    for (const auto& t : cases) {
        wpn_struct& w = acf_slots[0].wpn_slots[0];
        // Every row sets all four values, so the rows do not depend on their order.
        w.weapon_fin_semilen[0] = t.semi;
        w.weapon_fin_root_chord[0] = t.root;
        w.weapon_fin_tip_chord[0] = t.tip;
        w.weapon_body._s_dim = t.stations;
        draw();
        EXPECT_EQ(drawn_at(0.5f, 1.5f), t.fins) << t.what;
        EXPECT_EQ(drawn_at(-1.5f, 0), t.body) << t.what;
    }
}

TEST_F(wepn_draw_test, every_drawn_weapon_counts_whether_or_not_it_draws)
{
    ASSERT_TRUE(gl->ok());
    // Counted from the present value, since the fixture does not reset the counter.
    const float before = weapon_plot_count.value;
    draw(1, 1);
    draw(1, 0);
    // Checked before the next draw() clears the picture: with solid 0 the body is absent, though
    // the call still counts.
    EXPECT_FALSE(drawn_at(-1.5f, 0));
    draw(0, 0);
    EXPECT_EQ(weapon_plot_count.value, before + 3);
}

}  // namespace
