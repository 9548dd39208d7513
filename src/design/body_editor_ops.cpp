// The body editor's operations on a body grid, apart from drawing: copying
// stations and parts, importing a part, ELLIPSE, INSERT, the mirror and
// radius rules, and the mouse in a station cell.
#include <cmath>
#include <string>

#include "acf/acf_struct.h"
#include "acf/veh_planes_read.h"
#include "base/alert.h"
#include "base/app_state.h"
#include "design/body_editor.h"
#include "gui/command_registry.h"
#include "gui/opensave.h"
#include "panel/undo.h"
#include "plane/part.h"

int body_view_tab = 0;
int body_first_station = 0;
// Indexed by station: the point whose x and y the column's fields edit, set by a press in that
// station's cell.
int body_sel_point[20] = {};
// A station index, not a copy of its points, so a paste takes whatever that station holds at that
// moment; -1 means none is remembered.
int body_clip_station = -1;
int body_point_drag = 0;
float body_grab_offset[2] = {0, 0};
// Zero-based choices within each part family: choice 4 in slot 1 (first index 77) copies part 81.
int body_copy_choice[3] = {0, 0, 0};
// View, point and station, in that order. Views count from 1, so the initial 0 matches no
// projection and nothing is dragged before a pick.
int body_sel_vertex[3] = {0, 0, 0};
int body_vertex_drag = 0;
body_background body_top_bg, body_side_bg;

// Images are dropped by zeroing their texture, while their paths and zoom locks stay. The zooms go
// to 1 because draw_background divides by them and draws nothing at 0.
void body_editor_view_reset()
{
    part_view_pan_x = part_view_pan_y = 0;
    part_view_zoom = 1;
    body_top_bg.texture = body_side_bg.texture = 0;
    body_top_bg.zoom = body_side_bg.zoom = 1;
}

// Holds the count to the 20 rows of the grid: 25 gives 20, -3 gives 0.
int body_stations(const acf_part& part)
{
    if (part._s_dim < 0) return 0;
    return part._s_dim > 20 ? 20 : part._s_dim;
}

// Clearing the low bit rounds an odd count down, 17 to 16, so that each point of the right half
// has a mirror partner.
int body_points(const acf_part& part)
{
    if (part._r_dim < 0) return 0;
    return (part._r_dim > 18 ? 18 : part._r_dim) & ~1;
}

// The copy keeps the target's mean z, so the station changes shape but not its place along the
// body. With a source mean of 2 and a target mean of 5, a source point at z 2.5 lands at 5.5.
void body_copy_station(acf_part& part, int from, int to)
{
    undo_record("Copy station");
    const int n = body_points(part);
    if (from >= 0 && from < 20 && to >= 0 && to < 20 && n > 0) {
        float za = 0, zb = 0;
        for (int k = 0; k < n; ++k) {
            za += part._geo_xyz[from][k][2] / n;
            zb += part._geo_xyz[to][k][2] / n;
        }
        // Read the whole source first: from and to may be one station.
        float src[18][3];
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < 3; ++i) src[k][i] = part._geo_xyz[from][k][i];
        for (int k = 0; k < n; ++k) {
            part._geo_xyz[to][k][0] = src[k][0];
            part._geo_xyz[to][k][1] = src[k][1];
            part._geo_xyz[to][k][2] = src[k][2] + (zb - za);
        }
    }
    undo_commit();
}

// The whole part record is replaced, existence flag included, which is why the copy popup sets
// that flag again afterwards.
void body_copy_part(int from_index, acf_part& to)
{
    undo_record("Copy part");
    if (!acf_slots.empty() && from_index >= 0 && from_index < static_cast<int>(acf_slots[0]._part.size())) {
        const acf_part from = acf_slots[0]._part[from_index];
        to = from;
    }
    undo_commit();
}

namespace {
// Slot 1 holds the aircraft read for the import, slot 0 the edited one. Only the upper bounds are
// checked here; body_import_file has already turned away indices below 8.
void copy_from_slot1(int index)
{
    acf_struct& from = acf_slots[1];
    acf_struct& to = acf_slots[0];
    if (index >= static_cast<int>(from._part.size()) || index >= static_cast<int>(to._part.size())) return;
    to._part[index] = from._part[index];
    if (index <= 55 && index < static_cast<int>(from._wing.size()) && index < static_cast<int>(to._wing.size()))
        to._wing[index] = from._wing[index];
}
}  // namespace

int body_import_file(int index, const std::string& path)
{
    if (acf_slots.size() < 2) return 0;
    acf_struct& other = acf_slots[1];
    other.acf_path = path;
    // The reader leaves a file that is no aircraft file of a known version
    // unread without a word; the user chose it, so say why nothing came.
    if (!acf_read_write(other, 0)) {
        const std::string why =
            other.acf_refused_why.empty() ? "Perhaps it is an old version?" : other.acf_refused_why;
        alert_box(alert_return_here(), "I could not open this airplane!", path.c_str(), why.c_str(), "", 1,
                  __FILE__, __LINE__);
        return 0;
    }
    // Propellers have no body or wing record to take.
    if (index < 8 || index > 94) return 0;
    copy_from_slot1(index);
    return 1;
}

void body_import_part(int index)
{
    if (acf_slots.size() < 2) return;
    // The dialog works on a copy, so cancelling it leaves slot 1's path as it was.
    std::string path = acf_slots[1].acf_path;
    if (!opensave_modal(999, 2, path, 1)) return;
    body_import_file(index, path);
}

// Spreads the unlocked points over an ellipse, clockwise from the top. The half axes are read
// before the loop overwrites the points they come from: with 18 points, the width from point 4 and
// the height from points 0 and 8. Fewer than 4 points would make the divisor n - 2 zero.
void body_ellipse(acf_part& part, int s)
{
    const int n = body_points(part);
    if (s < 0 || s >= 20 || n < 4) return;
    float(*p)[3] = part._geo_xyz[s];
    const float yc = part_station_center(part, s);
    const float a = p[(n - 2) / 4][0];
    const float b = (p[0][1] - p[(n - 2) / 2][1]) * 0.5f;
    for (int k = 0; k < n; ++k) {
        if (part._locked[s][k]) continue;
        // Both halves hold a top and a bottom point, so the second half steps back by one. With 18
        // points, 8 and 9 both get 180 degrees, and 17 gets 360, the same place as point 0.
        const int kk = k < n / 2 ? k : k - 1;
        const float theta = static_cast<float>(kk) / static_cast<float>(n - 2) * 2.0f * 3.1415927f;
        p[k][0] = a * std::sin(theta);
        p[k][1] = yc + b * std::cos(theta);
    }
}

void body_insert_station(acf_part& part, int s)
{
    if (part._s_dim >= 20 || part._s_dim < 1 || s < 0 || s >= part._s_dim) return;
    undo_record("Insert Station.");
    part._s_dim += 1;
    // Runs from the end down so that no row is overwritten before it has been moved. Inserting at
    // 2 in a body of 5 copies 4 to 5, 3 to 4 and 2 to 3, leaving stations 2 and 3 alike until one
    // is edited.
    for (int j = part._s_dim - 1; j >= s + 1; --j)
        for (int k = 0; k < 18; ++k)
            for (int i = 0; i < 3; ++i) part._geo_xyz[j][k][i] = part._geo_xyz[j - 1][k][i];
    undo_commit();
}

// The first half of the points is the master: k is mirrored onto n - 1 - k, with 18 points 0 onto
// 17 and 8 onto 9. The station column calls this after its mouse handling, so a change made only
// to the second half is lost.
void body_mirror_station(acf_part& part, int s)
{
    const int n = body_points(part);
    if (s < 0 || s >= 20 || n < 2) return;
    float(*p)[3] = part._geo_xyz[s];
    for (int k = 0; k < n / 2; ++k) {
        p[n - 1 - k][0] = -p[k][0];
        p[n - 1 - k][1] = p[k][1];
        p[n - 1 - k][2] = p[k][2];
        part._locked[s][n - 1 - k] = part._locked[s][k];
    }
    p[0][0] = 0;
    p[n / 2 - 1][0] = 0;
}

void body_limit_to_radius(acf_part& part)
{
    const float r = part._part_rad;
    // Written this way round, the test also turns away a radius that is not a number.
    if (!(r > 0)) return;
    const int stations = body_stations(part), n = body_points(part);
    for (int s = 0; s < stations; ++s)
        for (int k = 0; k < n; ++k) {
            float* p = part._geo_xyz[s][k];
            // The first half may not cross to negative x, nor the second to positive. With radius
            // 3, an x of -0.2 becomes 0 in the first half and stays in the second.
            const float lo = k < n / 2 ? 0 : -r, hi = k < n / 2 ? r : 0;
            p[0] = std::fmin(std::fmax(p[0], lo), hi);
            p[1] = std::fmin(std::fmax(p[1], -r), r);
        }
}

// Point 0 gives the z for the whole station. No undo step is opened here, so the caller can reset
// all stations as one step.
void body_station_vertical(acf_part& part, int s)
{
    const int n = body_points(part);
    if (s < 0 || s >= 20) return;
    for (int k = 1; k < n; ++k) part._geo_xyz[s][k][2] = part._geo_xyz[s][0][2];
}

// Here xc is the cell's left edge, y0 its vertical centre and q the window points per unit of
// length. Returns 0 without touching anything when the mouse is outside the cell or the scale is
// unusable.
int body_cell_mouse(acf_part& part, int s, float xc, float y0, float q, const ui_mouse_t& m)
{
    const int n = body_points(part);
    const bool in_cell = m.x >= xc && m.x <= xc + 70 && m.y >= y0 - 70 && m.y <= y0 + 70;
    if (!in_cell || s < 0 || s >= 20 || n < 2 || !std::isfinite(q) || !(q > 0)) return 0;
    if (m.pressed[0]) {
        // The step opens before the point moves, so that undo returns to the state before the
        // press.
        undo_record("Edit point.");
        body_point_drag = 1;
    }
    if (m.held[0]) {
        float(*p)[3] = part._geo_xyz[s];
        const float fx = (m.x - xc - part_view_pan_x - 2) / q;
        const float fy = (m.y - y0 - part_view_pan_y + 2) / q;
        if (m.pressed[0]) {
            int best = 0;
            float best_d = 9999;
            // Only the first half can be picked, since body_mirror_station rewrites the other.
            for (int k = 0; k < n / 2; ++k) {
                const float d = std::hypot(fx - p[k][0], fy - p[k][1]);
                if (d < best_d) {
                    best_d = d;
                    best = k;
                }
            }
            body_sel_point[s] = best;
            // Keeps the point from jumping to the mouse: grabbed at 1.00 while it lies at 0.95, it
            // follows 0.05 behind, and a drag to 1.20 puts it at 1.15.
            body_grab_offset[0] = fx - p[best][0];
            body_grab_offset[1] = fy - p[best][1];
        }
        int& k = body_sel_point[s];
        // The selection may date from a larger point count: 7 is out of range once 10 points leave
        // 5 per side.
        if (k < 0 || k >= n / 2) k = 0;
        if (m.double_click[0]) part._locked[s][k] = part._locked[s][k] ? 0 : 1;
        p[k][0] = fx - body_grab_offset[0];
        p[k][1] = fy - body_grab_offset[1];
        // Keeps point 0 at or above the last point of the half; body_ellipse takes its half height
        // from that difference, which would otherwise turn negative.
        if (p[0][1] < p[n / 2 - 1][1]) {
            const float t = p[0][1];
            p[0][1] = p[n / 2 - 1][1];
            p[n / 2 - 1][1] = t;
        }
        // The first and the last station close the body: their whole right
        // half is the nose or tail point on the centreline.
        if (s == 0 || s == part._s_dim - 1)
            for (int j = 0; j < n / 2; ++j) {
                p[j][0] = 0;
                p[j][1] = fy;
            }
    }
    // The flag pairs this commit with the record made at the press, so a release without such a
    // press commits nothing.
    if (m.released[0] && body_point_drag) {
        body_point_drag = 0;
        undo_commit();
    }
    return 1;
}
