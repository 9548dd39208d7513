// Body smoothing: the pull towards each station's ellipse, total smoothing
// keeping the mean radius, the radius limit, locked points and grids too
// small to smooth, each call one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "acf/acf_part.h"
#include "panel/undo.h"
#include "plane/body_smooth.h"
#include "plane/part.h"

namespace {

// Ring angle of point k of R from the top: points (R-2)/2 and R/2 both at
// the bottom, point R-1 back at the top.
double angle(int k, int R) { return (k < R / 2 ? k : k - 1) / double(R - 2) * 2 * M_PI; }

// A body of S stations of R points lying on ellipses of half width w and
// half height h around height c, each ring flat at z = 10 i.
void ellipse_body(acf_part& p, int S = 3, int R = 18, float w = 1.5f, float h = 2, float c = 1)
{
    std::memset(&p, 0, sizeof p);
    p._part_specs_eq = 1;
    p._s_dim = S;
    p._r_dim = R;
    p._part_rad = 50;
    for (int i = 0; i < S; ++i)
        for (int k = 0; k < R; ++k) {
            p._geo_xyz[i][k][0] = static_cast<float>(w * std::sin(angle(k, R)));
            p._geo_xyz[i][k][1] = static_cast<float>(c + h * std::cos(angle(k, R)));
            p._geo_xyz[i][k][2] = 10.0f * i;
        }
}

class body_smooth_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        undo_clear();
        saved_capture = undo_history.capture;
        saved_restore = undo_history.restore;
        undo_history.capture = nullptr;
        undo_history.restore = nullptr;
    }
    void TearDown() override
    {
        undo_history.capture = saved_capture;
        undo_history.restore = saved_restore;
        undo_clear();
    }
    void (*saved_capture)(undo_entry&) = nullptr;
    void (*saved_restore)(const undo_entry&) = nullptr;
};

TEST_F(body_smooth_test, each_call_moves_free_points_a_fifth_of_the_way_to_the_ellipse)
{
    acf_part p;
    ellipse_body(p);
    acf_part target = p;
    // Push a few points off their ellipse; the ups and downs cancel, so the
    // station's centre, top, bottom and side (and so its ellipse) stay.
    const int moved[][3] = {{1, 2, 0}, {1, 3, 1}, {1, 12, 1}, {1, 14, 0}, {0, 6, 0}, {2, 15, 0}};
    const float by[] = {0.3f, 0.4f, -0.4f, -0.2f, 0.5f, -0.5f};
    for (int n = 0; n < 6; ++n) p._geo_xyz[moved[n][0]][moved[n][1]][moved[n][2]] += by[n];
    const acf_part start = p;

    for (int call = 1; call <= 2; ++call) {
        smooth_part(p, 0);
        const double left = call == 1 ? 0.8 : 0.64;
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 18; ++k)
                for (int c = 0; c < 3; ++c) {
                    const double e = target._geo_xyz[i][k][c];
                    const double want = e + (start._geo_xyz[i][k][c] - e) * left;
                    EXPECT_NEAR(p._geo_xyz[i][k][c], want, 2e-5) << "call " << call << " station " << i
                                                                 << " point " << k << " axis " << c;
                }
    }
    char name[64] = "";
    ASSERT_EQ(undo_top_name(name), 1);
    EXPECT_STREQ(name, "Smooth part.");
    EXPECT_EQ(undo_history.undo_stack.size(), 2u);
}

TEST_F(body_smooth_test, total_smoothing_keeps_the_mean_radius_of_the_inner_stations)
{
    acf_part p;
    ellipse_body(p, 6, 18, 2, 2.5f, 0.5f);
    // An uneven body: stations of differing size, points pushed in and out.
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 18; ++k) {
            const float s = 0.6f + 0.15f * i + ((k * 7 + i * 3) % 5) * 0.05f;
            p._geo_xyz[i][k][0] *= s;
            p._geo_xyz[i][k][1] *= s;
            p._geo_xyz[i][k][2] += 0.3f * ((k * 5) % 3);
        }
    const float before = part_mean_radius(p);
    const acf_part start = p;
    smooth_part(p, 1);
    EXPECT_NEAR(part_mean_radius(p), before, before * 1e-5);
    EXPECT_NE(std::memcmp(p._geo_xyz, start._geo_xyz, sizeof p._geo_xyz), 0);
    // Ellipse smoothing alone changes it.
    acf_part q = start;
    smooth_part(q, 0);
    EXPECT_GT(std::fabs(part_mean_radius(q) - before), before * 1e-3f);
}

TEST_F(body_smooth_test, points_beyond_the_radius_end_at_the_limit)
{
    struct {
        int axis;
        float value, limit;
    } cases[] = {{0, 9, 2}, {0, -9, 2}, {1, 12, 3}, {1, -12, 3}};
    for (const auto& t : cases) {
        acf_part p;
        ellipse_body(p, 3, 18, 1, 1, 0);
        p._part_rad = t.limit;
        p._geo_xyz[1][5][t.axis] = t.value;
        smooth_part(p, 0);
        EXPECT_EQ(p._geo_xyz[1][5][t.axis], t.value > 0 ? t.limit : -t.limit) << t.axis << " " << t.value;
        for (int k = 0; k < 18; ++k)
            for (int c = 0; c < 2; ++c) EXPECT_LE(std::fabs(p._geo_xyz[1][k][c]), t.limit);
    }
}

TEST_F(body_smooth_test, locked_and_degenerate_grids_stay_as_they_are_with_one_step_each)
{
    struct {
        const char* what;
        int stations, points;
        bool lock;
        float rad;
    } cases[] = {
        {"every point locked", 5, 18, true, 50},
        {"two stations", 2, 18, false, 50},
        {"two points a ring", 5, 2, false, 50},
        {"no points", 5, 0, false, 50},
        {"no stations", 0, 18, false, 50},
    };
    for (const auto& t : cases) {
        undo_clear();
        acf_part p;
        ellipse_body(p, 5, 18, 3, 1, 0);
        for (int i = 0; i < 5; ++i)
            for (int k = 0; k < 18; ++k) p._geo_xyz[i][k][0] += 0.1f * (k % 3);  // off the ellipse
        p._s_dim = t.stations;
        p._r_dim = t.points;
        p._part_rad = t.rad;
        if (t.lock) std::memset(p._locked, 1, sizeof p._locked);
        const acf_part start = p;
        smooth_part(p, 1);
        EXPECT_EQ(std::memcmp(&p, &start, sizeof p), 0) << t.what;
        EXPECT_EQ(undo_history.undo_stack.size(), 1u) << t.what;
        EXPECT_EQ(undo_history.undo_stack.back().description, "Smooth part.") << t.what;
    }
}

TEST_F(body_smooth_test, a_locked_point_keeps_its_place_while_its_ring_moves)
{
    acf_part p;
    ellipse_body(p);
    p._geo_xyz[1][3][0] += 1;
    p._geo_xyz[1][11][1] += 1;
    p._locked[1][3] = 1;
    const acf_part start = p;
    smooth_part(p, 1);
    EXPECT_EQ(std::memcmp(p._geo_xyz[1][3], start._geo_xyz[1][3], sizeof(float) * 3), 0);
    EXPECT_NE(p._geo_xyz[1][11][1], start._geo_xyz[1][11][1]);
}

TEST_F(body_smooth_test, a_body_without_a_radius_is_not_folded_onto_its_axis)
{
    acf_part p;
    ellipse_body(p);
    p._part_rad = 0;
    smooth_part(p, 0);
    EXPECT_NEAR(p._geo_xyz[1][4][0], 1.5f, 1e-5);
    EXPECT_NEAR(p._geo_xyz[1][0][1], 3.0f, 1e-5);
}

}  // namespace
