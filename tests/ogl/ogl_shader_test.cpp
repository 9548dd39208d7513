// Shader families: combination indices, include expansion, the prefixes and
// compiles of the program's own shader files on the real driver, the
// uniform cache, reloading, and the legacy shader against the fixed-function
// pipeline on real pixels.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/sys_services.h"
#include "base/xmap.h"
#include "shader_fixture.h"

namespace {

// ---------------------------------------------------------------- combinations

TEST(shader_combo, mixed_radix_index_and_decode)
{
    // The lists have no length, so a null entry ends each one, as {nullptr, 0} ends the options
    // below.
    static const char* const none[] = {nullptr};
    static const shader_option options[] = {{"A", 2}, {"B", 3}, {"C", 5}, {nullptr, 0}};
    // Only the index arithmetic is used on this family. Nothing is bound, so the test needs no GL
    // context.
    OGL_shader_family f(shader_family_desc{"v", nullptr, "f", none, none, options, nullptr});
    // The first option varies fastest, so the index is a + 2b + 6c. The last row gives 1 + 2*2 +
    // 4*6 = 29, the highest of the 2*3*5 = 30 combinations.
    struct {
        int a, b, c;
        uint64_t index;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 2}, {1, 2, 0, 5}, {0, 0, 1, 6}, {1, 2, 4, 29}};
    for (auto& k : cases) {
        int values[3] = {k.a, k.b, k.c};
        EXPECT_EQ(OGL_shader_combo_index(&f, values), k.index) << k.a << k.b << k.c;
        // No option can have the value -1, so a slot the decode leaves unwritten fails the checks
        // below.
        int back[3] = {-1, -1, -1};
        OGL_shader_combo_decode(&f, k.index, back);
        EXPECT_EQ(back[0], k.a);
        EXPECT_EQ(back[1], k.b);
        EXPECT_EQ(back[2], k.c);
    }
}

// ---------------------------------------------------------------- includes

class shader_include_test : public root_folder_test {
protected:
    // Runs the include expansion on one file without the GL driver. The 10 is the number of nested
    // levels allowed, which the self-including test below counts on.
    std::string expand(const std::string& name)
    {
        text_reader r("Resources/shaders/" + name);
        std::string text;
        OGL_shader_load_text(r, text, 10);
        return text;
    }
    void shader(const std::string& name, const std::string& text) { dir.write("Resources/shaders/" + name, text); }
};

TEST_F(shader_include_test, nested_includes_are_expanded_in_place)
{
    // The leaf is reached twice, once through mid.glsl and once directly, which must not be taken
    // for a loop. The directives also stand in the middle of lines, and the text on both sides of
    // them has to survive.
    shader("top.glsl", "A\n#include \"mid.glsl\"\nB #include \"leaf.glsl\" C\n");
    shader("mid.glsl", "M1 #include \"leaf.glsl\" M2");
    shader("leaf.glsl", "L");
    EXPECT_EQ(expand("top.glsl"), "A\nM1 L M2\nB L C\n");
}

TEST_F(shader_include_test, a_file_that_includes_itself_stops_after_ten_levels)
{
    shader("self.glsl", "x #include \"self.glsl\" y");
    std::string text = expand("self.glsl");
    // Built from the inside out. The innermost copy keeps its directive unexpanded because the
    // levels have run out, and each of the ten expansions wraps it in one more "x" and "y", giving
    // eleven of each.
    std::string expected = "x #include \"self.glsl\" y";
    for (int i = 0; i < 10; ++i) expected = "x " + expected + " y";
    EXPECT_EQ(text, expected);
    EXPECT_NE(log_text().find("Aborted #include directive because self.glsl is part of an include-infinite loop, or "
                              "at least too many includes."),
              std::string::npos);
}

TEST_F(shader_include_test, missing_files_and_unclosed_names)
{
    // The file that can't be found comes first, so the test also shows that its directive stays in
    // the text as written and that the scan goes on to expand the next one.
    shader("missing.glsl", "a #include \"nothere.glsl\" b #include \"leaf.glsl\"");
    shader("leaf.glsl", "L");
    EXPECT_EQ(expand("missing.glsl"), "a #include \"nothere.glsl\" b L");
    EXPECT_NE(log_text().find("Aborted #include because the file nothere.glsl does not exist or could not be opened."),
              std::string::npos);

    // No closing quote: nothing after it is expanded, the earlier ones are.
    shader("open.glsl", "#include \"leaf.glsl\" x #include \"leaf.glsl");
    EXPECT_EQ(expand("open.glsl"), "L x #include \"leaf.glsl");
    EXPECT_NE(log_text().find("Aborted #include directive because there was no closign quote."), std::string::npos);
}

// ---------------------------------------------------------------- compiles on the driver

// The prefixes the program gives each stage, checked on what it really
// hands the driver.
TEST_F(shader_test, stage_prefixes_follow_the_glsl_version)
{
    ASSERT_TRUE(OGL_caps.glsl_avail);
    for (int version : {100, 120}) {
        // Programs already built would keep the source of the earlier version. Forgetting them
        // makes the bind below compile again under the version set on the next line.
        OGL_shader_forget_all();
        OGL_caps.glsl_version = version;
        // The first and third arguments switch fog and lighting off, so 1 there becomes FOG 0 and
        // LIT 0 in the prefix checked below.
        OGL_legacy_shader_bind(1, 0, 1, 0, 1, 1);
        GLhandleARB program = OGL_current_program;
        ASSERT_NE(program, 0u);
        GLhandleARB shaders[4];
        GLsizei n = 0;
        OGL_caps.glGetAttachedObjectsARB(program, 4, &n, shaders);
        ASSERT_EQ(n, 2);
        for (GLsizei i = 0; i < n; ++i) {
            // A longer source would be cut to fit the buffer, which does no harm here because the
            // checked prefix stands at the front.
            char source[16384];
            GLsizei len = 0;
            OGL_caps.glGetShaderSourceARB(shaders[i], sizeof source, &len, source);
            std::string s(source, static_cast<size_t>(len));
            // Searching backwards from position 0 can match only at the very start. Comparing the
            // two truths checks both ways: the line must be there for 120 and must be missing for
            // 100.
            EXPECT_EQ(s.rfind("#version 120\n", 0) == 0, version == 120) << version;
            // The string stops before the value of LIMITED, so either setting passes.
            EXPECT_NE(s.find("#define APL 0\n#define IBM 1\n#define LIN 0\n#define LIMITED "), std::string::npos);
            EXPECT_NE(s.find("#define HAS_GSHADER 0\n"), std::string::npos);
            EXPECT_NE(s.find("#define FOG 0\n#define NUM_TU 0\n#define GAMMA 0\n#define LIT 0\n#define TONE_MAPPING 0\n"),
                      std::string::npos);
        }
    }
}

// Every one of the 48 legacy combinations compiles and links, as the driver
// reports its GLSL version and forced to 1.20.
TEST_F(shader_test, every_legacy_combination_links)
{
    ASSERT_TRUE(OGL_caps.glsl_avail);
    // The braces copy the driver's version before the body overwrites it, so the first pass really
    // runs with the reported value.
    for (int version : {OGL_caps.glsl_version, 120}) {
        OGL_shader_forget_all();
        OGL_caps.glsl_version = version;
        OGL_shader_family* f = OGL_legacy_shader_family();
        // The options have 2, 3, 2, 2 and 2 values (FOG, NUM_TU, GAMMA, LIT, TONE_MAPPING), and
        // 2*3*2*2*2 = 48. An added option or value changes this bound and the size check below.
        for (uint64_t index = 0; index < 48; ++index) {
            OGL_shader_family_bind(f, index);
            EXPECT_TRUE(linked(OGL_shader_family_program(f, index))) << "combination " << index;
            int values[5];
            OGL_shader_combo_decode(f, index, values);
            // A location of -1 means the linked program has no such active uniform. Uniform 0
            // needs one texture unit, uniform 1 needs two and uniform 2 needs GAMMA. Index 10, for
            // instance, decodes to NUM_TU 2 and GAMMA 1 (2*2 + 6*1), so all three must exist.
            EXPECT_EQ(OGL_shader_family_uniform(f, index, 0) != -1, values[1] > 0) << index;
            EXPECT_EQ(OGL_shader_family_uniform(f, index, 1) != -1, values[1] > 1) << index;
            EXPECT_EQ(OGL_shader_family_uniform(f, index, 2) != -1, values[2] == 1) << index;
        }
        EXPECT_EQ(f->programs.size(), 48u);
    }
    // A failed shader is logged under a heading framed by "=====", so its absence shows that no
    // failure was reported in either pass.
    EXPECT_EQ(log_text().find("====="), std::string::npos) << log_text();
}

// ---------------------------------------------------------------- uniform cache

struct uniform_counter {
    // The driver entry point is a plain function pointer with no room for an object, so the count
    // and the real function have to be static.
    static inline int calls = 0;
    static inline PFNGLUNIFORM1FARBPROC real = nullptr;
    // The signature and APIENTRY must match the driver's function, because this one takes its
    // place in OGL_caps.
    static void APIENTRY call(GLint loc, GLfloat v)
    {
        ++calls;
        // The value still goes to the driver, so the program's real state agrees with what the
        // cache holds.
        real(loc, v);
    }
};

TEST_F(shader_test, a_uniform_set_to_its_cached_value_costs_no_call_until_a_reload)
{
    OGL_shader_family* f = OGL_legacy_shader_family();
    const int values[5] = {0, 1, 1, 0, 0};  // GAMMA 1 uses "u_gamma"
    uint64_t index = OGL_shader_combo_index(f, values);
    // A uniform call acts on the program in use, so the bind has to come before any of the sets.
    OGL_shader_family_bind(f, index);
    ASSERT_NE(OGL_shader_family_uniform(f, index, 2), -1);

    uniform_counter::real = OGL_caps.glUniform1fARB;
    uniform_counter::calls = 0;
    // Swapped in only after the bind, so calls made while compiling and binding are not counted.
    OGL_caps.glUniform1fARB = &uniform_counter::call;
    OGL_shader_family_set_1f(f, index, 2, 2.2f);
    OGL_shader_family_set_1f(f, index, 2, 2.2f);
    EXPECT_EQ(uniform_counter::calls, 1);
    OGL_shader_family_set_1f(f, index, 2, 1.8f);
    EXPECT_EQ(uniform_counter::calls, 2);

    // Binding the current program again costs nothing either.
    GLhandleARB current = OGL_current_program;
    OGL_shader_family_bind(f, index);
    EXPECT_EQ(OGL_current_program, current);

    // The reload is started through the developer menu's own entry, found by its label. Linking a
    // program again resets its uniforms, so the cached 1.8 no longer holds and the same value must
    // be sent once more, as the third call.
    for (dev_action* a = dev_action_list; a; a = a->next)
        if (std::string(a->label) == "Reload Pixel Shaders...") a->callback();
    // Puts the program in use directly through the driver, so the set that follows has a current
    // program to act on after the reload.
    OGL_caps.glUseProgramObjectARB(OGL_current_program);
    OGL_shader_family_set_1f(f, index, 2, 1.8f);
    EXPECT_EQ(uniform_counter::calls, 3);
    OGL_caps.glUniform1fARB = uniform_counter::real;

    // An integer of the same bits is another kind: it is set.
    OGL_shader_family_set_1i(f, index, 0, 0);
    // The counter sees only the float entry point, so the cache entry itself is checked. Kind 1 is
    // what an integer set leaves there.
    EXPECT_EQ(f->programs[index]->cache[0].kind, 1);
}

// ---------------------------------------------------------------- reloading a broken shader

struct alert_record {
    // Static because the hook is a plain function. These values outlive a test, so the fixture has
    // to clear them.
    static inline std::vector<std::string> lines;
    static inline std::vector<int> kinds;
    static inline std::string repair_path;
    static inline std::string repair_text;
    static void hook(int, const char* l1, const char* l2, const char* l3, const char* l4, int kind,
                     const std::string&)
    {
        // The lines are replaced at each alert while the kinds pile up, so the size of kinds is
        // the number of alerts shown.
        lines = {l1, l2, l3, l4};
        kinds.push_back(kind);
        // The developer mends the shader while the alert is up.
        if (!repair_path.empty()) {
            // The file is written and closed before the hook returns, since the program tries the
            // shader again once the alert is over.
            FILE* f = std::fopen(repair_path.c_str(), "wb");
            std::fwrite(repair_text.data(), 1, repair_text.size(), f);
            std::fclose(f);
        }
    }
};

// Catches alerts in alert_record in place of the real screen. The hook and the flag are globals,
// so both are saved here and put back in TearDown.
class shader_reload_test : public shader_test {
protected:
    void SetUp() override
    {
        shader_test::SetUp();
        saved_hook = alert_screen_hook;
        saved_ready = app_flags[flag_ui_ready];
        alert_screen_hook = &alert_record::hook;
        app_flags[flag_ui_ready] = 1;
        alert_record::lines.clear();
        alert_record::kinds.clear();
        // Read while the file is still intact. It serves both as the base for the broken version
        // and as the text of the repair.
        good = dir.read("Resources/shaders/legacy.glsl");
    }
    void TearDown() override
    {
        alert_screen_hook = saved_hook;
        app_flags[flag_ui_ready] = saved_ready;
        // A path left behind would make a later alert write into the folder of a finished test.
        alert_record::repair_path.clear();
        shader_test::TearDown();
    }
    // Starts from the saved good text and not from the file on disk, so calling it twice does not
    // add the bad line twice.
    void break_legacy() { dir.write("Resources/shaders/legacy.glsl", good + "\nthis is not GLSL;\n"); }
    static void reload_action()
    {
        for (dev_action* a = dev_action_list; a; a = a->next)
            if (std::string(a->label) == "Reload Pixel Shaders...") a->callback();
    }

    decltype(alert_screen_hook) saved_hook;
    int saved_ready = 0;
    std::string good;
};

TEST_F(shader_reload_test, a_failed_reload_is_an_error_and_the_mended_file_compiles_on_the_retry)
{
    OGL_legacy_shader_bind(0, 1, 0, 3, 0, 0);
    GLhandleARB program = OGL_current_program;
    break_legacy();
    // The repair must be in place before the reload, because the alert that uses it comes up
    // during the reload.
    alert_record::repair_path = dir.path() + "Resources/shaders/legacy.glsl";
    alert_record::repair_text = good;
    reload_action();

    // Exactly one entry means that the retry worked. A second failure would have added another.
    ASSERT_EQ(alert_record::kinds, std::vector<int>{1});
    EXPECT_EQ(alert_record::lines[0], "There was a problem processing a GLSL pixel shader.");
    EXPECT_EQ(alert_record::lines[1], "You may need to rerun the installer or update your graphics drivers.");
    // Both stages come from the same file, so its name appears twice.
    EXPECT_EQ(alert_record::lines[2], "Resources/shaders/legacy.glsl");
    EXPECT_EQ(alert_record::lines[3], "Resources/shaders/legacy.glsl");
    std::string log = log_text();
    EXPECT_NE(log.find("=====Resources/shaders/legacy.glsl=====\n   (prefix:\n#define APL 0\n"), std::string::npos);
    EXPECT_NE(log.find("#define FOG 1\n#define NUM_TU 1\n#define GAMMA 0\n#define LIT 1\n#define TONE_MAPPING "
                       "0\nend prefix)\n"),
              std::string::npos);
    // The program object stays; after the retry it links again.
    EXPECT_EQ(OGL_legacy_shader_family()->programs.begin()->second->program, program);
    EXPECT_TRUE(linked(program));
}

TEST_F(shader_reload_test, in_test_mode_a_failed_reload_is_logged_once_and_the_program_goes_on)
{
    OGL_legacy_shader_bind(0, 0, 1, 0, 0, 0);
    break_legacy();
    // Set after the bind, so only the reload runs in test mode.
    cmdline_map["--fps_test"] = "";
    // No repair path is set, so the file stays broken. That this call returns at all shows that
    // test mode does not wait for a mended shader.
    reload_action();
    EXPECT_TRUE(alert_record::kinds.empty());  // only logged in test mode
    std::string log = log_text();
    size_t first = log.find("There was a problem processing a GLSL pixel shader.");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("There was a problem processing a GLSL pixel shader.", first + 1), std::string::npos);
}

// ---------------------------------------------------------------- legacy shader on pixels

class legacy_pixels_test : public shader_test {
protected:
    void SetUp() override
    {
        shader_test::SetUp();
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // With an identity model-view, the quad from -1 to 1 at z = -7 fills the whole viewport
        // and lies between the near and far planes.
        glOrtho(-1, 1, -1, 1, 1, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_CULL_FACE);
        // One directional light at an angle, a coloured material.
        const GLfloat pos[4] = {0.3f, 0.4f, 1.0f, 0.0f};
        const GLfloat diffuse[4] = {0.9f, 0.8f, 0.7f, 1.0f};
        const GLfloat ambient[4] = {0.1f, 0.1f, 0.2f, 1.0f};
        // OpenGL transforms the position by the model-view matrix current at this call, so the
        // identity must be loaded first.
        glLightfv(GL_LIGHT0, GL_POSITION, pos);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        const GLfloat mat[4] = {0.8f, 0.6f, 0.9f, 0.75f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, mat);
        // Linear fog half-way through the quad's depth.
        const GLfloat fog_colour[4] = {0.2f, 0.3f, 0.9f, 1.0f};
        glFogi(GL_FOG_MODE, GL_LINEAR);
        // At distance 7 the linear factor is (12 - 7) / (12 - 2) = 0.5, an equal mix of surface
        // and fog colour.
        glFogf(GL_FOG_START, 2.0f);
        glFogf(GL_FOG_END, 12.0f);
        glFogfv(GL_FOG_COLOR, fog_colour);
        // A 2 x 2 texture, one colour per texel.
        const unsigned char texels[16] = {255, 255, 255, 255, 255, 128, 0, 255, 0, 200, 255, 255, 90, 90, 90, 255};
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter needs mipmaps. With only level 0 uploaded the texture would
        // be incomplete and would not be applied.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glAlphaFunc(GL_GREATER, 0);
    }
    void TearDown() override
    {
        glDeleteTextures(1, &texture);
        shader_test::TearDown();
    }
    // Draws with whatever program and state are current, so the same geometry serves both sides of
    // the comparison.
    std::vector<unsigned char> draw()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBegin(GL_QUADS);
        glNormal3f(0, 0, 1);
        glColor4f(0.5f, 1.0f, 0.25f, 1.0f);
        glTexCoord2f(0, 0), glVertex3f(-1, -1, -7);
        glTexCoord2f(1, 0), glVertex3f(1, -1, -7);
        glTexCoord2f(1, 1), glVertex3f(1, 1, -7);
        glTexCoord2f(0, 1), glVertex3f(-1, 1, -7);
        glEnd();
        // Four bytes a pixel keep each row a multiple of four, so the default pack alignment adds
        // no padding.
        std::vector<unsigned char> p(static_cast<size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }
    static int max_difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
    {
        int worst = 0;
        // The bytes are promoted to int before the subtraction, so a negative difference is kept
        // for abs. Both pictures must have the same size.
        for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
        return worst;
    }
    GLuint texture = 0;
};

TEST_F(legacy_pixels_test, the_legacy_shader_draws_what_the_fixed_function_pipeline_draws)
{
    struct {
        int fog_off, tex_units, lighting_off;
    } cases[] = {{0, 1, 0}, {1, 0, 1}, {1, 1, 1}, {0, 0, 0}};
    for (auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.fog_off << " " << k.tex_units << " " << k.lighting_off);
        glBindTexture(GL_TEXTURE_2D, texture);
        OGL_legacy_shader_bind(k.fog_off, k.tex_units, k.lighting_off, 3, 0, 0);
        ASSERT_NE(OGL_current_program, 0u);
        std::vector<unsigned char> shaded = draw();

        // While a program is in use it replaces the fixed-function stages, so it has to go before
        // the reference picture is drawn.
        OGL_shader_unbind();
        set_gl_state(k.fog_off, k.tex_units, k.lighting_off, 3, 0, 0);
        std::vector<unsigned char> fixed = draw();
        // Turns fog, texturing and lighting off again, so the next case does not start from this
        // one's state.
        set_gl_state(1, 0, 1, 0, 1, 1);
        // Up to 8 steps of 255 per channel are allowed, as the two paths need not round alike.
        EXPECT_LE(max_difference(shaded, fixed), 8);
        // Something was drawn at all.
        EXPECT_GT(fixed[(128 * width + 128) * 4] + fixed[(128 * width + 128) * 4 + 1], 20);
    }
}

}  // namespace
