/*
 * Sends one quad through the fixed-function pipeline of the offscreen context and compares a pixel
 * inside it and one outside it, byte for byte.
 */
#include <GL/gl.h>

#include "support/test_support.h"

// The offscreen context draws for real: a coloured quad reads back exactly.
TEST_F(gl_test, ColouredQuadReadsBackExactly)
{
    // A depth test or blending left on could reject or mix the quad's fragments, and the checks
    // below allow no tolerance.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4ub(200, 100, 50, 255);
    glBegin(GL_QUADS);
    glVertex2f(64, 64);
    glVertex2f(192, 64);
    glVertex2f(192, 192);
    glVertex2f(64, 192);
    glEnd();
    glFinish();
    unsigned char inside[4], outside[4];
    read_pixel(128, 128, inside);
    read_pixel(10, 10, outside);
    EXPECT_EQ(inside[0], 200);
    EXPECT_EQ(inside[1], 100);
    EXPECT_EQ(inside[2], 50);
    EXPECT_EQ(outside[0], 0);
    EXPECT_EQ(outside[1], 0);
    EXPECT_EQ(outside[2], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
