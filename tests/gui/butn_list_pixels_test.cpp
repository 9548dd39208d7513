// The scrolling list's own drawing on real pixels: translucent stripes
// behind every second row, clipped to the view.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "butn_test_frame.h"
#include "gui/butn_controls.h"
#include "ogl/ogl_fixture.h"

namespace {
class list_pixels : public ogl_test {
protected:
    void SetUp() override
    {
        ogl_test::SetUp();
        // The list's text is drawn with the fonts of the built root folder.
        saved_dir = plat::current_dir();
        plat::set_current_dir(FRAMBECK_ROOT_DIR);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width, 0, height, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // as the window set-up leaves it
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override
    {
        plat::set_current_dir(saved_dir);
        ogl_test::TearDown();
    }
    std::string saved_dir;
    int green_at(int x, int y)
    {
        unsigned char p[4];
        read_pixel(x, y, p);
        EXPECT_EQ(p[0], 0) << x << "," << y;
        EXPECT_EQ(p[1], p[2]) << x << "," << y;
        return p[1];
    }
};
}  // namespace

TEST_F(list_pixels, stripes_fall_behind_even_rows_inside_the_view)
{
    BTN_list list;
    list.init(0, 15, 20, 20, 120, 120);
    begin_idle_frame();
    ui_mouse.wheel = -5;  // scrolled 5 points down: row 0 spans 110 to 125
    list.begin(10);
    int drawn = 0;
    while (list.next_row()) ++drawn;
    EXPECT_EQ(drawn, 7);  // rows 0 to 6 reach into the 100-point view
    EXPECT_TRUE(OGL_scissor_stack.empty());

    // (0, 0.5, 0.5) at alpha 0.05 over black is about 6 of 255.
    EXPECT_NEAR(green_at(60, 115), 6, 1);   // row 0
    EXPECT_EQ(green_at(60, 100), 0);        // row 1
    EXPECT_NEAR(green_at(60, 85), 6, 1);    // row 2
    EXPECT_EQ(green_at(60, 122), 0);        // row 0 above the view: clipped
    EXPECT_EQ(green_at(60, 18), 0);         // rows below the view: clipped
    EXPECT_EQ(green_at(125, 115), 0);       // right of the view
}
