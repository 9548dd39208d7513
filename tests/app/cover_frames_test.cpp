// Whole frames of the program with the cover, the promise that a later draw
// of the frame paints a rectangle opaque so that what lies under it is left
// out: the frames come out as they do without it, a frame run from inside
// one that promised (an alert, a question, a file dialog) paints its whole
// window, and a window switched to in the middle of a frame draws whole.
// Drawn in a real context with the program's interface atlas and fonts,
// over a back buffer first cleared to a colour nothing draws.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/aifl.h"
#include "acf/flt_struct.h"
#include "app/alert_screen.h"
#include "app/fbk_main.h"
#include "app/main_loop.h"
#include "app/window_switch.h"
#include "base/alert.h"
#include "base/app_state.h"
#include "base/log.h"
#include "base/pref.h"
#include "design/design_frame.h"
#include "design/main_view.h"
#include "gui/butn.h"
#include "gui/gui_skin.h"
#include "gui/opensave.h"
#include "ogl/OGL_cover.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/TEX_utils.h"
#include "ogl/tman.h"
#include "ogl/ui_palette.h"
#include "support/cover_probe.h"
#include "support/test_support.h"

namespace {
class cover_frames : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_dir = plat::current_dir();
        plat::set_current_dir(FRAMBECK_ROOT_DIR);
        gl = std::make_unique<frame_gl_context>(w, h);
        ASSERT_TRUE(gl->ok());
        interface_images_forget();
        saved_window = window_record;
        saved_prefs = pref_values;
        saved_palette = ui_palette;
        saved_frame_hook = opensave_frame_hook;
        saved_alert_hook = alert_screen_hook;
        saved_ui_ready = app_flags[flag_ui_ready];
        saved_wings_tab = window_tab[608];
        fresh_aircraft_slots();
        window_record.client_w = w;
        window_record.client_h = h;
        window_record.canvas_scale = 1;
        ui_mouse = ui_mouse_t{};
        app_flags[flag_accept] = app_flags[flag_cancel] = app_flags[flag_quit] = 0;
        OGL_blend_normal();
        ASSERT_TRUE(install_interface_atlas());
        ui_palette.set_rgb(43, 0.2f, 0.4f, 0.6f);
        OGL_set_ui_view();
        switch_window(0);
    }
    void TearDown() override
    {
        app_flags[flag_accept] = app_flags[flag_cancel] = app_flags[flag_quit] = 0;
        ui_mouse = ui_mouse_t{};
        design_cover_on = true;
        app_flags[flag_ui_ready] = saved_ui_ready;
        window_tab[608] = saved_wings_tab;
        opensave_frame_hook = saved_frame_hook;
        alert_screen_hook = saved_alert_hook;
        ui_palette = saved_palette;
        pref_values = saved_prefs;
        window_record = saved_window;
        acf_slots.clear();
        flt_slots.clear();
        interface_images_forget();
        gl.reset();
        plat::set_current_dir(saved_dir);
    }
    // The back buffer cleared to magenta, which nothing of the program draws.
    static void clear_to_marker()
    {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The whole client area, RGBA rows from the bottom.
    static std::vector<unsigned char> pixels()
    {
        return read_back_buffer(window_record.client_w, window_record.client_h);
    }
    // Pixels still showing the colour the buffer was cleared to.
    static int left_from_before(const std::vector<unsigned char>& p)
    {
        int n = 0;
        for (size_t i = 0; i < p.size(); i += 4)
            if (p[i] == 255 && p[i + 1] == 0 && p[i + 2] == 255) ++n;
        return n;
    }
    // The promise window 0 makes at the start of its frame: its main view.
    static void promise_main_view(OGL_cover_promise& cover)
    {
        cover.add(10, 39, window_record.content_w - 10, window_record.content_h - 30);
    }

    static constexpr int w = 1024, h = 768;
    std::unique_ptr<frame_gl_context> gl;
    std::string saved_dir;
    window_record_t saved_window;
    pref_values_t saved_prefs;
    struct ui_palette saved_palette;
    void (*saved_frame_hook)() = nullptr;
    void (*saved_alert_hook)(int, const char*, const char*, const char*, const char*, int, const std::string&) =
        nullptr;
    int saved_ui_ready = 0, saved_wings_tab = 0;
};

// An alert, the save question and the file dialog, each raised in the
// middle of window 0's frame after it promised its main view: the screen's
// own frame draws its whole window, none of it left out under the promise,
// and the screen's window switches end the promise for good.
TEST_F(cover_frames, a_frame_run_inside_a_promising_frame_paints_its_whole_window)
{
    static std::vector<unsigned char> dialog_frame;
    struct {
        const char* what;
        std::function<void()> raise;
    } const screens[] = {
        {"an alert",
         [] {
             app_flags[flag_quit] = 1;  // the alert draws once and ends
             alert_screen(0, "The airfoil is missing.", "", "", "", 1, "test");
             dialog_frame = pixels();
         }},
        {"the save question",
         [] {
             app_flags[flag_cancel] = 1;  // answered at its first frame
             save_changes_dialog("Aircraft/A.acf");
             dialog_frame = pixels();
         }},
        {"the file dialog",
         [] {
             opensave_frame_hook = [] {
                 dialog_frame = pixels();
                 app_flags[flag_quit] = 1;
             };
             std::string path = "Aircraft/A.acf";
             opensave_modal(999, 2, path, 0);  // the Open dialog
         }},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.what);
        switch_window(0);
        app_flags[flag_accept] = app_flags[flag_cancel] = app_flags[flag_quit] = 0;
        dialog_frame.clear();
        clear_to_marker();
        {
            OGL_cover_promise cover;
            promise_main_view(cover);
            ASSERT_TRUE(OGL_cover_active());
            s.raise();
            // The rest of the outer frame leaves nothing out.
            EXPECT_FALSE(OGL_cover_active());
            OGL_cover_close({{10, 39, window_record.content_w - 10, window_record.content_h - 30}});
        }
        ASSERT_EQ(dialog_frame.size(), static_cast<size_t>(w) * h * 4);
        EXPECT_EQ(left_from_before(dialog_frame), 0);
    }
}

// A window switched to in the middle of a frame (a button of the page opens
// another window) draws its whole window: the old window's promise ends
// before it draws, and the frame is the one drawn without the promise.
TEST_F(cover_frames, a_window_switched_in_the_middle_of_a_frame_draws_whole)
{
    auto frame = [&](bool promise) {
        switch_window(0);
        clear_to_marker();
        OGL_cover_promise cover;
        if (promise) promise_main_view(cover);
        BTN_clear_window(1);
        BTN_window_frame(1, 24);
        switch_window(601);
        EXPECT_FALSE(OGL_cover_active());
        BTN_clear_window(1);
        BTN_window_frame(1, 24);
        return pixels();
    };
    const auto plain = frame(false);
    const auto kept = frame(true);
    EXPECT_EQ(left_from_before(kept), 0);
    EXPECT_EQ(pixels_differing(plain, kept), 0);
}

// Whole frames of window 0 and of a design window with the main view beside
// it, drawn by design_frame as the program draws them, with the promise of
// the main view and without it: the same pixels, and nothing left from
// before.
TEST_F(cover_frames, the_main_views_promise_leaves_the_frame_as_it_was)
{
    struct {
        const char* what;
        int window, client_w, client_h;
    } const cases[] = {
        {"window 0", 0, 1024, 768},
        {"Wings beside the main view", 608, 1400, 800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gl.reset();
        gl = std::make_unique<frame_gl_context>(c.client_w, c.client_h);
        ASSERT_TRUE(gl->ok());
        window_record.client_w = c.client_w;
        window_record.client_h = c.client_h;
        OGL_set_ui_view();
        switch_window(c.window);
        float l, b, r, t;
        ASSERT_TRUE(main_view_rect(&l, &b, &r, &t)) << "the main view is drawn in this window";
        auto frame = [](bool promise) {
            design_cover_on = promise;
            clear_to_marker();
            design_frame();
            return pixels();
        };
        const auto plain = frame(false);
        const auto again = frame(false);
        const auto kept = frame(true);
        ASSERT_EQ(pixels_differing(plain, again), 0) << "frames without the promise differ";
        EXPECT_EQ(pixels_differing(plain, kept), 0);
        EXPECT_EQ(left_from_before(kept), left_from_before(plain));
    }
}
// The alert screen as the program shows it, noting what the frame it
// interrupted finds when it goes on.
int alerts_shown = 0;
const OGL_cover_promise* standing_after_alert = nullptr;
void (*program_alert_screen)(int, const char*, const char*, const char*, const char*, int,
                             const std::string&) = nullptr;
void alert_screen_noting_the_promise(int return_window, const char* l1, const char* l2, const char* l3,
                                     const char* l4, int kind, const std::string& position)
{
    program_alert_screen(return_window, l1, l2, l3, l4, kind, position);
    ++alerts_shown;
    standing_after_alert = OGL_cover_standing();
}

// An alert raised in the middle of a design window's frame, while the main
// view beside it is promised, on a client wider than window 0 lays out:
// the alert returns to window 0, and what the frame draws after it is the
// same with the promise as without.  The promise was Wings', made for
// Wings' main view; the window switch ends it, and it does not stand again
// for the rest of the frame, now window 0's.
TEST_F(cover_frames, an_alert_inside_a_design_window_ends_the_promise_of_that_window)
{
    program_alert_screen = alert_screen_hook;
    alert_screen_hook = alert_screen_noting_the_promise;
    gl.reset();
    gl = std::make_unique<frame_gl_context>(1400, 800);
    ASSERT_TRUE(gl->ok());
    window_record.client_w = 1400;
    window_record.client_h = 800;
    OGL_set_ui_view();
    app_flags[flag_ui_ready] = 1;  // alerts are drawn screens
    window_tab[608] = 0;
    auto frame = [](bool promise) {
        switch_window(608);
        float l, b, r, t;
        EXPECT_TRUE(main_view_rect(&l, &b, &r, &t)) << "the main view is drawn beside Wings";
        // The first wing's root airfoil is a file nobody has: loading it in
        // the frame raises the missing-airfoil alert (once while its
        // stand-in is kept, so the airfoils nobody names are let go first).
        acf_slots[0]._part[9]._part_specs_eq = 1;
        aifl_ref& root = acf_slots[0]._wing[9]._afl_file_R0;
        root = aifl_ref{};
        aifl_load_all("clean", "");
        root.name = "No Such Foil.afl";
        app_flags[flag_quit] = 1;  // the alert draws once and ends
        design_cover_on = promise;
        alerts_shown = 0;
        standing_after_alert = nullptr;
        clear_to_marker();
        design_frame();
        app_flags[flag_quit] = 0;
        EXPECT_EQ(alerts_shown, 1);
        EXPECT_EQ(window_record.win_enum, 0) << "the alert returns to window 0";
        EXPECT_EQ(standing_after_alert, nullptr) << "a promise made for Wings stands in window 0";
        return pixels();
    };
    const auto plain = frame(false);
    const auto again = frame(false);
    const auto kept = frame(true);
    ASSERT_EQ(pixels_differing(plain, again), 0) << "frames without the promise differ";
    EXPECT_EQ(pixels_differing(plain, kept), 0);
}
}  // namespace

// Outside the tests and test mode, a frame that finds a promise of an
// earlier frame still standing does not end the program (a user may have
// unsaved work): the first such frame is logged, once, every promise is
// ended with its rectangles filled, and the frames go on.
TEST_F(cover_frames, a_promise_outliving_its_frame_is_ended_and_logged_once_in_the_program_users_run)
{
    temp_folder dir;
    const std::string log_path = dir.path() + "Log.txt";
    log_stream.open(log_path, std::ios::binary | std::ios::trunc);
    frame_rule_checks_stop = false;
    main_loop_restart();
    for (int frame = 0; frame < 3; ++frame) {
        OGL_cover_promise outlived;
        promise_main_view(outlived);
        main_loop_step();
        EXPECT_FALSE(outlived.open) << frame;
        EXPECT_EQ(OGL_cover_standing(), nullptr) << frame;
    }
    main_loop_step();  // and a frame with nothing standing
    frame_rule_checks_stop = true;
    log_flush();
    log_stream.close();
    const std::string log = read_file(log_path);
    const std::string line = "a cover promise of an earlier frame still stood; it was ended";
    const size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
}
