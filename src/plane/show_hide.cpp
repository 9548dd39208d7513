/*
 * Keeps the hidden flags of the preview's objects and lights and presents them as a tree of table
 * rows. Flags live either in program-wide variables or in the aircraft's own records, and one
 * lookup by group and index serves both reading and writing. The rows are a snapshot: building
 * copies labels, flags and open states into them, and the table callbacks read that copy but write
 * to the underlying state. The rows must therefore be rebuilt after an edit or a toggle before the
 * table shows it.
 */
#include "plane/show_hide.h"

#include <algorithm>

#include "acf/acf_struct.h"
#include "base/localisation.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "plane/preview.h"

int preview_group_open[4] = {0, 0, 0, 0};
int preview_group_hidden[4] = {0, 0, 0, 0};
int32_t cockpit_obj_hidden = 0;
int32_t int_light_hidden[3] = {0, 0, 0};

namespace {
// The pointer is fetched anew in each function that needs it and not kept, since acf_slots may be
// empty or change between calls.
acf_struct* edited_aircraft() { return acf_slots.empty() ? nullptr : &acf_slots[0]; }

// The flag of a member, or null when (group, index) names none.
int32_t* member_flag(int group, int index)
{
    // In group 1 the cockpit object takes index 0, which shifts attached objects by one: index 3
    // is _obja[2]. The cockpit and interior flags resolve even without an aircraft.
    acf_struct* acf = edited_aircraft();
    switch (group) {
    case 1:
        if (index == 0) return &cockpit_obj_hidden;
        if (acf && index >= 1 && index <= static_cast<int>(acf->_obja.size()))
            return &acf->_obja[static_cast<size_t>(index - 1)].preview_hidden;
        return nullptr;
    case 2:
        if (acf && index >= 0 && index < static_cast<int>(acf->_lite.size()))
            return &acf->_lite[static_cast<size_t>(index)].attach.preview_hidden;
        return nullptr;
    case 3: return index >= 0 && index < 3 ? &int_light_hidden[index] : nullptr;
    default: return nullptr;
    }
}

// The counts must agree with the indexes member_flag accepts, because set_preview_hidden walks 0
// to count - 1. Four attached objects give 5 in group 1, indexes 0 to 4.
int member_count(int group)
{
    const acf_struct* acf = edited_aircraft();
    switch (group) {
    case 1: return 1 + (acf ? static_cast<int>(acf->_obja.size()) : 0);
    case 2: return acf ? static_cast<int>(acf->_lite.size()) : 0;
    case 3: return 3;
    default: return 0;
    }
}

// The group indexes the state arrays unchecked, so it must be 0 to 3. Index -1 is what later marks
// the row as a group.
void header(std::vector<show_hide_row>& rows, const char* label, int group)
{
    show_hide_row r;
    r.label = translate(label);
    r.open = preview_group_open[group];
    r.depth = group == 0 ? 0 : 1;
    r.hidden = preview_group_hidden[group];
    r.group = group;
    r.index = -1;
    rows.push_back(r);
}

void member(std::vector<show_hide_row>& rows, const std::string& label, int group, int index)
{
    show_hide_row r;
    r.label = label;
    r.depth = 2;
    r.hidden = get_preview_hidden(group, index);
    r.group = group;
    r.index = index;
    rows.push_back(r);
}
}  // namespace

// An unknown group or member reads as shown (0).
int get_preview_hidden(int group, int index)
{
    if (index == -1) return group >= 0 && group < 4 ? preview_group_hidden[group] : 0;
    const int32_t* flag = member_flag(group, index);
    return flag ? *flag : 0;
}

void set_preview_hidden(int group, int index, int value)
{
    if (index == -1) {
        if (group < 0 || group > 3) return;
        // A group's eye is a value of its own: setting it overwrites its members, but changing a
        // member later does not alter it.
        preview_group_hidden[group] = value;
        if (group == 0) {
            // The root passes the value to each group, and each of those calls passes it on to the
            // group's members.
            for (int g = 1; g <= 3; ++g) set_preview_hidden(g, -1, value);
            return;
        }
        const int n = member_count(group);
        for (int i = 0; i < n; ++i) set_preview_hidden(group, i, value);
        return;
    }
    if (int32_t* flag = member_flag(group, index)) *flag = value;
}

bool show_hide_spot_hidden(int i) { return i >= 0 && i < 3 && int_light_hidden[i] != 0; }
bool preview_cockpit_hidden() { return cockpit_obj_hidden != 0; }

// Attached objects, exterior lights and the group eyes keep their values.
void preview_show_cockpit_and_lights()
{
    cockpit_obj_hidden = 0;
    for (int32_t& f : int_light_hidden) f = 0;
}

void build_show_hide_rows(std::vector<show_hide_row>& rows)
{
    rows.clear();
    header(rows, "Visualization", 0);
    if (preview_group_open[0]) {
        const acf_struct* acf = edited_aircraft();
        header(rows, "Objects", 1);
        if (preview_group_open[1]) {
            member(rows, translate("Cockpit Object"), 1, 0);
            if (acf)
                for (size_t i = 0; i < acf->_obja.size(); ++i)
                    member(rows, acf->_obja[i]._v10_att_file_stl, 1, static_cast<int>(i) + 1);
        }
        header(rows, "Ext Lights", 2);
        // The header above is added even without an aircraft; only the member rows need one.
        if (preview_group_open[2] && acf)
            for (size_t i = 0; i < acf->_lite.size(); ++i) {
                const int type = acf->_lite[i]._lite_type;
                // The range check guards the name table; a type outside 0 to 9 still gets a row,
                // with an empty label, so its light can be hidden.
                member(rows, type >= 0 && type <= 9 ? lite_type_names[type] : "", 2, static_cast<int>(i));
            }
        header(rows, "Int Lights", 3);
        if (preview_group_open[3])
            for (int i = 0; i < 3; ++i)
                member(rows, fill_params1(translate("Light %1:number%"), std::to_string(i + 1)), 3, i);
    }
    // With only the root open, the result is Int Lights at row 0, Ext Lights 1, Objects 2 and the
    // root at row 3.
    std::reverse(rows.begin(), rows.end());
}

float show_hide_stuff::label_width()
{
    float widest = 0;
    for (const show_hide_row& r : rows) widest = std::max(widest, OGL_string_width(r.label) + 10.0f * r.depth);
    return widest;
}

void show_hide_stuff::cell(int column, int row, pnl_table_cell& out)
{
    // A row out of range leaves the caller's cell untouched.
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    const show_hide_row& r = rows[static_cast<size_t>(row)];
    out.selected = 0;
    out.selects_row = 0;
    out.draggable = 0;
    out.help.clear();
    if (column == 0) {
        out.kind = pnl_cell_eye;
        out.disclosure = 0;
        out.open = 0;
        out.indent = 0;
        out.int_value = r.hidden;
        out.editable = 1;
        out.can_toggle = 0;
    } else {
        out.kind = pnl_cell_text;
        // Only group rows get a disclosure mark, and the same value decides whether the row can be
        // toggled.
        out.disclosure = r.index == -1 ? 1 : 0;
        out.open = r.index == -1 && r.open ? 1 : 0;
        out.indent = r.depth;
        out.text = r.label;
        out.editable = 0;
        out.can_toggle = out.disclosure;
    }
}

void show_hide_stuff::set_cell(int column, int row, const pnl_table_cell& cell)
{
    if (column != 0 || row < 0 || row >= static_cast<int>(rows.size())) return;
    const show_hide_row& r = rows[static_cast<size_t>(row)];
    // This writes the real flag, while r.hidden keeps the old value until the rows are rebuilt.
    set_preview_hidden(r.group, r.index, cell.int_value);
}

void show_hide_stuff::toggle_row(int, int row)
{
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    const show_hide_row& r = rows[static_cast<size_t>(row)];
    // The new state comes from the row's copy, so a second toggle before a rebuild would store the
    // same value again.
    if (r.index == -1 && r.group >= 0 && r.group < 4) preview_group_open[r.group] = r.open ? 0 : 1;
}
