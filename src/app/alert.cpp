/*
 * Shows a message of up to four lines and ends the program afterwards for kinds 2 and 3. alert_box
 * is the way in: it forwards the alert when called off the main thread, only logs it in test mode,
 * falls back to the platform's message box when the interface cannot draw, and otherwise runs
 * alert_screen, which steps the main loop until the user answers. alert_active tells alert_box
 * that another alert is still up; such a nested alert is logged and ends the program whatever its
 * kind.
 */
#include "app/alert.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "app/app_state.h"
#include "app/cmdline.h"
#include "app/localisation.h"
#include "app/log.h"
#include "app/main_loop.h"
#include "app/window_switch.h"
#include "gui/butn.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "app/placeholders.h"
#include "app/startup.h"
#include "platform/plat.h"

// True while alert_box is showing an alert. Forwarded and test-mode alerts return before it is
// set.
bool alert_active = false;

// Holds an alert's lines, source position and kind as one value, which alert_box passes to
// forward_alert.
exce_class::exce_class(std::string l1, std::string l2, std::string l3, std::string l4, const char* file, int line,
                       int k)
    : line1(std::move(l1)), line2(std::move(l2)), line3(std::move(l3)), line4(std::move(l4)), source_file(file),
      source_line(line), kind(k)
{
}

exce_class::~exce_class() = default;

// Drops the folders, with either slash, from the source path: "src/app/alert.cpp" and 42 give
// "(alert.cpp:42)". A null path gives "(:42)".
std::string alert_position_line(const char* source_file, int source_line)
{
    const char* f = source_file ? source_file : "";
    const char* base = f;
    for (const char* p = f; *p; ++p)
        if (*p == '/' || *p == '\\') base = p + 1;
    return "(" + std::string(base) + ":" + std::to_string(source_line) + ")";
}

void alert_log_block(const char* l1, const char* l2, const char* l3, const char* l4, const std::string& position)
{
    const char* rule = "+-------------------------------------------------------------------------------";
    log_printf(log_error, "SYS", "%s", rule);
    log_printf(log_error, "SYS", "| %s", l1);
    log_printf(log_error, "SYS", "| %s", l2);
    log_printf(log_error, "SYS", "| %s", l3);
    log_printf(log_error, "SYS", "| %s", l4);
    log_printf(log_error, "SYS", "| %s", position.c_str());
    log_printf(log_error, "SYS", "%s", rule);
    // Flushed at once, since alert_box may end the process right after this block.
    log_flush();
}

void alert_box(int return_window, const char* line1, const char* line2, const char* line3, const char* line4,
               int kind, const char* source_file, int source_line)
{
    const char* l1 = line1 ? line1 : "";
    const char* l2 = line2 ? line2 : "";
    const char* l3 = line3 ? line3 : "";
    const char* l4 = line4 ? line4 : "";

    // Tested before alert_active is read or written, so only the main thread touches that flag
    // here.
    if (!alert_on_main_thread()) {
        forward_alert(exce_class(l1, l2, l3, l4, source_file, source_line, kind));
        return;
    }
    std::string position = alert_position_line(source_file, source_line);

    if (is_test_mode()) {
        alert_log_block(l1, l2, l3, l4, position);
        // With no one to answer in test mode, both ending kinds leave with exit code 1; other
        // kinds return to the caller.
        if (kind == 2 || kind == 3) plat::exit_now(1);
        return;
    }

    // Must be read before the flag is set on the next line, or every alert would count as nested.
    bool nested = alert_active;
    alert_active = true;

    if (!app_flags[flag_ui_ready] || nested) {
        plat::beep();
        // The whole text is kept: the box grows with it rather than cutting it.
        std::string text = std::string(l1) + "\n\n" + l2 + "\n\n" + l3 + "\n\n" + l4;
        plat::message_box("Skyroot Message", text.c_str());
    } else if (*l1 || *l2 || *l3 || *l4) {
        // Reached only when some line has text. Four empty lines show nothing, even for kind 0,
        // but the logging and ending below still follow from the kind.
        alert_screen(return_window, l1, l2, l3, l4, kind, position);
    }

    // The block is written after the user has answered. A first alert of kind 0 leaves no log
    // entry.
    if (kind == 1 || kind == 2 || kind == 3 || nested) alert_log_block(l1, l2, l3, l4, position);

    if (kind == 2 || kind == 3 || nested) {
        hl_exit(0);
        app_flags[flag_quit] = 1;
        // Exit code 0 is kept for a kind 2 alert that came alone; kind 3 and nested alerts give 1.
        plat::exit_now(kind == 2 && !nested ? 0 : 1);
    }
    alert_active = false;
}

namespace {
// Whatever was being drawn when the alert came, the screen starts from a
// state it can draw in.
void make_gl_state_safe()
{
    // An unfinished primitive or display list is ended; outside them these
    // calls only raise errors, which are read and dropped below.
    glEnd();
    glEndList();
    // glGetError clears one error flag a call, so several calls are needed. The fixed count ends
    // the loop even if the driver keeps reporting an error.
    for (int i = 0; i < 30; ++i) glGetError();
    OGL_blend_normal();
    if (OGL_caps.glsl_avail) OGL_shader_unbind();
    if (OGL_caps.framebuf_avail && OGL_caps.glBindFramebufferEXT) OGL_caps.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}
}  // namespace

// The prefix alone, exactly 7 characters, does not count as a link; some text must follow it.
bool alert_line_is_link(const char* line4)
{
    return std::strlen(line4) > 7 && std::strncmp(line4, "http://", 7) == 0;
}

void alert_screen(int return_window, const char* l1, const char* l2, const char* l3, const char* l4, int kind,
                  const std::string& position)
{
    make_gl_state_safe();
    // The mouse position is kept across the screen and put back when the return window is opened.
    float kept_x = ui_mouse.x, kept_y = ui_mouse.y;
    switch_window(994);
    while (window_record.win_enum == 994) {
        // Read again each pass, so the layout follows the window's width. At 600, lines wrap at
        // 540 around x 300, and a link alert's two buttons stand at 400 and 200.
        float W = window_record.content_w;
        OGL_clear_window();
        BTN_window_frame(1, 24);
        BTN_panel(0, 16, -1, 35, -1, -1, "", nullptr, nullptr);

        int fired = 0;
        if (kind == 0) {
            std::vector<int> langs = read_lang_list();
            // Rows go down 20 points each: 180, 160, 140. The radio buttons write straight to
            // current_language, so the choice holds before Accept is pressed.
            for (size_t i = 0; i < langs.size(); ++i)
                BTN_radio(W / 2 - 25, 180 - 20.0f * static_cast<float>(i), &current_language, langs[i],
                          lang_label(langs[i]));
            window_title = "Language/";
            fired = BTN_button(std::floor(W / 2), 18, 0, 0, 0, "Accept", "-");
        } else {
            bool link = alert_line_is_link(l4);
            OGL_draw_string(52, W / 2, 215, l1, 0.9f * W, 0, 1, 1);
            OGL_draw_string(52, W / 2, 175, l2, 0.9f * W, 0, 1, 1);
            OGL_draw_string(52, W / 2, 135, l3, 0.9f * W, 0, 1, 1);
            if (!link) OGL_draw_string(52, W / 2, 95, l4, 0.9f * W, 0, 1, 1);
            if (kind == 2 || kind == 3) OGL_draw_string(52, W / 2, 55, position, 0.9f * W, 0, 1, 1);
            std::string understood = translate("Understood");
            if (link) {
                fired = BTN_button(std::floor(2 * W / 3), 18, 0, 0, 0, understood, "-");
                if (BTN_button(W / 3, 18, 0, 0, 0, translate("Learn More"), "-")) {
                    // Opening the link also answers the alert: the flag is seen by the test below
                    // in this same pass.
                    app_flags[flag_accept] = 1;
                    plat::shell_open(l4);
                }
            } else {
                fired = BTN_button(std::floor(W / 2), 18, 0, 0, 0, understood, "-");
            }
        }

        // A close request of the main window while the screen is up ends the
        // screen too, so that the program can end (the quit flag stays set).
        bool quit = app_flags[flag_quit] != 0;
        // Cancel does not end the language choice (kind 0), which needs Accept or a quit.
        if (fired || quit || app_flags[flag_accept] || (kind != 0 && app_flags[flag_cancel])) {
            app_flags[flag_accept] = app_flags[flag_cancel] = 0;
            // Window 994 stays current here, because alert_box ends the program next for these
            // kinds.
            if (kind == 2 || kind == 3) break;
            switch_window(return_window);
            ui_mouse.x = kept_x;
            ui_mouse.y = kept_y;
        }
        // Skipped once the window has been switched, so control returns to the caller without
        // running another frame first.
        if (window_record.win_enum == 994) main_loop_step();
    }
}
