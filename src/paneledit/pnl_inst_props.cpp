// The instrument property sheet: one table content class serving the
// property row of the bottom bar, the property sheet of the left column and
// the key-frame table of the right column.  Every property has an id 0 to
// 79 with a name, a help text, the instrument field it edits and a cell
// kind; ids 80 and up are key-frame values (input, output, curve of key
// frame (id - 80) / 3).  Edits go to the edited instrument, or to every
// selected one while "Apply To All" is set, as one undo step "Edit
// Instrument".
#include "paneledit/pnl_inst_props.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "acf/acf_struct.h"
#include "base/file_ops.h"
#include "base/graphemes.h"
#include "base/localisation.h"
#include "panel/inst_values.h"
#include "panel/undo.h"
#include "paneledit/pnl_document.h"
#include "paneledit/pnl_lists.h"
#include "paneledit/pnl_picker.h"

// Turns the fields of an instrument record into table cells and writes edited cells back.
// inst_property_ids picks the ids that fit an instrument's type, property_value_cell reads a field
// by id, and apply_property writes it through the same field tables, so both directions agree on
// where a property lives. The content class maps rows and columns to ids; its column_count has to
// run before row_count, cell and set_cell, since it alone in the class refills property_rows. An
// edit goes from set_cell through an undo step to apply_property or a key frame function for each
// target slot.
std::vector<int32_t> property_rows;
// Nonzero makes set_cell write to every slot in pnl_selection instead of the edited one alone.
int pnl_apply_to_all = 0;

namespace {
// The position in this table is the id, and the field tables, id sets and switch cases below use
// the same numbers, so an entry can't be moved or inserted alone. Labels repeat: ids 17 and 18 are
// both "Lighting" but take different choice lists. Leading spaces indent a property under the one
// before it, as with the index of a dataref.
const char* const property_names[80] = {
    "Name", "X", "Y", "Size", "Copilot", "Wrap Bottom", "Wrap Top", "dx_tl", "dy_tl", "dx_br",
    "dy_br", "dx_tr", "dy_tr", "Image", "Dataref", "  Index", "Command", "Lighting", "Lighting", "  Knob Number",
    "Avionics Master", "Bus 1", "Bus 2", "Bus 3", "Bus 4", "Clipping", "Show If", "  Index", "  Less or Equal to",
    "Show If", "  Index", "  Equal To", "Show If", "  Index", "  More or Equal to", "Radius", "Digits", "Positions",
    "Decimals", "Click Step", "Hold Step", "Wrap-around", "Lo Yellow Value", "Hi Yellow Value", "Lo Red Value",
    "Hi Red Value", "Radio Type", "Digit", "Rotary Type", "Orientation", "Offset", "Has Detents", "Is Draggable",
    "Click Radius", "  Y difference", "Hole Radius", "Click X Offset", "Click y Offset", "X Offset", "Y Offset",
    "Deflection Src", "   Pixels", "Rotation Offset X", "Rotation Offset Y", "Rows", "Period Width", "Cursor",
    "Tool Tip", "Comment", "Center Offset Y", "Airports", "Localizers", "VORs", "NDBs", "Fixes", "Route Lines",
    "Route Fixes", "TCAS", "Weather", "Orientation"};

// Indexed by id like property_names. An empty string means the property has no help text.
const char* const property_helps[80] = {
    /*  0 */ "The name of this instrument.  The instrument name does not affect how it works; you can name the instrument anything to help orgnize your panel.",
    /*  1 */ "The horizontal position of the instrument on the panel.",
    /*  2 */ "The vertical position of the instrument on the panel.",
    /*  3 */ "A ratio increasing or decreasing the instrument's size.  You can also just make the instrument's background image larger.",
    /*  4 */ "Check this to make this instrument show the co-pilot side systems.",
    /*  5 */ "Wrap value at bottom of keyframe table.",
    /*  6 */ "Wrap value at top of keyframe table.",
    /*  7 */ "",
    /*  8 */ "",
    /*  9 */ "",
    /* 10 */ "",
    /* 11 */ "",
    /* 12 */ "",
    /* 13 */ "The image to be used for the instrument background.  Many instruments can use the same background.",
    /* 14 */ "The dataref that will provide data to this instrument.",
    /* 15 */ "The array index for the dataref for this instrument.",
    /* 16 */ "The command that is run when this instrument is clicked.",
    /* 17 */ "Mechanical instruments are not lit.\nBack-lit instruments have their _LIT texture added to the regular texture.  If power fails, the regular texture is still visible.\nGlass instruments disappear entirely when the power fails.",
    /* 18 */ "Mechanical instruments are not lit.\nBack-lit instruments have their _LIT texture added to the regular texture.  If power fails, the regular texture is still visible.\n.",
    /* 19 */ "Which lighting rheostat controls this instrument's brightness?",
    /* 20 */ "This instrument is powered via the avionics master switch.",
    /* 21 */ "This instrument can draw power from bus 1.",
    /* 22 */ "This instrument can draw power from bus 2.",
    /* 23 */ "This instrument can draw power from bus 3.",
    /* 24 */ "This instrument can draw power from bus 4.",
    /* 25 */ "If you check this, all drawing outside the bounary of the instrument's background will be clipped.",
    /* 26 */ "",
    /* 27 */ "",
    /* 28 */ "",
    /* 29 */ "",
    /* 30 */ "",
    /* 31 */ "",
    /* 32 */ "",
    /* 33 */ "",
    /* 34 */ "",
    /* 35 */ "The radius of the pie, in pixels.",
    /* 36 */ "How many digits or characters does this instrument show.",
    /* 37 */ "How many different positions does this rotry have?",
    /* 38 */ "How many decimal places does this instrument show.",
    /* 39 */ "How much the dataref changes when this instrument is clicked once.",
    /* 40 */ "How much the dataref changes per second when the mouse is held down on the instrument.",
    /* 41 */ "Check this to make the rheostat wrap around when it reaches its max value.",
    /* 42 */ "Below this value, the pie turns yellow.",
    /* 43 */ "Above this value, the pie turns yellow.",
    /* 44 */ "Below this value, the pie turns red.",
    /* 45 */ "Above this value, the pie turns red.",
    /* 46 */ "Com Radio: this rheostat scrolls through the COM frequency range, with two rings.\nNav Radio: this rheostat scrolls through the NAV frequecny range, with two rings.\nADF: this rheostat scrolls through one particular digit of an ADF frequency, with one ring.\nTransponder: this rheostat scrolls throguh one particular digit of the transponder frequency, wtih one ring.\nADF (3 Ring:) this rheostat scrolls through ADF frequencies, with three rings.",
    /* 47 */ "For transponder and one-ring ADF rheostats, which digit does this instrument edit?",
    /* 48 */ "Auto: acts as a rotary unless there are only two positions.\nRotary: hot spots and cursors look like a standard rotary knob.\nLeft/Right: hot spots are the left and right side, with arrow cursors.\nUp-Down: hot spots are on the top and bottom with arrow cursors.\nPush Button: each click increases by one, then wraps to 0.\nMomenatry: click down sets the maximum value, release sets 0.\nNo Click: the user cannot click this rotary.  Use it to display images.\nRheostat: the rotary continues to turn when it is held down.\nRadio: clicking sets a particular dataref value.",
    /* 49 */ "Orientation of the pointer.",
    /* 50 */ "An offset in pixels to move the moving part away from the center of the instrument.",
    /* 51 */ "If this is checked, the handle will have detents and tend to stick to those positions.",
    /* 52 */ "If this is checked, the user can change the dataref by dragging this instrument.  Use this for bugs.",
    /* 53 */ "The radius of the clickable hot-spot for this instrument.",
    /* 54 */ "The radius of the clickable hot-spot for this instrument.",
    /* 55 */ "The radius of the hole in the center of the hot spot.",
    /* 56 */ "A horizontal offset for the instrument hotspot.",
    /* 57 */ "A horizontal offset for the instrument hotspot.",
    /* 58 */ "An offset in pixels to position the text on the instrument background.",
    /* 59 */ "An offset in pixels to position the text on the instrument background.",
    /* 60 */ "What navigation source offsets this needle laterally.",
    /* 61 */ "The maximum offset in pixels laterally at max deflection.",
    /* 62 */ "Horizontal offset for needle rotation.",
    /* 63 */ "Horizontal offset for needle rotation.",
    /* 64 */ "Number of rows for the LED.",
    /* 65 */ "Width of period symbol, or 0 for default spacing.",
    /* 66 */ "This overrides Aviona's choice of cursor.",
    /* 67 */ "A custom tooltip.",
    /* 68 */ "Comments by the author.",
    /* 69 */ "The offset of the map center from the instrument center.",
    /* 70 */ "Show airports in this map layer.",
    /* 71 */ "Show airports in this map layer.",
    /* 72 */ "Show VORs in this map layer.",
    /* 73 */ "Show NDBs in this map layer.",
    /* 74 */ "Show fixes in this map layer.",
    /* 75 */ "Show route lines in this map layer.",
    /* 76 */ "Show route fixes in this map layer.",
    /* 77 */ "Show TCAS in this map layer.",
    /* 78 */ "Show weather in this map layer.",
    /* 79 */ "Orientation of this map layer.",
};

// The choices of one list are joined by hyphens, and the stored value counts them from zero: in
// list 3 the value 2 is ADF and 3 is Transponder. A new choice inserted in the middle would change
// the meaning of values already stored. List 0 is empty and no choice field refers to it.
const char* const choice_lists[9] = {
    "",
    "Mechanical-Back Lit-Glass (Auto Adjust)-Glass (Translucent, Auto Adjust)-BackLit (Auto Adjust)-Glass-Glass "
    "(Translucent)",
    "Default (Swapped)-Additive",
    "Com Radio-Nav Radio-ADF-Transponder-ADF (3 ring)",
    "Rotary-Left/Right-Up/Down-Push Button-Momentary-No Click-Rheostat-Radio",
    "Horizontal-Vertical",
    "None-Nav 1-Nav 2-GPS-Selectable",
    "Default-Rotate (Small)-Rotate Left (Small)-Rotate Right (Small)-Rotate (Medium)-Rotate Left (Medium)-Rotate "
    "Right (Medium)-Rotate (Big)-Rotate Left (Big)-Rotate Right (Big)-Up/Down-Up-Down-Left/Right-Left-Right-Handle-"
    "Button",
    "North Up-Heading Up-Course Up-Plan View"};

std::vector<pnl_inst>& insts() { return acf_slots[0].panel_insts; }
// The test for an empty acf_slots comes first because insts() indexes element 0 without looking.
bool valid_slot(int s) { return !acf_slots.empty() && s >= 0 && s < static_cast<int>(insts().size()); }
// Does no range check of its own; callers ask valid_slot first.
pnl_inst& slot_rec(int s) { return insts()[static_cast<size_t>(s)]; }

// ---------------------------------------------------------------- field access

struct number_field {
    int id;
    // A pointer to member, applied as r.*field, so that one table row serves both reading and
    // writing of any instrument.
    float pnl_inst::*field;
    int width, decimals;
};
// Several ids share one field under different labels: 35 and 53 both edit click_radius, and 50,
// 55, 59 and 69 all edit offset. inst_property_ids offers no type two ids of the same field, so
// two rows of one sheet don't overwrite each other; keep that when adding ids to a type.
const number_field number_fields[] = {
    {1, &pnl_inst::pos_x, 4, 1},           {2, &pnl_inst::pos_y, 4, 1},
    {3, &pnl_inst::size, 3, 2},            {28, &pnl_inst::show_less_value, 5, 2},
    {31, &pnl_inst::show_equal_value, 5, 2}, {34, &pnl_inst::show_greater_value, 5, 2},
    {35, &pnl_inst::click_radius, 5, 2},   {39, &pnl_inst::step1, 5, 2},
    {40, &pnl_inst::step2, 5, 2},          {42, &pnl_inst::lo_yellow, 5, 2},
    {43, &pnl_inst::hi_yellow, 5, 2},      {44, &pnl_inst::lo_red, 5, 2},
    {45, &pnl_inst::hi_red, 5, 2},         {50, &pnl_inst::offset, 3, 1},
    {53, &pnl_inst::click_radius, 5, 2},   {54, &pnl_inst::click_radius_dy, 5, 2},
    {55, &pnl_inst::offset, 5, 2},         {59, &pnl_inst::offset, 3, 1},
    {61, &pnl_inst::deflect_pix, 3, 1},    {62, &pnl_inst::needle_offset_x, 3, 1},
    {63, &pnl_inst::needle_offset_y, 3, 1}, {69, &pnl_inst::offset, 5, 2},
};

struct int_field {
    int id;
    int32_t pnl_inst::*field;
    int width;
};
// The digits field serves ids 36, 37 and 47 here and id 58 through its own branches, so what the
// number means depends on the instrument's type.
const int_field int_fields[] = {
    {15, &pnl_inst::dataref_index, 2},  {19, &pnl_inst::light_rheostat, 2}, {27, &pnl_inst::show_less_index, 2},
    {30, &pnl_inst::show_equal_index, 2}, {33, &pnl_inst::show_greater_index, 2}, {36, &pnl_inst::digits, 1},
    {37, &pnl_inst::digits, 1},         {38, &pnl_inst::decimals, 1},       {47, &pnl_inst::digits, 1},
    {56, &pnl_inst::click_dx, 2},       {57, &pnl_inst::click_dy, 2},       {64, &pnl_inst::led_rows, 2},
    {65, &pnl_inst::period_width, 2},
};

struct choice_field {
    int id;
    int32_t pnl_inst::*field;
    int list;
};
// Ids 17 and 18 both edit light_mode with different lists: 17 is offered to generic instruments,
// 18 to the others.
const choice_field choice_fields[] = {
    {17, &pnl_inst::light_mode, 1}, {18, &pnl_inst::light_mode, 2}, {46, &pnl_inst::radio_type, 3},
    {48, &pnl_inst::rotary_type, 4}, {49, &pnl_inst::is_vertical, 5}, {60, &pnl_inst::deflect_src, 6},
    {66, &pnl_inst::cursor, 7},      {79, &pnl_inst::map_orientation, 8},
};

struct bit_field {
    int id;
    int32_t pnl_inst::*field;
    int32_t bit;
};
// Each row is one checkbox on one bit. The bus and map layer rows share an int, so setting or
// clearing one bit has to leave its neighbours alone; the avionics master flag sits in bit 30 of
// bus_src, clear of the four bus bits.
const bit_field bit_fields[] = {
    {20, &pnl_inst::bus_src, 1 << 30}, {21, &pnl_inst::bus_src, 1},     {22, &pnl_inst::bus_src, 2},
    {23, &pnl_inst::bus_src, 4},       {24, &pnl_inst::bus_src, 8},     {25, &pnl_inst::clip, 1},
    {41, &pnl_inst::wrap, 1},          {51, &pnl_inst::has_detents, 1}, {52, &pnl_inst::is_draggable, 1},
    {70, &pnl_inst::map_layers, 1},    {71, &pnl_inst::map_layers, 2},  {72, &pnl_inst::map_layers, 4},
    {73, &pnl_inst::map_layers, 8},    {74, &pnl_inst::map_layers, 16}, {75, &pnl_inst::map_layers, 32},
    {76, &pnl_inst::map_layers, 64},   {77, &pnl_inst::map_layers, 128}, {78, &pnl_inst::map_layers, 256},
};

// The skew offsets of ids 7 to 12: tl dx, tl dy, br dx, br dy, tr dx, tr dy.
int corner_index(int id) { return id - 7 + 2; }

// Returns the fixed character array behind an id, or null for a property that isn't kept in one,
// which callers use as the test for text. The size counts the terminating zero, so the text itself
// may take one byte less.
char* text_field(pnl_inst& r, int id, size_t* size)
{
    *size = inst_name_len;
    switch (id) {
    case 0: *size = sizeof r.name; return r.name;
    case 13: return r.image;
    case 14: return r.dataref;
    case 16: return r.command;
    case 26: return r.show_less_dataref;
    case 29: return r.show_equal_dataref;
    case 32: return r.show_greater_dataref;
    default: return nullptr;
    }
}

void suggest_datarefs(const std::string& t, std::vector<std::string>& out) { match_datarefs(t, out); }
void suggest_images(const std::string& t, std::vector<std::string>& out) { match_images(t, out); }
void suggest_commands(const std::string& t, std::vector<std::string>& out) { match_commands(t, out); }

bool dataref_is_array(const char* name)
{
    std::string units, description;
    int dimension = 0;
    // An unknown name counts as no array, so the index cell next to an empty or mistyped dataref
    // stays blank.
    return find_dataref(name, units, description, dimension) && dimension >= 1;
}

// What fits of text in max bytes, cut between two characters a user sees,
// into a field of max + 1 bytes, terminated: a name cut inside a character
// would be saved as broken bytes.
void store_text(char* field, size_t max, const std::string& text)
{
    // The text ends at its first zero byte; when there is none, find gives npos and substr keeps
    // everything.
    const std::string kept = grapheme_cut(text.substr(0, text.find('\0')), max);
    std::memcpy(field, kept.data(), kept.size());
    // Clears the rest of the field, which both terminates the text and removes the tail of a
    // longer old one. With max 19 and 5 bytes kept, 15 zeros follow.
    std::memset(field + kept.size(), 0, max + 1 - kept.size());
}

// Runs one of the search functions and hands back its hits in reverse order, with their count. The
// list is never empty: with no hit it holds the one line "<no matches>", so the result is at least
// 1 and doesn't tell whether anything was found.
int match(void (*search)(const std::string&, std::vector<std::string>&), const std::string& text,
          std::vector<std::string>& out)
{
    out.clear();
    search(text, out);
    if (out.empty()) out.push_back("<no matches>");
    std::reverse(out.begin(), out.end());
    return static_cast<int>(out.size());
}

// Extends text to the longest beginning shared by all names that start with it. It relies on the
// container being sorted, so that these names lie next to each other. With the names "abc1",
// "abc2" and "abd", the text "a" becomes "ab". Returns 0 and leaves text alone when no name
// matches; 1 means a match, even if text could not grow.
template <typename Names, typename Key>
int complete(const Names& names, Key key, std::string& text)
{
    auto it = names.lower_bound(text);
    if (it == names.end()) return 0;
    const std::string& first = key(it);
    // lower_bound gives the first name not less than text. If that one doesn't begin with text, no
    // later one does either.
    if (first.size() < text.size() || first.compare(0, text.size(), text) != 0) return 0;
    std::string result = first;
    for (++it; it != names.end(); ++it) {
        const std::string& name = key(it);
        // The first name without the prefix ends the run of matches, so the rest of the container
        // need not be read.
        if (name.compare(0, text.size(), text) != 0) break;
        size_t n = 0;
        while (n < result.size() && n < name.size() && result[n] == name[n]) ++n;
        // Two names that part inside a character (two Thai letters share
        // their first bytes) have only the whole characters before it in
        // common; never less than the text typed.
        result.resize(std::max(grapheme_boundary_at_or_before(result, n), text.size()));
    }
    text = result;
    return 1;
}
}  // namespace

// ---------------------------------------------------------------- which properties

void inst_property_ids(int slot, std::set<int>& ids)
{
    // Adds to the set without clearing it, so a caller wanting only this slot's ids passes an
    // empty one. Ids 1 to 4 and 7 to 12 are never added here; property_value_cell lets them
    // through without asking for membership.
    if (!valid_slot(slot)) return;
    const int t = slot_rec(slot).type;
    const int buses = acf_slots[0]._num_buses;
    ids.insert({0, 67, 68});
    // A group has no look or input of its own here: besides name, tooltip and comment it gets just
    // the three "Show If" conditions.
    if (t == inst_type_group) {
        for (int id = 26; id <= 34; ++id) ids.insert(id);
        return;
    }
    // One row for each electrical bus the aircraft has, up to four: with two buses, ids 21 and 22
    // are added.
    auto bus_rows = [&]() {
        for (int k = 0; k < 4; ++k)
            if (buses > k) ids.insert(21 + k);
    };
    // Instruments that aren't generic get lighting and bus rows only, and id 18 in place of 17 for
    // the lighting choice.
    if (!is_generic_inst_type(t)) {
        ids.insert({18, 19});
        bus_rows();
        return;
    }
    ids.insert({13, 17, 19, 25, 20});
    bus_rows();
    for (int id = 26; id <= 34; ++id) ids.insert(id);
    // Types 795 and 876 take no dataref, so the dataref, its index and the key frame wrap flags
    // are left out.
    if (t != 795 && t != 876) ids.insert({5, 6, 14, 15});
    // Adds what is particular to one type; a type not named here keeps the common generic rows.
    switch (t) {
    case 795: ids.insert({16, 53, 54, 56, 57, 66}); break;
    case 796: ids.insert({37, 39, 40, 48, 53, 54, 55, 56, 57, 66}); break;
    case 797:
    case 875: ids.insert({39, 40, 41, 53, 54, 55, 56, 57, 66}); break;
    case 798: ids.insert({46, 47, 53, 56, 57}); break;
    case 799: ids.insert({51, 53}); break;
    case 800: ids.insert({36, 38, 64, 65}); break;
    case 801: ids.insert(36); break;
    case 802: ids.insert({50, 52, 53, 60, 61, 62, 63}); break;
    case 803: ids.insert({35, 42, 43, 44, 45, 50}); break;
    case 890: ids.insert({49, 50, 52, 53}); break;
    case 893: ids.insert({58, 59}); break;
    case 895: ids.insert({69, 70, 71, 72, 73, 74, 75, 76, 78, 79}); break;
    case 896: ids.insert({69, 77, 79}); break;
    default: break;
    }
}

void rebuild_property_rows()
{
    property_rows.clear();
    const int edited = pnl_edited_inst();
    if (edited < 0 || !valid_slot(edited)) return;
    std::set<int> ids;
    inst_property_ids(edited, ids);
    // Row 0 takes the highest id, as hierarchy_rows does with slots. For a group the rows are 68,
    // 67, 34 down to 26, and last 0.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) property_rows.push_back(*it);
}

std::string property_row_name(int id)
{
    if (id >= 0 && id < 80) return property_names[id];
    if (id < 0) return "";
    // Three ids belong to each key frame, so id 86 is 6 past the start: remainder 0 picks "Input"
    // and 6 / 3 makes it "Input 2".
    const char* const formats[3] = {"Input %d", "Output %d", "Curve %d"};
    char text[32];
    std::snprintf(text, sizeof text, formats[(id - 80) % 3], (id - 80) / 3);
    return text;
}

std::string property_help(int id) { return id >= 0 && id < 80 ? property_helps[id] : ""; }

// ---------------------------------------------------------------- cells

void property_value_cell(int slot, int id, pnl_table_cell& out)
{
    // Fills out for one property of one instrument. The kinds used in this file are 0 for a blank
    // cell, 1 for text, 2 for a whole number, 3 for a decimal number, 4 for a choice, 5 for text
    // with suggestions, 6 for an image button and 7 for a checkbox.
    out.editable = 1;
    out.selected = 0;
    out.selects_row = 0;
    if (!valid_slot(slot) || id < 0) {
        out.kind = 0;
        return;
    }
    pnl_inst& r = slot_rec(slot);
    // A property the type doesn't have gives a blank cell. Ids below 13 skip this test because the
    // bottom bar shows X, Y, size and copilot, which inst_property_ids never lists.
    if (id >= 13 && id <= 79) {
        std::set<int> ids;
        inst_property_ids(slot, ids);
        if (!ids.count(id)) {
            out.kind = 0;
            return;
        }
    }
    if (id >= 80) {
        const int k = (id - 80) / 3;
        // The count is capped at the array length, so a record with a larger count can't lead to a
        // read past the arrays.
        if (k >= std::min(r.key_frame_count, inst_max_key_frames)) {
            out.kind = 0;
            return;
        }
        const int which = (id - 80) % 3;
        out.kind = 3;
        out.float_value = which == 0 ? r.key_frame_input[k] : which == 1 ? r.key_frame_output[k] : r.key_frame_curve[k];
        out.width = 10;
        out.decimals = which == 2 ? 2 : 5;
        return;
    }
    // A property can fit the type and still have no effect with the present settings; its row then
    // stays in the sheet with a blank value. An index needs an array dataref, and a comparison
    // value needs a dataref to compare.
    bool empty = false;
    switch (id) {
    case 15: empty = !dataref_is_array(r.dataref); break;
    case 27: empty = !dataref_is_array(r.show_less_dataref); break;
    case 30: empty = !dataref_is_array(r.show_equal_dataref); break;
    case 33: empty = !dataref_is_array(r.show_greater_dataref); break;
    case 28: empty = r.show_less_dataref[0] == 0; break;
    case 31: empty = r.show_equal_dataref[0] == 0; break;
    case 34: empty = r.show_greater_dataref[0] == 0; break;
    // Only ADF and Transponder, values 2 and 3, edit a single digit.
    case 47: empty = r.radio_type != 2 && r.radio_type != 3; break;
    // Types 802 and 890 have a click radius only while dragging is switched on.
    case 53: empty = (r.type == 802 || r.type == 890) && r.is_draggable == 0; break;
    case 61: empty = r.type == 802 && r.deflect_src == 0; break;
    case 39:
    // On type 796 the two steps apply only to rotary type 6, which is Rheostat counted from zero
    // in choice list 4. Other types that list these ids show them regardless.
    case 40: empty = r.type == 796 && r.rotary_type != 6; break;
    default: break;
    }
    // With light mode 0, Mechanical, a generic instrument isn't lit, so no knob number applies.
    if (id == 19 && is_generic_inst_type(r.type) && r.light_mode == 0) empty = true;
    if ((id == 18 || id == 19) && is_hud_type(r.type)) empty = true;
    if (empty) {
        out.kind = 0;
        return;
    }
    size_t size = 0;
    if (char* text = text_field(r, id, &size)) {
        // strnlen stops at the field's size, so a field filled without a terminating zero is still
        // read within its bounds.
        out.text.assign(text, strnlen(text, size));
        out.max_bytes = static_cast<int>(size) - 1;  // the field's bytes, less its terminating zero
        out.kind = 1;
        // Only the name is free text. The other fields refer to something that can be looked up,
        // so they get a suggestion list and completion from images, commands or, for the remaining
        // ids, datarefs.
        if (id != 0) {
            out.kind = 5;
            if (id == 13) {
                out.suggest = suggest_images;
                out.complete = complete_image;
            } else if (id == 16) {
                out.suggest = suggest_commands;
                out.complete = complete_command;
            } else {
                out.suggest = suggest_datarefs;
                out.complete = complete_dataref;
            }
        }
        return;
    }
    // These two are strings of any length in the record, so no byte limit is set.
    if (id == 67 || id == 68) {
        out.kind = 1;
        out.text = id == 67 ? r.tooltip : r.comment;
        return;
    }
    if (id == 4) {
        out.kind = 7;
        out.int_value = (r.side_flags & inst_side_copilot) ? 1 : 0;
        return;
    }
    if (id == 5 || id == 6) {
        out.kind = 7;
        out.int_value = (r.flags & (id == 5 ? inst_flag_kf_wrap_bottom : inst_flag_kf_wrap_top)) ? 1 : 0;
        return;
    }
    if (id >= 7 && id <= 12) {
        out.kind = 3;
        out.float_value = r.corner_offsets[corner_index(id)];
        out.width = 4;
        out.decimals = 1;
        return;
    }
    // The field is an int but is shown as a decimal number. kept_in_int marks that, and
    // apply_property drops the fraction when the value comes back. This branch stands apart
    // because digits is an int32_t and can't be listed in number_fields.
    if (id == 58) {
        out.kind = 3;
        out.kept_in_int = 1;
        out.float_value = static_cast<float>(r.digits);
        out.width = 3;
        out.decimals = 1;
        return;
    }
    // The ids in the four tables don't overlap, so the order of these loops doesn't matter; within
    // each loop the first hit ends the function.
    for (const number_field& f : number_fields)
        if (f.id == id) {
            out.kind = 3;
            out.float_value = r.*f.field;
            out.width = f.width;
            out.decimals = f.decimals;
            return;
        }
    for (const int_field& f : int_fields)
        if (f.id == id) {
            out.kind = 2;
            out.int_value = r.*f.field;
            out.width = f.width;
            return;
        }
    for (const choice_field& f : choice_fields)
        if (f.id == id) {
            out.kind = 4;
            out.int_value = r.*f.field;
            out.text = choice_lists[f.list];
            return;
        }
    for (const bit_field& f : bit_fields)
        if (f.id == id) {
            out.kind = 7;
            // Reduced to 0 or 1, since the masked value of a higher bit would be something like
            // 64.
            out.int_value = (r.*f.field & f.bit) ? 1 : 0;
            return;
        }
    out.kind = 0;
}

void apply_property(int slot, int id, const pnl_table_cell& cell)
{
    // The counterpart of property_value_cell. It writes one field and records no undo step;
    // set_cell opens the step before calling it.
    if (!valid_slot(slot) || id < 0) return;
    pnl_inst& r = slot_rec(slot);
    if (id >= 80) {
        const int k = (id - 80) / 3;
        // The limit is the array length and not the instrument's count, so a write past the count
        // but inside the arrays is stored without adding a key frame.
        if (k >= inst_max_key_frames) return;
        const int which = (id - 80) % 3;
        (which == 0 ? r.key_frame_input : which == 1 ? r.key_frame_output : r.key_frame_curve)[k] = cell.float_value;
        return;
    }
    size_t size = 0;
    if (char* text = text_field(r, id, &size)) {
        std::string value = cell.text;
        // Converted before store_text cuts the name, because the byte limit has to apply to the
        // UTF-8 form, which can be longer than the text that came in.
        if (id == 13) ansi_to_utf8_if_needed(value);
        store_text(text, size - 1, value);
        return;
    }
    switch (id) {
    case 67: r.tooltip = cell.text; return;
    case 68: r.comment = cell.text; return;
    case 4:
        if (cell.int_value) r.side_flags |= inst_side_copilot;
        else r.side_flags &= static_cast<uint8_t>(~inst_side_copilot);
        return;
    case 5:
    case 6: {
        const uint8_t bit = id == 5 ? inst_flag_kf_wrap_bottom : inst_flag_kf_wrap_top;
        if (cell.int_value) r.flags |= bit;
        else r.flags &= static_cast<uint8_t>(~bit);
        return;
    }
    case 58:
        // A value no int holds leaves the field as it was.
        if (cell.float_value >= -2147483648.0f && cell.float_value < 2147483648.0f)
            r.digits = static_cast<int32_t>(std::trunc(cell.float_value));
        return;
    default: break;
    }
    if (id >= 7 && id <= 12) {
        r.corner_offsets[corner_index(id)] = cell.float_value;
        return;
    }
    for (const number_field& f : number_fields)
        if (f.id == id) {
            r.*f.field = cell.float_value;
            return;
        }
    for (const int_field& f : int_fields)
        if (f.id == id) {
            r.*f.field = cell.int_value;
            return;
        }
    for (const choice_field& f : choice_fields)
        if (f.id == id) {
            r.*f.field = cell.int_value;
            return;
        }
    for (const bit_field& f : bit_fields)
        if (f.id == id) {
            // Changes just this row's bit, so the other buses or map layers held in the same int
            // survive.
            if (cell.int_value) r.*f.field |= f.bit;
            else r.*f.field &= ~f.bit;
            return;
        }
}

void insert_key_frame(int slot, int k)
{
    if (!valid_slot(slot)) return;
    pnl_inst& r = slot_rec(slot);
    const int c = r.key_frame_count;
    // The new key frame goes right after k, so k has to name an existing one; an instrument
    // without key frames can't get its first one here.
    if (k < 0 || k >= c) return;
    // The arrays hold 10 key frames: a full instrument takes no more (Apply
    // To All can reach one whose own add button would be disabled).
    if (c >= inst_max_key_frames) return;
    // After the move, j names the old successor of k; the last key frame
    // has none and is copied (slot k + 1 holds nothing of the instrument).
    const int j = k + 2 <= c ? k + 2 : k;
    // Runs from the top down so that no entry is overwritten before it has been copied. For the
    // last key frame the loop does nothing.
    for (int m = c - 1; m >= k + 1; --m) {
        r.key_frame_input[m + 1] = r.key_frame_input[m];
        r.key_frame_output[m + 1] = r.key_frame_output[m];
        r.key_frame_curve[m + 1] = r.key_frame_curve[m];
    }
    // The new frame lies halfway between k and its old successor. Inputs 0, 10, 20 with k = 0 are
    // moved to 0, 10, 10, 20, j is 2, and the new input is 5, giving 0, 5, 10, 20. With k = 2 the
    // frame is averaged with itself and 20 is repeated. The sum is formed in double so that two
    // large floats don't overflow.
    r.key_frame_input[k + 1] =
        static_cast<float>((static_cast<double>(r.key_frame_input[j]) + r.key_frame_input[k]) * 0.5);
    r.key_frame_output[k + 1] =
        static_cast<float>((static_cast<double>(r.key_frame_output[j]) + r.key_frame_output[k]) * 0.5);
    r.key_frame_curve[k + 1] = r.key_frame_curve[k];
    // Both halves of the split segment end up with a positive curve; zero or less is replaced by
    // 1.
    if (r.key_frame_curve[k] <= 0) r.key_frame_curve[k] = 1;
    if (r.key_frame_curve[k + 1] <= 0) r.key_frame_curve[k + 1] = 1;
    r.key_frame_count = c + 1;
}

void delete_key_frame(int slot, int k)
{
    if (!valid_slot(slot)) return;
    pnl_inst& r = slot_rec(slot);
    // Capping the count first keeps the loop inside the arrays, and the count written back at the
    // end is then in range too.
    const int c = std::min(r.key_frame_count, inst_max_key_frames);
    if (k < 0 || k >= c) return;
    // Closes the gap from below, the opposite direction to insert_key_frame, so each entry is read
    // before it is overwritten. The last entry keeps its old values, but the lower count hides it.
    for (int m = k + 1; m < c; ++m) {
        r.key_frame_input[m - 1] = r.key_frame_input[m];
        r.key_frame_output[m - 1] = r.key_frame_output[m];
        r.key_frame_curve[m - 1] = r.key_frame_curve[m];
    }
    // There is no minimum here; the limit of two remaining key frames sits in the delete button
    // that cell fills in.
    r.key_frame_count = c - 1;
}

// ---------------------------------------------------------------- completion

int complete_dataref(std::string& text)
{
    // The accessor returns a reference to the string in the container, so complete can compare
    // names without copying them. The same holds for commands and images below.
    return complete(dataref_db, [](auto it) -> const std::string& { return it->first; }, text);
}

int complete_command(std::string& text)
{
    return complete(command_db, [](auto it) -> const std::string& { return it->first; }, text);
}

int complete_image(std::string& text)
{
    // The image list is refreshed before each completion, so the search works on the names as they
    // stand now.
    refresh_panel_image_names();
    return complete(panel_image_names, [](auto it) -> const std::string& { return *it; }, text);
}

int match_datarefs(const std::string& text, std::vector<std::string>& out) { return match(search_datarefs, text, out); }
int match_commands(const std::string& text, std::vector<std::string>& out) { return match(search_commands, text, out); }
int match_images(const std::string& text, std::vector<std::string>& out)
{
    return match(search_image_names, text, out);
}

// ---------------------------------------------------------------- the content

int pnl_inst_props::column_count()
{
    // Brings the rows up to date with the edited instrument and its type. row_count and cell then
    // read property_rows as it stands, so ask for the columns first.
    rebuild_property_rows();
    // Mode 0 is a single row of five label and value pairs, ids 0 to 4.
    if (mode == 0) return 10;
    if (pnl_edited_inst() < 0) return 1;
    return key_frames ? 7 : 2;
}

int pnl_inst_props::row_count()
{
    // The one row appears as soon as anything is selected, even if no single instrument is being
    // edited; its value cells are then blank.
    if (mode == 0) return pnl_selection.empty() ? 0 : 1;
    const int edited = pnl_edited_inst();
    // Clamped at both ends, because a count from the record might be negative or beyond the
    // arrays.
    if (key_frames) return valid_slot(edited) ? std::clamp(slot_rec(edited).key_frame_count, 0, inst_max_key_frames) : 0;
    return static_cast<int>(property_rows.size());
}

void pnl_inst_props::cell(int column, int row, pnl_table_cell& out)
{
    // Starts from a blank cell, so each early return below leaves an empty one and not what the
    // caller's cell held before.
    out.kind = out.selected = out.disclosure = out.open = out.indent = 0;
    out.selects_row = out.can_toggle = out.draggable = 0;
    const int edited = pnl_edited_inst();
    if (mode == 0) {
        // Even columns hold the label and odd ones the value of the same id: columns 6 and 7 both
        // give id 3, the size.
        if (column % 2 == 0) {
            out.kind = 1;
            out.text = property_row_name(column / 2);
            out.editable = 0;
            return;
        }
        property_value_cell(edited, column / 2, out);
        return;
    }
    if (!key_frames) {
        if (row < 0 || row >= static_cast<int>(property_rows.size())) return;
        const int id = property_rows[static_cast<size_t>(row)];
        if (column == 0) {
            out.kind = 1;
            out.text = property_row_name(id);
            out.help = property_help(id);
            out.editable = 0;
            return;
        }
        property_value_cell(edited, id, out);
        return;
    }
    if (!valid_slot(edited)) return;
    const int c = std::clamp(slot_rec(edited).key_frame_count, 0, inst_max_key_frames);
    // Row 0 shows the last key frame. With three of them row 0 gives a = 3, the number shown, and
    // k = 2, the array index.
    const int a = c - row, k = a - 1;
    switch (column) {
    case 0:
        out.kind = 1;
        out.text = std::to_string(a);
        out.editable = 0;
        return;
    case 1:
    case 2:
    case 3:
        if (column == 3 && row == 0) return;  // the last key frame has no curve
        // Columns 1 to 3 are input, output and curve. For k = 2 and column 1 this gives 6 + 79 + 1
        // = 86, which property_value_cell splits back into key frame 2 and its input.
        property_value_cell(edited, 3 * k + 79 + column, out);
        return;
    case 4:
        out.kind = 6;
        out.text = "delete_keyframe.png";
        // Deleting stops at two key frames, the fewest that still have a segment between them.
        out.editable = c > 2 ? 1 : 0;
        return;
    case 5:
        out.kind = 6;
        out.text = "add_keyframe.png";
        // The 10 matches the array limit that insert_key_frame checks again for each target.
        out.editable = c < 10 ? 1 : 0;
        return;
    case 6:
        out.kind = 6;
        out.text = "goto_keyframe.png";
        out.editable = 1;
        return;
    default: return;
    }
}

void pnl_inst_props::set_cell(int column, int row, const pnl_table_cell& cell)
{
    // Buttons come through here as well as values: in the key frame table columns 4, 5 and 6
    // delete, add and go to a key frame. The id computed for those columns is not used.
    const int edited = pnl_edited_inst();
    if (!valid_slot(edited)) return;
    int id = 0, k = 0;
    if (key_frames) {
        // The reverse of the mapping in cell, turning the row back into a key frame index. The
        // index comes from the edited instrument and is used unchanged for every target.
        k = slot_rec(edited).key_frame_count - row - 1;
        id = 3 * k + 79 + column;
    } else if (mode != 0) {
        if (row < 0 || row >= static_cast<int>(property_rows.size())) return;
        id = property_rows[static_cast<size_t>(row)];
    } else {
        id = column / 2;
    }
    // If a step is already pending, the edit joins it and whoever opened it has to commit it.
    // Otherwise this call opens one and closes it at the end, so a change to many instruments is
    // undone as one.
    const bool began = !undo_pending();
    if (began) undo_record("Edit Instrument");
    std::set<int> targets;
    // A copy of the selection, so the loop doesn't depend on the set staying unchanged while edits
    // run.
    if (pnl_apply_to_all) targets = pnl_selection;
    else targets.insert(edited);
    for (int s : targets) {
        if (!valid_slot(s)) continue;
        if (key_frames && column == 4) delete_key_frame(s, k);
        else if (key_frames && column == 5) insert_key_frame(s, k);
        else if (key_frames && column == 6) {
            const pnl_inst& r = slot_rec(s);
            // Other targets can have fewer key frames than the edited instrument, so k is checked
            // against each one's own count, and one without a dataref is passed over.
            if (k >= 0 && k < std::min(r.key_frame_count, inst_max_key_frames) && r.dataref[0])
                preview_dataref_set(r.dataref, r.key_frame_input[k]);
        } else {
            apply_property(s, id, cell);
        }
    }
    if (began) undo_commit();
}

std::string pnl_inst_props::column_title(int column)
{
    if (!key_frames) {
        // The property row and the sheet share these two titles; the later columns of the row go
        // without.
        if (column == 0) return translate("Property");
        if (column == 1) return translate("Value");
        return "";
    }
    const int edited = pnl_edited_inst();
    const bool has = valid_slot(edited);
    switch (column) {
    case 1: {
        std::string units, description;
        int dimension = 0;
        // A known dataref heads the input column with its units, which are shown as they come and
        // not translated. An unknown dataref falls back to the plain word.
        if (has && find_dataref(slot_rec(edited).dataref, units, description, dimension)) return units;
        return translate("Input");
    }
    case 2: {
        if (!has) return translate("Output");
        // The output heading tells what the output drives in this type, such as an image number
        // for 796 or degrees for 797. Types without an entry get the general word.
        switch (slot_rec(edited).type) {
        case 795: case 875: case 876: case 893: return translate("(Not used)");
        case 796: return translate("Image Number");
        case 797: case 802: case 803: return translate("Degrees");
        case 798: return translate("Hz");
        case 799: case 804: case 890: return translate("Pixels");
        case 800: case 801: return translate("Any");
        default: return translate("Output");
        }
    }
    case 3: return translate("Curve");
    default: return "";
    }
}
