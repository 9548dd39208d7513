// Screenshots at the end of the frame: the client area read back before the
// swap and saved under the first free numbered name.
#include <GL/gl.h>

#include <cstdlib>

#include "ogl/TEX_png.h"
#include "ogl/qtim.h"
#include "canvas_fixture.h"

namespace {
class screenshot_test : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        if (HasFatalFailure()) return;
        plat::set_current_dir(root.path());
    }
    // Draws into a hidden window of its own size: the client area in
    // colour 43 with a red top row.
    void draw_window(int w, int h)
    {
        use_client(w, h);
        OGL_clear_window();
        OGL_draw_rect(test_red, 1, 0, static_cast<float>(h - 1), static_cast<float>(w), 1);
    }
    temp_folder root;
};
}  // namespace

TEST_F(screenshot_test, SavesTheClientAreaUnderTheNextFreeNumber)
{
    struct {
        int w, h;
    } cases[] = {{1023, 64}, {64, 33}};
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        plat::window_params p;
        p.width = c.w;
        p.height = c.h;
        p.hidden = true;
        plat::window_id win = plat::window_create(p);
        ASSERT_NE(win, nullptr);
        plat::gl_context ctx = plat::gl_create_context(win, context);
        ASSERT_NE(ctx, nullptr);
        ASSERT_TRUE(plat::gl_make_current(win, ctx));
        gl_state_cache_forget();

        // No request: the frame is only swapped.
        draw_window(c.w, c.h);
        qtim_end_frame(qtim_movie);
        EXPECT_FALSE(plat::file_exists(root.path() + "Skyroot_" + std::to_string(n + 1) + ".png"));

        for (int shot = 0; shot < 2; ++shot) {
            draw_window(c.w, c.h);
            qtim_movie.screenshot_requested = 1;
            qtim_end_frame(qtim_movie);
            EXPECT_EQ(qtim_movie.screenshot_requested, 0);
            const std::string name = "Skyroot_" + std::to_string(++n) + ".png";
            ASSERT_TRUE(plat::file_exists(root.path() + name)) << name;

            unsigned char* pixels = nullptr;
            TEX_image_info rec;
            ASSERT_EQ(TEX_load_image(name, &pixels, GL_RGB, 0, 0, 0, &rec), 1);
            EXPECT_EQ(rec.width, c.w);
            EXPECT_EQ(rec.height, c.h);
            // Rows come back from the bottom: the last one is the top of the window.
            const size_t stride = static_cast<size_t>(rec.width) * 3 + rec.row_padding;
            for (int x : {0, c.w / 2, c.w - 1}) {
                const unsigned char* top = pixels + stride * (rec.height - 1) + x * 3;
                const unsigned char* below = pixels + stride * (rec.height - 2) + x * 3;
                const unsigned char* bottom = pixels + x * 3;
                EXPECT_EQ(top[0], 255) << "x " << x;
                EXPECT_EQ(top[2], 0) << "x " << x;
                EXPECT_NEAR(below[2], 153, 1) << "x " << x;
                EXPECT_NEAR(bottom[1], 102, 1) << "x " << x;
            }
            std::free(pixels);
        }
        plat::gl_make_current(window, context);
        plat::gl_delete_context(ctx);
        plat::window_destroy(win);
    }
    EXPECT_EQ(qtim_unique_name(".png"), "Skyroot_5.png");
    EXPECT_EQ(qtim_unique_name(".mov"), "Skyroot_1.mov");
}
