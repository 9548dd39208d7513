// Window 911: which items each tab lists, the view's size for a bitmap, the
// edge a press picks and where a drag moves it, the pan reset, and the
// bitmap and region on real pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/part_name.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/page_texture_region.h"
#include "gui/butn_test_frame.h"
#include "gui/command_registry.h"
#include "ogl/TEX_obj.h"

namespace {
constexpr int paint_slot = 900;  // a free manual texture slot for the fixture bitmap

class texture_region : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        if (HasFatalFailure()) return;
        fresh_aircraft_slots();
        acf()._num_prop = 0;
        for (acf_part& p : acf()._part) p._part_specs_eq = 0;
        for (acf_gear& g : acf()._gear) g._gear_type = 0;
        for (acf_door& d : acf()._sbrk) d._type = 0;
        window_record.win_enum = 911;
        window_record.content_w = 1024;
        window_record.content_h = 768;
        texture_region_part = texture_region_side = texture_region_drag = 0;
        texture_view_pan_x = texture_view_pan_y = 0;
        texture_view_zoom = 1;
        window_tab[911] = 0;
        BTN_trace.on = true;
    }
    void TearDown() override
    {
        BTN_trace.on = false;
        BTN_trace.rows.clear();
        window_tab[911] = 0;
        texture_view_zoom = 1;
        texture_view_pan_x = texture_view_pan_y = 0;
        acf_slots.clear();
        flt_slots.clear();
        control_canvas::TearDown();
    }
    acf_struct& acf() { return acf_slots[0]; }

    void frame(const test_mouse& m)
    {
        BTN_trace.rows.clear();
        begin_test_frame(m);
        draw_texture_region_window(acf());
    }
    void idle() { frame(test_mouse{-500, -500}); }
    std::vector<BTN_trace_row> rows_of(const std::string& kind) const
    {
        std::vector<BTN_trace_row> out;
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind == kind) out.push_back(r);
        return out;
    }
    // A w x h bitmap of one colour in the first pair of paint textures.
    void give_paint(int w, int h, unsigned char r, unsigned char g, unsigned char b)
    {
        const size_t bytes = static_cast<size_t>(w) * h * 4;
        unsigned char* px = static_cast<unsigned char*>(std::malloc(bytes));
        for (size_t i = 0; i < bytes; i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
        ASSERT_EQ(tman_create_from_buffer(paint_slot, 2, px, w, h, "paint"), paint_slot);
        used_refs.push_back(paint_slot);
        TEX_obj* t = tman_get(paint_slot);
        ASSERT_NE(t, nullptr);
        TEX_obj_add_ref(t);
        acf().paint_tex[0].adopt(t);
    }
};

TEST_F(texture_region, each_tab_lists_its_present_items_with_their_boxes)
{
    acf()._num_prop = 2;
    for (int p : {8, 9, 11, 56, 60}) acf()._part[p]._part_specs_eq = 1;
    acf()._sbrk[1]._type = 1;
    acf()._sbrk[3]._type = 2;
    acf()._gear[0]._gear_type = 1;
    acf()._gear[4]._gear_type = 1;
    struct row {
        int tab;
        std::vector<int> items;
        std::vector<std::string> labels;  // empty: the part names
        bool boxes, side_radios, reset;
    } table[] = {
        {0, {0, 1}, {}, true, true, false},
        {1, {9, 11}, {}, true, true, true},  // 8 mirrors 9 and takes no row
        {4, {56}, {}, true, true, true},
        {5, {60}, {}, true, true, true},
        {8, {1, 3}, {"Speedbrake", "Speedbrake"}, false, true, false},
        {9, {0, 1, 2, 6}, {"Wheels", "Tires", "Strut", "Strut"}, false, false, false},
    };
    for (const row& r : table) {
        SCOPED_TRACE(r.tab);
        window_tab[911] = r.tab;
        idle();
        std::vector<BTN_trace_row> radios = rows_of("radio"), checks = rows_of("check"),
                                   buttons = rows_of("button");
        const size_t sides = r.side_radios ? 2 : 0;
        ASSERT_EQ(radios.size(), sides + r.items.size());
        if (r.side_radios) {
            EXPECT_EQ(radios[0].x, 160.0f);
            EXPECT_EQ(radios[0].y, 640.0f);
            EXPECT_EQ(radios[0].caption, "-edit top side of wing|-edit right side of body");
            EXPECT_EQ(radios[1].y, 620.0f);
            EXPECT_EQ(radios[1].caption, "-edit bottom side of wing|-edit left side of body");
        }
        const float first_y = r.tab == 9 ? 640.0f : 560.0f;
        for (size_t n = 0; n < r.items.size(); ++n) {
            const BTN_trace_row& item = radios[sides + n];
            EXPECT_EQ(item.x, 130.0f);
            EXPECT_EQ(item.y, first_y - 20.0f * n);
            EXPECT_EQ(item.caption, r.labels.empty() ? part_name(r.items[n]) : r.labels[n]);
        }
        ASSERT_EQ(checks.size(), r.boxes ? r.items.size() : 0u);
        for (size_t n = 0; n < checks.size(); ++n) {
            EXPECT_EQ(checks[n].x, 160.0f);
            EXPECT_EQ(checks[n].y, first_y - 20.0f * n);
            EXPECT_EQ(checks[n].caption, "|-use second texture");
            EXPECT_EQ(checks[n].value, &acf()._part[r.items[n]]._part_tex);
        }
        ASSERT_EQ(buttons.size(), r.reset ? 1u : 0u);
        if (r.reset) {
            EXPECT_EQ(buttons[0].x, 160.0f);
            EXPECT_EQ(buttons[0].y, 670.0f);
            EXPECT_EQ(buttons[0].caption, "RESET BOTTOM/LEFT TO SAME AS TOP/RIGHT TEXTURE");
        }
    }
}

TEST_F(texture_region, selection_is_pulled_into_the_tab)
{
    const struct {
        int tab, before, after;
    } table[] = {{1, 8, 9}, {5, 30, 57}, {5, 60, 60}, {9, 40, 0}, {8, 3, 3}, {12, 5, 0}, {-1, 0, 0}};
    for (const auto& t : table) {
        SCOPED_TRACE(t.tab);
        window_tab[911] = t.tab;
        texture_region_part = t.before;
        idle();
        EXPECT_EQ(texture_region_part, t.after);
    }
}

TEST_F(texture_region, item_existence_by_kind)
{
    acf()._num_prop = 3;
    acf()._part[9]._part_specs_eq = 1;
    acf()._part[10]._part_specs_eq = 1;
    acf()._part[70]._part_specs_eq = 1;
    acf()._sbrk[2]._type = 1;
    acf()._gear[3]._gear_type = 1;
    const struct {
        int kind, n, want;
    } table[] = {{0, 2, 1}, {0, 3, 0}, {0, 70, 1}, {0, 71, 0}, {1, 9, 1}, {1, 10, 0}, {1, 11, 0},
                 {2, 70, 1}, {2, 71, 0}, {3, 2, 1}, {3, 0, 0}, {4, 0, 1}, {4, 1, 1}, {4, 5, 1},
                 {4, 4, 0}, {4, 12, 0}, {2, 95, 0}, {3, 4, 0}};
    for (const auto& t : table) EXPECT_EQ(part_slot_exists(t.kind, t.n), t.want) << t.kind << " " << t.n;
    EXPECT_EXIT(part_slot_exists(5, 0), ::testing::ExitedWithCode(1), "cannot handle edit_part!");
}

TEST_F(texture_region, view_edges_follow_the_bitmap_shape)
{
    const struct {
        int w, h;
        float right, top;
    } table[] = {{1024, 256, 1005, 188}, {256, 1024, 498, 695}, {512, 512, 1005, 695}, {0, 0, 1005, 695}};
    for (const auto& t : table) {
        float r = 0, top = 0;
        texture_region_edges(t.w, t.h, &r, &top);
        EXPECT_EQ(r, t.right) << t.w << "x" << t.h;
        EXPECT_EQ(top, t.top) << t.w << "x" << t.h;
    }
    // A view of no width answers the middle, and the margin gives a fraction below 0.
    EXPECT_EQ(slider_fraction_x(330, 330, 500), 0.5f);
    EXPECT_FLOAT_EQ(slider_fraction_x(330, 1005, 320), -10.0f / 675.0f);
    texture_view_zoom = 2;
    texture_view_pan_y = 10;
    EXPECT_FLOAT_EQ(slider_fraction_y(20, 695, 30 + 675), 0.5f);
}

TEST_F(texture_region, dragging_an_edge_of_a_body_and_of_a_wing)
{
    // A press on the left edge's midpoint of a region 0..0.5 x 0..1, dragged
    // to the right edge of the square view: s1 reaches 1; a body's s2 is
    // raised with it, a wing's is left mirrored.
    acf()._part[56]._part_specs_eq = 1;
    acf()._part[9]._part_specs_eq = 1;
    give_paint(64, 64, 255, 0, 0);
    for (const int tab : {4, 1}) {
        SCOPED_TRACE(tab);
        window_tab[911] = tab;
        texture_region_part = tab == 4 ? 56 : 9;
        acf_part& p = acf()._part[texture_region_part];
        p._top_s1 = 0, p._top_s2 = 0.5f, p._top_t1 = 0, p._top_t2 = 1;
        const float mid_y = 20 + 675 * 0.5f;
        frame(test_mouse{330, mid_y, 1, 0, 1});
        EXPECT_EQ(texture_region_drag, 1);
        frame(test_mouse{1005, mid_y, 0, 0, 1});
        EXPECT_FLOAT_EQ(p._top_s1, 1.0f);
        EXPECT_FLOAT_EQ(p._top_s2, tab == 4 ? 1.0f : 0.5f);
        // After the release nothing follows the mouse.
        frame(test_mouse{700, mid_y, 0, 1, 0});
        frame(test_mouse{500, mid_y});
        EXPECT_FLOAT_EQ(p._top_s1, 1.0f);
        EXPECT_FLOAT_EQ(p._bot_s1, 0.0f) << "the other side is untouched";
    }
}

TEST_F(texture_region, a_press_picks_the_nearest_edge_and_ties_go_left_and_bottom)
{
    acf()._part[56]._part_specs_eq = 1;
    window_tab[911] = 4;
    texture_region_part = 56;
    acf_part& p = acf()._part[56];
    // Region 0.2..0.6 x 0.2..0.6 in the 675-point square view.
    auto X = [](float s) { return 330 + 675 * s; };
    auto Y = [](float t) { return 20 + 675 * t; };
    const struct {
        float x, y;
        int want;
    } table[] = {
        {X(0.2f) + 5, Y(0.4f), 1},  {X(0.6f) - 5, Y(0.4f), 2}, {X(0.4f), Y(0.2f) + 5, 3},
        {X(0.4f), Y(0.6f) - 5, 4},
        {X(0.4f), Y(0.4f) + 200, 4},  // nearest the top
        // Exactly between left and right (below the centre, nearer them than
        // top or bottom): left; exactly between bottom and top: bottom.
        {X(0.4f) - 0.5f, Y(0.4f), 1},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.want);
        p._top_s1 = 0.2f, p._top_s2 = 0.6f, p._top_t1 = 0.2f, p._top_t2 = 0.6f;
        texture_region_drag = 0;
        frame(test_mouse{t.x, t.y, 1, 0, 1});
        EXPECT_EQ(texture_region_drag, t.want);
        frame(test_mouse{t.x, t.y, 0, 1, 0});
    }
    // Equal distances: a wide flat region pressed at its centre is as far from
    // bottom and top (nearer than left and right) and picks the bottom; a tall
    // thin one, as far from left and right, picks the left.
    const struct {
        float s1, s2, t1, t2;
        int want;
    } ties[] = {{0.0f, 1.0f, 0.4f, 0.6f, 3}, {0.4f, 0.6f, 0.0f, 1.0f, 1}};
    for (const auto& t : ties) {
        p._top_s1 = t.s1, p._top_s2 = t.s2, p._top_t1 = t.t1, p._top_t2 = t.t2;
        texture_region_drag = 0;
        frame(test_mouse{X(0.5f), Y(0.5f), 1, 0, 1});
        EXPECT_EQ(texture_region_drag, t.want);
        frame(test_mouse{X(0.5f), Y(0.5f), 0, 1, 0});
    }
    // A press outside the view keeps the previous choice and moves nothing.
    texture_region_drag = 2;
    const float s2 = p._top_s2;
    frame(test_mouse{200, 300, 1, 0, 1});
    EXPECT_EQ(texture_region_drag, 2);
    EXPECT_EQ(p._top_s2, s2);
}

TEST_F(texture_region, small_zoom_drops_the_pan)
{
    const struct {
        float zoom;
        bool kept;
    } table[] = {{1.005f, false}, {1.0f, false}, {1.5f, true}};
    for (const auto& t : table) {
        texture_view_zoom = t.zoom;
        texture_view_pan_x = 40;
        texture_view_pan_y = -20;
        idle();
        EXPECT_EQ(texture_view_pan_x, t.kept ? 40.0f : 0.0f) << t.zoom;
        EXPECT_EQ(texture_view_pan_y, t.kept ? -20.0f : 0.0f) << t.zoom;
    }
}

TEST_F(texture_region, reset_copies_the_top_region_to_the_bottom)
{
    acf()._part[56]._part_specs_eq = 1;
    window_tab[911] = 4;
    texture_region_part = 56;
    acf_part& p = acf()._part[56];
    p._top_s1 = 0.1f, p._top_s2 = 0.2f, p._top_t1 = 0.3f, p._top_t2 = 0.4f;
    idle();
    const BTN_trace_row reset = rows_of("button").at(0);
    frame(test_mouse{reset.x, reset.y + 4, 1, 1});
    EXPECT_EQ(p._bot_s1, 0.1f);
    EXPECT_EQ(p._bot_s2, 0.2f);
    EXPECT_EQ(p._bot_t1, 0.3f);
    EXPECT_EQ(p._bot_t2, 0.4f);
}

// The canvas origin moved to the view's lower left corner (320, 10): the
// bitmap fills the view up to its top edge, and the selected region's
// outline is drawn in colour 95 with or without a bitmap.
TEST_F(texture_region, bitmap_and_region_on_pixels)
{
    ui_palette.set_rgb(61, 1, 1, 1);
    ui_palette.set_rgb(95, 0, 0, 1);
    acf()._part[56]._part_specs_eq = 1;
    window_tab[911] = 4;
    texture_region_part = 56;
    acf_part& p = acf()._part[56];
    // Region from s 0.1 to 0.25 and t 0.05 to 0.2 of the view.
    p._top_s1 = 0.1f, p._top_s2 = 0.25f, p._top_t1 = 0.05f, p._top_t2 = 0.2f;
    window_record.content_x = -320;
    window_record.content_y = -10;
    OGL_set_ui_view();
    auto px = [&](const std::vector<unsigned char>& f, float cx, float cy) {
        const int x = static_cast<int>(cx - 320), y = static_cast<int>(cy - 10);
        return &f[(static_cast<size_t>(y) * width + x) * 4];
    };
    auto red = [](const unsigned char* c) { return c[0] > 200 && c[1] < 60 && c[2] < 60; };
    auto blue = [](const unsigned char* c) { return c[2] > 200 && c[0] < 60 && c[1] < 60; };

    for (const bool with_bitmap : {false, true}) {
        SCOPED_TRACE(with_bitmap);
        if (with_bitmap) give_paint(1024, 256, 255, 0, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        idle();
        const std::vector<unsigned char> f = canvas_test::frame();
        const float top = with_bitmap ? 188 : 695;  // T of a 1024 x 256 bitmap
        EXPECT_EQ(red(px(f, 400, 100)), with_bitmap);
        EXPECT_EQ(red(px(f, 400, 180)), with_bitmap);
        EXPECT_FALSE(red(px(f, 400, 200))) << "above the view's top edge";
        // The left edge of the outline at X(0.1), half-way up.
        const float x_left = 330 + 675 * 0.1f, y_mid = 20 + (top - 20) * 0.125f;
        bool outline = false;
        for (int dx = -1; dx <= 1; ++dx) outline = outline || blue(px(f, x_left + dx, y_mid));
        EXPECT_TRUE(outline);
    }
}
}  // namespace
