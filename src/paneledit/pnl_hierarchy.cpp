// The hierarchy list of the panel editor: the content of its table, over
// the edited aircraft's instruments.
#include "paneledit/pnl_hierarchy.h"

#include <cstring>

#include "acf/acf_struct.h"
#include "base/app_state.h"
#include "base/graphemes.h"
#include "base/localisation.h"
#include "panel/undo.h"
#include "paneledit/pnl_document.h"

// Lists the instruments of one panel of the aircraft in acf_slots[0] and turns clicks, edits and
// drops on that list into changes of flags, names, selection and slot order. The methods that look
// up a row first refill hierarchy_rows, because closing a group or moving an instrument changes
// which slot a row stands for, and then go from row to slot. Edits, clicks and drops run between
// undo_record and undo_commit, so the record call has to come before the first change.
std::vector<int> hierarchy_rows;

namespace {
std::vector<pnl_inst>& insts() { return acf_slots[0].panel_insts; }

// Without an aircraft this gives 0, so the rows stay empty and row_slot answers -1; that keeps
// insts() from indexing an empty acf_slots.
int slot_count() { return acf_slots.empty() ? 0 : static_cast<int>(insts().size()); }

// The slot a table row shows, -1 for a row that no longer exists.
int row_slot(int row)
{
    if (row < 0 || row >= static_cast<int>(hierarchy_rows.size())) return -1;
    return hierarchy_rows[static_cast<size_t>(row)];
}

bool selected(int slot) { return pnl_selection.count(slot) != 0; }

// Sets mask on s, or with Alt held on every sibling of s (s included).
void set_flag_on_siblings(int s, int mask, bool on, bool with_siblings)
{
    if (!with_siblings) {
        inst_set_flag(s, mask, on);
        return;
    }
    // The range can hold deeper descendants, so the loop also compares parents. With a parent in
    // slot 4 whose subtree ends at 9, slots 5 to 8 are scanned and a slot 6 lying under a group in
    // slot 5 is left alone. At top level the range stays on one side of panel_2d_count.
    const int p = inst_parent(s);
    int first, end;
    if (p >= 0) {
        first = p + 1;
        end = inst_subtree_end(p);
    } else {
        const int n2 = acf_slots[0].panel_2d_count;
        if (s < n2) {
            first = 0;
            end = n2;
        } else {
            first = n2;
            end = slot_count();
        }
    }
    for (int i = first; i < end; ++i)
        if (insts()[static_cast<size_t>(i)].type != -1 && inst_parent(i) == p) inst_set_flag(i, mask, on);
}
}  // namespace

void hierarchy_rebuild_rows()
{
    hierarchy_rows.clear();
    const int panel = window_record.win_enum == 603 ? 1 : 0;
    for (int i = slot_count() - 1; i >= 0; --i) {
        if (!inst_in_panel(i, panel)) continue;
        if (insts()[static_cast<size_t>(i)].type == -1) continue;
        if (!inst_ancestors_open(i)) continue;
        hierarchy_rows.push_back(i);
    }
}

int pnl_instrument_list::column_count() { return 4; }

int pnl_instrument_list::row_count()
{
    hierarchy_rebuild_rows();
    return static_cast<int>(hierarchy_rows.size());
}

void pnl_instrument_list::cell(int column, int row, pnl_table_cell& out)
{
    hierarchy_rebuild_rows();
    const int s = row_slot(row);
    if (s < 0) return;
    const pnl_inst& inst = insts()[static_cast<size_t>(s)];
    const bool group = inst.type == inst_type_group;
    const int mods = table_modifiers();
    const bool shift = (mods & BTN_key_shift) != 0, ctrl = (mods & BTN_key_ctrl) != 0;
    out.selected = selected(s) ? 1 : 0;
    out.selects_row = column == 3 ? 1 : 0;
    // Shift and Ctrl clicks change the selection in click_row, so a drag starts only from a
    // selected name with neither key held.
    out.draggable = (column == 3 && out.selected && !shift && !ctrl) ? 1 : 0;
    out.editable = 1;
    switch (column) {
    case 0:
        out.kind = pnl_cell_eye;
        out.int_value = inst_has_flag(s, inst_flag_hide) ? 1 : 0;
        break;
    case 1:
        out.kind = pnl_cell_lock;
        out.int_value = inst_has_flag(s, inst_flag_locked) ? 1 : 0;
        break;
    case 2:
        out.kind = group ? pnl_cell_link : pnl_cell_none;
        out.int_value = inst_has_flag(s, inst_flag_chained) ? 1 : 0;
        break;
    default:
        out.kind = pnl_cell_text;
        out.text = inst.name;
        out.max_bytes = hierarchy_name_bytes;
        out.disclosure = group ? 1 : 0;
        out.can_toggle = group ? 1 : 0;
        out.open = inst_has_flag(s, inst_flag_group_open) ? 1 : 0;
        out.indent = inst_depth(s);
        // A Ctrl click on a selected name takes it out of the selection, so it must not open the
        // name for editing.
        if (out.selected && ctrl) out.editable = 0;
        break;
    }
}

void pnl_instrument_list::set_cell(int column, int row, const pnl_table_cell& cell)
{
    hierarchy_rebuild_rows();
    const int s = row_slot(row);
    if (s < 0) return;
    // Each change is an undo step of its own: an undo restores the whole
    // instrument vector, so a change left out of the history would be
    // reverted silently by undoing an earlier edit.
    switch (column) {
    case 0:
    case 1: {
        const int mask = column == 0 ? inst_flag_hide : inst_flag_locked;
        undo_record(column == 0 ? "Hide" : "Lock");
        set_flag_on_siblings(s, mask, cell.int_value != 0, (table_modifiers() & BTN_key_alt) != 0);
        undo_commit();
        break;
    }
    case 2:
        if (insts()[static_cast<size_t>(s)].type != inst_type_group) return;
        undo_record("Chain");
        inst_set_flag(s, inst_flag_chained, cell.int_value != 0);
        undo_commit();
        break;
    default: {
        // The name keeps what fits of the text, whole characters only: a
        // name cut inside a character would be saved as broken bytes.
        char name[inst_short_name_len] = {};
        const std::string kept = grapheme_cut(cell.text.substr(0, cell.text.find('\0')), hierarchy_name_bytes);
        std::memcpy(name, kept.data(), kept.size());
        // The comparison uses the cut name, so typing past 19 bytes without changing what is kept
        // adds no undo step.
        if (std::strcmp(name, insts()[static_cast<size_t>(s)].name) == 0) return;
        undo_record("Rename");
        std::memcpy(insts()[static_cast<size_t>(s)].name, name, sizeof name);
        undo_commit();
        break;
    }
    }
}

void pnl_instrument_list::click_row(int, int row)
{
    hierarchy_rebuild_rows();
    const int s = row_slot(row);
    if (s < 0) return;
    const int mods = table_modifiers();
    undo_record("Select instruent");
    if ((mods & BTN_key_shift) && !pnl_selection.empty()) {
        int lo = -1, hi = -1;
        for (int r = 0; r < static_cast<int>(hierarchy_rows.size()); ++r)
            if (selected(hierarchy_rows[static_cast<size_t>(r)])) {
                if (lo < 0) lo = r;
                hi = r;
            }
        pnl_select_none();
        // The old selection may lie wholly in slots without a row, such as members of a closed
        // group; then the clicked row is selected alone.
        if (lo < 0) {
            pnl_select_add(s);
        } else {
            // The click moves one end of the range. With rows 2 to 6 selected the middle is 4: row
            // 8 gives 2 to 8, row 5 gives 2 to 5, row 3 gives 3 to 6.
            const int mid = (lo + hi) / 2;
            const int from = row < mid ? row : lo;
            const int to = row < mid ? hi : row;
            for (int r = from; r <= to; ++r) pnl_select_add(hierarchy_rows[static_cast<size_t>(r)]);
        }
    } else if (mods & BTN_key_ctrl) {
        if (selected(s))
            pnl_select_remove(s);
        else
            pnl_select_add(s);
    } else {
        pnl_select_none();
        pnl_select_add(s);
    }
    undo_commit();
}

void pnl_instrument_list::toggle_row(int, int row)
{
    hierarchy_rebuild_rows();
    const int s = row_slot(row);
    if (s < 0) return;
    inst_set_flag(s, inst_flag_group_open, !inst_has_flag(s, inst_flag_group_open));
}

std::string pnl_instrument_list::column_title(int column)
{
    switch (column) {
    case 0: return translate("Visible");
    case 1: return translate("Locked");
    case 2: return translate("Chained");
    default: return translate("Instrument");
    }
}

int pnl_instrument_list::rows_draggable(int) { return 1; }

void pnl_instrument_list::drop_rows(int gap)
{
    hierarchy_rebuild_rows();
    const int n = static_cast<int>(hierarchy_rows.size());
    if (n == 0 || gap < 0 || gap > n) return;
    // Rows run from high slots to low, so the block goes one slot above the row that follows the
    // gap; past the last row it goes at that row's slot. Rows holding 5, 4, 2 give slot 5 for gap
    // 1 and slot 2 for gap 3.
    int t = gap == n ? hierarchy_rows[static_cast<size_t>(n - 1)] : hierarchy_rows[static_cast<size_t>(gap)] + 1;
    std::set<int> tops;
    pnl_selection_tops(tops);
    if (tops.empty()) return;
    undo_record("Move");
    const int first = *tops.begin();
    const int end = pnl_move_selection(tops);
    // A target inside the block or at either edge would leave it in place, so the step is
    // cancelled.
    if (first <= t && t <= end) {
        undo_cancel();
        return;
    }
    pnl_move_block(first, end, t);
    const int length = end - first;
    // Taking out a block below the target lowers the target by its length: slots 2 and 3 dropped
    // at 7 end up in slots 5 and 6.
    if (t > first) t -= length;
    pnl_select_none();
    for (int i = t; i < t + length; ++i) pnl_select_add(i);
    undo_commit();
}

int pnl_instrument_list::start_drag(int, int, float, float, const float*) { return 0; }
