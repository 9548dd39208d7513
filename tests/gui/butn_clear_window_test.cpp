// The window's flat fill before its frame (BTN_clear_window) is left out
// only where the frame's background, as the interface picture holds it, is
// opaque: the window comes out as with the whole fill, with the program's
// picture and with one whose background has clear texels.
#include <GL/gl.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui/butn.h"
#include "ogl/TEX_utils.h"
#include "ogl/canvas_fixture.h"

namespace {
class clear_window : public canvas_test {
protected:
    void TearDown() override
    {
        window_record = saved_window;
        canvas_test::TearDown();
    }
    // The program's interface picture in slot 1021, with clear texels at the
    // given places (atlas pixels of the 512 x 512 addressing, rows from the
    // bottom).
    void load_atlas(const std::vector<std::pair<int, int>>& holes)
    {
        unsigned char* pixels = nullptr;
        TEX_image_info rec;
        const std::string atlas = std::string(FRAMBECK_ROOT_DIR) + "/Resources/bitmaps/interface.png";
        ASSERT_EQ(TEX_load_image(atlas, &pixels, GL_RGBA, 0, 0, 0, &rec), 1) << atlas;
        const int scale = rec.width / 512;
        ASSERT_GE(scale, 1);
        for (const auto& hole : holes)
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    const size_t k = (static_cast<size_t>(hole.second * scale + dy) * rec.width +
                                      static_cast<size_t>(hole.first * scale + dx)) * 4;
                    pixels[k + 3] = 0;
                }
        ASSERT_EQ(tman_create_from_buffer(tman_slot_interface, 0x200242, pixels, rec.width, rec.height,
                                          "user interface"),
                  tman_slot_interface);
        used_refs.push_back(tman_slot_interface);
    }
    // A window of 200 x 170 points at (30, 40) in the client, its frame
    // drawn after the fill given, over a buffer cleared to magenta.
    std::vector<unsigned char> window(void (*fill)())
    {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        window_record.content_x = 30;
        window_record.content_y = 40;
        window_record.content_w = 200;
        window_record.content_h = 170;
        fill();
        BTN_window_frame(1, 24);
        return frame();
    }
};
}  // namespace

TEST_F(clear_window, the_fill_is_left_out_only_under_opaque_texels_of_the_picture)
{
    plat::set_current_dir(FRAMBECK_ROOT_DIR);
    ui_palette.set_rgb(61, 1, 1, 1);
    // The active window's background is the atlas square from (1, 358),
    // 100 pixels a side: a hole in its middle and one just inside the band
    // of 4 along its edges.
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> holes;
    } pictures[] = {
        {"the program's picture", {}},
        {"a clear texel in the middle", {{51, 408}}},
        {"a clear texel just inside the band", {{1 + 5, 358 + 5}}},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.what);
        load_atlas(p.holes);
        if (HasFatalFailure()) return;
        const auto whole = window([] { OGL_clear_window(); });
        const auto cleared = window([] { BTN_clear_window(1); });
        int differ = 0, magenta = 0;
        for (size_t i = 0; i < whole.size(); i += 4) {
            if (whole[i] != cleared[i] || whole[i + 1] != cleared[i + 1] || whole[i + 2] != cleared[i + 2]) ++differ;
            if (cleared[i] == 255 && cleared[i + 1] == 0 && cleared[i + 2] == 255) ++magenta;
        }
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(magenta, 0);
    }
}
