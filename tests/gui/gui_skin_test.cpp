// Interface images drawn in a real context from the identification set
// (every third of every cell in a flat colour of its own), read back as
// pixels: cell cutting, nine slices, centring, strips, the scroll bar,
// splitter and section triangle drawn by the widgets, and the skin colours.
#include <GL/gl.h>

#include <memory>

#include "base/log.h"
#include "gui/gui_layout.h"
#include "gui/gui_test_fixture.h"

namespace {
class gui_skin_draw : public skin_canvas_test {
protected:
    void SetUp() override
    {
        skin_canvas_test::SetUp();
        if (HasFatalFailure()) return;
        use_images(ident_images);
        if (HasFatalFailure()) return;
        clear_black();
    }
    third none() { return {-1, -1, -1}; }
};

TEST_F(gui_skin_draw, NineSlicesKeepEightPointBordersAndUseOnlyTheChosenCell)
{
    // 24 x 48 in 1 x 2 cells; cell 1 (the upper one) into 100 x 100.
    draw_interface_image("cells_24x48.png", 50, 50, 150, 150, 0, 1, 1, 2, 3, 3);
    struct probe {
        int x, y;
        third want;
    };
    const probe probes[] = {
        {50, 50, {0, 0, 1}},   {57, 57, {0, 0, 1}},   {58, 58, {1, 1, 1}},   {100, 100, {1, 1, 1}},
        {141, 141, {1, 1, 1}}, {142, 142, {2, 2, 1}}, {149, 149, {2, 2, 1}}, {52, 100, {0, 1, 1}},
        {100, 145, {1, 2, 1}}, {145, 55, {2, 0, 1}},  {150, 100, none()},    {100, 49, none()},
    };
    for (const probe& p : probes) EXPECT_EQ(third_at(p.x, p.y), p.want) << p.x << ", " << p.y;
    // Not one pixel of the lower cell.
    int wrong = 0;
    for (int y = 50; y < 150; y += 3)
        for (int x = 50; x < 150; x += 3)
            if (third_at(x, y).cell != 1) ++wrong;
    EXPECT_EQ(wrong, 0);
}

TEST_F(gui_skin_draw, CentredCellKeepsItsNaturalSize)
{
    draw_interface_image("cells_24x48.png", 50, 50, 150, 150, 0, 0, 1, 2, 1, 1);
    EXPECT_EQ(third_at(88, 88), (third{0, 0, 0}));
    EXPECT_EQ(third_at(100, 100), (third{1, 1, 0}));
    EXPECT_EQ(third_at(111, 111), (third{2, 2, 0}));
    EXPECT_EQ(third_at(87, 100), none());
    EXPECT_EQ(third_at(112, 100), none());
    EXPECT_EQ(third_at(100, 87), none());
    EXPECT_EQ(third_at(100, 112), none());
    // Right- and top-aligned.
    clear_black();
    draw_interface_image("cells_24x48.png", 50, 50, 150, 150, 0, 0, 1, 2, 2, 2);
    EXPECT_EQ(third_at(149, 149), (third{2, 2, 0}));
    EXPECT_EQ(third_at(126, 126), (third{0, 0, 0}));
    EXPECT_EQ(third_at(125, 140), none());
}

TEST_F(gui_skin_draw, StripsRepeatTheMiddleThirdBetweenTheirCaps)
{
    // scrollbar_v.png is 30 high: caps of 10, eight tiles of 10 over 100.
    draw_interface_strip_v("scrollbar_v.png", 100, 20, 116, 120, 1, 0, 2, 1);
    for (int y = 15; y < 125; ++y) {
        third want = y < 20 || y >= 120 ? none() : third{1, y < 30 ? 0 : (y < 110 ? 1 : 2), 1};
        EXPECT_EQ(third_at(108, y), want) << y;
    }
    // The horizontal strip: row 1 of scrollbar_h.png (30 wide).
    clear_black();
    draw_interface_strip_h("scrollbar_h.png", 20, 100, 120, 116, 0, 1, 1, 2);
    for (int x = 15; x < 125; ++x) {
        third want = x < 20 || x >= 120 ? none() : third{x < 30 ? 0 : (x < 110 ? 1 : 2), 1, 1};
        EXPECT_EQ(third_at(x, 108), want) << x;
    }
}

TEST_F(gui_skin_draw, ImageModesAndTheWholeImage)
{
    draw_interface_image_mode("", 3, 0, 0, 256, 256);
    EXPECT_EQ(third_at(128, 128), none());
    // Mode 0: stretched across, natural height (6) centred in 20.
    draw_interface_image_mode("splitter_h.png", 0, 20, 20, 220, 40);
    EXPECT_EQ(third_at(120, 30), (third{1, 1, 0}));
    EXPECT_EQ(third_at(120, 26), none());
    EXPECT_EQ(third_at(120, 27), (third{1, 0, 0}));
    EXPECT_EQ(third_at(120, 32), (third{1, 2, 0}));
    EXPECT_EQ(third_at(120, 33), none());
    EXPECT_EQ(third_at(25, 30), (third{0, 1, 0}));
    // Mode 3: the whole image (both cells) stretched.
    clear_black();
    draw_interface_image_whole("cells_24x48.png", 100, 100, 124, 196);
    EXPECT_EQ(third_at(112, 101), (third{1, 0, 0}));
    EXPECT_EQ(third_at(112, 195), (third{1, 2, 1}));
}

TEST_F(gui_skin_draw, ScrollBarDrawsButtonsTrackAndThumbFromItsCells)
{
    auto root = std::make_unique<gui_packer>(skin_table, "", 0);
    struct source : gui_scrollbar_src {
        float visible_extent(int) override { return 100; }
        float current_offset(int) override { return 150; }
        float greatest_offset(int) override { return 300; }
        void set_offset(int, float) override {}
    } src;
    gui_scrollbar v(1, &src, 1, root.get());
    // 200 long from y = 20: buttons to 36 and from 204, thumb 100..140.
    v.draw({100, 20, 116, 220}, {100, 20, 116, 220});
    EXPECT_EQ(third_at(108, 28), (third{1, 1, 0}));  // start button, row 0 column 0
    EXPECT_EQ(third_at(108, 60), (third{1, 1, 0}));  // track, column 0
    EXPECT_EQ(third_at(108, 99), (third{1, 1, 0}));
    EXPECT_EQ(third_at(108, 100), (third{1, 0, 1}));  // thumb, column 1
    EXPECT_EQ(third_at(108, 120), (third{1, 1, 1}));
    EXPECT_EQ(third_at(108, 139), (third{1, 2, 1}));
    EXPECT_EQ(third_at(108, 140), (third{1, 1, 0}));
    EXPECT_EQ(third_at(108, 212), (third{1, 1, 2}));  // end button, row 1
    v.pressed_part = 0;
    v.draw({100, 20, 116, 220}, {100, 20, 116, 220});
    EXPECT_EQ(third_at(108, 28), (third{1, 1, 1}));  // pressed: column 1

    clear_black();
    gui_scrollbar h(0, &src, 0, root.get());
    h.pressed_part = 4;
    h.draw({20, 100, 220, 116}, {20, 100, 220, 116});
    EXPECT_EQ(third_at(28, 108), (third{1, 1, 0}));   // start button, column 0 row 0
    EXPECT_EQ(third_at(60, 108), (third{1, 1, 0}));   // track, row 0
    EXPECT_EQ(third_at(120, 108), (third{1, 1, 1}));  // thumb, row 1
    EXPECT_EQ(third_at(212, 108), (third{1, 1, 3}));  // end button pressed: column 1 row 1
}

TEST_F(gui_skin_draw, SplitterBarAndSectionTriangleAreDrawnWhereTheyBelong)
{
    auto root = std::make_unique<gui_packer>(skin_table, "", 0);
    float split = 100;
    gui_splitter_widget s(1, nullptr, nullptr, &split, root.get());
    struct pane : gui_child_widget {
        using gui_child_widget::gui_child_widget;
        void draw(const gui_rect&, const gui_rect&) override {}
        int mouse_down(const gui_rect&, int, int, int) override { return 0; }
        void mouse_drag(const gui_rect&, int, int, int) override {}
        void mouse_up(const gui_rect&, int, int, int) override {}
        int hover(const gui_rect&, int, int) override { return 0; }
        int mouse_wheel(const gui_rect&, int, int, int) override { return 0; }
        void desired_size(int* w, int* h) override { *w = *h = 10; }
    } a(&s), b(&s);
    s.draw({0, 0, 200, 200}, {0, 0, 200, 200});
    EXPECT_EQ(third_at(100, 99), none());
    EXPECT_EQ(third_at(100, 100), (third{1, 0, 0}));
    EXPECT_EQ(third_at(100, 103), (third{1, 1, 0}));
    EXPECT_EQ(third_at(100, 105), (third{1, 2, 0}));
    EXPECT_EQ(third_at(100, 106), none());

    clear_black();
    int open = 1;
    gui_disclosure d("", "scrollbar_h.png", 0, &open, root.get());
    // The title band is the top 32 points (the background's height): the
    // 12 x 12 triangle sits at x 25..36, y 98..109.
    d.draw({20, 20, 220, 120}, {20, 20, 220, 120});
    EXPECT_EQ(third_at(30, 103), (third{1, 1, 0}));
    EXPECT_EQ(third_at(30, 97).cell, third_at(150, 97).cell);  // background only below the triangle
    open = 0;
    d.draw({20, 20, 220, 120}, {20, 20, 220, 120});
    EXPECT_EQ(third_at(30, 103), (third{1, 1, 2}));
}

TEST_F(gui_skin_draw, SkinColoursComeFromThePaletteOnce)
{
    const int loads = skin_colour_loads();
    ui_palette_color(3);
    const float* c = ui_palette.colours[skin_palette_entry];
    EXPECT_NEAR(c[0], 16 / 255.0f, 1e-4);
    EXPECT_NEAR(c[1], 22 / 255.0f, 1e-4);
    EXPECT_NEAR(c[2], 30 / 255.0f, 1e-4);
    // The swatch strip of one band.
    draw_palette_swatch(6, 10, 10, 50, 50);
    EXPECT_EQ(pixel(30, 30), (rgb{40, 168, 64}));
    EXPECT_EQ(pixel(30, 51), (rgb{0, 0, 0}));
    // Replacing the image afterwards changes nothing: it was read once.
    root.write(interface_images_folder + "palette.png", read_file(std::string(FRAMBECK_ROOT_DIR) +
                                                                   "/../generated/skin_ident/cells_24x48.png"));
    ui_palette_color(5);
    palette_color(3);
    EXPECT_EQ(skin_colour_loads(), loads + 1);
    EXPECT_NEAR(c[0], 16 / 255.0f, 1e-4);
    EXPECT_NEAR(skin_colour(5)[0], 232 / 255.0f, 1e-4);
}

TEST_F(gui_skin_draw, MissingOrDamagedPaletteGivesTheBuiltInColoursWithOneWarning)
{
    const std::string log_file = root.path() + "skin_log.txt";
    log_stream.open(log_file);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"missing", ""}, {"not an image", "\x89PNG\r\n\x1a\n but nothing more"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bytes.empty()) plat::remove_file(root.path() + interface_images_folder + "palette.png");
        else root.write(interface_images_folder + "palette.png", c.bytes);
        interface_images_forget();
        for (int k = 0; k < skin_colour_count; ++k) {
            const float* got = skin_colour(k);
            for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(got[ch], skin_colours_built_in[k][ch] / 255.0f, 1e-4);
        }
        ui_palette_color(7);
        EXPECT_NEAR(ui_palette.colours[skin_palette_entry][0], 128 / 255.0f, 1e-4);
    }
    log_stream.close();
    const std::string text = read_file(log_file);
    size_t count = 0;
    for (size_t at = text.find("skin colours could not be read"); at != std::string::npos;
         at = text.find("skin colours could not be read", at + 1))
        ++count;
    EXPECT_EQ(count, 2u) << text;  // one for each case
}
}  // namespace
