// The body editor page: its view tabs, and the "Section" view with the
// body's fields and one cross-section cell per station.  The projection
// views are in body_editor_views.cpp.
#include "design/body_editor.h"

#include <cmath>
#include <string>

#include "acf/acf_struct.h"
#include "base/app_state.h"
#include "base/localisation.h"
#include "design/body_editor_views.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "gui/butn_text.h"
#include "gui/command_registry.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "panel/undo.h"

namespace {
constexpr int weapon_window = 909;
constexpr float cell_y0 = 279;  // vertical centre of the station cells
constexpr float station_arrow_x = 16;  // the scroll arrows' centres from the left and right edges

std::string tr(const char* text) { return translate(text); }

const char* const body_help =
    " { The fuselages and other bodies in Aviona contribute drag, and even some lift and sideforce, based on "
    "their frontal, side, and top areas. They also change the moments of inertia of the craft by distributing the "
    "aircraft's mass across the surface of the fuselage, wings, stabilizers, and other bodies. Like every part on "
    "the plane in Aviona, they have aerodynamic as well as visual consequences.";

// The caption of the existence box of a part index; "" for parts whose
// existence follows something else (the fairings follow the gear).
std::string exists_caption(int index)
{
    if (index == 56) return std::string("|-aircraft has fuselage (might be no for flying wings)") + body_help;
    // Two lines: in one it is wider than the BODY LOCATION panel it stands
    // in, and its last word would cross the panel's edge.
    if (index >= 57 && index <= 76) return "|aircraft has this external fuel tank, float, or other external body";
    if (index >= 77 && index <= 84) return std::string("|-aircraft has a nacelle over this engine") + body_help;
    return "";
}

// The copy list of a part's family: its slot in body_copy_choice, its
// first part index and its items; slot -1 for the fuselage.
struct copy_family {
    int slot, first;
    const char* items;
};
copy_family family_of(int index)
{
    if (index >= 57 && index <= 76) return {0, 57, "1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20"};
    if (index >= 77 && index <= 84) return {1, 77, "1-2-3-4-5-6-7-8"};
    if (index >= 85 && index <= 94) return {2, 85, "1-2-3-4-5-6-7-8-9-10"};
    return {-1, 0, ""};
}

int nearest_int(float v) { return static_cast<int>(std::lround(v)); }

bool pressed_near(float cx, float cy)
{
    const ui_mouse_t& m = ui_mouse;
    return m.pressed[0] && std::fabs(m.x - cx) <= 10 && std::fabs(m.y - cy) <= 10;
}

// The body's fields above the cells.  Returns 0 when the part does not
// exist (the page ends after the existence box).
int draw_part_controls(acf_part& part, int index, int r)
{
    const int window = window_record.win_enum;
    const bool weapon = window == weapon_window;
    const float ch = window_record.content_h;
    if (!weapon) {
        // In the first tab row the import button and the existence box stand
        // beside the view tabs, the box raised clear of the band under them.
        // Below a further tab band there are 11 points between the bands, too
        // few for either: they stand in the panels' free row under the
        // titles, the box in BODY LOCATION, the button in BODY TEXTURE.
        const float y_import = r > 0 ? ch - 32.0f * r - 104 : ch - 32;
        const float y_exists = r > 0 ? ch - 32.0f * r - 104 : ch - 36;
        if (BTN_button(951, y_import, 0, 0, 1, tr("Import Aircraft Body"), "-")) body_import_part(index);
        const int exists = part._part_specs_eq;
        const std::string caption = exists_caption(index);
        if (!caption.empty())
            BTN_check_char(300, y_exists, reinterpret_cast<char*>(&part._part_specs_eq), tr(caption.c_str()));
        if (!exists) return 0;
        // A weapon has no part description: index 24 would be that of an
        // aircraft's wing.
        if (!acf_slots.empty() && index >= 0 && index < 95)
            BTN_text_field(732, 13, &acf_slots[0]._part_descrip[index], 40, tr("-part description:"), 280, 0);
    }
    if (BTN_button(153, 16, 0, 0, 0, tr("RESET EDITING OFFSETS (arrows and +/- to change)"), "-")) {
        part_view_pan_x = part_view_pan_y = 0;
        part_view_zoom = 1;
    }

    BTN_float_digits(90, 455, &part._part_cd, 4, 3, 0,
                     tr("body coeff of drag|(based on BODY FRONTAL AREA) { This is the coefficient of drag for this "
                        "body, which will give the total drag for the body when multiplied by the body frontal area, "
                        "air density, airspeed squared, and then divided by 2. A value of 0.1 is appropriate for "
                        "airplanes of average sleekness. 0.05 would apply to very low-drag aircraft. NOTE: EVEN IF YOU "
                        "ENTER 0 HERE, THE BODY WILL STILL HAVE DRAG AT ANY SIDELSIP AND ANGLE OF ATTACK! USE MISC "
                        "OBJECTS, NOT MISC BODIES, FOR VISUAL ADDITIONS TO AIRPLANES THAT HAVE NO FLIGHT-MODEL "
                        "IMPACT! As well, jet engine nacelles do not have frontal-area drag... the air goes right "
                        "through!"));
    BTN_int_field(90, 605, &part._s_dim, 2, 3, 20, tr("number stations|#"));
    // The field edits points per side, so a count it sets is even; an odd
    // count read from a file stays as it is until edited (the grids draw
    // its even part).
    int per_side = part._r_dim / 2;
    const int per_side_was = per_side;
    if (BTN_int_field(90, 555, &per_side, 2, 5, 9, tr("number radii/side|#")) || per_side != per_side_was)
        part._r_dim = per_side * 2;
    BTN_arm_digits(90, 505, &part._part_rad, 0,
                   tr("body radius|(--) { This is simply the width in (--) of the grids below, which you should set "
                      "to be just big enough to draw all the cross-sections of the aircraft."),
                   '-', 5, 2, nullptr);

    if (weapon) {
        // The weapon's body has only its data and texture fields.
    } else {
        const copy_family f = family_of(index);
        if (f.slot >= 0 &&
            BTN_popup(240, 555, &body_copy_choice[f.slot], f.items, tr("copy geo from part #"), '-')) {
            body_copy_part(f.first + body_copy_choice[f.slot], part);
            part._part_specs_eq = 1;
        }
        // Nacelles and fairings are placed by their engine or gear.
        if (window != 615 && window != 616) {
            BTN_arm_digits(350, 555, &part._part_z, 1, tr("long arm|(--) { fuel tank, float, or other external body"),
                           'z', 5, 2, nullptr);
            BTN_arm_digits(350, 505, &part._part_x, 1, tr("lat arm|(--) { fuel tank, float, or other external body"),
                           'x', 5, 2, nullptr);
            BTN_arm_digits(350, 455, &part._part_y, 1, tr("vert arm|(--) { fuel tank, float, or other external body"),
                           'y', 5, 2, nullptr);
        }
        BTN_float_digits(510, 555, &part._part_psi, 5, 2, 1, tr("heading offset|(deg)"));
        BTN_float_digits(510, 505, &part._part_the, 5, 2, 1, tr("pitch offset|(deg)"));
        BTN_float_digits(510, 455, &part._part_phi, 5, 2, 1, tr("roll offset|(deg)"));
        BTN_check(810, 605, &part._part_tex, tr("use second aircraft texture|for this part"), 0);
    }

    BTN_float_field(700, 555, &part._bot_t2, 4, 3, 0, 1, tr("texture top|(ratio, left side of part)"), nullptr);
    BTN_float_field(670, 505, &part._bot_s1, 4, 3, 0, 1, tr("left"), nullptr);
    BTN_float_field(730, 505, &part._bot_s2, 4, 3, 0, 1, tr("|right (ratio)"), nullptr);
    BTN_float_field(700, 455, &part._bot_t1, 4, 3, 0, 1, tr("texture bot|(ratio, left side of part)"), nullptr);
    BTN_float_field(890, 555, &part._top_t2, 4, 3, 0, 1, tr("texture top|(ratio, right side of part)"), nullptr);
    BTN_float_field(860, 505, &part._top_s1, 4, 3, 0, 1, tr("left"), nullptr);
    BTN_float_field(920, 505, &part._top_s2, 4, 3, 0, 1, tr("|right (ratio)"), nullptr);
    BTN_float_field(890, 455, &part._top_t1, 4, 3, 0, 1, tr("texture bot|(ratio, right side of part)"), nullptr);
    return 1;
}

// The points of one station's first half in its cell, scissored to it.
void draw_cell_points(const acf_part& part, int s, float xc, float y0, float q)
{
    const int n = body_points(part);
    OGL_scissor_on(xc, y0 - 70, 70, 140);
    float last_x = 0, last_y = 0;
    for (int k = 0; k < n / 2; ++k) {
        const float* p = part._geo_xyz[s][k];
        const float px = xc + part_view_pan_x + nearest_int(p[0] * q);
        const float py = y0 + part_view_pan_y + nearest_int(p[1] * q);
        if (k > 0) OGL_draw_line(54, 1, last_x, last_y, px, py);
        if (part._locked[s][k])
            OGL_draw_rect(54, 1, px - 2, py - 2, 5, 5);
        else
            OGL_draw_frame(54, 1, px - 2, py - 2, 5, 5);
        last_x = px;
        last_y = py;
    }
    OGL_scissor_off();
}

// One station's column: its fields, buttons, arrows and cell.
void draw_station_column(acf_part& part, int s, int c, int n_col, float q, bool points_ok)
{
    const float xc = 80.0f * c + 37, y0 = cell_y0;
    const int n = body_points(part);
    const int sel = body_sel_point[s] >= 0 && body_sel_point[s] < 18 ? body_sel_point[s] : 0;
    const std::string help = tr("{ this fuselage cross section");
    if (BTN_arm_digits(xc + 10, y0 - 137, &part._geo_xyz[s][sel][0], 1, help, 'x', 5, 2, "Edit X")) undo_commit();
    if (BTN_arm_digits(xc + 10, y0 - 179, &part._geo_xyz[s][sel][1], 1, help, 'y', 5, 2, "Edit Y")) undo_commit();
    const float old_z = part._geo_xyz[s][0][2];
    if (BTN_arm_digits(xc + 10, y0 + 98, &part._geo_xyz[s][0][2], 1, help, 'z', 5, 2, "Edit Z")) {
        const float dz = part._geo_xyz[s][0][2] - old_z;
        for (int k = 1; k < n; ++k) part._geo_xyz[s][k][2] += dz;
        undo_commit();
    }
    if (BTN_button(xc + 34, y0 - 210, 0, 0, 1, tr("ELLIPSE"), "-")) body_ellipse(part, s);
    if (c < n_col - 1 && part._s_dim < 20 && s < part._s_dim - 1 &&
        BTN_button(xc + 75, y0 - 230, 0, 0, 1, tr("INSERT"), "-"))
        body_insert_station(part, s);

    BTN_sprite(xc + 35, y0 - 1, 41, 213, 40, 75, 0);

    // Copy this station onto a neighbour.
    const float copy_y = y0 - 82;
    if (s > 0) BTN_sprite(xc + 15, copy_y, 103, 105, 20, 10, 0);
    if (s < part._s_dim - 1) BTN_sprite(xc + 55, copy_y, 144, 105, 20, 10, 0);
    const ui_mouse_t& m = ui_mouse;
    const bool in_band = m.x >= xc + 5 && m.x <= xc + 65;
    if (m.pressed[0] && in_band && std::fabs(m.y - copy_y) <= 10) {
        const bool left = m.x < xc + 45;
        int t = left ? s - 1 : s + 1;
        if (t > part._s_dim - 1) t = part._s_dim - 1;
        if (t < 0) t = 0;
        body_copy_station(part, s, t);
        if (left)
            BTN_sprite(xc + 15, copy_y, 103, 105, 20, 10, 10);
        else
            BTN_sprite(xc + 55, copy_y, 144, 105, 20, 10, 10);
    }

    // Remember this station, or paste the remembered one onto it.
    const float clip_y = y0 - 102;
    BTN_sprite(xc + 15, clip_y, 21, 126, 20, 10, 0);
    BTN_sprite(xc + 55, clip_y, 61, 126, 20, 10, 0);
    if (m.pressed[0] && in_band && std::fabs(m.y - clip_y) <= 10) {
        if (m.x < xc + 45) {
            body_clip_station = s;
            BTN_sprite(xc + 15, clip_y, 21, 105, 20, 10, 0);
        } else {
            if (body_clip_station != -1 && body_clip_station < part._s_dim)
                body_copy_station(part, body_clip_station, s);
            BTN_sprite(xc + 55, clip_y, 61, 105, 20, 10, 0);
        }
    }

    if (points_ok) body_cell_mouse(part, s, xc, y0, q, m);
    body_mirror_station(part, s);
    if (points_ok) draw_cell_points(part, s, xc, y0, q);
}

void draw_section_view(acf_part& part, int index, float top, int r)
{
    const bool weapon = window_record.win_enum == weapon_window;
    float right = -1, panel_top = -1;
    // The grid panel's frame ends above the bottom row of part controls.
    BTN_panel(top, 16, -1, 40, -1, 386,
              tr(weapon ? "CROSS-SECTIONS, ALL STATIONS WITH RESPECT TO THE CENTER OF GRAVITY!"
                        : "CROSS-SECTIONS (Double-click on a node to 'LOCK' it, preventing smoothing operations from "
                          "moving that node)"),
              &right, &panel_top);
    const float y = panel_top;
    BTN_panel(top, 16, -1, y, 270, -1, tr("BODY DATA"), &right, nullptr);
    BTN_panel(top, 16, right, y, 320, -1, tr("BODY LOCATION"), &right, nullptr);
    BTN_panel(top, 16, right, y, -1, -1, tr("BODY TEXTURE"), &right, nullptr);

    if (!draw_part_controls(part, index, r)) return;

    // Scrolling through the stations, 12 at a time.
    const float cw = window_record.content_w, y0 = cell_y0;
    // The arrows stand in the 32 points left and right of the cells, drawn
    // smaller than the copy arrows so that no cell covers them.
    if (part._s_dim > 12) {
        const float ax = station_arrow_x;
        BTN_sprite(ax, y0, 103, 105, 13, 7, 0);
        BTN_sprite(cw - ax, y0, 144, 105, 13, 7, 0);
        if (pressed_near(ax, y0)) body_first_station -= 1;
        if (pressed_near(cw - ax, y0)) body_first_station += 1;
    }
    const int last_first = part._s_dim - 12 > 0 ? part._s_dim - 12 : 0;
    if (body_first_station > last_first) body_first_station = last_first;
    if (body_first_station < 0) body_first_station = 0;

    // A radius of 0 or below has no scale: its cells draw no points and
    // take no press, and the points are not held to it.
    const bool radius_ok = part._part_rad > 0;
    const float q = radius_ok ? 70.0f / part._part_rad * part_view_zoom : 0.0f;
    const bool points_ok = radius_ok && std::isfinite(q) && q > 0;
    const int n_col = (window_record.client_w - 60) / 80;
    const int stations = body_stations(part);
    for (int c = 0; c < n_col; ++c) {
        const int s = body_first_station + c;
        if (s < stations) draw_station_column(part, s, c, n_col, q, points_ok);
    }
    if (radius_ok) body_limit_to_radius(part);
}
}  // namespace

void draw_body_editor(acf_part& part, int index, float layout_top)
{
    const int r = static_cast<int>(std::lround(layout_top / 32));
    const float top = layout_top + 32;
    const float cw = window_record.content_w, ch = window_record.content_h;
    {
        OGL_draw_owner_scope band("tab band", 0, ch - 32.0f * r - 50, "");
        BTN_frame1(2, cw / 2, ch - 32.0f * r - 50, cw, 0);
    }
    BTN_tab(0, r, &body_view_tab, 0, tr("Section"));
    BTN_tab(1, r, &body_view_tab, 1, tr("Top/Bottom"));
    BTN_tab(2, r, &body_view_tab, 2, tr("Front/Back"));
    if (body_view_tab == 1 || body_view_tab == 2)
        draw_body_projections(part, top, r);
    else
        draw_section_view(part, index, top, r);
}
