// The light queues: the billboard vertex layout on both paths, the
// conversions of software billboards and spills, custom lights by texture,
// and the additive light pass on real pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "obj/light_fixture.h"
#include "ogl/tman.h"

namespace {

light_rec billboard(float x, float y, float z, float flash, float code = 1024)
{
    light_rec r;
    r.kind = light_billboard;
    r.word[1] = x, r.word[2] = y, r.word[3] = z;
    r.word[4] = 1, r.word[5] = 0.5f, r.word[6] = 0.25f;
    r.word[7] = 0, r.word[8] = 0, r.word[9] = -1;  // shines along -z
    r.word[10] = 0.5f;
    r.word[11] = 2;  // frequency
    r.word[12] = flash;
    r.word[13] = 1.5f;
    r.word[14] = code;
    return r;
}

class light_queue_test : public light_draw_test {
protected:
    // The billboard vertices of the path in use.
    std::vector<float> queued_billboards()
    {
        if (!OGL_caps.glsl_avail) return sw_billboard_array;
        std::vector<float> v;
        vbo_stream_read(&billboard_stream, v);
        return v;
    }
    int spill_vertices()
    {
        int n = 0;
        for (auto& e : spill_streams) n += vbo_stream_count(&e->stream);
        return n;
    }
};

TEST_F(light_queue_test, BillboardVerticesCarryTheLightInEyeSpaceOnBothPaths)
{
    for (int path_glsl : {1, 0}) {
        if (path_glsl && !glsl) continue;
        OGL_caps.glsl_avail = path_glsl;
        reset_light_queues();
        // The camera: moved 10 along -x and turned 90 degrees about y.
        OGL_camera cam;
        OGL_camera_init(&cam);
        OGL_camera_load_identity(&cam);
        OGL_camera_rotate(&cam, 90, 0, 1, 0);
        OGL_camera_translate(&cam, -10, 0, 0);
        cam.modelview_stale = 0;
        light_rec r = billboard(1, 2, 3, 1.9f);
        queue_lights(1, &r, 0.3f, &cam);
        std::vector<float> v = queued_billboards();
        ASSERT_EQ(v.size(), 4u * 14) << path_glsl;
        const float corners[4] = {0, 512, 768, 256};
        for (int k = 0; k < 4; ++k) {
            const float* p = &v[static_cast<size_t>(k) * 14];
            // Rotating +90 about y maps (x, y, z) to (z, y, -x).
            EXPECT_NEAR(p[0], 3, 1e-5);
            EXPECT_NEAR(p[1], 2, 1e-5);
            EXPECT_NEAR(p[2], 9, 1e-5);
            EXPECT_FLOAT_EQ(p[3], 1);
            EXPECT_FLOAT_EQ(p[4], 0.5f);
            EXPECT_FLOAT_EQ(p[5], 0.25f);
            EXPECT_NEAR(p[6], -1, 1e-6);  // the direction -z turns to -x
            EXPECT_NEAR(p[8], 0, 1e-6);
            EXPECT_FLOAT_EQ(p[9], 0.5f);
            EXPECT_FLOAT_EQ(p[10], 2);
            EXPECT_NEAR(p[11], 1.2f, 1e-5);  // phase 0.9 + 0.3 wraps to 0.2, depth 1
            EXPECT_FLOAT_EQ(p[12], 1.5f);
            EXPECT_FLOAT_EQ(p[13], 1024 + corners[k]);
        }
    }
}

TEST_F(light_queue_test, FlashWordsKeepDepthAndDayFlagWhenTheQueueTimeMovesThem)
{
    const struct {
        float word, time, out;
    } table[] = {{1.9f, 0.3f, 1.2f}, {-1.9f, 0.3f, -1.2f}, {0.5f, 0, 0.5f}, {-2.25f, 0.5f, -2.75f}, {0.25f, 0.75f, 0.5f}};
    OGL_caps.glsl_avail = 0;
    for (const auto& row : table) {
        reset_light_queues();
        light_rec r = billboard(0, 0, -5, row.word);
        queue_lights(1, &r, row.time, &camera);
        ASSERT_EQ(sw_billboard_array.size(), 56u);
        EXPECT_NEAR(sw_billboard_array[11], row.out, 1e-5) << row.word << " + " << row.time;
    }
}

TEST_F(light_queue_test, SoftwareBillboardBecomesASteadyDayBillboard)
{
    // Atlas 4 x 4: a rectangle of two cells from column 2, row 2.
    light_rec sw;
    sw.kind = light_sw_billboard;
    sw.word[1] = 0, sw.word[2] = 0, sw.word[3] = -5;
    sw.word[4] = 1, sw.word[5] = 0.5f, sw.word[6] = 0.2f, sw.word[7] = 0.5f;  // alpha 0.5
    sw.word[8] = -3;                                                          // a cone
    sw.word[9] = 0.5f, sw.word[10] = 0.5f, sw.word[11] = 1.0f, sw.word[12] = 1.0f;
    sw.word[13] = 0, sw.word[14] = 1, sw.word[15] = 0, sw.word[16] = 0.25f;
    light_rec dark = sw;
    dark.word[7] = 0;
    const light_rec run[2] = {sw, dark};
    for (int path_glsl : {1, 0}) {
        if (path_glsl && !glsl) continue;
        OGL_caps.glsl_avail = path_glsl;
        reset_light_queues();
        queue_lights(2, run, 0, &camera);
        std::vector<float> v = queued_billboards();
        ASSERT_EQ(v.size(), 4u * 14) << "the dark one is skipped";
        EXPECT_FLOAT_EQ(v[3], 0.5f);
        EXPECT_FLOAT_EQ(v[4], 0.25f);
        EXPECT_FLOAT_EQ(v[5], 0.1f);
        EXPECT_FLOAT_EQ(v[7], 1);
        EXPECT_FLOAT_EQ(v[9], 0.25f);
        EXPECT_FLOAT_EQ(v[10], 0);
        EXPECT_FLOAT_EQ(v[11], 0.5f) << "a steady day light";
        EXPECT_FLOAT_EQ(v[12], -3);
        EXPECT_FLOAT_EQ(v[13], 2 * 4 + 2 + 2 * 1024);
    }
}

TEST_F(light_queue_test, ProcessorPathFindsTheAtlasCellsOfTheCode)
{
    // The fixture's atlas has 4 x 4 cells.
    const struct {
        float code, s0, t0, s1, t1;
    } table[] = {{1024, 0, 0, 0.25f, 0.25f},
                 {1024 + 512 + 5, 0.25f, 0.25f, 0.5f, 0.5f},
                 {2048 + 768 + 10, 0.5f, 0.5f, 1, 1},
                 {1024 + 256 + 15, 0.75f, 0.75f, 1, 1},
                 {3, 0.75f, 0, 1, 0.25f}};
    for (const auto& row : table) {
        float r[4];
        light_sw_rect(row.code, r);
        EXPECT_FLOAT_EQ(r[0], row.s0) << row.code;
        EXPECT_FLOAT_EQ(r[1], row.t0) << row.code;
        EXPECT_FLOAT_EQ(r[2], row.s1) << row.code;
        EXPECT_FLOAT_EQ(r[3], row.t1) << row.code;
    }
}

TEST_F(light_queue_test, SpillsAreMeshedOnlyWithGlsl)
{
    light_rec spill;
    spill.kind = light_spill;
    spill.word[3] = -5;
    spill.word[4] = spill.word[5] = spill.word[6] = 1;
    spill.word[7] = 1, spill.word[8] = 2, spill.word[9] = 1;  // a flare
    light_rec sw = spill;
    sw.kind = light_sw_spill;
    light_rec sw_dark = sw;
    sw_dark.word[7] = 0;
    const light_rec recs[3] = {spill, sw, sw_dark};

    OGL_caps.glsl_avail = 0;
    light_stream_default();
    queue_lights(3, recs, 0, &camera);
    EXPECT_EQ(spill_vertices(), 0);
    EXPECT_TRUE(sw_billboard_array.empty());

    if (!glsl) return;
    OGL_caps.glsl_avail = 1;
    queue_lights(3, recs, 0, &camera);
    EXPECT_EQ(spill_vertices(), 72) << "a flare and the lit software spill, 36 each";
    std::vector<float> v;
    vbo_stream_read(current_spill_stream, v);
    ASSERT_EQ(v.size(), 72u * 14);
    EXPECT_FLOAT_EQ(v[36 * 14 + 11], 1) << "the software spill went in as a flare";
    reset_light_streams();
    EXPECT_EQ(spill_vertices(), 0);
    light_stream_select(3, 4);
    EXPECT_EQ(spill_streams.size(), 2u);
    light_stream_default();
    EXPECT_EQ(spill_streams.size(), 2u) << "streams are kept per key pair";
}

TEST_F(light_queue_test, CustomLightsGatherByTextureWithAlphaLimitedToOne)
{
    TEX_obj* a = tman_get(tman_slot_blank_gray);
    TEX_obj* b = reinterpret_cast<TEX_obj*>(&camera);  // only compared, never bound
    auto custom = [](TEX_obj* t, float alpha, float x) {
        light_rec r;
        r.kind = light_custom;
        r.word[1] = x, r.word[3] = -5;
        r.word[4] = 0.8f, r.word[5] = 0.4f, r.word[6] = 0.2f, r.word[7] = alpha, r.word[8] = 2;
        r.word[9] = 0.1f, r.word[10] = 0.2f, r.word[11] = 0.3f, r.word[12] = 0.4f;
        r.tex[0] = r.tex[1] = r.tex[2] = r.tex[3] = t;
        return r;
    };
    const light_rec first_run[4] = {custom(a, 2, 1), custom(a, 0, 2), custom(nullptr, 1, 3), custom(b, 0.5f, 4)};
    queue_lights(4, first_run, 0, &camera);
    // A second run with the same texture, under a camera moved 1 along -y.
    OGL_camera moved = camera;
    OGL_camera_translate(&moved, 0, -1, 0);
    light_rec second = custom(a, 1, 5);
    queue_lights(1, &second, 0, &moved);

    ASSERT_EQ(custom_light_map.size(), 2u);
    const custom_light_entry& ea = custom_light_map[0];
    ASSERT_EQ(ea.texture, a);
    ASSERT_EQ(ea.lights.size(), 2u * 12);
    const float expected[12] = {1, 0, -5, 0.8f, 0.4f, 0.2f, 1, 2, 0.1f, 0.2f, 0.3f, 0.4f};
    for (int k = 0; k < 12; ++k) EXPECT_FLOAT_EQ(ea.lights[k], expected[k]) << k;
    EXPECT_FLOAT_EQ(ea.lights[12], 5);
    EXPECT_FLOAT_EQ(ea.lights[13], -1);
    const custom_light_entry& eb = custom_light_map[1];
    ASSERT_EQ(eb.lights.size(), 12u);
    EXPECT_FLOAT_EQ(eb.lights[3], 0.4f);
    EXPECT_FLOAT_EQ(eb.lights[6], 0.5f);
    reset_light_queues();
    EXPECT_TRUE(custom_light_map.empty());
}

TEST_F(light_queue_test, EmptyQueuesDrawNothing)
{
    for (int path_glsl : {1, 0}) {
        if (path_glsl && !glsl) continue;
        OGL_caps.glsl_avail = path_glsl;
        const std::vector<unsigned char> before = read_rgba();
        const float count = lights_dynamic_dir_count.value;
        draw_queued_lights(1, 1.0f);
        EXPECT_EQ(read_rgba(), before);
        EXPECT_EQ(lights_dynamic_dir_count.value, count);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// A light of the shipped table 4 units ahead, drawn by the light pass:
// the pixels around the middle brighten, the corners and the depth buffer
// stay as they were.
TEST_F(light_queue_test, AQueuedLightBrightensItsPixelsAdditivelyOnBothPaths)
{
    load_lights_txt(std::string(FRAMBECK_ROOT_DIR) + "/Resources/bitmaps/world/lites/lights.txt");
    std::vector<light_rec> recs;
    ASSERT_TRUE(find_named_light("airplane_nav_tail", recs, false));
    ASSERT_EQ(recs.size(), 1u);
    recs[0].word[1] = 0, recs[0].word[2] = 0, recs[0].word[3] = -4;

    for (int path_glsl : {1, 0}) {
        if (path_glsl && !glsl) continue;
        OGL_caps.glsl_avail = path_glsl;
        look_down_minus_z();
        // A depth pattern to keep: the left half at 0.25.
        glDepthMask(GL_TRUE);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, width / 2, height);
        glClearDepth(0.25);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glClearDepth(1.0);
        glDepthMask(GL_FALSE);
        const std::vector<unsigned char> before = read_rgba();
        const std::vector<float> depth_before = read_depth();

        light_stream_default();
        queue_lights(1, recs.data(), 0, &camera);
        draw_queued_lights(1, 1.0f);
        reset_light_queues();
        reset_light_streams();
        keep_shot(path_glsl ? "light_glsl" : "light_processor");

        const std::vector<unsigned char> after = read_rgba();
        EXPECT_EQ(read_depth(), depth_before) << path_glsl;
        // Additive: nothing gets darker, the right of the middle (depth 1)
        // gets brighter, the corners stay.
        int darker = 0;
        for (size_t i = 0; i < after.size(); i += 4)
            for (int k = 0; k < 3; ++k)
                if (after[i + k] < before[i + k]) ++darker;
        EXPECT_EQ(darker, 0) << path_glsl;
        const unsigned char* mid = at(after, width / 2 + 1, height / 2);
        EXPECT_GT(mid[0], at(before, width / 2 + 1, height / 2)[0] + 25) << path_glsl;
        EXPECT_EQ(at(after, 2, 2)[0], at(before, 2, 2)[0]);
        EXPECT_EQ(at(after, width - 3, height - 3)[0], at(before, width - 3, height - 3)[0]);
        EXPECT_GT(lights_dynamic_dir_count.value, 0.0f);
        GLint blend_dst = 0;
        glGetIntegerv(GL_BLEND_DST, &blend_dst);
        EXPECT_EQ(blend_dst, GL_ONE_MINUS_SRC_ALPHA) << "normal blending restored";
        EXPECT_EQ(OGL_current_program, 0u);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// The light shader sizes a billboard like a custom light: half side =
// size x K x (s / 0.6) x d^e, K = 6000^0.56 / 0.56 / 3000, with the shipped
// table's exponent e 0.4 and scale s 0.5.  Seen through an orthographic
// camera (as the aircraft view draws) the glow of the shipped table is a
// soft round spot of that size, brightest in its middle.
TEST_F(light_queue_test, BillboardsAreSoftSpotsSizedByDistanceLikeCustomLights)
{
    if (!glsl) GTEST_SKIP() << "no GLSL";
    load_lights_txt(std::string(FRAMBECK_ROOT_DIR) + "/Resources/bitmaps/world/lites/lights.txt");
    ASSERT_FLOAT_EQ(lights_exponent_near.value, 0.4f);
    ASSERT_FLOAT_EQ(lights_scale_near.value, 0.5f);
    const float K = std::pow(6000.0f, 0.56f) / 0.56f / 3000.0f;
    const float half_view = 10.0f;  // eye units from the middle to the side
    const float px_per_unit = width / (2.0f * half_view);
    struct sizing {
        float size, dist;
    };
    for (const sizing c : {sizing{2.0f, 40.0f}, sizing{4.0f, 40.0f}, sizing{4.0f, 160.0f}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " at " << c.dist);
        std::vector<light_rec> recs;
        // Pointing at the eye (+z), so it shines at full strength.
        ASSERT_TRUE(find_param_light("airplane_landing_glow", {0, 0, 1, 0, c.size}, recs, false));
        ASSERT_EQ(recs.size(), 1u);
        recs[0].word[3] = -c.dist;

        look_down_minus_z();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-half_view, half_view, -half_view, half_view, 0, 1000);
        glMatrixMode(GL_MODELVIEW);
        OGL_camera_ortho(&camera, -half_view, half_view, -half_view, half_view, 0, 1000);
        OGL_camera_assign(&OGL_view_camera, camera);
        const std::vector<unsigned char> before = read_rgba();
        light_stream_default();
        queue_lights(1, recs.data(), 0, &camera);
        draw_queued_lights(1, 1.0f);
        reset_light_queues();
        reset_light_streams();
        keep_shot("light_size_" + std::to_string((int)c.size) + "_" + std::to_string((int)c.dist));
        const std::vector<unsigned char> after = read_rgba();

        const float half_px = c.size * K * (0.5f / 0.6f) * std::pow(c.dist, 0.4f) * px_per_unit;
        auto gain = [&](int x, int y) { return (int)at(after, x, y)[0] - (int)at(before, x, y)[0]; };
        const int cx = width / 2, cy = height / 2;
        // Lit along the middle row and column: the glow fades out at the
        // picture's edge, so somewhat less than the quad's side.
        int row = 0, column = 0;
        for (int i = 0; i < width; ++i) {
            if (gain(i, cy) > 2) ++row;
            if (gain(cx, i) > 2) ++column;
        }
        EXPECT_GT(row, 2.0f * half_px * 0.75f);
        EXPECT_LE(row, 2.0f * half_px + 2.0f);
        EXPECT_NEAR(column, row, 2);
        // Soft: brightest in the middle, faded to well under half of that
        // at 0.6 of the half side, out to the same distance on every side.
        const int peak = std::max({gain(cx, cy), gain(cx - 1, cy), gain(cx, cy - 1), gain(cx - 1, cy - 1)});
        EXPECT_GT(peak, 60);
        int brightest = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) brightest = std::max(brightest, gain(x, y));
        EXPECT_EQ(brightest, peak);
        const int off = (int)std::lround(0.6f * half_px);
        for (const int g : {gain(cx + off, cy), gain(cx - 1 - off, cy), gain(cx, cy + off), gain(cx, cy - 1 - off)}) {
            EXPECT_LT(g, peak / 2);
            EXPECT_GT(g, 0);
        }
    }
}

TEST_F(light_queue_test, CustomLightsDrawTheirTextureAdditively)
{
    light_rec r;
    r.kind = light_custom;
    r.word[3] = -20;
    r.word[4] = 1, r.word[5] = 1, r.word[6] = 1, r.word[7] = 1, r.word[8] = 1;
    r.word[9] = 0, r.word[10] = 0, r.word[11] = 1, r.word[12] = 1;
    TEX_obj* white = tman_get(tman_slot_blank_gray);
    ASSERT_NE(white, nullptr);
    r.tex[0] = r.tex[1] = r.tex[2] = r.tex[3] = white;
    const std::vector<unsigned char> before = read_rgba();
    queue_lights(1, &r, 0, &camera);
    draw_queued_lights(1, 1.0f);
    const std::vector<unsigned char> after = read_rgba();
    EXPECT_GT(at(after, width / 2, height / 2)[1], at(before, width / 2, height / 2)[1] + 40);
    EXPECT_EQ(at(after, 2, 2)[1], at(before, 2, 2)[1]);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
