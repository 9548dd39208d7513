// Bars, panels and sprites drawn in a real context from the identification
// atlas, in which every slice of every bar and panel style is painted in a
// colour of its own: red = piece * 8 + 7 (bar styles 1 to 10 are pieces 1
// to 10, panel styles 14 to 22 pieces 11 to 19), green = slice * 24 + 30
// (a bar: left cap, middle, right cap; a panel: bottom-left, bottom,
// bottom-right, left, middle, right, top-left, top, top-right), blue 200.
#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/app_state.h"
#include "gui/butn.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_state.h"
#include "ogl/TEX_utils.h"
#include "ogl/canvas_fixture.h"
#include "support/hb_view_pictures.h"

namespace {
class butn_draw : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        if (HasFatalFailure()) return;
        use_fonts(FRAMBECK_ROOT_DIR);
        ui_palette.set_rgb(61, 1, 1, 1);
        unsigned char* pixels = nullptr;
        TEX_image_info rec;
        std::string path = std::string(FRAMBECK_ROOT_DIR) + "/../generated/interface_ident.png";
        ASSERT_EQ(TEX_load_image(path, &pixels, GL_RGBA, 0, 0, 0, &rec), 1) << path;
        ASSERT_EQ(rec.width, 512);
        ASSERT_EQ(rec.height, 512);
        ASSERT_EQ(tman_create_from_buffer(1021, 0x200242, pixels, 512, 512, "user interface"), 1021);
        used_refs.push_back(1021);
        // The texture object owns the decoded buffer from here on.
        clear_black();
    }
    // The piece and slice whose colour a pixel shows; -1, -1 when it shows none.
    std::pair<int, int> slice_at(int x, int y)
    {
        unsigned char p[4];
        read_pixel(x, y, p);
        if (std::abs(p[2] - 200) > 3) return {-1, -1};
        int piece = (p[0] - 7 + 4) / 8, slice = (p[1] - 30 + 12) / 24;
        if (std::abs(p[0] - (piece * 8 + 7)) > 3 || std::abs(p[1] - (slice * 24 + 30)) > 3) return {-1, -1};
        return {piece, slice};
    }
};

TEST_F(butn_draw, EveryBarStyleShowsItsCapsAndMiddle)
{
    const int heights[] = {26, 26, 18, 18, 16, 16, 24, 16, 16, 24};
    for (int style = 1; style <= 10; ++style) {
        clear_black();
        // Width 120 (124 for styles 9 and 10), centred on (128, 128).
        BTN_frame1(style, 128, 128, 120, 61);
        float half = (style == 9 || style == 10) ? 62 : 60;
        int yc = (style == 1 || style == 2) ? 125 : 128;
        int x0 = static_cast<int>(128 - half), x1 = static_cast<int>(128 + half);
        EXPECT_EQ(slice_at(x0 + 2, yc), std::make_pair(style, 0)) << "style " << style;
        EXPECT_EQ(slice_at(128, yc), std::make_pair(style, 1)) << "style " << style;
        EXPECT_EQ(slice_at(x1 - 3, yc), std::make_pair(style, 2)) << "style " << style;
        // Nothing beyond the ends and the height.
        EXPECT_EQ(slice_at(x0 - 2, yc), std::make_pair(-1, -1)) << "style " << style;
        EXPECT_EQ(slice_at(x1 + 1, yc), std::make_pair(-1, -1)) << "style " << style;
        EXPECT_EQ(slice_at(128, yc + heights[style - 1] / 2 + 2), std::make_pair(-1, -1)) << "style " << style;
    }
}

TEST_F(butn_draw, EveryPanelStyleShowsItsNineSlicesTheRightWayUp)
{
    struct extent {
        int o, m, l;
    };
    const extent ext[] = {{9, 14, 4}, {9, 14, 4}, {9, 14, 4}, {9, 14, 4}, {9, 14, 4},
                          {2, 2, 2},  {8, 13, 2}, {15, 15, 15}, {6, 9, 4}};
    for (int style = 14; style <= 22; ++style) {
        clear_black();
        BTN_frame2(style, 60, 60, 130, 140, "", 1);
        const extent& e = ext[style - 14];
        int X0 = 60 - e.o, X1 = 190 + e.o, Y0 = 60 - e.m, Y1 = 200 + e.l;
        int piece = style - 3;
        const int xs[3] = {X0 + 3, (X0 + X1) / 2, X1 - 4};
        const int ys[3] = {Y0 + 3, (Y0 + Y1) / 2, Y1 - 4};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(slice_at(xs[col], ys[row]), std::make_pair(piece, row * 3 + col))
                    << "style " << style << " row " << row << " col " << col;
        EXPECT_EQ(slice_at(X0 - 2, ys[1]), std::make_pair(-1, -1)) << "style " << style;
        EXPECT_EQ(slice_at(xs[1], Y1 + 1), std::make_pair(-1, -1)) << "style " << style;
    }
}

TEST_F(butn_draw, PanelsFollowTheContentOriginAndTheirAlpha)
{
    window_record.content_x = 20;
    window_record.content_y = 10;
    BTN_frame2(16, 40, 40, 100, 100, "", 1);
    // Drawn relative to the content origin: the bottom-left slice starts at
    // (20 + 40 - 9, 10 + 40 - 14).
    EXPECT_EQ(slice_at(20 + 31 + 2, 10 + 26 + 2), std::make_pair(13, 0));
    EXPECT_EQ(slice_at(20 + 31 - 2, 10 + 26 + 2), std::make_pair(-1, -1));
    // Half alpha over black halves the colour (with the program's normal
    // blend function).
    clear_black();
    OGL_blend_normal();
    BTN_frame2(16, 40, 40, 100, 100, "", 0.5f);
    unsigned char p[4];
    read_pixel(20 + 90, 10 + 90, p);
    EXPECT_NEAR(p[2], 100, 3);
}

TEST_F(butn_draw, SpritesAndCloseBoxesComeFromTheirAtlasRectangles)
{
    // A sprite of the bottom-left slice of panel style 16 (atlas 203..238 x 358..388).
    BTN_sprite(100, 100, 215, 370, 6, 6, 61);
    EXPECT_EQ(slice_at(100, 100), std::make_pair(13, 0));
    EXPECT_EQ(slice_at(108, 100), std::make_pair(-1, -1));

    // Close boxes: two 18 x 18 boxes at the top corners; a press within
    // 9 points of a centre counts.
    window_record.content_w = 200;
    window_record.content_h = 150;
    ui_mouse_t saved = ui_mouse;
    ui_mouse.pressed[0] = 1;
    struct press {
        float x, y;
        int hit;
    };
    const press presses[] = {{16, 140, 1}, {25, 149, 1}, {26, 140, 0}, {184, 131, 1}, {184, 130, 0}, {100, 140, 0}};
    for (const press& p : presses) {
        ui_mouse.x = p.x;
        ui_mouse.y = p.y;
        EXPECT_EQ(BTN_close_boxes(0), p.hit) << p.x << "," << p.y;
    }
    ui_mouse.pressed[0] = 0;
    ui_mouse.x = 16;
    EXPECT_EQ(BTN_close_boxes(1), 0);
    ui_mouse = saved;
}

TEST_F(butn_draw, PanelGeometryWithDefaultExtents)
{
    window_record.content_w = 420;
    window_record.content_h = 260;
    float right = 0, top = 0;
    BTN_panel(0, 16, -1, -1, -1, -1, "", &right, &top);
    EXPECT_FLOAT_EQ(right, 420);
    EXPECT_FLOAT_EQ(top, 260 - 18);
    // Covers (10, 10) to (width - 10, height - 28): its middle slice reaches
    // both, the outer extension of style 16 beyond.
    EXPECT_EQ(slice_at(15, 15).first, 13);
    BTN_panel(30, 16, 100, 35, -1, -1, "", &right, &top);
    EXPECT_FLOAT_EQ(right, 420);
    EXPECT_FLOAT_EQ(top, 260 - 28 - 30 + 10);
    BTN_panel(0, 16, 20, 40, 100, 50, "", &right, &top);
    EXPECT_FLOAT_EQ(right, 130);
    EXPECT_FLOAT_EQ(top, 100);

    int out[4];
    const int in[4] = {-10, -20, 30, 40};
    BTN_normalise_rect(out, in);
    EXPECT_EQ(out[0], 410);
    EXPECT_EQ(out[1], 240);
    EXPECT_EQ(out[2], 30);
    EXPECT_EQ(out[3], 40);
}

TEST_F(butn_draw, CaptionsAreDrawnOnOneOrTwoLines)
{
    ui_palette.set_rgb(52, 1, 1, 1);
    // A short part: one line with its baseline at y - 1, right-aligned to x.
    BTN_draw_caption(200, 100, 0, "short", 0);
    std::vector<unsigned char> f = frame();
    int rightmost = -1, top_row = -1;
    for (int y = 80; y < 120; ++y)
        for (int x = 0; x < width; ++x)
            if (lit(f, x, y)) {
                rightmost = std::max(rightmost, x);
                top_row = std::max(top_row, y);
            }
    EXPECT_LE(rightmost, 200);
    EXPECT_GE(rightmost, 195);
    // A long part: two lines 10 points apart, the first above the normal line.
    clear_black();
    BTN_draw_caption(10, 100, 2, "acceleration of rate", 0);
    f = frame();
    bool upper = false, lower = false;
    for (int x = 10; x < width; ++x) {
        upper = upper || lit(f, x, 110);
        lower = lower || lit(f, x, 96);
    }
    EXPECT_TRUE(upper);
    EXPECT_TRUE(lower);
    // Nothing for an empty part or another mode.
    clear_black();
    BTN_draw_caption(100, 100, 0, "", 0);
    BTN_draw_caption(100, 100, 3, "text", 0);
    f = frame();
    for (int y = 0; y < height; y += 4)
        for (int x = 0; x < width; x += 2) ASSERT_FALSE(lit(f, x, y));
}

TEST_F(butn_draw, TraceRecordsControlsOnlyWhenOn)
{
    BTN_trace = BTN_trace_t();
    int v = 0;
    BTN_check(100, 100, &v, "{help", 0);
    EXPECT_TRUE(BTN_trace.rows.empty());
    BTN_trace.on = true;
    BTN_check(100, 100, &v, "{help", 1);
    ASSERT_EQ(BTN_trace.rows.size(), 1u);
    EXPECT_EQ(BTN_trace.rows[0].kind, "round");
    EXPECT_EQ(BTN_trace.rows[0].value, &v);
    EXPECT_NE(BTN_trace_text().find("round 100 100 "), std::string::npos);
    BTN_begin_frame();
    EXPECT_TRUE(BTN_trace.rows.empty());
    BTN_trace = BTN_trace_t();
}
}  // namespace

namespace {
// The program's interface picture and a white title colour: the title on
// the dark band of the window's frame.
class window_title_drawn : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        if (HasFatalFailure()) return;
        use_fonts(FRAMBECK_ROOT_DIR);
        plat::set_current_dir(FRAMBECK_ROOT_DIR);
        ASSERT_EQ(tman_load(0, 1021, 0x200242, 2, "Resources/bitmaps/interface.png"), 1021);
        used_refs.push_back(1021);
        ui_palette.set_rgb(61, 1, 1, 1);
        ui_palette.set_rgb(49, 1, 1, 1);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // as the main window sets it up
        saved_title = window_title;
    }
    void TearDown() override
    {
        window_title = saved_title;
        canvas_test::TearDown();
    }
    // The window's frame with the title given, in a client of 256 x 256
    // with its content `content_h` high, at the top when it fills the
    // client; with and without its texts.
    std::pair<std::vector<unsigned char>, std::vector<unsigned char>> window(const std::string& title, int content_h)
    {
        window_record.content_x = 0;
        window_record.content_y = static_cast<float>((256 - content_h) / 2);
        window_record.content_w = 256;
        window_record.content_h = static_cast<float>(content_h);
        window_title = title;
        std::pair<std::vector<unsigned char>, std::vector<unsigned char>> shots;
        for (const bool hidden : {false, true}) {
            clear_black();
            OGL_draw_record.hide_text = hidden;
            BTN_window_frame(1, 24);
            OGL_draw_record.hide_text = false;
            (hidden ? shots.second : shots.first) = frame();
        }
        return shots;
    }
    std::string saved_title;
};
}  // namespace

// A window's title of stacks of marks is drawn as hb-view draws each with
// the same face at the same size, inside the window's box and the client:
// in a window as high as the client (whose frame's top lies beyond the
// client's), where the marks over the letters were drawn past the client's
// top and lost (ปี่ read as ป), and in a lower one, where they reached
// over the frame's band.
TEST_F(window_title_drawn, a_title_of_stacks_keeps_every_mark_inside_its_box_and_the_client)
{
    temp_folder scratch;
    for (const mark_stack& s : living_script_stacks()) {
        SCOPED_TRACE(s.what);
        const ink_picture their_letters = hb_view_picture(s.font_file, s.letters, scratch.path());
        const ink_picture their_stack = hb_view_picture(s.font_file, s.text, scratch.path());
        for (const int content_h : {256, 200}) {
            // The rows from 12 under the title's baseline to the box's top.
            // The letters alone, centred as a title is, start farther right
            // by half what the marks add to its width: cropped from there.
            const int top = (256 - content_h) / 2 + content_h, baseline = top - 13;
            const auto crop = [&](const std::string& title, int from) {
                const auto [with, without] = window(title, content_h);
                return seen_ink(with, without, width, from, baseline - 12, from + 200, top - 1);
            };
            const int shift = static_cast<int>(std::lround((OGL_string_width(s.text) - OGL_string_width(s.letters)) / 2));
            const ink_picture stack = crop(s.text, 28), letters = crop(s.letters, 28 + shift);
            expect_as_hb_view_draws(moved_down(letters, rows_apart(letters, stack)), stack, their_letters, their_stack,
                                    content_h == 256 ? "the title of a window as high as the client"
                                                     : "the title of a lower window");
        }
    }
}
