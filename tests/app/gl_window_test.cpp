// The main window and its contexts on a real (offscreen Mesa) display.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <thread>

#include "base/app_state.h"
#include "app/gl_window.h"
#include "app/main_loop.h"
#include "app/pointer_map.h"
#include "app/window_switch.h"
#include "base/log.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"
#include "base/pref.h"
#include "support/test_support.h"

#ifndef GL_MULTISAMPLE
// Headers that stop at early OpenGL lack this name. The tests pass it to glIsEnabled only, so the
// constant alone is enough and no entry point has to be loaded.
#define GL_MULTISAMPLE 0x809D
#endif

namespace {
// Each test works on program-wide globals: the window record, the preferences, the capabilities
// and the current folder. The fixture starts a test from a default record with no multisampling
// asked for, and takes both windows down afterwards.
class main_window : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(plat::video_init());
        // A window shows the start picture from the built root folder.
        saved_dir = plat::current_dir();
        plat::set_current_dir(FRAMBECK_ROOT_DIR);
        saved = window_record;
        window_record = window_record_t();
        pref_values.alias_req = 0;
        // The tests size their windows against the real monitor, so a display of another size
        // needs no change here.
        ASSERT_TRUE(get_monitor_mode(&monitor_w, &monitor_h, nullptr, nullptr));
    }
    void TearDown() override
    {
        // Also runs when an ASSERT ended a test with two windows open: the state goes back to one
        // window first, then window 1 is destroyed before the main window 0.
        gl_window_state(1);
        destroy_gl_window(1);
        destroy_gl_window(0);
        window_record = saved;
        pref_values.alias_req = 0;
        // Creating a window writes this global, so a level granted in one test would otherwise
        // still stand in the next.
        OGL_caps.multisample_level = 0;
        plat::set_current_dir(saved_dir);
    }
    std::string saved_dir;
    window_record_t saved;
    int monitor_w = 0, monitor_h = 0;
};
}  // namespace

TEST_F(main_window, too_large_a_window_falls_back_to_1024x768_and_says_so)
{
    log_capture log;
    // Larger than the monitor in both directions whatever its size: on a 1024x768 display this
    // asks for 1400x1100.
    window_record.windowed_w = monitor_w + 376;
    window_record.windowed_h = monitor_h + 332;
    ASSERT_EQ(create_gl_window(0), 1);
    EXPECT_EQ(window_record.windowed_w, 1024);
    EXPECT_EQ(window_record.windowed_h, 768);
    EXPECT_EQ(window_record.client_w, 1024);
    EXPECT_EQ(window_record.client_h, 768);
    // Asks the platform for the size as well, since the record could say 1024x768 while the window
    // itself kept another size.
    int w = 0, h = 0;
    plat::window_client_size(gl_windows.windows[0], &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    std::string expected = "The window was last: " + std::to_string(monitor_w + 376) + "," +
                           std::to_string(monitor_h + 332) + " and my monitor is " + std::to_string(monitor_w) + "," +
                           std::to_string(monitor_h) + ".  Setting window to 1024x768 it fits on screen.\n";
    EXPECT_NE(log.text().find(expected), std::string::npos) << log.text();
}

TEST_F(main_window, window_that_fits_keeps_its_size_and_logs_its_format)
{
    log_capture log;
    window_record.windowed_w = 800;
    window_record.windowed_h = 640;
    ASSERT_EQ(create_gl_window(0), 1);
    EXPECT_EQ(window_record.client_w, 800);
    EXPECT_EQ(window_record.client_h, 640);
    EXPECT_EQ(main_gl_context(), plat::gl_current_context());
    std::string text = log.text();
    EXPECT_EQ(text.find("Setting window to 1024x768"), std::string::npos);
    // The match includes the column spacing and the line end, so a change to the log's layout
    // fails here too.
    EXPECT_NE(text.find("WGL_RED_BITS_ARB       8.000000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("WGL_SAMPLES_ARB        0.000000\n"), std::string::npos) << text;
    // The initial drawing state.
    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    // A fresh context has counter-clockwise fronts, culling off and depth writes on. All three
    // checks expect the opposite, so they pass only if creating the window set the state.
    EXPECT_EQ(front, GL_CW);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLboolean depth_write = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_write);
    EXPECT_EQ(depth_write, GL_FALSE);
}

TEST_F(main_window, multisampling_steps_down_to_a_level_the_driver_grants)
{
    log_capture log;
    pref_values.alias_req = 4;
    ASSERT_EQ(create_gl_window(0), 1);
    int level = OGL_caps.multisample_level;
    // A driver may grant less than the level 4 asked for, but one that grants no multisampling at
    // all fails here.
    ASSERT_GE(level, 1);
    ASSERT_LE(level, 4);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(samples, samples_of_level(level));
    // The pixel format field is compared with a number of samples, not with a level; without
    // multisampling it is 0.
    EXPECT_EQ(gl_windows.pixel_format, samples_of_level(level));
    EXPECT_TRUE(glIsEnabled(GL_MULTISAMPLE));
    EXPECT_NE(log.text().find("WGL_SAMPLE_BUFFERS_ARB 1.000000\n"), std::string::npos) << log.text();
}

TEST_F(main_window, no_multisampling_unless_asked)
{
    // A stale level is planted so that the 0 expected below has to come from creating the window.
    OGL_caps.multisample_level = 3;
    ASSERT_EQ(create_gl_window(0), 1);
    EXPECT_EQ(OGL_caps.multisample_level, 0);
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(samples, 0);
    EXPECT_EQ(gl_windows.pixel_format, 0);
}

TEST_F(main_window, resize_stores_the_client_size_and_ignores_zero)
{
    ASSERT_EQ(create_gl_window(0), 1);
    window_record.win_enum = 600;
    // One zero side voids the whole call: the height of 500 must not be stored either.
    on_window_resize(0, 500);
    EXPECT_EQ(window_record.client_w, 1024);
    EXPECT_EQ(window_record.client_h, 768);
    on_window_resize(1200, 900);
    EXPECT_EQ(window_record.client_w, 1200);
    EXPECT_EQ(window_record.client_h, 900);
    EXPECT_EQ(window_record.windowed_w, 1200);
    EXPECT_EQ(window_record.windowed_h, 900);
    // (900 - 768) / 2 = 66.
    EXPECT_EQ(window_record.content_y, 66);  // window 600 is 768 high, centred
}

TEST_F(main_window, second_window_comes_and_goes_with_the_state)
{
    ASSERT_EQ(create_gl_window(0), 1);
    // The second window draws the start picture: the context's limits are
    // read first, as start-up does.
    OGL_caps_clear();
    OGL_caps_init();
    // An argument of -1 only asks for the state; 1 and 2 set the number of windows.
    EXPECT_EQ(gl_window_state(-1), 1);
    gl_window_state(2);
    EXPECT_EQ(gl_window_state(-1), 2);
    ASSERT_NE(gl_windows.windows[1], nullptr);
    gl_window_state(1);
    EXPECT_EQ(gl_window_state(-1), 1);
    EXPECT_EQ(gl_windows.windows[1], nullptr);
    EXPECT_EQ(plat::gl_current_context(), main_gl_context());
}

// With two windows the second one's content continues the first's to the
// right: a pointer there lies right of the first window's content, whatever
// origin the current window's content has, also after a window switch moved
// that origin under the pointer at rest; one in the main window lies in the
// current window's content.
TEST_F(main_window, a_pointer_in_the_second_window_lies_right_of_the_first_ones_content)
{
    ASSERT_EQ(create_gl_window(0), 1);
    OGL_caps_clear();
    OGL_caps_init();
    gl_window_state(2);
    ASSERT_NE(gl_windows.windows[1], nullptr);
    const window_record_t& wr = window_record;
    switch_window(994);  // a modal screen, centred on the client
    // With an origin of 0 the checks below could not tell whether it was subtracted.
    ASSERT_GT(wr.content_x, 0);
    const float s = wr.canvas_scale;
    // Mouse y counts down from the top and canvas y up from the bottom. At scale 1 with a 1024x768
    // client, (30, 40) in the second window gives (1054, 728), with no content origin subtracted.
    const float right_x = 30 / s + wr.client_w / s, right_y = (wr.client_h - 40) / s;

    on_mouse_move(gl_windows.windows[0], 30, 40);
    EXPECT_FLOAT_EQ(ui_mouse.x, 30 / s - wr.content_x);
    EXPECT_FLOAT_EQ(ui_mouse.y, (wr.client_h - 40) / s - wr.content_y);
    on_mouse_move(gl_windows.windows[1], 30, 40);
    EXPECT_FLOAT_EQ(ui_mouse.x, right_x);
    EXPECT_FLOAT_EQ(ui_mouse.y, right_y);
    // No mouse event is sent in this loop, so the switch itself has to work the position out
    // again.
    for (int id : {0, 995}) {
        switch_window(id);
        EXPECT_FLOAT_EQ(ui_mouse.x, right_x) << id;
        EXPECT_FLOAT_EQ(ui_mouse.y, right_y) << id;
    }
    // The pointer is kept across window switches, as the loop above shows, and must not carry over
    // into later tests.
    mouse_forget_pointer();
}

TEST_F(main_window, texture_made_on_a_worker_is_drawn_on_the_main_thread)
{
    ASSERT_EQ(create_gl_window(0), 1);
    plat::gl_make_current(gl_windows.windows[0], nullptr);  // the main thread lends its context out
    GLuint texture = 0;
    int made = 0;
    std::thread worker([&] {
        made = make_worker_context();
        // Without a current context the GL calls below are undefined. The result is checked on the
        // main thread after the join.
        if (!made) return;
        const unsigned char texel[4] = {30, 200, 90, 255};
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter wants mipmaps; with level 0 alone the texture would be
        // incomplete and not be applied.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        // Completes the upload before the main thread's context uses the texture.
        glFinish();
        destroy_worker_context();
    });
    worker.join();
    ASSERT_EQ(made, 1);
    ASSERT_TRUE(plat::gl_make_current(gl_windows.windows[0], gl_windows.contexts[0]));
    // Holds only if the two contexts share their objects.
    ASSERT_TRUE(glIsTexture(texture));
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The quad below is wound counter-clockwise while the window's fronts are clockwise, so
    // culling would drop it.
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // White leaves the texel's colour unchanged when the two are multiplied.
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(-1, -1);
    glTexCoord2f(1, 0), glVertex2f(1, -1);
    glTexCoord2f(1, 1), glVertex2f(1, 1);
    glTexCoord2f(0, 1), glVertex2f(-1, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glFinish();
    unsigned char px[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    // The middle of the 64x64 viewport, well inside the quad, read before any buffer swap.
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 30);
    EXPECT_EQ(px[1], 200);
    EXPECT_EQ(px[2], 90);
    glDeleteTextures(1, &texture);
}
