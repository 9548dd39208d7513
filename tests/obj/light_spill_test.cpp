// Spill-light volumes: the box of a flare, the half box of a wide cone, the
// pyramid around a narrow cone, the frames they are stretched along, and
// the fields every spill vertex carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "obj/light_fixture.h"
#include "obj/light_spill.h"

namespace {

light_rec spill(float size, float c, float dx, float dy, float dz)
{
    light_rec r;
    r.kind = light_spill;
    r.word[1] = 1, r.word[2] = 2, r.word[3] = 3;
    r.word[4] = 1, r.word[5] = 0.5f, r.word[6] = 0.25f, r.word[7] = 0.5f;
    r.word[8] = size, r.word[9] = c;
    r.word[10] = dx, r.word[11] = dy, r.word[12] = dz;
    return r;
}

class spill_test : public light_draw_test {
protected:
    void SetUp() override
    {
        light_draw_test::SetUp();
        vbo_stream_init(&stream, light_vertex_floats, 1095, vbo_memory);
    }
    void TearDown() override
    {
        vbo_stream_free(&stream);
        light_draw_test::TearDown();
    }
    // The volume of one record under the identity model-view, relative to
    // the light.
    std::vector<float> mesh(const light_rec& r, float time = 0)
    {
        static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        vbo_stream_reset(&stream);
        spill_mesh(&r, &r + 1, &stream, identity, time);
        std::vector<float> v;
        vbo_stream_read(&stream, v);
        return v;
    }
    static float extent(const std::vector<float>& v, int axis, bool lowest, float centre)
    {
        float e = lowest ? 1e9f : -1e9f;
        for (size_t i = 0; i < v.size(); i += 14) e = lowest ? std::min(e, v[i + axis]) : std::max(e, v[i + axis]);
        return e - centre;
    }
    vbo_stream stream;
};

TEST_F(spill_test, EachKindOfLightGetsItsVolume)
{
    const struct {
        const char* what;
        light_rec rec;
        size_t vertices;
        float lo[3], hi[3];
    } table[] = {
        {"flare of size -2", spill(-2, 1, 0.2f, 1.7f, 0), 36, {-2, -2, -2}, {2, 2, 2}},
        {"narrow cone along z", spill(10, 0.9f, 0, 0, 1), 18, {-4.843f, -4.843f, 0}, {4.843f, 4.843f, 10}},
        {"wide cone along z", spill(10, 0.5f, 0, 0, 1), 36, {-10, -10, 0}, {10, 10, 10}},
        {"wide cone along -x", spill(10, 0.5f, -3, 0, 0), 36, {-10, -10, -10}, {0, 10, 10}},
        {"direction of length 0", spill(10, 0.5f, 0, 0, 0), 36, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& row : table) {
        std::vector<float> v = mesh(row.rec);
        ASSERT_EQ(v.size(), row.vertices * 14) << row.what;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(extent(v, axis, true, row.rec.word[1 + axis]), row.lo[axis], 2e-3) << row.what << axis;
            EXPECT_NEAR(extent(v, axis, false, row.rec.word[1 + axis]), row.hi[axis], 2e-3) << row.what << axis;
        }
        for (size_t i = 0; i < v.size(); i += 14) {
            EXPECT_FLOAT_EQ(v[i + 6], 0.5f);
            EXPECT_FLOAT_EQ(v[i + 7], 0.25f);
            EXPECT_FLOAT_EQ(v[i + 8], 0.125f);
            EXPECT_FLOAT_EQ(v[i + 9], 3);
            EXPECT_FLOAT_EQ(v[i + 10], row.rec.word[8]);
            EXPECT_FLOAT_EQ(v[i + 11], row.rec.word[9]);
            EXPECT_FLOAT_EQ(v[i + 12], 1);
            EXPECT_FLOAT_EQ(v[i + 13], 2);
        }
    }
}

TEST_F(spill_test, FlaresCarryTheirFlashWordAndDirectionalLightsTheirDirection)
{
    // A flare: float 3 the field before the flash fields, 4 the flash word
    // moved on by the queue time, 5 the word after.
    light_rec flare = spill(3, 1, 0.25f, -1.9f, 0);
    std::vector<float> still = mesh(flare), moved = mesh(flare, 0.3f);
    EXPECT_FLOAT_EQ(still[3], 0.25f);
    EXPECT_FLOAT_EQ(still[4], -1.9f);
    EXPECT_NEAR(moved[4], -1.2f, 1e-5);
    EXPECT_FLOAT_EQ(moved[5], 0);

    // A directional light under a model-view turned 90 degrees about z: the
    // direction and the centre are in eye space.
    static const float turn[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    light_rec dir = spill(5, 0.9f, 1, 0, 0);
    vbo_stream_reset(&stream);
    spill_mesh(&dir, &dir + 1, &stream, turn, 0);
    std::vector<float> v;
    vbo_stream_read(&stream, v);
    ASSERT_EQ(v.size(), 18u * 14);
    EXPECT_NEAR(v[3], 0, 1e-6);
    EXPECT_NEAR(v[4], 1, 1e-6);
    EXPECT_NEAR(v[12], -2, 1e-6);
    EXPECT_NEAR(v[13], 1, 1e-6);
}

TEST_F(spill_test, FramesTakeTheirReferenceAxisFromTheDirection)
{
    const struct {
        float d[3];
        float x[3];  // z x reference axis
    } table[] = {
        {{2, 0, 0}, {0, 0, 1}},   // along x: reference y
        {{0, 3, 0}, {1, 0, 0}},   // along y: reference z
        {{0, 0, 1}, {0, 1, 0}},   // along z: reference x
        {{0, 0, -1}, {0, -1, 0}}, // along -z: reference x
    };
    for (const auto& row : table) {
        float f[9];
        spill_frame_cone(row.d, 2, std::sqrt(0.5f), f);  // tangent 1
        const float len = std::sqrt(row.d[0] * row.d[0] + row.d[1] * row.d[1] + row.d[2] * row.d[2]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(f[k], 2 * row.x[k], 1e-5) << k;
            EXPECT_NEAR(f[6 + k], 2 * row.d[k] / len, 1e-5) << k;
        }
        // y = z x x, a right-handed frame.
        const float* x = f;
        const float* z = f + 6;
        const float y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(f[3 + k], y[k] / 2, 1e-5) << k;
    }
    float f[9];
    const float d[3] = {0, 0, 1};
    spill_frame_clamped(d, 4, 1, f);
    const float identity4[9] = {4, 0, 0, 0, 4, 0, 0, 0, 4};
    for (int k = 0; k < 9; ++k) EXPECT_FLOAT_EQ(f[k], identity4[k]);
    spill_frame_clamped(d, 4, 0.1f, f);
    EXPECT_FLOAT_EQ(f[1], 4) << "a wide cone's half box is as wide as it is long";
    EXPECT_FLOAT_EQ(f[8], 4);
}

}  // namespace
