// The canvas placement, the view set-ups and the 2-D primitives, drawn in a
// real context and read back pixel by pixel.
#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/hl_math.h"
#include "ogl/OGL_back_tex.h"
#include "ogl/OGL_camera.h"
#include "ogl/TEX_obj.h"
#include "canvas_fixture.h"

namespace {
using view_test = canvas_test;

// Counts the pixels in which red, green or blue is above 40; alpha is ignored and fainter colours
// count as dark. The buffer holds four bytes a pixel, row after row, and must cover w * h pixels.
int count_lit(const std::vector<unsigned char>& f, int w, int h)
{
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &f[(static_cast<size_t>(y) * w + x) * 4];
            if (p[0] > 40 || p[1] > 40 || p[2] > 40) ++n;
        }
    return n;
}
}  // namespace

TEST_F(view_test, CanvasIsCentredWithItsTopAtTheTopOfTheWindow)
{
    // The canvas is 1024 x 768 and y runs upwards, so the spare height goes below it: 1280 x 1024
    // gives (1280 - 1024) / 2 = 128 and 1024 - 768 = 256. An odd width leaves a half pixel, 0.5
    // for 1025. A window smaller than the canvas gives 0, not a negative offset.
    struct {
        int win, w, h;
        float x, y;
    } cases[] = {
        {0, 1280, 1024, 128, 256}, {0, 800, 600, 0, 0},     {0, 1024, 768, 0, 0},
        {612, 1025, 900, 0.5f, 132}, {-1, 1280, 1024, 0, 0},  // the start screen keeps (0, 0)
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " window " + std::to_string(c.win));
        window_record.win_enum = c.win;
        window_record.client_w = c.w;
        window_record.client_h = c.h;
        OGL_set_ui_view();
        EXPECT_FLOAT_EQ(OGL_ui_view.canvas_x, c.x);
        EXPECT_FLOAT_EQ(OGL_ui_view.canvas_y, c.y);
        EXPECT_FLOAT_EQ(OGL_ui_view.viewport_w, c.w);
        EXPECT_FLOAT_EQ(OGL_ui_view.viewport_h, c.h);
        EXPECT_FLOAT_EQ(OGL_ui_view.pixel_scale, 1);
    }
}

TEST_F(view_test, UiViewLoadsTheClientProjectionOnlyWhenAWindowIsCurrent)
{
    // An unlikely viewport as a marker: with no window current the set-up must leave it as it is.
    glViewport(1, 2, 3, 4);
    window_record.win_enum = -1;
    window_record.client_w = 200;
    window_record.client_h = 100;
    OGL_set_ui_view();
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[0], 1);
    EXPECT_EQ(vp[3], 4);

    window_record.win_enum = 0;
    OGL_set_ui_view();
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[0], 0);
    EXPECT_EQ(vp[1], 0);
    EXPECT_EQ(vp[2], 200);
    EXPECT_EQ(vp[3], 100);
    float m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // GL stores matrices by column, so 0 and 5 are the x and y scales and 12 is the x shift. Pixel
    // 0 maps to -1 and pixel 200 to 200 * 2 / 200 - 1 = 1.
    EXPECT_FLOAT_EQ(m[0], 2.0f / 200);
    EXPECT_FLOAT_EQ(m[5], 2.0f / 100);
    EXPECT_FLOAT_EQ(m[12], -1);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0], 1);
    EXPECT_FLOAT_EQ(m[12], 0);
    EXPECT_EQ(OGL_view_camera.modelview_stale, 0);
}

TEST_F(view_test, SetViewBuildsOrthographicAndPerspectiveBoxes)
{
    use_client(256, 256);
    float m[16];
    GLint vp[4];

    // Orthographic over the client area, whatever box is passed.
    OGL_set_view(2, 5, 7, 5, 7, 9, 9, 3, 9, 9, 4, 1, 0, 1);
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[2], 256);
    EXPECT_EQ(vp[3], 256);
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0], 2.0f / 256);
    EXPECT_FLOAT_EQ(m[10], -1);  // near -1, far 1

    // Perspective: edges at unit distance times near, divided by the zoom,
    // the vertical ones scaled by the viewport's aspect.
    struct {
        // For zoom 4 the side edges are at -+0.125, so the x scale is 2 * 0.5 / 0.25 = 4. With
        // aspect on, the 200 x 100 viewport halves the vertical extent and the y scale doubles to
        // 8.
        float zoom;
        int aspect;
        float sx, sy;
    } cases[] = {{1, 0, 1, 1}, {2, 0, 2, 2}, {1, 1, 1, 2}, {4, 1, 4, 8}};
    for (auto& c : cases) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom) + " aspect " + std::to_string(c.aspect));
        OGL_set_view(3, -1, 10, -1, 20, 1, 210, 0.5f, 1, 120, 100, c.zoom, c.aspect, 0);
        glGetIntegerv(GL_VIEWPORT, vp);
        // The box is passed as two corners, (10, 20) and (210, 120), while GL reports a corner and
        // a size.
        EXPECT_EQ(vp[0], 10);
        EXPECT_EQ(vp[1], 20);
        EXPECT_EQ(vp[2], 200);
        EXPECT_EQ(vp[3], 100);
        glGetFloatv(GL_PROJECTION_MATRIX, m);
        // 2n / (r - l) with l, r = -+0.5 / zoom.
        EXPECT_NEAR(m[0], c.sx, 1e-5);
        EXPECT_NEAR(m[5], c.sy, 1e-5);
        // This element copies -z into w, which makes the projection a perspective one; in an
        // orthographic matrix it is 0.
        EXPECT_FLOAT_EQ(m[11], -1);
    }
}

TEST_F(view_test, RectFillsExactlyItsPixelsAtTheContentOrigin)
{
    window_record.content_x = 20;
    window_record.content_y = 30;
    OGL_draw_rect(test_red, 1, 0, 0, 10, 10);
    auto f = frame();
    // Together with the loop below this is exact: 100 pixels are lit and all 100 of them are
    // inside the rectangle, so none is lit outside it.
    EXPECT_EQ(count_lit(f, width, height), 100);
    for (int y = 30; y < 40; ++y)
        for (int x = 20; x < 30; ++x) ASSERT_TRUE(lit(f, x, y)) << x << "," << y;
    const unsigned char* p = &f[(35u * width + 25) * 4];
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
}

// An opaque rectangle is drawn without blending (the pixels of the usual
// blend with alpha 1 are the colour itself); what the caller draws next
// still blends, and a translucent one or another blend function still blends.
TEST_F(view_test, OpaqueRectGivesTheBlendedPixelsAndLeavesBlendingOn)
{
    // A background of every level, so that a rectangle that let any of it
    // through would show.
    auto background = [] {
        // Blend mode 0 writes the colours and their alpha as they are, so the same background
        // comes out whatever blend function is set.
        set_gl_state(1, 0, 1, 0, 1, 1);
        glBegin(GL_QUADS);
        glColor4f(0, 0, 0, 0.3f);
        glVertex2f(0, 0);
        glColor4f(1, 0.5f, 0, 0.7f);
        glVertex2f(0, static_cast<float>(height));
        glColor4f(0.2f, 1, 1, 1);
        glVertex2f(static_cast<float>(width), static_cast<float>(height));
        glColor4f(0.9f, 0.1f, 0.6f, 0);
        glVertex2f(static_cast<float>(width), 0);
        glEnd();
    };
    // The reference: the same quad through the blended state.
    auto blended_rect = [](float r, float g, float b, float a, float x, float y, float w, float h) {
        // Blend mode 1 turns blending on but leaves the blend function alone, so the reference
        // follows the additive or normal function chosen by the loop.
        set_gl_state(1, 0, 1, 1, 1, 1);
        glColor4f(r, g, b, a);
        glBegin(GL_QUADS);
        glVertex2f(x, y);
        glVertex2f(x, y + h);
        glVertex2f(x + w, y + h);
        glVertex2f(x + w, y);
        glEnd();
    };
    struct level {
        float r, g, b, alpha;
    };
    std::vector<level> levels;
    // Steps of 1/61 mostly fall between whole byte levels (1/61 * 255 is about 4.2), so the direct
    // and the blended path must also round alike.
    for (int k = 0; k <= 60; ++k) levels.push_back({k / 61.0f, 0.7f * k / 61.0f + 0.013f, 1 - k / 61.0f, 1});
    levels.push_back({0.35f, 0.6f, 0.81f, 0.5f});
    // Alpha 0.995 is above the 0.99 limit used below and counts as opaque, so its reference is
    // drawn with alpha 1; 0.5 is truly translucent.
    levels.push_back({0.35f, 0.6f, 0.81f, 0.995f});
    for (bool additive : {false, true}) {
        for (const level& l : levels) {
            SCOPED_TRACE(testing::Message() << "additive " << additive << " colour " << l.r << " " << l.g << " " << l.b
                                            << " alpha " << l.alpha);
            ui_palette.set_rgb(test_red, l.r, l.g, l.b);
            // Set anew for each colour, because the end of every round puts the normal function
            // back. Under the additive function even an opaque rectangle must let the background
            // add to it, so skipping the blend would show here.
            if (additive) OGL_blend_additive();
            background();
            blended_rect(l.r, l.g, l.b, l.alpha > 0.99f ? 1 : l.alpha, 10, 10, 100, 60);
            const auto want = frame();
            // The reference rectangle has changed the canvas, so the background is drawn again
            // before the second rectangle.
            background();
            OGL_draw_rect(test_red, l.alpha, 10, 10, 100, 60);
            const auto got = frame();
            EXPECT_TRUE(glIsEnabled(GL_BLEND));
            OGL_blend_normal();
            ASSERT_EQ(got.size(), want.size());
            // Each step is one pixel of four bytes, of which only red, green and blue are
            // compared; the alpha left in the frame may differ.
            for (size_t i = 0; i < got.size(); i += 4)
                ASSERT_TRUE(std::memcmp(&got[i], &want[i], 3) == 0)
                    << "pixel " << (i / 4) % width << "," << (i / 4) / width << ": " << int(got[i]) << " "
                    << int(got[i + 1]) << " " << int(got[i + 2]) << " against " << int(want[i]) << " "
                    << int(want[i + 1]) << " " << int(want[i + 2]);
        }
    }
}

TEST_F(view_test, FrameAndLineFallOnPixelCentres)
{
    window_record.content_x = 20;
    window_record.content_y = 30;
    OGL_draw_frame(test_green, 1, 0, 0, 10, 10);
    auto f = frame();
    // Columns 20 and 30, rows 30 and 40: an 11 x 11 outline.
    EXPECT_EQ(count_lit(f, width, height), 40);
    for (auto xy : {std::make_pair(20, 30), {30, 30}, {20, 40}, {30, 40}, {25, 30}, {20, 35}, {30, 35}, {25, 40}})
        EXPECT_TRUE(lit(f, xy.first, xy.second)) << xy.first << "," << xy.second;
    // One pixel just inside the corner and one just beyond each side, so a line that is too thick
    // or shifted by a pixel is caught.
    for (auto xy : {std::make_pair(21, 31), {19, 30}, {31, 35}, {25, 41}, {25, 29}})
        EXPECT_FALSE(lit(f, xy.first, xy.second)) << xy.first << "," << xy.second;

    clear_black();
    OGL_draw_line(test_blue, 1, 0, 0, 10, 0);
    f = frame();
    for (int x = 20; x < 30; ++x) EXPECT_TRUE(lit(f, x, 30)) << x;
    EXPECT_FALSE(lit(f, 25, 31));
    EXPECT_FALSE(lit(f, 25, 29));
    // The end point is not drawn: from 20 to 30 the line lights columns 20 to 29. The loop does
    // not look at column 30, but this count rules it out.
    EXPECT_EQ(count_lit(f, width, height), 10);
}

TEST_F(view_test, ClearWindowCoversTheClientAreaWhateverTheOrigin)
{
    window_record.content_x = 50;
    window_record.content_y = 60;
    OGL_clear_window();
    auto f = frame();
    // The four corners of the canvas, and (49, 59), which lies just below and to the left of the
    // content origin.
    for (auto xy : {std::make_pair(0, 0), {255, 255}, {0, 255}, {255, 0}, {49, 59}}) {
        const unsigned char* p = &f[(static_cast<size_t>(xy.second) * width + xy.first) * 4];
        EXPECT_NEAR(p[0], 51, 1);
        EXPECT_NEAR(p[1], 102, 1);
        EXPECT_NEAR(p[2], 153, 1);
    }
}

TEST_F(view_test, FillRectRgbUsesColourTwelveBetweenTwoCorners)
{
    window_record.content_x = 10;
    window_record.content_y = 10;
    OGL_fill_rect_rgb(5, 5, 15, 25, 1);
    auto f = frame();
    // The corners (5, 5) and (15, 25) span 10 x 20 = 200 pixels; read as a position and a size
    // they would give 15 * 25 = 375.
    EXPECT_EQ(count_lit(f, width, height), 200);
    const unsigned char* p = &f[(20u * width + 20) * 4];
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 0);
    EXPECT_TRUE(lit(f, 15, 15));
    // With the origin added the rectangle ends before column 25 and row 35, so this is the first
    // pixel past its upper right corner.
    EXPECT_FALSE(lit(f, 25, 35));
}

TEST_F(view_test, TexQuadTakesACoordinatePerCorner)
{
    // A 2 x 2 texture: red, green (bottom row), blue, white (top row).
    static const unsigned char colours[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // The texture takes the buffer over and frees it after the upload.
    auto* texels = static_cast<unsigned char*>(std::malloc(sizeof colours));
    std::memcpy(texels, colours, sizeof colours);
    const int ref = 500;
    used_refs.push_back(ref);
    // Nearest filtering and clamping keep each texel a flat quarter of the quad. Smoothing would
    // mix neighbours, and the exact colours below would not hold.
    ASSERT_EQ(tman_create_from_buffer(ref, 2 | tex_flag_nearest | tex_flag_clamp, texels, 2, 2, "quad test"), ref);
    ui_palette.set_rgb(test_red + 3, 1, 1, 1);
    window_record.content_x = 8;
    window_record.content_y = 8;
    // The texture turned half round: (1, 1) at the lower left.
    OGL_draw_tex_quad(ref, test_red + 3, 1, 0, 0, 1, 1, 0, 100, 1, 0, 100, 100, 0, 0, 100, 0, 0, 1, 1, 0, 0);
    auto f = frame();
    auto rgb = [&](int x, int y) {
        const unsigned char* p = &f[(static_cast<size_t>(y) * width + x) * 4];
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    };
    // The quad covers pixels 8 to 107, and both coordinates fall from 1 to 0 across it. Pixel
    // centre 30.5 is 22.5 in, which gives 0.775 both ways: the upper right texel, white. Pixel 110
    // is past the edge.
    EXPECT_EQ(rgb(30, 30), "255,255,255");
    EXPECT_EQ(rgb(90, 30), "0,0,255");
    EXPECT_EQ(rgb(30, 90), "0,255,0");
    EXPECT_EQ(rgb(90, 90), "255,0,0");
    EXPECT_EQ(rgb(110, 30), "0,0,0");
}

TEST_F(view_test, CapsuleIsAnOctagonTurnedAboutTheXAxis)
{
    // Degrees 0 to 360 inclusive are written, so each table needs at least 361 entries.
    for (int d = 0; d <= 360; ++d) {
        sin_deg_table[d] = std::sin(d * 3.14159265f / 180);
        cos_deg_table[d] = std::cos(d * 3.14159265f / 180);
    }
    set_gl_state(1, 0, 1, 0, 1, 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel and the origin is the middle of the canvas, hence the 128 added in the
    // lambda below. The depth range of 200 either way leaves room for a shape that reaches 100
    // from its centre.
    glOrtho(-128, 128, -128, 128, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1, 1, 1);
    OGL_draw_capsule(10, 0, 0, 100);
    auto f = frame();
    auto at = [&](float x, float y) { return lit(f, static_cast<int>(128 + x), static_cast<int>(128 + y)); };
    EXPECT_TRUE(at(10, 0));
    EXPECT_TRUE(at(10 + 95, 0));    // along x to L
    EXPECT_TRUE(at(10, 95));        // along y to L
    EXPECT_TRUE(at(10 - 60, -60));  // inside the slanted edge x + y = 1.38 L
    // Both offsets are under 100, so a square would cover this point, but 75 + 75 = 150 is beyond
    // the slanted edge at 138. The point before it, with 60 + 60 = 120, is within.
    EXPECT_FALSE(at(10 + 75, 75));  // a square's corner is cut off
    EXPECT_FALSE(at(10 + 105, 0));
    EXPECT_FALSE(at(10 - 105, 0));
}

TEST(usec_clock, CountsMicrosecondsFromItsFirstCall)
{
    int64_t a = usec_clock();
    EXPECT_GE(a, 0);
    plat::sleep_ms(20);
    int64_t b = usec_clock();
    // The lower bound allows a millisecond of clock error on the 20 ms sleep, the upper one a busy
    // machine. The pair also pins the unit: milliseconds would give about 20 and nanoseconds about
    // 20000000, both out of range.
    EXPECT_GE(b - a, 19000);
    EXPECT_LT(b - a, 2000000);
}
