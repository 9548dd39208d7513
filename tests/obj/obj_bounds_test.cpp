// Cull spheres: every triangle, line and light in every animated pose, the
// rotation sampling, lights left out on request, and the automatic far
// distance that the bounding box gives an object without LODs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "obj/obj_bounds.h"
#include "obj/obj_file_fixture.h"
#include "platform/plat_numbers.h"

namespace {

using bounds_test = obj_file_test;

// A coordinate as the object files write it, with a point.
std::string num(float v)
{
    char text[64];
    plat::snprintf_c(text, sizeof text, "%f", static_cast<double>(v));
    return text;
}

// Vertices and indices of one triangle per corner list.
std::string triangles(const std::vector<std::array<float, 3>>& corners)
{
    std::string text = "POINT_COUNTS " + std::to_string(corners.size()) + " 0 0 " + std::to_string(corners.size()) +
                       "\n";
    for (const auto& c : corners)
        text += "VT " + num(c[0]) + " " + num(c[1]) + " " + num(c[2]) +
                " 0 1 0 0 0\n";
    for (size_t i = 0; i < corners.size(); ++i) text += "IDX " + std::to_string(i) + "\n";
    return text;
}

// True when the sphere holds the point (with a little slack for rounding).
bool holds(const float* s, float x, float y, float z, float extra = 0.0f)
{
    double d = std::sqrt(std::pow(x - s[0], 2.0) + std::pow(y - s[1], 2.0) + std::pow(z - s[2], 2.0));
    return d + extra <= s[3] * 1.0001 + 1e-4;
}

TEST_F(bounds_test, AnObjectWithoutDrawingGetsTheUnitSphere)
{
    OBJ_obj* o = load8("TILTED\n");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(std::vector<float>(o->cull_sphere, o->cull_sphere + 4), (std::vector<float>{0, 0, 0, 1}));
    // A small triangle: the corners are inside and the radius is at least 1.
    o = load8(triangles({{{0.1f, 0, 0}}, {{0.3f, 0, 0}}, {{0.1f, 0.2f, 0}}}) + "TRIS 0 3\n");
    EXPECT_EQ(o->cull_sphere[3], 1.0f);
    EXPECT_TRUE(holds(o->cull_sphere, 0.3f, 0, 0));
}

TEST_F(bounds_test, RotationsAreSampledBetweenTheirExtremeAngles)
{
    struct row {
        float lo, hi;
        bool fast;
        int samples;
    };
    const row rows[] = {
        {0, 90, true, 19},   {0, 90, false, 91},      {5, 5, true, 2},        {5, 5, false, 2},
        {0, 0.5f, true, 2},  {0, 500, false, 181},    {-1e30f, 1e30f, false, 181}, {0, NAN, true, 2},
        {10, 27.9f, true, 18}, {90, 0, true, 2},
    };
    for (const row& r : rows)
        EXPECT_EQ(obj_bounds_rotation_samples(r.lo, r.hi, r.fast), r.samples) << r.lo << " " << r.hi << " " << r.fast;

    // A triangle turned 0 to 90 degrees about y is held in both end poses,
    // with the fast and the iterative sphere.
    const std::string file = triangles({{{10, 0, 0}}, {{11, 0, 0}}, {{10, 1, 0}}}) +
                             "ANIM_begin\nANIM_rotate 0 1 0 0 90 0 1 d\nTRIS 0 3\nANIM_end\n";
    for (int flags : {int(load_cockpit_ok), int(load_cockpit_ok | load_slow_bounding_sphere)}) {
        OBJ_obj* o = load8(file, flags);
        ASSERT_NE(o, nullptr);
        const float* s = o->cull_sphere;
        for (float x : {10.0f, 11.0f}) {
            EXPECT_TRUE(holds(s, x, 0, 0)) << flags;
            EXPECT_TRUE(holds(s, 0, 0, -x)) << flags;  // turned a quarter about +y
            EXPECT_TRUE(holds(s, x * 0.7071f, 0, -x * 0.7071f)) << flags;
        }
        EXPECT_TRUE(holds(s, 0, 1, -10)) << flags;
        EXPECT_LT(s[3], 11.0f) << flags;
    }
}

TEST_F(bounds_test, TranslationsAndTheirKeyTablesMoveTheSphere)
{
    const std::string tri = triangles({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}});
    OBJ_obj* o = load8(tri + "ANIM_begin\nANIM_trans 0 0 0 20 0 0 0 1 d\nTRIS 0 3\nANIM_end\n");
    ASSERT_NE(o, nullptr);
    for (float dx : {0.0f, 20.0f}) {
        EXPECT_TRUE(holds(o->cull_sphere, dx, 0, 0));
        EXPECT_TRUE(holds(o->cull_sphere, dx + 1, 0, 0));
        EXPECT_TRUE(holds(o->cull_sphere, dx, 1, 0));
    }
    // Keys in the open: an animation outside any push level still moves the
    // geometry after it, and records without keys move nothing.
    OBJ_obj* plain = load8(tri + "TRIS 0 3\n", load_cockpit_ok);
    std::vector<float> unmoved(plain->cull_sphere, plain->cull_sphere + 4);
    o = load8(tri + "ANIM_trans_begin d\nANIM_rotate_begin 0 1 0 d\nTRIS 0 3\n");
    EXPECT_EQ(std::vector<float>(o->cull_sphere, o->cull_sphere + 4), unmoved);
    o = load8(tri + "ANIM_end\nANIM_trans 0 0 0 0 50 0 0 1 d\nTRIS 0 3\n");
    EXPECT_TRUE(holds(o->cull_sphere, 0, 51, 0));
    // After the push level closes, geometry is no longer moved.
    o = load8(tri + "ANIM_begin\nANIM_trans 0 0 0 0 50 0 0 1 d\nANIM_end\nTRIS 0 3\n");
    EXPECT_EQ(std::vector<float>(o->cull_sphere, o->cull_sphere + 4), unmoved);
}

TEST_F(bounds_test, LightsCountUnlessLeftOut)
{
    const std::string file = triangles({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}}) +
                             "TRIS 0 3\n"
                             "LIGHT_CUSTOM 100 0 0 1 1 1 1 1 0 0 1 1 d\n"
                             "LIGHT_SPILL_CUSTOM 0 0 60 1 1 1 1 9 0 0 -1 0.7 d\n";
    OBJ_obj* o = load8(file);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(holds(o->cull_sphere, 100, 0, 0, 0.5f));
    EXPECT_TRUE(holds(o->cull_sphere, 0, 0, 60, 9.0f));
    o = load8(file, load_cockpit_ok | obj_load_no_light_bounds);
    EXPECT_LT(o->cull_sphere[3], 2.0f);
    EXPECT_TRUE(holds(o->cull_sphere, 1, 0, 0));
}

// A box of the given extents as eight vertices and four triangles.
std::string box(int dx, int dy, int dz)
{
    std::string text = "POINT_COUNTS 8 0 0 12\n";
    for (int i = 0; i < 8; ++i)
        text += "VT " + std::to_string(dx * (i & 1)) + " " + std::to_string(dy * (i >> 1 & 1)) + " " +
                std::to_string(dz * (i >> 2 & 1)) + " 0 1 0 0 0\n";
    return text + "IDX10 0 1 2 3 4 5 6 7 0 1\nIDX 2\nIDX 3\nTRIS 0 12\n";
}

TEST_F(bounds_test, ABoxWithoutLodsGetsItsFarDistanceFromItsSize)
{
    struct row {
        int dx, dy, dz;
        std::string more;
        double far_dist;
    };
    const row rows[] = {
        {10, 10, 10, "", 927.05 * 10},
        {10, 5, 10, "", 927.05 * 5},   // s = max(min(10, 5), min(5, 10), min(10, 10) / 7)
        {10, 0, 10, "", 927.05 * 10 / 7},  // flat: the pair x, z counts a seventh
        {10, 10, 10, "LIGHT_NAMED object_v7 0 20 0\n", 16000},
        {30, 30, 30, "LIGHT_NAMED object_v7 0 20 0\n", 927.05 * 30},
        {0, 0, 0, "", 0},
        {0, 0, 0, "LIGHT_NAMED object_v7 0 20 0\n", 16000},
    };
    for (const row& r : rows) {
        OBJ_obj* o = load8(box(r.dx, r.dy, r.dz) + r.more);
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(obj_lod_count(o), 1);
        EXPECT_NEAR(std::sqrt(o->lods->far_sq), r.far_dist, 1.0) << r.dx << " " << r.dy << " " << r.more;
    }
}

}  // namespace
