// The panel canvas on a real offscreen context: rectangles and pixel
// alignment, the problem checks, dropping catalogue instruments at any
// zoom, the Alt labels, the outlines, and the mouse gestures (select, drag
// with snapping, Alt copies, pan).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "acf/inst_pictures_fixture.h"
#include "base/pref.h"
#include "gui/gui_layout.h"
#include "ogl/ui_palette.h"
#include "panel/undo.h"
#include "paneledit/pnl_canvas.h"
#include "paneledit/pnl_document.h"

namespace {
int keys_now = 0;
int test_keys() { return keys_now; }

// A catalogue payload as the tests make it.
class test_payload : public gui_drag_data {
public:
    void accepted() override {}
    void refused() override {}
    void draw_drag(int, int, int) override {}
    void finished() override {}
    std::string name = "gen_needle.png";
    int type = 802;
};
class other_payload : public test_payload {};
bool test_catalogue(gui_drag_data* data, std::string* name, int* type)
{
    auto* p = dynamic_cast<test_payload*>(data);
    if (!p || dynamic_cast<other_payload*>(data)) return false;
    *name = p->name;
    *type = p->type;
    return true;
}

// The zoom steps by their factor.
int zoom_index(float factor)
{
    for (int i = 0; i < 11; ++i)
        if (scroll_zoom_table[i] == factor) return i;
    return 4;
}

constexpr int plain_type = 1;  // an ordinary picture instrument

class pnl_canvas_test : public inst_pictures_test {
protected:
    void SetUp() override
    {
        inst_pictures_test::SetUp();
        if (HasFatalFailure()) return;
        window_record.client_w = width;
        window_record.client_h = height;
        window_record.content_x = window_record.content_y = 0;
        OGL_set_ui_view();
        saved_prefs = pref_values;
        pref_values.show_errors = 0;
        pref_values.show_panel = 1;
        pref_values.show_inst_overlays = 0;
        keys_now = 0;
        saved_keys = pnl_key_state_hook;
        pnl_key_state_hook = test_keys;
        saved_payload = pnl_catalogue_payload_hook;
        pnl_catalogue_payload_hook = test_catalogue;
        scroller = std::make_unique<gui_scroller>("", 0, 1, nullptr);
        canvas = std::make_unique<pnl_panel_editor>(scroller.get());
        pnl_select_none();
        undo_clear();
        image = inst_type_images[plain_type];
    }
    void TearDown() override
    {
        pnl_select_none();
        undo_clear();
        canvas.reset();
        scroller.reset();
        pnl_key_state_hook = saved_keys;
        pnl_catalogue_payload_hook = saved_payload;
        pref_values = saved_prefs;
        inst_pictures_test::TearDown();
    }
    void set_zoom(float factor) { scroller->zoom_index = zoom_index(factor); }
    // An ordinary instrument with a w x h picture, centred at (x, y).
    // The picture is made by the first call of a test.
    int place(float x, float y, int w = 20, int h = 20)
    {
        if (!placed_picture) plain_picture("Aircraft/Test/cockpit/" + image, w, h);
        placed_picture = true;
        pnl_inst& r = add(plain_type);
        r.pos_x = x;
        r.pos_y = y;
        const int slot = acf->panel_2d_count - 1;
        inst_tex_cache.resize(acf->panel_insts.size());
        pnl_refresh_inst(slot);
        return slot;
    }
    std::string problem(int slot) { return inst_tex_cache[static_cast<size_t>(slot)].problem_text; }
    pnl_inst& rec(int slot) { return acf->panel_insts[static_cast<size_t>(slot)]; }

    const gui_rect bounds{0, 0, 1000, 800};
    std::unique_ptr<gui_scroller> scroller;
    std::unique_ptr<pnl_panel_editor> canvas;
    std::string image;
    bool placed_picture = false;
    pref_values_t saved_prefs;
    int (*saved_keys)() = nullptr;
    bool (*saved_payload)(gui_drag_data*, std::string*, int*) = nullptr;
};

TEST_F(pnl_canvas_test, alignment_of_a_size_one_instrument_follows_its_picture_parity)
{
    struct {
        float x, y;
        bool aligned;
    } cases[] = {{100.5f, 50, true}, {100, 50, false}, {100.5f, 50.5f, false}, {101.5f, 7, true}};
    for (const auto& c : cases) {
        acf->panel_insts.clear();
        acf->panel_2d_count = 0;
        inst_tex_cache_clear();
        const int s = place(c.x, c.y, 31, 20);
        const bool reported = problem(s).find("This instrument is not correctly aligned.\n") != std::string::npos;
        EXPECT_EQ(reported, !c.aligned) << c.x << ", " << c.y;
    }
    // Size 1.5 runs no alignment check.
    rec(0).size = 1.5f;
    rec(0).pos_x = 100;
    pnl_refresh_inst(0);
    EXPECT_EQ(problem(0).find("aligned"), std::string::npos);
    // pnl_align_inst_to_pixels puts the odd width on a half pixel.
    pnl_align_inst_to_pixels(0);
    EXPECT_FLOAT_EQ(rec(0).pos_x, 100.5f);
    EXPECT_FLOAT_EQ(rec(0).pos_y, 7);
}

TEST_F(pnl_canvas_test, a_new_picture_of_other_parity_moves_the_instrument_half_a_pixel)
{
    const int s = place(100.5f, 50, 31, 20);
    plain_picture("Aircraft/Test/cockpit/generic/even.png", 30, 20);
    plain_picture("Aircraft/Test/cockpit/generic/odd2.png", 33, 22);
    // A generic instrument takes its picture by name.
    rec(s).type = 802;
    std::strcpy(rec(s).image, "odd2");
    pnl_refresh_inst(s);
    EXPECT_FLOAT_EQ(rec(s).pos_x, 100.5f) << "same parities: no move";
    std::strcpy(rec(s).image, "even");
    pnl_refresh_inst(s);
    EXPECT_FLOAT_EQ(rec(s).pos_x, 100) << "even width: a whole pixel";
    EXPECT_EQ(problem(s).find("aligned"), std::string::npos);
}

TEST_F(pnl_canvas_test, key_frame_problems)
{
    plain_picture("Resources/bitmaps/cockpit/" + std::string(inst_type_images[799]), 20, 20);
    const int s = place(100, 50);
    struct {
        int type;
        int count;
        float in1, out0, out1, curve1;
        const char* expected;
    } cases[] = {
        {plain_type, 2, NAN, 0, 1, 1, "invalid key frames"},
        {plain_type, 2, 1, 0, 1, NAN, nullptr},  // the last key frame has no curve
        {plain_type, 2, 1, 0, INFINITY, 1, "invalid key frames"},
        {799, 2, 1, 30, 10, 1, "wrong direction"},
        {799, 2, 1, 10, 30, 1, nullptr},
    };
    for (const auto& c : cases) {
        pnl_inst& r = rec(s);
        r.type = c.type;
        r.key_frame_count = c.count;
        r.key_frame_input[0] = 0;
        r.key_frame_input[1] = c.in1;
        r.key_frame_output[0] = c.out0;
        r.key_frame_output[1] = c.out1;
        r.key_frame_curve[0] = 1;
        r.key_frame_curve[1] = c.curve1;
        r.pos_x += 1;  // a changed record is checked again
        pnl_refresh_inst(s);
        const std::string text = problem(s);
        if (c.expected) EXPECT_NE(text.find(c.expected), std::string::npos) << c.type << " " << text;
        else EXPECT_EQ(text.find("key frames"), std::string::npos) << c.type << " " << text;
    }
}

TEST_F(pnl_canvas_test, rectangles_follow_zoom_and_background_offset)
{
    const int s = place(100, 50, 20, 10);
    set_zoom(2);
    float l, b, r, t, corners[16];
    canvas->mouse_wheel({10, 20, 500, 500}, 0, 0, 0);  // stores the bounds
    ASSERT_TRUE(canvas->inst_rect(s, &l, &b, &r, &t, corners));
    EXPECT_FLOAT_EQ(l, 10 + 2 * 90);
    EXPECT_FLOAT_EQ(b, 20 + 2 * 45);
    EXPECT_FLOAT_EQ(r, 10 + 2 * 110);
    EXPECT_FLOAT_EQ(t, 20 + 2 * 55);
    // Skewing the top-right corner moves handle 3 and the midpoints of the
    // top and right edges.
    rec(s).corner_offsets[6] = 4;
    ASSERT_TRUE(canvas->inst_rect(s, &l, &b, &r, &t, corners));
    EXPECT_FLOAT_EQ(corners[4], r + 8);
    EXPECT_FLOAT_EQ(corners[10], (l + r + 8) / 2);  // top midpoint x
    EXPECT_FLOAT_EQ(corners[12], r + 4);            // right midpoint x

    // A free slot has no rectangle.
    rec(s).type = -1;
    EXPECT_FALSE(canvas->inst_rect(s, &l, &b, &r, &t));

    // Background offsets by the panel picture's height.
    struct {
        int h;
        float offset;
    } offsets[] = {{1024, 256}, {900, 132}, {768, 0}, {600, 0}};
    for (const auto& c : offsets) {
        plain_picture("bg" + std::to_string(c.h) + ".png", 4, c.h);
        tman_load(0, tman_slot_panel_bg, 66, 2, "bg" + std::to_string(c.h) + ".png");
        EXPECT_FLOAT_EQ(pnl_background_offset(), c.offset) << c.h;
    }
}

TEST_F(pnl_canvas_test, a_drop_lands_centred_selected_alone_and_undoes_in_one_step)
{
    plain_picture("Resources/bitmaps/cockpit/" + std::string(inst_type_images[802]), 31, 31);
    for (float zoom : {0.25f, 1.0f, 8.0f}) {
        acf->panel_insts.clear();
        acf->panel_2d_count = 0;
        inst_tex_cache_clear();
        undo_clear();
        set_zoom(zoom);
        const int other = place(20, 20);
        pnl_select_add(other);
        test_payload payload;
        EXPECT_NE(canvas->drag_enter(bounds, 400, 300, &payload), 0) << zoom;
        ASSERT_NE(canvas->drop(bounds, 400, 300, &payload), 0) << zoom;
        ASSERT_EQ(acf->panel_2d_count, 2);
        const int s = 1;
        EXPECT_EQ(pnl_selection, std::set<int>{s});
        EXPECT_STREQ(rec(s).name, "gen_needle.png");
        EXPECT_EQ(rec(s).type, 802);
        canvas->draw(bounds, bounds);  // refresh: the picture is found
        float l, b, r, t;
        ASSERT_TRUE(canvas->inst_rect(s, &l, &b, &r, &t)) << zoom;
        EXPECT_NEAR((l + r) / 2, 400, zoom + 0.01f) << zoom;
        EXPECT_NEAR((b + t) / 2, 300, zoom + 0.01f) << zoom;
        char top[64] = {};
        ASSERT_TRUE(undo_top_name(top));
        EXPECT_STREQ(top, "Add Instrument");
        undo_step();
        int used = 0;
        for (const pnl_inst& i : acf->panel_insts) used += i.type != -1;
        EXPECT_EQ(used, 1) << zoom;
    }
    // Anything else is refused and changes nothing.
    other_payload other;
    EXPECT_EQ(canvas->drag_enter(bounds, 400, 300, &other), 0);
    EXPECT_EQ(canvas->drop(bounds, 400, 300, &other), 0);
}

TEST_F(pnl_canvas_test, alt_labels_count_each_type_in_slot_order)
{
    place(10, 10);
    place(50, 10);
    pnl_inst& g = add(802);
    g.dataref_index = 4;
    add(inst_type_group);
    place(90, 10);
    const auto labels = pnl_canvas_labels();
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].second, "1");
    EXPECT_EQ(labels[1].second, "2");
    EXPECT_EQ(labels[2].second, "1 [4]");
    EXPECT_EQ(labels[3].second, "3");
    EXPECT_EQ(labels[3].first, 4);
}

TEST_F(pnl_canvas_test, problem_instruments_are_outlined_red_only_with_show_errors)
{
    const int s = place(100, 50, 31, 21);  // misaligned
    ASSERT_FALSE(problem(s).empty());
    float l, b, r, t;
    auto outline_red = [&]() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        pref_values.show_panel = 0;
        canvas->draw({0, 0, width, height}, {0, 0, width, height});
        EXPECT_TRUE(canvas->inst_rect(s, &l, &b, &r, &t));
        unsigned char p[4];
        // The left edge's line, half way up.
        for (int x = static_cast<int>(l) - 1; x <= static_cast<int>(l) + 1; ++x) {
            read_pixel(x, static_cast<int>((b + t) / 2), p);
            if (p[0] > 200 && p[1] < 60 && p[2] < 60) return true;
        }
        return false;
    };
    EXPECT_FALSE(outline_red());
    pref_values.show_errors = 1;
    EXPECT_TRUE(outline_red());
}

TEST_F(pnl_canvas_test, problem_report_reads_on_the_dark_canvas)
{
    // The edited instrument's problem text is drawn at the canvas's top left;
    // on a dark canvas it must come out light, not in the near-black text
    // colour of the lists.
    // The text needs the program's font in the test's root folder.
    std::filesystem::create_directories(std::filesystem::path(root_folder) / "fonts");
    std::filesystem::copy_file(std::filesystem::path(FRAMBECK_ROOT_DIR) / "fonts" / "DejaVuSans.ttf",
                               std::filesystem::path(root_folder) / "fonts" / "DejaVuSans.ttf");
    const int s = place(300, 50, 31, 21);  // misaligned
    ASSERT_FALSE(problem(s).empty());
    pnl_set_edited_inst(s);
    ASSERT_EQ(pnl_edited_inst(), s);
    pref_values.show_errors = 1;
    pref_values.show_panel = 0;
    glClearColor(0.28f, 0.29f, 0.31f, 1);  // the canvas's dark grey
    glClear(GL_COLOR_BUFFER_BIT);
    canvas->draw({0, 0, width, height}, {0, 0, width, height});
    int light = 0;
    for (int y = height - 22; y < height - 4; ++y)
        for (int x = 5; x < 200; ++x) {
            unsigned char p[4];
            read_pixel(x, y, p);
            if (p[0] > 180 && p[1] > 180 && p[2] > 180) ++light;
        }
    EXPECT_GT(light, 20);
    pnl_set_edited_inst(-1);
}

// ---------------------------------------------------------------- gestures

TEST_F(pnl_canvas_test, click_selects_the_topmost_and_empty_click_clears)
{
    const int low = place(100, 100);
    const int high = place(105, 100);
    canvas->mouse_down(bounds, 103, 100, 0);
    canvas->mouse_up(bounds, 103, 100, 0);
    EXPECT_EQ(pnl_selection, std::set<int>{high});
    char top[64] = {};
    ASSERT_TRUE(undo_top_name(top));
    EXPECT_STREQ(top, "Select Instruments");
    // Shift on empty panel keeps the selection, a plain click empties it.
    keys_now = 1;
    canvas->mouse_down(bounds, 500, 500, 0);
    canvas->mouse_up(bounds, 500, 500, 0);
    EXPECT_EQ(pnl_selection, std::set<int>{high});
    keys_now = 0;
    canvas->mouse_down(bounds, 500, 500, 0);
    canvas->mouse_up(bounds, 500, 500, 0);
    EXPECT_TRUE(pnl_selection.empty());
    // A locked instrument cannot be picked.
    rec(low).flags |= inst_flag_locked;
    canvas->mouse_down(bounds, 92, 100, 0);
    canvas->mouse_up(bounds, 92, 100, 0);
    EXPECT_TRUE(pnl_selection.empty());
}

TEST_F(pnl_canvas_test, drag_moves_in_whole_panel_pixels)
{
    const int s = place(100, 100);
    set_zoom(2);
    pnl_select_add(s);
    canvas->mouse_down(bounds, 200, 200, 0);
    canvas->mouse_drag(bounds, 207, 200, 0);
    EXPECT_FLOAT_EQ(rec(s).pos_x, 104);  // floor(3.5 + 0.5)
    canvas->mouse_drag(bounds, 207, 203, 0);
    EXPECT_FLOAT_EQ(rec(s).pos_y, 102);
    canvas->mouse_up(bounds, 207, 203, 0);
    char top[64] = {};
    ASSERT_TRUE(undo_top_name(top));
    EXPECT_STREQ(top, "Drag Instruments");
}

TEST_F(pnl_canvas_test, snapping_takes_the_nearest_edge_within_the_half_open_window)
{
    // The source: 20 x 20 at (50, 50), edges 40 and 60.  The mover sits high
    // above it (no snapping in y) and is pressed without moving.
    struct {
        float mover_x;
        int keys;
        float expected_x;
        const char* what;
    } cases[] = {
        {67, 0, 70, "left edge 3 left of the right edge snaps"},
        {37, 0, 37, "a centre 3 from a left edge does not"},
        {75, 0, 70, "a source exactly 5 below snaps"},
        {65, 0, 65, "a source exactly 5 above does not"},
        {67, pnl_caps_lock, 67, "Caps Lock stops snapping"},
    };
    for (const auto& c : cases) {
        acf->panel_insts.clear();
        acf->panel_2d_count = 0;
        inst_tex_cache_clear();
        pnl_select_none();
        place(50, 50);
        const int mover = place(c.mover_x, 150);
        pnl_select_add(mover);
        keys_now = c.keys;
        canvas->mouse_down(bounds, static_cast<int>(c.mover_x), 150, 0);
        ASSERT_TRUE(canvas->dragging) << c.what;
        canvas->mouse_drag(bounds, static_cast<int>(c.mover_x), 150, 0);
        EXPECT_FLOAT_EQ(rec(mover).pos_x, c.expected_x) << c.what;
        EXPECT_EQ(canvas->guides_vertical.empty(), c.expected_x == c.mover_x) << c.what;
        canvas->mouse_up(bounds, static_cast<int>(c.mover_x), 150, 0);
        EXPECT_TRUE(canvas->guides_vertical.empty());
    }
}

TEST_F(pnl_canvas_test, alt_drag_moves_copies_and_one_undo_removes_them)
{
    const int s = place(100, 100);
    pnl_select_add(s);
    keys_now = 4 | pnl_caps_lock;
    canvas->mouse_down(bounds, 100, 100, 0);
    canvas->mouse_drag(bounds, 130, 100, 0);
    canvas->mouse_up(bounds, 130, 100, 0);
    ASSERT_EQ(acf->panel_2d_count, 2);
    EXPECT_FLOAT_EQ(rec(s).pos_x, 100) << "the original stays";
    EXPECT_FLOAT_EQ(rec(1).pos_x, 130);
    EXPECT_EQ(pnl_selection, std::set<int>{1});
    undo_step();
    int used = 0;
    for (const pnl_inst& i : acf->panel_insts) used += i.type != -1;
    EXPECT_EQ(used, 1);
    EXPECT_FLOAT_EQ(rec(s).pos_x, 100);
}

TEST_F(pnl_canvas_test, the_right_button_pans_even_over_an_instrument)
{
    plain_picture("panel.png", 512, 512);
    tman_load(0, tman_slot_panel_bg, 66, 2, "panel.png");
    const int s = place(100, 100);
    gui_rect outer{0, 0, 200, 200}, inner;
    scroller->child_bounds(outer, 0, &inner);  // sets the viewport
    canvas->mouse_down(inner, 100, 100, 1);
    EXPECT_TRUE(canvas->panning);
    canvas->mouse_drag(inner, 80, 100, 1);
    EXPECT_FLOAT_EQ(scroller->offset_x, 20) << "the panel follows the mouse";
    canvas->mouse_up(inner, 80, 100, 1);
    EXPECT_TRUE(pnl_selection.empty());
    EXPECT_FLOAT_EQ(rec(s).pos_x, 100);
    EXPECT_EQ(undo_top_name(nullptr), 0) << "panning is no undo step";
}
}  // namespace

namespace {
TEST_F(pnl_canvas_test, handles_skew_their_corners_and_shift_keeps_one_axis)
{
    plain_picture("Resources/bitmaps/cockpit/" + std::string(inst_type_images[802]), 20, 20);
    pnl_inst& g = add(802);
    g.pos_x = 100;
    g.pos_y = 100;
    const int s = acf->panel_2d_count - 1;
    inst_tex_cache.resize(acf->panel_insts.size());
    pnl_refresh_inst(s);
    pnl_select_add(s);
    struct {
        int x, y;  // the press, on a handle of the rectangle 90..110
        int handle;
        std::vector<int> moved;  // offset entries that change
    } cases[] = {{110, 110, 3, {6, 7}}, {100, 110, 6, {2, 3, 6, 7}}, {90, 90, 1, {0, 1}}, {108, 92, 4, {4, 5}}};
    for (const auto& c : cases) {
        std::memset(rec(s).corner_offsets, 0, sizeof rec(s).corner_offsets);
        undo_clear();
        canvas->mouse_down(bounds, c.x, c.y, 0);
        EXPECT_EQ(canvas->skew_handle, c.handle) << c.x << "," << c.y;
        canvas->mouse_drag(bounds, c.x + 4, c.y + 2, 0);
        canvas->mouse_up(bounds, c.x + 4, c.y + 2, 0);
        for (int k = 0; k < 8; ++k) {
            const bool moved = std::find(c.moved.begin(), c.moved.end(), k) != c.moved.end();
            EXPECT_FLOAT_EQ(rec(s).corner_offsets[k], moved ? (k % 2 ? 2.0f : 4.0f) : 0.0f) << "handle " << c.handle;
        }
        char top[64] = {};
        ASSERT_TRUE(undo_top_name(top));
        EXPECT_STREQ(top, "Skew Instrument");
    }
    // Shift drags along the axis of the larger movement.
    std::memset(rec(s).corner_offsets, 0, sizeof rec(s).corner_offsets);
    keys_now = 1 | pnl_caps_lock;
    canvas->mouse_down(bounds, 100, 100, 0);
    ASSERT_TRUE(canvas->dragging);
    canvas->mouse_drag(bounds, 120, 106, 0);
    canvas->mouse_up(bounds, 120, 106, 0);
    EXPECT_FLOAT_EQ(rec(s).pos_x, 120);
    EXPECT_FLOAT_EQ(rec(s).pos_y, 100);
}
}  // namespace

namespace {
// The canvas promises the rectangle of its panel background only while it
// is shown, its picture is opaque in every pixel and blending keeps an
// opaque colour; the promised pixels come out the same whatever lay
// beneath them, at zooms that magnify and minify the picture.
TEST_F(pnl_canvas_test, the_opaque_rectangle_is_painted_whatever_lies_beneath)
{
    // A picture with detail (so that filtering mixes texels), not a power
    // of two in size: the texture holds more than the picture.
    const int w = 300, h = 200;
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(x * 7);
            p[1] = static_cast<unsigned char>(y * 5);
            p[2] = static_cast<unsigned char>((x + y) % 2 ? 220 : 30);
            p[3] = 255;
        }
    picture("opaque_panel.png", w, h, rgba);
    std::vector<unsigned char> holed = rgba;
    holed[(static_cast<size_t>(h / 2) * w + w / 2) * 4 + 3] = 254;
    picture("holed_panel.png", w, h, holed);

    ASSERT_EQ(tman_load(0, tman_slot_panel_bg, 66, 2, "opaque_panel.png"), tman_slot_panel_bg);
    const gui_rect view{10, 20, 250, 240};
    for (float zoom : {1.0f, 2.0f, 0.7f}) {
        SCOPED_TRACE(zoom);
        set_zoom(zoom);
        gui_rect cb, promised;
        scroller->child_bounds(view, 0, &cb);
        ASSERT_TRUE(canvas->opaque_rect(cb, &promised));
        EXPECT_EQ(promised.left, cb.left + 4);
        EXPECT_EQ(promised.bottom, cb.bottom + 4);
        EXPECT_EQ(promised.right, cb.right - 4);
        EXPECT_EQ(promised.top, cb.top - 4);
        const gui_rect clip{std::max(view.left, cb.left), std::max(view.bottom, cb.bottom),
                            std::min(view.right, cb.right), std::min(view.top, cb.top)};
        auto drawn_over = [&](float r, float g, float b) {
            glDisable(GL_SCISSOR_TEST);
            glClearColor(r, g, b, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            OGL_blend_normal();
            OGL_scissor_on(static_cast<float>(clip.left), static_cast<float>(clip.bottom),
                           static_cast<float>(clip.right - clip.left), static_cast<float>(clip.top - clip.bottom));
            canvas->draw(cb, clip);
            OGL_scissor_off();
            std::vector<unsigned char> frame(static_cast<size_t>(width) * height * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
            return frame;
        };
        const std::vector<unsigned char> over_red = drawn_over(1, 0, 0), over_green = drawn_over(0, 1, 0);
        int differing = 0, pixels = 0;
        for (int y = std::max(promised.bottom, clip.bottom); y < std::min(promised.top, clip.top); ++y)
            for (int x = std::max(promised.left, clip.left); x < std::min(promised.right, clip.right); ++x) {
                const size_t k = (static_cast<size_t>(y) * width + x) * 4;
                ++pixels;
                if (!std::equal(&over_red[k], &over_red[k] + 3, &over_green[k])) ++differing;
            }
        EXPECT_GT(pixels, 10000);
        EXPECT_EQ(differing, 0);
    }

    set_zoom(1);
    gui_rect cb, promised;
    scroller->child_bounds(view, 0, &cb);
    // The rectangle is the picture's whatever the blending in force: whether
    // that blending keeps it opaque is asked when something is left out
    // under it (by the scroller as it draws, by the closing step of a
    // promise).
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    EXPECT_TRUE(canvas->opaque_rect(cb, &promised));
    OGL_blend_normal();
    // A hidden background paints nothing.
    pref_values.show_panel = 0;
    EXPECT_FALSE(canvas->opaque_rect(cb, &promised));
    pref_values.show_panel = 1;
    // One pixel short of opaque is enough to promise nothing.
    ASSERT_EQ(tman_load(0, tman_slot_panel_bg, 66, 2, "holed_panel.png"), tman_slot_panel_bg);
    EXPECT_FALSE(canvas->opaque_rect(cb, &promised));
    ASSERT_EQ(tman_load(0, tman_slot_panel_bg, 66, 2, "opaque_panel.png"), tman_slot_panel_bg);
    EXPECT_TRUE(canvas->opaque_rect(cb, &promised));
}
}  // namespace
