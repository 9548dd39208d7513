// The mouse gestures of the panel canvas: select by click or rubber band,
// drag the selection with snapping to the other instruments' edges and
// centres, skew a generic instrument by its handles, and pan the view.
// Each gesture that changes the panel is one undo step, begun on the press
// and committed on the release.
#include <cmath>

#include "acf/acf_struct.h"
#include "acf/inst_images.h"
#include "base/app_state.h"
#include "panel/undo.h"
#include "paneledit/pnl_canvas.h"
#include "paneledit/pnl_document.h"
#include "platform/plat.h"

// Carries one gesture through three calls that share the canvas's mode flags: mouse_down picks
// panning, skewing, dragging or selecting, mouse_drag acts on the flags it finds, and mouse_up
// commits and clears them. Apart from panning, a press with an aircraft loaded opens an undo step,
// which stays open until the release. The two maps serve one drag: filled on the press from
// unselected instruments, searched as the pointer moves, emptied on the release. Pointer
// positions, rectangles and map keys are screen points while instrument records hold panel pixels,
// so a distance is divided by the zoom before it reaches a record.
pnl_snap_map pnl_snap_vertical, pnl_snap_horizontal;

namespace {
// The modifiers held as the input being handled was made (ui_mouse.mods,
// key flags: 1 Shift, 2 Alt, 4 Ctrl), not the keyboard as it is by then.
int read_keys()
{
    // Alt and Ctrl have their bits the other way round in the platform's flags: held 5 (Shift and
    // Ctrl) has to become 1 + 2 = 3, so the value cannot be passed on as it is.
    const int held = ui_mouse.mods;
    int keys = 0;
    if (held & 1) keys |= plat::mod_shift;
    if (held & 4) keys |= plat::mod_ctrl;
    if (held & 2) keys |= plat::mod_alt;
    if (plat::caps_lock_on()) keys |= pnl_caps_lock;
    return keys;
}

// Indexes slot 0 unchecked, so callers first make sure that acf_slots is not empty. slot_count
// gives 0 in that case, which keeps loops over it from starting.
std::vector<pnl_inst>& insts() { return acf_slots[0].panel_insts; }
int slot_count() { return acf_slots.empty() ? 0 : static_cast<int>(acf_slots[0].panel_insts.size()); }
int current_panel() { return window_record.win_enum == 603 ? 1 : 0; }

// Hidden and locked instruments let a click through to a lower slot. Groups are not hit
// themselves; they are reached through the chain root of a member.
bool hit_candidate(int i)
{
    const pnl_inst& r = insts()[static_cast<size_t>(i)];
    return inst_in_panel(i, current_panel()) && r.type != -1 && r.type != inst_type_group &&
           !(r.flags & (inst_flag_hide | inst_flag_locked));
}

void move_walked(float dx, float dy)
{
    if (dx == 0 && dy == 0) return;
    for (pnl_selection_walk w; w.valid(); w.next()) {
        pnl_inst& r = insts()[static_cast<size_t>(*w)];
        r.pos_x += dx;
        r.bounds_left += dx;
        r.bounds_right += dx;
        r.pos_y += dy;
        r.bounds_bottom += dy;
        r.bounds_top += dy;
    }
}

// The entries of one map within the half-open window v - 5 <= key < v + 5.
void snap_axis(const pnl_snap_map& map, const float candidates[3], float from, float& adjust, float& best,
               std::vector<pnl_snap_guide>& guides)
{
    // With a low edge at v = 100, keys from 95 up to but not including 105 are looked at. Edges at
    // 97 and 102 are 3 and 2 away, so the second replaces the first and adjust ends as 2.
    for (int c = 0; c < 3; ++c) {
        const float v = candidates[c];
        const int kind = c + 1;
        for (auto it = map.lower_bound(v - 5); it != map.end() && it->first < v + 5; ++it) {
            const bool centre_a = kind == 2, centre_b = it->second.kind == 2;
            // A centre matches only a centre, but a low edge may match a high one, so instruments
            // can be set side by side as well as flush.
            if (centre_a != centre_b) continue;
            const float d = std::fabs(it->first - v);
            if (d < best) {
                best = d;
                guides.clear();
                adjust = it->first - v;
            }
            // Keys and candidates are both floored, so the distances are whole numbers and the
            // equality test is exact. Sources at the same distance add their guides to the list.
            if (d == best) guides.push_back({it->second.low, it->second.high, from, it->first, it->second.kind});
        }
    }
}
}  // namespace

int (*pnl_key_state_hook)() = read_keys;

void pnl_snap_guides(float l, float b, float r, float t)
{
    pnl_snap_vertical.insert({std::floor(l), {b, t, 1}});
    pnl_snap_vertical.insert({std::floor((l + r) / 2), {b, t, 2}});
    pnl_snap_vertical.insert({std::floor(r), {b, t, 3}});
    pnl_snap_horizontal.insert({std::floor(b), {l, r, 1}});
    pnl_snap_horizontal.insert({std::floor((b + t) / 2), {l, r, 2}});
    pnl_snap_horizontal.insert({std::floor(t), {l, r, 3}});
}

void snap_rect(float l, float b, float r, float t, float& x_adjust, float& y_adjust,
               std::vector<pnl_snap_guide>& vertical, std::vector<pnl_snap_guide>& horizontal, float& best_x,
               float& best_y)
{
    const float fl = std::floor(l), fr = std::floor(r), fb = std::floor(b), ft = std::floor(t);
    const float cx = std::floor((fl + fr) / 2), cy = std::floor((fb + ft) / 2);
    const float xs[3] = {fl, cx, fr}, ys[3] = {fb, cy, ft};
    snap_axis(pnl_snap_vertical, xs, cy, x_adjust, best_x, vertical);
    snap_axis(pnl_snap_horizontal, ys, cx, y_adjust, best_y, horizontal);
}

// Starts again from base_selection on each call, so toggles do not pile up as the band grows and
// shrinks. With base {4} and a band around ungrouped 4 and 7 the result is {7}. A band must hold
// the whole rectangle, while a band of no size is a click and takes only the highest slot under
// it.
void pnl_panel_editor::rubber_band()
{
    pnl_select_set(base_selection);
    const float x0 = std::min(anchor_x, current_x), x1 = std::max(anchor_x, current_x);
    const float y0 = std::min(anchor_y, current_y), y1 = std::max(anchor_y, current_y);
    const bool point = x0 == x1 && y0 == y1;
    // Each chain root toggles once however many of its members the band
    // holds.
    std::set<int> toggled;
    for (int i = slot_count() - 1; i >= 0; --i) {
        if (!hit_candidate(i)) continue;
        float l, b, r, t;
        if (!inst_rect(i, &l, &b, &r, &t)) continue;
        const bool hit = point ? (x0 >= l && x0 <= r && y0 >= b && y0 <= t)
                               : (x0 <= l && r <= x1 && y0 <= b && t <= y1);
        if (!hit) continue;
        const int root = inst_chain_root(i);
        if (toggled.insert(root).second) {
            if (pnl_selection.count(root)) pnl_select_remove(root);
            else pnl_select_add(root);
        }
        if (point) break;
    }
}

int pnl_panel_editor::mouse_down(const gui_rect& bounds, int x, int y, int button)
{
    store_bounds(bounds);
    const int keys = pnl_keys();
    panning = (drag_panel || (keys & plat::mod_ctrl) || button > 0) ? 1 : 0;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (panning) {
        anchor_x = fx;
        anchor_y = fy;
        return 1;
    }
    applied_dx = applied_dy = 0;
    selecting = dragging = 0;
    skew_handle = 0;
    if (acf_slots.empty()) return 1;
    for (int i = slot_count() - 1; i >= 0; --i) {
        if (!hit_candidate(i)) continue;
        float l, b, r, t, corners[16];
        if (!inst_rect(i, &l, &b, &r, &t, corners)) continue;
        // Handles are tried before the rectangle, since a skewed corner can lie outside it. They
        // count only for an instrument that is itself selected, within 5 screen points.
        if (pnl_selection.count(i) && is_generic_inst_type(insts()[static_cast<size_t>(i)].type)) {
            for (int k = 0; k < 8; ++k)
                if (std::hypot(fx - corners[2 * k], fy - corners[2 * k + 1]) < 5) {
                    skew_handle = k + 1;
                    break;
                }
        }
        if (skew_handle) {
            skew_inst = i;
            undo_record("Skew Instrument");
            break;
        }
        if (fx >= l && fx <= r && fy >= b && fy <= t && pnl_selection.count(inst_chain_root(i))) {
            undo_record("Drag Instruments");
            dragging = 1;
            break;
        }
    }
    if (!dragging && !skew_handle) {
        undo_record("Select Instruments");
        selecting = 1;
        // Without Shift base_selection is not assigned here; it is empty because mouse_up cleared
        // it.
        if (keys & plat::mod_shift) base_selection = pnl_selection;
        else pnl_select_none();
    }
    anchor_x = current_x = start_x = fx;
    anchor_y = current_y = start_y = fy;
    if (selecting) rubber_band();
    if (dragging) {
        // The copies must be selected before the snap sources are gathered: they are what moves,
        // and the originals, no longer selected, become sources.
        if (keys & plat::mod_alt) {
            std::set<int> copies;
            pnl_duplicate(copies);
            pnl_select_set(copies);
        }
        pnl_snap_vertical.clear();
        pnl_snap_horizontal.clear();
        // Sources are gathered only here, so turning Caps Lock off in the middle of a drag brings
        // no snapping until the next press.
        if (!(keys & pnl_caps_lock)) {
            for (int i = 0; i < slot_count(); ++i) {
                const pnl_inst& r = insts()[static_cast<size_t>(i)];
                if (!inst_in_panel(i, current_panel()) || pnl_selection.count(i) || (r.flags & inst_flag_hide) ||
                    r.type == inst_type_group)
                    continue;
                float l, b, rt, t;
                if (inst_rect(i, &l, &b, &rt, &t)) pnl_snap_guides(l, b, rt, t);
            }
        }
    }
    return 1;
}

void pnl_panel_editor::mouse_drag(const gui_rect& bounds, int x, int y, int)
{
    store_bounds(bounds);
    const int keys = pnl_keys();
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Shift keeps the movement on the axis that has gone further from the anchor, with a tie going
    // to the horizontal.
    if ((dragging || skew_handle) && (keys & plat::mod_shift)) {
        if (std::fabs(fy - anchor_y) <= std::fabs(fx - anchor_x)) fy = std::trunc(anchor_y);
        else fx = std::trunc(anchor_x);
    }
    const float z = zoom();
    if (skew_handle && !acf_slots.empty() && skew_inst >= 0 && skew_inst < slot_count()) {
        // Corners: 0 bottom-left, 1 top-left, 2 bottom-right, 3 top-right.
        static const int moved[9][2] = {{-1, -1}, {0, -1}, {1, -1}, {3, -1}, {2, -1},
                                        {0, 1},   {1, 3},  {3, 2},  {2, 0}};
        float* d = insts()[static_cast<size_t>(skew_inst)].corner_offsets;
        for (int corner : moved[skew_handle]) {
            if (corner < 0) continue;
            // Adds only the movement since the last call, which is why current_x and current_y are
            // updated after this step.
            d[2 * corner] += (fx - current_x) / z;
            d[2 * corner + 1] += (fy - current_y) / z;
        }
    }
    if (dragging && !acf_slots.empty()) {
        // The whole movement since the press, rounded to panel pixels: 31 points at zoom 2 give
        // floor(15.5 + 0.5) = 16.
        const float sx = std::floor((fx - start_x) / z + 0.5f), sy = std::floor((fy - start_y) / z + 0.5f);
        // Takes back the last snap while following the pointer. If the last call applied 15 + 1.5
        // = 16.5 and sx is now 16, the selection moves by -0.5 and is matched again from its
        // unsnapped place.
        move_walked(sx - applied_dx, sy - applied_dy);
        guides_vertical.clear();
        guides_horizontal.clear();
        float x_adjust = 0, y_adjust = 0, best_x = 9999, best_y = 9999;
        if (!(keys & pnl_caps_lock)) {
            for (pnl_selection_walk w; w.valid(); w.next()) {
                float l, b, r, t;
                if (inst_rect(*w, &l, &b, &r, &t))
                    snap_rect(l, b, r, t, x_adjust, y_adjust, guides_vertical, guides_horizontal, best_x, best_y);
            }
        }
        x_adjust /= z;
        y_adjust /= z;
        applied_dx = sx + x_adjust;
        applied_dy = sy + y_adjust;
        move_walked(x_adjust, y_adjust);
    }
    if (panning) {
        scroll_by(anchor_x - fx, anchor_y - fy);
        anchor_x = fx;
        anchor_y = fy;
    }
    current_x = fx;
    current_y = fy;
    if (selecting) rubber_band();
}

void pnl_panel_editor::mouse_up(const gui_rect& bounds, int, int, int)
{
    store_bounds(bounds);
    // Panning opened no undo step, so there is none to commit for it.
    if (dragging || selecting || skew_handle) undo_commit();
    selecting = dragging = panning = 0;
    skew_handle = 0;
    base_selection.clear();
    guides_vertical.clear();
    guides_horizontal.clear();
    pnl_snap_vertical.clear();
    pnl_snap_horizontal.clear();
}
