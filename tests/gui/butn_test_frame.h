// One frame of input for the control tests, as the frame loop prepares it
// (the mouse record, the frame count, the focus dropped on a press, the
// focus list emptied), and a fixture with a real context, the fonts and the
// control state of a fresh start.
#pragma once

#include "base/app_state.h"
#include "base/frame_clock.h"
#include "base/localisation.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "gui/mbar.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/canvas_fixture.h"

struct test_mouse {
    float x = 0, y = 0;
    int press = 0;    // left button went down this frame
    int release = 0;  // left button went up this frame
    int held = 0;     // left button is down
};

inline void begin_test_frame(const test_mouse& m)
{
    frame_clock.frame_count += 1;
    for (int i = 0; i < tick_count; ++i) frame_clock.real_ticks[i] = 0;
    ui_mouse.x = m.x;
    ui_mouse.y = m.y;
    ui_mouse.pressed[0] = m.press;
    ui_mouse.released[0] = m.release;
    ui_mouse.held[0] = m.held || m.press;
    ui_mouse.held_quarter[0] = 0;
    if (m.press) BTN_clear_focus();
    requested_cursor = 0;
    ui_tooltip_text.clear();
    BTN_begin_frame();
}

// The mouse far away from every control.
inline void begin_idle_frame() { begin_test_frame(test_mouse{-500, -500}); }

class control_canvas : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        if (HasFatalFailure()) return;
        use_fonts(FRAMBECK_ROOT_DIR);
        saved_mouse = ui_mouse;
        saved_language = current_language;
        current_language = 0;
        BTN_focus = BTN_focus_state();
        BTN_field_caret = 0;
        menu_bar::open_menu = -1;
        menu_bar::popup_owner = menu_bar::popup_result_owner = 0;
        ui_mouse.wheel = 0;
        // No tooltip an earlier test's frame asked for.
        ui_tooltip_text.clear();
        for (int& d : BTN_slider_drag) d = 0;
        BTN_scroll_grab_v = BTN_scroll_grab();
        BTN_scroll_grab_h = BTN_scroll_grab();
        hover_help_text.clear();  // the help of a frame before this test's
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // as the main window sets it up
    }
    void TearDown() override
    {
        hover_help_text.clear();
        menu_bar::open_menu = -1;
        menu_bar::popup_owner = menu_bar::popup_result_owner = 0;
        BTN_focus = BTN_focus_state();
        current_language = saved_language;
        ui_mouse = saved_mouse;
        // The pointer shape a frame asked for (a field's step arrows), which
        // the frame loop would drop at the frame's end.
        requested_cursor = 0;
        canvas_test::TearDown();
    }
    ui_mouse_t saved_mouse;
    int saved_language = 0;
};
