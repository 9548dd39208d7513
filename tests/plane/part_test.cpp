// Surface grids: wing rows and hinge points from the wing record and the
// airfoils, hinge data, normals, paint coordinates of bodies, the geometric
// helpers, and damaged records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "acf/aifl.h"
#include "plane/aircraft_fixture.h"
#include "plane/part.h"

namespace {

class part_grid_test : public root_folder_test {
protected:
    void TearDown() override
    {
        acf_slots.clear();
        flt_slots.clear();
        root_folder_test::TearDown();
    }
    static bool same_point(const acf_part& p, int r1, int r2, int j)
    {
        return std::memcmp(p._geo_xyz[r1][j], p._geo_xyz[r2][j], sizeof(float) * 3) == 0;
    }
    static bool finite_grid(const acf_part& p)
    {
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 18; ++j) {
                for (int c = 0; c < 3; ++c)
                    if (!std::isfinite(p._geo_xyz[i][j][c]) || !std::isfinite(p._nrm_xyz[i][j][c])) return false;
                for (int c = 0; c < 2; ++c)
                    if (!std::isfinite(p._st[i][j][c])) return false;
            }
        return true;
    }
};

TEST_F(part_grid_test, a_three_element_wing_has_two_rows_per_inner_rib)
{
    acf_struct& a = fixture::empty_aircraft();
    fixture::wing(a, 9, 1);
    acf_part& p = a._part[9];
    // Aileron 1 on elements 1 and 2: it starts at rib 1 and runs through
    // rib 2, so only rib 1's two rows differ, and only at its hinge points.
    a._wing[9]._ailn1[1] = a._wing[9]._ailn1[2] = 1;
    a._wing[9]._ailn1_first = 1;
    a._wing[9]._ailn1_end = 3;
    a._ailn1_cratR = a._ailn1_cratT = 0.2f;
    part_build_geometry(p, &a, 9, 1);
    for (int j = 0; j < 14; ++j) {
        EXPECT_EQ(same_point(p, 1, 2, j), j != 5 && j != 8) << "rib 1, point " << j;
        EXPECT_TRUE(same_point(p, 3, 4, j)) << "rib 2, point " << j;
    }
    // Rows 0 and 5 are the root and the tip rib.
    EXPECT_FLOAT_EQ(p._geo_xyz[0][0][0], 2);
    EXPECT_FLOAT_EQ(p._geo_xyz[5][0][0], 17);
    EXPECT_FLOAT_EQ(p._geo_xyz[1][0][0], 7);
    // Without a surface the hinge stands at chord 0.5 (z = 5 x 0.5 from the
    // quarter-chord rib line); the aileron of chord 0.2 puts it at 0.55.
    EXPECT_NEAR(p._geo_xyz[1][5][2], 2.5f, 1e-5);
    EXPECT_NEAR(p._geo_xyz[2][5][2], 2.75f, 1e-5);
    // The hinge point lies on the line from outline point 4 (0.2, 0.5) to
    // the trailing edge, heights times chord and thickness 0.1.
    EXPECT_NEAR(p._geo_xyz[1][5][1], 5 * 0.1f * (0.5f - 0.5f / 0.55f * 0.3f), 1e-5);
    EXPECT_NEAR(p._geo_xyz[1][8][1], -5 * 0.1f * (0.5f - 0.5f / 0.55f * 0.3f), 1e-5);
    // Hinge data: the midpoints of points 5 and 8, the axis over one
    // element's span (15 / 3 = 5 feet).
    const acf_wing& w = a._wing[9];
    EXPECT_NEAR(w._co_xyz[2][0], 7, 1e-5);
    EXPECT_NEAR(w._co_xyz[2][1], 0, 1e-5);
    EXPECT_NEAR(w._co_xyz[2][2], 2.75f, 1e-5);
    EXPECT_NEAR(w._ca_xyz[2][0], 1, 1e-5);
    EXPECT_NEAR(w._ca_xyz[2][2], 0, 1e-5);
    EXPECT_TRUE(finite_grid(p));
}

TEST_F(part_grid_test, the_later_surface_places_the_hinge)
{
    struct hinge_case {
        const char* what;
        bool aileron, flap;
        int flap_type;
        float chord_z, height;  // point 5 of row 0
    } cases[] = {
        {"none", false, false, 0, 2.5f, 0},
        {"aileron 1 (chord 0.2)", true, false, 0, 2.75f, 0},
        {"flap 1 (chord 0.3)", false, true, 0, 2.25f, 0},
        {"aileron 1 and flap 1: the flap wins", true, true, 0, 2.25f, 0},
    };
    for (const hinge_case& k : cases) {
        acf_struct& a = fixture::empty_aircraft();
        fixture::wing(a, 9, 1);
        acf_wing& w = a._wing[9];
        w._ailn1[0] = k.aileron;
        w._flap1[0] = k.flap;
        w._ailn1_first = w._flap1_first = 0;
        w._ailn1_end = w._flap1_end = 1;
        a._ailn1_cratR = a._ailn1_cratT = 0.2f;
        a._flap1_cratR = a._flap1_cratT = 0.3f;
        a._flap1_type = k.flap_type;
        part_build_geometry(a._part[9], &a, 9, 0);
        EXPECT_NEAR(a._part[9]._geo_xyz[0][5][2], k.chord_z, 1e-5) << k.what;
    }
    // A slotted flap (type 1) moves the hinge below the lower surface.
    acf_struct& a = fixture::empty_aircraft();
    fixture::wing(a, 9, 1);
    a._wing[9]._flap1[0] = 1;
    a._wing[9]._flap1_end = 1;
    a._flap1_cratR = a._flap1_cratT = 0.3f;
    a._flap1_type = 1;
    part_build_geometry(a._part[9], &a, 9, 0);
    const acf_part& p = a._part[9];
    const float mid = (p._geo_xyz[0][5][1] + p._geo_xyz[0][8][1]) / 2;
    EXPECT_NEAR(a._wing[9]._co_xyz[0][1], mid - 2 * (p._geo_xyz[0][5][1] - p._geo_xyz[0][8][1]), 1e-5);
    EXPECT_LT(a._wing[9]._co_xyz[0][1], p._geo_xyz[0][8][1]);
}

TEST_F(part_grid_test, normals_face_out_on_both_sides_and_bodies_keep_theirs_without_the_flag)
{
    acf_struct& a = fixture::empty_aircraft();
    fixture::wing(a, 8, -1);
    fixture::wing(a, 9, 1);
    part_build_geometry(a._part[8], &a, 8, 0);
    part_build_geometry(a._part[9], &a, 9, 0);
    // Upper surface point 3 points up on both wings, lower point 10 down.
    for (int part : {8, 9}) {
        EXPECT_GT(a._part[part]._nrm_xyz[2][3][1], 0.9f) << part;
        EXPECT_LT(a._part[part]._nrm_xyz[2][10][1], -0.9f) << part;
    }
    // A body: flag 0 changes nothing at all; flag 1 writes normals that
    // point away from the axis.
    acf_part& b = a._part[56];
    fixture::body(b);
    for (auto& row : b._nrm_xyz)
        for (auto& n : row) n[0] = n[1] = n[2] = 7;
    const acf_part before = b;
    part_build_geometry(b, &a, 56, 0);
    EXPECT_EQ(std::memcmp(&before, &b, sizeof b), 0);
    part_build_geometry(b, &a, 56, 1);
    EXPECT_GT(b._nrm_xyz[4][0][1], 0.9f);   // the top points up
    EXPECT_LT(b._nrm_xyz[4][8][1], -0.9f);  // the bottom down
    EXPECT_GT(b._nrm_xyz[4][4][0], 0.9f);   // first half on +x
    EXPECT_TRUE(finite_grid(b));
}

TEST_F(part_grid_test, body_paint_coordinates_follow_the_waterline)
{
    acf_struct& a = fixture::empty_aircraft();
    acf_part& b = a._part[57];
    fixture::body(b, 20);
    for (auto& row : b._geo_xyz)
        for (auto& pt : row) pt[1] = 10;
    // Only the first 12 stations are summed, over all 20 stations' points.
    EXPECT_FLOAT_EQ(part_waterline(b), 6);

    // A round body: t runs from 0 at the bottom to 1 at the top, the second
    // half of each ring repeats its mirror point; s follows z.
    fixture::body(b, 10);
    part_build_geometry(b, &a, 57, 1);
    EXPECT_NEAR(b._st[3][0][1], 1, 1e-5);
    EXPECT_NEAR(b._st[3][8][1], 0, 1e-5);
    for (int j = 9; j < 18; ++j) EXPECT_FLOAT_EQ(b._st[3][j][1], b._st[3][17 - j][1]) << j;
    for (int j = 1; j < 9; ++j) EXPECT_LT(b._st[3][j][1], b._st[3][j - 1][1]) << j;
    EXPECT_NEAR(b._st[0][0][0], 0, 1e-5);
    EXPECT_NEAR(b._st[9][0][0], 1, 1e-5);

    // A ring wholly above the waterline still climbs around its girth.
    for (int j = 0; j < 18; ++j) b._geo_xyz[5][j][1] += 30;
    part_build_geometry(b, &a, 57, 1);
    for (int j = 1; j < 9; ++j) EXPECT_LT(b._st[5][j][1], b._st[5][j - 1][1]) << j;

    // Degenerate bodies (no height, no length) get the middle of the bounds.
    for (auto& row : b._geo_xyz)
        for (auto& pt : row) pt[0] = pt[1] = pt[2] = 0;
    part_build_geometry(b, &a, 57, 1);
    EXPECT_TRUE(finite_grid(b));
    EXPECT_FLOAT_EQ(b._st[2][3][0], 0.5f);
    EXPECT_FLOAT_EQ(b._st[2][3][1], 0.5f);
    // A weapon body takes s from the running length along point 0.
    fixture::body(b, 10);
    b._geo_xyz[9][0][2] = 100;  // the last step is long
    part_build_geometry(b, nullptr, 0, 1);
    const float step = 40.0f / 9, run8 = 8 * step;
    EXPECT_NEAR(b._st[8][5][0], run8 / (run8 + 100 - (-20 + run8)), 1e-4);
    EXPECT_FLOAT_EQ(b._st[8][5][0], b._st[8][0][0]);
}

TEST_F(part_grid_test, point_position_mean_radius_and_station_center)
{
    acf_struct& a = fixture::empty_aircraft();
    acf_part& b = a._part[60];
    fixture::body(b, 10);
    b._geo_xyz[2][4][0] = 0;
    b._geo_xyz[3][4][0] = 4;
    b._geo_xyz[2][4][1] = b._geo_xyz[3][4][1] = 1;
    b._geo_xyz[2][4][2] = b._geo_xyz[3][4][2] = 0;
    b._part_x = 100;
    float psi, the, phi, x, y, z;
    part_point_position(b, 0, 60, 2.25f, 4, &psi, &the, &phi, &x, &y, &z);
    EXPECT_NEAR(x, 101, 1e-5);
    EXPECT_NEAR(y, 1, 1e-5);
    // Station past the last one reads the last, not beyond it.
    part_point_position(b, 0, 60, 9.5f, 0, &psi, &the, &phi, &x, &y, &z);
    EXPECT_NEAR(z, 20, 1e-4);
    // Heading 90 turns the point's x into z.
    b._part_psi = 90;
    part_point_position(b, 0, 60, 3, 4, &psi, &the, &phi, &x, &y, &z);
    EXPECT_NEAR(psi, 90, 1e-4);
    EXPECT_NEAR(x - 100, 0, 1e-4);
    EXPECT_NEAR(std::fabs(z), 4, 1e-4);

    fixture::body(b, 10, 3);
    EXPECT_NEAR(part_mean_radius(b), 3, 0.35f);
    b._s_dim = 2;
    EXPECT_FLOAT_EQ(part_mean_radius(b), 0.01f);
    EXPECT_FLOAT_EQ(part_station_center(b, 25), 0);
}

TEST_F(part_grid_test, a_missing_airfoil_draws_the_default_outline_and_is_reported_once_after_the_frame)
{
    acf_struct& a = fixture::empty_aircraft();
    // A propeller slot beyond the propeller count is never loaded.
    fixture::wing(a, 0, 1);
    a._prop[0]._prop_dir = 1;
    a._wing[0]._afl_file_R0 = {"gone_root.afl", nullptr};
    a._wing[0]._afl_file_T0 = {"gone_tip.afl", nullptr};
    for (int frame = 0; frame < 3; ++frame) part_build_geometry(a._part[0], &a, 0, 0);
    EXPECT_TRUE(finite_grid(a._part[0]));
    // The default outline: leading edge at -0.25 chord.
    EXPECT_NEAR(a._part[0]._geo_xyz[0][0][2], -1.25f, 1e-5);
    std::string log = log_text();
    EXPECT_EQ(log.find("E/SYS"), std::string::npos) << "no alert from inside the builder";
    for (const char* name : {"gone_root.afl", "gone_tip.afl"}) {
        const size_t at = log.find(std::string("WARNING: the airfoil \"") + name);
        EXPECT_NE(at, std::string::npos) << name;
        EXPECT_EQ(log.find(std::string("WARNING: the airfoil \"") + name, at + 1), std::string::npos) << name;
    }
    part_report_missing_airfoils();
    part_report_missing_airfoils();
    log = log_text();
    EXPECT_NE(log.find("The airfoil \"gone_root.afl\" could not be found."), std::string::npos);
    EXPECT_NE(log.find("The airfoil \"gone_tip.afl\" could not be found."), std::string::npos);
    const size_t first = log.find("The airfoil \"gone_root.afl\" could not be found.");
    EXPECT_EQ(log.find("The airfoil \"gone_root.afl\" could not be found.", first + 1), std::string::npos);
}

TEST_F(part_grid_test, damaged_counts_stay_inside_the_arrays)
{
    acf_struct& a = fixture::empty_aircraft();
    fixture::wing(a, 9, 1);
    a._wing[9]._els = 50;
    a._part[9]._s_dim = 99;
    a._part[9]._r_dim = 99;
    a._wing[9]._semilen_SEG = 0;
    part_build_geometry(a._part[9], &a, 9, 1);
    EXPECT_TRUE(finite_grid(a._part[9]));
    for (int e = 0; e < 10; ++e)
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(std::isfinite(a._wing[9]._ca_xyz[2 * e][c]));
    a._wing[9]._els = -4;
    part_build_geometry(a._part[9], &a, 9, 1);
    acf_part& b = a._part[58];
    fixture::body(b);
    b._s_dim = 1000;
    b._r_dim = -3;
    part_build_geometry(b, &a, 58, 1);
    b._r_dim = 1000;
    b._s_dim = 1;
    part_build_geometry(b, &a, 58, 1);
    EXPECT_TRUE(finite_grid(b));
    float psi, the, phi, x, y, z;
    part_point_position(b, 0, 58, 1e6f, 500, &psi, &the, &phi, &x, &y, &z);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y) && std::isfinite(z));
}

}  // namespace
