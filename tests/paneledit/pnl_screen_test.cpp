// The panel editor screen, run frame by frame on a real offscreen context
// over the built root folder: the widget tree it builds, the zoom readout,
// the 2-D/3-D buttons and the animation options.  The tree is built once
// per program, so everything is checked in one test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>

#include "acf/acf_struct.h"
#include "acf/inst_images.h"
#include "base/app_state.h"
#include "base/pref.h"
#include "gui/command_registry.h"
#include "gui/gui_layout.h"
#include "gui/pnl_table.h"
#include "paneledit/pnl_canvas.h"
#include "paneledit/pnl_cmnd.h"
#include "paneledit/pnl_picker.h"
#include "paneledit/pnl_screen.h"
#include "paneledit/pnl_widgets.h"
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
        fresh_aircraft_slots();
        editor_window_layout();
        pref_values.split_rv = 384;
        pref_values.split_lv = 192;
        ui_mouse = ui_mouse_t{};
    }
    void TearDown() override
    {
        ui_mouse = ui_mouse_t{};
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
        // The screen's skin images and the default panel picture.
        plat::set_current_dir(FRAMBECK_ROOT_DIR);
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
        canvas_test::TearDown();
    }
    pref_values_t saved_prefs;
};

TEST_F(pnl_screen_cover_test, promised_only_when_the_layout_is_known_before_the_frame)
{
    load_panel_background();
    draw_panel_editor();
    float l = 0, b = 0, r = 0, t = 0;
    ASSERT_TRUE(pnl_screen_cover(&l, &b, &r, &t));
    gui_rect cb;
    pnl_screen_router.widget_bounds(pnl_screen.canvas, &cb);
    gui_rect view;
    pnl_screen_router.widget_bounds(pnl_screen.canvas_scroller, &view);
    // Inside the canvas less its band, and inside the scroller's view.
    EXPECT_GE(l, std::max(cb.left + 4, view.left));
    EXPECT_GE(b, std::max(cb.bottom + 4, view.bottom));
    EXPECT_LE(r, std::min(cb.right - 4, view.right));
    EXPECT_LE(t, std::min(cb.top - 4, view.top));
    EXPECT_GT((r - l) * (t - b), 0.5f * (view.right - view.left) * (view.top - view.bottom));

    struct {
        const char* what;
        void (*change)();
    } const refusals[] = {
        {"the left button held", [] { ui_mouse.held[0] = 1; }},
        {"the right button pressed", [] { ui_mouse.pressed[1] = 1; }},
        {"a button released", [] { ui_mouse.released[0] = 1; }},
        {"the wheel turned", [] { ui_mouse.wheel = 1; }},
        {"another client size", [] { window_record.client_w = 1000; }},
        {"the background hidden", [] { pref_values.show_panel = 0; }},
        {"another window", [] { window_record.win_enum = 601; }},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        ui_mouse = ui_mouse_t{};
        window_record.client_w = 1024;
        window_record.win_enum = 602;
        pref_values.show_panel = 1;
        c.change();
        EXPECT_FALSE(pnl_screen_cover(&l, &b, &r, &t));
    }
}
}  // namespace
