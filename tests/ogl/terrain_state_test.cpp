// The terrain state: normalising, the render-settings stack, every option
// of the terrain shader family compiled on the real driver, and states
// applied to real pixels with and without GLSL.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "ogl/TEX_obj.h"
#include "ogl/terrain_state.h"
#include "shader_fixture.h"

namespace {

// Option value counts of the terrain family, in combination order.
const int option_counts[21] = {6, 15, 2, 2, 3, 3, 3, 3, 4, 2, 6, 2, 2, 2, 2, 5, 3, 3, 3, 3, 2};

class terrain_test : public shader_test {
protected:
    void SetUp() override
    {
        shader_test::SetUp();
        saved_settings = render_settings;
        render_settings = render_settings_t();
        terrain_state_clear(&state);
        state.projection_type = -1;
    }
    void TearDown() override
    {
        for (int slot : slots) tman_unload(slot);
        render_settings = saved_settings;
        OGL_reset_state();
        shader_test::TearDown();
    }
    // A 2 x 2 texture of one colour (RGBA) in a fixed slot.
    TEX_obj* texture(int slot, unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255)
    {
        auto* p = static_cast<unsigned char*>(std::malloc(16));
        for (int i = 0; i < 16; i += 4) p[i] = r, p[i + 1] = g, p[i + 2] = b, p[i + 3] = a;
        tman_create_from_buffer(slot, 0x42, p, 2, 2, "terrain test");
        slots.push_back(slot);
        return tman_get(slot);
    }
    // Compiles one combination of a family; false when it does not link.
    bool builds(OGL_shader_family* f, const int values[21])
    {
        uint64_t index = OGL_shader_combo_index(f, values);
        return linked(OGL_shader_family_program(f, index));
    }

    terrain_state state;
    render_settings_t saved_settings;
    std::vector<int> slots;
};

// ---------------------------------------------------------------- normalising and settings

TEST_F(terrain_test, normalising_a_state)
{
    TEX_obj* rgba = texture(500, 10, 20, 30, 128);
    auto* p = static_cast<unsigned char*>(std::malloc(12));
    std::memset(p, 90, 12);
    tman_create_from_buffer(501, 0x41, p, 2, 2, "rgb");
    slots.push_back(501);
    TEX_obj* rgb = tman_get(501);

    // A base texture without alpha drops the alpha mode, with alpha keeps it.
    state.base = rgb;
    state.alpha.mode = 1;
    terrain_state_normalize(&state, 1);
    EXPECT_EQ(state.alpha.mode, 0);
    state.base = rgba;
    state.alpha.mode = 1;
    terrain_state_normalize(&state, 1);
    EXPECT_EQ(state.alpha.mode, 1);

    // No night level, no night mode; no alpha, no cut.
    state.nite_mode = 1;
    state.nite_level = 0;
    state.alpha.mode = 0;
    state.cut_mode = 2;
    terrain_state_normalize(&state, 0);
    EXPECT_EQ(state.nite_mode, 0);
    EXPECT_EQ(state.cut_mode, 0);

    // The depth pass strips a state without a cut to a bare one.
    render_settings.output_mode = 1;
    state.normal_map = rgb;
    state.decal[0].texture = rgb;
    state.border_mode = 1;
    terrain_state_normalize(&state, 0);
    EXPECT_EQ(state.normal_map, nullptr);
    EXPECT_EQ(state.texture_mode, 12);
    EXPECT_EQ(state.border_mode, 0);
    EXPECT_EQ(state.decal[0].texture, nullptr);

    // The bypass leaves everything alone.
    shader_bypass_optimizer = 1;
    terrain_state_clear(&state);
    state.alpha.mode = 1;
    state.nite_mode = 2;
    terrain_state_normalize(&state, 1);
    shader_bypass_optimizer = 0;
    EXPECT_EQ(state.alpha.mode, 1);
    EXPECT_EQ(state.nite_mode, 2);
}

TEST_F(terrain_test, render_settings_push_and_pop)
{
    render_settings.lighting_mode = 1;
    render_settings_push();
    render_settings.lighting_mode = 2;
    render_settings_push();
    render_settings.lighting_mode = 0;
    render_settings_pop();
    EXPECT_EQ(render_settings.lighting_mode, 2);
    render_settings_pop();
    EXPECT_EQ(render_settings.lighting_mode, 1);
    render_settings.fog_mode = 1;
    render_settings_pop();  // empty: nothing changes
    EXPECT_EQ(render_settings.lighting_mode, 1);
    EXPECT_EQ(render_settings.fog_mode, 1);
}

TEST_F(terrain_test, describing_a_set_with_only_an_albedo_texture)
{
    texture_set set;
    set.albedo = texture(502, 1, 2, 3);
    std::string text = "x:";
    terrain_state_describe_copy(text, set);
    EXPECT_EQ(text, "x:terrain test/null/null");
}

// ---------------------------------------------------------------- compiles on the driver

// Each option through each of its values, the others at the base
// combination, as the driver reports its GLSL version and forced to 1.20.
TEST_F(terrain_test, every_option_value_links)
{
    ASSERT_TRUE(OGL_caps.glsl_avail);
    for (int version : {OGL_caps.glsl_version, 120}) {
        OGL_shader_forget_all();
        OGL_caps.glsl_version = version;
        OGL_shader_family* f = terrain_shader_family(0);
        for (int option = 0; option < 21; ++option)
            for (int value = 0; value < option_counts[option]; ++value) {
                int values[21] = {};
                values[option] = value;
                EXPECT_TRUE(builds(f, values)) << "option " << f->options[option] << " = " << value << ", GLSL "
                                               << version;
            }
    }
    EXPECT_EQ(log_text().find("====="), std::string::npos) << log_text().substr(0, 4000);
}

// A pairwise-covering set over the options that shade this program's
// drawables: every pair of values of two of them occurs in some program.
TEST_F(terrain_test, pairwise_combinations_of_the_drawing_options_link)
{
    ASSERT_TRUE(OGL_caps.glsl_avail);
    struct parameter {
        int option;
        std::vector<int> values;
    };
    const std::vector<parameter> params = {{1, {0, 4, 12}},     {2, {0, 1}},       {6, {0, 1, 2}},
                                           {7, {0, 1, 2}},      {8, {0, 1, 2, 3}}, {9, {0, 1}},
                                           {10, {0, 1, 2, 3, 4, 5}}, {17, {0, 1, 2}}};
    // Greedy covering: each row takes, parameter by parameter, the value that
    // covers the most pairs not covered yet.
    std::set<std::vector<int>> uncovered;  // {i, vi, j, vj}
    for (size_t i = 0; i < params.size(); ++i)
        for (size_t j = i + 1; j < params.size(); ++j)
            for (int a : params[i].values)
                for (int b : params[j].values)
                    uncovered.insert({static_cast<int>(i), a, static_cast<int>(j), b});
    std::vector<std::vector<int>> rows;
    while (!uncovered.empty()) {
        std::vector<int> row(params.size(), -1);
        const std::vector<int>& seed = *uncovered.begin();
        row[static_cast<size_t>(seed[0])] = seed[1];
        row[static_cast<size_t>(seed[2])] = seed[3];
        for (size_t i = 0; i < params.size(); ++i) {
            if (row[i] != -1) continue;
            int best = params[i].values[0], best_gain = -1;
            for (int v : params[i].values) {
                int gain = 0;
                for (size_t j = 0; j < params.size(); ++j) {
                    if (j == i || row[j] == -1) continue;
                    std::vector<int> key = j < i ? std::vector<int>{static_cast<int>(j), row[j], static_cast<int>(i), v}
                                                 : std::vector<int>{static_cast<int>(i), v, static_cast<int>(j), row[j]};
                    gain += static_cast<int>(uncovered.count(key));
                }
                if (gain > best_gain) best = v, best_gain = gain;
            }
            row[i] = best;
        }
        for (size_t i = 0; i < params.size(); ++i)
            for (size_t j = i + 1; j < params.size(); ++j)
                uncovered.erase({static_cast<int>(i), row[i], static_cast<int>(j), row[j]});
        rows.push_back(row);
    }
    EXPECT_LE(rows.size(), 40u);
    for (int version : {OGL_caps.glsl_version, 120}) {
        OGL_shader_forget_all();
        OGL_caps.glsl_version = version;
        OGL_shader_family* f = terrain_shader_family(0);
        for (const auto& row : rows) {
            int values[21] = {};
            for (size_t i = 0; i < params.size(); ++i) values[params[i].option] = row[i];
            EXPECT_TRUE(builds(f, values)) << "GLSL " << version << " row " << row[0] << row[1] << row[2] << row[3]
                                           << row[4] << row[5] << row[6] << row[7];
        }
    }
}

TEST_F(terrain_test, geometry_mode_2_falls_back_to_the_plain_family_without_the_extension)
{
    if (terrain_geometry_stage_usable()) GTEST_SKIP() << "this driver has a geometry-shader extension";
    state.geom_mode = 2;
    state.texture_mode = 12;
    terrain_state_apply(&state, nullptr);
    EXPECT_TRUE(terrain_shader_family(1)->programs.empty());
    EXPECT_EQ(terrain_shader_family(0)->programs.size(), 1u);
    EXPECT_NE(log_text().find("no geometry-shader extension"), std::string::npos);
}

// ---------------------------------------------------------------- pixels

class terrain_pixels_test : public terrain_test {
protected:
    void SetUp() override
    {
        terrain_test::SetUp();
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const GLfloat pos[4] = {0.3f, 1.0f, 0.4f, 0.0f};
        const GLfloat diffuse[4] = {0.8f, 0.75f, 0.7f, 1.0f};
        const GLfloat ambient[4] = {0.15f, 0.1f, 0.2f, 1.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, pos);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    }
    // A quad over the whole window, its texture coordinates over [0, 1].
    void quad(bool keep_colour = true)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0), glVertex2f(-1, -1);
        glTexCoord2f(1, 0), glVertex2f(1, -1);
        glTexCoord2f(1, 1), glVertex2f(1, 1);
        glTexCoord2f(0, 1), glVertex2f(-1, 1);
        glEnd();
        (void)keep_colour;
    }
    std::vector<unsigned char> frame()
    {
        std::vector<unsigned char> p(static_cast<size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }
    // Draws the state with GLSL and without; the largest channel difference.
    int glsl_against_fixed(std::vector<unsigned char>* glsl_frame = nullptr)
    {
        EXPECT_EQ(terrain_state_apply(&state, nullptr), 1);
        quad();
        std::vector<unsigned char> a = frame();
        terrain_state_end(&state, 1);
        OGL_caps.glsl_avail = 0;
        EXPECT_EQ(terrain_state_apply(&state, nullptr), 0);
        quad();
        std::vector<unsigned char> b = frame();
        terrain_state_end(&state, 1);
        OGL_caps.glsl_avail = 1;
        set_gl_state(1, 0, 1, 0, 1, 1);
        if (glsl_frame) *glsl_frame = a;
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
        return worst;
    }
};

TEST_F(terrain_pixels_test, a_lit_textured_quad_matches_the_fixed_function_set_up)
{
    ASSERT_TRUE(OGL_caps.glsl_avail);
    // A 2 x 2 texture of four colours.
    auto* p = static_cast<unsigned char*>(std::malloc(16));
    const unsigned char texels[16] = {255, 255, 255, 255, 200, 40, 10, 255, 20, 180, 250, 255, 90, 90, 90, 255};
    std::memcpy(p, texels, 16);
    tman_create_from_buffer(510, 0x42, p, 2, 2, "four colours");
    slots.push_back(510);
    state.base = tman_get(510);
    state.texture_mode = 0;
    render_settings.lighting_mode = 1;
    render_settings.num_lights_plus_one = 1;
    std::vector<unsigned char> shaded;
    EXPECT_LE(glsl_against_fixed(&shaded), 8);
    // All four texels show, lit: the lit white texel is neither black nor white.
    const unsigned char* white = &shaded[(64 * width + 64) * 4];
    EXPECT_GT(white[0], 100);
    EXPECT_LT(white[0], 250);
    const unsigned char* red = &shaded[(64 * width + 192) * 4];
    EXPECT_GT(red[0], red[1] + 50);
}

TEST_F(terrain_pixels_test, texture_mode_12_draws_the_current_colour_and_binds_no_base)
{
    state.texture_mode = 12;
    terrain_state_apply(&state, nullptr);
    glColor4f(0.2f, 0.6f, 0.4f, 1.0f);
    quad();
    unsigned char px[4];
    read_pixel(128, 128, px);
    EXPECT_NEAR(px[0], 51, 2);
    EXPECT_NEAR(px[1], 153, 2);
    EXPECT_NEAR(px[2], 102, 2);
    OGL_shader_family* f = terrain_shader_family(0);
    ASSERT_EQ(f->programs.size(), 1u);
    EXPECT_EQ(f->programs.begin()->second->cache[14].kind, 0);  // "tex_base" never set
}

TEST_F(terrain_pixels_test, the_lit_texture_is_added_at_night)
{
    state.base = texture(520, 100, 0, 0);
    state.nite = texture(521, 0, 128, 0);
    state.texture_mode = 0;
    state.nite_mode = 1;
    state.nite_level = 1;
    std::vector<unsigned char> shaded;
    EXPECT_LE(glsl_against_fixed(&shaded), 8);
    const unsigned char* px = &shaded[(128 * width + 128) * 4];
    EXPECT_NEAR(px[0], 100, 3);
    EXPECT_NEAR(px[1], 128, 3);
    EXPECT_NEAR(px[2], 0, 3);
    // By day the lit texture adds nothing.
    state.nite_level = 0;
    terrain_state_normalize(&state, 0);
    terrain_state_apply(&state, nullptr);
    quad();
    unsigned char day[4];
    read_pixel(128, 128, day);
    EXPECT_NEAR(day[1], 0, 3);
}

TEST_F(terrain_pixels_test, a_state_without_its_textures_binds_the_grey_placeholder)
{
    state.texture_mode = 0;
    state.nite_mode = 1;
    state.nite_level = 1;
    {
        terrain_units units;
        EXPECT_EQ(terrain_state_apply(&state, &units), 1);
        EXPECT_EQ(units.base_units, 4);
        EXPECT_EQ(units.next_unit, 8);
        EXPECT_EQ(units.coord_units & 1u, 1u);
        // Both textures sample with unit 0's coordinates.
        EXPECT_EQ(units.day_coord_unit, 0);
        EXPECT_EQ(units.lit_coord_unit, 0);
    }
    EXPECT_EQ(REN_cached_texture(0), 3);
    EXPECT_EQ(REN_cached_texture(8), 3);
    terrain_state_end(&state, 1);
    // Fixed function: the lit texture on the unit after the base, fed by its
    // own coordinates; without a lit texture none.
    OGL_caps.glsl_avail = 0;
    terrain_units units;
    EXPECT_EQ(terrain_state_apply(&state, &units), 0);
    EXPECT_EQ(units.day_coord_unit, 0);
    EXPECT_EQ(units.lit_coord_unit, 1);
    state.nite_mode = 0;
    terrain_state_apply(&state, &units);
    EXPECT_EQ(units.lit_coord_unit, -1);
    terrain_state_end(&state, 1);
    OGL_caps.glsl_avail = 1;
}

}  // namespace
