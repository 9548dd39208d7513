// The body editor's projection views: TOP, SIDE and BOTTOM with their
// background images ("Top/Bottom"), FRONT and BACK ("Front/Back"), in which
// the grid's vertices are dragged.
#include "design/body_editor_views.h"

#include <cmath>
#include <string>

#include "acf/acf_part.h"
#include "base/app_state.h"
#include "base/localisation.h"
#include "design/body_editor.h"
#include "gui/butn.h"
#include "gui/command_registry.h"
#include "gui/opensave.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/tman.h"
#include "panel/undo.h"

namespace {
std::string tr(const char* text) { return translate(text); }

bool scale_ok(float q) { return std::isfinite(q) && q > 0; }

// zmin and zmax of the body's points, 0 always inside.
void z_extent(const acf_part& part, float* zmin, float* zmax)
{
    *zmin = 0;
    *zmax = 0;
    const int stations = body_stations(part), n = body_points(part);
    for (int s = 0; s < stations; ++s)
        for (int k = 0; k < n; ++k) {
            *zmin = std::fmin(*zmin, part._geo_xyz[s][k][2]);
            *zmax = std::fmax(*zmax, part._geo_xyz[s][k][2]);
        }
}

// The load, clear and lock buttons of one image side by side: each moves
// right only as far as keeps it clear of the one before.
void background_buttons(body_background& bg, int slot, float x_load, const char* load_caption, float x_clear,
                        float x_lock)
{
    x_clear = BTN_button_after(x_clear, x_load + BTN_button_auto_width(tr(load_caption)) / 2, tr("CLEAR"));
    x_lock = BTN_button_after(x_lock, x_clear + BTN_button_auto_width(tr("CLEAR")) / 2, tr("LOCK ZOOM"));
    if (BTN_button(x_load, 18, 0, 0, 1, tr(load_caption), "-")) {
        std::string path = bg.path;
        if (opensave_modal(999, 12, path, 0)) {
            bg.path = path;
            bg.texture = tman_load(0, slot, 2, 2, path);
        }
    }
    if (BTN_button(x_clear, 18, 0, 0, 1, tr("CLEAR"), "-")) bg.texture = 0;
    if (BTN_button(x_lock, 18, 0, 0, 1, tr("LOCK ZOOM"), "-")) bg.zoom_locked = bg.zoom_locked ? 0 : 1;
}

void draw_background(const body_background& bg, const body_projection& p)
{
    if (!bg.texture || !tman_is_loaded(bg.texture)) return;
    const float iw = tman_image_width(bg.texture), ih = tman_image_height(bg.texture);
    const float tw = tman_tex_width(bg.texture), th = tman_tex_height(bg.texture);
    if (!(iw > 0 && ih > 0 && tw > 0 && th > 0 && bg.zoom > 0)) return;
    const float fit = std::fmax(iw / p.w, ih / (2 * p.h));
    if (!(fit > 0) || !std::isfinite(fit)) return;
    const float g = (1 / fit) * part_view_zoom / bg.zoom;
    const float x1 = p.x0, x2 = p.x0 + iw * g, y1 = p.cy - ih * g / 2, y2 = p.cy + ih * g / 2;
    const float s2 = iw / tw, t2 = ih / th;
    // Clockwise, the main window's front faces.
    OGL_draw_tex_quad(bg.texture, 61, 0.5f, x1, y1, 0, 0, x1, y2, 0, t2, x2, y2, s2, t2, x2, y1, s2, 0, 1, 1, 0);
}

// The nearest drawn point to the mouse on a press, over every projection of
// the frame.
struct vertex_pick {
    float best = 9999;
    bool armed = false;  // the press is inside one of the projections
};

void draw_points(const acf_part& part, int tab, int view, const body_projection& p, float zmin, vertex_pick& pick)
{
    const int stations = body_stations(part), n = body_points(part);
    const ui_mouse_t& m = ui_mouse;
    for (int s = 0; s < stations; ++s) {
        const int next = s + 1 < stations ? s + 1 : stations - 1;
        for (int k = 0; k < n; ++k) {
            if (!body_projection_shows(part, tab, view, s, k)) continue;
            float u, v, u2, v2, u3, v3;
            body_projection_point(part, tab, view, p, zmin, s, k, &u, &v);
            body_projection_point(part, tab, view, p, zmin, s, (k + 1) % n, &u2, &v2);
            body_projection_point(part, tab, view, p, zmin, next, k, &u3, &v3);
            OGL_draw_line(56, 1, u, v, u2, v2);
            OGL_draw_line(56, 1, u, v, u3, v3);
            if (part._locked[s][k])
                OGL_draw_rect(56, 1, u - 2, v - 2, 5, 5);
            else
                OGL_draw_frame(56, 1, u - 2, v - 2, 5, 5);
            if (pick.armed) {
                const float d = std::hypot(m.x - u, m.y - v);
                if (d < pick.best) {
                    pick.best = d;
                    body_sel_vertex[0] = view;
                    body_sel_vertex[1] = k;
                    body_sel_vertex[2] = s;
                }
            }
        }
    }
}

// The drag of the selected vertex inside projection `view`.
void drag_vertex(acf_part& part, int tab, int view, const body_projection& p, float zmin)
{
    const ui_mouse_t& m = ui_mouse;
    if (!m.held[0] || body_sel_vertex[0] != view) return;
    if (m.x < p.x0 || m.x > p.x0 + p.w || m.y < p.cy - p.h || m.y > p.cy + p.h) return;
    const int n = body_points(part), k = body_sel_vertex[1], s = body_sel_vertex[2];
    if (s < 0 || s >= body_stations(part) || k < 0 || k >= n) return;
    // The step opens before the first move, so undoing it puts the vertex
    // back where the press found it.
    if (m.pressed[0]) {
        undo_record("Edit vertex.");
        body_vertex_drag = 1;
    }
    float(*g)[3] = part._geo_xyz[s];
    if (m.double_click[0]) part._locked[s][k] = part._locked[s][k] ? 0 : 1;
    const float px = part_view_pan_x, py = part_view_pan_y;
    const float fv = (m.y - p.cy - py) / p.q;
    if (tab == 1) {
        const float fz = (m.x - p.x0 - px) / p.q + zmin;
        g[k][2] = fz;
        if (view == 1) g[k][0] = fv;
        if (view == 2) g[k][1] = fv;
        if (view == 3) g[k][0] = -fv;
    } else {
        g[k][0] = (m.x - p.x0 - px) / p.q;
        g[k][1] = fv;
    }
    g[0][0] = g[n - 1][0] = g[n / 2][0] = g[n / 2 - 1][0] = 0;
    g[n - 1 - k][0] = -g[k][0];
    g[n - 1 - k][1] = g[k][1];
    g[n - 1 - k][2] = g[k][2];
    part._locked[s][n - 1 - k] = part._locked[s][k];
}
}  // namespace

float body_reset_buttons_y(float content_h, int r)
{
    return r > 0 ? content_h - 32.0f * r - 73 : content_h - 32;
}

int body_projections(const acf_part& part, int tab, float content_w, float content_h, float top,
                     body_projection out[3])
{
    const float F = content_h - top;
    // The frames reach up to the tab band; under a further tab band the
    // reset buttons take a strip under the tab row, and the frames end at
    // F - 55, where their rim (4 points above them) stays under the buttons.
    const int r = static_cast<int>(std::lround((top - 32) / 32));
    const float strip_floor = F - 55;
    float zmin, zmax;
    z_extent(part, &zmin, &zmax);
    if (tab == 1) {
        // The three frames stand 10 apart from y 42, where BOTTOM's frame
        // clears the image buttons at y 18.
        const float frames_top = r > 0 ? strip_floor : F - 30;
        const float w = content_w - 40, h = (frames_top - 122) / 6;
        const float q = std::fmin(h / part._part_rad, w / (zmax - zmin)) * part_view_zoom;
        out[0] = {"TOP", 20, w, 5 * h + 112, h, q};
        out[1] = {"SIDE", 20, w, 3 * h + 82, h, q};
        out[2] = {"BOTTOM", 20, w, h + 52, h, q};
        return 3;
    }
    const float frames_top = r > 0 ? strip_floor : F - 28;
    const float w = (content_w - 70) / 2, h = (frames_top - 30) / 2;
    const float q = h / part._part_rad * part_view_zoom;
    out[0] = {"FRONT", 20, w, h + 20, h, q};
    out[1] = {"BACK", w + 50, w, h + 20, h, q};
    return 2;
}

void body_projection_point(const acf_part& part, int tab, int view, const body_projection& p, float zmin, int s,
                           int k, float* u, float* v)
{
    const float* g = part._geo_xyz[s][k];
    const float px = part_view_pan_x, py = part_view_pan_y;
    if (tab == 1) {
        *u = (g[2] - zmin) * p.q + p.x0 + px;
        if (view == 1) *v = g[0] * p.q + p.cy + py;
        else if (view == 2) *v = g[1] * p.q + p.cy + py;
        else *v = p.cy - g[0] * p.q + py;
    } else {
        *u = g[0] * p.q + p.x0 + px;
        *v = g[1] * p.q + p.cy + py;
    }
}

bool body_projection_shows(const acf_part& part, int tab, int view, int s, int k)
{
    const int n = body_points(part), stations = body_stations(part);
    if (tab == 1) {
        if (view == 1) return k <= n / 4 || k >= 3 * n / 4;
        if (view == 2) return k >= n / 2;
        return k >= n / 4 && k <= 3 * n / 4;
    }
    if (view == 1) return s <= stations / 2;
    return s >= stations / 2;
}

void draw_body_projections(acf_part& part, float top, int r)
{
    const int tab = body_view_tab;
    const float cw = window_record.content_w, ch = window_record.content_h;
    // The two reset buttons side by side: the first moves left only as far as
    // keeps it clear of the second.
    const float x_all = 922,
                x_this = std::fmin(728.0f, x_all - BTN_button_auto_width(tr("RESET ALL SECTIONS TO VERTICAL")) / 2 - 4 -
                                               BTN_button_auto_width(tr("RESET THIS SECTION TO VERTICAL")) / 2);
    const float y_reset = body_reset_buttons_y(ch, r);
    if (BTN_button(x_this, y_reset, 0, 0, 0, tr("RESET THIS SECTION TO VERTICAL"), "-")) {
        undo_record("Reset one station offsets.");
        body_station_vertical(part, body_sel_vertex[2]);
        undo_commit();
    }
    if (BTN_button(x_all, y_reset, 0, 0, 0, tr("RESET ALL SECTIONS TO VERTICAL"), "-")) {
        undo_record("Reset all stations.");
        for (int s = 0; s < body_stations(part); ++s) body_station_vertical(part, s);
        undo_commit();
    }
    if (tab == 1) {
        if (!body_top_bg.zoom_locked) body_top_bg.zoom = part_view_zoom;
        if (!body_side_bg.zoom_locked) body_side_bg.zoom = part_view_zoom;
    }

    float zmin, zmax;
    z_extent(part, &zmin, &zmax);
    body_projection views[3];
    const int count = body_projections(part, tab, cw, ch, top, views);
    // Without a station, or with fewer than two points, there is nothing to
    // draw; neither is there without a scale.
    const bool grid_ok = body_stations(part) >= 1 && body_points(part) >= 2;
    // Only a press inside a projection picks a vertex: a press on a button
    // (such as the reset of the selected station) keeps the selection.
    vertex_pick pick;
    if (ui_mouse.pressed[0])
        for (int i = 0; i < count; ++i) {
            const body_projection& p = views[i];
            const ui_mouse_t& m = ui_mouse;
            if (m.x >= p.x0 && m.x <= p.x0 + p.w && m.y >= p.cy - p.h && m.y <= p.cy + p.h) pick.armed = true;
        }
    for (int i = 0; i < count; ++i) {
        const body_projection& p = views[i];
        const int view = i + 1;
        BTN_frame2(18, p.x0 - 10, p.cy - p.h - 10, p.w + 20, 2 * (p.h + 10), tr(p.title), 1);
        if (tab == 1) draw_background(view == 2 ? body_side_bg : body_top_bg, p);
        if (!grid_ok || !scale_ok(p.q)) continue;
        OGL_scissor_on(p.x0, p.cy - p.h, p.w, 2 * p.h);
        draw_points(part, tab, view, p, zmin, pick);
        OGL_scissor_off();
        drag_vertex(part, tab, view, p, zmin);
    }
    // The image buttons at y 18, under the BOTTOM frame.
    if (tab == 1) {
        background_buttons(body_top_bg, body_top_bg_slot, 100, "LOAD TOP BACKGROUND BITMAP", 220, 285);
        background_buttons(body_side_bg, body_side_bg_slot, 498, "LOAD LEFT BACKGROUND BITMAP", 620, 685);
    }
    if (ui_mouse.released[0] && body_vertex_drag) {
        body_vertex_drag = 0;
        undo_commit();
    }
}
