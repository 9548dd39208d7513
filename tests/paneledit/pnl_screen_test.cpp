// The panel editor screen, run frame by frame on a real offscreen context
// over the built root folder: the widget tree it builds, the zoom readout,
// the 2-D/3-D buttons and the animation options.  The tree is built once
// per program, so everything is checked in one test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <typeinfo>

#include "acf/acf_struct.h"
#include "acf/inst_images.h"
#include "base/app_state.h"
#include "base/pref.h"
#include "design/design_frame.h"
#include "gui/command_registry.h"
#include "gui/gui_layout.h"
#include "gui/gui_skin.h"
#include "gui/pnl_table.h"
#include "paneledit/pnl_canvas.h"
#include "paneledit/pnl_cmnd.h"
#include "paneledit/pnl_picker.h"
#include "paneledit/pnl_screen.h"
#include "paneledit/pnl_widgets.h"
#include "ogl/OGL_state.h"
#include "ogl/TEX_utils.h"
#include "ogl/tman.h"
#include "ogl/OGL_cover.h"
#include "ogl/OGL_view.h"
#include "ogl/ui_palette.h"
#include "ogl/canvas_fixture.h"
#include "support/test_support.h"

namespace {
// The kinds of a subtree, children in order: "packer(label,table)".
std::string outline(gui_widget* w)
{
    std::string kind;
    if (dynamic_cast<gui_packer*>(w)) kind = "packer";
    else if (dynamic_cast<gui_splitter_widget*>(w)) kind = "splitter";
    else if (dynamic_cast<gui_scroll_controller*>(w)) kind = "scroll";
    else if (dynamic_cast<gui_scroller*>(w)) kind = "scroller";
    else if (dynamic_cast<gui_scrollbar*>(w)) kind = "bar";
    else if (dynamic_cast<gui_disclosure*>(w)) kind = "disclosure";
    else if (dynamic_cast<pnl_toggle_button*>(w)) kind = "toggle";
    else if (dynamic_cast<pnl_command_button*>(w)) kind = "cmd";
    else if (dynamic_cast<pnl_label*>(w)) kind = "label";
    else if (dynamic_cast<pnl_spacer*>(w)) kind = "spacer";
    else if (dynamic_cast<pnl_slider*>(w)) kind = "slider";
    else if (dynamic_cast<pnl_checkbox*>(w)) kind = "check";
    else if (dynamic_cast<pnl_tab_button*>(w)) kind = "tab";
    else if (dynamic_cast<pnl_table*>(w)) kind = "table";
    else if (dynamic_cast<pnl_table_header*>(w)) kind = "header";
    else if (dynamic_cast<pnl_panel_editor*>(w)) kind = "canvas";
    else if (dynamic_cast<pnl_picker_preview*>(w)) kind = "preview";
    else if (dynamic_cast<pnl_picker_descrip*>(w)) kind = "descrip";
    else kind = typeid(*w).name();
    if (w->children.empty()) return kind;
    kind += "(";
    for (size_t i = 0; i < w->children.size(); ++i) kind += (i ? "," : "") + outline(w->children[i]);
    return kind + ")";
}

int switched_to = 0;
void record_switch(int window)
{
    switched_to = window;
    window_record.win_enum = window;
}

// The 2-D panel editor in a 1024 x 768 window, its panel pane 768 wide.
void editor_window_layout()
{
    window_record.win_enum = 602;
    window_record.client_w = 1024;
    window_record.client_h = 768;
    window_record.content_x = window_record.content_y = 0;
    pref_values.split_left = 768;
    pref_values.split_right = 256;
}

// The canvas's zoom lasts with the screen's tree, which is built once per
// program: a test puts it back as it found it (at 100 %, as a new tree
// starts, when the tree was not built yet).
struct canvas_zoom_kept {
    int index = 4;
    canvas_zoom_kept()
    {
        if (pnl_screen.canvas_scroller) index = pnl_screen.canvas_scroller->zoom_index;
    }
    ~canvas_zoom_kept()
    {
        if (pnl_screen.canvas_scroller) pnl_screen.canvas_scroller->zoom_index = index;
    }
};

class pnl_screen_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_dir = plat::current_dir();
        plat::set_current_dir(FRAMBECK_ROOT_DIR);
        saved_window = window_record;
        saved_prefs = pref_values;
        saved_hook = pnl_switch_window_hook;
        pnl_switch_window_hook = record_switch;
        interface_images_forget();  // the skin is loaded in this test's context
        fresh_aircraft_slots();
        editor_window_layout();
        pref_values.split_rv = 384;
        pref_values.split_lv = 192;
        ui_mouse = ui_mouse_t{};
    }
    void TearDown() override
    {
        ui_mouse = ui_mouse_t{};
        interface_images_forget();
        pnl_switch_window_hook = saved_hook;
        pref_values = saved_prefs;
        window_record = saved_window;
        plat::set_current_dir(saved_dir);
    }
    // One frame with a press and release of the left button on a widget.
    void click(gui_widget* w)
    {
        gui_rect b;
        pnl_screen_router.widget_bounds(w, &b);
        ui_mouse.x = (b.left + b.right) / 2.0f;
        ui_mouse.y = (b.bottom + b.top) / 2.0f;
        ui_mouse.pressed[0] = ui_mouse.released[0] = 1;
        draw_panel_editor();
        ui_mouse.pressed[0] = ui_mouse.released[0] = 0;
    }
    canvas_zoom_kept zoom;
    std::string saved_dir;
    window_record_t saved_window;
    pref_values_t saved_prefs;
    void (*saved_hook)(int) = nullptr;
};

TEST_F(pnl_screen_test, tree_readout_panel_switch_and_animation_options)
{
    frame_gl_context gl;
    ASSERT_TRUE(gl.ok());
    draw_panel_editor();
    ASSERT_NE(pnl_screen.root, nullptr);

    const std::string scroll_of = "scroll(scroller(%),bar,bar)";
    auto scroll = [&](const std::string& inside) {
        std::string s = scroll_of;
        return s.replace(s.find('%'), 1, inside);
    };
    const std::string top = "packer(toggle,toggle,packer(cmd,cmd,cmd,cmd,cmd,cmd,cmd,cmd,cmd,cmd,toggle,toggle,toggle,"
                            "toggle,toggle,toggle))";
    const std::string bottom = "packer(spacer,slider,spacer,check,label,packer(spacer,table))";
    const std::string properties = "packer(packer(packer(cmd,cmd,spacer),spacer,cmd,label),label,label," +
                                   scroll("packer(table,label,header)") + ")";
    const std::string catalogue = "packer(label,disclosure(packer(descrip)),disclosure(packer(preview)),"
                                  "packer(label,packer(packer(tab,tab)),label," + scroll("table") + "))";
    const std::string keys = "packer(packer(label),label,packer(label,packer(spacer,slider)),label," +
                             scroll("packer(table,label,header)") + ")";
    const std::string hierarchy = "packer(label,label,packer(spacer,cmd,spacer,cmd,spacer,cmd,cmd),label," +
                                  scroll("table") + ")";
    const std::string expected = "packer(" + top + "," + bottom + ",splitter(splitter(splitter(" + properties + "," +
                                 catalogue + ")," + scroll("canvas") + "),splitter(" + keys + "," + hierarchy + ")))";
    EXPECT_EQ(outline(pnl_screen.root), expected);

    // The tool bar: ten commands and six toggles, in the order of their rows.
    const int commands[10] = {cmnd_save, cmnd_import_panel, cmnd_undo, cmnd_redo, cmnd_cut,
                              cmnd_copy, cmnd_paste, cmnd_duplicate, cmnd_pan_delete, cmnd_loadtex};
    for (int i = 0; i < 10; ++i) {
        auto* b = dynamic_cast<pnl_command_button*>(pnl_screen.tool_bar->children[static_cast<size_t>(i)]);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->command, commands[i]) << i;
    }
    auto toggle = [](int i) {
        return dynamic_cast<pnl_toggle_button*>(pnl_screen.tool_bar->children[static_cast<size_t>(i)]);
    };
    EXPECT_EQ(toggle(14)->image, "2d.png");
    EXPECT_EQ(toggle(15)->image, "3d.png");

    // The readout and the slider of a frame without an edited instrument.
    EXPECT_EQ(pnl_screen.zoom_label->caption, "   Zoom: 100%   ");
    EXPECT_EQ(pnl_screen.preview_slider->range_min, 0);
    EXPECT_EQ(pnl_screen.preview_slider->range_max, 0);
    pnl_screen.canvas_scroller->zoom_index = 0;
    draw_panel_editor();
    EXPECT_EQ(pnl_screen.zoom_label->caption, "   Zoom:  25%   ");
    pnl_screen.canvas_scroller->zoom_index = 4;

    // Animation on turns the moving parts on; moving parts off turns
    // animation off; moving parts on leaves animation alone.
    pref_values.animate_insts = 0;
    pref_values.show_inst_overlays = 0;
    click(toggle(12));
    EXPECT_EQ(pref_values.animate_insts, 1);
    EXPECT_EQ(pref_values.show_inst_overlays, 1);
    click(toggle(11));
    EXPECT_EQ(pref_values.show_inst_overlays, 0);
    EXPECT_EQ(pref_values.animate_insts, 0);
    click(toggle(11));
    EXPECT_EQ(pref_values.show_inst_overlays, 1);
    EXPECT_EQ(pref_values.animate_insts, 0);

    // "2d.png" in the 2-D panel changes nothing; "3d.png" switches in the
    // same frame; the next frame takes both flags from the window.
    switched_to = 0;
    click(toggle(14));
    EXPECT_EQ(switched_to, 0);
    EXPECT_EQ(window_record.win_enum, 602);
    draw_panel_editor();
    EXPECT_EQ(pnl_view_is_2d, 1);
    click(toggle(15));
    EXPECT_EQ(switched_to, 603);
    draw_panel_editor();
    EXPECT_EQ(pnl_view_is_3d, 1);
    EXPECT_EQ(pnl_view_is_2d, 0);
    // The key-frame section is shown again at every frame.
    pref_values.show_inst_prop = 0;
    draw_panel_editor();
    EXPECT_EQ(pref_values.show_inst_prop, 1);
}
}  // namespace

namespace {
// The screen promises the visible part of its canvas that the opaque panel
// picture paints only when it can tell its layout before its frame.
class pnl_screen_cover_test : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        if (HasFatalFailure()) return;
        // The screen's skin images and the default panel picture, loaded in
        // this test's context (none kept from another test's).
        plat::set_current_dir(FRAMBECK_ROOT_DIR);
        interface_images_forget();
        saved_prefs = pref_values;
        fresh_aircraft_slots();
        editor_window_layout();
        pref_values.show_panel = 1;
        ui_mouse = ui_mouse_t{};
    }
    void TearDown() override
    {
        ui_mouse = ui_mouse_t{};
        pref_values = saved_prefs;
        interface_images_forget();
        canvas_test::TearDown();
    }
    pref_values_t saved_prefs;
};

TEST_F(pnl_screen_cover_test, promised_only_when_the_layout_is_known_before_the_frame)
{
    load_panel_background();
    draw_panel_editor();
    std::vector<OGL_cover_rect> rects;
    ASSERT_TRUE(pnl_screen_cover(&rects));
    // Every rectangle inside the router's, none inside another.
    const gui_rect& rb = pnl_screen_router.bounds;
    for (size_t i = 0; i < rects.size(); ++i) {
        const OGL_cover_rect& c = rects[i];
        EXPECT_TRUE(c.x0 >= rb.left && c.y0 >= rb.bottom && c.x1 <= rb.right && c.y1 <= rb.top) << i;
        EXPECT_TRUE(c.x0 < c.x1 && c.y0 < c.y1) << i;
        for (size_t j = 0; j < i; ++j) {
            const OGL_cover_rect& o = rects[j];
            EXPECT_FALSE(c.x0 >= o.x0 && c.y0 >= o.y0 && c.x1 <= o.x1 && c.y1 <= o.y1) << i << " inside " << j;
        }
    }
    // The canvas's picture, less its band and within the scroller's view,
    // lies in one of them.
    gui_rect cb, view;
    pnl_screen_router.widget_bounds(pnl_screen.canvas, &cb);
    pnl_screen_router.widget_bounds(pnl_screen.canvas_scroller, &view);
    const float picture[4] = {static_cast<float>(std::max(cb.left + 4, view.left)),
                              static_cast<float>(std::max(cb.bottom + 4, view.bottom)),
                              static_cast<float>(std::min(cb.right - 4, view.right)),
                              static_cast<float>(std::min(cb.top - 4, view.top))};
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const OGL_cover_rect& c) {
        return c.x0 <= picture[0] && c.y0 <= picture[1] && c.x1 >= picture[2] && c.y1 >= picture[3];
    }));

    struct {
        const char* what;
        void (*change)();
    } const refusals[] = {
        {"the left button held", [] { ui_mouse.held[0] = 1; }},
        {"the right button pressed", [] { ui_mouse.pressed[1] = 1; }},
        {"a button released", [] { ui_mouse.released[0] = 1; }},
        {"the wheel turned", [] { ui_mouse.wheel = 1; }},
        {"another client size", [] { window_record.client_w = 1000; }},
        {"another window", [] { window_record.win_enum = 601; }},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        ui_mouse = ui_mouse_t{};
        window_record.client_w = 1024;
        window_record.win_enum = 602;
        c.change();
        EXPECT_FALSE(pnl_screen_cover(&rects));
    }
}
}  // namespace

namespace {
// Whole frames of the 2-D panel editor, 1024 x 768, as the program draws
// them: the window background, then the screen.  The screen promises the
// rectangles its widgets paint opaque, so the window background under them
// is left out; the frame must come out the same pixel for pixel.
class pnl_screen_frame_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_dir = plat::current_dir();
        plat::set_current_dir(FRAMBECK_ROOT_DIR);
        gl = std::make_unique<frame_gl_context>(1024, 768);
        ASSERT_TRUE(gl->ok());
        interface_images_forget();
        saved_window = window_record;
        saved_prefs = pref_values;
        saved_palette = ui_palette;
        saved_cover_hook = design_cover_hook;
        saved_editor_hook = draw_panel_editor_hook;
        draw_panel_editor_hook = draw_panel_editor;
        fresh_aircraft_slots();
        editor_window_layout();
        window_record.content_w = 1024;
        window_record.content_h = 768;
        pref_values.split_rv = 384;
        pref_values.split_lv = 192;
        pref_values.show_panel = 1;
        ui_mouse = ui_mouse_t{};
        OGL_set_ui_view();
        OGL_blend_normal();
        // The program's interface atlas: the window background is drawn
        // from it (without it the window is filled flat).
        ASSERT_TRUE(install_interface_atlas());
        // The window's flat fill in a colour of its own.
        ui_palette.set_rgb(43, 1, 0, 1);
        load_panel_background();
        frame(false);  // builds the tree and lays it out
    }
    void TearDown() override
    {
        ui_mouse = ui_mouse_t{};
        design_cover_hook = saved_cover_hook;
        draw_panel_editor_hook = saved_editor_hook;
        ui_palette = saved_palette;
        pref_values = saved_prefs;
        window_record = saved_window;
        interface_images_forget();
        gl.reset();
        plat::set_current_dir(saved_dir);
    }
    // One frame over a black canvas, with the screen's promise or without.
    std::vector<unsigned char> frame(bool promise)
    {
        design_cover_hook = promise ? cover_hook : nullptr;
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        design_frame();
        return read_back_buffer(w, h);
    }
    // The screen's own promise, then whatever the test changes before the
    // screen draws.
    static bool cover_hook(std::vector<OGL_cover_rect>* rects)
    {
        promised.clear();
        const bool any = pnl_screen_cover(rects);
        if (any) promised = *rects;
        if (after_promise) after_promise();
        return any;
    }
    // How many pixels of the router's rectangle the promise holds.
    static int promised_pixels()
    {
        const gui_rect& rb = pnl_screen_router.bounds;
        int n = 0;
        for (int y = rb.bottom; y < rb.top; ++y)
            for (int x = rb.left; x < rb.right; ++x)
                if (std::any_of(promised.begin(), promised.end(), [&](const OGL_cover_rect& c) {
                        return x >= c.x0 && x + 1 <= c.x1 && y >= c.y0 && y + 1 <= c.y1;
                    }))
                    ++n;
        return n;
    }

    static constexpr int w = 1024, h = 768;
    static inline std::vector<OGL_cover_rect> promised;
    static inline void (*after_promise)() = nullptr;
    canvas_zoom_kept zoom;
    std::unique_ptr<frame_gl_context> gl;
    std::string saved_dir;
    window_record_t saved_window;
    pref_values_t saved_prefs;
    struct ui_palette saved_palette;
    bool (*saved_cover_hook)(std::vector<OGL_cover_rect>*) = nullptr;
    void (*saved_editor_hook)() = nullptr;
};

TEST_F(pnl_screen_frame_test, the_promise_leaves_the_pixels_of_the_frame_as_they_were)
{
    after_promise = nullptr;
    struct {
        const char* what;
        void (*set)();
    } const layouts[] = {
        {"both columns and the panel picture", [] {}},
        {"the panel picture hidden", [] { pref_values.show_panel = 0; }},
        {"the left column hidden", [] { pref_values.show_pick_inst = 0; }},
        {"the right column hidden", [] { pref_values.show_inst_list = 0; }},
        {"the canvas zoomed out", [] { pnl_screen.canvas_scroller->zoom_index = 0; }},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.what);
        pref_values.show_panel = pref_values.show_pick_inst = pref_values.show_inst_list = 1;
        pnl_screen.canvas_scroller->zoom_index = 4;
        l.set();
        const auto plain = frame(false);  // lays the tree out for this layout
        const auto again = frame(false);
        const auto kept = frame(true);
        ASSERT_EQ(pixels_differing(plain, again), 0) << "frames without the promise differ";
        EXPECT_EQ(pixels_differing(plain, kept), 0);
        // The bars, lists and canvas hold nearly all of the screen.
        const gui_rect& rb = pnl_screen_router.bounds;
        EXPECT_GT(promised_pixels(), 0.9 * (rb.right - rb.left) * (rb.top - rb.bottom));
    }
}

// A bar whose picture is not opaque everywhere is not promised: the window
// background shows through it, the same with the promise as without.
TEST_F(pnl_screen_frame_test, a_bar_drawn_from_a_picture_with_clear_pixels_is_not_promised)
{
    after_promise = nullptr;
    auto* top = dynamic_cast<gui_packer*>(pnl_screen.root->children[0]);
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(interface_image_opaque(top->background));
    const std::string saved = top->background;
    // A picture of the program with clear pixels (its rounded corners).
    top->background = "left_tab.png";
    ASSERT_FALSE(interface_image_opaque(top->background));
    gui_rect tb;
    pnl_screen_router.widget_bounds(top, &tb);
    const auto plain = frame(false);
    const auto kept = frame(true);
    top->background = saved;
    EXPECT_EQ(pixels_differing(plain, kept), 0);
    ASSERT_FALSE(promised.empty());
    for (const OGL_cover_rect& c : promised)
        EXPECT_FALSE(c.x0 <= tb.left && c.y0 <= tb.bottom && c.x1 >= tb.right && c.y1 >= tb.top);
}

// A promise the screen cannot keep after all (here the top bar loses its
// background between the promise and the drawing) gets the window's flat
// fill, under the bar's buttons: the frame is the one drawn without the
// promise where the screen fills the bar's rectangle flat before its tree.
TEST_F(pnl_screen_frame_test, a_broken_promise_is_filled_flat)
{
    auto* top = dynamic_cast<gui_packer*>(pnl_screen.root->children[0]);
    ASSERT_NE(top, nullptr);
    static gui_packer* bar = top;
    static gui_rect tb;
    pnl_screen_router.widget_bounds(top, &tb);
    const std::string saved_background = top->background;
    after_promise = [] { bar->background = ""; };
    const auto kept = frame(true);
    after_promise = nullptr;
    const std::vector<OGL_cover_rect> broken = promised;
    const auto plain = frame(false);  // the bar without its background
    draw_panel_editor_hook = [] {
        OGL_draw_rect(43, 1, static_cast<float>(tb.left), static_cast<float>(tb.bottom),
                      static_cast<float>(tb.right - tb.left), static_cast<float>(tb.top - tb.bottom));
        draw_panel_editor();
    };
    const auto filled_first = frame(false);
    draw_panel_editor_hook = draw_panel_editor;
    top->background = saved_background;

    EXPECT_TRUE(std::any_of(broken.begin(), broken.end(), [&](const OGL_cover_rect& c) {
        return c.x0 <= tb.left && c.y0 <= tb.bottom && c.x1 >= tb.right && c.y1 >= tb.top;
    })) << "the bar was promised";
    EXPECT_EQ(pixels_differing(kept, filled_first), 0);
    // Between and around its buttons the bar shows the flat fill, where the
    // window background showed without the promise.
    int filled = 0;
    for (int y = tb.bottom; y < tb.top; ++y)
        for (int x = tb.left; x < tb.right; ++x) {
            const size_t k = (static_cast<size_t>(y) * w + x) * 4;
            const bool flat = kept[k] == 255 && kept[k + 1] == 0 && kept[k + 2] == 255;
            if (flat && !std::equal(&kept[k], &kept[k] + 3, &plain[k])) ++filled;
        }
    EXPECT_GT(filled, (tb.right - tb.left) * (tb.top - tb.bottom) / 4);
}
}  // namespace

// A wheel notch over the canvas zooms it in the frame it arrives, and the
// read-out drawn in that frame already says so (it used to follow a frame
// later).
TEST_F(pnl_screen_frame_test, a_wheel_zoom_shows_in_the_read_out_of_the_same_frame)
{
    gui_rect view;
    pnl_screen_router.widget_bounds(pnl_screen.canvas_scroller, &view);
    ASSERT_LT(view.left + 20, view.right);
    ASSERT_LT(view.bottom + 20, view.top);
    const int before = pnl_screen.canvas_scroller->zoom_index;
    ui_mouse.x = static_cast<float>(view.left + view.right) / 2;
    ui_mouse.y = static_cast<float>(view.bottom + view.top) / 2;
    ui_mouse.wheel = 1;
    frame(false);
    EXPECT_EQ(pnl_screen.canvas_scroller->zoom_index, before + 1);
    char expected[64];
    std::snprintf(expected, sizeof expected, "   Zoom: %3d%%   ",
                  static_cast<int>(100 * pnl_screen.canvas_scroller->zoom_factor()));
    EXPECT_EQ(pnl_screen.zoom_label->caption, expected);
    pnl_screen.canvas_scroller->zoom_index = before;
}
