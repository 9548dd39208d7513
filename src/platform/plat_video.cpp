// Windows, OpenGL contexts, events and desktop services on SDL2.
#include "platform/plat.h"
#include "platform/plat_utf8.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <SDL_opengl.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace plat {

namespace {
bool g_video = false;
bool g_silent_boxes = false;
std::atomic<int> g_quit_signal{0};
// The modifiers held as the events taken so far were made: the state each
// key event carries, in the queue's order.  The mouse's events carry it
// too; the keyboard's state read when they are taken is that after every
// event the window system has queued, later ones included.
int g_mods_in_order = 0;

void on_quit_signal(int) { g_quit_signal = 1; }

// SDL keycodes to the Windows-style virtual-key numbers the interface uses.
int vk_from_sdl(SDL_Keycode k)
{
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return 0x70 + (k - SDLK_F1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 0x61 + (k - SDLK_KP_1);
    switch (k) {
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_TAB: return 0x09;
    case SDLK_RETURN: return 0x0D;
    case SDLK_KP_ENTER: return 0x0D;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 0x10;
    case SDLK_LCTRL: case SDLK_RCTRL: return 0x11;
    case SDLK_LALT: case SDLK_RALT: return 0x12;
    case SDLK_PAUSE: return 0x13;
    case SDLK_CAPSLOCK: return 0x14;
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_SPACE: return 0x20;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_END: return 0x23;
    case SDLK_HOME: return 0x24;
    case SDLK_LEFT: return 0x25;
    case SDLK_UP: return 0x26;
    case SDLK_RIGHT: return 0x27;
    case SDLK_DOWN: return 0x28;
    case SDLK_PRINTSCREEN: return 0x2C;
    case SDLK_INSERT: return 0x2D;
    case SDLK_DELETE: return 0x2E;
    case SDLK_KP_0: return 0x60;
    case SDLK_KP_MULTIPLY: return 0x6A;
    case SDLK_KP_PLUS: return 0x6B;
    case SDLK_KP_MINUS: return 0x6D;
    case SDLK_KP_PERIOD: return 0x6E;
    case SDLK_KP_DIVIDE: return 0x6F;
    case SDLK_NUMLOCKCLEAR: return 0x90;
    case SDLK_SCROLLLOCK: return 0x91;
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return 0xBC;
    case SDLK_MINUS: return 0xBD;
    case SDLK_PERIOD: return 0xBE;
    case SDLK_SLASH: return 0xBF;
    case SDLK_BACKQUOTE: return 0xC0;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_QUOTE: return 0xDE;
    default: return 0;
    }
}

// SDL scan codes to the PC (set 1) scan codes of the same keys; extended
// keys give the code without their prefix.  0 for keys without one.
int pc_scan_from_sdl(SDL_Scancode sc)
{
    static const struct {
        SDL_Scancode sdl;
        int pc;
    } table[] = {
        {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_1, 2}, {SDL_SCANCODE_2, 3}, {SDL_SCANCODE_3, 4},
        {SDL_SCANCODE_4, 5}, {SDL_SCANCODE_5, 6}, {SDL_SCANCODE_6, 7}, {SDL_SCANCODE_7, 8},
        {SDL_SCANCODE_8, 9}, {SDL_SCANCODE_9, 10}, {SDL_SCANCODE_0, 11}, {SDL_SCANCODE_MINUS, 12},
        {SDL_SCANCODE_EQUALS, 13}, {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15},
        {SDL_SCANCODE_Q, 16}, {SDL_SCANCODE_W, 17}, {SDL_SCANCODE_E, 18}, {SDL_SCANCODE_R, 19},
        {SDL_SCANCODE_T, 20}, {SDL_SCANCODE_Y, 21}, {SDL_SCANCODE_U, 22}, {SDL_SCANCODE_I, 23},
        {SDL_SCANCODE_O, 24}, {SDL_SCANCODE_P, 25}, {SDL_SCANCODE_LEFTBRACKET, 26},
        {SDL_SCANCODE_RIGHTBRACKET, 27}, {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31}, {SDL_SCANCODE_D, 32}, {SDL_SCANCODE_F, 33},
        {SDL_SCANCODE_G, 34}, {SDL_SCANCODE_H, 35}, {SDL_SCANCODE_J, 36}, {SDL_SCANCODE_K, 37},
        {SDL_SCANCODE_L, 38}, {SDL_SCANCODE_SEMICOLON, 39}, {SDL_SCANCODE_APOSTROPHE, 40},
        {SDL_SCANCODE_GRAVE, 41}, {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_BACKSLASH, 43},
        {SDL_SCANCODE_Z, 44}, {SDL_SCANCODE_X, 45}, {SDL_SCANCODE_C, 46}, {SDL_SCANCODE_V, 47},
        {SDL_SCANCODE_B, 48}, {SDL_SCANCODE_N, 49}, {SDL_SCANCODE_M, 50}, {SDL_SCANCODE_COMMA, 51},
        {SDL_SCANCODE_PERIOD, 52}, {SDL_SCANCODE_SLASH, 53}, {SDL_SCANCODE_RSHIFT, 54},
        {SDL_SCANCODE_KP_MULTIPLY, 55}, {SDL_SCANCODE_LALT, 56}, {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_CAPSLOCK, 58}, {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60}, {SDL_SCANCODE_F3, 61},
        {SDL_SCANCODE_F4, 62}, {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64}, {SDL_SCANCODE_F7, 65},
        {SDL_SCANCODE_F8, 66}, {SDL_SCANCODE_F9, 67}, {SDL_SCANCODE_F10, 68},
        {SDL_SCANCODE_NUMLOCKCLEAR, 69}, {SDL_SCANCODE_SCROLLLOCK, 70}, {SDL_SCANCODE_KP_7, 71},
        {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73}, {SDL_SCANCODE_KP_MINUS, 74},
        {SDL_SCANCODE_KP_4, 75}, {SDL_SCANCODE_KP_5, 76}, {SDL_SCANCODE_KP_6, 77},
        {SDL_SCANCODE_KP_PLUS, 78}, {SDL_SCANCODE_KP_1, 79}, {SDL_SCANCODE_KP_2, 80},
        {SDL_SCANCODE_KP_3, 81}, {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_PERIOD, 83},
        {SDL_SCANCODE_NONUSBACKSLASH, 86}, {SDL_SCANCODE_F11, 87}, {SDL_SCANCODE_F12, 88},
        {SDL_SCANCODE_KP_EQUALS, 89}, {SDL_SCANCODE_F13, 100}, {SDL_SCANCODE_F14, 101},
        {SDL_SCANCODE_F15, 102}, {SDL_SCANCODE_F16, 103}, {SDL_SCANCODE_F17, 104},
        {SDL_SCANCODE_F18, 105}, {SDL_SCANCODE_F19, 106}, {SDL_SCANCODE_F20, 107},
        {SDL_SCANCODE_F21, 108}, {SDL_SCANCODE_F22, 109}, {SDL_SCANCODE_F23, 110},
        {SDL_SCANCODE_INTERNATIONAL2, 112}, {SDL_SCANCODE_INTERNATIONAL1, 115},
        {SDL_SCANCODE_F24, 118}, {SDL_SCANCODE_INTERNATIONAL4, 121}, {SDL_SCANCODE_INTERNATIONAL5, 123},
        {SDL_SCANCODE_INTERNATIONAL3, 125},
        // Extended keys.
        {SDL_SCANCODE_KP_ENTER, 28}, {SDL_SCANCODE_RCTRL, 29}, {SDL_SCANCODE_KP_DIVIDE, 53},
        {SDL_SCANCODE_PRINTSCREEN, 55}, {SDL_SCANCODE_RALT, 56}, {SDL_SCANCODE_PAUSE, 69},
        {SDL_SCANCODE_HOME, 71}, {SDL_SCANCODE_UP, 72}, {SDL_SCANCODE_PAGEUP, 73},
        {SDL_SCANCODE_LEFT, 75}, {SDL_SCANCODE_RIGHT, 77}, {SDL_SCANCODE_END, 79},
        {SDL_SCANCODE_DOWN, 80}, {SDL_SCANCODE_PAGEDOWN, 81}, {SDL_SCANCODE_INSERT, 82},
        {SDL_SCANCODE_DELETE, 83}, {SDL_SCANCODE_LGUI, 91}, {SDL_SCANCODE_RGUI, 92},
        {SDL_SCANCODE_APPLICATION, 93},
    };
    for (const auto& r : table)
        if (r.sdl == sc) return r.pc;
    return 0;
}

// The character of a key symbol, 0 for keys that type none.
uint32_t char_of_sym(SDL_Keycode k)
{
    if (k & SDLK_SCANCODE_MASK) return 0;
    if (k < 32 || k == 127) return 0;
    return static_cast<uint32_t>(k);
}

int mods_from_sdl(Uint16 m)
{
    int r = 0;
    if (m & KMOD_SHIFT) r |= mod_shift;
    if (m & KMOD_CTRL) r |= mod_ctrl;
    if (m & KMOD_ALT) r |= mod_alt;
    return r;
}

// The next character of a zero-ended text and the bytes it takes (0 at the
// end); a byte that begins no character is typed as the replacement
// character, alone.
int utf8_decode(const char* s, uint32_t* out)
{
    if (!*s) return 0;
    const int n = utf8_char(s, s + 4, out);
    if (n > 0) return n;
    *out = 0xFFFD;
    return 1;
}

// The X server's time of a mouse button's press (buttons 1 to 3 of X, as
// numbered here: 0 left, 1 right, 2 middle) that a window-system event
// tells; false for every other event, and for a press that carries no time
// (one another client sent, stamped CurrentTime, 0).
bool x_press_time(const SDL_Event& se, int* button, uint32_t* ms)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (se.type != SDL_SYSWMEVENT || !se.syswm.msg || se.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = se.syswm.msg->msg.x11.event;
    if (x.type != ButtonPress || x.xbutton.time == 0) return false;
    switch (x.xbutton.button) {
    case 1: *button = 0; break;
    case 3: *button = 1; break;
    case 2: *button = 2; break;
    default: return false;  // wheel steps and side buttons
    }
    *ms = static_cast<uint32_t>(x.xbutton.time);
    return true;
#else
    (void)se;
    (void)button;
    (void)ms;
    return false;
#endif
}

// Of the window system's own events only the presses whose time is told
// stay in SDL's queue, each just before SDL's event of the same press: the
// rest would fill the queue and end the frame's wait for input for nothing.
int SDLCALL keep_press_times(void*, SDL_Event* se)
{
    int button = 0;
    uint32_t ms = 0;
    return se->type != SDL_SYSWMEVENT || x_press_time(*se, &button, &ms);
}

// The X server's time of the press of each button that SDL's event of the
// press has not yet come for (0 none).  SDL tells a press to the program
// right after the window system's event of it, at most with the pointer's
// move into the window and the window's own events between; anything else
// in between means SDL kept the press to itself (a click that only brought
// the window to the front), and its time is dropped.
uint32_t g_press_x_ms[3] = {};
}  // namespace

bool video_init()
{
    if (g_video) return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A display server that is busy (for example still tearing down a client
    // that was killed) can refuse a connection for a moment: try a few times.
    int tries = 0;
    while (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (++tries >= 5) {
            std::fprintf(stderr, "video start failed: %s\n", SDL_GetError());
            return false;
        }
        sleep_ms(400);
    }
    // SDL falls back to its offscreen (or dummy) driver when no display can
    // be opened; those are only taken when the caller names them.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strstr(asked, driver))) {
        std::fprintf(stderr, "video start failed: no display\n");
        SDL_Quit();
        return false;
    }
    SDL_StartTextInput();
    g_video = true;
    // On X the time of each press is the X server's, read from the window
    // system's event of it (SDL stamps its own events when it takes them,
    // which is late when the program was busy).  Another video driver tells
    // no such time: its presses carry SDL's.
    if (press_times_from_window_system()) {
        SDL_SetEventFilter(keep_press_times, nullptr);
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    return true;
}

void video_quit()
{
    if (!g_video) return;
    SDL_Quit();
    g_video = false;
}

bool have_display() { return g_video; }

int monitor_count() { return g_video ? SDL_GetNumVideoDisplays() : 0; }

bool monitor_mode(int monitor, display_mode* out)
{
    if (!g_video) return false;
    SDL_DisplayMode m;
    SDL_Rect r;
    if (SDL_GetCurrentDisplayMode(monitor, &m) != 0) return false;
    if (SDL_GetDisplayBounds(monitor, &r) != 0) r = SDL_Rect{0, 0, m.w, m.h};
    out->left = r.x;
    out->top = r.y;
    out->width = m.w;
    out->height = m.h;
    out->bits = SDL_BITSPERPIXEL(m.format);
    if (out->bits < 24) out->bits = 24;
    out->refresh = m.refresh_rate ? m.refresh_rate : 60;
    return true;
}

std::string monitor_name(int monitor)
{
    const char* n = g_video ? SDL_GetDisplayName(monitor) : nullptr;
    return n ? n : "";
}

bool monitor_set_mode(int monitor, const display_mode& mode)
{
    // Mode switches happen through a full-screen window (window_set_fullscreen);
    // here we only check that the monitor offers the mode.
    if (!g_video) return false;
    int n = SDL_GetNumDisplayModes(monitor);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(monitor, i, &m) != 0) continue;
        if (m.w == mode.width && m.h == mode.height && (int)SDL_BITSPERPIXEL(m.format) == mode.bits &&
            m.refresh_rate == mode.refresh)
            return true;
    }
    return false;
}

void monitor_restore_mode(int) {}

bool monitor_modes(int monitor, std::vector<display_mode>* out)
{
    out->clear();
    if (!g_video) return false;
    SDL_Rect r;
    if (SDL_GetDisplayBounds(monitor, &r) != 0) r = SDL_Rect{0, 0, 0, 0};
    int n = SDL_GetNumDisplayModes(monitor);
    if (n < 0) return false;
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(monitor, i, &m) != 0) continue;
        display_mode d;
        d.left = r.x;
        d.top = r.y;
        d.width = m.w;
        d.height = m.h;
        d.bits = SDL_BITSPERPIXEL(m.format);
        d.refresh = m.refresh_rate;
        out->push_back(d);
    }
    return true;
}

window_id window_create(const window_params& p)
{
    if (!g_video) return nullptr;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, p.depth_bits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, p.multisample > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, p.multisample);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, p.srgb ? 1 : 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!p.framed) flags |= SDL_WINDOW_BORDERLESS;
    if (p.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (p.fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
    int x = p.x == pos_centred ? (int)SDL_WINDOWPOS_CENTERED : p.x;
    int y = p.y == pos_centred ? (int)SDL_WINDOWPOS_CENTERED : p.y;
    SDL_Window* w = SDL_CreateWindow(p.title, x, y, p.width, p.height, flags);
    if (!w) std::fprintf(stderr, "window creation failed: %s\n", SDL_GetError());
    return w;
}

std::string last_error()
{
    const char* e = SDL_GetError();
    return e ? e : "";
}

void window_destroy(window_id w)
{
    if (w) SDL_DestroyWindow(static_cast<SDL_Window*>(w));
}

void window_set_title(window_id w, const char* title)
{
    if (w) SDL_SetWindowTitle(static_cast<SDL_Window*>(w), title);
}

void window_set_framed(window_id w, bool framed)
{
    if (w) SDL_SetWindowBordered(static_cast<SDL_Window*>(w), framed ? SDL_TRUE : SDL_FALSE);
}

void window_set_fullscreen(window_id w, bool on)
{
    if (w) SDL_SetWindowFullscreen(static_cast<SDL_Window*>(w), on ? SDL_WINDOW_FULLSCREEN : 0);
}

void window_move(window_id w, int x, int y, int width, int height)
{
    if (!w) return;
    SDL_Window* s = static_cast<SDL_Window*>(w);
    SDL_SetWindowPosition(s, x, y);
    SDL_SetWindowSize(s, width, height);
}

void window_resize(window_id w, int width, int height)
{
    if (w) SDL_SetWindowSize(static_cast<SDL_Window*>(w), width, height);
}

void window_client_size(window_id w, int* width, int* height)
{
    int a = 0, b = 0;
    if (w) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(w), &a, &b);
    if (width) *width = a;
    if (height) *height = b;
}

void window_show(window_id w)
{
    if (w) SDL_ShowWindow(static_cast<SDL_Window*>(w));
}

uint32_t window_numeric_id(window_id w)
{
    if (!w) return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(w), &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return static_cast<uint32_t>(info.info.x11.window);
#endif
    return SDL_GetWindowID(static_cast<SDL_Window*>(w));
}

void window_set_min_size(window_id w, int width, int height)
{
    if (w) SDL_SetWindowMinimumSize(static_cast<SDL_Window*>(w), width, height);
}

gl_context gl_create_context(window_id w, gl_context share)
{
    if (!w) return nullptr;
    SDL_Window* s = static_cast<SDL_Window*>(w);
    if (share) {
        SDL_GL_MakeCurrent(s, static_cast<SDL_GLContext>(share));
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    } else {
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    }
    SDL_GLContext c = SDL_GL_CreateContext(s);
    if (!c) std::fprintf(stderr, "OpenGL context creation failed: %s\n", SDL_GetError());
    return c;
}

bool gl_make_current(window_id w, gl_context c)
{
    return SDL_GL_MakeCurrent(static_cast<SDL_Window*>(w), static_cast<SDL_GLContext>(c)) == 0;
}

void gl_delete_context(gl_context c)
{
    if (c) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(c));
}

gl_context gl_current_context() { return SDL_GL_GetCurrentContext(); }

window_id gl_current_window() { return SDL_GL_GetCurrentWindow(); }

void gl_swap(window_id w)
{
    if (w) SDL_GL_SwapWindow(static_cast<SDL_Window*>(w));
}

bool gl_set_swap_interval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

void* gl_proc_address(const char* name) { return SDL_GL_GetProcAddress(name); }

int gl_attribute(const char* name)
{
    // Sizes and samples of the current context's framebuffer, as OpenGL
    // itself reports them (0 for a buffer it does not have).
    struct { const char* n; GLenum e; } sizes[] = {
        {"red", 0x0D52}, {"green", 0x0D53}, {"blue", 0x0D54}, {"alpha", 0x0D55}, {"depth", 0x0D56},
        {"stencil", 0x0D57}, {"sample_buffers", 0x80A8}, {"samples", 0x80A9}};
    for (auto& t : sizes) {
        if (std::strcmp(t.n, name) == 0) {
            if (!SDL_GL_GetCurrentContext()) return -1;
            GLint v = 0;
            glGetIntegerv(t.e, &v);
            return v;
        }
    }
    struct { const char* n; SDL_GLattr a; } table[] = {
        {"srgb", SDL_GL_FRAMEBUFFER_SRGB_CAPABLE}, {"double_buffer", SDL_GL_DOUBLEBUFFER}};
    for (auto& t : table) {
        if (std::strcmp(t.n, name) == 0) {
            int v = 0;
            if (SDL_GL_GetAttribute(t.a, &v) != 0) return -1;
            return v;
        }
    }
    return -1;
}

namespace {
bool has_word(const std::string& list, const char* word)
{
    size_t n = std::strlen(word);
    for (size_t at = list.find(word); at != std::string::npos; at = list.find(word, at + 1)) {
        bool start = at == 0 || list[at - 1] == ' ';
        bool end = at + n == list.size() || list[at + n] == ' ';
        if (start && end) return true;
    }
    return false;
}

}  // namespace

bool press_times_from_window_system()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = g_video ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver && std::strcmp(driver, "x11") == 0;
#else
    return false;
#endif
}

gl_binding_info gl_binding_query(window_id w)
{
    gl_binding_info info;
    if (!g_video || !w) return info;
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
#if defined(SDL_VIDEO_DRIVER_X11)
    if (driver && std::strcmp(driver, "x11") == 0 && SDL_GetWindowWMInfo(static_cast<SDL_Window*>(w), &wm) &&
        wm.subsystem == SDL_SYSWM_X11) {
        using query_fn = const char* (*)(void*, int);
        auto query = reinterpret_cast<query_fn>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
        const char* ext = query ? query(wm.info.x11.display, 0) : nullptr;
        if (ext) info.extensions = ext;
        info.multisample = has_word(info.extensions, "GLX_ARB_multisample");
        info.swap_control = has_word(info.extensions, "GLX_EXT_swap_control") ||
                            has_word(info.extensions, "GLX_MESA_swap_control") ||
                            has_word(info.extensions, "GLX_SGI_swap_control");
        return info;
    }
#endif
    // EGL (the offscreen driver): sample buffers and the swap interval are
    // part of EGL itself.
    using display_fn = void* (*)();
    using string_fn = const char* (*)(void*, int);
    auto current = reinterpret_cast<display_fn>(SDL_GL_GetProcAddress("eglGetCurrentDisplay"));
    auto query = reinterpret_cast<string_fn>(SDL_GL_GetProcAddress("eglQueryString"));
    if (current && query) {
        const char* ext = query(current(), 0x3055 /* EGL_EXTENSIONS */);
        if (ext) info.extensions = ext;
        info.multisample = true;
        info.swap_control = true;
    }
    return info;
}

int pump_events(int timeout_ms, void (*handler)(const event&, void*), void* user)
{
    int delivered = 0;
    if (g_quit_signal.exchange(0)) {
        event e;
        e.type = ev_quit;
        handler(e, user);
        ++delivered;
    }
    if (!g_video) {
        if (timeout_ms > 0 && !delivered) sleep_ms(timeout_ms);
        return delivered;
    }
    SDL_Event se;
    bool have = timeout_ms > 0 && !delivered ? SDL_WaitEventTimeout(&se, timeout_ms) != 0
                                             : SDL_PollEvent(&se) != 0;
    std::string key_text_rest;  // characters a key press typed beyond its first
    while (have) {
        event e;
        e.made_clock = se.common.timestamp ? made_by_sdl : made_none;
        e.made_ms = se.common.timestamp;
        if (se.type != SDL_SYSWMEVENT && se.type != SDL_WINDOWEVENT && se.type != SDL_MOUSEMOTION &&
            se.type != SDL_MOUSEBUTTONDOWN)
            g_press_x_ms[0] = g_press_x_ms[1] = g_press_x_ms[2] = 0;
        switch (se.type) {
        case SDL_SYSWMEVENT: {
            int button = 0;
            uint32_t ms = 0;
            if (x_press_time(se, &button, &ms)) g_press_x_ms[button] = ms;
            break;
        }
        case SDL_QUIT:
            // With SDL's own signal handlers off, this is a request from the
            // desktop (the last window closed, a log-out): a close request
            // like the window's close box, which may ask first.
            e.type = ev_close;
            break;
        case SDL_WINDOWEVENT:
            e.window = SDL_GetWindowFromID(se.window.windowID);
            switch (se.window.event) {
            case SDL_WINDOWEVENT_EXPOSED: e.type = ev_expose; break;
            case SDL_WINDOWEVENT_CLOSE: e.type = ev_close; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                e.type = ev_resize;
                e.width = se.window.data1;
                e.height = se.window.data2;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = ev_focus_gained; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: e.type = ev_focus_lost; break;
            default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            e.type = ev_mouse_move;
            e.window = SDL_GetWindowFromID(se.motion.windowID);
            e.x = se.motion.x;
            e.y = se.motion.y;
            e.mods = g_mods_in_order;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            e.type = se.type == SDL_MOUSEBUTTONDOWN ? ev_mouse_down : ev_mouse_up;
            e.window = SDL_GetWindowFromID(se.button.windowID);
            e.x = se.button.x;
            e.y = se.button.y;
            e.clicks = se.button.clicks;
            e.button = se.button.button == SDL_BUTTON_LEFT ? 0 : se.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            e.mods = g_mods_in_order;
            if (se.type == SDL_MOUSEBUTTONDOWN) {
                if (g_press_x_ms[e.button] && se.button.which != SDL_TOUCH_MOUSEID &&
                    se.button.button <= SDL_BUTTON_RIGHT) {
                    e.made_clock = made_by_window_system;
                    e.made_ms = g_press_x_ms[e.button];
                }
                g_press_x_ms[0] = g_press_x_ms[1] = g_press_x_ms[2] = 0;
            }
            break;
        case SDL_MOUSEWHEEL:
            e.type = ev_mouse_wheel;
            e.window = SDL_GetWindowFromID(se.wheel.windowID);
            e.wheel = se.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -se.wheel.y : se.wheel.y;
            e.wheel_delta = static_cast<int>((se.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -se.wheel.preciseY
                                                                                            : se.wheel.preciseY) *
                                             120.0f);
            SDL_GetMouseState(&e.x, &e.y);
            e.mods = g_mods_in_order;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.type = se.type == SDL_KEYDOWN ? ev_key_down : ev_key_up;
            e.window = SDL_GetWindowFromID(se.key.windowID);
            e.vk = vk_from_sdl(se.key.keysym.sym);
            e.scan = pc_scan_from_sdl(se.key.keysym.scancode);
            e.sym = char_of_sym(se.key.keysym.sym);
            e.repeat = se.key.repeat != 0;
            // The state after this key (a modifier key's own press or
            // release included).
            e.mods = mods_from_sdl(se.key.keysym.mod);
            g_mods_in_order = e.mods;
            if (se.type == SDL_KEYDOWN) {
                // The text a press types comes as the next event: the key
                // event carries its first character, the rest follows as
                // character events.  With text input on, every typed
                // character comes as text: a press without it typed nothing.
                e.typed_told = SDL_IsTextInputActive() == SDL_TRUE;
                SDL_Event te;
                if (SDL_PeepEvents(&te, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                    te.type == SDL_TEXTINPUT &&
                    SDL_PeepEvents(&te, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) {
                    uint32_t c = 0;
                    int n = utf8_decode(te.text.text, &c);
                    if (n > 0) {
                        e.ch = c;
                        key_text_rest = te.text.text + n;
                    }
                }
            }
            break;
        case SDL_TEXTINPUT: {
            const char* s = se.text.text;
            int n;
            uint32_t c;
            while ((n = utf8_decode(s, &c)) > 0) {
                event ce;
                ce.type = ev_char;
                ce.ch = c;
                ce.made_clock = e.made_clock;
                ce.made_ms = e.made_ms;
                handler(ce, user);
                ++delivered;
                s += n;
            }
            break;
        }
        default:
            break;
        }
        if (e.type != ev_none) {
            handler(e, user);
            ++delivered;
        }
        if (!key_text_rest.empty()) {
            const char* t = key_text_rest.c_str();
            int n;
            uint32_t c;
            while ((n = utf8_decode(t, &c)) > 0) {
                event ce;
                ce.type = ev_char;
                ce.ch = c;
                ce.made_clock = e.made_clock;
                ce.made_ms = e.made_ms;
                handler(ce, user);
                ++delivered;
                t += n;
            }
            key_text_rest.clear();
        }
        have = SDL_PollEvent(&se) != 0;
    }
    return delivered;
}

bool key_is_down(int vk)
{
    if (!g_video) return false;
    int n = 0;
    const Uint8* state = SDL_GetKeyboardState(&n);
    for (int sc = 0; sc < n; ++sc)
        if (state[sc] && vk_from_sdl(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc))) == vk) return true;
    return false;
}

int mouse_double_click_ms() { return 500; }

void cursor_show(bool visible)
{
    if (g_video) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void cursor_set_arrow()
{
    if (g_video) SDL_SetCursor(SDL_GetDefaultCursor());
}

bool caps_lock_on()
{
    return g_video && ((SDL_GetModState() & KMOD_CAPS) != 0 || key_is_down(0x14));
}

void install_quit_signals()
{
    std::signal(SIGTERM, on_quit_signal);
    std::signal(SIGINT, on_quit_signal);
    // Closing the terminal the program was started from.
    std::signal(SIGHUP, on_quit_signal);
}

void stop_until_continued()
{
    // Pumping the events flushes the connection to the display, so the last
    // swapped picture has reached it before the process stands still.
    if (g_video) SDL_PumpEvents();
    std::raise(SIGSTOP);
}

void set_message_box_silent(bool silent) { g_silent_boxes = silent; }

void message_box(const char* title, const char* text)
{
    std::fprintf(stderr, "%s: %s\n", title, text);
    if (g_silent_boxes || !g_video) return;
    // Drivers without a screen have no message box of their own, and SDL's
    // fallback starts a helper program that has no display to show it on.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text, nullptr);
}

void beep()
{
    std::fputc('\a', stderr);
}

bool clipboard_get(std::string* text)
{
    if (!g_video || !SDL_HasClipboardText()) return false;
    char* s = SDL_GetClipboardText();
    if (!s) return false;
    *text = s;
    SDL_free(s);
    return true;
}

bool clipboard_set(const std::string& text)
{
    return g_video && SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace plat
