// The layout widgets with the program's own skin images: where they place
// their children, how far they let the user split, pack, scroll and zoom.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_layout.h"
#include "gui/gui_test_fixture.h"
#include "ogl/OGL_state.h"
#include "ogl/TEX_png.h"
#include "ogl/TEX_utils.h"

namespace {
// A leaf of a fixed size that may take presses.
class box_widget : public gui_child_widget {
public:
    box_widget(int w, int h, gui_widget* parent_widget) : gui_child_widget(parent_widget), width(w), height(h) {}
    void draw(const gui_rect&, const gui_rect&) override {}
    int mouse_down(const gui_rect&, int, int, int) override { return ++presses, takes_press; }
    void mouse_drag(const gui_rect&, int, int, int) override {}
    void mouse_up(const gui_rect&, int, int, int) override {}
    int hover(const gui_rect&, int, int) override { return 0; }
    int mouse_wheel(const gui_rect&, int, int, int) override { return 0; }
    void desired_size(int* w, int* h) override
    {
        *w = width;
        *h = height;
    }
    int width, height;
    int takes_press = 1;
    int presses = 0;
};

// Content whose size follows its scroller's zoom.
class zoomed_content : public gui_child_widget {
public:
    zoomed_content(gui_scroller* scroller, int w, int h) : gui_child_widget(scroller), owner(scroller), base_w(w), base_h(h)
    {
    }
    void draw(const gui_rect&, const gui_rect&) override {}
    int mouse_down(const gui_rect&, int, int, int) override { return 0; }
    void mouse_drag(const gui_rect&, int, int, int) override {}
    void mouse_up(const gui_rect&, int, int, int) override {}
    int hover(const gui_rect&, int, int) override { return 0; }
    int mouse_wheel(const gui_rect&, int, int, int) override { return 0; }
    void desired_size(int* w, int* h) override
    {
        *w = static_cast<int>(base_w * owner->zoom_factor());
        *h = static_cast<int>(base_h * owner->zoom_factor());
    }
    gui_scroller* owner;
    int base_w, base_h;
};

// A source with fixed extent, offset and greatest offset that records what
// the bar sets.
class fixed_source : public gui_scrollbar_src {
public:
    float visible_extent(int) override { return extent; }
    float current_offset(int) override { return offset; }
    float greatest_offset(int) override { return greatest; }
    void set_offset(int, float value) override { offset = value; }
    float extent = 100, offset = 150, greatest = 300;
};

// Content of a fixed size that may paint a flat blue rectangle over its
// bounds less a margin, and may promise that rectangle opaque.
class opaque_content : public gui_child_widget {
public:
    opaque_content(int w, int h, gui_widget* parent_widget) : gui_child_widget(parent_widget), width(w), height(h) {}
    void draw(const gui_rect& b, const gui_rect&) override
    {
        if (paints)
            OGL_draw_rect(test_blue, 1, static_cast<float>(b.left + margin), static_cast<float>(b.bottom + margin),
                          static_cast<float>(b.right - b.left - 2 * margin), static_cast<float>(b.top - b.bottom - 2 * margin));
    }
    bool opaque_rect(const gui_rect& b, gui_rect* out) override
    {
        if (!promises) return false;
        *out = {b.left + margin, b.bottom + margin, b.right - margin, b.top - margin};
        return true;
    }
    int mouse_down(const gui_rect&, int, int, int) override { return 0; }
    void mouse_drag(const gui_rect&, int, int, int) override {}
    void mouse_up(const gui_rect&, int, int, int) override {}
    int hover(const gui_rect&, int, int) override { return 0; }
    int mouse_wheel(const gui_rect&, int, int, int) override { return 0; }
    void desired_size(int* w, int* h) override
    {
        *w = width;
        *h = height;
    }
    int width, height;
    int margin = 4;
    bool paints = true, promises = false;
};

class gui_layout : public skin_canvas_test {
protected:
    void SetUp() override
    {
        skin_canvas_test::SetUp();
        if (HasFatalFailure()) return;
        use_images(program_images);
        if (HasFatalFailure()) return;
        root = std::make_unique<gui_packer>(skin_table, "", 0);
    }
    void TearDown() override
    {
        root.reset();
        skin_canvas_test::TearDown();
    }
    gui_rect child(gui_widget& w, const gui_rect& bounds, int index)
    {
        gui_rect out;
        w.child_bounds(bounds, index, &out);
        return out;
    }
    std::unique_ptr<gui_packer> root;
};

TEST_F(gui_layout, OurImagesHaveTheSizesTheWidgetsExpect)
{
    EXPECT_EQ(skin_texture_width("scrollbar_v.png"), 32);
    EXPECT_EQ(skin_texture_height("scrollbar_v.png"), 30);
    EXPECT_EQ(skin_texture_height("splitter_h.png"), 6);
    EXPECT_EQ(skin_texture_width("splitter_v.png"), 6);
    EXPECT_EQ(skin_texture_height("section_disclosure.png"), 48);
    EXPECT_EQ(skin_texture_width("scrollbar_corner.png"), 16);
}

TEST_F(gui_layout, SplitterKeepsItsSplitWithinThePanesLimits)
{
    float split = 0;
    gui_splitter_widget s(1, nullptr, nullptr, &split, root.get());
    box_widget first(100, 100, &s), second(100, 100, &s);
    EXPECT_EQ(s.bar_thickness, 6);
    const gui_rect bounds{0, 0, 100, 300};
    struct limit_case {
        int first_lo, first_hi, second_lo, second_hi;
        float asked, kept;
    };
    const limit_case cases[] = {
        {0, 999999, 50, 999999, -20, 0},  {0, 999999, 50, 999999, 100, 100}, {0, 999999, 50, 999999, 244, 244},
        {0, 999999, 50, 999999, 245, 244}, {0, 999999, 50, 999999, 1e6f, 244}, {30, 120, 0, 999999, 10, 30},
        {30, 120, 0, 999999, 200, 120},   {0, 999999, 0, 100, 10, 194},       {200, 999999, 200, 999999, 0, 200},
    };
    for (const limit_case& c : cases) {
        s.set_limits(c.first_lo, c.first_hi, c.second_lo, c.second_hi);
        split = c.asked;
        gui_rect pane1 = child(s, bounds, 1);
        EXPECT_EQ(split, c.kept) << c.asked;
        EXPECT_EQ(child(s, bounds, 0), (gui_rect{0, 0, 100, static_cast<int>(c.kept)}));
        EXPECT_EQ(pane1, (gui_rect{0, static_cast<int>(c.kept) + 6, 100, 300}));
    }
    int w = 0, h = 0;
    s.desired_size(&w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 206);
}

TEST_F(gui_layout, SplitterBarIsDraggedAndPanesTakeTheirOwnPresses)
{
    float split = 100;
    int second_visible = 1;
    gui_splitter_widget s(0, nullptr, &second_visible, &split, root.get());
    box_widget left(50, 50, &s), right(50, 50, &s);
    gui_event_router router;
    router.init_rect(root.get(), {0, 0, 300, 200});
    auto frame = [&](float x, float y, int pressed, int held, int released) {
        ui_mouse.x = x;
        ui_mouse.y = y;
        ui_mouse.pressed[0] = pressed;
        ui_mouse.held[0] = held;
        ui_mouse.released[0] = released;
        router.do_frame();
    };
    // Within 3 points of the bar (x 100..106) the splitter takes the press.
    frame(98, 50, 1, 1, 0);
    EXPECT_EQ(router.captured, &s);
    EXPECT_EQ(requested_cursor, 24);
    frame(120, 60, 0, 1, 0);
    EXPECT_EQ(split, 122);
    frame(130, 60, 0, 0, 1);
    EXPECT_EQ(split, 132);
    EXPECT_EQ(s.dragging, 0);
    // Elsewhere the panes get the press.
    frame(20, 50, 1, 1, 0);
    EXPECT_EQ(router.captured, &left);
    frame(20, 50, 0, 0, 1);
    frame(250, 50, 1, 1, 0);
    EXPECT_EQ(router.captured, &right);
    frame(250, 50, 0, 0, 1);
    // With nothing to show in the second pane the first gets everything and
    // the bar is gone: a press where it was goes to the first pane.
    second_visible = 0;
    EXPECT_EQ(child(s, {0, 0, 300, 200}, 0), (gui_rect{0, 0, 300, 200}));
    EXPECT_EQ(child(s, {0, 0, 300, 200}, 1), (gui_rect{0, 0, 0, 0}));
    frame(133, 50, 1, 1, 0);
    EXPECT_EQ(router.captured, &left);
    frame(133, 50, 0, 0, 1);
    second_visible = 1;
    right.width = right.height = 0;
    EXPECT_FALSE(s.pane_shown(1));
}

TEST_F(gui_layout, PackerGivesTheFillChildWhatTheStripsLeave)
{
    box_widget left(50, 10, root.get()), top(20, 30, root.get()), fill(5, 5, root.get());
    root->set_packing(0, pack_left);
    root->set_packing(1, pack_top);
    const gui_rect bounds{0, 0, 300, 200};
    EXPECT_EQ(child(*root, bounds, 0), (gui_rect{0, 0, 50, 200}));
    EXPECT_EQ(child(*root, bounds, 1), (gui_rect{50, 170, 300, 200}));
    EXPECT_EQ(child(*root, bounds, 2), (gui_rect{50, 0, 300, 170}));
    int w = 0, h = 0;
    root->desired_size(&w, &h);
    EXPECT_EQ(w, 55);  // 50 + 5 (top keeps the greatest width, 50)
    EXPECT_EQ(h, 45);  // max(10) + 30 + 5
}

TEST_F(gui_layout, PackerPlacesEverySideAndCentres)
{
    box_widget right(40, 10, root.get()), bottom(10, 20, root.get()), centre(11, 11, root.get());
    root->set_packing(0, pack_right);
    root->set_packing(1, pack_bottom);
    root->set_packing(2, pack_centre);
    const gui_rect bounds{10, 10, 110, 110};
    EXPECT_EQ(child(*root, bounds, 0), (gui_rect{70, 10, 110, 110}));
    EXPECT_EQ(child(*root, bounds, 1), (gui_rect{10, 10, 70, 30}));
    // 60 x 80 remain: (60 - 11) / 2 = 24.5 and (80 - 11) / 2 = 34.5 round up.
    EXPECT_EQ(child(*root, bounds, 2), (gui_rect{35, 65, 46, 76}));
    // A background drawn in modes 0 to 2 makes the packer at least its size.
    gui_packer framed("scrollbar_v.png", 2, root.get());
    int w = 0, h = 0;
    framed.desired_size(&w, &h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 30);
    framed.draw_mode = 3;
    framed.desired_size(&w, &h);
    EXPECT_EQ(w, 0);
}

// A child asking for more than the earlier children left gets only what
// is left, never a strip under its neighbours: the bottom bar's property
// row asks for the window's whole width after the check box and slider
// took the right end.
TEST_F(gui_layout, PackerStripsStayWithinWhatTheEarlierChildrenLeft)
{
    box_widget slider(90, 24, root.get()), check(80, 24, root.get()), zoom(85, 18, root.get()),
        row(1024, 18, root.get());
    root->set_packing(0, pack_right);
    root->set_packing(1, pack_right);
    root->set_packing(2, pack_left);
    root->set_packing(3, pack_left);
    const gui_rect bar{0, 0, 1024, 24};
    EXPECT_EQ(child(*root, bar, 1), (gui_rect{854, 0, 934, 24}));
    EXPECT_EQ(child(*root, bar, 3), (gui_rect{85, 0, 854, 24})) << "the row stops at the check box";

    // Every side, with less room left than asked for; nothing left gives an
    // empty strip at the edge that is reached.
    struct {
        int code, w, h;
        gui_rect expected;
    } cases[] = {
        {pack_left, 900, 10, {85, 0, 854, 24}},  {pack_right, 900, 10, {85, 0, 854, 24}},
        {pack_top, 10, 50, {85, 0, 854, 24}},    {pack_bottom, 10, 50, {85, 0, 854, 24}},
        {pack_left, 30, 10, {85, 0, 115, 24}},   {pack_right, 30, 10, {824, 0, 854, 24}},
        {pack_top, 10, 5, {85, 19, 854, 24}},    {pack_bottom, 10, 5, {85, 0, 854, 5}},
    };
    for (const auto& c : cases) {
        box_widget extra(c.w, c.h, root.get());
        root->set_packing(3, pack_centre);  // the row takes nothing away
        root->set_packing(4, c.code);
        EXPECT_EQ(child(*root, bar, 4), c.expected) << "code " << c.code << " " << c.w << " x " << c.h;
        root->children.pop_back();
        root->packing.pop_back();
    }
    root->set_packing(3, pack_left);
    box_widget after(40, 10, root.get());
    root->set_packing(4, pack_left);
    const gui_rect none = child(*root, bar, 4);
    EXPECT_EQ(none.right - none.left, 0) << "the row took all there was";
}

TEST_F(gui_layout, ZoomingKeepsTheContentPointUnderTheMouse)
{
    gui_scroller scroller("", 0, 1, root.get());
    zoomed_content content(&scroller, 400, 400);
    const gui_rect view{0, 0, 200, 200};
    scroller.zoom_index = 9;
    scroller.set_viewport(view);
    scroller.offset_x = 500;
    scroller.offset_y = 600;
    const int mx = 50, my = 80;
    // The content point under the mouse, in unzoomed content units from the
    // content's left and top.
    auto content_point = [&](float* cx, float* cy) {
        *cx = (mx - view.left + scroller.offset_x) / scroller.zoom_factor();
        *cy = (view.top - my + scroller.offset_y) / scroller.zoom_factor();
    };
    float x0, y0, x1, y1;
    content_point(&x0, &y0);
    EXPECT_EQ(scroller.mouse_wheel(view, mx, my, 3), 1);
    EXPECT_EQ(scroller.zoom_index, 10);
    EXPECT_FLOAT_EQ(scroller.zoom_factor(), 8.0f);
    content_point(&x1, &y1);
    EXPECT_NEAR(x1, x0, 0.01f);
    EXPECT_NEAR(y1, y0, 0.01f);
    EXPECT_NEAR(scroller.offset_x, 550.0f * 8 / 6 - 50, 0.01f);
    // Zooming out far enough clamps the offsets to what the smaller content allows.
    scroller.mouse_wheel(view, mx, my, -20);
    EXPECT_EQ(scroller.zoom_index, 0);
    EXPECT_EQ(scroller.offset_x, 0);
    EXPECT_EQ(scroller.offset_y, 0);
}

TEST_F(gui_layout, ScrollerWheelAndLinksStayWithinTheContent)
{
    gui_scroller scroller("", 0, 0, root.get()), follower("", 0, 0, root.get());
    box_widget content(300, 500, &scroller);
    scroller.linked_x = &follower;
    scroller.linked_y = &follower;
    const gui_rect view{0, 0, 200, 200};
    EXPECT_EQ(child(scroller, view, 0), (gui_rect{0, -300, 300, 200}));
    EXPECT_EQ(scroller.greatest_offset(0), 100);
    EXPECT_EQ(scroller.greatest_offset(1), 300);
    scroller.mouse_wheel(view, 10, 10, -3);
    EXPECT_EQ(scroller.offset_y, 30);
    EXPECT_EQ(follower.offset_y, 30);
    EXPECT_EQ(child(scroller, view, 0), (gui_rect{0, -270, 300, 230}));
    // The bar sees y from the bottom.
    EXPECT_EQ(scroller.current_offset(1), 270);
    scroller.set_offset(1, 300);
    EXPECT_EQ(scroller.offset_y, 0);
    scroller.scroll_by(500, -1000);
    EXPECT_EQ(scroller.offset_x, 100);
    EXPECT_EQ(scroller.offset_y, 300);
    EXPECT_EQ(follower.offset_x, 100);
    // A child smaller than the viewport: nothing to scroll.
    content.width = content.height = 50;
    scroller.mouse_wheel(view, 10, 10, -5);
    EXPECT_EQ(scroller.greatest_offset(0), 0);
    EXPECT_EQ(scroller.greatest_offset(1), 0);
    EXPECT_EQ(scroller.offset_x, 0);
    EXPECT_EQ(scroller.offset_y, 0);
    // Filling the viewport widens the child.
    scroller.fill_width = 1;
    EXPECT_EQ(child(scroller, view, 0), (gui_rect{0, 150, 200, 200}));
}

TEST_F(gui_layout, ScrollBarThumbFollowsTheOffsetInSteps)
{
    fixed_source src;
    gui_scrollbar bar(1, &src, 1, root.get());
    EXPECT_EQ(bar.half_thickness, 16);
    EXPECT_EQ(bar.button_length, 16);
    EXPECT_EQ(bar.least_thumb, 30);
    EXPECT_EQ(bar.thumb_step, 10);
    int w = 0, h = 0;
    bar.desired_size(&w, &h);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 40);
    const gui_rect bounds{0, 0, 16, 200};
    gui_scrollbar::geometry g = bar.layout(bounds);
    EXPECT_EQ(g.has_thumb, 1);
    EXPECT_FLOAT_EQ(g.p0, 16);
    EXPECT_FLOAT_EQ(g.p1, 80);
    EXPECT_FLOAT_EQ(g.p2, 120);
    EXPECT_FLOAT_EQ(g.p3, 184);
    // At the ends of the offset the thumb sits against the buttons.
    src.offset = 0;
    g = bar.layout(bounds);
    EXPECT_FLOAT_EQ(g.p1, 16);
    src.offset = 300;
    g = bar.layout(bounds);
    EXPECT_FLOAT_EQ(g.p2, 184);
    // With nothing to scroll there is no thumb, and the track moves nothing.
    src.greatest = 0;
    src.offset = 0;
    EXPECT_EQ(bar.layout(bounds).has_thumb, 0);
    EXPECT_EQ(bar.mouse_down(bounds, 8, 100, 0), 1);
    EXPECT_EQ(src.offset, 0);
}

TEST_F(gui_layout, ScrollBarPressesStepByLineAndPageAndDragTheThumb)
{
    fixed_source src;
    gui_scrollbar bar(1, &src, 1, root.get());
    const gui_rect bounds{0, 0, 16, 200};
    struct press_case {
        int y, part;
        float offset;
    };
    const press_case cases[] = {{5, 0, 140}, {50, 1, 50}, {100, 2, 150}, {150, 3, 250}, {195, 4, 160}};
    for (const press_case& c : cases) {
        src.offset = 150;
        EXPECT_EQ(bar.mouse_down(bounds, 8, c.y, 0), 1);
        EXPECT_EQ(bar.pressed_part, c.part) << c.y;
        EXPECT_FLOAT_EQ(src.offset, c.offset) << c.y;
        bar.mouse_up(bounds, 8, c.y, 0);
        EXPECT_EQ(bar.pressed_part, -1);
    }
    // Dragging the thumb: the offset moves by M x distance / free track
    // (64 below the thumb + 64 above it).
    src.offset = 150;
    bar.mouse_down(bounds, 8, 100, 0);
    bar.mouse_drag(bounds, 8, 132, 0);
    EXPECT_FLOAT_EQ(src.offset, 150 + 300.0f * 32 / 128);
    bar.mouse_drag(bounds, 8, 400, 0);
    EXPECT_FLOAT_EQ(src.offset, 300);
    // Steps beyond the ends stop there.
    src.offset = 295;
    bar.mouse_down(bounds, 8, 195, 0);
    EXPECT_FLOAT_EQ(src.offset, 300);
}

TEST_F(gui_layout, ScrollControllerPlacesItsBarsAroundTheScroller)
{
    gui_scroll_controller sc(1, 1, 0, "", root.get());
    box_widget content(400, 600, sc.scroller());
    const gui_rect bounds{0, 0, 300, 200};
    EXPECT_EQ(child(sc, bounds, 0), (gui_rect{0, 16, 284, 200}));
    EXPECT_EQ(child(sc, bounds, 1), (gui_rect{0, 0, 284, 16}));
    EXPECT_EQ(child(sc, bounds, 2), (gui_rect{284, 16, 300, 200}));
    int w = 0, h = 0;
    sc.desired_size(&w, &h);
    EXPECT_EQ(w, 416);
    EXPECT_EQ(h, 616);
    // The bars read the scroller: 184 visible of 600, offset from the bottom.
    EXPECT_EQ(sc.scroller()->visible_extent(1), 184);
    EXPECT_EQ(sc.scroller()->greatest_offset(1), 416);
    EXPECT_EQ(sc.scroller()->current_offset(1), 416);
    sc.show_horizontal = 0;
    EXPECT_EQ(child(sc, bounds, 0), (gui_rect{0, 0, 284, 200}));
    EXPECT_EQ(child(sc, bounds, 2), (gui_rect{284, 0, 300, 200}));
    EXPECT_EQ(child(sc, bounds, 1).right - child(sc, bounds, 1).left, 0);
}

TEST_F(gui_layout, DisclosureStacksItsChildrenAndTheTriangleToggles)
{
    int open = 1;
    gui_disclosure d("Section", "scrollbar_h.png", 0, &open, root.get());
    box_widget c0(80, 20, &d), c1(120, 30, &d);
    int w = 0, h = 0;
    d.desired_size(&w, &h);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 20 + 30 + 32);
    const gui_rect bounds{10, 10, 210, 92};
    EXPECT_EQ(child(d, bounds, 0), (gui_rect{10, 10, 210, 30}));
    EXPECT_EQ(child(d, bounds, 1), (gui_rect{10, 30, 210, 60}));
    // The triangle spans x 15..27 in the top 32 points.
    EXPECT_EQ(d.mouse_down(bounds, 40, 80, 0), 0);
    EXPECT_EQ(d.mouse_down(bounds, 15, 80, 0), 0);
    EXPECT_EQ(d.mouse_down(bounds, 20, 80, 0), 1);
    EXPECT_EQ(open, 0);
    d.desired_size(&w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 32);
    EXPECT_EQ(child(d, bounds, 1), (gui_rect{10, 75, 10, 75}));
    EXPECT_EQ(d.mouse_down(bounds, 20, 61, 0), 1);
    EXPECT_EQ(open, 1);
}

TEST_F(gui_layout, PaddedPanelKeepsA15PointMargin)
{
    gui_flexi_container panel(root.get());
    box_widget a(100, 40, &panel), b(60, 70, &panel);
    int w = 0, h = 0;
    panel.desired_size(&w, &h);
    EXPECT_EQ(w, 130);
    EXPECT_EQ(h, 100);
    EXPECT_EQ(child(panel, {0, 0, 300, 400}, 1), (gui_rect{15, 315, 285, 385}));
}
}  // namespace

// A scroller whose content promises to paint a rectangle opaque draws its
// background only around it: the frame is the same as with the whole
// background under the content, and where the content does not paint after
// all, nothing of the background is left (it was left out there).
TEST_F(gui_layout, ScrollerLeavesOutOnlyTheBackgroundItsContentCovers)
{
    struct placement {
        const char* what;
        int w, h;                 // content size
        float offset_x, offset_y;  // scroll offsets
        gui_rect view, clip;
    };
    const placement cases[] = {
        {"larger than the view, scrolled into its middle", 400, 400, 60, 70, {20, 30, 220, 210}, {20, 30, 220, 210}},
        {"larger, its bottom-left corner in view", 300, 300, 0, 0, {20, 30, 220, 210}, {20, 30, 220, 210}},
        {"smaller than the view", 120, 90, 0, 0, {20, 30, 220, 210}, {20, 30, 220, 210}},
        {"larger, the clip cutting the view", 400, 400, 30, 40, {20, 30, 220, 210}, {60, 50, 180, 240}},
        {"a thin content, only a margin wide", 6, 300, 0, 0, {20, 30, 220, 210}, {20, 30, 220, 210}},
    };
    gui_event_router router;
    for (const placement& c : cases) {
        SCOPED_TRACE(c.what);
        gui_scroller scroller("pop_list_surface.png", 2, 0, root.get());
        opaque_content content(c.w, c.h, &scroller);
        scroller.set_viewport(c.view);
        scroller.offset_x = c.offset_x;
        scroller.offset_y = c.offset_y;
        auto draw = [&](bool promises, bool paints) {
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            content.promises = promises;
            content.paints = paints;
            router.draw_tree(&scroller, c.view, c.clip);
            OGL_scissor_off();
            return frame();
        };
        const std::vector<unsigned char> plain = draw(false, true), promised = draw(true, true);
        EXPECT_TRUE(plain == promised);
        // The background shows in the view outside the content.
        const std::vector<unsigned char> background = draw(false, false);
        const std::vector<unsigned char> left_out = draw(true, false);
        gui_rect cb, opaque;
        scroller.child_bounds(c.view, 0, &cb);
        content.opaque_rect(cb, &opaque);
        const gui_rect seen{std::max(c.view.left, c.clip.left), std::max(c.view.bottom, c.clip.bottom),
                            std::min(c.view.right, c.clip.right), std::min(c.view.top, c.clip.top)};
        int background_pixels = 0, wrong = 0;
        for (int y = seen.bottom; y < seen.top; ++y)
            for (int x = seen.left; x < seen.right; ++x) {
                const size_t k = (static_cast<size_t>(y) * width + x) * 4;
                const bool inside = x >= opaque.left && x < opaque.right && y >= opaque.bottom && y < opaque.top;
                if (lit(background, x, y)) ++background_pixels;
                const bool same = std::equal(&left_out[k], &left_out[k] + 3, &background[k]);
                const bool dark = left_out[k] == 0 && left_out[k + 1] == 0 && left_out[k + 2] == 0;
                if (inside ? !dark : !same) ++wrong;
            }
        EXPECT_GT(background_pixels, (seen.right - seen.left) * (seen.top - seen.bottom) / 2);
        EXPECT_EQ(wrong, 0);
    }
}

// A packer or scroller promises its bounds opaque only when its background
// is stretched over them (mode 2) from a picture opaque in every pixel, and
// blending keeps an opaque colour.  The pictures are noise of many colours,
// not a power of two in size (their textures hold more than the picture);
// the promised pixels come out the same whatever lay beneath, also in
// bounds smaller than the picture's borders.
TEST_F(gui_layout, PackerAndScrollerPromiseTheirBoundsOnlyUnderAnOpaquePicture)
{
    const int pw = 30, ph = 27;
    std::vector<unsigned char> rgba(static_cast<size_t>(pw) * ph * 4), rgb(static_cast<size_t>(pw) * ph * 3);
    for (int i = 0; i < pw * ph; ++i) {
        const unsigned v = static_cast<unsigned>(i) * 2654435761u;
        for (int c = 0; c < 3; ++c) rgba[4 * i + c] = rgb[3 * i + c] = static_cast<unsigned char>(v >> (8 * c + 3));
        rgba[4 * i + 3] = 255;
    }
    auto hole = [&](int x, int y) {
        std::vector<unsigned char> p = rgba;
        p[(static_cast<size_t>(y) * pw + x) * 4 + 3] = 254;
        return p;
    };
    const std::string dir = skin_canvas_test::root.path() + interface_images_folder;
    ASSERT_EQ(TEX_png_save(dir + "opaque.png", pw, ph, 4, rgba.data()), 1);
    ASSERT_EQ(TEX_png_save(dir + "opaque_rgb.png", pw, ph, 3, rgb.data()), 1);
    ASSERT_EQ(TEX_png_save(dir + "hole_middle.png", pw, ph, 4, hole(pw / 2, ph / 2).data()), 1);
    ASSERT_EQ(TEX_png_save(dir + "hole_corner.png", pw, ph, 4, hole(pw - 1, ph - 1).data()), 1);

    struct {
        const char* picture;
        int mode;
        bool promised;
    } const cases[] = {
        {"opaque.png", 2, true},       {"opaque_rgb.png", 2, true}, {"hole_middle.png", 2, false},
        {"hole_corner.png", 2, false}, {"opaque.png", 0, false},    {"opaque.png", 1, false},
        {"opaque.png", 3, false},      {"", 2, false},
    };
    const gui_rect places[] = {{20, 30, 220, 210}, {40, 50, 47, 55}};
    OGL_blend_normal();
    for (const auto& c : cases) {
        for (const gui_rect& b : places) {
            for (int kind = 0; kind < 2; ++kind) {
                SCOPED_TRACE(std::string(c.picture) + " mode " + std::to_string(c.mode) +
                             (kind ? " scroller" : " packer") + " in " + std::to_string(b.right - b.left) + " x " +
                             std::to_string(b.top - b.bottom));
                std::unique_ptr<gui_widget> w;
                if (kind) w = std::make_unique<gui_scroller>(c.picture, c.mode, 0, root.get());
                else w = std::make_unique<gui_packer>(c.picture, c.mode, root.get());
                gui_rect out{};
                ASSERT_EQ(w->opaque_rect(b, &out), c.promised);
                if (!c.promised) continue;
                EXPECT_EQ(out, b);
                auto over = [&](float r, float g) {
                    glDisable(GL_SCISSOR_TEST);
                    glClearColor(r, g, 0, 1);
                    glClear(GL_COLOR_BUFFER_BIT);
                    gui_event_router router;
                    router.draw_tree(w.get(), b, b);
                    OGL_scissor_off();
                    return frame();
                };
                const std::vector<unsigned char> red = over(1, 0), green = over(0, 1);
                int differing = 0;
                for (int y = b.bottom; y < b.top; ++y)
                    for (int x = b.left; x < b.right; ++x) {
                        const size_t k = (static_cast<size_t>(y) * width + x) * 4;
                        if (!std::equal(&red[k], &red[k] + 3, &green[k])) ++differing;
                    }
                EXPECT_EQ(differing, 0);
            }
        }
    }
    // The bounds are the picture's whatever the blending in force; whether
    // that blending keeps the picture opaque is asked when something is left
    // out under it.  Additive blending lets what lies beneath show: a
    // scroller then draws its whole background under content that promises
    // its rectangle, the frame the same as without the promise.
    gui_packer p("opaque.png", 2, root.get());
    gui_rect out{};
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    EXPECT_TRUE(p.opaque_rect(places[0], &out));
    gui_scroller scroller("opaque.png", 2, 0, root.get());
    opaque_content content(400, 400, &scroller);
    const gui_rect view{20, 30, 220, 210};
    scroller.set_viewport(view);
    auto draw = [&](bool promises) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        content.promises = promises;
        gui_event_router router;
        router.draw_tree(&scroller, view, view);
        OGL_scissor_off();
        return frame();
    };
    const std::vector<unsigned char> whole = draw(false), promised = draw(true);
    OGL_blend_normal();
    EXPECT_TRUE(whole == promised);
}

// The splitter asks for pointer 23 when its bar lies between an upper and a
// lower pane and 24 when it lies between panes side by side; the program's
// atlas draws those pointers in cells 8 and 7 of row 1 (30 x 30 from
// (200 + 32 c, 293 + 32 r)): up-down arrows and left-right arrows.
TEST_F(gui_layout, SplitterPointerCellsPointTheWayTheBarMoves)
{
    unsigned char* pixels = nullptr;
    TEX_image_info rec;
    const std::string atlas = std::string(FRAMBECK_ROOT_DIR) + "/Resources/bitmaps/interface.png";
    ASSERT_EQ(TEX_load_image(atlas, &pixels, GL_RGBA, 0, 0, 0, &rec), 1) << atlas;
    // The size of a cell's ink (pixels not transparent), bottom-up rows.
    auto ink = [&](int column, int row) {
        const int left = 200 + 32 * column, bottom = 293 + 32 * row;
        int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
        for (int y = bottom; y < bottom + 30; ++y)
            for (int x = left; x < left + 30; ++x)
                if (pixels[(static_cast<size_t>(y) * rec.width + x) * 4 + 3] > 128) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        return std::pair<int, int>(x1 - x0 + 1, y1 - y0 + 1);
    };
    const auto up_down = ink(8, 1), left_right = ink(7, 1);
    std::free(pixels);
    EXPECT_GT(up_down.second, 2 * up_down.first) << "pointer 23: taller than wide";
    EXPECT_GT(left_right.first, 2 * left_right.second) << "pointer 24: wider than tall";
    // And the splitters ask for them so: an upper/lower bar 23, a side-by-side bar 24.
    float split = 100;
    for (int vertical : {1, 0}) {
        gui_splitter_widget s(vertical, nullptr, nullptr, &split, root.get());
        box_widget first(50, 50, &s), second(50, 50, &s);
        requested_cursor = 0;
        ui_mouse.x = vertical ? 150 : 102;
        ui_mouse.y = vertical ? 102 : 150;
        s.draw({0, 0, 300, 300}, {0, 0, 300, 300});
        EXPECT_EQ(requested_cursor, vertical ? 23 : 24) << vertical;
    }
    requested_cursor = 0;
}

// The program's atlas paints its check box, radio box and their marks 14
// points across inside their 18-point cells, so that boxes stacked 15 points
// apart (columns of options, the Keys list) keep a point between them.
TEST_F(gui_layout, CheckAndRadioBoxesPaintFourteenPointsOfTheirCells)
{
    unsigned char* pixels = nullptr;
    TEX_image_info rec;
    const std::string atlas = std::string(FRAMBECK_ROOT_DIR) + "/Resources/bitmaps/interface.png";
    ASSERT_EQ(TEX_load_image(atlas, &pixels, GL_RGBA, 0, 0, 0, &rec), 1) << atlas;
    struct cell {
        const char* what;
        int cx, cy;
    } const cells[] = {{"check box", 148, 187}, {"check mark", 148, 206}, {"radio box", 92, 132}, {"radio dot", 92, 151}};
    for (const cell& c : cells) {
        int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
        for (int y = c.cy - 9; y < c.cy + 9; ++y)
            for (int x = c.cx - 9; x < c.cx + 9; ++x)
                if (pixels[(static_cast<size_t>(y) * rec.width + x) * 4 + 3] > 0) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, 0) << c.what;
        EXPECT_LE(x1 - x0 + 1, 14) << c.what;
        EXPECT_LE(y1 - y0 + 1, 14) << c.what;
    }
    std::free(pixels);
}
