// The frame of the design windows drawn in a real context: the tabs each
// window traces, the height its tab rows take, the changed marks of a
// press, the undo history a tab press empties, and the bars and cleared
// canvas read back as pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "app/window_switch.h"
#include "design/design_frame.h"
#include "gui/butn_test_frame.h"
#include "ogl/TEX_utils.h"
#include "panel/undo.h"

namespace {
struct traced_tab {
    std::string label;
    float x, y;
    int value;
};

class design_window_frame : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        if (HasFatalFailure()) return;
        fresh_aircraft_slots();
        for (int& t : window_tab) t = 0;
        BTN_trace.on = true;
        undo_clear();
    }
    void TearDown() override
    {
        BTN_trace.on = false;
        BTN_trace.rows.clear();
        for (int& t : window_tab) t = 0;
        layout_top = 0;
        undo_clear();
        acf_slots.clear();
        flt_slots.clear();
        control_canvas::TearDown();
    }

    acf_struct& acf() { return acf_slots[0]; }

    // Makes window id current with the size the window switch gives it on
    // a 1024 x 768 client.
    void open_window(int id)
    {
        window_layout l = window_layout_of(id, 1024, 768);
        window_record.win_enum = id;
        window_record.content_w = l.width;
        window_record.content_h = l.height;
    }
    void frame(int id, const test_mouse& m = test_mouse{-500, -500})
    {
        open_window(id);
        begin_test_frame(m);
        draw_design_window(acf());
    }
    std::vector<traced_tab> tabs() const
    {
        std::vector<traced_tab> out;
        // The window's own tab rows (bound to window_tab), not the tabs a
        // page draws for itself (the body editor's views).
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind == "tab" && r.value >= static_cast<const void*>(window_tab) &&
                r.value < static_cast<const void*>(window_tab + 1600))
                out.push_back({r.caption, r.x, r.y, static_cast<int>(r.lo)});
        return out;
    }
    void all_parts(int on)
    {
        for (acf_part& p : acf()._part) p._part_specs_eq = static_cast<uint8_t>(on);
    }
};

std::vector<std::string> numbered(const std::string& name, int n)
{
    std::vector<std::string> out;
    for (int k = 1; k <= n; ++k) out.push_back(name + " " + std::to_string(k));
    return out;
}

struct window_case {
    int id;
    float top;  // layout_top
    std::vector<std::string> labels;
};

const std::vector<window_case>& window_cases()
{
    static const std::vector<window_case> cases = {
        {600, 32, {"Default", "View", "Ext Lights", "Int Lights"}},
        {601, 32, {"Round", "Round", "Digital", "Digital"}},
        {602, 0, {}},
        {603, 0, {}},
        {605, 32, {"Description", "Location", "Transmission", "Spoolup/Boost", "SFC/Sound", "Prop Geo", "Jet Curves"}},
        {606, 32, {"General 1", "General 2", "Warnings", "Electrical", "Bus 1", "Bus 2", "Limits 1", "Limits 2",
                   "Bouncers", "Sliders", "Arc Colors"}},
        {608, 32, {"Wing 1", "Wing 2", "Wing 3", "Wing 4", "Horiz Stab", "Vert Stab 1", "Vert Stab 2", "Wing Flex"}},
        {609, 64, numbered("MISC WING", 20)},
        {610, 32, {"Pylon 1", "Pylon 2"}},
        {612, 0, {}},
        {613, 64, numbered("MISC BODY", 20)},
        {614, 0, {}},
        {615, 32, numbered("NACELLE", 8)},
        {616, 32, numbered("W-FAIRING", 10)},
        {618, 32, {"Controls", "Phase-Out", "Trim & Speed", "Speedbrakes", "Control Forces"}},
        {620, 32, {"Gear Loc", "Gear Data", "Gear Cons"}},
        {622, 32, {"WEIGHT & BAL", "TANKS", "CG SET", "CG CHECK"}},
        {900, 32, {"Props", "Wings", "Misc Wings", "Misc Wings", "Misc Wings", "Misc Wings", "Pylons 1", "Pylons 2"}},
        {902, 0, {}},
        {903, 0, {}},
        {904, 0, {}},
        {906, 32, {"Art Stab", "Autopilot", "Governor"}},
        {908, 32, {"Weapons 1", "Weapons 2"}},
        {909, 32, {"General", "Prop & Guide", "Geometry"}},
        {911, 32, {"Props", "Wings", "Misc Wings", "Pylons", "Fuselage", "Misc Bodies", "Nacelles", "Fairings",
                   "Speed Brakes", "Wheels & Tires"}},
        {912, 0, {}},
        {1528, 0, {}},
    };
    return cases;
}
}  // namespace

TEST_F(design_window_frame, every_window_traces_its_tabs_in_rows_of_ten)
{
    ASSERT_EQ(window_cases().size(), 27u);
    all_parts(1);
    for (const window_case& c : window_cases()) {
        SCOPED_TRACE("window " + std::to_string(c.id));
        layout_top = -1;
        frame(c.id);
        EXPECT_EQ(layout_top, c.top);
        const float H = window_record.content_h;
        const bool one_row = c.id == 606 || c.id == 911;
        std::vector<traced_tab> t = tabs();
        ASSERT_EQ(t.size(), c.labels.size());
        for (size_t k = 0; k < t.size(); ++k) {
            const int column = one_row ? static_cast<int>(k) : static_cast<int>(k % 10);
            const int row = one_row ? 0 : static_cast<int>(k / 10);
            EXPECT_EQ(t[k].label, c.labels[k]) << "tab " << k;
            EXPECT_EQ(t[k].x, 53.0f + 88.0f * column) << "tab " << k;
            EXPECT_EQ(t[k].y, H - 38.0f - 32.0f * row) << "tab " << k;
            EXPECT_EQ(t[k].value, static_cast<int>(k));
        }
    }
}

TEST_F(design_window_frame, named_places_of_the_systems_and_misc_wing_tabs)
{
    all_parts(1);
    frame(606);
    std::vector<traced_tab> t = tabs();
    ASSERT_EQ(t.size(), 11u);
    EXPECT_EQ(t[10].label, "Arc Colors");
    EXPECT_EQ(t[10].x, 933.0f);
    EXPECT_EQ(t[10].y, 730.0f);

    frame(609);
    ASSERT_EQ(window_record.content_h, 756.0f);
    t = tabs();
    ASSERT_EQ(t.size(), 20u);
    EXPECT_EQ(t[0].y, 718.0f);
    EXPECT_EQ(t[10].y, 686.0f);
    EXPECT_EQ(t[10].x, 53.0f);
    EXPECT_EQ(layout_top, 64.0f);
}

TEST_F(design_window_frame, a_tab_of_an_absent_part_is_blank_and_can_be_chosen)
{
    all_parts(1);
    acf()._part[24]._part_specs_eq = 0;  // MISC WING 5
    frame(609);
    std::vector<traced_tab> t = tabs();
    ASSERT_EQ(t.size(), 20u);
    EXPECT_EQ(t[4].label, " ");
    EXPECT_EQ(t[3].label, "MISC WING 4");
    EXPECT_EQ(t[5].label, "MISC WING 6");

    frame(609, test_mouse{t[4].x, t[4].y, 1});
    EXPECT_EQ(window_tab[609], 4);

    // The body windows blank their absent parts the same way.
    struct body_case {
        int window, first_part, tabs;
    };
    for (const body_case& b : {body_case{613, 57, 20}, body_case{615, 77, 8}, body_case{616, 85, 10}}) {
        all_parts(1);
        acf()._part[static_cast<size_t>(b.first_part + b.tabs - 1)]._part_specs_eq = 0;
        frame(b.window);
        t = tabs();
        ASSERT_EQ(t.size(), static_cast<size_t>(b.tabs)) << b.window;
        EXPECT_EQ(t.back().label, " ") << b.window;
        EXPECT_NE(t.front().label, " ") << b.window;
    }
}

TEST_F(design_window_frame, a_press_marks_the_aircraft_or_the_weapon_changed)
{
    struct press_case {
        int window;
        int aircraft, weapon;
    };
    const press_case cases[] = {{614, 1, 0}, {622, 1, 0}, {909, 0, 1}, {0, 0, 0}};
    for (const press_case& c : cases) {
        SCOPED_TRACE("window " + std::to_string(c.window));
        acf().is_modified = 0;
        acf().wpn_slots[24].weapon_is_modified = 0;
        frame(c.window);  // no press: no mark
        EXPECT_EQ(acf().is_modified, 0);
        EXPECT_EQ(acf().wpn_slots[24].weapon_is_modified, 0);
        frame(c.window, test_mouse{500, 300, 1});  // empty canvas
        EXPECT_EQ(acf().is_modified, c.aircraft);
        EXPECT_EQ(acf().wpn_slots[24].weapon_is_modified, c.weapon);
    }
}

// No press: Tab gives the window's first field the focus and a digit typed
// into it changes its value; the edit marks what the window edits, as a
// press does.  Tab alone, or a key the field takes without a change (an
// arrow moving the caret), marks nothing; nor does an edit reported while
// no design window draws (a dialog's own field).
TEST_F(design_window_frame, a_value_typed_after_tab_marks_the_aircraft_or_the_weapon_changed)
{
    struct typed_case {
        int window;
        std::vector<int> chars;  // after the Tab
        int aircraft, weapon;
    };
    const typed_case cases[] = {
        {622, {}, 0, 0},       {622, {'7', '3'}, 1, 0}, {622, {0}, 0, 0},
        {909, {'7', '3'}, 0, 1}, {605, {'7', '3'}, 1, 0},
    };
    for (const typed_case& c : cases) {
        SCOPED_TRACE("window " + std::to_string(c.window) + ", " + std::to_string(c.chars.size()) + " keys");
        acf().is_modified = 0;
        acf().wpn_slots[24].weapon_is_modified = 0;
        BTN_focus = BTN_focus_state();
        frame(c.window);
        ASSERT_FALSE(BTN_focus.focus_list.empty());
        ASSERT_EQ(BTN_key_to_focus(9, 9, 8), 1);
        for (int ch : c.chars) BTN_key_to_focus(ch, ch ? ch : 39, 8);  // 0: the right arrow
        frame(c.window);
        frame(c.window);
        EXPECT_EQ(acf().is_modified, c.aircraft);
        EXPECT_EQ(acf().wpn_slots[24].weapon_is_modified, c.weapon);
    }
    acf().is_modified = 0;
    BTN_note_edit();  // between frames
    EXPECT_EQ(acf().is_modified, 0);
    BTN_focus = BTN_focus_state();
}

TEST_F(design_window_frame, a_tab_press_empties_the_undo_history_even_on_the_selected_tab)
{
    auto fill_history = [] {
        undo_history.undo_stack.assign(2, undo_entry());
        undo_history.redo_stack.assign(1, undo_entry());
    };
    window_tab[622] = 1;
    frame(622);
    std::vector<traced_tab> t = tabs();
    ASSERT_EQ(t.size(), 4u);

    fill_history();
    frame(622, test_mouse{500, 300, 1});  // not on a tab
    EXPECT_EQ(undo_history.undo_stack.size(), 2u);

    frame(622, test_mouse{t[1].x, t[1].y, 1});  // the selected tab again
    EXPECT_EQ(window_tab[622], 1);
    EXPECT_TRUE(undo_history.undo_stack.empty());
    EXPECT_TRUE(undo_history.redo_stack.empty());

    fill_history();
    frame(622, test_mouse{t[3].x, t[3].y, 1});
    EXPECT_EQ(window_tab[622], 3);
    EXPECT_TRUE(undo_history.undo_stack.empty());
}

// ------------------------------------------------------------------ pixels
namespace {
// Bars and panels of the identification atlas are blue 200 with red =
// piece * 8 + 7 (bar styles 1 to 10 are pieces 1 to 10, panel styles 14 to
// 22 pieces 11 to 19).
class design_window_pixels : public design_window_frame {
protected:
    void SetUp() override
    {
        design_window_frame::SetUp();
        if (HasFatalFailure()) return;
        unsigned char* pixels = nullptr;
        TEX_image_info rec;
        std::string path = std::string(FRAMBECK_ROOT_DIR) + "/../generated/interface_ident.png";
        ASSERT_EQ(TEX_load_image(path, &pixels, GL_RGBA, 0, 0, 0, &rec), 1) << path;
        ASSERT_EQ(tman_create_from_buffer(1021, 0x200242, pixels, 512, 512, "user interface"), 1021);
        used_refs.push_back(1021);
        ui_palette.set_rgb(0, 1, 1, 1);
        ui_palette.set_rgb(61, 1, 1, 1);
        BTN_trace.on = false;
    }
    // Shows the top right 256 x 256 points of the content in the window.
    void show_top(int id)
    {
        open_window(id);
        window_record.content_x = -(window_record.content_w - width);
        window_record.content_y = -(window_record.content_h - height);
        OGL_set_ui_view();
    }
    int piece_at(int content_x, int content_y)
    {
        unsigned char p[4];
        read_pixel(static_cast<int>(content_x + window_record.content_x),
                   static_cast<int>(content_y + window_record.content_y), p);
        if (std::abs(p[2] - 200) > 3) return -1;
        return (p[0] - 7 + 4) / 8;
    }
    // The content rows at x where bar style 2 shows, from the top down.
    std::vector<int> bar_rows(int x)
    {
        std::vector<int> rows;
        const int top = static_cast<int>(window_record.content_h);
        for (int y = top - 1; y >= top - height; --y)
            if (piece_at(x, y) == 2) rows.push_back(y);
        return rows;
    }
    // Centres of the runs of consecutive rows.
    static std::vector<float> centres(const std::vector<int>& rows)
    {
        std::vector<float> out;
        size_t i = 0;
        while (i < rows.size()) {
            size_t j = i;
            while (j + 1 < rows.size() && rows[j + 1] == rows[j] - 1) ++j;
            out.push_back((rows[i] + rows[j] + 1) / 2.0f);
            i = j + 1;
        }
        return out;
    }
};
}  // namespace

TEST_F(design_window_pixels, the_tab_bars_stand_under_the_tab_rows)
{
    all_parts(1);
    show_top(609);
    // A tab value of no page keeps the wing page's "snap to" off the bars.
    window_tab[609] = 20;
    begin_idle_frame();
    draw_design_window(acf());
    // Right of the last tab only the bars show.  A bar of style 2 stands 3
    // points below the centre it is given (706 and 674 here).
    const int x = 1000;
    std::vector<float> c = centres(bar_rows(x));
    ASSERT_EQ(c.size(), 2u);
    EXPECT_NEAR(c[0], 706.0f - 3, 1.0f);
    EXPECT_NEAR(c[1], 674.0f - 3, 1.0f);

    // The Systems pages' panels reach up into the bar's lower rows; a tab
    // value of no page shows the bar alone.
    show_top(606);
    window_tab[606] = 11;
    begin_idle_frame();
    draw_design_window(acf());
    c = centres(bar_rows(x));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(c[0], 768.0f - 50.0f - 3, 1.0f);

    // The fuselage window has no tabs of its own; the one bar is that of
    // the body editor's view tabs, in the first row (partly under the
    // import button, which hides some of the bar's rows at x 1000).
    show_top(612);
    begin_idle_frame();
    draw_design_window(acf());
    c = centres(bar_rows(x));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(c[0], 768.0f - 50.0f - 3, 5.0f);
}

TEST_F(design_window_pixels, every_frame_clears_the_canvas_and_draws_the_background)
{
    for (int id : {0, 622, 612}) {
        SCOPED_TRACE("window " + std::to_string(id));
        show_top(id);
        // What an earlier frame left: a red block in the middle.
        OGL_draw_rect(test_red, 1, window_record.content_w - 256, window_record.content_h - 256, 256, 256);
        begin_idle_frame();
        draw_design_window(acf());
        int red = 0, background = 0;
        for (int y = 0; y < height; y += 8)
            for (int x = 0; x < width; x += 8) {
                unsigned char p[4];
                read_pixel(x, y, p);
                if (p[0] > 240 && p[1] < 20 && p[2] < 20) ++red;
                if (std::abs(p[2] - 200) <= 3 && (p[0] - 7 + 4) / 8 == 11) ++background;
            }
        EXPECT_EQ(red, 0);
        EXPECT_GT(background, 100) << "the active window background (panel style 14)";
    }
}
