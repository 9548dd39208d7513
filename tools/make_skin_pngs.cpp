// Paints the widget skin images of "Resources/bitmaps/interface/": the
// scroll-bar buttons, tracks and thumbs, the scroll-bar corner, the section
// triangle, the splitter bars and the eight skin colours of "palette.png".
// Cells count from the image's bottom-left (rows bottom-up, as the texture
// is loaded); bars are 16 points thick.
//
// Usage: make_skin_pngs <folder> [--ident]
// With --ident every cell of every image is painted as a 3 x 3 grid of flat
// identification colours, one per third of the cell (the thirds the drawing
// code keeps as borders: round(size / 3) at each end), for drawing tests:
// red = 40 + 80 x column third, green = 40 + 80 x row third,
// blue = 60 + 40 x cell number (row x columns + column), alpha 255.  The
// identification set also holds "cells_24x48.png", a 24 x 48 image of 1 x 2
// cells, and "palette.png" as painted normally.
#include "rgba_image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace tool_image;

namespace {

// The look, matching the interface atlas: light blue-grey bars with a dark
// slate outline, dark ink for arrows.
const rgba track_fill{214, 220, 228, 255}, track_edge{150, 160, 174, 255};
const rgba knob_light{246, 248, 251, 255}, knob_dark{204, 212, 222, 255}, knob_edge{96, 110, 130, 255};
const rgba pressed_light{170, 190, 214, 255}, pressed_dark{132, 156, 186, 255};
const rgba ink{28, 38, 51, 255}, accent{47, 111, 176, 255};
const rgba grip{150, 160, 174, 255};

// The eight skin colours (the program holds the same ones for a missing
// palette image): 0 selected-row fill, 1 hovered-row fill, 2 selected-row
// text, 3 text and titles, 4 dimmed text, 5 and 6 instrument outlines,
// 7 the text of fixed cells.
const rgba skin_colours[8] = {{47, 111, 176, 255}, {170, 200, 235, 255}, {255, 255, 255, 255}, {16, 22, 30, 255},
                              {84, 92, 104, 255},  {232, 132, 24, 255},  {40, 168, 64, 255},   {128, 36, 28, 255}};

// A box with a one-pixel outline and a gradient across (vertical = the
// gradient runs left to right, for a vertical bar) or up.
void box(image& im, int x0, int y0, int x1, int y1, rgba a, rgba b, rgba edge, bool across)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            bool border = x == x0 || x == x1 - 1 || y == y0 || y == y1 - 1;
            // Rounded look: the four corner pixels are left transparent.
            bool corner = (x == x0 || x == x1 - 1) && (y == y0 || y == y1 - 1);
            if (corner) continue;
            float t = across ? static_cast<float>(x - x0) / std::max(1, x1 - x0 - 1)
                             : static_cast<float>(y - y0) / std::max(1, y1 - y0 - 1);
            im.set(x, y, border ? edge : mix(a, b, t));
        }
}

// A filled triangle, anti-aliased by 4 x 4 supersampling, over what is there.
void triangle(image& im, float ax, float ay, float bx, float by, float cx, float cy, rgba c)
{
    auto edge = [](float px, float py, float qx, float qy, float x, float y) {
        return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    float area = edge(ax, ay, bx, by, cx, cy);
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float fx = x + (sx + 0.5f) / 4, fy = y + (sy + 0.5f) / 4;
                    float e0 = edge(ax, ay, bx, by, fx, fy), e1 = edge(bx, by, cx, cy, fx, fy),
                          e2 = edge(cx, cy, ax, ay, fx, fy);
                    if (area > 0 ? (e0 >= 0 && e1 >= 0 && e2 >= 0) : (e0 <= 0 && e1 <= 0 && e2 <= 0)) ++inside;
                }
            if (!inside) continue;
            rgba under = im.get(x, y);
            if (under.a == 0) im.set(x, y, {c.r, c.g, c.b, c.a * inside / 16});
            else im.set(x, y, mix(under, c, inside / 16.0f));
        }
}

// An arrow inside the 16 x 16 cell at (x0, y0): 0 down, 1 up, 2 left, 3 right.
void arrow(image& im, int x0, int y0, int direction)
{
    const float cx = x0 + 8.0f, cy = y0 + 8.0f;
    switch (direction) {
    case 0: triangle(im, cx - 4, cy + 2.5f, cx + 4, cy + 2.5f, cx, cy - 2.5f, ink); break;
    case 1: triangle(im, cx - 4, cy - 2.5f, cx + 4, cy - 2.5f, cx, cy + 2.5f, ink); break;
    case 2: triangle(im, cx + 2.5f, cy - 4, cx + 2.5f, cy + 4, cx - 2.5f, cy, ink); break;
    default: triangle(im, cx - 2.5f, cy - 4, cx - 2.5f, cy + 4, cx + 2.5f, cy, ink); break;
    }
}

// ---------------------------------------------------------------- the images

image scroll_btn_v()
{
    image im(32, 32);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            int x0 = col * 16, y0 = row * 16;
            bool pressed = col == 1;
            box(im, x0, y0, x0 + 16, y0 + 16, pressed ? pressed_dark : knob_light, pressed ? pressed_light : knob_dark,
                knob_edge, true);
            arrow(im, x0, y0, row == 0 ? 0 : 1);
        }
    return im;
}

image scroll_btn_h()
{
    image im(32, 32);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            int x0 = col * 16, y0 = row * 16;
            bool pressed = row == 1;
            box(im, x0, y0, x0 + 16, y0 + 16, pressed ? pressed_light : knob_dark, pressed ? pressed_dark : knob_light,
                knob_edge, false);
            arrow(im, x0, y0, col == 0 ? 2 : 3);
        }
    return im;
}

// The track and the thumb of a bar along one axis, painted in a cell of
// 16 across by 30 along.  The thumb's middle third is the same at every
// step along the bar (the drawing repeats it), and so is the track.
void bar_cell(image& im, int x0, int y0, bool vertical, bool thumb)
{
    auto put = [&](int across, int along, rgba c) {
        if (vertical) im.set(x0 + across, y0 + along, c);
        else im.set(x0 + along, y0 + across, c);
    };
    for (int along = 0; along < 30; ++along)
        for (int across = 0; across < 16; ++across) {
            if (!thumb) {
                bool edge = across == 0 || across == 15;
                put(across, along, edge ? track_edge : mix(track_fill, track_edge, across < 3 ? 0.25f : 0.0f));
                continue;
            }
            // The thumb: 2 points of track at each side, rounded ends.
            if (across < 2 || across > 13) {
                put(across, along, track_fill);
                continue;
            }
            bool end = along == 0 || along == 29;
            bool side = across == 2 || across == 13;
            if (end && side) {
                put(across, along, track_fill);
                continue;
            }
            float t = (across - 2) / 11.0f;
            rgba c = (end || side) ? knob_edge : mix(knob_light, knob_dark, vertical ? t : 1 - t);
            // Grip ridges across the middle third run along the bar.
            if (!end && !side && along >= 10 && along < 20 && (across == 5 || across == 8 || across == 11)) c = grip;
            put(across, along, c);
        }
}

image scrollbar_v()
{
    image im(32, 30);
    bar_cell(im, 0, 0, true, false);
    bar_cell(im, 16, 0, true, true);
    return im;
}

image scrollbar_h()
{
    image im(30, 32);
    bar_cell(im, 0, 0, false, false);
    bar_cell(im, 0, 16, false, true);
    return im;
}

image scrollbar_corner()
{
    image im(16, 16);
    im.fill(0, 0, 16, 16, track_fill);
    for (int i = 0; i < 16; ++i) {
        im.set(i, 15, track_edge);
        im.set(0, i, track_edge);
    }
    return im;
}

// Rows from the bottom: 0 open (pointing down), 1 open highlighted,
// 2 closed (pointing right), 3 closed highlighted.
image section_disclosure()
{
    image im(12, 48);
    for (int row = 0; row < 4; ++row) {
        const float y0 = row * 12.0f;
        const rgba c = (row % 2) ? accent : ink;
        if (row < 2) triangle(im, 1.5f, y0 + 9, 10.5f, y0 + 9, 6, y0 + 2.5f, c);
        else triangle(im, 3, y0 + 1.5f, 3, y0 + 10.5f, 9.5f, y0 + 6, c);
    }
    return im;
}

// The splitter bars: 6 thick, with a grip of three ridges in the middle.
image splitter(bool vertical_bar)
{
    const int w = vertical_bar ? 6 : 32, h = vertical_bar ? 32 : 6;
    image im(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int across = vertical_bar ? x : y;
            rgba c = (across == 0 || across == 5) ? knob_edge : mix(knob_light, knob_dark, (across - 1) / 3.0f);
            im.set(x, y, c);
        }
    return im;
}

image palette()
{
    image im(64, 64);
    for (int k = 0; k < 8; ++k) im.fill(0, k * 8, 64, k * 8 + 8, skin_colours[k]);
    return im;
}

// ---------------------------------------------------------------- identification

int third(int size) { return static_cast<int>(std::floor(size / 3.0 + 0.5)); }

image ident(int w, int h, int cols, int rows)
{
    image im(w, h);
    const int cw = w / cols, ch = h / rows;
    const int bx = third(cw), by = third(ch);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x) {
                    int tx = x < bx ? 0 : (x >= cw - bx ? 2 : 1);
                    int ty = y < by ? 0 : (y >= ch - by ? 2 : 1);
                    im.set(col * cw + x, row * ch + y, {40 + 80 * tx, 40 + 80 * ty, 60 + 40 * (row * cols + col), 255});
                }
    return im;
}

bool save(const image& im, const std::string& folder, const char* name)
{
    std::string path = folder + "/" + name;
    if (im.save(path)) return true;
    std::fprintf(stderr, "make_skin_pngs: cannot write %s\n", path.c_str());
    return false;
}

// ---------------------------------------------------------------- table images

const rgba paper{252, 253, 255, 255}, grey_ink{150, 156, 166, 255}, white{255, 255, 255, 255};

// A ring (or a filled disc with inner 0) about (cx, cy), 4 x 4 supersampled.
void ring(image& im, float cx, float cy, float rx, float ry, float inner, rgba c)
{
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float dx = (x + (sx + 0.5f) / 4 - cx) / rx, dy = (y + (sy + 0.5f) / 4 - cy) / ry;
                    float d = dx * dx + dy * dy;
                    if (d <= 1 && d >= inner * inner) ++inside;
                }
            if (!inside) continue;
            rgba under = im.get(x, y);
            if (under.a == 0) im.set(x, y, {c.r, c.g, c.b, c.a * inside / 16});
            else im.set(x, y, mix(under, c, inside / 16.0f));
        }
}

// Columns closed (pointing right) and open (pointing down); rows normal and
// selected (white, for the selection swatch).
image disclose()
{
    image im(32, 32);
    for (int row = 0; row < 2; ++row) {
        const rgba c = row ? white : ink;
        const float y0 = row * 16.0f;
        triangle(im, 5, y0 + 3.5f, 5, y0 + 12.5f, 11.5f, y0 + 8, c);
        triangle(im, 16 + 3.5f, y0 + 11, 16 + 12.5f, y0 + 11, 16 + 8, y0 + 4.5f, c);
    }
    return im;
}

// Row 0 the edit box, row 1 the fill of an editable cell.
image fill_box()
{
    image im(16, 32);
    box(im, 0, 0, 16, 16, paper, paper, accent, false);
    box(im, 0, 16, 16, 32, track_fill, track_fill, track_edge, false);
    return im;
}

// Icons of 1 x 2 cells: row 0 off, row 1 on.
image option_button()
{
    image im(16, 32);
    for (int row = 0; row < 2; ++row) {
        const int y0 = row * 16;
        box(im, 3, y0 + 3, 13, y0 + 13, paper, knob_dark, knob_edge, false);
        if (row) im.fill(6, y0 + 6, 10, y0 + 10, accent);
    }
    return im;
}

image show_hide()
{
    image im(16, 32);
    // Off: a closed eye (a lid line); on: an open eye with its pupil.
    im.fill(2, 7, 14, 9, grey_ink);
    ring(im, 8, 24, 6.5f, 4, 0.7f, ink);
    ring(im, 8, 24, 2.2f, 2.2f, 0, accent);
    return im;
}

image lock()
{
    image im(16, 32);
    for (int row = 0; row < 2; ++row) {
        const int y0 = row * 16;
        const rgba c = row ? ink : grey_ink;
        box(im, 3, y0 + 2, 13, y0 + 9, c, c, c, false);
        // The shackle: closed over the body when on, lifted aside when off.
        const int sx = row ? 0 : 3;
        im.fill(5 + sx, y0 + 9, 6 + sx, y0 + 13, c);
        im.fill(10 + sx, y0 + (row ? 9 : 11), 11 + sx, y0 + 13, c);
        im.fill(5 + sx, y0 + 13, 11 + sx, y0 + 14, c);
    }
    return im;
}

image link()
{
    image im(16, 32);
    // Off: two rings apart; on: two rings interlocked.
    ring(im, 4.5f, 8, 3.5f, 2.5f, 0.5f, grey_ink);
    ring(im, 11.5f, 8, 3.5f, 2.5f, 0.5f, grey_ink);
    ring(im, 6, 24, 4, 2.8f, 0.55f, ink);
    ring(im, 10, 24, 4, 2.8f, 0.55f, accent);
    return im;
}

// Key-frame buttons of 1 x 4 cells: disabled, normal, hover, pressed; the
// symbol 0 minus, 1 plus, 2 an arrow to the frame.
image keyframe_button(int symbol)
{
    image im(16, 64);
    for (int row = 0; row < 4; ++row) {
        const int y0 = row * 16;
        rgba a = knob_light, b = knob_dark;
        if (row == 0) a = b = track_fill;
        if (row == 2) a = b = paper;
        if (row == 3) a = pressed_light, b = pressed_dark;
        box(im, 1, y0 + 1, 15, y0 + 15, a, b, row == 0 ? track_edge : knob_edge, false);
        const rgba c = row == 0 ? grey_ink : ink;
        if (symbol == 2) {
            triangle(im, 5, y0 + 4, 5, y0 + 12, 11, y0 + 8, c);
        } else {
            im.fill(4, y0 + 7, 12, y0 + 9, c);
            if (symbol == 1) im.fill(7, y0 + 4, 9, y0 + 12, c);
        }
    }
    return im;
}

// The background of pop-up lists, cut in nine slices with a margin of 12.
image pop_list_surface()
{
    image im(36, 36);
    box(im, 0, 0, 36, 36, paper, paper, knob_edge, false);
    im.fill(1, 1, 35, 3, track_fill);
    return im;
}

bool save_table_images(const std::string& folder, bool identification)
{
    bool ok = true;
    if (identification) {
        ok &= save(ident(32, 32, 2, 2), folder, "disclose.png");
        ok &= save(ident(16, 32, 1, 2), folder, "fill_box.png");
        ok &= save(ident(16, 32, 1, 2), folder, "option_button.png");
        ok &= save(ident(16, 32, 1, 2), folder, "show_hide.png");
        ok &= save(ident(16, 32, 1, 2), folder, "lock.png");
        ok &= save(ident(16, 32, 1, 2), folder, "link.png");
        ok &= save(ident(16, 64, 1, 4), folder, "delete_keyframe.png");
        ok &= save(ident(16, 64, 1, 4), folder, "add_keyframe.png");
        ok &= save(ident(16, 64, 1, 4), folder, "goto_keyframe.png");
        ok &= save(ident(36, 36, 1, 1), folder, "pop_list_surface.png");
    } else {
        ok &= save(disclose(), folder, "disclose.png");
        ok &= save(fill_box(), folder, "fill_box.png");
        ok &= save(option_button(), folder, "option_button.png");
        ok &= save(show_hide(), folder, "show_hide.png");
        ok &= save(lock(), folder, "lock.png");
        ok &= save(link(), folder, "link.png");
        ok &= save(keyframe_button(0), folder, "delete_keyframe.png");
        ok &= save(keyframe_button(1), folder, "add_keyframe.png");
        ok &= save(keyframe_button(2), folder, "goto_keyframe.png");
        ok &= save(pop_list_surface(), folder, "pop_list_surface.png");
    }
    return ok;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_skin_pngs <folder> [--ident]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool identification = argc > 2 && std::string(argv[2]) == "--ident";
    bool ok = true;
    if (identification) {
        ok &= save(ident(32, 32, 2, 2), folder, "scroll_btn_v.png");
        ok &= save(ident(32, 32, 2, 2), folder, "scroll_btn_h.png");
        ok &= save(ident(32, 30, 2, 1), folder, "scrollbar_v.png");
        ok &= save(ident(30, 32, 1, 2), folder, "scrollbar_h.png");
        ok &= save(ident(16, 16, 1, 1), folder, "scrollbar_corner.png");
        ok &= save(ident(12, 48, 1, 4), folder, "section_disclosure.png");
        ok &= save(ident(6, 32, 1, 1), folder, "splitter_v.png");
        ok &= save(ident(32, 6, 1, 1), folder, "splitter_h.png");
        ok &= save(ident(24, 48, 1, 2), folder, "cells_24x48.png");
        ok &= save(palette(), folder, "palette.png");
    } else {
        ok &= save(scroll_btn_v(), folder, "scroll_btn_v.png");
        ok &= save(scroll_btn_h(), folder, "scroll_btn_h.png");
        ok &= save(scrollbar_v(), folder, "scrollbar_v.png");
        ok &= save(scrollbar_h(), folder, "scrollbar_h.png");
        ok &= save(scrollbar_corner(), folder, "scrollbar_corner.png");
        ok &= save(section_disclosure(), folder, "section_disclosure.png");
        ok &= save(splitter(true), folder, "splitter_v.png");
        ok &= save(splitter(false), folder, "splitter_h.png");
        ok &= save(palette(), folder, "palette.png");
    }
    ok &= save_table_images(folder, identification);
    return ok ? 0 : 1;
}
