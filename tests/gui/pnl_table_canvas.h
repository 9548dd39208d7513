// A fixture for the table tests: a table drawn on a real context with the
// program's fonts, no focus, the mouse away from the table, and the keys of
// a frame queued for the table's cell as the frame loop queues them.
#pragma once

#include <string>
#include <vector>

#include "butn_test_frame.h"
#include "gui/pnl_table.h"
#include "gui_test_fixture.h"
#include "support/test_support.h"

// One key of a frame: its character, its key code and its modifier flags.
struct table_key {
    int ch, code, flags;
};

class table_canvas_test : public skin_canvas_test {
protected:
    // images: the skin the table is drawn with; modifiers: what
    // table_modifiers() reads through the test (-1: the mouse's own).
    table_canvas_test(image_set images, int modifiers) : images(images), modifiers(modifiers) {}

    void SetUp() override
    {
        skin_canvas_test::SetUp();
        if (HasFatalFailure()) return;
        // The fonts load on first use, from the image root's own copy.
        for (const char* font : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSansMono.ttf"})
            root.write(font, read_file(std::string(FRAMBECK_ROOT_DIR) + "/" + font));
        use_fonts(root.path());
        use_images(images);
        BTN_focus = BTN_focus_state();
        table_modifiers_override = modifiers;
        ui_mouse = ui_mouse_t();
        ui_mouse.x = ui_mouse.y = -500;
    }
    void TearDown() override
    {
        table_modifiers_override = -1;
        BTN_focus = BTN_focus_state();
        ui_tooltip_text.clear();
        skin_canvas_test::TearDown();
    }
    // One frame: the keys, pressed, queued for the table's cell, then the
    // table drawn.
    void frame_with(pnl_table& t, const std::vector<table_key>& keys)
    {
        BTN_begin_frame();
        for (const table_key& k : keys) {
            const int i = t.keys.count++;
            t.keys.chars[i] = k.ch;
            t.keys.codes[i] = k.code;
            t.keys.flags[i] = k.flags | BTN_key_pressed;
            t.keys.targets[i] = t.focus_id;
        }
        t.draw(rect, rect);
    }
    // The keys of typed text: Return ('\r') and Backspace ('\b') with
    // their key codes, every other character with none.
    static std::vector<table_key> typed(const std::string& s)
    {
        std::vector<table_key> out;
        for (char c : s) out.push_back({c, c == 13 || c == 8 ? c : 0, 0});
        return out;
    }

    gui_rect rect{0, 0, 200, 54};

private:
    image_set images;
    int modifiers;
};
