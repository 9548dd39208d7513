// The driver's counts over a stretch of drawing, checked against quads whose
// pixels and depths are known.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "ogl/OGL_draw_counts.h"
#include "ogl_fixture.h"

namespace {

class draw_counts : public ogl_test {
protected:
    void SetUp() override
    {
        ogl_test::SetUp();
        if (!OGL_draw_counts_available()) GTEST_SKIP() << "the driver has no pipeline-statistics queries";
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width, 0, height, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
    }
    void TearDown() override
    {
        glDisable(GL_DEPTH_TEST);
        ogl_test::TearDown();
    }
    // A pixel-aligned rectangle; a larger z is farther.
    static void quad(float x1, float y1, float x2, float y2, float z)
    {
        glBegin(GL_QUADS);
        glVertex3f(x1, y1, -z);
        glVertex3f(x2, y1, -z);
        glVertex3f(x2, y2, -z);
        glVertex3f(x1, y2, -z);
        glEnd();
    }
};

TEST_F(draw_counts, CountsWhatWasSentShadedAndKept)
{
    OGL_draw_counts sum;
    ASSERT_TRUE(OGL_draw_counts_begin());
    EXPECT_FALSE(OGL_draw_counts_begin()) << "a second stretch cannot start inside the first";
    quad(8, 8, 24, 24, 0);     // 16 x 16 pixels, all kept
    quad(8, 8, 24, 24, 0.5f);  // the same pixels behind it: none kept
    quad(8, 8, 16, 24, -0.5f); // 8 x 16 of them in front: all kept
    ASSERT_TRUE(OGL_draw_counts_end(&sum));
    EXPECT_EQ(sum.samples, 256u + 128u);
    // Every covered pixel of all three goes through the fragment stage (a
    // rasteriser may count whole blocks, which these pixel-aligned
    // rectangles fill exactly, or more).
    EXPECT_GE(sum.fragments, 256u + 256u + 128u);
    EXPECT_LE(sum.fragments, 4u * (256u + 256u + 128u));
    // Three quads: 12 vertices, as 3 quads or 6 triangles.
    EXPECT_GE(sum.vertices, 12u);
    EXPECT_GE(sum.primitives, 3u);
    EXPECT_LE(sum.primitives, 6u);

    // A second stretch adds to the sum; one without drawing adds nothing.
    const OGL_draw_counts first = sum;
    ASSERT_TRUE(OGL_draw_counts_begin());
    ASSERT_TRUE(OGL_draw_counts_end(&sum));
    EXPECT_EQ(sum.samples, first.samples);
    EXPECT_EQ(sum.fragments, first.fragments);
    EXPECT_EQ(sum.primitives, first.primitives);
    ASSERT_TRUE(OGL_draw_counts_begin());
    glClear(GL_DEPTH_BUFFER_BIT);
    quad(100, 100, 110, 104, 0);
    ASSERT_TRUE(OGL_draw_counts_end(&sum));
    EXPECT_EQ(sum.samples, first.samples + 40u);
    EXPECT_GT(sum.primitives, first.primitives);

    EXPECT_FALSE(OGL_draw_counts_end(&sum)) << "nothing is counting any more";
    EXPECT_EQ(sum.samples, first.samples + 40u);
}

}  // namespace
