// The table widget over a fake content, in a real context: geometry, cell
// texts, presses, row drag and drop, and the drawn pixels (identification
// images, so that every drawn frame can be told apart).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../../tools/png_out.h"
#include "butn_test_frame.h"
#include "gui/pnl_table.h"
#include "ogl/OGL_draw_record.h"
#include "gui_test_fixture.h"
#include "pnl_table_fake.h"
#include "platform/plat_numbers.h"
#include "support/test_support.h"
#include "support/hb_view_pictures.h"
#include "support/text_samples.h"

namespace {

class table_test : public skin_canvas_test {
protected:
    void SetUp() override
    {
        skin_canvas_test::SetUp();
        if (HasFatalFailure()) return;
        // The fonts load on first use, from the image root's own copy.
        for (const char* font : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSansMono.ttf"})
            root.write(font, read_file(std::string(FRAMBECK_ROOT_DIR) + "/" + font));
        use_fonts(root.path());
        use_images(ident_images);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        BTN_focus = BTN_focus_state();
        table_modifiers_override = 0;
    }
    void TearDown() override
    {
        table_modifiers_override = -1;
        BTN_focus = BTN_focus_state();
        skin_canvas_test::TearDown();
    }
    // One frame of the table at rect, drawn whole.
    void draw_frame(pnl_table& t, const gui_rect& r)
    {
        BTN_begin_frame();
        t.draw(r, r);
    }
};

// ---------------------------------------------------------------- geometry

TEST_F(table_test, columns_cover_their_left_edge_and_repeat_the_last_width_past_the_end)
{
    fake_content c(5, 1);
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 20, 0.5f);
    t.set_column(1, 30, 0.5f);
    t.layout_columns(100);  // rest 50: edges 45 and 100
    EXPECT_FLOAT_EQ(t.column_right(0), 45);
    EXPECT_FLOAT_EQ(t.column_right(1), 100);
    EXPECT_FLOAT_EQ(t.column_right(2), 155);
    EXPECT_FLOAT_EQ(t.column_right(4), 265);
    const struct {
        float x;
        int column;
    } cases[] = {{0, 0}, {44.9f, 0}, {45, 1}, {99, 1}, {100, 2}, {154, 2}, {211, 4}, {1000, 5}, {-3, 0}};
    for (const auto& k : cases) EXPECT_EQ(t.column_at(k.x), k.column) << k.x;

    // A last column narrower than one point: past it lies the column count.
    t.set_column(0, 50, 0);
    t.set_column(1, 0, 0);
    t.layout_columns(50);
    EXPECT_EQ(t.column_at(60), 5);
}

TEST_F(table_test, cell_texts_by_kind)
{
    const struct {
        int kind;
        const char* text;
        int int_value;
        float float_value;
        int width, decimals;
        const char* shows;
    } cases[] = {
        {pnl_cell_text, "name", 0, 0, 0, 0, "name"},
        {pnl_cell_suggest, "sim/x", 0, 0, 0, 0, "sim/x"},
        {pnl_cell_int, "", 42, 0, 5, 0, "   42"},
        {pnl_cell_float, "", 0, 1.5f, 6, 2, "  1.50"},
        {pnl_cell_choice, "Off-On-Auto", 0, 0, 0, 0, "Off"},
        {pnl_cell_choice, "Off-On-Auto", 1, 0, 0, 0, "On"},
        {pnl_cell_choice, "Off-On-Auto", 7, 0, 0, 0, "Auto"},
        {pnl_cell_choice, "solo", 3, 0, 0, 0, "solo"},
        {pnl_cell_button, "add_keyframe.png", 0, 0, 0, 0, ""},
        {pnl_cell_eye, "x", 1, 0, 0, 0, ""},
        {42, "x", 0, 0, 0, 0, ""},
    };
    for (const auto& k : cases) {
        pnl_table_cell cell;
        cell.kind = k.kind;
        cell.text = k.text;
        cell.int_value = k.int_value;
        cell.float_value = k.float_value;
        cell.width = k.width;
        cell.decimals = k.decimals;
        EXPECT_EQ(pnl_table::cell_text(cell), k.shows) << k.kind << " " << k.text;
    }
    std::vector<std::string> items;
    pnl_table::split_list("a--b", items);
    EXPECT_EQ(items, (std::vector<std::string>{"a", "", "b"}));
}

// ---------------------------------------------------------------- presses

TEST_F(table_test, rows_sit_against_the_top_and_a_press_below_them_is_not_taken)
{
    fake_content c(2, 3);
    for (int r = 0; r < 3; ++r) c.at(0, r).kind = c.at(1, r).kind = pnl_cell_text;
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 50, 0);
    t.set_column(1, 50, 1);
    const gui_rect r{0, 0, 200, 100};  // slack 100 - 54 = 46
    draw_frame(t, r);
    EXPECT_EQ(t.mouse_down(r, 10, 20, 0), 0);
    EXPECT_EQ(t.mouse_down(r, 10, 45, 0), 0);
    EXPECT_TRUE(c.calls.empty());
    c.at(0, 0).selects_row = 1;
    EXPECT_EQ(t.mouse_down(r, 10, 47, 0), 1);
    c.at(0, 2).selects_row = 1;
    EXPECT_EQ(t.mouse_down(r, 10, 99, 0), 1);
    EXPECT_EQ(c.calls, (std::vector<std::string>{"click 0 0", "click 0 2"}));

    // No rows: nothing to press.
    fake_content empty(2, 0);
    pnl_table e(&empty, 18, nullptr);
    e.set_column(0, 50, 1);
    draw_frame(e, r);
    EXPECT_EQ(e.mouse_down(r, 10, 99, 0), 0);
}

TEST_F(table_test, presses_follow_the_cell_flags)
{
    const gui_rect r{0, 0, 200, 36};
    struct press_case {
        const char* what;
        int kind, selected, editable, selects_row, draggable, disclosure, can_toggle, double_click;
        float x;
        int taken;
        std::vector<std::string> calls;
        int editing;
    };
    const press_case cases[] = {
        {"unselected selects_row, editable", pnl_cell_text, 0, 1, 1, 1, 0, 0, 0, 60, 1, {"click 0 1"}, 0},
        {"selected, neither editable nor draggable", pnl_cell_text, 1, 0, 1, 0, 0, 0, 0, 60, 1, {"click 0 1"}, 0},
        {"selected editable selects_row acts", pnl_cell_text, 1, 1, 1, 0, 0, 0, 0, 60, 1, {}, 1},
        {"double click on a draggable row edits", pnl_cell_text, 1, 1, 1, 1, 0, 0, 1, 60, 1, {}, 1},
        {"draggable row starts a drag", pnl_cell_text, 1, 1, 1, 1, 0, 0, 0, 60, 0, {"start_drag 0 1"}, 0},
        {"triangle without can_toggle is taken", pnl_cell_text, 0, 1, 0, 0, 1, 0, 0, 3, 1, {}, 0},
        {"triangle with can_toggle", pnl_cell_text, 0, 1, 1, 0, 1, 1, 0, 3, 1, {"toggle 0 1"}, 0},
        {"icon flips when editable", pnl_cell_lock, 0, 1, 0, 0, 0, 0, 0, 60, 1, {"set 0 1 int 1"}, 0},
        {"icon not editable", pnl_cell_lock, 0, 0, 0, 0, 0, 0, 0, 60, 1, {}, 0},
        {"button not editable", pnl_cell_button, 0, 0, 0, 0, 0, 0, 0, 60, 1, {}, 0},
        {"button editable", pnl_cell_button, 0, 1, 0, 0, 0, 0, 0, 60, 1, {"set 0 1 int 0"}, 0},
    };
    for (const press_case& k : cases) {
        fake_content c(1, 2);
        pnl_table_cell& cell = c.at(0, 1);
        cell.kind = k.kind;
        cell.text = "add_keyframe.png";
        cell.selected = k.selected;
        cell.editable = k.editable;
        cell.selects_row = k.selects_row;
        cell.draggable = k.draggable;
        cell.disclosure = k.disclosure;
        cell.can_toggle = k.can_toggle;
        pnl_table t(&c, 18, nullptr);
        t.set_column(0, 100, 1);
        draw_frame(t, r);
        ui_mouse.double_click[0] = k.double_click;
        EXPECT_EQ(t.mouse_down(r, static_cast<int>(k.x), 27, 0), k.taken) << k.what;
        EXPECT_EQ(c.calls, k.calls) << k.what;
        EXPECT_EQ(t.editing, k.editing) << k.what;
        ui_mouse.double_click[0] = 0;
    }
}

TEST_F(table_test, rows_dragged_straight_up_offer_no_gap)
{
    fake_content c(1, 4);
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 100, 1);
    const gui_rect r{0, 0, 100, 72};
    t.drag_start[0] = 50;
    t.drag_start[1] = 10;
    gui_drag_data* self = &t;
    EXPECT_EQ(t.drag_over(r, 54, 60, self), 0);  // 4 points sideways
    EXPECT_EQ(t.drop_gap, -1);
    EXPECT_EQ(t.drag_over(r, 56, 12, self), 0);  // 2 points up
    EXPECT_EQ(t.drag_over(r, 56, 60, self), 1);
    EXPECT_EQ(t.drop_gap, 3);  // int((60 + 9) / 18)
    fake_content other(1, 1);
    pnl_table u(&other, 18, nullptr);
    EXPECT_EQ(t.drag_over(r, 56, 60, static_cast<gui_drag_data*>(&u)), 0);  // another table's rows
    c.refuse_gap = 2;
    EXPECT_EQ(t.drag_over(r, 60, 40, self), 0);
    EXPECT_EQ(t.drop_gap, -1);
    EXPECT_EQ(t.drop(r, 60, 80, self), 1);
    EXPECT_EQ(t.drop_gap, -1);
    EXPECT_EQ(c.calls, (std::vector<std::string>{"drop 4"}));
}

TEST_F(table_test, a_press_on_a_draggable_row_hands_the_table_to_the_router)
{
    fake_content c(1, 2);
    c.at(0, 1) = text_cell("row");
    c.at(0, 1).selected = c.at(0, 1).selects_row = c.at(0, 1).draggable = 1;
    gui_event_router router;
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 100, 1);
    router.init_rect(&t, gui_rect{0, 0, 100, 36});
    begin_test_frame(test_mouse{30, 27, 1, 0, 1});
    router.do_frame();
    EXPECT_EQ(router.drag_data, static_cast<gui_drag_data*>(&t));
    EXPECT_FLOAT_EQ(t.drag_outline[0], -30);
    EXPECT_FLOAT_EQ(t.drag_outline[3], 9);
    router.drag_data = nullptr;
}

// ---------------------------------------------------------------- drawing

TEST_F(table_test, drawn_cells_show_swatch_triangles_icons_and_the_drop_line)
{
    fake_content c(2, 3);
    // Top row selected with an open triangle; the middle row an eye that is
    // on and a closed triangle; the lowest row plain editable text.
    c.at(0, 2) = text_cell("Group");
    c.at(0, 2).selected = 1;
    c.at(0, 2).disclosure = c.at(0, 2).open = 1;
    c.at(1, 2) = text_cell("x");
    c.at(1, 2).selected = 1;
    c.at(0, 1) = text_cell("Member");
    c.at(0, 1).disclosure = 1;
    c.at(0, 1).indent = 1;
    c.at(1, 1).kind = pnl_cell_eye;
    c.at(1, 1).int_value = 1;
    c.at(1, 0).kind = pnl_cell_eye;
    c.at(0, 0) = text_cell("Value");
    c.at(0, 0).editable = 1;
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 100, 0);
    t.set_column(1, 40, 1);
    const gui_rect r{10, 20, 210, 120};  // slack 46: rows at 66, 84, 102
    t.drop_gap = 1;
    clear_black();
    draw_frame(t, r);
    // The selection swatch (skin colour 0) across the whole top row.
    EXPECT_EQ(pixel(150, 110), (rgb{47, 111, 176}));
    EXPECT_EQ(pixel(200, 104), (rgb{47, 111, 176}));
    // Triangles: open and selected (cell 3) at the top row's start;
    // closed, normal (cell 0) ten points in on the indented row.
    EXPECT_EQ(third_at(12 + 8, 102 + 9).cell, 3);
    EXPECT_EQ(third_at(22 + 8, 84 + 9).cell, 0);
    // The eye icons: cell 1 when on, cell 0 when off, a point right of the edge.
    EXPECT_EQ(third_at(111 + 8, 84 + 9).cell, 1);
    EXPECT_EQ(third_at(111 + 8, 66 + 9).cell, 0);
    // The editable cell's fill: fill_box row 1 stretched over it.
    EXPECT_EQ(third_at(60, 75).cell, 1);
    // Nothing below the packed rows except the drop line at gap 1 (no slack).
    EXPECT_EQ(pixel(60, 30), (rgb{0, 0, 0}));
    EXPECT_EQ(pixel(60, 38), (rgb{255, 255, 255}));
    EXPECT_EQ(pixel(60, 39), (rgb{255, 255, 255}));
    EXPECT_EQ(pixel(60, 41), (rgb{0, 0, 0}));

    // The program's own images, written as a picture in the test's folder.
    use_images(program_images);
    clear_black();
    draw_frame(t, r);
    std::vector<unsigned char> f = frame(), top_first(f.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy(f.begin() + static_cast<long>(y * row), f.begin() + static_cast<long>((y + 1) * row),
                  top_first.begin() + static_cast<long>((height - 1 - y) * row));
    const temp_folder shots;
    EXPECT_TRUE(write_rgba_png(shots.path() + "table.png", width, height, top_first.data(), false));
    EXPECT_EQ(shots.read("table.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(table_test, a_text_wider_than_its_cell_shows_its_end)
{
    fake_content c(1, 1);
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 80, 1);
    const gui_rect r{0, 0, 80, 18};
    auto lit_columns = [&](int from, int to) {
        const std::vector<unsigned char> f = frame();
        int lit_count = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 18; ++y)
                if (lit(f, x, y)) ++lit_count;
        return lit_count;
    };
    c.at(0, 0) = text_cell("MM");
    clear_black();
    draw_frame(t, r);
    EXPECT_GT(lit_columns(2, 12), 0);
    EXPECT_EQ(lit_columns(60, 78), 0);
    c.at(0, 0) = text_cell("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    clear_black();
    draw_frame(t, r);
    EXPECT_GT(lit_columns(60, 77), 0);  // the end stands at the right
    EXPECT_EQ(lit_columns(0, 2), 0);    // clipped two points in
    EXPECT_EQ(lit_columns(78, 80), 0);
}

// A blank other than the space between the words of a cell's text is drawn
// as its box, so the name never passes for one with a space: the text is
// drawn a box's width wider.
TEST_F(table_test, a_blank_other_than_the_space_shows_in_a_cell)
{
    const auto drawn_width = [&](const std::string& text) {
        fake_content c(1, 1);
        c.at(0, 0) = text_cell(text);
        pnl_table t(&c, 18, nullptr);
        t.set_column(0, 200, 0);
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        draw_frame(t, gui_rect{0, 0, 200, 18});
        OGL_draw_record.on = false;
        float w = -1;
        for (const OGL_draw_item& it : OGL_draw_record.items)
            if (it.what == draw_text) w = it.x1 - it.x0;
        OGL_draw_record_clear();
        return w;
    };
    const float spaced = drawn_width("Jet Fold");
    ASSERT_GT(spaced, 0);
    for (const char* blank : {"\u00A0", "\u2004", "\u2005", "\u2008"})
        EXPECT_GE(drawn_width(std::string("Jet") + blank + "Fold"), spaced + 5) << testing::PrintToString(std::string(blank));
}

// The draw record clips a cell's text to the cell's own scissor, as the
// picture is: a check of the record sees what the cell cuts off its text.
TEST_F(table_test, the_draw_record_clips_a_cell_text_to_its_cell)
{
    fake_content c(2, 1);
    c.at(0, 0) = text_cell("sim/cockpit/electrical/avionics_on");
    c.at(1, 0) = text_cell("next");
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 80, 0);
    t.set_column(1, 40, 0);
    OGL_draw_record_clear();
    OGL_draw_record.on = true;
    draw_frame(t, gui_rect{0, 0, 120, 18});
    OGL_draw_record.on = false;
    std::vector<OGL_draw_item> texts;
    for (const OGL_draw_item& it : OGL_draw_record.items)
        if (it.what == draw_text) texts.push_back(it);
    OGL_draw_record_clear();
    ASSERT_EQ(texts.size(), 2u);
    // Two points in from either side of its cell.
    for (const OGL_draw_item& it : texts) {
        SCOPED_TRACE(it.text);
        const float left = it.text == "next" ? 80 : 0, right = it.text == "next" ? 120 : 80;
        EXPECT_FLOAT_EQ(it.clip[0], left + 2);
        EXPECT_FLOAT_EQ(it.clip[2], right - 2);
        EXPECT_GE(it.x0, left + 2);
        EXPECT_LE(it.x1, it.clip[2]);
    }
}

// A cell keeps every mark a row of text keeps: a stack (Thai's vowel and
// tone, Vietnamese's two accents, Devanagari's reph, Khmer's and Arabic's
// marks under a subscript or a descending letter) moves and is set closer
// to stay within its row, and none is cut by the cell's row nor painted
// over by the cells drawn after it (an editable cell's box above).  Against
// the same text drawn unclipped where the cell sets it the cell shows the
// same ink; names a cut mark would make look alike are drawn apart.
TEST_F(table_test, a_cell_shows_the_marks_over_and_under_its_letters_whole)
{
    for (const char* font : {"fonts/NotoSansThai-Regular.ttf", "fonts/NotoSansKhmer-Regular.ttf",
                             "fonts/NotoSansDevanagari-Regular.ttf"})
        root.write(font, read_file(std::string(FRAMBECK_ROOT_DIR) + "/" + font));
    use_fonts(root.path());
    fake_content c(1, 3);
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 120, 0);
    const gui_rect r{0, 0, 120, 54};
    // The pixels the table's middle cell's text changes (a faint edge
    // too, over the box above), from the row under it to the row over it.
    const auto picture = [&](const std::string& text) {
        c.at(0, 0) = text_cell("");
        c.at(0, 1) = text_cell(text);
        c.at(0, 2) = text_cell("");
        c.at(0, 2).editable = 1;  // drawn with its box, after the middle row
        clear_black();
        draw_frame(t, r);
        const std::vector<unsigned char> with_text = frame();
        c.at(0, 1) = text_cell("");
        clear_black();
        draw_frame(t, r);
        const std::vector<unsigned char> without = frame();
        std::vector<bool> lit_pixels;
        for (int y = 0; y < 54; ++y)
            for (int x = 0; x < 120; ++x) {
                const size_t i = (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4;
                int d = 0;
                for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(with_text[i + k] - without[i + k]));
                lit_pixels.push_back(d > 16);
            }
        return lit_pixels;
    };
    const auto count = [](const std::vector<bool>& p) { return std::count(p.begin(), p.end(), true); };
    const auto rows = [](const std::vector<bool>& p) {
        std::pair<int, int> r{1 << 20, -1};
        for (size_t i = 0; i < p.size(); ++i)
            if (p[i]) r = {std::min(r.first, static_cast<int>(i / 120)), std::max(r.second, static_cast<int>(i / 120))};
        return r;
    };
    for (const std::string& text : {std::string("\u0E1B\u0E35\u0E48 \u0E1F\u0E37\u0E49\u0E19"),  // Thai
                                    std::string("ti\u1EBFng \u1EA8 \u1EAA"),                        // Vietnamese
                                    std::string("\u0930\u094D\u0915\u093F \u0915\u0901"),          // Devanagari
                                    std::string("\u1780\u17D2\u178F\u17BB"),                       // Khmer
                                    std::string("\u062D\u062C\u0650 \u0628\u064A\u064D")}) {       // Arabic
        SCOPED_TRACE(text);
        const std::vector<bool> shown = picture(text);
        // The text unclipped where the cell draws it: 3 points in, on 6
        // points over the row's bottom, moved and its stacks set closer as
        // it takes to keep inside the row's box, in the colour of a cell
        // not edited.
        OGL_scissor_off();
        clear_black();
        ui_palette_color(7);
        const OGL_line_place place = OGL_place_line(text, -5, 10, 1);
        {
            const OGL_stack_room room(place.room);
            OGL_draw_string(skin_palette_entry, 3, 18 + 6 + static_cast<float>(place.shift), text, 9999, 0, 0, 1);
        }
        const std::vector<unsigned char> f = frame();
        std::vector<bool> whole;
        for (int y = 0; y < 54; ++y)
            for (int x = 0; x < 120; ++x) {
                const unsigned char* q = &f[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4];
                whole.push_back(std::max({q[0], q[1], q[2]}) > 16);
            }
        ASSERT_GT(count(whole), 0);
        EXPECT_EQ(rows(shown), rows(whole)) << "ink rows of the cell against the unclipped text";
        EXPECT_GE(count(shown), count(whole) * 9 / 10) << "the ink of the cell against the unclipped text";
    }
    for (const auto& [name, other] : names_only_a_mark_tells_apart()) {
        EXPECT_NE(picture(name), picture(other)) << name << " drawn like " << other;
    }
}

// A row over or under a selected one (a name of the panel's hierarchy
// under the instrument chosen): its marks over the selection's colour are
// drawn in the selected text colour, those of a selected row over a row
// not selected in the plain one, so that each reads as hb-view draws the
// stack with the same face at the same size, as seen against what lies
// under it.  (Drawn in the colour of their own row, the hook, tilde and
// acute of Ẩ, Ẫ and Ế under a selected row were dark on its blue and the
// names read Â, Â, Ê; the tone of ปี่ in a selected row was white on the
// row above.)
TEST_F(table_test, marks_over_a_selected_row_or_off_one_are_drawn_in_the_colour_read_there)
{
    for (const mark_stack& s : living_script_stacks())
        if (std::string(s.font_file) != "fonts/DejaVuSans.ttf")
            root.write(s.font_file, read_file(std::string(FRAMBECK_ROOT_DIR) + "/" + s.font_file));
    use_fonts(root.path());
    use_images(program_images);
    temp_folder scratch;
    fake_content c(1, 3);
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 120, 0);
    const gui_rect r{0, 40, 120, 94};
    // The table over a light list: the middle row holds the text, the
    // selection lies over it (row 2) or on it (row 1); the rows from 12
    // under its baseline to 22 over it as seen, a full glyph's ink the
    // most its letters alone change a pixel in their own row.
    const int baseline = 40 + 18 + 6;
    float full = 0;
    const auto picture = [&](const std::string& text, int selected_row) {
        for (int row = 0; row < 3; ++row) {
            c.at(0, row) = text_cell(row == 1 ? text : "");
            c.at(0, row).editable = 1;
            c.at(0, row).selects_row = 1;
            c.at(0, row).selected = row == selected_row ? 1 : 0;
        }
        std::vector<unsigned char> shots[2];
        for (const bool hidden : {false, true}) {
            glClearColor(0.92f, 0.93f, 0.95f, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            OGL_draw_record.hide_text = hidden;
            draw_frame(t, r);
            OGL_draw_record.hide_text = false;
            OGL_scissor_off();
            shots[hidden ? 1 : 0] = frame();
        }
        // Light ink on the selected row, dark ink elsewhere: every pixel the
        // text changes is changed toward the colour read there.
        const int selected_bottom = 40 + 18 * selected_row, selected_top = selected_bottom + 18;
        int against = 0;
        std::string first;
        for (int y = 40; y < 94; ++y)
            for (int x = 0; x < 120; ++x) {
                const size_t i = (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4;
                const int change = (shots[0][i] + shots[0][i + 1] + shots[0][i + 2]) -
                                   (shots[1][i] + shots[1][i + 1] + shots[1][i + 2]);
                const bool on_selection = y >= selected_bottom && y < selected_top;
                if (std::abs(change) < 24 || (change > 0) == on_selection) continue;
                if (against++ == 0)
                    first = std::string(change > 0 ? "lighter" : "darker") + " than the row under it at (" +
                            std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        EXPECT_EQ(against, 0) << "pixels of ink, the first " << first << ", in " << text;
        if (full == 0) full = full_change(shots[0], shots[1], width, 0, 40 + 18, 119, 40 + 35);
        return seen_ink(shots[0], shots[1], width, 0, baseline - 12, 119, baseline + 22, full);
    };
    for (const mark_stack& s : living_script_stacks()) {
        SCOPED_TRACE(s.what);
        const ink_picture their_letters = hb_view_picture(s.font_file, s.letters, scratch.path());
        const ink_picture their_stack = hb_view_picture(s.font_file, s.text, scratch.path());
        for (const int selected_row : {2, 1}) {
            full = 0;
            // The cell may move a line whose marks reach past its box; the
            // letters alone are laid where the stack's letters lie.
            const ink_picture letters = picture(s.letters, selected_row), stack = picture(s.text, selected_row);
            expect_as_hb_view_draws(moved_down(letters, rows_apart(letters, stack)), stack, their_letters, their_stack,
                                    selected_row == 2 ? "a row under a selected one"
                                                      : "a selected row between rows not selected");
        }
    }
    glClearColor(0, 0, 0, 1);
}

// A dataref or path wider than its cell shows "..." and its end, every glyph
// whole inside the cell's clip (shifted left, its start was cut through a
// glyph with nothing to say so: ":kpit/electrical/avionics_on"); under the
// mouse the whole text is the tooltip, before the cell's help.
TEST_F(table_test, a_text_wider_than_its_cell_shows_dots_and_its_end_and_whole_under_the_mouse)
{
    const std::string dataref = "sim/cockpit/electrical/avionics_on";
    // An indented name that fits the cell's 114 points of text only without
    // its two leading blanks.
    std::string indented = "  Less or Equal to";
    while (OGL_string_width(indented) <= 114) indented += "i";
    ASSERT_LE(OGL_string_width(indented.substr(2)), 114);
    const struct {
        std::string text, help;
        float mouse_x;
        bool cut;
        std::string tooltip;
    } cases[] = {
        {dataref, "Shown only while this is on.", 60, true, dataref + "\nShown only while this is on."},
        {dataref, "", 60, true, dataref},
        {dataref, "", 200, true, ""},  // the mouse on the next cell
        {"Group", "A name.", 60, false, "A name."},
        {"  Index", "An index.", 60, false, "An index."},
        // The blanks go, the name stays whole.
        {indented, "", 60, false, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text + " / " + k.help + " / mouse at " + std::to_string(k.mouse_x));
        fake_content c(2, 1);
        c.at(0, 0) = text_cell(k.text);
        c.at(0, 0).editable = 1;
        c.at(0, 0).help = k.help;
        c.at(1, 0) = text_cell("next");
        pnl_table t(&c, 18, nullptr);
        t.set_column(0, 120, 0);
        t.set_column(1, 120, 0);
        ui_mouse.x = k.mouse_x;
        ui_mouse.y = 9;
        ui_tooltip_text.clear();
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        draw_frame(t, gui_rect{0, 0, 240, 18});
        OGL_draw_record.on = false;
        const OGL_draw_item* shown = nullptr;
        for (const OGL_draw_item& it : OGL_draw_record.items)
            if (it.what == draw_text && it.text != "next") shown = &it;
        ASSERT_NE(shown, nullptr);
        const std::string text = shown->text;
        if (k.cut) {
            EXPECT_EQ(text.rfind("...", 0), 0u) << text;
            EXPECT_EQ(text.substr(text.size() - 11), "avionics_on") << text;
        } else {
            EXPECT_EQ(text.substr(text.find_first_not_of(' ')), k.text.substr(k.text.find_first_not_of(' ')));
        }
        // Every glyph whole inside the cell's text clip, two points in from
        // its edges (0 and 120).
        ASSERT_FALSE(shown->ink.empty());
        for (size_t g = 0; g + 3 < shown->ink.size(); g += 4) {
            EXPECT_GE(shown->ink[g], 2) << text << " glyph " << g / 4;
            EXPECT_LE(shown->ink[g + 2], 118) << text << " glyph " << g / 4;
        }
        OGL_draw_record_clear();
        EXPECT_EQ(ui_tooltip_text, k.tooltip);
    }
    ui_mouse.x = ui_mouse.y = -500;
}

// A number too wide for its cell keeps its sign and whole digits: it drops
// its padding, then decimals, rounding; shifted left like a text, the
// key-frame output -123.68872 read "23.68872".
TEST_F(table_test, a_number_wider_than_its_cell_keeps_its_sign_and_whole_digits)
{
    const struct {
        int kind;
        int int_value;
        float float_value;
        int width, decimals;
        float cell_width;
        const char* starts;  // what the shown text starts with, after blanks
    } cases[] = {
        {pnl_cell_float, 0, -123.68872f, 10, 5, 59, "-123."},
        {pnl_cell_float, 0, -125.66080f, 10, 5, 59, "-125."},
        {pnl_cell_float, 0, 12345.875f, 12, 5, 50, "123"},
        {pnl_cell_float, 0, -7.25f, 10, 5, 24, "-7"},
        {pnl_cell_int, -123456, 0, 12, 0, 60, "-123456"},
        // Its padding alone too wide: the blanks go, every decimal stays.
        {pnl_cell_float, 0, 1.5f, 12, 5, 56, "1.50000"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.float_value) + " " + std::to_string(k.int_value) + " in " +
                     std::to_string(static_cast<int>(k.cell_width)));
        fake_content c(2, 1);
        pnl_table_cell& cell = c.at(0, 0);
        cell.kind = k.kind;
        cell.int_value = k.int_value;
        cell.float_value = k.float_value;
        cell.width = k.width;
        cell.decimals = k.decimals;
        cell.editable = 1;
        c.at(1, 0) = text_cell("next");
        pnl_table t(&c, 18, nullptr);
        t.set_column(0, k.cell_width, 0);
        t.set_column(1, 40, 0);
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        draw_frame(t, gui_rect{0, 0, static_cast<int>(k.cell_width) + 40, 18});
        OGL_draw_record.on = false;
        const OGL_draw_item* shown = nullptr;
        for (const OGL_draw_item& it : OGL_draw_record.items)
            if (it.what == draw_text && it.text != "next") shown = &it;
        ASSERT_NE(shown, nullptr);
        const std::string text = shown->text;
        OGL_draw_record_clear();
        EXPECT_EQ(text.find(k.starts), text.find_first_not_of(' ')) << text;
        // Inside its cell, the scissor's two points in at either side.
        EXPECT_GE(shown->x0, 2) << text;
        EXPECT_LE(shown->x1, k.cell_width - 2) << text;
        // The value it reads, rounded to the decimals it kept.
        const double value = k.kind == pnl_cell_int ? k.int_value : k.float_value;
        const size_t point = text.find('.');
        const int kept = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
        EXPECT_NEAR(plat::strtod_c(text.c_str(), nullptr), value, 0.5 * std::pow(10.0, -kept) + 1e-6) << text;
    }
    // A number that fits keeps its padding and all its decimals.
    pnl_table_cell fits;
    fits.kind = pnl_cell_float;
    fits.float_value = 99.77417f;
    fits.width = 10;
    fits.decimals = 5;
    EXPECT_EQ(pnl_table::fitted_cell_text(fits, 200), "  99.77417");
}

TEST_F(table_test, a_table_without_rows_draws_no_drop_line_and_no_list)
{
    fake_content c(1, 0);
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 100, 1);
    t.drop_gap = 0;
    t.list_open = 1;
    t.list_items = {"a", "b"};
    t.list_rect[0] = 0, t.list_rect[1] = 0, t.list_rect[2] = 60, t.list_rect[3] = 60;
    clear_black();
    draw_frame(t, gui_rect{0, 0, 100, 100});
    const std::vector<unsigned char> f = frame();
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 100; x += 3) ASSERT_FALSE(lit(f, x, y)) << x << "," << y;
}

TEST_F(table_test, the_header_draws_titles_and_asks_for_one_more_column)
{
    fake_content c(2, 1);
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 40, 0);
    t.set_column(1, 30, 0);
    t.layout_columns(70);
    pnl_table_header h(&c, nullptr, &t);
    int w = 0, hh = 0;
    h.desired_size(&w, &hh);
    EXPECT_EQ(hh, 17);
    EXPECT_EQ(w, 100);
    // Titles in skin colour 3 (dark) on white.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    h.draw(gui_rect{0, 100, 70, 117}, gui_rect{0, 100, 70, 117});
    const std::vector<unsigned char> f = frame();
    int lit_first = 0, lit_second = 0;
    for (int y = 100; y < 117; ++y)
        for (int x = 0; x < 70; ++x)
            if (f[(static_cast<size_t>(y) * width + x) * 4] < 128) ++(x < 40 ? lit_first : lit_second);
    EXPECT_GT(lit_first, 0);
    EXPECT_GT(lit_second, 0);
}

// A table without rows takes no height and is never drawn, so it never lays
// out its columns; its header lays them out itself: "First" in the first
// column and "Second" from the second column's left edge, not both at the
// left end over each other.
TEST_F(table_test, the_header_of_an_empty_table_lays_its_titles_out_apart)
{
    fake_content c(2, 0);
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 10, 0.5f);
    t.set_column(1, 10, 0.5f);
    pnl_table_header h(&c, nullptr, &t);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    h.draw(gui_rect{0, 100, 200, 117}, gui_rect{0, 100, 200, 117});
    EXPECT_FLOAT_EQ(t.column_right(0), 100);
    const std::vector<unsigned char> f = frame();
    // Ink columns: the first title within 3..97, the second from 103 on.
    int first_right = -1, second_left = 1 << 20;
    for (int y = 100; y < 117; ++y)
        for (int x = 0; x < 200; ++x)
            if (f[(static_cast<size_t>(y) * width + x) * 4] < 128) {
                if (x < 100) first_right = std::max(first_right, x);
                else second_left = std::min(second_left, x);
            }
    EXPECT_GE(first_right, 3);
    EXPECT_LE(first_right, 3 + static_cast<int>(OGL_string_width("First")) + 1);
    EXPECT_GE(second_left, 103);
    EXPECT_LE(second_left, 106);
}

// A title wider than its column ("Image Number" over the key frames'
// output column) is one line in the header's 17 rows: it wrapped, and its
// second line stood under the header's bottom, hidden by the table.  It is
// cut around an ellipsis inside its column, and shows whole under the
// mouse; a title that fits is drawn as it is.  A title may run on over
// the untitled columns after it (the key frames' buttons).
TEST_F(table_test, a_title_wider_than_its_column_stays_on_the_header_line_and_shows_whole_under_the_mouse)
{
    struct titled : fake_content {
        titled() : fake_content(4, 1) {}
        std::string column_title(int column) override
        {
            return column == 1 ? "Input" : column == 2 ? "Image Number Output Range" : "";
        }
    } c;
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 20, 0);
    t.set_column(1, 60, 0);
    t.set_column(2, 60, 0);
    t.set_column(3, 20, 0);
    t.layout_columns(160);
    pnl_table_header h(&c, nullptr, &t);
    const auto draw = [&](float mouse_x, float mouse_y) {
        ui_mouse.x = mouse_x;
        ui_mouse.y = mouse_y;
        ui_tooltip_text.clear();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        h.draw(gui_rect{0, 100, 160, 117}, gui_rect{0, 100, 160, 117});
        OGL_draw_record.on = false;
        return frame();
    };
    const std::vector<unsigned char> f = draw(-100, -100);
    // Every dark pixel on the header's rows, and in its title's column.
    int inside = 0, off_rows = 0, past = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 0; x < 180; ++x) {
            if (f[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4] >= 128) continue;
            if (y < 100 || y >= 117) ++off_rows;
            else if (x >= 160) ++past;
            else ++inside;
        }
    EXPECT_EQ(off_rows, 0) << "ink off the header's rows";
    EXPECT_EQ(past, 0) << "ink past the last column";
    EXPECT_GT(inside, 20);
    std::vector<std::string> drawn;
    for (const OGL_draw_item& it : OGL_draw_record.items) {
        if (it.what != draw_text) continue;
        drawn.push_back(it.text);
        EXPECT_LE(it.x1, (it.x0 < 80 ? 80.0f : 160.0f) - 2) << it.text << " past its column";
        if (it.text != "Input") {
            EXPECT_EQ(it.whole, "Image Number Output Range");
        }
    }
    ASSERT_EQ(drawn.size(), 2u) << "one line for each title";
    EXPECT_EQ(drawn[0], "Input");
    EXPECT_NE(drawn[1].find("..."), std::string::npos) << drawn[1];
    EXPECT_EQ(drawn[1].rfind("Image", 0), 0u) << drawn[1];
    EXPECT_GT(OGL_string_width(drawn[1]), 60) << "over the untitled column too";
    // Under the mouse, the whole title; over the title that fits, none.
    draw(110, 108);
    EXPECT_EQ(ui_tooltip_text, "Image Number Output Range");
    draw(40, 108);
    EXPECT_EQ(ui_tooltip_text, "");
    hover_help_line = text_line_box();
}

}  // namespace
