// Buttons, check boxes, radios, tabs, pop-up lists, sliders, scroll bars and
// the scrolling list driven frame by frame with real input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "butn_test_frame.h"
#include "gui/butn_controls.h"

namespace {
class control_test : public control_canvas {
protected:
    int button(const test_mouse& m, int mode = 0, int state = 0)
    {
        begin_test_frame(m);
        return BTN_button(200, 100, 80, state, mode, "Go| { starts it", "-");
    }
};
}  // namespace

TEST_F(control_test, button_fires_on_a_release_over_it_after_a_press_on_it)
{
    struct step { test_mouse m; int fires; };
    struct sequence { const char* what; std::vector<step> steps; };
    const sequence cases[] = {
        {"press and release inside", {{{200, 100, 1}, 0}, {{200, 100, 0, 0, 1}, 0}, {{205, 95, 0, 1}, 1}}},
        {"released outside", {{{200, 100, 1}, 0}, {{300, 100, 0, 0, 1}, 0}, {{300, 100, 0, 1}, 0}}},
        {"back over it before the release", {{{200, 100, 1}, 0}, {{300, 100, 0, 0, 1}, 0}, {{240, 110, 0, 1}, 1}}},
        {"pressed elsewhere, released over it", {{{400, 100, 1}, 0}, {{200, 100, 0, 1}, 0}}},
        {"fires once", {{{200, 100, 1}, 0}, {{200, 100, 0, 1}, 1}, {{200, 100, 0, 1}, 0}}},
        // Press and release within one frame, as a quick tap delivers them.
        {"quick tap", {{{200, 100, 1, 1}, 1}, {{200, 100, 0, 1}, 0}, {{200, 100}, 0}}},
        {"quick tap beside it", {{{300, 100, 1, 1}, 0}, {{200, 100, 0, 1}, 0}}},
    };
    for (const sequence& c : cases) {
        BTN_focus.pressed_x = BTN_focus.pressed_y = -1;
        BTN_focus.button_armed = 0;
        for (const step& s : c.steps) EXPECT_EQ(button(s.m), s.fires) << c.what;
    }
    begin_test_frame(test_mouse{200, 100});
    BTN_button(200, 100, 80, 0, 0, "Go| { starts it", "-");
    EXPECT_EQ(ui_tooltip_text, "starts it");
}

TEST_F(control_test, button_released_while_a_menu_is_open_never_fires)
{
    EXPECT_EQ(button({200, 100, 1}), 0);
    menu_bar::open_menu = 1519;
    EXPECT_EQ(button({200, 100, 0, 1}), 0);
    menu_bar::open_menu = -1;
    EXPECT_EQ(BTN_focus.pressed_x, -1);
    EXPECT_EQ(BTN_focus.button_armed, 0);
    EXPECT_EQ(button({200, 100, 0, 1}), 0);
}

TEST_F(control_test, buttons_at_one_anchor_share_their_pressed_state)
{
    begin_test_frame(test_mouse{200, 100, 1});
    BTN_button(200, 100, 80, 0, 0, "A", "-");
    BTN_button(200, 100, 80, 0, 0, "B", "-");
    begin_test_frame(test_mouse{200, 100, 0, 1});
    EXPECT_EQ(BTN_button(200, 100, 80, 0, 0, "A", "-"), 1);
    EXPECT_EQ(BTN_button(200, 100, 80, 0, 0, "B", "-"), 1);
    EXPECT_EQ(BTN_button(300, 100, 80, 0, 0, "C", "-"), 0);
    // A quick tap fires both as well, and leaves nothing armed.
    begin_test_frame(test_mouse{200, 100, 1, 1});
    EXPECT_EQ(BTN_button(200, 100, 80, 0, 0, "A", "-"), 1);
    EXPECT_EQ(BTN_button(200, 100, 80, 0, 0, "B", "-"), 1);
    EXPECT_EQ(BTN_focus.button_armed, 0);
}

TEST_F(control_test, check_boxes_toggle_on_the_press_only)
{
    int v = 0;
    struct step { test_mouse m; int result, value; };
    const step steps[] = {
        {{100, 100, 1}, 1, 1},        // press: toggles at once
        {{100, 100, 0, 0, 1}, 0, 1},  // held: nothing more
        {{100, 100, 0, 1}, 0, 1},     // release: nothing
        {{108, 112, 1}, 1, 0},        // corner of the hot area
        {{109, 100, 1}, 0, 0},        // just outside
        {{100, 113, 1}, 0, 0},
    };
    for (const step& s : steps) {
        begin_test_frame(s.m);
        EXPECT_EQ(BTN_check(100, 100, &v, "box", 0), s.result);
        EXPECT_EQ(v, s.value);
    }
    v = 7;  // any non-zero value counts as set
    begin_test_frame(test_mouse{100, 100, 1});
    BTN_check(100, 100, &v, "box", 1);
    EXPECT_EQ(v, 0);

    char c = 5;
    begin_idle_frame();
    EXPECT_EQ(BTN_check_char(100, 100, &c, "byte"), 0);
    EXPECT_EQ(c, 5);  // shown, not written
    begin_test_frame(test_mouse{100, 100, 1});
    EXPECT_EQ(BTN_check_char(100, 100, &c, "byte"), 1);
    EXPECT_EQ(c, 0);
    begin_test_frame(test_mouse{100, 100, 1});
    BTN_check_char(100, 100, &c, "byte");
    EXPECT_EQ(c, 1);
}

TEST_F(control_test, radios_select_their_value)
{
    int sel = 2;
    begin_test_frame(test_mouse{100, 100, 1});
    EXPECT_EQ(BTN_radio(100, 100, &sel, 3, "three"), 1);
    EXPECT_EQ(sel, 3);
    begin_test_frame(test_mouse{100, 100, 1});  // already selected: reports, keeps
    EXPECT_EQ(BTN_radio(100, 100, &sel, 3, "three"), 1);
    EXPECT_EQ(sel, 3);
    begin_idle_frame();
    EXPECT_EQ(BTN_radio(100, 100, &sel, 4, "four"), 0);
    EXPECT_EQ(sel, 3);
}

TEST_F(control_test, tabs_sit_in_rows_under_the_window_top)
{
    window_record.content_h = 768;
    int cur = 0;
    // Column 2, row 1: centre (229, 698).
    begin_test_frame(test_mouse{229 - 50, 698 + 13, 1});
    EXPECT_EQ(BTN_tab(2, 1, &cur, 5, "Five"), 1);
    EXPECT_EQ(cur, 5);
    begin_test_frame(test_mouse{229 + 41, 698, 1});
    EXPECT_EQ(BTN_tab(2, 1, &cur, 6, "Six"), 0);
    EXPECT_EQ(cur, 5);
}

TEST_F(control_test, popup_takes_a_value_only_when_an_entry_is_picked)
{
    int idx = 2;
    begin_idle_frame();
    EXPECT_EQ(BTN_popup(300, 200, &idx, "Outside-Inside-Glass", "view|", '-'), 0);
    EXPECT_EQ(idx, 2);
    const int id = static_cast<int>(200 * 1024 + 300);

    // A press on it opens the list and is consumed.
    begin_test_frame(test_mouse{310, 203, 1});
    BTN_popup(300, 200, &idx, "Outside-Inside-Glass", "view|", '-');
    EXPECT_EQ(menu_bar::popup_owner, id);
    EXPECT_EQ(ui_mouse.pressed[0], 0);
    // Open frames leave the value alone.
    for (int i = 0; i < 3; ++i) {
        begin_idle_frame();
        EXPECT_EQ(BTN_popup(300, 200, &idx, "Outside-Inside-Glass", "view|", '-'), 0);
    }
    EXPECT_EQ(idx, 2);
    // The menu bar posts a choice.
    menu_bar::popup_owner = 0;
    menu_bar::popup_result_owner = id;
    menu_bar::popup_result_index = 1;
    begin_idle_frame();
    EXPECT_EQ(BTN_popup(300, 200, &idx, "Outside-Inside-Glass", "view|", '-'), 1);
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(menu_bar::popup_result_owner, 0);
    // A choice posted for another list is not taken.
    menu_bar::popup_result_owner = id + 1;
    begin_idle_frame();
    EXPECT_EQ(BTN_popup(300, 200, &idx, "Outside-Inside-Glass", "view|", '-'), 0);
    EXPECT_EQ(idx, 1);
    menu_bar::popup_result_owner = 0;
}

// An index the list has no entry for is shown as the nearest entry and
// kept, frame after frame, with the list open and closed again without a
// pick; its help says what is kept.  Picking an entry, even the one shown,
// makes it the value and counts as an edit.
TEST_F(control_test, popup_keeps_an_index_past_its_list_until_an_entry_is_picked)
{
    static int edits;
    void (*const before)() = BTN_value_edited_hook;
    BTN_value_edited_hook = [] { ++edits; };
    const int id = static_cast<int>(200 * 1024 + 300);
    for (const int stored : {3, 7, -1, 2147483647}) {
        SCOPED_TRACE(stored);
        edits = 0;
        int idx = stored;
        for (int i = 0; i < 3; ++i) {
            begin_idle_frame();
            EXPECT_EQ(BTN_popup(300, 200, &idx, "Outside-Inside-Glass", "view|{ where it is lit", '-'), 0);
        }
        EXPECT_EQ(idx, stored);
        begin_test_frame(test_mouse{310, 203});
        BTN_popup(300, 200, &idx, "Outside-Inside-Glass", "view|{ where it is lit", '-');
        EXPECT_NE(ui_tooltip_text.find("The value kept is " + std::to_string(stored) + ","), std::string::npos)
            << ui_tooltip_text;
        EXPECT_NE(ui_tooltip_text.find("where it is lit"), std::string::npos) << ui_tooltip_text;
        // Opened, shown open, closed without a pick.
        begin_test_frame(test_mouse{310, 203, 1});
        BTN_popup(300, 200, &idx, "Outside-Inside-Glass", "view|", '-');
        EXPECT_EQ(menu_bar::popup_owner, id);
        begin_idle_frame();
        BTN_popup(300, 200, &idx, "Outside-Inside-Glass", "view|", '-');
        menu_bar::popup_owner = 0;
        begin_idle_frame();
        EXPECT_EQ(BTN_popup(300, 200, &idx, "Outside-Inside-Glass", "view|", '-'), 0);
        EXPECT_EQ(idx, stored);
        EXPECT_EQ(edits, 0);
        // The entry shown, picked.
        const int nearest = stored < 0 ? 0 : 2;
        menu_bar::popup_result_owner = id;
        menu_bar::popup_result_index = nearest;
        begin_idle_frame();
        EXPECT_EQ(BTN_popup(300, 200, &idx, "Outside-Inside-Glass", "view|", '-'), 1);
        EXPECT_EQ(idx, nearest);
        EXPECT_EQ(edits, 1);
        begin_test_frame(test_mouse{310, 203});
        BTN_popup(300, 200, &idx, "Outside-Inside-Glass", "view|{ where it is lit", '-');
        EXPECT_EQ(ui_tooltip_text, "where it is lit");
    }
    // An index within the list has no note.
    int idx = 1;
    begin_test_frame(test_mouse{310, 203});
    BTN_popup(300, 200, &idx, "Outside-Inside-Glass", "view|{ where it is lit", '-');
    EXPECT_EQ(ui_tooltip_text.find("kept"), std::string::npos);
    BTN_value_edited_hook = before;
}

TEST_F(control_test, popup_list_opens_under_the_menu_bar_and_a_pick_comes_back)
{
    window_record.content_h = 256;
    menu_bar::reset(1);
    int idx = 0;
    const char* items = "Outside-Inside-Glass";
    // Near the bottom edge the open list walks its current entry up to stay
    // in view; the bound value does not move with it.
    begin_test_frame(test_mouse{138, 13, 1});
    BTN_popup(128, 10, &idx, items, "", '-');
    for (int i = 0; i < 3; ++i) {
        begin_idle_frame();
        EXPECT_EQ(BTN_popup(128, 10, &idx, items, "", '-'), 0);
        EXPECT_EQ(menu_bar::open_menu, menu_popup);
    }
    EXPECT_EQ(idx, 0);
    const menu_rec& list = menu_bar::menus[menu_popup];
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[2].text, "Glass");
    // The user picks "Glass": the menu bar posts it, the button takes it.
    const menu_item_rec& glass = list.items[2];
    ui_mouse.x = (glass.left + glass.right) / 2.0f;
    ui_mouse.y = (glass.bottom + glass.top) / 2.0f;
    EXPECT_EQ(menu_bar::click_item(), 1);
    EXPECT_EQ(menu_bar::open_menu, -1);
    begin_idle_frame();
    EXPECT_EQ(BTN_popup(128, 10, &idx, items, "", '-'), 1);
    EXPECT_EQ(idx, 2);
    begin_idle_frame();
    EXPECT_EQ(BTN_popup(128, 10, &idx, items, "", '-'), 0);
    menu_bar::reset(1);
}

TEST_F(control_test, popup_hot_zone_uses_the_full_width)
{
    // The zone is the widest entry (truncated) + 30 wide, centred on x + 10.
    int idx = 0;
    const float half = std::trunc(std::max(OGL_string_width("Glass"), OGL_string_width("xx"))) / 2;
    ASSERT_GT(half, 10);
    struct row { float x; int opens; };
    const row rows[] = {{300 + 10 - half - 15, 1}, {300 + 10 + half + 15, 1}, {300 + 10 + half + 16, 0},
                        {300 + 10 - half - 16, 0}};
    for (const row& r : rows) {
        menu_bar::popup_owner = 0;
        begin_test_frame(test_mouse{r.x, 200, 1});
        BTN_popup(300, 200, &idx, "Glass-xx", "", '-');
        EXPECT_EQ(menu_bar::popup_owner != 0, r.opens != 0) << r.x;
    }
}

TEST_F(control_test, popup_with_a_bar_in_its_items_ends_the_program)
{
    EXPECT_EXIT(
        {
            int idx = 0;
            BTN_popup(300, 200, &idx, "a|b", "cap", '-');
        },
        ::testing::ExitedWithCode(1), "Found \\| char in text string!");
}

TEST_F(control_test, a_fifth_slider_ends_the_program)
{
    EXPECT_EXIT(
        {
            int v = 0;
            BTN_slider(4, 100, 100, 300, 0, 100, &v);
        },
        ::testing::ExitedWithCode(1), "Too many sliders!");
}

TEST_F(control_test, slider_steps_and_drags)
{
    // Track 100 to 300 at x 50, range 0 to 100; at 0 the knob is at 285.
    struct row { int start; test_mouse m; int expected; };
    const row rows[] = {
        {0, {50, 200, 1}, 10},     // track below the knob: +10
        {50, {50, 280, 1}, 40},    // track above the knob: -10
        {50, {50, 310, 1}, 49},    // top arrow: -1
        {50, {50, 90, 1}, 51},     // bottom arrow: +1
        {0, {50, 90, 1}, 1},
        {0, {50, 310, 1}, 0},      // clamped at min
        {50, {62, 200, 1}, 50},    // beside the slider
        {50, {50, 200, 0}, 50},    // no press
    };
    for (const row& r : rows) {
        int v = r.start;
        begin_test_frame(r.m);
        BTN_slider(0, 50, 100, 300, 0, 100, &v);
        EXPECT_EQ(v, r.expected) << r.m.y;
    }
    // Pressing the knob drags it; the drag follows the mouse while held.
    int v = 0;
    begin_test_frame(test_mouse{50, 285, 1});
    EXPECT_EQ(BTN_slider(1, 50, 100, 300, 0, 100, &v), 1);
    begin_test_frame(test_mouse{55, 199, 0, 0, 1});
    EXPECT_EQ(BTN_slider(1, 50, 100, 300, 0, 100, &v), 1);
    EXPECT_EQ(v, 50);
    begin_test_frame(test_mouse{55, 200, 0, 1});
    EXPECT_EQ(BTN_slider(1, 50, 100, 300, 0, 100, &v), 0);
    // Held over a quarter second, the 0.2 s tick repeats a track step.
    v = 0;
    begin_test_frame(test_mouse{50, 200, 0, 0, 1});
    ui_mouse.held_quarter[0] = 1;
    frame_clock.real_ticks[5] = 1;
    BTN_slider(2, 50, 100, 300, 0, 100, &v);
    EXPECT_EQ(v, 10);
    // A value past the ends is drawn at the nearest end and kept until the
    // slider is stepped or dragged; a step acts on the end shown.
    struct held_row { int start; test_mouse m; int expected; };
    const held_row held[] = {
        {150, {50, 200, 0}, 150},  // no press
        {150, {62, 200, 1}, 150},  // a press beside it
        {-20, {50, 200, 0}, -20},
        {150, {50, 90, 1}, 100},   // bottom arrow: 100 + 1, held at the end
        {150, {50, 310, 1}, 99},   // top arrow: 100 - 1
        {-20, {50, 310, 1}, 0},
        {-20, {50, 200, 1}, 10},   // track below the knob at 0: +10
    };
    for (const held_row& r : held) {
        int w = r.start;
        for (int i = 0; i < 2; ++i) {
            begin_test_frame(i == 0 ? r.m : test_mouse{-500, -500});
            BTN_slider(3, 50, 100, 300, 0, 100, &w);
        }
        EXPECT_EQ(w, r.expected) << r.start << " at " << r.m.y;
    }
    // An empty range draws only the track.
    v = 3;
    begin_test_frame(test_mouse{50, 200, 1});
    EXPECT_EQ(BTN_slider(0, 50, 100, 300, 5, 5, &v), 0);
    EXPECT_EQ(v, 3);
}

TEST_F(control_test, scroll_bar_zones_step_page_and_drag)
{
    // Track 100 to 300 at x 50, range 50, page 50: the thumb travels 106 to
    // 292 (clear of the arrows), 93 long; at pos 25 it is 153..246.
    struct row { float y; int expected; };
    const row rows[] = {{95, 24}, {120, 0}, {200, 25}, {280, 50}, {305, 26}, {320, 25}};
    for (const row& r : rows) {
        int pos = 25;
        BTN_scroll_grab_v = BTN_scroll_grab();
        begin_test_frame(test_mouse{50, r.y, 1});
        EXPECT_EQ(BTN_scroll_v(50, 100, 300, 50, 50, &pos), r.expected != 25) << r.y;
        EXPECT_EQ(pos, r.expected) << r.y;
    }
    // Dragging the thumb 40 points up moves it 40 / 93 of the range.
    int pos = 25;
    begin_test_frame(test_mouse{50, 200, 1});
    BTN_scroll_v(50, 100, 300, 50, 50, &pos);
    EXPECT_EQ(BTN_scroll_grab_v.zone, 2);
    begin_test_frame(test_mouse{50, 240, 0, 0, 1});
    EXPECT_EQ(BTN_scroll_v(50, 100, 300, 50, 50, &pos), 1);
    EXPECT_EQ(pos, 46);
    begin_test_frame(test_mouse{50, 240, 0, 1});
    BTN_scroll_v(50, 100, 300, 50, 50, &pos);
    EXPECT_EQ(BTN_scroll_grab_v.id, -1);
    // A held arrow repeats on the 0.2 s tick while the mouse stays on it.
    pos = 25;
    begin_test_frame(test_mouse{50, 305, 1});
    BTN_scroll_v(50, 100, 300, 50, 50, &pos);
    begin_test_frame(test_mouse{50, 305, 0, 0, 1});
    frame_clock.real_ticks[5] = 1;
    BTN_scroll_v(50, 100, 300, 50, 50, &pos);
    EXPECT_EQ(pos, 27);
    begin_test_frame(test_mouse{50, 200, 0, 0, 1});  // moved off the arrow
    frame_clock.real_ticks[5] = 1;
    BTN_scroll_v(50, 100, 300, 50, 50, &pos);
    EXPECT_EQ(pos, 27);
    // Range 0: only the track, no change.
    pos = 0;
    begin_test_frame(test_mouse{50, 305, 1});
    EXPECT_EQ(BTN_scroll_v(50, 100, 300, 0, 50, &pos), 0);
    EXPECT_EQ(pos, 0);
    // The horizontal twin runs along x, zero at the left.
    pos = 0;
    BTN_scroll_grab_h = BTN_scroll_grab();
    begin_test_frame(test_mouse{305, 50, 1});
    EXPECT_EQ(BTN_scroll_h(50, 100, 300, 50, 50, &pos), 1);
    EXPECT_EQ(pos, 1);
    begin_test_frame(test_mouse{280, 50, 1});
    BTN_scroll_h(50, 100, 300, 50, 50, &pos);
    EXPECT_EQ(pos, 50);
}

TEST_F(control_test, list_scrolls_by_wheel_and_walks_its_rows)
{
    BTN_list list;
    list.init(0, 15, 100, 100, 300, 200);  // 100 points high
    begin_idle_frame();
    ui_mouse.wheel = -1;  // one notch toward the user
    list.begin(10);       // 150 points of rows: v_range 50
    EXPECT_EQ(list.v_offset, 1);
    EXPECT_EQ(ui_mouse.wheel, 0);
    std::vector<int> tops;
    while (list.next_row()) tops.push_back(list.y);
    ASSERT_EQ(tops.size(), 7u);  // row 6 ends 4 points inside the view, row 7 is below it
    EXPECT_EQ(tops[0], 201);
    EXPECT_EQ(tops[6], 201 - 6 * 15);
    EXPECT_EQ(list.x, 100);

    ui_mouse.wheel = -100;
    begin_idle_frame();
    ui_mouse.wheel = -100;
    list.begin(10);
    EXPECT_EQ(list.v_offset, 50);  // clamped to the range
    while (list.next_row()) {}
    ui_mouse.wheel = 100;
    list.begin(3);  // everything fits: back to the top
    EXPECT_EQ(list.v_offset, 0);
    while (list.next_row()) {}
}

// Whatever the scroll, the rows walked are exactly those with a part inside
// the view, in order, each at its place; the last row can be scrolled to
// and ends at the view's bottom.
TEST_F(control_test, list_walks_only_the_rows_its_view_shows)
{
    struct {
        int rows, row_height, wheel;
    } cases[] = {
        {10000, 94, 0},       {10000, 94, -94 * 500},     {10000, 94, -94 * 500 - 47}, {10000, 94, -10000000},
        {3, 94, -50},         {0, 20, -5},                {200, 15, -1},               {200, 15, -14},
        {200, 15, -2000},     {200, 1, -77},
    };
    const int view_bottom = 55, view_top = 713;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows of " + std::to_string(c.row_height) + ", wheel " +
                     std::to_string(c.wheel));
        BTN_list list;
        list.init(0, c.row_height, 20, view_bottom, 980, view_top);
        begin_idle_frame();
        ui_mouse.wheel = c.wheel;
        list.begin(c.rows);
        const int full = c.rows * c.row_height, h = view_top - view_bottom;
        const int offset = std::clamp(-c.wheel, 0, std::max(0, full - h));
        EXPECT_EQ(list.v_offset, offset);
        std::vector<int> walked, want;
        while (list.next_row()) {
            walked.push_back(list.row);
            EXPECT_EQ(list.y, view_top + offset - list.row * c.row_height) << list.row;
        }
        EXPECT_TRUE(OGL_scissor_stack.empty());
        for (int i = 0; i < c.rows; ++i) {
            const int top = view_top + offset - i * c.row_height;
            if (top > view_bottom && top - c.row_height < view_top) want.push_back(i);
        }
        EXPECT_EQ(walked, want);
        if (c.wheel == -10000000 && !walked.empty()) {
            EXPECT_EQ(walked.back(), c.rows - 1);
            EXPECT_EQ(view_top + offset - walked.back() * c.row_height - c.row_height, view_bottom);
        }
    }
}

TEST_F(control_test, trace_records_every_control_kind_with_its_value)
{
    window_record.content_h = 256;
    BTN_trace = BTN_trace_t();
    BTN_trace.on = true;
    int check = 0, radio = 1, tab = 0, idx = 0, slider = 0, pos = 0;
    char byte = 0;
    begin_idle_frame();
    BTN_button(100, 100, 60, 0, 0, "Go", "-");
    BTN_check(100, 130, &check, "c", 0);
    BTN_check_char(100, 150, &byte, "b");
    BTN_radio(100, 170, &radio, 2, "r");
    BTN_tab(1, 0, &tab, 3, "Tab");
    BTN_popup(100, 200, &idx, "a-b-c", "p|", '-');
    BTN_number_display(100, 220, 1.5f, 3, 1, "d", 1);
    BTN_slider(0, 200, 50, 150, 0, 10, &slider);
    BTN_scroll_v(230, 50, 150, 10, 5, &pos);
    BTN_scroll_h(30, 50, 150, 10, 5, &pos);
    struct row {
        const char* kind;
        const void* value;
    };
    const row rows[] = {{"button", nullptr}, {"check", &check}, {"check", &byte},     {"radio", &radio},
                        {"tab", &tab},       {"popup", &idx},   {"display", nullptr}, {"slider", &slider},
                        {"scroll_v", &pos},  {"scroll_h", &pos}};
    ASSERT_EQ(BTN_trace.rows.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(BTN_trace.rows[i].kind, rows[i].kind) << i;
        EXPECT_EQ(BTN_trace.rows[i].value, rows[i].value) << rows[i].kind;
    }
    EXPECT_FLOAT_EQ(BTN_trace.rows[5].hi, 2);  // the last entry of three
    BTN_trace = BTN_trace_t();
}
