// A stand-in for the program in end-to-end tests of the retained widgets:
// it starts like the program (hl_init) and every frame runs one router over
// a packer root holding a scroll controller over a tall padded panel (left),
// an open section (top) and a splitter (the rest), until the window is
// closed.  Then it prints where it drew the pieces that the test looks for,
// one "check <what> <x> <y> <image> <ix> <iy>" line each (window pixels from
// the bottom-left; the image pixel, from its bottom row, that should show
// there), the section's open flag and the split; after the program's exit
// steps, how many textures and font slots are still held.
// Usage: widgets_probe [options]
#include <cmath>
#include <cstdio>
#include <string>

#include "base/app_state.h"
#include "gui/gui_layout.h"
#include "gui/gui_skin.h"
#include "app/main_loop.h"
#include "app/window_switch.h"
#include "app/startup.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_view.h"
#include "ogl/tman.h"

namespace {
// A leaf of a fixed size that shows nothing of its own.
class blank_leaf : public gui_child_widget {
public:
    blank_leaf(int w, int h, gui_widget* parent_widget) : gui_child_widget(parent_widget), width(w), height(h) {}
    void draw(const gui_rect&, const gui_rect&) override {}
    int mouse_down(const gui_rect&, int, int, int) override { return 0; }
    void mouse_drag(const gui_rect&, int, int, int) override {}
    void mouse_up(const gui_rect&, int, int, int) override {}
    int hover(const gui_rect&, int, int) override { return 0; }
    int mouse_wheel(const gui_rect&, int, int, int) override { return 0; }
    void desired_size(int* w, int* h) override
    {
        *w = width;
        *h = height;
    }
    int width, height;
};

int whole(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
}  // namespace

int main(int argc, char** argv)
{
    std::string options;
    for (int i = 1; i < argc; ++i) options += std::string(options.empty() ? "" : " ") + argv[i];
    const char* args[1] = {options.c_str()};
    hl_init(1, args);
    main_loop_step();
    // The probe draws its own screen as the program's modal screens do: under
    // a window id of the modal range, so the frame draws no design window
    // over it.
    switch_window(991);

    int open = 1;
    float split = 300;
    gui_packer root(skin_table, "", 0);
    gui_scroll_controller scroll(0, 1, 0, "", &root);
    gui_flexi_container panel(scroll.scroller());
    blank_leaf tall(200, 900, &panel);
    gui_disclosure section("Section title", "scrollbar_corner.png", 2, &open, &root);
    blank_leaf inside(300, 60, &section);
    gui_splitter_widget splitter(1, nullptr, nullptr, &split, &root);
    blank_leaf lower(100, 100, &splitter), upper(100, 100, &splitter);
    root.set_packing(0, pack_left);
    root.set_packing(1, pack_top);
    root.set_packing(2, pack_fill);

    // The whole window below the menu bar as the interface atlas draws it
    // (taller than the 18 points a router's default bounds leave it).
    gui_event_router router;
    router.init_rect(&root, {0, 0, window_record.client_w, window_record.client_h - 30});
    while (!app_flags[flag_quit]) {
        OGL_clear_window();
        router.do_frame();
        main_loop_step();
    }

    const int ox = static_cast<int>(window_record.content_x), oy = static_cast<int>(window_record.content_y);
    gui_rect b;
    // The thumb: the middle of its first repeated tile, 4 points in from its
    // left edge; column 1 of "scrollbar_v.png", texel row 15.
    gui_scrollbar* bar = static_cast<gui_scrollbar*>(scroll.children[2]);
    router.widget_bounds(bar, &b);
    gui_scrollbar::geometry g = bar->layout(b);
    std::printf("check thumb %d %d scrollbar_v.png %d %d\n", ox + b.left + 4, oy + whole(g.p1) + 15, 16 + 4, 15);
    // The splitter bar: its middle row, halfway along.
    router.widget_bounds(&splitter, &b);
    const int bar_y = b.bottom + whole(split);
    std::printf("check splitter %d %d splitter_h.png %d %d\n", ox + (b.left + b.right) / 2, oy + bar_y + 3, 16, 3);
    // The triangle: the middle of its 12 x 12 cell, row 0 open, row 2 closed.
    router.widget_bounds(&section, &b);
    const int band = skin_texture_height("scrollbar_corner.png");
    const int cy = b.top - band + band / 2;
    std::printf("check triangle %d %d section_disclosure.png %d %d\n", ox + b.left + 5 + 6, oy + cy, 6,
                open ? 6 : 30);
    std::printf("open %d\nsplit %d\nthumb %d %d\n", open, whole(split), whole(g.p1), whole(g.p2));
    // At exit the program frees every texture and glyph page it made.
    hl_exit(1);
    int textures_left = 0;
    for (TEX_obj* t : tman.slots)
        if (t) ++textures_left;
    std::printf("textures_left %d\nfont_slots_left %d\n", textures_left,
                (OGL_fonts.slots[0] ? 1 : 0) + (OGL_fonts.slots[1] ? 1 : 0));
    std::fflush(stdout);
    return 0;
}
