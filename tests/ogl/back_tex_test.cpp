// The start-screen picture: loaded from "intro.png" into 512 x 512 tiles and
// drawn from them; a missing or oversized picture is fatal.
#include <GL/gl.h>

#include <vector>

#include "ogl/OGL_back_tex.h"
#include "ogl/TEX_png.h"
#include "canvas_fixture.h"

namespace {
class back_tex_test : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        if (HasFatalFailure()) return;
        plat::set_current_dir(root.path());
        for (int ref = back_tex_first_ref; ref < back_tex_first_ref + 4; ++ref) used_refs.push_back(ref);
    }
    // A picture of four quadrants: red lower left, green lower right, blue
    // upper left, white upper right (rows from the bottom).
    void write_intro(int w, int h)
    {
        std::vector<unsigned char> p(static_cast<size_t>(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* q = &p[(static_cast<size_t>(y) * w + x) * 3];
                const bool right = x >= w / 2, top = y >= h / 2;
                q[0] = (!right && !top) || (right && top) ? 255 : 0;
                q[1] = right ? 255 : 0;
                q[2] = top ? 255 : 0;
            }
        plat::make_dir(root.path() + "Resources");
        plat::make_dir(root.path() + "Resources/bitmaps");
        ASSERT_EQ(TEX_png_save(root.path() + "Resources/bitmaps/intro.png", w, h, 3, p.data()), 1);
    }
    temp_folder root;
};
using back_tex_death_test = back_tex_test;

std::string rgb_at(const std::vector<unsigned char>& f, int w, int x, int y)
{
    const unsigned char* p = &f[(static_cast<size_t>(y) * w + x) * 4];
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}
}  // namespace

TEST_F(back_tex_test, PictureIsCutIntoTilesAndDrawnTheRightWayUp)
{
    write_intro(1024, 1024);
    window_record.win_enum = -1;
    OGL_back_tex_load();
    EXPECT_EQ(back_tex_state.tile_columns, 2);
    EXPECT_EQ(back_tex_state.tile_rows, 2);
    EXPECT_EQ(back_tex_state.image_width, 1024);
    EXPECT_EQ(back_tex_state.image_height, 1024);
    for (int ref = back_tex_first_ref; ref < back_tex_first_ref + 4; ++ref) EXPECT_EQ(tman_is_loaded(ref), 1);

    // The whole 1024 x 1024 client area shown at a quarter of its size.
    window_record.client_w = 1024;
    window_record.client_h = 1024;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1024, 0, 1024, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    OGL_back_tex_draw(0);
    auto f = frame();
    EXPECT_EQ(rgb_at(f, width, 64, 64), "255,0,0");
    EXPECT_EQ(rgb_at(f, width, 192, 64), "0,255,0");
    EXPECT_EQ(rgb_at(f, width, 64, 192), "0,0,255");
    EXPECT_EQ(rgb_at(f, width, 192, 192), "255,255,255");
    EXPECT_EQ(rgb_at(f, width, 1, 1), "255,0,0");
    EXPECT_EQ(rgb_at(f, width, 254, 254), "255,255,255");
}

TEST_F(back_tex_test, DepthOnlyWritesNearestDepthAndNoColour)
{
    write_intro(1024, 1024);
    window_record.win_enum = -1;
    OGL_back_tex_load();
    glClearDepth(1);
    glClear(GL_DEPTH_BUFFER_BIT);
    OGL_back_tex_draw(1);
    auto f = frame();
    EXPECT_EQ(rgb_at(f, width, 10, 10), "0,0,0");
    float depth = 1;
    glReadPixels(10, 10, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_FLOAT_EQ(depth, 0);
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0] && mask[3]);
    float range[2];
    glGetFloatv(GL_DEPTH_RANGE, range);
    EXPECT_FLOAT_EQ(range[1], 1);
}

TEST_F(back_tex_test, OnADesignWindowTheLoaderOnlyResetsTheGrid)
{
    // No picture exists: away from the start screen nothing is read.
    window_record.win_enum = 0;
    back_tex_state.tile_columns = back_tex_state.tile_rows = 2;
    OGL_back_tex_load();
    EXPECT_EQ(back_tex_state.tile_columns, 4);
    EXPECT_EQ(back_tex_state.tile_rows, 4);
    // Drawing without tiles leaves the frame alone instead of binding empty slots.
    OGL_back_tex_draw(0);
    EXPECT_EQ(rgb_at(frame(), width, 10, 10), "0,0,0");
}

TEST_F(back_tex_death_test, MissingOrOversizedPictureIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    window_record.win_enum = -1;
    EXPECT_EXIT(OGL_back_tex_load(), ::testing::ExitedWithCode(0), "The missing file is:.*intro.png");
    // Wider than the tile grid, and more pixels than the scratch image holds.
    for (auto size : {std::make_pair(2049, 4), std::make_pair(2048, 2049)}) {
        write_intro(size.first, size.second);
        EXPECT_EXIT(OGL_back_tex_load(), ::testing::ExitedWithCode(0), "Trying to load a texture that you do not have");
    }
}
