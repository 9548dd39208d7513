// Paints the interface atlas "Resources/bitmaps/interface.png": a 512 x 512
// RGBA image whose rectangles the interface code cuts its bars, panels,
// sprites, cursors and icons from, addressed in pixels counted from the
// bottom row up.  The text and frame colours of the palette are read from
// single pixels of this image at start-up, so they are painted here too.
//
// Usage: make_interface_png <output.png> [--ident]
// With --ident every piece is painted in flat identification colours (each
// slice of a bar or panel its own colour, each sprite and scroll-bar piece
// too) for tests of the slicing and of the controls' art.
#include "png_out.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {
constexpr int N = 512;

struct rgba {
    int r, g, b, a;
};

struct atlas {
    std::vector<unsigned char> px = std::vector<unsigned char>(N * N * 4, 0);  // row 0 = bottom
    void set(int x, int y, rgba c)
    {
        if (x < 0 || y < 0 || x >= N || y >= N) return;
        unsigned char* p = &px[(static_cast<size_t>(y) * N + x) * 4];
        p[0] = static_cast<unsigned char>(std::clamp(c.r, 0, 255));
        p[1] = static_cast<unsigned char>(std::clamp(c.g, 0, 255));
        p[2] = static_cast<unsigned char>(std::clamp(c.b, 0, 255));
        p[3] = static_cast<unsigned char>(std::clamp(c.a, 0, 255));
    }
    // Paints c over what is there, by its alpha, so that overlapping soft
    // discs (the strokes of a line) add up instead of thinning each other.
    void over(int x, int y, rgba c)
    {
        if (x < 0 || y < 0 || x >= N || y >= N) return;
        const unsigned char* p = &px[(static_cast<size_t>(y) * N + x) * 4];
        float a = c.a / 255.0f, oa = p[3] / 255.0f;
        float out = a + oa * (1 - a);
        if (out <= 0) return;
        auto channel = [&](int nc, int oc) { return static_cast<int>((nc * a + oc * oa * (1 - a)) / out + 0.5f); };
        set(x, y, {channel(c.r, p[0]), channel(c.g, p[1]), channel(c.b, p[2]), static_cast<int>(out * 255 + 0.5f)});
    }
    // Half-open pixel rectangle [x0, x1) x [y0, y1).
    void fill(int x0, int y0, int x1, int y1, rgba c)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) set(x, y, c);
    }
};

rgba mix(rgba a, rgba b, float t)
{
    return {static_cast<int>(a.r + (b.r - a.r) * t + 0.5f), static_cast<int>(a.g + (b.g - a.g) * t + 0.5f),
            static_cast<int>(a.b + (b.b - a.b) * t + 0.5f), static_cast<int>(a.a + (b.a - a.a) * t + 0.5f)};
}

// ---------------------------------------------------------------- the look
// A rounded box with a one-pixel outline, a soft vertical gradient and a
// highlight line under the top edge.  Pixels outside the rounded corners are
// transparent.
void rounded_box(atlas& im, int x0, int y0, int x1, int y1, int radius, rgba top, rgba bottom, rgba edge,
                 bool inset = false)
{
    int w = x1 - x0, h = y1 - y0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance outside the rounded rectangle's corner circles.
            float cx = static_cast<float>(std::clamp(x, radius, w - 1 - radius));
            float cy = static_cast<float>(std::clamp(y, radius, h - 1 - radius));
            float d = std::hypot(x - cx, y - cy);
            if (d > radius + 0.5f) continue;
            float t = h > 1 ? static_cast<float>(y) / (h - 1) : 0;
            rgba c = inset ? mix(top, bottom, t) : mix(bottom, top, t);
            bool border = d > radius - 0.5f || x == 0 || y == 0 || x == w - 1 || y == h - 1;
            if (border) c = edge;
            else if (y == h - 2 && !inset) c = mix(c, {255, 255, 255, 255}, 0.45f);
            else if (y == 1 && inset) c = mix(c, {255, 255, 255, 255}, 0.3f);
            im.set(x0 + x, y0 + y, c);
        }
}

// A filled triangle (for arrows), anti-aliased by 4x4 supersampling.
void triangle(atlas& im, float ax, float ay, float bx, float by, float cx, float cy, rgba c)
{
    int x0 = static_cast<int>(std::floor(std::min({ax, bx, cx}))), x1 = static_cast<int>(std::ceil(std::max({ax, bx, cx})));
    int y0 = static_cast<int>(std::floor(std::min({ay, by, cy}))), y1 = static_cast<int>(std::ceil(std::max({ay, by, cy})));
    auto edge = [](float px, float py, float qx, float qy, float x, float y) {
        return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    float area = edge(ax, ay, bx, by, cx, cy);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float fx = x + (sx + 0.5f) / 4, fy = y + (sy + 0.5f) / 4;
                    float e0 = edge(ax, ay, bx, by, fx, fy), e1 = edge(bx, by, cx, cy, fx, fy),
                          e2 = edge(cx, cy, ax, ay, fx, fy);
                    if (area > 0 ? (e0 >= 0 && e1 >= 0 && e2 >= 0) : (e0 <= 0 && e1 <= 0 && e2 <= 0)) ++inside;
                }
            if (!inside) continue;
            rgba k = c;
            k.a = c.a * inside / 16;
            unsigned char* p = &im.px[(static_cast<size_t>(y) * N + x) * 4];
            if (x < 0 || y < 0 || x >= N || y >= N) continue;
            if (p[3] == 0 || k.a == 255) im.set(x, y, k);
            else im.set(x, y, mix({p[0], p[1], p[2], p[3]}, {c.r, c.g, c.b, 255}, inside / 16.0f));
        }
}

void disc(atlas& im, float cx, float cy, float r, rgba fill, rgba edge)
{
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d > r + 0.5f) continue;
            rgba c = d > r - 1.0f ? edge : fill;
            if (d > r - 0.5f) c.a = static_cast<int>(c.a * (r + 0.5f - d));
            im.over(x, y, c);
        }
}

void line(atlas& im, float x0, float y0, float x1, float y1, float width, rgba c)
{
    int n = static_cast<int>(std::hypot(x1 - x0, y1 - y0) * 3) + 1;
    for (int i = 0; i <= n; ++i) {
        float t = static_cast<float>(i) / n;
        disc(im, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c, c);
    }
}

// Colours of the look.  Bars and panels are painted light: the drawing code
// multiplies them by a palette colour (mostly white).
const rgba panel_top{232, 236, 241, 255}, panel_bottom{212, 218, 226, 255}, panel_edge{120, 132, 148, 255};
const rgba field_top{250, 251, 252, 255}, field_bottom{236, 239, 243, 255}, field_edge{112, 124, 140, 255};
const rgba button_top{246, 248, 250, 255}, button_bottom{204, 212, 222, 255}, button_edge{96, 108, 126, 255};
const rgba title_top{70, 104, 150, 255}, title_bottom{46, 74, 114, 255};
const rgba ink{44, 56, 72, 255};
const rgba accent{52, 110, 178, 255};

// A nine-slice panel tile: a rounded box; with a title band for the window
// frames.
void panel_tile(atlas& im, int sx, int sy, int s, rgba top, rgba bottom, rgba edge, int radius, int title_band,
                rgba band_top = title_top, rgba band_bottom = title_bottom)
{
    // The middle of a panel tile is repeated, so it is painted flat: a
    // gradient would show as bands.
    (void)bottom;
    rounded_box(im, sx, sy, sx + s, sy + s, radius, top, top, edge);
    if (title_band > 0) {
        for (int y = sy + s - title_band; y < sy + s - 1; ++y)
            for (int x = sx + 1; x < sx + s - 1; ++x) {
                unsigned char* p = &im.px[(static_cast<size_t>(y) * N + x) * 4];
                if (p[3] == 0) continue;
                float t = static_cast<float>(y - (sy + s - title_band)) / title_band;
                im.set(x, y, mix(band_bottom, band_top, t));
            }
        for (int x = sx + 1; x < sx + s - 1; ++x) im.set(x, sy + s - title_band - 1, edge);
    }
}

// A horizontal bar strip [sx, sx + len) x [sy, sy + t).
void bar(atlas& im, int sx, int sy, int len, int t, rgba top, rgba bottom, rgba edge, int radius, bool inset = false)
{
    rounded_box(im, sx, sy, sx + len, sy + t, radius, top, bottom, edge, inset);
}

// A vertical bar strip [sx, sx + w) x [sy, sy + len).
void vbar(atlas& im, int sx, int sy, int w, int len, rgba left, rgba right, rgba edge, int radius)
{
    for (int y = 0; y < len; ++y)
        for (int x = 0; x < w; ++x) {
            float cx = static_cast<float>(std::clamp(x, radius, w - 1 - radius));
            float cy = static_cast<float>(std::clamp(y, radius, len - 1 - radius));
            float d = std::hypot(x - cx, y - cy);
            if (d > radius + 0.5f) continue;
            rgba c = mix(left, right, w > 1 ? static_cast<float>(x) / (w - 1) : 0);
            if (d > radius - 0.5f || x == 0 || x == w - 1 || y == 0 || y == len - 1) c = edge;
            im.set(sx + x, sy + y, c);
        }
}

// A sprite cell given by its centre and size.
struct cell {
    int cx, cy, w, h;
    int x0() const { return cx - w / 2; }
    int y0() const { return cy - h / 2; }
    int x1() const { return x0() + w; }
    int y1() const { return y0() + h; }
};

void arrow_cell(atlas& im, cell c, int dir, rgba fg)
{
    // dir 0 up, 1 down, 2 left, 3 right
    rounded_box(im, c.x0(), c.y0(), c.x1(), c.y1(), 3, button_top, button_bottom, button_edge);
    float mx = c.x0() + c.w / 2.0f, my = c.y0() + c.h / 2.0f;
    float a = std::min(c.w, c.h) * 0.28f;
    if (dir == 0) triangle(im, mx - a, my - a * 0.6f, mx + a, my - a * 0.6f, mx, my + a * 0.8f, fg);
    if (dir == 1) triangle(im, mx - a, my + a * 0.6f, mx, my - a * 0.8f, mx + a, my + a * 0.6f, fg);
    if (dir == 2) triangle(im, mx + a * 0.6f, my - a, mx + a * 0.6f, my + a, mx - a * 0.8f, my, fg);
    if (dir == 3) triangle(im, mx - a * 0.6f, my - a, mx + a * 0.8f, my, mx - a * 0.6f, my + a, fg);
}

// A cursor: a curved arrow or straight arrows drawn in dark ink with a
// white outline, on transparent ground.
void outlined_line(atlas& im, float x0, float y0, float x1, float y1)
{
    line(im, x0, y0, x1, y1, 4.0f, {255, 255, 255, 255});
    line(im, x0, y0, x1, y1, 2.0f, {20, 24, 30, 255});
}
void outlined_head(atlas& im, float x, float y, float dx, float dy, float size)
{
    float len = std::hypot(dx, dy);
    dx /= len, dy /= len;
    float px = -dy, py = dx;
    triangle(im, x + dx * size * 1.3f, y + dy * size * 1.3f, x + px * size * 1.2f - dx, y + py * size * 1.2f - dy,
             x - px * size * 1.2f - dx, y - py * size * 1.2f - dy, {255, 255, 255, 255});
    triangle(im, x + dx * size, y + dy * size, x + px * size * 0.8f, y + py * size * 0.8f, x - px * size * 0.8f,
             y - py * size * 0.8f, {20, 24, 30, 255});
}
void rotate_cursor(atlas& im, int x0, int y0, int x1, int y1, int heads)
{
    // heads: 1 left end, 2 right end, 3 both
    float cx = (x0 + x1) / 2.0f, cy = y0 + 4.0f;
    float rx = (x1 - x0) / 2.0f - 5, ry = (y1 - y0) - 10.0f;
    float pa = 0, pb = 0;
    for (int i = 0; i <= 40; ++i) {
        float a = 3.14159f * (0.15f + 0.7f * i / 40.0f);
        float x = cx + rx * std::cos(a), y = cy + ry * std::sin(a);
        if (i) outlined_line(im, pa, pb, x, y);
        pa = x, pb = y;
    }
    if (heads & 2) outlined_head(im, cx + rx * std::cos(0.15f * 3.14159f), cy + ry * std::sin(0.15f * 3.14159f), 0.4f, -1, 5);
    if (heads & 1) outlined_head(im, cx + rx * std::cos(0.85f * 3.14159f), cy + ry * std::sin(0.85f * 3.14159f), -0.4f, -1, 5);
}
void straight_cursor(atlas& im, int x0, int y0, int x1, int y1, bool vertical, int heads)
{
    float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f;
    if (vertical) {
        float a = y0 + 6.0f, b = y1 - 6.0f;
        outlined_line(im, cx, a, cx, b);
        if (heads & 1) outlined_head(im, cx, a, 0, -1, 5);
        if (heads & 2) outlined_head(im, cx, b, 0, 1, 5);
    } else {
        float a = x0 + 6.0f, b = x1 - 6.0f;
        outlined_line(im, a, cy, b, cy);
        if (heads & 1) outlined_head(im, a, cy, -1, 0, 5);
        if (heads & 2) outlined_head(im, b, cy, 1, 0, 5);
    }
}

// ---------------------------------------------------------------- the layout
struct bar_style {
    int cap, len, t, sx, sy;
};
const bar_style bar_styles[] = {
    {10, 100, 26, 1, 487},  {20, 100, 26, 102, 487}, {10, 52, 18, 304, 490}, {10, 52, 18, 304, 463},
    {10, 28, 16, 112, 161}, {10, 28, 16, 83, 161},   {10, 65, 24, 240, 242}, {7, 16, 16, 289, 219},
    {10, 51, 16, 262, 138}, {26, 68, 18, 357, 488},
};
struct panel_style {
    int s, sx, sy;
};
const panel_style panel_styles[] = {
    {100, 1, 358}, {100, 102, 358}, {100, 203, 358}, {100, 304, 358}, {100, 405, 358},
    {68, 1, 289},  {42, 70, 315},   {42, 113, 315},  {44, 440, 12},
};

// The palette samples of start-up: entry character, pixel x, pixel row.
struct sample {
    char entry;
    int x, y;
    rgba colour;
};
const sample samples[] = {
    {'+', 319, 155, {58, 68, 80, 255}},    // window background
    {',', 319, 147, {200, 205, 212, 255}}, // light frame tone
    {'-', 319, 139, {154, 163, 173, 255}}, // mid frame tone
    {'.', 319, 131, {94, 104, 115, 255}},  // dark frame tone
    {'/', 319, 123, {16, 36, 60, 255}},    // pop-up list text
    {'1', 319, 115, {255, 255, 255, 255}}, // active window title
    {'2', 319, 107, {10, 26, 46, 255}},    // selected tab label
    {'3', 319, 99, {74, 85, 98, 255}},     // unselected tab label
    {'4', 319, 91, {28, 38, 51, 255}},     // captions and panel titles
    {'6', 319, 83, {11, 15, 20, 255}},     // values and plain text
    {'7', 319, 75, {122, 32, 32, 255}},    // warnings
    {'8', 319, 67, {32, 36, 42, 255}},     // help text and grabbed parts
    {'5', 395, 115, {47, 111, 176, 255}},  // accent
};

void paint_art(atlas& im)
{
    // Panels: 14 the active window (title band), 15 an inactive one, 16
    // titled panels, 17 the help box, 18 the splash, 19 list boxes, 20 open
    // menus, 21 and 22 spares.
    panel_tile(im, 1, 358, 100, {226, 231, 237, 255}, {208, 214, 222, 255}, {72, 84, 100, 255}, 6, 22);
    panel_tile(im, 102, 358, 100, {226, 231, 237, 255}, {208, 214, 222, 255}, {100, 110, 124, 255}, 6, 22,
               {140, 150, 164, 255}, {118, 128, 142, 255});
    panel_tile(im, 203, 358, 100, panel_top, panel_bottom, panel_edge, 8, 0);
    panel_tile(im, 304, 358, 100, {255, 250, 222, 255}, {246, 238, 200, 255}, {150, 136, 90, 255}, 6, 0);
    panel_tile(im, 405, 358, 100, {132, 146, 164, 255}, {96, 110, 130, 255}, {44, 54, 68, 255}, 8, 0);
    panel_tile(im, 1, 289, 68, {252, 253, 254, 255}, {244, 246, 249, 255}, field_edge, 3, 0);
    panel_tile(im, 70, 315, 42, {246, 248, 250, 255}, {232, 236, 241, 255}, {96, 108, 126, 255}, 3, 0);
    panel_tile(im, 113, 315, 42, panel_top, panel_bottom, panel_edge, 8, 0);
    panel_tile(im, 440, 12, 44, panel_top, panel_bottom, panel_edge, 6, 0);

    // Bars: 1 menu bar, 2 tab rows and window bar, 3 buttons, 4 pushed
    // buttons, 5 and 6 progress track and fill, 7 and 8 spares, 9 fields,
    // 10 pop-up list buttons.
    bar(im, 1, 487, 100, 25, {244, 246, 249, 255}, {216, 222, 230, 255}, {120, 132, 148, 255}, 2);
    // The tab band: its lowest 4 rows are left clear, so that a caption
    // standing just under the tab rows (the body pages' part check box)
    // keeps off the band.
    bar(im, 102, 491, 100, 21, {80, 112, 156, 255}, {52, 80, 120, 255}, {36, 52, 78, 255}, 4);
    bar(im, 304, 490, 52, 18, button_top, button_bottom, button_edge, 7);
    bar(im, 304, 463, 52, 18, {168, 186, 208, 255}, {200, 214, 230, 255}, {56, 80, 112, 255}, 7, true);
    bar(im, 112, 161, 28, 16, {60, 66, 76, 255}, {86, 94, 106, 255}, {40, 44, 52, 255}, 7, true);
    bar(im, 83, 161, 28, 16, {120, 170, 230, 255}, {52, 110, 178, 255}, {32, 72, 124, 255}, 7);
    bar(im, 240, 242, 65, 24, button_top, button_bottom, button_edge, 6);
    bar(im, 289, 219, 16, 16, button_top, button_bottom, button_edge, 5);
    bar(im, 262, 138, 51, 16, field_top, field_bottom, field_edge, 4, true);
    bar(im, 357, 488, 68, 18, button_top, button_bottom, button_edge, 6);
    // The pop-up button's drop mark sits in its right cap.
    triangle(im, 357 + 68 - 20, 488 + 12, 357 + 68 - 8, 488 + 12, 357 + 68 - 14, 488 + 6, ink);

    // Scroll-bar track and thumb, vertical and horizontal; the slider knob
    // shares the vertical thumb.
    vbar(im, 102, 248, 20, 40, {196, 204, 214, 255}, {222, 228, 235, 255}, {130, 142, 158, 255}, 9);
    // The thumbs' middles are stretched along the bar, so their grips run
    // along it too: ridges that stay ridges at any length.
    vbar(im, 83, 239, 18, 26, button_top, button_bottom, button_edge, 8);
    for (int k = -1; k <= 1; ++k) im.fill(91 + 3 * k, 249, 92 + 3 * k, 255, {150, 160, 174, 255});
    bar(im, 135, 235, 41, 20, {196, 204, 214, 255}, {222, 228, 235, 255}, {130, 142, 158, 255}, 9, true);
    bar(im, 125, 216, 28, 18, button_top, button_bottom, button_edge, 8);
    for (int k = -1; k <= 1; ++k) im.fill(135, 224 + 3 * k, 143, 225 + 3 * k, {150, 160, 174, 255});

    // Scroll and slider arrows.
    arrow_cell(im, {92, 277, 18, 22}, 0, ink);
    arrow_cell(im, {92, 227, 18, 22}, 1, ink);
    arrow_cell(im, {165, 225, 22, 18}, 3, ink);
    arrow_cell(im, {113, 225, 22, 18}, 2, ink);

    // Digit step marks: small (panel editor) and large.
    for (int up = 0; up < 2; ++up) {
        int y0 = up ? 143 : 134;
        im.fill(141, y0, 155, y0 + 4, {0, 0, 0, 0});
        if (up) triangle(im, 142, y0, 154, y0, 148, y0 + 4, accent);
        else triangle(im, 142, y0 + 4, 148, y0, 154, y0 + 4, accent);
        int Y0 = up ? 197 : 178;
        if (up) triangle(im, 85, Y0 + 3, 95, Y0 + 3, 90, Y0 + 10, {52, 110, 178, 200});
        else triangle(im, 85, Y0 + 15, 90, Y0 + 8, 95, Y0 + 15, {52, 110, 178, 200});
    }

    // Close boxes: normal and pressed.
    for (int pressed = 0; pressed < 2; ++pressed) {
        int c = pressed ? 206 : 187;
        rounded_box(im, 120, c - 9, 138, c + 9, 4, pressed ? rgba{190, 70, 60, 255} : rgba{236, 240, 244, 255},
                    pressed ? rgba{150, 40, 34, 255} : rgba{200, 208, 218, 255}, {70, 80, 96, 255}, pressed != 0);
        rgba x = pressed ? rgba{255, 255, 255, 255} : ink;
        line(im, 124.5f, c - 4.5f, 133.5f, c + 4.5f, 2.0f, x);
        line(im, 124.5f, c + 4.5f, 133.5f, c - 4.5f, 2.0f, x);
    }

    // Check box and its mark; radio box and its dot.  The boxes are 14
    // points across inside their 18-point cells, so that boxes stacked 15
    // points apart (a column of options) keep a point between them.
    rounded_box(im, 141, 180, 155, 194, 3, field_top, field_bottom, field_edge, true);
    line(im, 144, 205, 147, 202, 2.5f, accent);
    line(im, 147, 202, 152, 210, 2.5f, accent);
    disc(im, 92, 132, 6.5f, field_top, field_edge);
    disc(im, 92, 151, 3.5f, accent, accent);

    // Tabs: selected and not.
    rounded_box(im, 204, 486, 302, 512, 6, {250, 251, 252, 255}, {226, 231, 237, 255}, {90, 104, 124, 255});
    rounded_box(im, 204, 459, 302, 485, 6, {206, 213, 222, 255}, {184, 192, 203, 255}, {110, 122, 138, 255});

    // Menu arrow (sub-menu mark).
    triangle(im, 163, 182, 163, 192, 171, 187, ink);

    // Browse icon: a folder, kept below row 154 (8 points above the path
    // field's baseline) so that the descenders of a caption standing over
    // the field's left end stay clear of it.
    rounded_box(im, 210, 136, 233, 151, 2, {250, 214, 120, 255}, {228, 178, 70, 255}, {150, 110, 40, 255});
    rounded_box(im, 210, 148, 220, 154, 2, {250, 214, 120, 255}, {240, 200, 100, 255}, {150, 110, 40, 255});

    // File icons 12 x 12: folder, aircraft, airfoil, weapon, object,
    // situation, replay, flight plan.
    struct icon {
        int cx;
        rgba c;
    };
    const icon icons[] = {{40, {236, 190, 80, 255}},  {54, {80, 130, 200, 255}}, {68, {90, 160, 110, 255}},
                          {96, {190, 80, 70, 255}},   {152, {150, 110, 180, 255}}, {110, {110, 150, 170, 255}},
                          {124, {170, 130, 90, 255}}, {138, {90, 120, 90, 255}}};
    for (const icon& i : icons) rounded_box(im, i.cx - 6, 82, i.cx + 6, 94, 2, mix(i.c, {255, 255, 255, 255}, 0.3f), i.c, mix(i.c, {0, 0, 0, 255}, 0.4f));
    triangle(im, 48, 86, 48, 91, 60, 88, {255, 255, 255, 255});   // aircraft: a dart
    line(im, 63, 88, 73, 89, 2.0f, {255, 255, 255, 255});          // airfoil: a chord line
    disc(im, 96, 88, 2.5f, {255, 255, 255, 255}, {255, 255, 255, 255});

    // Body editor: station arrows (left, right), their cell background,
    // copy and paste buttons with their pressed look.
    arrow_cell(im, {103, 105, 40, 20}, 2, ink);
    arrow_cell(im, {144, 105, 40, 20}, 3, ink);
    rounded_box(im, 1, 138, 81, 288, 4, {250, 251, 252, 255}, {236, 240, 245, 255}, field_edge, true);
    for (int y = 146; y < 288; y += 10) im.fill(5, y, 77, y + 1, {222, 228, 236, 255});
    for (int k = 0; k < 2; ++k) {
        int cx = k ? 61 : 21;
        rounded_box(im, cx - 20, 116, cx + 20, 136, 4, button_top, button_bottom, button_edge);
        rounded_box(im, cx - 20, 95, cx + 20, 115, 4, {168, 186, 208, 255}, {200, 214, 230, 255}, {56, 80, 112, 255}, true);
        for (int v = 0; v < 2; ++v) {
            int cy = v ? 105 : 126;
            im.fill(cx - 6, cy - 5, cx + 3, cy + 5, ink);
            im.fill(cx - 5, cy - 4, cx + 2, cy + 4, {255, 255, 255, 255});
            if (k) {
                im.fill(cx - 2, cy - 7, cx + 7, cy + 3, ink);
                im.fill(cx - 1, cy - 6, cx + 6, cy + 2, {255, 255, 255, 255});
            }
        }
    }

    // Cursors.
    rotate_cursor(im, 199, 328, 261, 357, 3);
    rotate_cursor(im, 199, 291, 261, 327, 3);
    rotate_cursor(im, 262, 310, 326, 357, 3);
    straight_cursor(im, 487, 309, 506, 357, true, 3);
    straight_cursor(im, 262, 291, 326, 309, false, 3);
    // The other cursors: 30 x 30 cells at left 200 + 32 c, bottom 293 + 32 r.
    auto cell_at = [](int c, int r) { return std::pair<int, int>(200 + 32 * c, 293 + 32 * r); };
    {
        auto [x, y] = cell_at(-1, 1);  // numeric step up
        straight_cursor(im, x + 4, y, x + 26, y + 30, true, 2);
        std::tie(x, y) = cell_at(-1, 0);  // numeric step down
        straight_cursor(im, x + 4, y, x + 26, y + 30, true, 1);
        std::tie(x, y) = cell_at(4, 1);  // button
        disc(im, x + 15, y + 15, 9, {255, 255, 255, 255}, {20, 24, 30, 255});
        disc(im, x + 15, y + 15, 4, accent, accent);
        std::tie(x, y) = cell_at(5, 1);  // button, held
        disc(im, x + 15, y + 15, 9, {20, 24, 30, 255}, {255, 255, 255, 255});
        disc(im, x + 15, y + 15, 4, accent, accent);
        for (int held = 0; held < 2; ++held) {  // hand
            std::tie(x, y) = cell_at(4 + held, 0);
            rounded_box(im, x + 9, y + 3, x + 23, y + (held ? 18 : 16), 5, {255, 255, 255, 255}, {236, 236, 236, 255}, {20, 24, 30, 255});
            rounded_box(im, x + 12, y + 12, x + 17, y + (held ? 20 : 28), 2, {255, 255, 255, 255}, {240, 240, 240, 255}, {20, 24, 30, 255});
        }
        // Splitter drags: pointer 23 (cell 8) moves a bar between an upper
        // and a lower pane, up and down; pointer 24 (cell 7) a bar between
        // panes side by side, left and right.
        std::tie(x, y) = cell_at(8, 1);
        straight_cursor(im, x, y, x + 30, y + 30, true, 3);
        std::tie(x, y) = cell_at(7, 1);
        straight_cursor(im, x, y, x + 30, y + 30, false, 3);
    }
    // Four arrows.
    straight_cursor(im, 199, 250, 239, 290, true, 3);
    straight_cursor(im, 199, 250, 239, 290, false, 3);
}

// ---------------------------------------------------------------- identification colours
// Every slice gets a colour from its piece number and slice index: red =
// piece * 8 + 7, green = slice * 24 + 30 (slices 0..8 of a panel: bottom-
// left, bottom, bottom-right, left, middle, right, top-left, top, top-right;
// of a bar: left cap, middle, right cap), blue = 200 for bars and panels.
void paint_ident(atlas& im)
{
    int piece = 0;
    for (const bar_style& b : bar_styles) {
        ++piece;
        for (int x = b.sx; x < b.sx + b.len; ++x) {
            int slice = x < b.sx + b.cap ? 0 : x < b.sx + b.len - b.cap ? 1 : 2;
            for (int y = b.sy; y < b.sy + b.t; ++y) im.set(x, y, {piece * 8 + 7, slice * 24 + 30, 200, 255});
        }
    }
    for (const panel_style& p : panel_styles) {
        ++piece;
        int F = static_cast<int>(0.35 * p.s), B = static_cast<int>(0.3 * p.s), T = B;
        if (p.s == 42 && p.sx == 70) F = 20, B = 26, T = 14;
        for (int y = p.sy; y < p.sy + p.s; ++y)
            for (int x = p.sx; x < p.sx + p.s; ++x) {
                int col = x < p.sx + F ? 0 : x < p.sx + p.s - F ? 1 : 2;
                int row = y < p.sy + B ? 0 : y < p.sy + p.s - T ? 1 : 2;
                im.set(x, y, {piece * 8 + 7, (row * 3 + col) * 24 + 30, 200, 255});
            }
    }
    // Sprites and the three-slice scroll-bar pieces, blue 120: a sprite is
    // split into halves across its long way up (slice 0 the bottom or left
    // half, 1 the top or right half), a scroll-bar piece into its caps and
    // middle (0 bottom or left cap, 1 middle, 2 top or right cap).
    struct ident_sprite {
        int x0, y0, x1, y1;  // half-open pixel rectangle
        int cap;             // 0 a sprite; else the cap of a three-slice piece
        bool along_x;        // split along x (horizontal pieces and arrows)
    };
    const ident_sprite sprites[] = {
        {139, 178, 157, 196, 0, false},  // 1 check box
        {139, 197, 157, 215, 0, false},  // 2 check mark
        {83, 123, 101, 141, 0, false},   // 3 round box
        {83, 142, 101, 160, 0, false},   // 4 round mark
        {204, 486, 302, 512, 0, false},  // 5 selected tab
        {204, 459, 302, 485, 0, false},  // 6 tab
        {83, 266, 101, 288, 0, false},   // 7 up arrow
        {83, 216, 101, 238, 0, false},   // 8 down arrow
        {154, 216, 176, 234, 0, true},   // 9 right arrow
        {102, 216, 124, 234, 0, true},   // 10 left arrow
        {83, 178, 97, 196, 0, false},    // 11 digit step mark below
        {83, 197, 97, 215, 0, false},    // 12 digit step mark above
        {141, 134, 155, 138, 0, false},  // 13 small step mark below
        {141, 143, 155, 147, 0, false},  // 14 small step mark above
        {102, 248, 122, 288, 14, false}, // 15 vertical track (and slider track)
        {83, 239, 101, 265, 10, false},  // 16 vertical thumb (and slider knob)
        {135, 235, 176, 255, 8, true},   // 17 horizontal track
        {125, 216, 153, 234, 10, true},  // 18 horizontal thumb
    };
    piece = 0;
    for (const ident_sprite& sp : sprites) {
        ++piece;
        for (int y = sp.y0; y < sp.y1; ++y)
            for (int x = sp.x0; x < sp.x1; ++x) {
                int a = sp.along_x ? x : y, a0 = sp.along_x ? sp.x0 : sp.y0, a1 = sp.along_x ? sp.x1 : sp.y1;
                int slice;
                if (sp.cap == 0) slice = 2 * (a - a0) < a1 - a0 ? 0 : 1;
                else slice = a < a0 + sp.cap ? 0 : a < a1 - sp.cap ? 1 : 2;
                im.set(x, y, {piece * 8 + 7, slice * 24 + 30, 120, 255});
            }
    }
}

bool write_png(const std::string& path, const atlas& im)
{
    // PNG rows run top-down; the atlas is kept bottom-up.
    std::vector<unsigned char> top_down(im.px.size());
    const size_t row = static_cast<size_t>(N) * 4;
    for (int y = 0; y < N; ++y) std::copy_n(&im.px[(N - 1 - y) * row], row, &top_down[y * row]);
    return write_rgba_png(path, N, N, top_down.data());
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_interface_png <output.png> [--ident]\n");
        return 2;
    }
    bool ident = argc > 2 && std::strcmp(argv[2], "--ident") == 0;
    atlas im;
    if (ident) paint_ident(im);
    else paint_art(im);
    // The palette samples, each a small swatch around its pixel.
    for (const sample& s : samples) im.fill(s.x - 2, s.y - 2, s.x + 3, s.y + 3, s.colour);
    if (!write_png(argv[1], im)) {
        std::fprintf(stderr, "make_interface_png: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
