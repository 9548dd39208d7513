// Window 911, "Texture Region Select": a list of the tab's items on the
// left, the paint bitmap on the right with the selected item's region in
// it, dragged by the edge nearest the press.  Wings also show their
// planforms mapped into their regions.
#include "design/page_texture_region.h"

#include <cmath>
#include <string>

#include "acf/acf_struct.h"
#include "acf/part_name.h"
#include "acf/veh_planes_veh.h"
#include "base/alert.h"
#include "base/app_state.h"
#include "base/hl_math.h"
#include "base/localisation.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "gui/butn.h"
#include "gui/command_registry.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/TEX_obj.h"

// Lets the user move one aircraft item's texture rectangle over the paint bitmap. Each call
// settles the tab and selection, draws the list, picks the bitmap, then walks the tab's items and
// hands the selected rectangle to the drag code before drawing it. Rectangles travel as four
// pointers into the aircraft record, so a drag or a reset changes the aircraft at once. Drawing
// and mouse conversion must use the same edges, zoom and pan, or the dragged edge parts from the
// mouse.
int texture_region_part = 0;
int texture_region_side = 0;
int texture_region_drag = 0;

namespace {
constexpr float view_left = 330, view_bottom = 20;
constexpr float full_right = 1005, full_top = 695;
constexpr int outline_colour = 95, planform_colour = 12, bitmap_colour = 61;

// The pointer goes into the vector's own storage, so it must not be kept past a resize.
template <class T>
T* entry(std::vector<T>& list, int i)
{
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

// Inverts view_map's X and Y: the pan shifts the origin and the zoom stretches the span. With
// edges 330 and 1005, zoom 2 and no pan, a mouse at 1005 gives 675 / 1350 = 0.5.
float fraction(float base, float extent, float pan, float mouse)
{
    const float x0 = base + pan;
    const float x1 = x0 + (extent - base) * texture_view_zoom;
    if (x1 == x0) return 0.5f;
    return (mouse - x0) / (x1 - x0);
}

float dist(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }
}  // namespace

int part_slot_exists(int kind, int n)
{
    acf_struct& acf = acf_slots[0];
    if (kind == 0 && n > 7) kind = 2;
    switch (kind) {
    case 0: return n >= 0 && n < acf._num_prop ? 1 : 0;
    case 1:
        if (n == 8 || n == 10 || n == 12 || n == 14 || n == 16) return 0;
        return acf.acf_part_present(n) ? 1 : 0;
    case 2: {
        const acf_part* p = entry(acf._part, n);
        return p && p->_part_specs_eq ? 1 : 0;
    }
    case 3: {
        const acf_door* d = entry(acf._sbrk, n);
        return d && d->_type != 0 ? 1 : 0;
    }
    case 4: {
        // Wheels and tires exist on every aircraft. The struts follow them, so item 2 is gear
        // record 0 and item 11 is record 9.
        if (n == 0 || n == 1) return 1;
        const acf_gear* g = entry(acf._gear, n - 2);
        return g && g->_gear_type != 0 ? 1 : 0;
    }
    default: break;
    }
    alert_box(0, "cannot handle edit_part!", "", "", "", 3, "fbk_sub_wins", __LINE__);
    return 0;
}

float slider_fraction_x(float base, float extent, float mouse_x)
{
    return fraction(base, extent, texture_view_pan_x, mouse_x);
}

float slider_fraction_y(float base, float extent, float mouse_y)
{
    return fraction(base, extent, texture_view_pan_y, mouse_y);
}

void texture_region_edges(int w, int h, float* right, float* top)
{
    *right = full_right;
    *top = full_top;
    // A 1024 by 512 bitmap keeps the right edge at 1005 and gets floor(512 * 675 / 1024 + 20) =
    // 357 as its top. At most one of the two tests holds.
    if (w > h) *top = std::floor(static_cast<float>(h) * 675.0f / static_cast<float>(w) + 20.0f);
    if (h > w) *right = std::floor(static_cast<float>(w) * 675.0f / static_cast<float>(h) + 330.0f);
}

texture_region_tab texture_region_tab_items(int tab)
{
    // Both ends of a range are inclusive. Tabs 0 to 7 number the parts of one shared list, while
    // the last two restart at 0 because they index other records.
    static const texture_region_tab tabs[10] = {{0, 7, 0},   {8, 19, 1},  {20, 39, 1}, {40, 55, 1}, {56, 56, 2},
                                                {57, 76, 2}, {77, 84, 2}, {85, 94, 2}, {0, 3, 3},   {0, 11, 4}};
    if (tab < 0 || tab > 9) return {0, 0, 0};
    return tabs[tab];
}

texture_region_rect texture_region_fields(acf_struct& acf, int kind, int i, int k)
{
    texture_region_rect r;
    if (kind <= 2) {
        acf_part* p = entry(acf._part, i);
        if (!p) return r;
        if (k == 0)
            r = {&p->_top_s1, &p->_top_s2, &p->_top_t1, &p->_top_t2};
        else
            r = {&p->_bot_s1, &p->_bot_s2, &p->_bot_t1, &p->_bot_t2};
    } else if (kind == 3) {
        acf_door* d = entry(acf._sbrk, i);
        if (!d) return r;
        if (k == 0)
            r = {&d->_out_s1, &d->_out_s2, &d->_out_t1, &d->_out_t2};
        else
            r = {&d->_inn_s1, &d->_inn_s2, &d->_inn_t1, &d->_inn_t2};
    } else if (kind == 4) {
        if (i == 0 || i == 1) {
            // Wheels, tires and struts have one region each, so k is ignored and both sides give
            // the same pointers. A side of 1 left over from another tab still finds the region.
            r = {&acf._wheel_tire_s1[i], &acf._wheel_tire_s2[i], &acf._wheel_tire_t1[i], &acf._wheel_tire_t2[i]};
        } else {
            acf_gear* g = entry(acf._gear, i - 2);
            if (!g) return r;
            r = {&g->_strut_s1, &g->_strut_s2, &g->_strut_t1, &g->_strut_t2};
        }
    }
    return r;
}

namespace {
struct view_map {
    float right, top, zoom, px, py;
    float X(float s) const { return interp_linear(0, view_left + px, 1, right + px, zoom * s); }
    float Y(float t) const { return interp_linear(0, view_bottom + py, 1, top + py, zoom * t); }
};

// Moves the chosen edge of the selected region with the held mouse; a press
// first picks the edge whose midpoint is nearest.
void drag_region(const view_map& v, const texture_region_rect& r, int kind)
{
    const ui_mouse_t& m = ui_mouse;
    if (!m.held[0]) return;
    // Ten points of slack let an edge on the view's border be grabbed. At zoom 1 without pan, s1
    // can thus reach (320 - 330) / 675, about -0.015, as nothing clamps it to 0.
    if (m.x < 320 || m.x > v.right + 10 || m.y < 10 || m.y > v.top + 10) return;
    if (m.pressed[0]) {
        // Distances are measured on screen, so zoom and bitmap shape count. In the full square
        // view at zoom 1, with s and t both running from 0.2 to 0.6, a press at (480, 300) is 18
        // points from the left midpoint (465, 290) and over 170 from the others. The left edge is
        // chosen and s1 becomes 150 / 675 = 0.22. On a tie the edge tested first wins.
        const float mid_t = (*r.t1 + *r.t2) / 2, mid_s = (*r.s1 + *r.s2) / 2;
        const float d_left = dist(m.x, m.y, v.X(*r.s1), v.Y(mid_t));
        const float d_right = dist(m.x, m.y, v.X(*r.s2), v.Y(mid_t));
        const float d_bottom = dist(m.x, m.y, v.X(mid_s), v.Y(*r.t1));
        const float d_top = dist(m.x, m.y, v.X(mid_s), v.Y(*r.t2));
        float best = 1000;
        if (d_left < best) { best = d_left; texture_region_drag = 1; }
        if (best > d_right) { best = d_right; texture_region_drag = 2; }
        if (best > d_bottom) { best = d_bottom; texture_region_drag = 3; }
        if (best > d_top) { best = d_top; texture_region_drag = 4; }
    }
    switch (texture_region_drag) {
    case 1: *r.s1 = slider_fraction_x(view_left, v.right, m.x); break;
    case 2: *r.s2 = slider_fraction_x(view_left, v.right, m.x); break;
    case 3: *r.t1 = slider_fraction_y(view_bottom, v.top, m.y); break;
    case 4: *r.t2 = slider_fraction_y(view_bottom, v.top, m.y); break;
    default: return;
    }
    // Bodies, speed brakes and gear keep their regions in order; a wing's
    // may be mirrored on purpose.
    if (kind >= 2) {
        // Only the far edge is raised: s1 dragged to 0.7 past an s2 of 0.6 takes s2 along, while
        // s2 dragged below s1 stops there. Propellers, kind 0, also escape this test.
        if (*r.s2 < *r.s1) *r.s2 = *r.s1;
        if (*r.t2 < *r.t1) *r.t2 = *r.t1;
    }
}

// A wing's leading and trailing edges mapped into its region, root at t1
// and tip at t2.
void draw_planform(const view_map& v, const acf_wing& w, const texture_region_rect& r, int colour)
{
    // The table value is taken as the quarter-chord point: the leading edge lies a quarter of the
    // chord before it, the trailing edge three quarters behind.
    const float le_root = wing_table_interp3(w, 0) - 0.25f * w._Croot;
    const float le_tip = wing_table_interp3(w, static_cast<float>(w._els)) - 0.25f * w._Ctip;
    const float te_root = wing_table_interp3(w, 0) + 0.75f * w._Croot;
    const float te_tip = wing_table_interp3(w, static_cast<float>(w._els)) + 0.75f * w._Ctip;
    // The span from a to b fills s1 to s2. With table values 0 and 2 and chords 4 and 2, a = -1
    // and b = 3.5; for s from 0 to 0.9 the tip's leading edge, 1.5, maps to 2.5 / 4.5 * 0.9 = 0.5.
    const float a = std::fmin(le_root, le_tip), b = std::fmax(te_root, te_tip);
    auto map = [&](float z) { return interp_clamped(a, *r.s1, b, *r.s2, z); };
    OGL_draw_line(colour, 1, v.X(map(le_root)), v.Y(*r.t1), v.X(map(le_tip)), v.Y(*r.t2));
    OGL_draw_line(colour, 1, v.X(map(te_root)), v.Y(*r.t1), v.X(map(te_tip)), v.Y(*r.t2));
}
}  // namespace

void texture_view_reset()
{
    texture_view_zoom = 1;
    texture_view_pan_x = texture_view_pan_y = 0;
}

void draw_texture_region_window(acf_struct& acf)
{
    if (texture_view_zoom < 1.01f) texture_view_pan_x = texture_view_pan_y = 0;

    BTN_panel(0, 16, 10, 10, 300, 692, translate("Part to Edit: Arrows and +/- to Zoom"), nullptr, nullptr);
    // The view's frame starts clear of the reset button above the list,
    // which is wider than its panel.
    BTN_frame2(18, 324, 10, 691, 695, "", 1);

    const texture_region_tab tab = texture_region_tab_items(window_tab[911]);
    const int kind = tab.kind;
    // The selection outlives a tab change: part 3 on entering tab 1 becomes 8, then 9, because 8
    // is a mirror that never counts as existing.
    if (texture_region_part < tab.first || texture_region_part > tab.last) texture_region_part = tab.first;
    if (window_tab[911] == 1 && texture_region_part == 8) texture_region_part = 9;

    float y = 560;
    if (kind != 4) {
        BTN_radio(160, 640, &texture_region_side, 0, translate("-edit top side of wing|-edit right side of body"));
        BTN_radio(160, 620, &texture_region_side, 1, translate("-edit bottom side of wing|-edit left side of body"));
    } else {
        y = 640;
    }

    for (int i = tab.first; i <= tab.last; ++i) {
        if (!part_slot_exists(kind, i)) continue;
        std::string label;
        if (kind == 3)
            label = translate("Speedbrake");
        else if (kind == 4)
            label = translate(i == 0 ? "Wheels" : i == 1 ? "Tires" : "Strut");
        else
            label = part_name(i);
        BTN_radio(130, y, &texture_region_part, i, label);
        if (kind <= 2) {
            acf_part* p = entry(acf._part, i);
            if (p) BTN_check(160, y, &p->_part_tex, translate("|-use second texture"), 0);
        }
        y -= 20;
    }

    // The pair of paint bitmaps shown: a part's own choice for parts, else the
    // first.  A damaged file may hold any number: only 1 picks the second.
    int pair = 0;
    if (kind <= 2) {
        const acf_part* p = entry(acf._part, texture_region_part);
        if (p && p->_part_tex == 1) pair = 1;
    }
    const TEX_obj* tex = acf.paint_tex[2 * pair].get();
    // The null test has to come first. Without a usable bitmap the view stays the full square and
    // regions can still be edited.
    const bool has_bitmap = tex && tex->manual_ref != 0 && tex->loaded.load() && tex->gl_width > 0 &&
                            tex->gl_height > 0;
    view_map v{full_right, full_top, texture_view_zoom, texture_view_pan_x, texture_view_pan_y};
    if (has_bitmap) texture_region_edges(tex->gl_width, tex->gl_height, &v.right, &v.top);

    OGL_scissor_on(view_left, view_bottom, v.right - view_left, v.top - view_bottom);
    if (has_bitmap) {
        // Clockwise, the main window's front faces.
        OGL_draw_tex_quad(tex->manual_ref, bitmap_colour, 1, v.X(0), v.Y(0), 0, 0, v.X(0), v.Y(1), 0, 1, v.X(1),
                          v.Y(1), 1, 1, v.X(1), v.Y(0), 1, 0, 1, 1, 0);
    }

    // The first pass drags and outlines the selected region and draws the planforms; the second
    // redraws the selected planform in the outline colour, so neighbours cannot cover it. Dragging
    // before drawing shows the new edge in the same frame.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = tab.first; i <= tab.last; ++i) {
            if (!part_slot_exists(kind, i)) continue;
            for (int k = 0; k < 2; ++k) {
                const texture_region_rect r = texture_region_fields(acf, kind, i, k);
                if (!r.s1) continue;
                const bool selected = i == texture_region_part && k == texture_region_side;
                if (pass == 0 && selected) {
                    drag_region(v, r, kind);
                    OGL_draw_frame(outline_colour, 1, v.X(*r.s1), v.Y(*r.t1), v.X(*r.s2) - v.X(*r.s1),
                                   v.Y(*r.t2) - v.Y(*r.t1));
                }
                if (kind == 1 && acf.acf_part_present(i) && (pass == 0 || selected)) {
                    const acf_wing* w = entry(acf._wing, i);
                    if (w) draw_planform(v, *w, r, pass == 0 ? planform_colour : outline_colour);
                }
            }
        }
    }
    // Ended before the button, which lies left of the view and would be clipped.
    OGL_scissor_off();

    if (kind == 1 || kind == 2) {
        if (BTN_button(160, 670, 0, 0, 1, translate("RESET BOTTOM/LEFT TO SAME AS TOP/RIGHT TEXTURE"), "-")) {
            // Copies one way, whichever side is being edited. The view is already drawn, so the
            // result shows on the next call.
            acf_part* p = entry(acf._part, texture_region_part);
            if (p) {
                p->_bot_s1 = p->_top_s1;
                p->_bot_s2 = p->_top_s2;
                p->_bot_t1 = p->_top_t1;
                p->_bot_t2 = p->_top_t2;
            }
        }
    }
}
