// The drawn alert screen (window 994): the alert's lines over the window
// frame with an "Understood" button, or the language choice for kind 0.
#include "app/alert_screen.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/main_loop.h"
#include "app/screen_text.h"
#include "app/window_switch.h"
#include "base/alert.h"
#include "base/app_state.h"
#include "base/localisation.h"
#include "gui/butn.h"
#include "ogl/OGL_cover.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "platform/plat.h"

namespace {
// Whatever was being drawn when the alert came, the screen starts from a
// state it can draw in.
void make_gl_state_safe()
{
    // An unfinished primitive or display list is ended; outside them these
    // calls only raise errors, which are read and dropped below.
    glEnd();
    glEndList();
    for (int i = 0; i < 30; ++i) glGetError();
    OGL_blend_normal();
    if (OGL_caps.glsl_avail) OGL_shader_unbind();
    if (OGL_caps.framebuf_avail && OGL_caps.glBindFramebufferEXT) OGL_caps.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    OGL_scissor_off();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}
}  // namespace

namespace {
// The lines' places, counted down from the window's top: each line's first
// row where a one-row alert has it (215, 175, 135, 95 and the position line
// 55 in the 260-point window), or lower when the rows of the line before
// reach there, with a blank row between.
constexpr float first_row_from_top[5] = {45, 85, 125, 165, 205};
// The lowest row stands this high in the window, above the panel's bottom
// edge (35) by more than a descender.
constexpr float lowest_row = 45;

struct alert_layout {
    screen_rows rows;
    float height = 0;  // the window height the lines need
};

alert_layout lay_out(const std::string text[5], float wrap)
{
    std::vector<screen_text_block> blocks;
    for (int k = 0; k < 5; ++k) blocks.push_back({text[k], first_row_from_top[k]});
    alert_layout l;
    l.rows = lay_out_screen_rows(blocks, wrap);
    l.height = l.rows.lowest + lowest_row;
    return l;
}

// The lines laid out for a window of at most `most` points.  While they
// need more, a list (a line of several items, as the files a command left)
// shows its first items whole and then how many more there are, as many
// as the room holds; then the line of the most rows is shortened in its
// middle.  The log block of the alert holds every line whole.
alert_layout fit_lines(std::string text[5], float wrap, float most)
{
    alert_layout l = lay_out(text, wrap);
    for (int k = 0; k < 5 && l.height > most; ++k) {
        const size_t items = list_items(text[k]);
        if (items < 2) continue;
        const std::string whole = text[k];
        // The most items kept that still fit (at least one).
        size_t lo = 1, hi = items - 1;
        while (lo < hi) {
            const size_t mid = lo + (hi - lo + 1) / 2;
            text[k] = first_items_and_how_many_more(whole, mid);
            if (lay_out(text, wrap).height <= most)
                lo = mid;
            else
                hi = mid - 1;
        }
        text[k] = first_items_and_how_many_more(whole, lo);
        l = lay_out(text, wrap);
    }
    while (l.height > most) {
        int rows[5] = {0, 0, 0, 0, 0};
        for (int b : l.rows.block) ++rows[b];
        const int longest = static_cast<int>(std::max_element(rows, rows + 5) - rows);
        const int too_many = static_cast<int>(std::ceil((l.height - most) / l.rows.step));
        const int allowed = std::max(1, rows[longest] - too_many);
        text[longest] = BTN_shorten_middle(text[longest], [&](const std::string& t) {
            return static_cast<int>(lay_out_screen_rows({{t, 0}}, wrap).rows.size()) <= allowed;
        });
        const alert_layout shorter = lay_out(text, wrap);
        if (shorter.height >= l.height) return shorter;  // every line down to one row
        l = shorter;
    }
    return l;
}
}  // namespace

// One pass of the screen: its frame, lines and buttons; 1 when the main
// button fired.
int alert_screen_pass(const char* l1, const char* l2, const char* l3, const char* l4, int kind,
                      const std::string& position)
{
    const float W = window_record.content_w;
    const bool link = kind != 0 && alert_line_is_link(l4);
    // The lines flow down from the top, each below the rows of the one
    // before; a window too low for them grows (up to the client's height).
    alert_layout lines;
    if (kind != 0) {
        std::string text[5] = {l1, l2, l3, link ? "" : l4, kind == 2 || kind == 3 ? position : ""};
        lines = fit_lines(text, 0.9f * W, std::max(window_height_most(), window_record.content_h));
        grow_window_height(lines.height);
    }
    const float H = window_record.content_h;
    // The buttons' row stands below the panel with a point between: the
    // panel's frame reaches down to y 21, a button 9 points below and above
    // its anchor.
    const float button_y = 11;
    BTN_clear_window(1);
    BTN_window_frame(1, 24);
    BTN_panel(0, 16, -1, 35, -1, -1, "", nullptr, nullptr);

    int fired = 0;
    if (kind == 0) {
        std::vector<int> langs = read_lang_list();
        for (size_t i = 0; i < langs.size(); ++i)
            BTN_radio(W / 2 - 25, 180 - 20.0f * static_cast<float>(i), &current_language, langs[i],
                      lang_label(langs[i]));
        window_title = "Language/";
        fired = BTN_button(std::floor(W / 2), button_y, 0, 0, 0, "Accept", "-");
    } else {
        for (size_t r = 0; r < lines.rows.rows.size(); ++r)
            OGL_draw_string(52, W / 2, H - lines.rows.from_top[r], lines.rows.rows[r], 0, 0, 1, 1,
                            lines.rows.direction[r]);
        std::string understood = translate("Understood");
        if (link) {
            fired = BTN_button(std::floor(2 * W / 3), button_y, 0, 0, 0, understood, "-");
            if (BTN_button(W / 3, button_y, 0, 0, 0, translate("Learn More"), "-")) {
                app_flags[flag_accept] = 1;
                plat::shell_open(l4);
            }
        } else {
            fired = BTN_button(std::floor(W / 2), button_y, 0, 0, 0, understood, "-");
        }
    }
    return fired;
}

void alert_screen(int return_window, const char* l1, const char* l2, const char* l3, const char* l4, int kind,
                  const std::string& position)
{
    // The alert may come in the middle of a frame (a promised cover, a
    // clip, a view of its own): the alert's frames draw the whole window,
    // and the frame's state comes back after.
    OGL_nested_frame nested;
    modal_screen_scope modal;
    make_gl_state_safe();
    // Enter or Escape pressed for the screen the alert interrupts (the file
    // dialog confirmed with Enter before the file it chose failed to read)
    // is that screen's: the alert waits for a key of its own.
    app_flags[flag_accept] = app_flags[flag_cancel] = 0;
    float kept_x = ui_mouse.x, kept_y = ui_mouse.y;
    switch_window(994);
    while (window_record.win_enum == 994) {
        const int fired = alert_screen_pass(l1, l2, l3, l4, kind, position);

        // A close request of the main window while the screen is up ends the
        // screen as its button would; the request is served once no modal
        // screen is left (or the program ends, the quit flag set).
        bool quit = modal_screen_must_end();
        if (fired || quit || app_flags[flag_accept] || (kind != 0 && app_flags[flag_cancel])) {
            app_flags[flag_accept] = app_flags[flag_cancel] = 0;
            if (kind == 2 || kind == 3) break;
            switch_window(return_window);
            ui_mouse.x = kept_x;
            ui_mouse.y = kept_y;
        }
        if (window_record.win_enum == 994) main_loop_step();
    }
}
