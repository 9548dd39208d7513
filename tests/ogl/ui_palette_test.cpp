/*
 * Checks palette colours from their table entries through adjustment to the current GL colour,
 * along with the gamma tables. The table tests read the shared ui_palette, so they depend on its
 * entries being left as they were set up. Tests that rebuild the ramp or vary desaturation work on
 * a local palette instead, and the last test changes the shared tint and puts it back.
 */
#include <GL/gl.h>

#include <cmath>

#include "ogl/ui_palette.h"
#include "support/test_support.h"

namespace {
void expect_colour(int n, float r, float g, float b, float tolerance = 1e-4f)
{
    SCOPED_TRACE("colour " + std::to_string(n));
    EXPECT_NEAR(ui_palette.colours[n][0], r, tolerance);
    EXPECT_NEAR(ui_palette.colours[n][1], g, tolerance);
    EXPECT_NEAR(ui_palette.colours[n][2], b, tolerance);
}
}  // namespace

TEST(UiPalette, GammaTables)
{
    EXPECT_FLOAT_EQ(ui_palette.gamma, 2.2f);
    // The values fit 255 * (in / 255)^(1.8 / 2.2), rounded to nearest: entry 1 gives 2.74, so 3,
    // where truncation would give 2.
    struct {
        int in, out18;
    } cases[] = {{0, 0}, {255, 255}, {128, 145}, {64, 82}, {1, 3}};
    for (auto& c : cases) {
        EXPECT_EQ(ui_palette.gamma_table_18[c.in], c.out18) << "entry " << c.in;
        // Images made for the display's own gamma pass unchanged.
        EXPECT_EQ(ui_palette.gamma_table_22[c.in], c.in) << "entry " << c.in;
    }
    // Equal neighbours must be allowed: the table jumps from 0 to 3 at entry 1 yet ends at 255, so
    // some values repeat.
    for (int i = 1; i < 256; ++i) EXPECT_GE(ui_palette.gamma_table_18[i], ui_palette.gamma_table_18[i - 1]);
}

TEST(UiPalette, NamedColoursAtTheirCharacters)
{
    expect_colour(0, 1, 1, 1);
    expect_colour('=', 1, 1, 1);
    expect_colour('B', 1, 0.5f, 0);
    expect_colour('\\', 0.44f, 0.53f, 0.54f);
    expect_colour('T', 0.49f, 0.43f, 0.24f);
    expect_colour('p', 1, 1, 0.9f);
    expect_colour(18, 0.5f, 0.55f, 0.6f);
    // Unlisted numbers start black: 54 ('6') is filled later from the
    // interface image, 85 ('U') is never set.
    expect_colour('6', 0, 0, 0);
    expect_colour('U', 0, 0, 0);
}

TEST(UiPalette, RampStops)
{
    expect_colour(120, 1, 0, 0);
    expect_colour(220, 1, 0.16f, 0.04f);  // half way from red to orange
    expect_colour(320, 1, 0.32f, 0.08f);
    expect_colour(520, 1, 1, 0);
    expect_colour(720, 0, 1, 0);
    expect_colour(920, 0, 0, 1);
    // The position is (1119 - 120) / 1000 = 0.999, which is 0.995 of the way from blue at 0.8 to
    // purple at 1.0, so red is 0.8 * 0.995 = 0.796.
    expect_colour(1119, 0.796f, 0, 0.801f, 1e-3f);  // a = 0.999, almost purple

    // The keyword struct is needed because the variable ui_palette hides the type of the same
    // name.
    struct ui_palette p;
    p.make_ramp(2);
    EXPECT_FLOAT_EQ(p.colours[120 + 500][1], 0.5f);
    EXPECT_FLOAT_EQ(p.colours[120 + 500][0], 0.0f);
    p.make_ramp(3);
    EXPECT_FLOAT_EQ(p.colours[120 + 250][2], 0.25f);
}

TEST(UiPalette, AdjustTintDesaturationMonochrome)
{
    // One palette serves all the cases, so the loop sets red tint, desaturation and monochrome
    // afresh for each.
    struct ui_palette p;
    struct {
        const char* what;
        float tint_r;
        // The blend weight is twice this value, capped at 1: with 0.25, red becomes 0.2 * 0.5 +
        // 0.6 * 0.5 = 0.4 and the others halve to 0.1.
        float desaturation;
        int monochrome;
        int untinted;
        float in[3], out[3];
    } cases[] = {
        {"defaults change nothing", 1, 0, 0, 0, {0.2f, 0.4f, 0.6f}, {0.2f, 0.4f, 0.6f}},
        {"tint on a tinted colour", 0.5f, 0, 0, 0, {0.8f, 0.4f, 0.2f}, {0.4f, 0.4f, 0.2f}},
        {"untinted colour ignores the tint", 0.5f, 0, 0, 1, {0.8f, 0.4f, 0.2f}, {0.8f, 0.4f, 0.2f}},
        {"half desaturation", 1, 0.25f, 0, 0, {0.2f, 0.2f, 0.2f}, {0.4f, 0.1f, 0.1f}},
        {"full desaturation clamps the sum", 1, 0.75f, 1, 0, {0.6f, 0.6f, 0.6f}, {1, 0, 0}},
        {"green monochrome", 1, 0, 1, 0, {0.1f, 0.2f, 0.3f}, {0, 0.6f, 0}},
        {"monochrome floor", 1, 0, 1, 0, {0, 0, 0}, {0, 0.01f, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        p.tint[0] = c.tint_r;
        p.desaturation = c.desaturation;
        p.monochrome = c.monochrome;
        float r = c.in[0], g = c.in[1], b = c.in[2], a = 0.3f;
        p.adjust(&r, &g, &b, &a, c.untinted);
        EXPECT_NEAR(r, c.out[0], 1e-5f);
        EXPECT_NEAR(g, c.out[1], 1e-5f);
        EXPECT_NEAR(b, c.out[2], 1e-5f);
        EXPECT_FLOAT_EQ(a, 0.3f);
    }
}

TEST_F(gl_test, PaletteColourBecomesTheGlColour)
{
    struct {
        int n;
        float alpha;
        float expect[4];
    } cases[] = {
        {'=', 1.0f, {1, 1, 1, 1}},
        {'=', 0.5f, {1, 1, 1, 0.5f}},
        {'=', 0.995f, {1, 1, 1, 1}},  // above 0.99 counts as opaque
        {'B', 0.25f, {1, 0.5f, 0, 0.25f}},
    };
    for (auto& c : cases) {
        // Clears the current colour so that a result left by the previous case cannot pass.
        glColor4f(0, 0, 0, 0);
        ui_palette.set_gl_colour(c.n, c.alpha);
        float got[4];
        glGetFloatv(GL_CURRENT_COLOR, got);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.expect[k], 1e-3f) << "colour " << c.n << " channel " << k;
    }
    // Numbers up to 42 pass through the tint, higher ones do not.
    float saved = ui_palette.tint[1];
    // Colour 0 is white, so its green reads 0.5, while '=' is number 61 and stays at 1.
    ui_palette.tint[1] = 0.5f;
    float got[4];
    ui_palette.set_gl_colour(0, 1);
    glGetFloatv(GL_CURRENT_COLOR, got);
    EXPECT_NEAR(got[1], 0.5f, 1e-3f);
    ui_palette.set_gl_colour('=', 1);
    glGetFloatv(GL_CURRENT_COLOR, got);
    EXPECT_NEAR(got[1], 1.0f, 1e-3f);
    ui_palette.tint[1] = saved;
}
