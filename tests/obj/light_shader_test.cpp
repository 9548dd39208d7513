// The light state: the 21 "lights/" tunables, the uniform values computed
// from them, and our two shader files compiled, linked and fed on the
// context.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "obj/light_fixture.h"
#include "ogl/ui_palette.h"

namespace {

// Saves the tunables a test changes and puts them back.
struct tunable_guard {
    // Pairs each variable's address with the value it had at construction, so the variables have
    // to outlive the guard.
    std::vector<std::pair<stat_var*, float>> saved;
    // Build the guard before the first write to a listed tunable, because it records whatever
    // value is there at that moment. A tunable left out of the list keeps its changed value after
    // the test.
    explicit tunable_guard(std::initializer_list<stat_var*> vars)
    {
        for (stat_var* v : vars) saved.push_back({v, v->value});
    }
    // Restoring in the destructor also covers a failed ASSERT_, which returns from the test body
    // early.
    ~tunable_guard()
    {
        for (auto& s : saved) s.first->value = s.second;
    }
};

// Looks a tunable up by its full name in the pending list and then in the lists of kinds 0 to 7.
// Returns null when no entry matches.
const stat_var* registered(const std::string& name)
{
    // A local copy, so appending the other lists leaves the registry itself unchanged.
    std::vector<stat_var*> all = stat_registry_pending();
    for (int kind = 0; kind < 8; ++kind)
        for (stat_var* v : stat_registry_kind(kind)) all.push_back(v);
    for (stat_var* v : all)
        if (name == v->name) return v;
    return nullptr;
}

TEST(light_tunables, TheTwentyOneAreRegisteredWithTheirDefaultsAndKinds)
{
    const struct {
        const char* name;
        float value;
        int kind;
    } table[] = {{"lights/srgb_gamma", 2.2f, 5},       {"lights/use_srgb", 1, 5},
                 {"lights/fat_omni_cutoff", 0.707f, 5}, {"lights/dynamic_dir_count", 0, 2},
                 {"lights/dynamic_spill_count", 0, 2}, {"lights/bloom_for_zoom", 0.5f, 5},
                 {"lights/bloom_near", 100, 5},        {"lights/bloom_far", 3000, 5},
                 {"lights/dist_near", 200, 5},         {"lights/dist_far", 4000, 5},
                 {"lights/exponent_near", 0.38f, 5},   {"lights/exponent_far", 0.44f, 5},
                 {"lights/scale_near", 0.41f, 5},      {"lights/scale_far", 0.6f, 5},
                 {"lights/mix_big", 64, 5},            {"lights/mix_small", 16, 5},
                 {"lights/mix_weather_rain", 0, 5},    {"lights/mix_weather_fog", 0, 5},
                 {"lights/hdr_mix", 0.7f, 5},          {"lights/kill_dynamic_billboards", 0, 5},
                 {"lights/kill_dynamic_spill", 0, 5}};
    // The count and the table work together: the table proves that its 21 names exist, and the
    // count proves that there is no further "lights/" name beside them.
    int count = 0;
    std::vector<stat_var*> all = stat_registry_pending();
    for (int kind = 0; kind < 8; ++kind)
        for (stat_var* v : stat_registry_kind(kind)) all.push_back(v);
    // The aircraft drawing registers "lights/3d/..." and "lights/spill_scale"
    // of its own.
    for (stat_var* v : all) {
        const std::string name = v->name;
        // rfind with position 0 can match only at the start of the string, which makes it a prefix
        // test.
        if (name.rfind("lights/", 0) == 0 && name.rfind("lights/3d/", 0) != 0 && name != "lights/spill_scale")
            ++count;
    }
    EXPECT_EQ(count, 21);
    for (const auto& row : table) {
        const stat_var* v = registered(row.name);
        ASSERT_NE(v, nullptr) << row.name;
        if (row.kind != 2) {  // counters move
            EXPECT_FLOAT_EQ(*v->float_ptr, row.value) << row.name;
        }
        EXPECT_EQ(v->kind, row.kind) << row.name;
    }
}

TEST(light_tunables, UniformValuesFollowTheTunablesTheNightAndTheScale)
{
    // Only the weather loop at the end writes tunables, and these are the two it writes.
    tunable_guard guard({&lights_mix_weather_rain, &lights_mix_weather_fog});
    light_uniform_values u;

    light_uniforms_compute(1, 1, 1, false, &u);
    // The pair is a factor and an offset that map distance to 0..1: 1 / (4000 - 200) and -200 /
    // 3800, so 200 gives 0 and 4000 gives 1.
    EXPECT_FLOAT_EQ(u.light_range[0], 1.0f / 3800);
    EXPECT_FLOAT_EQ(u.light_range[1], -200.0f / 3800);
    // Bloom runs the other way, from 1 at distance 100 down to 0 at 3000, so the two end points
    // are checked instead of the coefficients.
    EXPECT_FLOAT_EQ(u.bloom_range[0] * 100 + u.bloom_range[1], 1.0f);
    EXPECT_NEAR(u.bloom_range[0] * 3000 + u.bloom_range[1], 0.0f, 1e-6);
    // From mix_small 16 and mix_big 64: 16 maps to 0 and 64 to 1, over a span of 48.
    EXPECT_FLOAT_EQ(u.mix_scale[0], 1.0f / 48);
    EXPECT_FLOAT_EQ(u.mix_scale[1], -16.0f / 48);
    EXPECT_FLOAT_EQ(u.fog[0], 0);
    EXPECT_FLOAT_EQ(u.fog[1], 1);
    EXPECT_FLOAT_EQ(u.gamma[0], 1);
    EXPECT_FLOAT_EQ(u.gamma[1], 2.2f);
    // The last flag swaps the gamma pair: the 2.2 moves from the second place to the first, and
    // the other place holds a neutral 1.
    light_uniforms_compute(1, 1, 1, true, &u);
    EXPECT_FLOAT_EQ(u.gamma[0], 2.2f);
    EXPECT_FLOAT_EQ(u.gamma[1], 1);

    // Scale: s = 1 + (scale - 1) x hdr_mix, kept between 1 and scale.
    for (auto c : {std::pair<float, float>{1, 1}, {3, 2.4f}, {0.5f, 0.65f}, {1.5f, 1.35f}}) {
        light_uniforms_compute(1, 1, c.first, false, &u);
        // For scale 3, s = 1 + 2 x 0.7 = 2.4; for 0.5, s = 1 - 0.5 x 0.7 = 0.65. The near and far
        // scales are multiplied by the same s.
        EXPECT_FLOAT_EQ(u.light_scale[0], 0.41f * c.second) << c.first;
        EXPECT_FLOAT_EQ(u.light_scale[1], 0.6f * c.second) << c.first;
    }
    // Night values at or below 0 become -1 instead of 0, values above 1 are cut to 1, and those
    // between pass unchanged.
    for (auto c : {std::pair<float, float>{0, -1}, {-2, -1}, {5, 1}, {0.25f, 0.25f}, {1, 1}}) {
        light_uniforms_compute(1, c.first, 1, false, &u);
        EXPECT_FLOAT_EQ(u.percent_night, c.second) << c.first;
    }
    // Rain and fog are divided by their sum only when it exceeds 1: 0.8 + 0.6 = 1.4 is scaled
    // down, 0.2 + 0.3 = 0.5 stays.
    const struct {
        float rain, fog, out_rain, out_fog;
    } weather[] = {{0.8f, 0.6f, 0.8f / 1.4f, 0.6f / 1.4f}, {0.2f, 0.3f, 0.2f, 0.3f}, {0, 0, 0, 0}};
    for (const auto& w : weather) {
        lights_mix_weather_rain.value = w.rain;
        lights_mix_weather_fog.value = w.fog;
        light_uniforms_compute(1, 1, 1, false, &u);
        EXPECT_FLOAT_EQ(u.weather[0], w.out_rain) << w.rain;
        EXPECT_FLOAT_EQ(u.weather[1], w.out_fog) << w.rain;
    }
}

TEST(light_tunables, TintFollowsThePalettesDisplayAdjustment)
{
    // The palette fields are not stat_var objects, so tunable_guard can't hold them. The loop uses
    // only EXPECT_ checks, which don't return, so the restoring lines at the end are reached.
    const float saved_desaturation = ui_palette.desaturation;
    const int saved_monochrome = ui_palette.monochrome;
    // Green and blue are 1 - 2 x desaturation, not below 0: 0.25 gives 0.5 and 0.8 gives 0.
    // Monochrome gives pure green, but only while desaturation is 0, as the last row shows.
    const struct {
        float desaturation;
        int monochrome;
        float r, g, b;
    } table[] = {{0, 0, 1, 1, 1}, {0.25f, 0, 1, 0.5f, 0.5f}, {0.8f, 0, 1, 0, 0}, {0, 1, 0, 1, 0}, {0.25f, 1, 1, 0.5f, 0.5f}};
    for (const auto& row : table) {
        ui_palette.desaturation = row.desaturation;
        ui_palette.monochrome = row.monochrome;
        light_uniform_values u;
        light_uniforms_compute(0.75f, 1, 1, false, &u);
        EXPECT_FLOAT_EQ(u.rgba_tinting[0], row.r);
        EXPECT_FLOAT_EQ(u.rgba_tinting[1], row.g);
        EXPECT_FLOAT_EQ(u.rgba_tinting[2], row.b);
        // The first argument passes straight into the tint's alpha.
        EXPECT_FLOAT_EQ(u.rgba_tinting[3], 0.75f);
    }
    ui_palette.desaturation = saved_desaturation;
    ui_palette.monochrome = saved_monochrome;
}

using light_shader_test = light_draw_test;

TEST_F(light_shader_test, LightParamsLineSetsTheDistanceRange)
{
    // Loading the table overwrites these tunables, so the guard has to come before
    // load_lights_txt.
    tunable_guard guard({&lights_exponent_near, &lights_exponent_far, &lights_scale_near, &lights_scale_far,
                         &lights_dist_near, &lights_dist_far});
    // The text mixes CRLF and LF line ends, so the loader has to accept both.
    root.write("lites/params.txt", "I\r\n850 version\r\nLIGHT_SPECS\r\n\r\nTEXTURE atlas.png\nLIGHT_PARAMS 2.0 1.5\n"
                                   "X_DIVISIONS 4\nY_DIVISIONS 4\n"
                                   "BILLBOARD_HW a 1 1 1 1 1 4 0 0 0 0 0 0 0 0 0 1\n");
    load_lights_txt("lites/params.txt");
    light_uniform_values u;
    light_uniforms_compute(1, 1, 1, false, &u);
    // These two values correspond to a near distance of 1000 and a far one of 2000: 1 / (2000 -
    // 1000) and -1000 / 1000.
    EXPECT_FLOAT_EQ(u.light_range[0], 1.0f / 1000);
    EXPECT_FLOAT_EQ(u.light_range[1], -1.0f);
    EXPECT_FLOAT_EQ(u.light_exp[0], 2.0f);
    EXPECT_FLOAT_EQ(u.light_scale[1], 1.5f);
}

TEST_F(light_shader_test, OurShaderFilesCompileLinkAndTakeTheirUniforms)
{
    if (!OGL_caps.glsl_avail) GTEST_SKIP() << "no GLSL on this context";
    // Both modes the set-up chooses from compile on any context; mode 2 is
    // bound only where sRGB framebuffers exist.
    for (int mode : {0, 2}) {
        OGL_shader_program* p = light_shader_family() ? OGL_shader_family_get(light_shader_family(), light_shader_combo(mode))
                                                      : nullptr;
        ASSERT_NE(p, nullptr);
        // Starts at 0 so that a query which writes nothing counts as a failed link.
        GLint ok = 0;
        OGL_caps.glGetObjectParameterivARB(p->program, GL_OBJECT_LINK_STATUS_ARB, &ok);
        EXPECT_TRUE(ok) << "DECODE_MODE " << mode;
        EXPECT_EQ(p->prefix.find("#version"), std::string::npos);
        EXPECT_NE(p->prefix.find("#define DECODE_MODE " + std::to_string(mode)), std::string::npos) << p->prefix;
    }
    EXPECT_EQ(log_text().find("ERROR"), std::string::npos) << log_text();
    // Leaving out the first letter catches both "Error" and "error"; the check above covers the
    // all-capitals form.
    EXPECT_EQ(log_text().find("rror"), std::string::npos) << log_text();

    // The set-up binds the program of the framebuffer's mode and fills the
    // uniforms in their places.
    light_shader_setup(1.0f, 0.0f, 3.0f, &camera);
    const bool srgb = srgb_framebuffer_active();
    const uint64_t combo = light_shader_combo(srgb ? 2 : 0);
    const GLhandleARB program = OGL_shader_family_program(light_shader_family(), combo);
    EXPECT_EQ(OGL_current_program, program);
    auto value = [&](const char* name, int n) {
        // A uniform the program doesn't have leaves NaN here, which equals nothing, so the checks
        // below fail instead of comparing stale numbers. Four floats leave room for a whole vec4
        // before the cut to n.
        std::vector<float> v(4, NAN);
        GLint loc = OGL_caps.glGetUniformLocationARB(program, name);
        if (loc != -1) OGL_caps.glGetUniformfvARB(program, loc, v.data());
        v.resize(static_cast<size_t>(n));
        return v;
    };
    EXPECT_FLOAT_EQ(value("u_light_range", 2)[0], 1.0f / 3800);
    EXPECT_FLOAT_EQ(value("u_light_range", 2)[1], -200.0f / 3800);
    // The night argument 0 arrives as -1, and the scale argument 3 as the factor 2.4 in the next
    // check.
    EXPECT_FLOAT_EQ(value("u_percent_night", 1)[0], -1.0f);
    EXPECT_FLOAT_EQ(value("u_light_scale", 2)[0], 0.41f * 2.4f);
    EXPECT_FLOAT_EQ(value("u_scale", 3)[2], 4.0f);
    GLint blend_dst = 0, depth_mask = 1;
    glGetIntegerv(GL_BLEND_DST, &blend_dst);
    glGetIntegerv(GL_DEPTH_WRITEMASK, &depth_mask);
    // A destination factor of one keeps what is already in the framebuffer and adds the light to
    // it.
    EXPECT_EQ(blend_dst, GL_ONE);
    EXPECT_EQ(depth_mask, GL_FALSE);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(glIsEnabled(GL_FRAMEBUFFER_SRGB) != 0, srgb);
    // The set-up leaves sRGB encoding switched on, so it is turned off here before later drawing
    // on the same context.
    if (srgb) OGL_core.glDisable(GL_FRAMEBUFFER_SRGB);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
