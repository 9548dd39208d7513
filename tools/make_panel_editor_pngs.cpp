// Paints the interface images of the panel editor screen into
// "Resources/bitmaps/interface/": the tool bar's command buttons (1 x 4
// cells: disabled, normal, hover, pressed), its toggle buttons (1 x 3: off,
// hover, on), the section tabs (1 x 3, row 1 normal, row 2 selected), the
// two column switches (1 x 2: off, on; the caption is drawn by the
// program), the two sliders (track in the lower half, thumb in the middle
// third of the upper half) and the bars and frames the screen slices.
// Rows count from the bottom, as the texture is loaded.
//
// Usage: make_panel_editor_pngs <folder>
#include "rgba_image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace tool_image;

namespace {

// Blends c over the pixel with coverage k (0..1).
void blend(image& im, int x, int y, rgba c, float k)
{
    // Shapes may overhang the picture, since pixels outside it are dropped here. The test knows
    // the whole image and not the cell, so a glyph drawn past its own 24 x 24 cell would land in
    // the next row's cell.
    if (x < 0 || y < 0 || x >= im.w || y >= im.h || k <= 0) return;
    rgba under = im.get(x, y);
    // Coverage scales the colour's own alpha, so a half-covered opaque pixel counts as alpha 0.5.
    const float a = c.a / 255.0f * std::min(1.0f, k);
    const float ua = under.a / 255.0f;
    const float oa = a + ua * (1 - a);
    // Two fully transparent layers give oa = 0, which would be a division by zero in ch.
    if (oa <= 0) return;
    // The stored colours are not multiplied by alpha, so each channel is weighted by its alpha and
    // divided by the result's. Opaque ink (red 28) at k = 0.5 over an empty pixel gives 28 * 0.5 /
    // 0.5 = 28 with alpha 128: edges get thinner without turning dark.
    auto ch = [&](int cc, int uc) { return static_cast<int>((cc * a + uc * ua * (1 - a)) / oa + 0.5f); };
    im.set(x, y, {ch(c.r, under.r), ch(c.g, under.g), ch(c.b, under.b), static_cast<int>(oa * 255 + 0.5f)});
}

// Paints every pixel whose 4 x 4 samples fall inside the shape.
void shape(image& im, int x0, int y0, int x1, int y1, rgba c, const std::function<bool(float, float)>& inside)
{
    // x1 and y1 are exclusive. The box must enclose the whole shape, because inside is not asked
    // about pixels beyond it; a box that is too large costs only time.
    for (int y = std::max(0, y0); y < std::min(im.h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(im.w, x1); ++x) {
            // The samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel in both directions. Eight of
            // the sixteen inside gives coverage 0.5; none gives 0, which blend ignores.
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) ++n;
            blend(im, x, y, c, n / 16.0f);
        }
}

// A thick segment in cell coordinates (ox, oy the cell's origin).
void line(image& im, int ox, int oy, float ax, float ay, float bx, float by, float width, rgba c)
{
    // From here on the end points are in image coordinates, the ones in which shape hands over its
    // samples.
    ax += ox;
    bx += ox;
    ay += oy;
    by += oy;
    const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    // The stroke reaches only width / 2 from the segment, so a margin of a full width leaves room
    // for the truncation to int.
    shape(im, static_cast<int>(std::min(ax, bx) - width), static_cast<int>(std::min(ay, by) - width),
          static_cast<int>(std::max(ax, bx) + width + 1), static_cast<int>(std::max(ay, by) + width + 1), c,
          [&](float x, float y) {
              // t is the sample's projection on the segment, 0 at a and 1 at b. Equal end points
              // give len2 = 0, and t = 0 then paints a round dot instead of dividing by zero.
              float t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
              // Clamping makes samples beyond an end measure to the end point itself, which gives
              // round caps. For (5, 6) to (19, 6) with width 2, the sample (19.625, 6.125) has t =
              // 1.04, cut to 1; its squared distance 0.41 is below 1, so it is painted. Strokes
              // that share an end point therefore join without a notch.
              t = std::clamp(t, 0.0f, 1.0f);
              const float px = ax + t * dx - x, py = ay + t * dy - y;
              return px * px + py * py <= width * width / 4;
          });
}

// Corners are in cell coordinates and may be fractions: the box is widened to whole pixels and the
// samples decide the coverage. With x0 = 6.5, pixel column 6 has half its samples inside. The
// upper edges are exclusive, so rectangles that touch do not both claim a sample.
void rect(image& im, int ox, int oy, float x0, float y0, float x1, float y1, rgba c)
{
    shape(im, ox + static_cast<int>(x0), oy + static_cast<int>(y0), ox + static_cast<int>(std::ceil(x1)),
          oy + static_cast<int>(std::ceil(y1)), c, [&](float x, float y) {
              return x >= ox + x0 && x < ox + x1 && y >= oy + y0 && y < oy + y1;
          });
}

// The corners may come in either turning direction, which lets callers mirror a triangle without
// reordering its points.
void tri(image& im, int ox, int oy, float ax, float ay, float bx, float by, float cx, float cy, rgba c)
{
    ax += ox, bx += ox, cx += ox, ay += oy, by += oy, cy += oy;
    auto e = [](float px, float py, float qx, float qy, float x, float y) {
        return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    // This is twice the signed area, and its sign tells the turning direction. The right arrow
    // head (19, 12), (13, 17), (13, 7) gives 60, its mirror image (5, 12), (11, 17), (11, 7) gives
    // -60; the sign picks which side of the three edges counts as inside.
    const float area = e(ax, ay, bx, by, cx, cy);
    shape(im, static_cast<int>(std::min({ax, bx, cx})), static_cast<int>(std::min({ay, by, cy})),
          static_cast<int>(std::max({ax, bx, cx})) + 1, static_cast<int>(std::max({ay, by, cy})) + 1, c,
          [&](float x, float y) {
              const float e0 = e(ax, ay, bx, by, x, y), e1 = e(bx, by, cx, cy, x, y), e2 = e(cx, cy, ax, ay, x, y);
              return area > 0 ? (e0 >= 0 && e1 >= 0 && e2 >= 0) : (e0 <= 0 && e1 <= 0 && e2 <= 0);
          });
}

void ring(image& im, int ox, int oy, float cx, float cy, float radius, float width, rgba c)
{
    shape(im, ox + static_cast<int>(cx - radius - width), oy + static_cast<int>(cy - radius - width),
          ox + static_cast<int>(cx + radius + width + 1), oy + static_cast<int>(cy + radius + width + 1), c,
          [&](float x, float y) {
              const float d = std::hypot(x - ox - cx, y - oy - cy);
              return std::fabs(d - radius) <= width / 2;
          });
}

// The look of the interface: light blue-grey with slate outlines.
const rgba bar_light{236, 240, 245, 255}, bar_dark{206, 213, 222, 255}, edge{150, 160, 174, 255};
// In each light and dark pair the light colour is normally the upper end of the gradient; the
// pressed buttons swap the two.
const rgba knob_light{246, 248, 251, 255}, knob_dark{204, 212, 222, 255}, knob_edge{96, 110, 130, 255};
const rgba hover_light{232, 241, 252, 255}, hover_dark{188, 208, 232, 255};
const rgba pressed_light{170, 190, 214, 255}, pressed_dark{132, 156, 186, 255};
// A column tab that is on: dark enough that its caption, in the light skin
// colour 1 (170, 200, 235), stands out at better than 3:1.
const rgba tab_on_light{64, 96, 138, 255}, tab_on_dark{44, 72, 110, 255};
// Glyphs are handed ink, dim or white by the button painters; red is used directly by the glyphs
// that need it.
const rgba ink{28, 38, 51, 255}, dim{150, 158, 170, 255}, accent{47, 111, 176, 255}, red{200, 48, 40, 255};
const rgba surface_fill{246, 247, 249, 255}, frame_fill{226, 230, 236, 255};

// A button body in the cell (x0, y0, w, h): rounded corners, vertical
// gradient from top (a) to bottom (b).
void body(image& im, int x0, int y0, int w, int h, rgba top, rgba bottom, rgba outline)
{
    // Pixels are set and not blended, so whatever lay below is replaced: a body has to be painted
    // before its glyph.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The four corner pixels are left untouched, which is what rounds the body.
            const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
            if (corner) continue;
            const bool border = x == 0 || x == w - 1 || y == 0 || y == h - 1;
            im.set(x0 + x, y0 + y, border ? outline : mix(bottom, top, static_cast<float>(y) / std::max(1, h - 1)));
        }
}

// ---------------------------------------------------------------- glyphs

using glyph = std::function<void(image&, int, int, rgba)>;  // cell origin, ink; cells of 24 x 24

// s mirrors everything about x = 12. To the right the shaft runs from 6 to 15 and the head from 13
// to 19; to the left they run from 18 to 9 and from 11 to 5. The overlap of 2 keeps shaft and head
// in one piece.
void arrow_glyph(image& im, int ox, int oy, rgba c, bool right)
{
    const float s = right ? 1.0f : -1.0f, cx = 12;
    line(im, ox, oy, cx - 6 * s, 12, cx + 3 * s, 12, 2.5f, c);
    tri(im, ox, oy, cx + 7 * s, 12, cx + 1 * s, 17, cx + 1 * s, 7, c);
}

void curved_arrow(image& im, int ox, int oy, rgba c, bool redo)
{
    // s = 1 draws undo and s = -1 its mirror image about x = 12.
    const float s = redo ? -1.0f : 1.0f;
    for (int a = 20; a <= 160; a += 10) {
        const float r0 = a * 3.14159f / 180, r1 = (a + 10) * 3.14159f / 180;
        // The two minus signs cancel, so x is 12 + 6 * s * cos(angle). Fifteen chords of 10
        // degrees follow the arc from 20 to 170 degrees around (12, 9).
        line(im, ox, oy, 12 + s * -6 * std::cos(r0) * -1, 9 + 6 * std::sin(r0), 12 + s * -6 * std::cos(r1) * -1,
             9 + 6 * std::sin(r1), 2.0f, c);
    }
    // The head covers the end of the arc at 170 degrees: x from 3 to 9 for undo, from 15 to 21 for
    // redo.
    tri(im, ox, oy, 12 - s * 9, 6, 12 - s * 3, 6, 12 - s * 6, 12, c);
}

// Turns a name into a painter that can be called once per cell with another origin and colour.
// Painters that branch on the name capture a copy of it, so they do not depend on the caller's
// string. Details in white are opaque paint over the solid shape and not holes, so they must come
// after it.
glyph glyph_for(const std::string& name)
{
    if (name == "save")
        return [](image& im, int ox, int oy, rgba c) {
            rect(im, ox, oy, 6, 5, 18, 19, c);
            rect(im, ox, oy, 9, 13, 15, 18, {255, 255, 255, 255});
            rect(im, ox, oy, 9, 6, 15, 10, {255, 255, 255, 255});
        };
    if (name == "import")
        return [](image& im, int ox, int oy, rgba c) {
            // Three strokes form an open tray, and the arrow comes down into it: its shaft ends at
            // 11, inside the head, which spans 12 down to 7.
            line(im, ox, oy, 5, 6, 19, 6, 2, c);
            line(im, ox, oy, 5, 6, 5, 10, 2, c);
            line(im, ox, oy, 19, 6, 19, 10, 2, c);
            line(im, ox, oy, 12, 19, 12, 11, 2.5f, c);
            tri(im, ox, oy, 7, 12, 17, 12, 12, 7, c);
        };
    if (name == "undo") return [](image& im, int ox, int oy, rgba c) { curved_arrow(im, ox, oy, c, false); };
    if (name == "redo") return [](image& im, int ox, int oy, rgba c) { curved_arrow(im, ox, oy, c, true); };
    if (name == "cut")
        return [](image& im, int ox, int oy, rgba c) {
            // The blades cross, so each ends at the handle on the other side: (15, 9) lies 2.2
            // from the ring centre (16, 7), within that ring's stroke.
            line(im, ox, oy, 8, 19, 15, 9, 2, c);
            line(im, ox, oy, 16, 19, 9, 9, 2, c);
            ring(im, ox, oy, 8, 7, 2.5f, 1.8f, c);
            ring(im, ox, oy, 16, 7, 2.5f, 1.8f, c);
        };
    if (name == "copy" || name == "duplicate")
        return [name](image& im, int ox, int oy, rgba c) {
            // The rear sheet comes first so that the front one covers its corner. Each sheet is a
            // solid rectangle with a white one inset by 1.5, which leaves an outline of that
            // thickness.
            rect(im, ox, oy, 5, 5, 14, 16, c);
            rect(im, ox, oy, 6.5f, 6.5f, 12.5f, 14.5f, {255, 255, 255, 255});
            rect(im, ox, oy, 10, 9, 19, 20, c);
            rect(im, ox, oy, 11.5f, 10.5f, 17.5f, 18.5f, {255, 255, 255, 255});
            if (name == "duplicate") {
                // The plus is centred on (14.5, 14.5), the middle of the front sheet.
                line(im, ox, oy, 14.5f, 12, 14.5f, 17, 1.5f, c);
                line(im, ox, oy, 12, 14.5f, 17, 14.5f, 1.5f, c);
            }
        };
    if (name == "paste")
        return [](image& im, int ox, int oy, rgba c) {
            rect(im, ox, oy, 6, 4, 18, 18, c);
            rect(im, ox, oy, 7.5f, 5.5f, 16.5f, 16.5f, {255, 255, 255, 255});
            // The clip goes on after the white paper, whose top half unit it covers.
            rect(im, ox, oy, 9, 16, 15, 20, c);
            line(im, ox, oy, 9.5f, 12, 14.5f, 12, 1.2f, c);
            line(im, ox, oy, 9.5f, 9, 14.5f, 9, 1.2f, c);
        };
    if (name == "delete")
        return [](image& im, int ox, int oy, rgba) {
            line(im, ox, oy, 7, 7, 17, 17, 3, red);
            line(im, ox, oy, 7, 17, 17, 7, 3, red);
        };
    if (name == "reloadtex")
        return [](image& im, int ox, int oy, rgba c) {
            // The last chord starts at 320 and ends at 330 degrees, so the circle stays open from
            // there round to 40 degrees, where the arrow head goes.
            for (int a = 40; a < 330; a += 10) {
                const float r0 = a * 3.14159f / 180, r1 = (a + 10) * 3.14159f / 180;
                line(im, ox, oy, 12 + 6 * std::cos(r0), 12 + 6 * std::sin(r0), 12 + 6 * std::cos(r1),
                     12 + 6 * std::sin(r1), 2, c);
            }
            tri(im, ox, oy, 16, 17, 21, 12, 14, 10, c);
        };
    if (name == "arrow_left") return [](image& im, int ox, int oy, rgba c) { arrow_glyph(im, ox, oy, c, false); };
    if (name == "arrow_right") return [](image& im, int ox, int oy, rgba c) { arrow_glyph(im, ox, oy, c, true); };
    if (name == "select_all")
        return [](image& im, int ox, int oy, rgba c) {
            for (int k = 0; k < 4; ++k) {
                // k % 2 is the column and k / 2 the row: k = 3 gives the square from (13, 13) to
                // (19, 19), two units from its neighbours.
                const float x = 5 + (k % 2) * 8, y = 5 + (k / 2) * 8;
                rect(im, ox, oy, x, y, x + 6, y + 6, c);
            }
        };
    if (name == "group_small" || name == "ungroup_small")
        return [name](image& im, int ox, int oy, rgba c) {
            rect(im, ox, oy, 7, 7, 12, 12, c);
            rect(im, ox, oy, 13, 13, 18, 18, c);
            if (name == "group_small") {
                line(im, ox, oy, 4, 4, 4, 20, 1.5f, c);
                line(im, ox, oy, 4, 20, 20, 20, 1.5f, c);
                line(im, ox, oy, 20, 20, 20, 4, 1.5f, c);
                line(im, ox, oy, 20, 4, 4, 4, 1.5f, c);
            } else {
                // The same frame in dashes, starting at 4, 8, 12 and 16. A dash is 2 long plus a
                // round cap of 0.75 at each end, so gaps of 1.25 remain; much wider strokes would
                // close them.
                for (int k = 4; k < 20; k += 4) {
                    line(im, ox, oy, static_cast<float>(k), 4, k + 2.0f, 4, 1.5f, c);
                    line(im, ox, oy, static_cast<float>(k), 20, k + 2.0f, 20, 1.5f, c);
                    line(im, ox, oy, 4, static_cast<float>(k), 4, k + 2.0f, 1.5f, c);
                    line(im, ox, oy, 20, static_cast<float>(k), 20, k + 2.0f, 1.5f, c);
                }
            }
        };
    if (name == "hierarchy_up")
        return [](image& im, int ox, int oy, rgba c) {
            line(im, ox, oy, 12, 5, 12, 14, 2.5f, c);
            tri(im, ox, oy, 6, 13, 18, 13, 12, 19, c);
        };
    if (name == "hierarchy_down")
        return [](image& im, int ox, int oy, rgba c) {
            // This is hierarchy_up mirrored about y = 12, so a change to one needs y replaced by
            // 24 - y in the other.
            line(im, ox, oy, 12, 19, 12, 10, 2.5f, c);
            tri(im, ox, oy, 6, 11, 18, 11, 12, 5, c);
        };
    if (name == "background")
        return [](image& im, int ox, int oy, rgba c) {
            rect(im, ox, oy, 4, 6, 20, 18, c);
            tri(im, ox, oy, 5, 7, 11, 14, 15, 7, {255, 255, 255, 255});
            ring(im, ox, oy, 16, 14, 1.5f, 2, {255, 255, 255, 255});
        };
    if (name == "overlays")
        return [](image& im, int ox, int oy, rgba c) {
            ring(im, ox, oy, 12, 12, 7, 1.8f, c);
            // The hand is drawn after the ring because its end, 6.4 from the centre, lies over the
            // ring's inner edge at 6.1.
            line(im, ox, oy, 12, 12, 16, 17, 2, red);
        };
    if (name == "animation")
        return [](image& im, int ox, int oy, rgba c) { tri(im, ox, oy, 8, 5, 8, 19, 19, 12, c); };
    if (name == "error_checking")
        return [](image& im, int ox, int oy, rgba c) {
            tri(im, ox, oy, 3, 5, 21, 5, 12, 20, c);
            rect(im, ox, oy, 11, 10, 13, 16, {255, 255, 255, 255});
            rect(im, ox, oy, 11, 7, 13, 9, {255, 255, 255, 255});
        };
    if (name == "2d" || name == "3d")
        return [name](image& im, int ox, int oy, rgba c) {
            // A "2" or a "3" and a "D", in strokes.
            if (name == "2d") {
                line(im, ox, oy, 4, 17, 10, 17, 1.8f, c);
                line(im, ox, oy, 10, 17, 10, 12, 1.8f, c);
                line(im, ox, oy, 10, 12, 4, 12, 1.8f, c);
                line(im, ox, oy, 4, 12, 4, 7, 1.8f, c);
                line(im, ox, oy, 4, 7, 10, 7, 1.8f, c);
            } else {
                line(im, ox, oy, 4, 17, 10, 17, 1.8f, c);
                line(im, ox, oy, 10, 17, 10, 7, 1.8f, c);
                line(im, ox, oy, 5, 12, 10, 12, 1.8f, c);
                line(im, ox, oy, 4, 7, 10, 7, 1.8f, c);
            }
            // The D is common to both names; its two slanted strokes stand in for the curve.
            line(im, ox, oy, 13, 7, 13, 17, 1.8f, c);
            line(im, ox, oy, 13, 17, 17, 17, 1.8f, c);
            line(im, ox, oy, 17, 17, 20, 14, 1.8f, c);
            line(im, ox, oy, 20, 14, 20, 10, 1.8f, c);
            line(im, ox, oy, 20, 10, 17, 7, 1.8f, c);
            line(im, ox, oy, 17, 7, 13, 7, 1.8f, c);
        };
    // An unknown name yields a painter that does nothing, so its button is still written, only
    // without a picture, and no error is reported.
    return [](image&, int, int, rgba) {};
}

// ---------------------------------------------------------------- images

// 1 x 4 cells of 24 x 24: disabled, normal, hover, pressed (rows up).
image command_button(const std::string& name)
{
    image im(24, 96);
    const glyph g = glyph_for(name);
    for (int row = 0; row < 4; ++row) {
        const int y0 = row * 24;
        // Rows 0 and 1 get no body and show the glyph alone. The body leaves one pixel free on all
        // sides of its cell: in row 2 it fills y 49 to 70 of the cell's 48 to 71.
        if (row == 2) body(im, 1, y0 + 1, 22, 22, hover_light, hover_dark, knob_edge);
        // The dark colour is passed as the top here, which turns the gradient over and makes the
        // button look pushed in.
        if (row == 3) body(im, 1, y0 + 1, 22, 22, pressed_dark, pressed_light, knob_edge);
        g(im, 0, y0, row == 0 ? dim : ink);
    }
    return im;
}

// 1 x 3 cells of 24 x 24: off, hover, on.
image toggle_button(const std::string& name)
{
    image im(24, 72);
    const glyph g = glyph_for(name);
    for (int row = 0; row < 3; ++row) {
        const int y0 = row * 24;
        // There is no disabled row, so the states sit one row lower than in command_button: hover
        // is row 1 here and row 2 there.
        if (row == 1) body(im, 1, y0 + 1, 22, 22, hover_light, hover_dark, knob_edge);
        if (row == 2) body(im, 1, y0 + 1, 22, 22, pressed_dark, pressed_light, knob_edge);
        // The type has to be written out, because a bare brace list cannot be an operand of the
        // conditional operator.
        g(im, 0, y0, row == 2 ? rgba{255, 255, 255, 255} : ink);
    }
    return im;
}

// Section tabs: 1 x 3 cells of 60 x 20; row 1 normal, row 2 selected (row
// 0 the same as row 1).  right: the tab's rounded side is on the right.
image section_tab(bool right)
{
    image im(60, 60);
    for (int row = 0; row < 3; ++row) {
        const int y0 = row * 20;
        const bool selected = row == 2;
        // The body fills y0 + 2 to y0 + 17, which leaves two empty rows above and below it in the
        // cell.
        body(im, 0, y0 + 2, 60, 16, selected ? accent : bar_light, selected ? rgba{36, 90, 150, 255} : bar_dark,
             knob_edge);
        // The outer end is rounded a little more.
        const int x = right ? 59 : 0;
        // body has already skipped the corner pixels at y0 + 2 and y0 + 17; these two calls clear
        // the next pixel inward at both corners of the outer end. It must be set, as blending a
        // colour of alpha 0 would change nothing.
        im.set(x, y0 + 3, {0, 0, 0, 0});
        im.set(x, y0 + 16, {0, 0, 0, 0});
    }
    return im;
}

// Column switches: 1 x 2 cells of 140 x 32: off, on; a tab with an arrow
// at its outer end.
image column_tab(bool right)
{
    image im(140, 64);
    for (int row = 0; row < 2; ++row) {
        const int y0 = row * 32;
        const bool on = row == 1;
        body(im, 2, y0 + 4, 136, 24, on ? tab_on_light : bar_light, on ? tab_on_dark : bar_dark, knob_edge);
        // The arrow's centre is 14 from the outer end on either side: 126 is 140 - 14.
        const float ax = right ? 126 : 14;
        // s is the direction of the tip along x. The left tab gives -1 when on (tip at 11,
        // outward) and 1 when off (tip at 17, inward); the right tab gives the opposite signs.
        const float s = (right == on) ? 1 : -1;  // points outward when on
        tri(im, 0, y0, ax - 3 * s, 12, ax - 3 * s, 20, ax + 3 * s, 16, on ? bar_light : ink);
    }
    return im;
}

// Sliders: 30 x 32; the lower half the track, the middle third of the upper
// half the thumb.
image slider(bool wide_thumb)
{
    image im(30, 32);
    // The track is a groove three pixels high across the full width, in the middle of the lower 16
    // rows.
    for (int x = 0; x < 30; ++x) {
        im.set(x, 7, edge);
        im.set(x, 8, frame_fill);
        im.set(x, 9, edge);
    }
    // wide_thumb changes the height and not the width, which stays 10: it fills rows 17 to 30
    // instead of 18 to 29. Both are centred in the upper half, rows 16 to 31, so a new height
    // needs its offset adjusted too.
    body(im, 10, 16 + (wide_thumb ? 1 : 2), 10, wide_thumb ? 14 : 12, knob_light, knob_dark, knob_edge);
    return im;
}

// A bar: w x h with a vertical gradient and a line along its top and
// bottom.
image bar(int w, int h, rgba top, rgba bottom)
{
    // All columns are alike and there are no side borders, so a bar can be stretched sideways
    // without a visible change. The edge lines replace the end rows of the gradient: at h = 4 only
    // rows 1 and 2 are shaded, at 1/3 and 2/3 of the way from bottom to top.
    image im(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            im.set(x, y, (y == 0 || y == h - 1) ? edge : mix(bottom, top, static_cast<float>(y) / std::max(1, h - 1)));
    return im;
}

// A frame: nine slices around a flat inside.
image frame(int size, rgba inside, rgba outline)
{
    // The outline is one pixel wide and the corners are square, unlike those of body.
    image im(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            im.set(x, y, (x == 0 || y == 0 || x == size - 1 || y == size - 1) ? outline : inside);
    return im;
}

image flat(int w, int h, rgba c)
{
    image im(w, h);
    im.fill(0, 0, w, h, c);
    return im;
}

// A failure is reported with its path and returned, so the caller can go on with the remaining
// images.
bool save(const image& im, const std::string& folder, const std::string& name)
{
    const std::string path = folder + "/" + name + ".png";
    if (im.save(path)) return true;
    std::fprintf(stderr, "make_panel_editor_pngs: cannot write %s\n", path.c_str());
    return false;
}
}  // namespace

int main(int argc, char** argv)
{
    // Arguments after the folder are ignored. Exit code 2 stands for wrong usage, 1 for at least
    // one image that could not be written.
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_panel_editor_pngs <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    // Each name is both the key looked up in glyph_for and the file name, so a new button needs
    // the same spelling in both places.
    for (const char* name : {"save", "import", "undo", "redo", "cut", "copy", "paste", "duplicate", "delete",
                             "reloadtex", "arrow_left", "arrow_right", "select_all", "group_small", "ungroup_small",
                             "hierarchy_up", "hierarchy_down"})
        ok &= save(command_button(name), folder, name);
    for (const char* name : {"background", "overlays", "animation", "error_checking", "2d", "3d"})
        ok &= save(toggle_button(name), folder, name);
    ok &= save(section_tab(false), folder, "left_section_tab");
    ok &= save(section_tab(true), folder, "right_section_tab");
    ok &= save(column_tab(false), folder, "left_tab");
    ok &= save(column_tab(true), folder, "right_tab");
    ok &= save(slider(false), folder, "opacity");
    ok &= save(slider(true), folder, "animation_slider");
    ok &= save(bar(32, 32, bar_light, bar_dark), folder, "top_bar");
    ok &= save(bar(32, 24, bar_light, bar_dark), folder, "bottom_bar");
    ok &= save(bar(30, 20, bar_light, bar_dark), folder, "header_section");
    ok &= save(bar(30, 17, knob_light, knob_dark), folder, "header_section_2");
    ok &= save(flat(9, 1, edge), folder, "border_bottom");
    ok &= save(flat(1, 9, edge), folder, "border_left");
    ok &= save(frame(24, surface_fill, edge), folder, "section_frame");
    ok &= save(frame(24, frame_fill, edge), folder, "background_frame");
    ok &= save(flat(9, 1, edge), folder, "separator_hor");
    ok &= save(flat(24, 24, surface_fill), folder, "surface");
    ok &= save(bar(30, 4, bar_light, bar_dark), folder, "top_bar_section");
    ok &= save(bar(30, 24, bar_light, bar_dark), folder, "bottom_bar_section");
    return ok ? 0 : 1;
}
