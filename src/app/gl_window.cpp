/*
 * Creates, resizes and destroys up to two program windows with their OpenGL contexts, and the
 * small hidden windows that give worker threads a context of their own. create_gl_window first
 * makes a basic window, asks through it what the driver offers, and may then replace it with a
 * multisampled one. The second window and the workers share objects with the main context, so the
 * main window has to exist before them. The format found for the latest program window is kept in
 * gl_windows and reused for workers, while window_record holds the sizes that the full-screen and
 * resize code reads and updates.
 */
#include "app/gl_window.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/log.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_shader.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"
#include "base/pref.h"
#include "app/window_switch.h"
#include "gui/mbar.h"
#include "ogl/OGL_back_tex.h"
#include "ogl/OGL_view.h"

#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif
#ifndef GL_LIGHT_MODEL_COLOR_CONTROL
#define GL_LIGHT_MODEL_COLOR_CONTROL 0x81F8
#define GL_SEPARATE_SPECULAR_COLOR 0x81FA
#endif

gl_windows_t gl_windows;
int main_window_created = 0;
// Above zero while a monitor mode is being set or restored here; a counter, so that nested changes
// balance.
int display_change_depth = 0;

namespace {
// 1 while only the main window is in use, 2 once gl_window_state has opened the second.
int g_window_state = 1;

struct worker_gl {
    plat::window_id window = nullptr;
    plat::gl_context context = nullptr;
};
// One per thread, so destroy_worker_context has to run on the thread that called
// make_worker_context; on another thread it finds an empty record.
thread_local worker_gl t_worker;
// The window system is not thread-safe: worker windows and contexts are
// made and released one at a time.
std::mutex g_worker_window_lock;

// A window position from the command line, held to a range no arrangement of
// monitors exceeds, so that sums of positions and sizes cannot overflow.
int option_int(const char* name)
{
    if (!cmdline_has(name)) return 0;
    // Text that does not begin with a number reads as 0, the same as a missing option. The clamp
    // comes before the narrowing to int: 70000 becomes 65536.
    long v = std::strtol(cmdline_get(name).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp(v, -65536L, 65536L));
}

// A window and a context of one pixel format, shown unless asked otherwise.
// The basic format asks for a 32-bit depth buffer; like the system's own
// choice of the closest format, smaller depth buffers are taken when that
// one is not offered.
bool make_window(plat::window_params p, plat::gl_context share, bool closest_depth, plat::window_id* w_out,
                 plat::gl_context* c_out, int* depth_out)
{
    // A request for 32 bits tries 32, 24 and 16 in turn. A fallback that is not below the request
    // is skipped, so a request for 24 would try 24 and then 16.
    int depths[3] = {p.depth_bits, 24, 16};
    int tries = closest_depth ? 3 : 1;
    for (int i = 0; i < tries; ++i) {
        if (i > 0 && depths[i] >= p.depth_bits) continue;
        plat::window_params q = p;
        q.depth_bits = depths[i];
        plat::window_id w = plat::window_create(q);
        if (!w) continue;
        plat::gl_context c = plat::gl_create_context(w, share);
        // A format counts as usable only if its context can also be made current; otherwise both
        // are released before the next depth is tried. On success the new context is left current.
        if (!c || !plat::gl_make_current(w, c)) {
            plat::gl_delete_context(c);
            plat::window_destroy(w);
            continue;
        }
        *w_out = w;
        *c_out = c;
        if (depth_out) *depth_out = q.depth_bits;
        return true;
    }
    return false;
}

void log_format_attributes()
{
    static const char* labels[11] = {"WGL_COLOR_BITS_ARB     ", "WGL_RED_BITS_ARB       ", "WGL_GREEN_BITS_ARB     ",
                                     "WGL_BLUE_BITS_ARB      ", "WGL_ALPHA_BITS_ARB     ", "WGL_DEPTH_BITS_ARB     ",
                                     "WGL_STENCIL_BITS_ARB   ", "WGL_SAMPLE_BUFFERS_ARB ", "WGL_SAMPLES_ARB        ",
                                     "WGL_SWAP_METHOD_ARB    ", "WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB "};
    // The colour total written first is the sum of these three, so 8 bits each gives 24; alpha is
    // listed apart. The values must stay in the same order as the labels.
    int red = plat::gl_attribute("red"), green = plat::gl_attribute("green"), blue = plat::gl_attribute("blue");
    // The window system keeps no swap method of its own: back buffers are
    // exchanged (0x2028, the exchange method) on every swap.
    int values[11] = {red + green + blue,
                      red,
                      green,
                      blue,
                      plat::gl_attribute("alpha"),
                      plat::gl_attribute("depth"),
                      plat::gl_attribute("stencil"),
                      plat::gl_attribute("sample_buffers"),
                      plat::gl_attribute("samples"),
                      0x2028,
                      plat::gl_attribute("srgb")};
    // One negative value drops the whole listing, so the log never holds a partial one.
    for (int v : values)
        if (v < 0) return;
    for (int i = 0; i < 11; ++i) log_stream << labels[i] << static_cast<float>(values[i]) << "\n";
}

// Sets the starting state of whichever context is current, so it has to run after the final window
// is chosen and its context made current. It also relies on OGL_caps.multisample_level being
// settled by then.
void initial_gl_state()
{
    const GLfloat ambient[4] = {0, 0, 0, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    // Rows of pixels are packed without padding; the OpenGL default of 4 would expect a
    // 3-byte-per-pixel row of 101 pixels to take 304 bytes instead of 303.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glAlphaFunc(GL_GREATER, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    // Clockwise faces are the front ones, the reverse of the OpenGL default. With back faces
    // culled, geometry wound the other way disappears.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DITHER);
    glDisable(GL_COLOR_LOGIC_OP);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_TEXTURE_1D);
    // Normals are not rescaled by OpenGL, so lighting comes out right only if they have unit
    // length after the model-view transform.
    glDisable(GL_NORMALIZE);
    glDisable(GL_SCISSOR_TEST);
    // The tracked material is chosen before tracking is enabled; in the other order the current
    // colour would at once be written into the material properties of the default mode.
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    if (OGL_caps.multisample_level > 0) glEnable(GL_MULTISAMPLE);
    // Depth writes start switched off. Drawing that needs them must enable the mask first, and so
    // must a clear of the depth buffer, which the mask blocks too.
    glDepthMask(GL_FALSE);
    // The specular part is added after texturing, so a dark texture does not dim the highlights.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glEnableClientState(GL_VERTEX_ARRAY);
    const GLfloat specular[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
}
}  // namespace

// Levels 1 to 4 stand for 2, 4, 8 and 16 samples; a level outside that range means no
// multisampling and gives 0.
int samples_of_level(int level)
{
    static const int samples[5] = {0, 2, 4, 8, 16};
    return level >= 1 && level <= 4 ? samples[level] : 0;
}

// Null pointers are skipped, so callers ask only for what they need. On failure the outputs are
// left untouched, which is why the callers here set theirs to 0 beforehand.
bool get_monitor_mode(int* width, int* height, int* bits, int* refresh)
{
    plat::display_mode m;
    if (!plat::monitor_mode(0, &m)) return false;
    if (width) *width = m.width;
    if (height) *height = m.height;
    if (bits) *bits = m.bits;
    if (refresh) *refresh = m.refresh;
    return true;
}

// Holds the sizes in window_record to usable ranges. A full-screen size of 0 passes through,
// because elsewhere it means the monitor's current size.
void clamp_screen_to_monitors()
{
    window_record_t& wr = window_record;
    int W = 0, H = 0;
    get_monitor_mode(&W, &H, nullptr, nullptr);
    int max_w = W, max_h = H;
    std::vector<plat::display_mode> modes;
    if (plat::monitor_modes(0, &modes))
        for (const plat::display_mode& m : modes) {
            // Width and height grow independently, so the limit may be a size that no single mode
            // has: 3840x1080 and 1920x1200 together allow 3840x1200.
            max_w = std::max(max_w, m.width);
            max_h = std::max(max_h, m.height);
        }
    // Without a monitor to ask, the largest size the guard may ask for.
    if (max_w <= 0 || max_h <= 0) {
        max_w = 9999;
        max_h = 9999;
    }
    max_w = std::max(max_w, 1024);
    max_h = std::max(max_h, 768);
    if (wr.full_w < 0 || wr.full_w > max_w || wr.full_h < 0 || wr.full_h > max_h) {
        log_stream << "The full-screen size of the preferences, " << wr.full_w << "x" << wr.full_h
                   << ", is not one the monitor can show; it is held to " << max_w << "x" << max_h << ".\n";
        wr.full_w = std::clamp(wr.full_w, 0, max_w);
        wr.full_h = std::clamp(wr.full_h, 0, max_h);
    }
    // The windowed limit is never below 9999 on either side, so a window spread over several
    // monitors keeps its size here.
    wr.windowed_w = std::clamp(wr.windowed_w, 0, std::max(max_w, 9999));
    wr.windowed_h = std::clamp(wr.windowed_h, 0, std::max(max_h, 9999));
    wr.full_bits = std::clamp(wr.full_bits, 0, 64);
    wr.full_refresh = std::clamp(wr.full_refresh, 0, 1000);
}

// A width and height that are both 0 restore the monitor's own mode, and that path reports
// success. Otherwise the result tells whether the monitor took the mode.
bool set_display_mode(int width, int height, int bits, int refresh)
{
    ++display_change_depth;
    bool ok = true;
    if (width || height) {
        plat::display_mode m;
        m.width = width;
        m.height = height;
        m.bits = bits;
        m.refresh = refresh;
        ok = plat::monitor_set_mode(0, m);
    } else {
        plat::monitor_restore_mode(0);
    }
    --display_change_depth;
    return ok;
}

// Makes window n, 0 for the main one or 1 for the second, and returns 1, or 0 when n is out of
// range, video cannot start or no basic window can be made.
int create_gl_window(int n)
{
    if (n < 0 || n > 1) return 0;
    if (!plat::video_init()) return 0;
    window_record_t& wr = window_record;

    int left = option_int("--monitor_offset_x");
    int top = option_int("--monitor_offset_y");
    int W = 0, H = 0;
    get_monitor_mode(&W, &H, nullptr, nullptr);
    // The second window starts where the first one's width ends, to its right.
    if (n == 1) left = wr.full_screen ? W : wr.windowed_w;

    // One side too large is enough to reset both: 1600x1100 on a 1920x1080 monitor becomes
    // 1024x768.
    if (wr.windowed_w > W || wr.windowed_h > H) {
        log_stream << "The window was last: " << wr.windowed_w << "," << wr.windowed_h << " and my monitor is " << W
                   << "," << H << ".  Setting window to 1024x768 it fits on screen.\n";
        wr.windowed_w = 1024;
        wr.windowed_h = 768;
    }

    if (wr.full_screen) {
        wr.client_w = wr.full_w ? wr.full_w : W;
        wr.client_h = wr.full_h ? wr.full_h : H;
    } else {
        wr.client_w = wr.windowed_w;
        wr.client_h = wr.windowed_h;
    }
    // A window as tall as the monitor or taller gets no frame; set_full_screen applies the same
    // test when it returns to windowed mode.
    bool framed = !wr.full_screen && H > wr.windowed_h;

    if (n == 1) set_gl_state(1, 0, 1, 0, 1, 1);

    // The window with the basic pixel format.
    plat::window_params p;
    p.title = "Skyroot";
    p.x = left;
    p.y = top;
    p.width = wr.client_w;
    p.height = wr.client_h;
    p.framed = framed;
    p.depth_bits = 32;
    // Sharing with the main context lets the second window use the textures and other shareable
    // objects already loaded there.
    plat::gl_context share = n == 1 ? gl_windows.contexts[0] : nullptr;
    plat::window_id w = nullptr;
    plat::gl_context c = nullptr;
    int depth = 32;
    main_window_created = 0;
    if (!make_window(p, share, true, &w, &c, &depth)) return 0;
    main_window_created = 1;
    plat::window_set_min_size(w, 1024, 768);
    log_stream.flush();
    gl_windows.pixel_format = 0;
    gl_windows.depth_bits = depth;

    // What the window system's binding offers.
    plat::gl_binding_info binding = plat::gl_binding_query(w);
    if (!binding.extensions.empty()) log_stream << binding.extensions << "\n";
    bool can_choose = binding.multisample;

    // Multisampling: the attribute lists from the requested level down; the
    // first format that can be made replaces the basic window.
    bool got = false;
    if (pref_values.alias_req > 0) {
        // A request of 4 tries 16, 8, 4 and then 2 samples; larger requests are held to 4.
        for (int level = std::min(pref_values.alias_req, 4); level >= 1 && can_choose && !got; --level) {
            // Set before the attempt, so that after a success it already names the level in use;
            // if no level works it is put back to 0 below.
            OGL_caps.multisample_level = level;
            plat::window_params q = p;
            q.depth_bits = 16;
            q.multisample = samples_of_level(level);
            q.srgb = level == 1;
            plat::window_id mw = nullptr;
            plat::gl_context mc = nullptr;
            if (make_window(q, share, false, &mw, &mc, nullptr)) {
                // The old window goes only after the new one exists, so a failed attempt leaves
                // the basic window in place. Its context is released from the thread before being
                // deleted.
                plat::gl_make_current(w, nullptr);
                plat::gl_delete_context(c);
                plat::window_destroy(w);
                w = mw;
                c = mc;
                plat::gl_make_current(w, c);
                plat::window_set_min_size(w, 1024, 768);
                log_stream.flush();
                // Holds the sample count, or 0 for the basic format; make_worker_context asks for
                // the same count.
                gl_windows.pixel_format = q.multisample;
                gl_windows.depth_bits = 16;
                got = true;
            }
        }
    }
    if (!got) OGL_caps.multisample_level = 0;
    gl_windows.windows[n] = w;
    gl_windows.contexts[n] = c;

    // The swap interval belongs to the window and context in use, so it is set only after the
    // multisampled window may have replaced the basic one.
    if (binding.swap_control)
        plat::gl_set_swap_interval(pref_values.use_vsync1);
    else
        log_stream << "Warning: unable to set vsync - your video card's driver does not support setting v-sync from "
                      "Aviona.\n";

    if (can_choose) log_format_attributes();
    initial_gl_state();

    // Creating the second window left its context current; the callers expect to go on in the main
    // one.
    if (n == 1) {
        plat::gl_make_current(gl_windows.windows[0], gl_windows.contexts[0]);
        REN_reset_texture_cache();
    }
    return 1;
}

// Does nothing for an empty slot, so a repeated call is harmless. The context is released and
// deleted before its window, and after closing the second window the main context becomes current
// again.
void destroy_gl_window(int n)
{
    if (n < 0 || n > 1 || !gl_windows.windows[n]) return;
    plat::gl_make_current(gl_windows.windows[n], nullptr);
    plat::gl_delete_context(gl_windows.contexts[n]);
    plat::window_destroy(gl_windows.windows[n]);
    gl_windows.windows[n] = nullptr;
    gl_windows.contexts[n] = nullptr;
    if (n == 1 && gl_windows.windows[0]) plat::gl_make_current(gl_windows.windows[0], gl_windows.contexts[0]);
    // The shader programs went with the main context; a new one builds them anew.
    if (n == 0) OGL_shader_forget_all();
    if (n == 0) main_window_created = 0;
}

// A negative s returns the current state and changes nothing; other values set the state and
// return 0. Only the steps from 1 to 2 and from 2 to 1 open or close the second window.
int gl_window_state(int s)
{
    if (s < 0) return g_window_state;
    if (g_window_state == 1 && s == 2) {
        create_gl_window(1);
        // The main context is bound to the second window here, not the context created along with
        // it.
        plat::gl_make_current(gl_windows.windows[1], gl_windows.contexts[0]);
        OGL_back_tex_load();
        g_window_state = 2;
    } else if (g_window_state == 2 && s == 1) {
        destroy_gl_window(1);
        g_window_state = 1;
    } else {
        g_window_state = s;
    }
    return 0;
}

plat::gl_context main_gl_context() { return gl_windows.contexts[0]; }

// An empty slot is skipped, so callers can loop over both windows without checking whether the
// second is open. The window is shown again after its frame changes.
void set_window_style(int n, int framed)
{
    plat::window_id w = gl_windows.windows[n];
    if (!w) return;
    plat::window_set_framed(w, framed != 0);
    plat::window_show(w);
}

// The rectangle holds left, top, right and bottom, while the platform call takes a size: {1920, 0,
// 3840, 1080} puts a 1920x1080 window at 1920, 0.
void move_window_rect(const int rect[4], int n)
{
    plat::window_id w = gl_windows.windows[n];
    if (!w) return;
    plat::window_move(w, rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]);
}

// Mode 0 is windowed and 1 is full screen; 2 also means full screen but applies it again even when
// it is already on, for instance after the chosen size has changed.
void set_full_screen(int mode)
{
    window_record_t& wr = window_record;
    bool forced = mode == 2;
    if (mode == 2) mode = 1;
    if (mode == wr.full_screen && !forced) return;
    wr.full_screen = mode;
    int W = 0, H = 0, bits = 0, hz = 0;
    if (mode) {
        for (int n = 0; n < 2; ++n) set_window_style(n, 0);
        get_monitor_mode(&W, &H, &bits, &hz);
        // With no size chosen the monitor returns to its own mode, and that mode is read again
        // because the restore may have changed it.
        if (wr.full_w == 0 && wr.full_h == 0) {
            ++display_change_depth;
            plat::monitor_restore_mode(0);
            --display_change_depth;
            get_monitor_mode(&W, &H, &bits, &hz);
            wr.desktop_bits = bits;
        } else {
            set_display_mode(wr.full_w, wr.full_h, wr.full_bits, wr.full_refresh);
        }
        int FW = wr.full_w ? wr.full_w : W;
        int FH = wr.full_h ? wr.full_h : H;
        int r0[4] = {0, 0, FW, FH};
        int r1[4] = {FW, 0, 2 * FW, FH};
        move_window_rect(r0, 0);
        move_window_rect(r1, 1);
    } else {
        // Only a chosen full-screen size can have changed the monitor's mode, so only then is
        // there one to restore.
        if (wr.full_w || wr.full_h) {
            ++display_change_depth;
            plat::monitor_restore_mode(0);
            --display_change_depth;
        }
        get_monitor_mode(&W, &H, &bits, &hz);
        wr.desktop_bits = bits;
        // Centres the main window: 1024x768 on a 1920x1080 monitor goes to 448, 156. The second
        // one follows directly to its right.
        int left = (W - wr.windowed_w) / 2;
        int top = (H - wr.windowed_h) / 2;
        for (int n = 0; n < 2; ++n) set_window_style(n, H > wr.windowed_h);
        // While the program is quitting the windows are not moved back to their windowed places.
        if (!app_flags[flag_quit]) {
            int r0[4] = {left, top, left + wr.windowed_w, top + wr.windowed_h};
            int r1[4] = {left + wr.windowed_w, top, left + 2 * wr.windowed_w, top + wr.windowed_h};
            move_window_rect(r0, 0);
            move_window_rect(r1, 1);
        }
    }
}

void on_window_resize(int width, int height)
{
    // A zero size, as a minimized window reports, is ignored so that the stored sizes survive.
    if (width == 0 || height == 0) return;
    window_record_t& wr = window_record;
    // Must come before client_h is overwritten, since it needs the old height: growing from 768 to
    // 900 shifts the menu bar by 132.
    menu_bar::shift_y(static_cast<float>(height - wr.client_h));
    wr.client_w = width;
    wr.client_h = height;
    // A full-screen size is not stored here, so leaving full screen brings back the last windowed
    // size.
    if (!wr.full_screen) {
        wr.windowed_w = width;
        wr.windowed_h = height;
    }
    OGL_set_ui_view(0);
    // The window is laid out anew for its size; the field typed into keeps
    // the focus.
    remake_window();
}

// Gives the calling thread a hidden window and a context sharing objects with the main one, and
// leaves that context current. Returns 1, or 0 on failure; a window or context already made then
// stays in t_worker until destroy_worker_context releases it.
int make_worker_context()
{
    std::lock_guard<std::mutex> lock(g_worker_window_lock);
    plat::window_params p;
    p.title = "Skyroot_worker";
    p.x = 128;
    p.y = 128;
    p.width = 128;
    p.height = 128;
    p.framed = false;
    p.hidden = true;
    // Depth and samples follow the program window, because sharing between contexts can fail when
    // their pixel formats differ.
    p.depth_bits = gl_windows.depth_bits;
    p.multisample = gl_windows.pixel_format;
    plat::window_id w = plat::window_create(p);
    if (!w) {
        log_stream << "Failed to make worker window: " << plat::last_error() << "\n";
        return 0;
    }
    log_stream.flush();
    // Stored at once, so that a failure in a later step does not lose the window.
    t_worker.window = w;
    plat::gl_context c = plat::gl_create_context(w, main_gl_context());
    if (!c) {
        log_stream << "Could not make loader gl context: " << plat::last_error() << "\n";
        log_stream.flush();
        return 0;
    }
    t_worker.context = c;
    if (!plat::gl_make_current(w, c)) {
        log_stream << "Could not set loader ctx: " << plat::last_error() << "\n";
        log_stream.flush();
        return 0;
    }
    // Pixel storage modes belong to each context and are not shared, so the main context's
    // settings do not reach this one.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return 1;
}

// Releases whatever part of the worker's window and context exists, so it also cleans up after a
// failed make_worker_context. The record is emptied at the end, which makes a second call do
// nothing.
void destroy_worker_context()
{
    std::lock_guard<std::mutex> lock(g_worker_window_lock);
    if (t_worker.context) {
        plat::gl_make_current(t_worker.window, nullptr);
        plat::gl_delete_context(t_worker.context);
    }
    if (t_worker.window) plat::window_destroy(t_worker.window);
    t_worker = worker_gl();
}
