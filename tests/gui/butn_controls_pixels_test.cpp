// Every control kind drawn in a real context from the identification atlas:
// bars and panels are painted blue 200 (red = piece * 8 + 7 with bar styles
// 1 to 10 pieces 1 to 10 and panel styles 14 to 22 pieces 11 to 19; green =
// slice * 24 + 30), sprites and scroll-bar pieces blue 120 (pieces 1 check
// box, 2 check mark, 3 round box, 4 round mark, 5 selected tab, 6 tab, 7 up
// arrow, 8 down arrow, 9 right arrow, 10 left arrow, 11 and 12 the digit step
// marks below and above, 15 vertical track, 16 vertical thumb, 17
// horizontal track, 18 horizontal thumb; slice 0 the bottom or left half or
// cap, 1 the top or right half or the middle, 2 the top or right cap).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "butn_test_frame.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/TEX_utils.h"

namespace {
// What a pixel shows.
struct art {
    char kind;  // 'b' a bar, 'p' a panel, 's' a sprite or scroll-bar piece, '-' none of them
    int piece, slice;
    bool operator==(const art& o) const { return kind == o.kind && piece == o.piece && slice == o.slice; }
};
std::ostream& operator<<(std::ostream& os, const art& a)
{
    return os << a.kind << a.piece << "/" << a.slice;
}
const art none{'-', 0, 0};
art bar(int style, int slice) { return {'b', style, slice}; }
art panel(int style, int slice) { return {'p', style - 3, slice}; }
art sprite(int piece, int slice) { return {'s', piece, slice}; }

constexpr int value_colour = 54;  // '6', the values in digit cells
constexpr int caret_colour = 66;  // 'B', the caret box

class control_pixels : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        if (HasFatalFailure()) return;
        ui_palette.set_rgb(61, 1, 1, 1);
        ui_palette.set_rgb(56, 1, 1, 0);  // grabbed parts: yellow, so blue drops to 0
        ui_palette.set_rgb(value_colour, 1, 0, 1);
        ui_palette.set_rgb(caret_colour, 0, 1, 1);
        for (int c : {47, 50, 51, 52}) ui_palette.set_rgb(c, 1, 1, 0);  // texts: yellow
        unsigned char* pixels = nullptr;
        TEX_image_info rec;
        std::string path = std::string(FRAMBECK_ROOT_DIR) + "/../generated/interface_ident.png";
        ASSERT_EQ(TEX_load_image(path, &pixels, GL_RGBA, 0, 0, 0, &rec), 1) << path;
        ASSERT_EQ(tman_create_from_buffer(1021, 0x200242, pixels, 512, 512, "user interface"), 1021);
        used_refs.push_back(1021);
        window_record.content_w = width;
        window_record.content_h = height;
        clear_black();
        begin_idle_frame();
    }
    art at(int x, int y)
    {
        unsigned char p[4];
        read_pixel(x, y, p);
        char kind;
        if (std::abs(p[2] - 200) <= 3)
            kind = 'b';
        else if (std::abs(p[2] - 120) <= 3)
            kind = 's';
        else
            return none;
        int piece = (p[0] - 7 + 4) / 8, slice = (p[1] - 30 + 12) / 24;
        if (std::abs(p[0] - (piece * 8 + 7)) > 3 || std::abs(p[1] - (slice * 24 + 30)) > 3) return none;
        if (kind == 'b' && piece > 10) kind = 'p';
        return {kind, piece, slice};
    }
    // Pixels of one exact colour in a rectangle (x0..x1, y0..y1 inclusive).
    int count(int x0, int y0, int x1, int y1, int r, int g, int b)
    {
        std::vector<unsigned char> f = frame();
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const unsigned char* p = &f[(static_cast<size_t>(y) * width + x) * 4];
                if (std::abs(p[0] - r) < 60 && std::abs(p[1] - g) < 60 && std::abs(p[2] - b) < 60) ++n;
            }
        return n;
    }
    struct probe {
        int x, y;
        art expected;
    };
    void expect(const char* what, std::initializer_list<probe> probes)
    {
        for (const probe& p : probes) EXPECT_EQ(at(p.x, p.y), p.expected) << what << " at " << p.x << "," << p.y;
    }
};

TEST_F(control_pixels, buttons_show_their_bar_and_the_pushed_overlay)
{
    // Width 80 at (100, 100): style 3 from 60 to 140, 18 high (91 to 109),
    // inside its 20-point hot zone.
    BTN_button(100, 100, 80, 0, 0, "", "-");
    expect("button", {{63, 100, bar(3, 0)}, {100, 100, bar(3, 1)}, {137, 100, bar(3, 2)}, {57, 100, none},
                      {100, 92, bar(3, 1)}, {100, 108, bar(3, 1)}, {100, 110, none}, {100, 89, none}});
    // A latched button (state 1) is drawn pushed: style 4 over it.
    clear_black();
    BTN_button(100, 100, 80, 1, 0, "", "-");
    expect("latched", {{63, 100, bar(4, 0)}, {100, 100, bar(4, 1)}, {137, 100, bar(4, 2)}});
    // Held down over it: pushed while armed.
    clear_black();
    begin_test_frame(test_mouse{100, 100, 1});
    BTN_button(100, 100, 80, 0, 1, "", "-");
    begin_test_frame(test_mouse{100, 100, 0, 0, 1});
    BTN_button(100, 100, 80, 0, 1, "", "-");
    expect("held", {{100, 100, bar(4, 1)}});
}

TEST_F(control_pixels, check_boxes_and_radios_show_box_and_mark)
{
    struct row {
        int style, value;
        art lower, upper;
    };
    const row rows[] = {
        {0, 0, sprite(1, 0), sprite(1, 1)},
        {0, 1, sprite(2, 0), sprite(2, 1)},
        {1, 0, sprite(3, 0), sprite(3, 1)},
        {1, 1, sprite(4, 0), sprite(4, 1)},
    };
    for (const row& r : rows) {
        clear_black();
        int v = r.value;
        BTN_check(100, 100, &v, "", r.style);
        // An 18 x 18 sprite centred at (100, 103).
        expect(r.value ? "marked" : "empty", {{100, 96, r.lower}, {100, 110, r.upper}, {92, 99, r.lower},
                                              {100, 92, none}, {110, 103, none}});
    }
    clear_black();
    int sel = 2;
    BTN_radio(100, 100, &sel, 2, "");
    BTN_radio(200, 100, &sel, 3, "");
    expect("radios", {{100, 110, sprite(4, 1)}, {200, 110, sprite(3, 1)}});
}

TEST_F(control_pixels, tabs_show_their_sprite_by_selection)
{
    // Column 1, row 0 of a 256-high window: centre (141, 218), 98 x 26.
    int cur = 1;
    BTN_tab(1, 0, &cur, 1, "");
    BTN_tab(2, 0, &cur, 2, "");
    expect("tabs", {{141, 210, sprite(5, 0)}, {141, 226, sprite(5, 1)}, {94, 212, sprite(5, 0)},
                    {229, 226, sprite(6, 1)}, {141, 233, none}});
}

TEST_F(control_pixels, popup_lists_show_their_bar_and_the_current_entry)
{
    int idx = 1;
    BTN_popup(128, 100, &idx, "Outside-Inside-Glass", "", '-');
    const float widest =
        std::trunc(std::max({OGL_string_width("Outside"), OGL_string_width("Inside"), OGL_string_width("Glass")}));
    // Style 10, width w + 28 (+ 4 for the style), centred on (138, 105).
    const int half = static_cast<int>((widest + 32) / 2);
    expect("popup", {{138 - half + 2, 105, bar(10, 0)}, {138 + half - 3, 105, bar(10, 2)},
                     {138 - half - 2, 105, none}});
    // The entry "Inside" is drawn over it in colour 47 (yellow here) around x 128.
    EXPECT_GT(count(110, 98, 146, 110, 255, 255, 0), 10);
    EXPECT_EQ(count(150, 96, 200, 114, 255, 255, 0), 0);
}

// A pop-up whose index is past its list draws the nearest entry in the held
// colour; a check box over a value it cannot show draws box and mark in it.
TEST_F(control_pixels, a_held_pop_up_entry_and_a_held_check_box_are_drawn_in_the_held_colour)
{
    const float* kept = ui_palette.colours[BTN_field_held_colour];
    const float before[3] = {kept[0], kept[1], kept[2]};
    ui_palette.set_rgb(BTN_field_held_colour, 0, 1, 0);
    for (const int idx : {1, 7}) {
        SCOPED_TRACE(idx);
        clear_black();
        int v = idx;
        BTN_popup(128, 100, &v, "Outside-Inside-Glass", "", '-');
        EXPECT_EQ(v, idx);
        const int held = count(100, 96, 160, 112, 0, 255, 0), plain = count(100, 96, 160, 112, 255, 255, 0);
        EXPECT_EQ(held > 10, idx == 7) << held;
        EXPECT_EQ(plain > 10, idx == 1) << plain;
    }
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        clear_black();
        int on = 1;
        BTN_check_held(100, 100, &on, "", &on, held ? "4" : "");
        // The sprite's pixels tinted by the held colour keep only green.
        const std::vector<unsigned char> f = frame();
        int green = 0, other = 0;
        for (int y = 95; y <= 111; ++y)
            for (int x = 92; x <= 108; ++x) {
                const unsigned char* px = &f[(static_cast<size_t>(y) * width + x) * 4];
                if (px[0] < 8 && px[2] < 8 && px[1] > 20) ++green;
                if (px[0] > 8 || px[2] > 8) ++other;
            }
        EXPECT_EQ(green > 100, held) << green;
        EXPECT_EQ(other > 100, !held) << other;
    }
    ui_palette.set_rgb(BTN_field_held_colour, before[0], before[1], before[2]);
}

// The left text of a pop-up ends clear of its bar: "snap to" keeps its "o"
// (the bar's end used to cover half of the last letter).
TEST_F(control_pixels, popup_captions_end_clear_of_the_bar)
{
    for (const char* caption : {"snap to|", "copy geo|", "warhead type|", "slat type|"}) {
        SCOPED_TRACE(caption);
        clear_black();
        begin_idle_frame();
        int idx = 0;
        BTN_popup(180, 100, &idx, "none-LEFT WING 1-RIGT WING 1", caption, '-');
        const float widest = std::trunc(OGL_string_width("LEFT WING 1"));
        // The bar's leftmost column.
        int bar_left = -1;
        for (int x = 60; x < 180 && bar_left < 0; ++x)
            if (at(x, 112).kind == 'b') bar_left = x;  // above the caption's ink
        ASSERT_GT(bar_left, 0);
        // The caption's rightmost yellow pixel left of the entry's text.
        const std::vector<unsigned char> f = frame();
        int text_right = -1;
        for (int y = 90; y <= 115; ++y)
            for (int x = 0; x < 180 - static_cast<int>(widest) / 2 - 1; ++x) {
                const unsigned char* p = &f[(static_cast<size_t>(y) * width + x) * 4];
                if (p[0] > 100 && p[1] > 100 && p[2] < 100) text_right = std::max(text_right, x);
            }
        ASSERT_GT(text_right, 0);
        EXPECT_LT(text_right, bar_left - 1) << "a point of background between the text and the bar";
    }
}

// Two pop-ups stacked 20 points apart (the shadow mode and lighting rows of
// Misc Objects): each bar is 18 points high around y + 5, with a gap between.
TEST_F(control_pixels, popups_twenty_points_apart_stay_apart)
{
    int a = 0, b = 0;
    BTN_popup(128, 100, &a, "Outside-Inside", "", '-');
    BTN_popup(128, 120, &b, "Outside-Inside", "", '-');
    // Lower bar rows 96 to 113, upper 116 to 133, at the bars' middle x 138.
    expect("popups", {{138, 96, bar(10, 1)}, {138, 113, bar(10, 1)}, {138, 114, none}, {138, 115, none},
                       {138, 116, bar(10, 1)}, {138, 133, bar(10, 1)}, {138, 95, none}, {138, 134, none}});
}

TEST_F(control_pixels, numeric_fields_show_frame_marks_caret_and_digits)
{
    // 4 digits at (100, 100): style 9 frame 44 (+4) wide centred on (119, 103),
    // x 95 to 143, 16 high (95 to 111); marks of cell k centred at x 106 + 10k,
    // below at y 90 and above at y 118.
    float v = 12.3f;
    begin_test_frame(test_mouse{125, 103, 1});  // focus, caret on cell 2
    BTN_float_field(100, 100, &v, 4, 1, 0, 500, "", nullptr);
    expect("field", {{101, 104, bar(9, 0)}, {112, 104, bar(9, 1)}, {95, 103, bar(9, 0)}, {141, 103, bar(9, 2)},
                     {92, 103, none}, {97, 96, bar(9, 0)}, {97, 110, bar(9, 0)}, {97, 94, none}, {97, 112, none},
                     {106, 86, sprite(11, 0)}, {106, 95, sprite(11, 1)}, {136, 86, sprite(11, 0)},
                     {106, 115, sprite(12, 0)}, {136, 124, sprite(12, 1)}, {146, 86, none}});
    // The caret box: 9 x 11 from (122, 98); below the digits' baseline it
    // shows the caret colour.
    unsigned char p[4];
    read_pixel(123, 98, p);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 255);
    // The value's digits, one per cell ("012.3"), drawn in colour 54 from x + 4.
    for (int k = 0; k <= 3; ++k) EXPECT_GT(count(103 + 10 * k, 99, 110 + 10 * k, 108, 255, 0, 255), 3) << k;
    EXPECT_EQ(count(140, 99, 160, 108, 255, 0, 255), 0);
}

// A field whose stored value is past what its cells show draws the limit
// in the held colour, and the value stays; a digit typed into it makes the
// shown number the value, drawn in the value colour again.
TEST_F(control_pixels, a_value_past_the_cells_is_drawn_in_the_held_colour)
{
    const float* kept = ui_palette.colours[BTN_field_held_colour];
    const float before[3] = {kept[0], kept[1], kept[2]};
    ui_palette.set_rgb(BTN_field_held_colour, 0, 1, 0);
    struct row {
        const char* what;
        float value;
        bool held;
    };
    const row rows[] = {{"within the cells", 12.3f, false}, {"past them", 4321.0f, true}, {"below them", -4321.0f, true}};
    for (const row& r : rows) {
        clear_black();
        begin_idle_frame();
        float v = r.value;
        EXPECT_EQ(BTN_float_digits(100, 100, &v, 4, 1, 1, ""), 0);
        EXPECT_EQ(v, r.value) << r.what;
        // The cells from x 103 (the sign, when drawn, is left of them).
        const int held = count(103, 99, 142, 108, 0, 255, 0), plain = count(103, 99, 142, 108, 255, 0, 255);
        if (r.held) {
            EXPECT_GT(held, 20) << r.what;
            EXPECT_EQ(plain, 0) << r.what;
        } else {
            EXPECT_EQ(held, 0) << r.what;
            EXPECT_GT(plain, 20) << r.what;
        }
    }
    // Typed into: 999.9 with its first cell made 0, drawn as a value.
    float v = 4321.0f;
    begin_test_frame(test_mouse{105, 103, 1});
    BTN_float_digits(100, 100, &v, 4, 1, 1, "");
    BTN_key_to_focus('0', '0', 8);
    clear_black();
    begin_idle_frame();
    EXPECT_EQ(BTN_float_digits(100, 100, &v, 4, 1, 1, ""), 1);
    EXPECT_FLOAT_EQ(v, 99.9f);
    EXPECT_EQ(count(103, 99, 142, 108, 0, 255, 0), 0);
    EXPECT_GT(count(103, 99, 142, 108, 255, 0, 255), 20);
    ui_palette.set_rgb(BTN_field_held_colour, before[0], before[1], before[2]);
}

TEST_F(control_pixels, fields_ten_points_apart_keep_their_frames_apart)
{
    // Two 3-digit fields whose digit strips are 10 points apart, as the
    // root and tip chord fields of the propellers: the second's frame stays
    // off the first's last digit, and a gap stays between the frames.
    float a = 12.3f, b = 45.6f;
    BTN_float_field(100, 100, &a, 3, 1, 0, 99, "", nullptr);
    BTN_float_field(140, 100, &b, 3, 1, 0, 99, "", nullptr);
    // Frames x 95 to 133 and 135 to 173.
    expect("frames", {{131, 103, bar(9, 2)}, {133, 103, none}, {135, 103, bar(9, 0)}});
    // The first field's last digit ("3" in cell 2, from x 124) is whole.
    EXPECT_GT(count(124, 99, 131, 108, 255, 0, 255), 6);
}

TEST_F(control_pixels, buttons_twenty_points_apart_stay_apart)
{
    // The Keys window's two buttons, one above the other 20 points apart.
    BTN_button(100, 45, 120, 0, 0, "", "-");
    BTN_button(100, 25, 120, 0, 0, "", "-");
    expect("buttons", {{100, 53, bar(3, 1)}, {100, 36, bar(3, 1)}, {100, 35, none}, {100, 34, none},
                        {100, 33, bar(3, 1)}});
}

TEST_F(control_pixels, number_displays_show_a_plain_frame_and_their_value)
{
    // 5 cells of 6 points at (100, 100): frame 39 (rounded to 40, +4) wide
    // centred on (114, 103), 92 to 136, no marks.
    BTN_number_display(100, 100, 42.0f, 5, 0, "", 1);
    expect("display", {{93, 103, bar(9, 0)}, {114, 103, bar(9, 1)}, {135, 103, bar(9, 2)}, {106, 88, none},
                       {106, 118, none}, {90, 103, none}, {138, 103, none}});
    // Right-aligned at x 132: the digits sit near the right end.
    EXPECT_GT(count(118, 99, 132, 108, 255, 0, 255), 3);
    EXPECT_EQ(count(100, 99, 112, 108, 255, 0, 255), 0);
}

TEST_F(control_pixels, number_displays_in_columns_stand_apart)
{
    // Read-outs of 3 cells of 10 points in columns 46 apart, as the element
    // table draws them, and of 7 cells of 6 points 60 apart, as the loading
    // envelope's limits: each bar holds its value (a sign before the cells
    // included) and ends before the next one begins.
    struct row { int digits, decimals, mode; float step, value; };
    const row rows[] = {{3, 1, 3, 46, -60.7f}, {7, 2, 1, 60, -1.35f}, {7, 0, 1, 60, 4963}};
    OGL_draw_record_clear();
    OGL_draw_record.on = true;
    for (const row& r : rows) {
        for (int i = 0; i < 3; ++i)
            BTN_number_display(100 + r.step * i, 100, r.value, r.digits, r.decimals, "", r.mode);
        std::vector<const OGL_draw_item*> bars;
        for (const OGL_draw_item& it : OGL_draw_record.items)
            if (it.what == draw_box) bars.push_back(&it);
        ASSERT_EQ(bars.size(), 3u);
        for (size_t k = 0; k + 1 < bars.size(); ++k)
            EXPECT_LE(bars[k]->x1, bars[k + 1]->x0) << r.digits << " cells, column " << k;
        int texts = 0;
        for (const OGL_draw_item& it : OGL_draw_record.items) {
            if (it.what != draw_text) continue;
            ++texts;
            const auto bar = std::find_if(bars.begin(), bars.end(), [&](const OGL_draw_item* b) {
                return it.owner == b->owner;
            });
            ASSERT_NE(bar, bars.end());
            EXPECT_GE(it.x0, (*bar)->x0 + 2) << it.text;
            EXPECT_LE(it.x1, (*bar)->x1 - 2) << it.text;
        }
        EXPECT_GE(texts, 3) << "the values are drawn";
        OGL_draw_record_clear();
    }
    OGL_draw_record.on = false;
}

TEST_F(control_pixels, sliders_show_track_arrows_and_knob)
{
    // x 100, track 100 to 200, min 0 at the top: value 0 puts the knob at 185.
    int v = 0;
    BTN_slider(0, 100, 100, 200, 0, 100, &v);
    expect("slider", {{100, 133, sprite(15, 1)}, {100, 185, sprite(16, 1)}, {100, 212, sprite(7, 1)},
                      {100, 84, sprite(8, 0)}, {100, 96, sprite(8, 1)}, {115, 140, none}});
    // At the maximum the knob sits at the bottom (113).
    clear_black();
    v = 100;
    BTN_slider(0, 100, 100, 200, 0, 100, &v);
    EXPECT_EQ(at(100, 113), sprite(16, 1));
    EXPECT_EQ(at(100, 109), sprite(16, 0));
    EXPECT_EQ(at(100, 155), sprite(15, 1));
    // Dragged, it is drawn in colour 56 (yellow here: no blue left).
    clear_black();
    begin_test_frame(test_mouse{100, 109, 1});
    BTN_slider(0, 100, 100, 200, 0, 100, &v);
    unsigned char p[4];
    read_pixel(100, 109, p);
    EXPECT_EQ(p[2], 0);
    EXPECT_GT(p[0], 100);
}

TEST_F(control_pixels, scroll_bars_show_track_thumb_and_arrows)
{
    // Vertical at x 50 from 40 to 200, range 50, page 50, pos 0: the thumb
    // travels 46..192 between the arrows, here 46..119.
    int pos = 0;
    BTN_scroll_v(50, 40, 200, 50, 50, &pos);
    expect("vertical", {{50, 170, sprite(15, 1)}, {50, 80, sprite(16, 1)}, {50, 118, sprite(16, 2)},
                        {50, 203, sprite(7, 0)}, {50, 215, sprite(7, 1)}, {50, 25, sprite(8, 0)},
                        {62, 170, none}});
    // Horizontal at y 50 from 40 to 200, pos 50: thumb 120..191.
    clear_black();
    pos = 50;
    BTN_scroll_h(50, 40, 200, 50, 50, &pos);
    expect("horizontal", {{80, 50, sprite(17, 1)}, {160, 50, sprite(18, 1)}, {118, 50, sprite(18, 0)},
                          {202, 50, sprite(9, 0)}, {214, 50, sprite(9, 1)}, {26, 50, sprite(10, 0)},
                          {37, 50, sprite(10, 1)}, {160, 62, none}});
    // A grabbed thumb is drawn in colour 56.
    clear_black();
    pos = 0;
    begin_test_frame(test_mouse{50, 80, 1});
    BTN_scroll_v(50, 40, 200, 50, 50, &pos);
    unsigned char p[4];
    read_pixel(50, 80, p);
    EXPECT_EQ(p[2], 0);
}

TEST_F(control_pixels, thumbs_and_knobs_never_cover_their_arrows)
{
    // The boxes the draw record keeps for a thumb or knob and for the arrows
    // of its control, at every position of a vertical and a horizontal bar
    // (a long page and the shortest thumb) and every tenth of a slider.
    OGL_draw_record_clear();
    OGL_draw_record.on = true;
    const auto clear_of_arrows = [&](const std::string& what) {
        std::vector<const OGL_draw_item*> thumbs, arrows;
        for (const OGL_draw_item& it : OGL_draw_record.items)
            (it.part == "thumb" ? thumbs : arrows).push_back(&it);
        EXPECT_EQ(thumbs.size(), 1u) << what;
        for (const OGL_draw_item* t : thumbs)
            for (const OGL_draw_item* a : arrows) {
                if (a->part != "arrow") continue;
                const float w = std::min(t->x1, a->x1) - std::max(t->x0, a->x0);
                const float h = std::min(t->y1, a->y1) - std::max(t->y0, a->y0);
                EXPECT_FALSE(w > 0 && h > 0) << what << ": thumb " << t->x0 << " " << t->y0 << " " << t->x1 << " "
                                             << t->y1 << " under arrow " << a->x0 << " " << a->y0 << " " << a->x1
                                             << " " << a->y1;
            }
        OGL_draw_record_clear();
    };
    for (const int page : {50, 1}) {
        for (int pos = 0; pos <= 50; ++pos) {
            int p = pos;
            BTN_scroll_v(50, 40, 200, 50, page, &p);
            clear_of_arrows("vertical, page " + std::to_string(page) + ", pos " + std::to_string(pos));
            p = pos;
            BTN_scroll_h(50, 40, 200, 50, page, &p);
            clear_of_arrows("horizontal, page " + std::to_string(page) + ", pos " + std::to_string(pos));
        }
    }
    for (int v = 0; v <= 100; v += 10) {
        BTN_slider(0, 100, 100, 200, 0, 100, &v);
        clear_of_arrows("slider at " + std::to_string(v));
    }
    OGL_draw_record.on = false;
    // Where the arrows leave the track free the thumb shows its whole cap:
    // at the top, the rows just under the upper arrow are the thumb's end.
    clear_black();
    int pos = 50;
    BTN_scroll_v(50, 40, 200, 50, 50, &pos);
    EXPECT_EQ(at(50, 196), sprite(16, 2));
    EXPECT_EQ(at(50, 198), sprite(7, 0));
}

TEST_F(control_pixels, lists_show_their_panel_and_scroll_bar)
{
    BTN_list list;
    list.init(0, 15, 40, 40, 160, 140);
    list.begin(20);  // 300 points of rows in a 100-point view
    while (list.next_row()) {
    }
    // Panel style 19 over the view (its edges reach 2 points beyond), the
    // vertical bar at x2 + 17 with its thumb at the top.
    expect("list", {{39, 39, panel(19, 0)}, {100, 141, panel(19, 7)}, {161, 90, panel(19, 5)},
                    {177, 60, sprite(15, 1)}, {177, 124, sprite(16, 1)}, {177, 152, sprite(7, 1)}});
}
}  // namespace

// The open list of a pop-up: each entry's text lies inside its item's box
// and the list's panel, clear of their right edges, in English and in the
// languages whose faces are drawn narrower than their widest entry
// (German: nine tenths), where the longest entry ran past the panel.
TEST_F(control_pixels, an_open_pop_up_list_keeps_its_entries_inside_its_panel)
{
    const int saved_language = current_language;
    for (const int language : {0, 2}) {
        SCOPED_TRACE(language);
        current_language = language;
        menu_bar::popup_owner = menu_bar::popup_result_owner = 0;
        menu_bar::open_menu = -1;
        const std::string items = "Kurz-Eine sehr lange Zeile der Liste WWW-Mitte";
        int idx = 0;
        // A press on the face opens the list; the next frame places it.
        begin_test_frame(test_mouse{138, 154, 1, 0, 1});
        BTN_popup(128, 150, &idx, items, "", '-');
        ASSERT_NE(menu_bar::popup_owner, 0);
        clear_black();
        begin_idle_frame();
        BTN_popup(128, 150, &idx, items, "", '-');
        ASSERT_EQ(menu_bar::open_menu, menu_popup);
        clear_black();
        menu_bar::draw_open_menu();
        const menu_rec& list = menu_bar::menus[menu_popup];
        const menu_item_rec& long_item = list.items[1];
        const int y = (long_item.bottom + long_item.top) / 2;
        // The panel's painted columns on the long entry's row, and the text's.
        int panel_right = -1, text_right = -1;
        const std::vector<unsigned char> f = frame();
        for (int x = 0; x < width; ++x) {
            if (at(x, y).kind == 'p') panel_right = x;
            for (int yy = long_item.bottom; yy < long_item.top; ++yy) {
                const unsigned char* p = &f[(static_cast<size_t>(yy) * width + x) * 4];
                if (p[0] > 100 && p[1] > 100 && p[2] < 100) text_right = std::max(text_right, x);
            }
        }
        ASSERT_GT(text_right, 0);
        EXPECT_LE(text_right, long_item.right - 3) << "the text within its item's box";
        EXPECT_LE(text_right, panel_right - 3) << "the text within its panel";
    }
    current_language = saved_language;
    menu_bar::popup_owner = menu_bar::popup_result_owner = 0;
    menu_bar::open_menu = -1;
}
