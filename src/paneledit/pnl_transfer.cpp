/*
 * Moves instruments between the panel editor and files. Export gathers the selected subtrees, or
 * the whole current panel if nothing is selected, and writes them as a panel file. Import first
 * tries the path as a panel file, whose records are added to the panel; failing that, it loads the
 * path as an aircraft into slot 1 and replaces slot 0's current panel with that aircraft's. Both
 * ways of importing are enclosed in undo_record and undo_commit. Parent links are positions
 * counted from 1, with 0 for top level, so they are renumbered whenever records change place.
 */
#include "paneledit/pnl_transfer.h"

#include <set>

#include "acf/acf_struct.h"
#include "acf/inst_images.h"
#include "acf/veh_planes_read.h"
#include "base/alert.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/localisation.h"
#include "panel/panel_text.h"
#include "panel/undo.h"
#include "paneledit/pnl_cmnd.h"
#include "paneledit/pnl_document.h"

namespace {
const char* const source_name = "fbk_panel_cmnds";

// The slots of one panel of an aircraft, links counting positions in the
// result (links that would leave the panel put the record at top level).
std::vector<pnl_inst> panel_records(const acf_struct& acf, int panel)
{
    // The vector holds the 2-D records first and the 3-D records after them, split at
    // panel_2d_count. The count is clamped to the vector's size, so a bad value from a file cannot
    // move the iterators out of range.
    const int count = static_cast<int>(acf.panel_insts.size());
    const int count2d = std::max(0, std::min(static_cast<int>(acf.panel_2d_count), count));
    const int first = panel == 0 ? 0 : count2d;
    const int end = panel == 0 ? count2d : count;
    std::vector<pnl_inst> out(acf.panel_insts.begin() + first, acf.panel_insts.begin() + end);
    for (pnl_inst& r : out) {
        const int link = r.parent;
        // With 5 2-D records and 9 in all, a 3-D link of 7 becomes 2, while a link of 5 points
        // into the 2-D part and becomes 0.
        r.parent = link > first && link <= end ? static_cast<uint16_t>(link - first) : 0;
    }
    return out;
}

// Both arrays must have the same type and length, or the call does not compile.
template <typename T, size_t N>
void copy_array(T (&to)[N], const T (&from)[N])
{
    for (size_t i = 0; i < N; ++i) to[i] = from[i];
}

void import_aircraft_panel()
{
    // Needs the source aircraft already loaded in slot 1. No path returns early, so the undo step
    // opened here is closed at the end.
    acf_struct& a = acf_slots[0];
    const acf_struct& src = acf_slots[1];
    undo_record("Undo Import.");
    a._hoops_hud_EQ = src._hoops_hud_EQ;
    a._asi_is_kts = src._asi_is_kts;
    a._cockpit_type = src._cockpit_type;
    load_panel_background();
    a._yawstring_x = src._yawstring_x;
    a._yawstring_y = src._yawstring_y;
    a._cockpit_planned_vanish_y[0] = src._cockpit_planned_vanish_y[0];
    a._HUD_del_x = src._HUD_del_x;
    a._HUD_del_y = src._HUD_del_y;

    // The source's own panel of the current kind replaces the whole panel,
    // so that neither 2-D and 3-D records nor group links get mixed.
    const int panel = window_record.win_enum == 602 ? 0 : 1;
    std::vector<pnl_inst> records = panel_records(src, panel);
    std::vector<pnl_inst>& v = a.panel_insts;
    const int count = static_cast<int>(v.size());
    const int count2d = std::max(0, std::min(static_cast<int>(a.panel_2d_count), count));
    const int n = static_cast<int>(records.size());
    if (panel == 0) {
        // The 3-D records move when the 2-D part changes length, so their links move too: with 8
        // new records in place of 5, link 7 becomes 10. This has to happen before the erase, while
        // count2d still marks where they start.
        const int shift = n - count2d;
        for (size_t k = static_cast<size_t>(count2d); k < v.size(); ++k)
            if (v[k].parent != 0) v[k].parent = static_cast<uint16_t>(v[k].parent + shift);
        v.erase(v.begin(), v.begin() + count2d);
        v.insert(v.begin(), records.begin(), records.end());
        a.panel_2d_count = n;
    } else {
        // The 2-D records stay in front and keep their links. The new ones count from their own
        // start, so with 5 2-D records a link of 2 becomes 7.
        v.erase(v.begin() + count2d, v.end());
        for (pnl_inst& r : records)
            if (r.parent != 0) r.parent = static_cast<uint16_t>(r.parent + count2d);
        v.insert(v.end(), records.begin(), records.end());
        a.panel_2d_count = count2d;
    }
    // The selection was made among the old records and would now pick out others.
    pnl_select_none();
    pnl_compact_slots();

    copy_array(a._cus_rnd_use, src._cus_rnd_use);
    copy_array(a._cus_rnd_lo_val, src._cus_rnd_lo_val);
    copy_array(a._cus_rnd_hi_val, src._cus_rnd_hi_val);
    copy_array(a._cus_rnd_lo_ang, src._cus_rnd_lo_ang);
    copy_array(a._cus_rnd_hi_ang, src._cus_rnd_hi_ang);
    copy_array(a._cus_rnd_mirror, src._cus_rnd_mirror);
    copy_array(a._cus_non_lin, src._cus_non_lin);
    copy_array(a._cus_doub_val, src._cus_doub_val);
    copy_array(a._cus_rnd_label, src._cus_rnd_label);
    copy_array(a._cus_dig_use, src._cus_dig_use);
    copy_array(a._cus_dig_offset, src._cus_dig_offset);
    copy_array(a._cus_dig_scale, src._cus_dig_scale);
    copy_array(a._cus_dig_dig, src._cus_dig_dig);
    copy_array(a._cus_dig_dec, src._cus_dig_dec);
    if (pnl_switch_window_hook) pnl_switch_window_hook(window_record.win_enum);
    reload_panel_textures();
    pnl_select_none();
    undo_commit();
}
}  // namespace

void pnl_export_records(std::vector<pnl_inst>& out)
{
    // The caller's list is emptied first, so without an aircraft the result is an empty list.
    out.clear();
    if (acf_slots.empty()) return;
    if (pnl_selection.empty()) {
        out = panel_records(acf_slots[0], window_record.win_enum == 602 ? 0 : 1);
        return;
    }
    std::set<int> tops;
    pnl_selection_tops(tops);
    pnl_copy_subtrees(tops, out);
}

bool pnl_export_to(const std::string& path)
{
    // An empty record list is still written, as a file with only its header and section line.
    std::vector<pnl_inst> records;
    pnl_export_records(records);
    x_ofstream stream;
    // ouf_open alerts by itself when the file cannot be made.
    if (!ouf_open(stream, path, header_text, panel_file_version, "")) return false;
    stream << "INSTRUMENTS\n\n";
    write_panel_instruments(stream, records);
    // Closed before the test, because buffered data may fail to reach the disk only at this point.
    stream.close();
    if (!stream.fail()) return true;
    // The user stays in the panel editor the export was asked from.
    alert_box(alert_return_here(), translate("WARNING: I could not write the panel file:").c_str(), path.c_str(),
              translate(written_what_failed(stream)).c_str(),
              translate("(The old file, if there was one, is kept.)").c_str(), 1, source_name, 0);
    return false;
}

bool pnl_import_from(const std::string& path)
{
    // Slot 1 is the working space for a source aircraft, so at least two slots must exist. This
    // refusal shows no message here.
    if (acf_slots.size() < 2) return false;
    std::vector<pnl_inst> records;
    int unread_line = 0;
    if (read_panel_file(path, records, &unread_line)) {
        undo_record("Import");
        pnl_compact_slots();
        std::set<int> added;
        pnl_add_records(records, added);
        // Selects just the imported instruments, so the user can move or delete them together.
        pnl_select_set(added);
        undo_commit();
        // A line passed over (a number its field cannot keep, damaged text)
        // is told: what it held did not come in.  The file stays as it is.
        if (unread_line > 0) {
            // Damage does not make the import fail: the records that could be read are already in
            // and committed, and the function still returns true.
            const std::string why = "Line " + std::to_string(unread_line) + " of it is damaged, so the instrument or "
                                    "setting it held was not imported; the log says more.";
            alert_box(0, translate("This panel file is damaged!").c_str(), path.c_str(), why.c_str(),
                      translate("The rest of it was imported; the file is left as it is.").c_str(), 1, source_name,
                      0);
        }
        return true;
    }
    // Slot 1 is overwritten even if the read fails, but slot 0 is untouched until it succeeds, and
    // no undo step has been opened by then.
    acf_slots[1].acf_path = path;
    if (!acf_read_write(acf_slots[1], 0)) return false;
    import_aircraft_panel();
    return true;
}
