// Skin pieces under a promised cover: a piece wholly under it is left out,
// one reaching into it is drawn only around it.  The atlas here is noise of
// every colour and alpha, so a texel shifted, a pixel missed or a pixel
// blended twice all show; each frame is compared pixel for pixel with the
// same drawing without the promise, the cover then painted opaque.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/butn.h"
#include "ogl/OGL_cover.h"
#include "ogl/OGL_draw_counts.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/canvas_fixture.h"
#include "support/cover_probe.h"

namespace {

uint32_t noise(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

class butn_cover : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        if (HasFatalFailure()) return;
        plat::set_current_dir(FRAMBECK_ROOT_DIR);
        ui_palette.set_rgb(61, 1, 1, 1);
        // The atlas: every texel a colour of its own, alpha from 40 to 255.
        auto* pixels = static_cast<unsigned char*>(std::malloc(512 * 512 * 4));
        ASSERT_NE(pixels, nullptr);
        for (uint32_t i = 0; i < 512 * 512; ++i) {
            const uint32_t n = noise(i + 1);
            pixels[4 * i] = n & 0xFF;
            pixels[4 * i + 1] = (n >> 8) & 0xFF;
            pixels[4 * i + 2] = (n >> 16) & 0xFF;
            pixels[4 * i + 3] = static_cast<unsigned char>(40 + (n >> 24) % 216);
        }
        // The texture object owns the buffer from here on.
        ASSERT_EQ(tman_create_from_buffer(1021, 0x200242, pixels, 512, 512, "user interface"), 1021);
        used_refs.push_back(1021);
        OGL_blend_normal();
    }
    void TearDown() override
    {
        while (!OGL_scissor_stack.empty()) OGL_scissor_pop();
        canvas_test::TearDown();
    }
    // A background of its own noise, so that a piece blended twice or not
    // at all differs from one blended once.
    void background()
    {
        std::vector<unsigned char> p(static_cast<size_t>(width) * height * 4);
        for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<unsigned char>(noise(static_cast<uint32_t>(i) + 77));
        set_gl_state(1, 0, 1, 0, 1, 1);
        glRasterPos2f(0.25f, 0.25f);  // the 2-D view: client points are pixels
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    }
    // The pieces of one frame: a window frame, a bordered panel with a title
    // band and a row of bars, as a design window draws them.
    static void pieces(float alpha)
    {
        BTN_frame2(14, 0, 0, 236, 230, "", alpha);
        BTN_frame2(18, 37, 29.5f, 150, 121, "", alpha);
        BTN_frame1(2, 128, 200, 230, 0);
        BTN_frame1(9, 100, 60, 120, 61);
    }
    // The frame with the promise of cover c, and without it; both then get
    // the cover painted opaque.
    std::vector<unsigned char> drawn(const float c[4], bool promise, float alpha, OGL_draw_counts* counts = nullptr)
    {
        return drawn_rects({{c[0], c[1], c[2], c[3]}}, promise, alpha, counts);
    }
    // The same with a promise of several rectangles, all painted after.
    std::vector<unsigned char> drawn_rects(const std::vector<std::array<float, 4>>& rects, bool promise, float alpha,
                                           OGL_draw_counts* counts = nullptr)
    {
        background();
        {
            OGL_cover_promise cover;
            std::vector<OGL_cover_rect> painted;
            for (const auto& c : rects) painted.push_back({c[0], c[1], c[2], c[3]});
            if (promise)
                for (const OGL_cover_rect& c : painted) cover.add(c);
            if (counts) OGL_draw_counts_begin();
            pieces(alpha);
            if (counts) OGL_draw_counts_end(counts);
            OGL_cover_close(painted);  // each rectangle painted: nothing filled
        }
        for (const auto& c : rects) OGL_draw_rect(test_green, 1, c[0], c[1], c[2] - c[0], c[3] - c[1]);
        return frame();
    }
    static int differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
    {
        int n = 0;
        for (size_t i = 0; i < a.size(); i += 4)
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
        return n;
    }
};

// left, bottom, right, top (content points)
const float covers[][4] = {
    {-20, 40, 60, 120},       // over the window's left edge and the panel's
    {120, 100, 300, 300},     // over the top-right corners
    {-50, 70, 300, 90},       // a band right across
    {60.5f, 50.25f, 170.75f, 140.5f},  // edges between pixels, inside the panel
    {30, 20, 200, 160},       // a little larger than the panel and its border
    {-10, -10, 300, 300},     // the whole window
    {100, 100, 100.6f, 180},  // narrower than a pixel: paints no whole one
    {240, 240, 250, 250},     // beside everything
};

TEST_F(butn_cover, PiecesUnderACoverGiveTheSamePixels)
{
    for (float alpha : {1.0f, 0.6f}) {
        for (const auto& c : covers) {
            for (int origin = 0; origin < 2; ++origin) {
                window_record.content_x = origin ? 7 : 0;
                window_record.content_y = origin ? 5 : 0;
                const auto want = drawn(c, false, alpha);
                const auto got = drawn(c, true, alpha);
                EXPECT_EQ(differing(want, got), 0) << "cover " << c[0] << " " << c[1] << " " << c[2] << " " << c[3]
                                                   << ", alpha " << alpha << ", origin " << origin;
            }
        }
    }
}

TEST_F(butn_cover, AScissorBoxInForceStaysAndLimitsTheDrawing)
{
    const float c[4] = {-50, 70, 300, 90};
    OGL_scissor_push(20, 30, 200, 180);
    const auto want = drawn(c, false, 0.6f);
    const auto got = drawn(c, true, 0.6f);
    EXPECT_EQ(differing(want, got), 0);
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(box[0], 20);
    EXPECT_EQ(box[1], 30);
    EXPECT_EQ(box[2], 180);
    EXPECT_EQ(box[3], 150);
    OGL_scissor_pop();

    // Without a box in force the scissor test is off again after a piece
    // was drawn around the cover.
    drawn(c, true, 1);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(butn_cover, PiecesReachingIntoTheCoverFillOnlyAroundIt)
{
    if (!OGL_draw_counts_available()) GTEST_SKIP() << "the driver cannot count fragments";
    // The panel's border pieces reach into this cover; the window frame's
    // big pieces lie across it.
    const float c[4] = {40, 32, 184, 148};
    OGL_draw_counts whole, around;
    drawn(c, false, 1, &whole);
    drawn(c, true, 1, &around);
    // The window frame and the panel each lie over the whole cover, 144 x
    // 116 pixels: none of that is filled now.  (Leaving out only the pieces
    // wholly under it saves about half as much.)
    EXPECT_LE(around.samples + 2 * 144 * 116, whole.samples);
}

// Several rectangles promised at once: a piece inside any one of them, or
// inside their union, is left out; one reaching into them is drawn only
// around all of them.
TEST_F(butn_cover, PiecesUnderSeveralRectanglesGiveTheSamePixels)
{
    struct set {
        const char* what;
        std::vector<std::array<float, 4>> rects;
    };
    const set sets[] = {
        {"two side by side, meeting inside the panel", {{30, 20, 110, 160}, {110, 20, 200, 160}}},
        {"two overlapping in an L", {{-20, 40, 60, 220}, {-20, 180, 250, 240}}},
        {"a band, a corner and one with edges between pixels",
         {{-50, 70, 300, 90}, {120, 100, 300, 300}, {60.5f, 110.25f, 170.75f, 140.5f}}},
        {"one narrower than a pixel beside a real one", {{100, 100, 100.6f, 180}, {10, 10, 90, 60}}},
        {"an empty one and one beside everything", {{50, 50, 40, 80}, {240, 240, 250, 250}}},
        {"a grid of four with gaps between", {{0, 0, 100, 100}, {104, 0, 236, 100}, {0, 103, 100, 230}, {104, 103, 236, 230}}},
    };
    for (float alpha : {1.0f, 0.6f}) {
        for (const set& c : sets) {
            for (int origin = 0; origin < 2; ++origin) {
                window_record.content_x = origin ? 7 : 0;
                window_record.content_y = origin ? 5 : 0;
                const auto want = drawn_rects(c.rects, false, alpha);
                const auto got = drawn_rects(c.rects, true, alpha);
                EXPECT_EQ(differing(want, got), 0) << c.what << ", alpha " << alpha << ", origin " << origin;
            }
        }
    }
    window_record.content_x = window_record.content_y = 0;

    // The promise as its drawers read it back: content points, in order,
    // the empty one dropped.  A promise made while another stands replaces
    // it until its scope ends; one set aside does not stand meanwhile; a
    // closed one stands no more.
    window_record.content_x = 7;
    {
        OGL_cover_promise cover;
        cover.add(1, 2, 3, 4);
        cover.add(5, 6, 5, 8);
        cover.add(10, 20, 30, 40);
        const std::vector<OGL_cover_rect> got = OGL_cover_rects();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[1].x0, 10);
        EXPECT_EQ(got[1].y1, 40);
        float l = 0, b = 0, r = 0, t = 0;
        ASSERT_TRUE(OGL_cover_active(&l, &b, &r, &t));
        EXPECT_EQ(l, 1);
        EXPECT_EQ(t, 4);
        EXPECT_EQ(OGL_cover_overlap(OGL_cover_in_force(), 7 + 11, 21, 7 + 29, 39), 2);
        EXPECT_EQ(OGL_cover_overlap(OGL_cover_in_force(), 7 + 2, 3, 7 + 12, 22), 1);
        {
            OGL_cover_promise inner;
            inner.add(50, 50, 60, 60);
            EXPECT_EQ(OGL_cover_rects().size(), 1u);
            OGL_cover_close({{50, 50, 60, 60}});
            EXPECT_FALSE(OGL_cover_active());
        }
        EXPECT_EQ(OGL_cover_rects().size(), 2u);
        {
            OGL_nested_frame nested;
            EXPECT_FALSE(OGL_cover_active());
            EXPECT_EQ(OGL_cover_in_force(), nullptr);
        }
        EXPECT_TRUE(OGL_cover_active());
        OGL_cover_close(got);
        EXPECT_FALSE(OGL_cover_active());
        EXPECT_TRUE(OGL_cover_rects().empty());
    }
    EXPECT_FALSE(OGL_cover_active());
    window_record.content_x = 0;
}

// A frame run inside another draws with no promise, no clipping and a view
// of its own; after it the outer frame's clipping (the scissor stack) and
// view are back, and so is its promise, unless a window switch inside ended
// it: then the promise, made for the window left, stands no more.
TEST_F(butn_cover, ANestedFrameGivesBackClipAndViewAndEndsNoPromiseButAWindowSwitchDoes)
{
    struct gl_view {
        float projection[16], modelview[16];
        int viewport[4];
        bool operator==(const gl_view& o) const
        {
            return std::equal(projection, projection + 16, o.projection) &&
                   std::equal(modelview, modelview + 16, o.modelview) &&
                   std::equal(viewport, viewport + 4, o.viewport);
        }
    };
    auto view_now = [] {
        gl_view v;
        glGetFloatv(GL_PROJECTION_MATRIX, v.projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, v.modelview);
        glGetIntegerv(GL_VIEWPORT, v.viewport);
        return v;
    };
    auto scissor_box = [] {
        std::array<int, 4> b{};
        glGetIntegerv(GL_SCISSOR_BOX, b.data());
        return b;
    };
    for (bool switched : {false, true}) {
        SCOPED_TRACE(switched ? "a window switched inside" : "no switch inside");
        OGL_set_ui_view();
        OGL_scissor_push(10, 20, 110, 120);
        glMatrixMode(GL_MODELVIEW);
        glTranslatef(3, 4, 0);
        glViewport(5, 6, 200, 100);
        const gl_view outer = view_now();
        const std::array<int, 4> outer_box = scissor_box();
        {
            OGL_cover_promise cover;
            cover.add(20, 30, 60, 70);
            {
                OGL_nested_frame nested;
                EXPECT_EQ(OGL_cover_standing(), nullptr);
                EXPECT_EQ(OGL_cover_in_force(), nullptr);
                EXPECT_TRUE(OGL_scissor_stack.empty());
                EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
                OGL_set_ui_view();  // the nested frame's own view and clip
                glViewport(0, 0, width, height);
                OGL_scissor_push(0, 0, 50, 50);
                if (switched) OGL_cover_end_all();
            }
            EXPECT_EQ(OGL_cover_standing() == &cover, !switched);
            EXPECT_EQ(cover.open, !switched);
            EXPECT_TRUE(view_now() == outer);
            ASSERT_EQ(OGL_scissor_stack.size(), 1u);
            EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
            EXPECT_EQ(scissor_box(), outer_box);
        }
        EXPECT_EQ(OGL_cover_standing(), nullptr);
        OGL_scissor_pop();
    }
    OGL_set_ui_view();
}

// The promise's rectangles are where the 2-D view puts client points: under
// any other transform a draw whose vertices lie inside them lands
// elsewhere, and nothing is left out.
TEST_F(butn_cover, NothingIsLeftOutUnderAnotherTransform)
{
    const float c[4] = {20, 20, 120, 120};
    auto drawn_moved = [&](bool promise) {
        background();
        OGL_cover_promise cover;
        if (promise) cover.add(c[0], c[1], c[2], c[3]);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glTranslatef(130, 0, 0);  // the rectangle drawn beside the cover
        OGL_draw_rect(test_green, 1, 30, 30, 60, 60);
        pieces(1);
        glPopMatrix();
        OGL_cover_close({{c[0], c[1], c[2], c[3]}});
        return frame();
    };
    const auto want = drawn_moved(false);
    const auto got = drawn_moved(true);
    EXPECT_EQ(differing(want, got), 0);
}

TEST_F(butn_cover, PiecesAcrossSeveralRectanglesFillOnlyAroundTheirUnion)
{
    if (!OGL_draw_counts_available()) GTEST_SKIP() << "the driver cannot count fragments";
    // The rectangle of the test above cut in two at a column that is no
    // edge of any piece: the pieces across the cut lie inside neither half.
    const std::vector<std::array<float, 4>> halves = {{40, 32, 113, 148}, {113, 32, 184, 148}};
    OGL_draw_counts whole, around;
    drawn_rects(halves, false, 1, &whole);
    drawn_rects(halves, true, 1, &around);
    EXPECT_LE(around.samples + 2 * 144 * 116, whole.samples);
}

}  // namespace
