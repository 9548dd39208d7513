// The undo snapshots: the instruments and selection in the panel editors,
// the grid of the edited body in the body windows.  An entry names the body
// it was captured from and is always restored onto that body.
#include "paneledit/pnl_cmnd.h"

#include "acf/acf_struct.h"
#include "base/app_state.h"
#include "base/log.h"
#include "design/design_frame.h"
#include "panel/undo.h"
#include "paneledit/pnl_document.h"

namespace {

// The grid record of a body index: the edited weapon's body for
// undo_weapon_body, else the aircraft's part; null when there is none.
acf_part* body_record(int body)
{
    // Everything in this file works on slot 0. A negative index gives null, so the -1 of
    // window_body can be passed in unchecked.
    if (acf_slots.empty() || body < 0) return nullptr;
    acf_struct& acf = acf_slots[0];
    // The weapon id is compared before the size check below, so it is never used as an index into
    // the parts.
    if (body == undo_weapon_body)
        return acf.edited_weapon() ? &acf.edited_weapon()->weapon_body : nullptr;
    if (body >= static_cast<int>(acf._part.size())) return nullptr;
    return &acf._part[static_cast<size_t>(body)];
}

// Turns the window in front, and its selected tab where it has tabs, into a body index. Window 615
// on tab 3 gives 77 + 3 = 80; tab 8 lies outside its 8 tabs and gives -1, as does a window that
// edits no body.
int window_body()
{
    const int w = window_record.win_enum;
    auto tab = [](int window, int count, int first) {
        const int n = window_tab[window];
        return n >= 0 && n < count ? first + n : -1;
    };
    switch (w) {
    case 612: return 56;
    case 613: return tab(613, 20, 57);
    case 615: return tab(615, 8, 77);
    case 616: return tab(616, 10, 85);
    case 909: return undo_weapon_body;
    default: return -1;
    }
}

bool panel_window() { return window_record.win_enum == 602 || window_record.win_enum == 603; }

// Keeps a grid within 20 stations of 18 points, the most that capture and restore will walk
// through.
void clamp_grid(int& sections, int& points)
{
    if (sections < 0) sections = 0;
    if (sections > 20) sections = 20;
    if (points < 0) points = 0;
    if (points > 18) points = 18;
}
}  // namespace

// Reports the stored dimensions without clamping them; on -1 both outputs are left untouched.
int undo_body_target(int& sections, int& points)
{
    const int b = window_body();
    acf_part* part = body_record(b);
    if (!part) return -1;
    sections = part->_s_dim;
    points = part->_r_dim;
    return b;
}

// Changes only the dimensions: no point is moved, cleared or captured here.
int undo_set_body_target(int sections, int points)
{
    const int b = window_body();
    acf_part* part = body_record(b);
    if (!part) return -1;
    part->_s_dim = sections;
    part->_r_dim = points;
    return b;
}

void undo_capture(undo_entry& entry)
{
    // A reused entry is emptied first. Cleared has_panel and body -1 tell undo_restore that there
    // is nothing to put back, and they stay so on an early return.
    entry.instruments.clear();
    entry.body_x.clear();
    entry.body_y.clear();
    entry.body_z.clear();
    entry.body_flags.clear();
    entry.has_panel = 0;
    entry.body = -1;
    if (panel_window() && !acf_slots.empty()) {
        entry.instruments = acf_slots[0].panel_insts;
        if (&entry.selection != &pnl_selection) entry.selection = pnl_selection;
        entry.panel_2d_count = acf_slots[0].panel_2d_count;
        entry.has_panel = 1;
    }
    // A requested body takes precedence over the one the front window shows.
    const int b = undo_history.body_request >= 0 ? undo_history.body_request : window_body();
    const acf_part* part = body_record(b);
    if (!part) return;
    int sections = part->_s_dim, points = part->_r_dim;
    clamp_grid(sections, points);
    const size_t n = static_cast<size_t>(sections * points);
    entry.body_x.resize(n);
    entry.body_y.resize(n);
    entry.body_z.resize(n);
    entry.body_flags.resize(n);
    for (int s = 0; s < sections; ++s) {
        for (int p = 0; p < points; ++p) {
            // Stations are packed one after another: with 10 points each, point 3 of station 2 is
            // element 23. undo_restore unpacks with the same formula.
            const size_t k = static_cast<size_t>(s * points + p);
            entry.body_x[k] = part->_geo_xyz[s][p][0];
            entry.body_y[k] = part->_geo_xyz[s][p][1];
            entry.body_z[k] = part->_geo_xyz[s][p][2];
            entry.body_flags[k] = part->_locked[s][p];
        }
    }
    entry.stations = sections;
    entry.points = points;
    entry.body = b;
}

void undo_restore(const undo_entry& entry)
{
    if (entry.has_panel && !acf_slots.empty()) {
        acf_slots[0].panel_insts = entry.instruments;
        // The selection is set once the captured instruments are back in the list.
        pnl_select_set(entry.selection);
        acf_slots[0].panel_2d_count = entry.panel_2d_count;
    }
    acf_part* part = body_record(entry.body);
    if (!part) return;
    int sections = entry.stations, points = entry.points;
    clamp_grid(sections, points);
    const size_t n = static_cast<size_t>(sections * points);
    // A grid that would need clamping, or whose arrays differ in length from stations times
    // points, is refused whole: 21 stations clamp to 20 and no longer match. The panel half of the
    // entry has already been restored by then.
    if (sections != entry.stations || points != entry.points || entry.body_x.size() != n ||
        entry.body_y.size() != n || entry.body_z.size() != n || entry.body_flags.size() != n) {
        log_stream << "WARNING: the undo step \"" << entry.description
                   << "\" does not hold a whole body grid; the body is left as it is.\n";
        log_stream.flush();
        return;
    }
    // Points outside the restored dimensions keep their present values.
    part->_s_dim = sections;
    part->_r_dim = points;
    for (int s = 0; s < sections; ++s) {
        for (int p = 0; p < points; ++p) {
            const size_t k = static_cast<size_t>(s * points + p);
            part->_geo_xyz[s][p][0] = entry.body_x[k];
            part->_geo_xyz[s][p][1] = entry.body_y[k];
            part->_geo_xyz[s][p][2] = entry.body_z[k];
            part->_locked[s][p] = entry.body_flags[k];
        }
    }
}

void undo_capture_hook(undo_entry& entry) { undo_capture(entry); }
void undo_restore_hook(const undo_entry& entry) { undo_restore(entry); }
