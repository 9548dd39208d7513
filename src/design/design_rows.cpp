/*
 * Draws control rows in immediate mode: the call that shows a value also writes the user's change
 * back through the pointer or reference it was given. The attachment row first turns the
 * aircraft's parts into a pop-up list and two index maps, so that a list position and a part index
 * convert both ways. The dataref row pairs two parallel tables by index instead, and the spotlight
 * tables at the end have that form. A stored value that the controls cannot represent is shown as
 * a substitute and survives until the user acts on the control.
 */
#include "design/design_rows.h"

#include <algorithm>
#include <cstring>

#include "acf/acf_struct.h"
#include "acf/part_name.h"
#include "base/localisation.h"
#include "base/panel_strings.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "gui/butn_text.h"

// ------------------------------------------------------------------ attachment row
void attach_part_choice_build(const acf_struct& acf, attach_part_choice& out)
{
    // Starting from a fresh struct zeroes both maps, which is what makes an absent part map to
    // position 0, even when the caller reuses its object.
    out = attach_part_choice();
    out.items = translate("aircraft reference-");
    // p counts the entries appended after the reference, so it must advance exactly once per name
    // added to items. With parts 8 and 10 present and 9 absent, position_to_part[1] is 8,
    // position_to_part[2] is 10 and part_to_position[9] stays 0.
    int p = 0;
    for (int i = 8; i <= 94; ++i) {
        bool exists;
        if (i >= 85) {
            const size_t leg = static_cast<size_t>(i - 85);
            // The size test comes first because the aircraft may hold fewer legs than the ten
            // indices 85 to 94 allow for.
            exists = leg < acf._gear.size() && acf._gear[leg]._gear_type != 0;
        } else {
            exists = acf.has_this_part(i) != 0;
        }
        if (!exists) continue;
        // Leg numbers shown to the user start at 1: index 85 is leg 0 in _gear and reads "landing
        // gear #1".
        out.items += i >= 85 ? translate("landing gear #" + std::to_string(i - 84)) : part_name(i);
        out.items += "-";
        ++p;
        out.position_to_part[p] = i;
        out.part_to_position[i] = p;
    }
    out.items.pop_back();  // the last '-'
}

int attach_to_row(float x, float y, acf_attach& a, int no_roll)
{
    int cleared = 0;
    // Clearing empties the path alone; the arms, angles and parent keep their values.
    if (BTN_button(x, y + 4, 0, 0, 0, translate("clear"), "-")) {
        a._v10_att_file_stl.clear();
        cleared = 1;
    }
    BTN_arm_digits(x + 40, y, &a._v10_att_z_acf_prt_ref, 1, "", '-', 5, 2, nullptr);
    BTN_arm_digits(x + 105, y, &a._v10_att_x_acf_prt_ref, 1, "", '-', 5, 2, nullptr);
    BTN_arm_digits(x + 170, y, &a._v10_att_y_acf_prt_ref, 1, "", '-', 5, 2, nullptr);

    // The parent list needs an aircraft. Without one the row ends after the arms, with no pop-up,
    // angles or steering box, but a press on "clear" is still reported.
    if (acf_slots.empty()) return cleared;
    attach_part_choice choice;
    attach_part_choice_build(acf_slots[0], choice);
    // A parent the list does not hold (a part switched off, a propeller, a
    // leg without gear, a damaged value) shows as the aircraft reference but
    // stays stored: merely showing the row never moves the item.
    const int stored = a._v10_att_part;
    // The range test keeps a damaged index out of the 95-entry map. A stored -1 gives position 0
    // and counts as listed; a stored 9 whose part is absent also gives position 0 but is not
    // listed, so the pop-up receives "9" as its held text.
    int position = stored >= 0 && stored <= 94 ? choice.part_to_position[stored] : 0;
    const bool listed = stored == -1 || position != 0;
    if (BTN_popup_held(x + 280, y, &position, choice.items, "", '-', listed ? "" : std::to_string(stored)))
        a._v10_att_part = position != 0 ? choice.position_to_part[position] : -1;

    BTN_float_digits(x + 360, y, &a._v10_att_psi_ref, 3, 0, 1, "");
    BTN_float_digits(x + 405, y, &a._v10_att_the_ref, 3, 0, 1, "");
    if (!no_roll) BTN_float_digits(x + 450, y, &a._v10_att_phi_ref, 3, 0, 1, "");

    // This reads the parent after the pop-up may have changed it, so the box appears in the same
    // frame in which a leg is picked.
    if (a._v10_att_part >= 85 && a._v10_att_part <= 94)
        BTN_check(x + 338, y - 15, &a._v10_steers_with_gear,
                  translate("-steers with gear | { Check this to let the light steer with the landing gear steering!"),
                  0);
    return cleared;
}

// ------------------------------------------------------------------ repeated columns
void rebuild_label(const std::string& caption, std::string* out, int keep_left, int keep_right)
{
    // The caption is split into locals before out is written, so out may point to the caption
    // string itself. The separators are written even when a side or the help is empty, so the
    // columns keep one format.
    std::string left, right, help;
    BTN_parse_label(caption, &left, &right, &help);
    if (!keep_left) left.clear();
    if (!keep_right) right.clear();
    *out = left + "|" + right + " { " + help;
}

// ------------------------------------------------------------------ instrument range
void limit_row(float x, float y, float* red_low, float* green_low, float* green_high, float* red_high,
               int* yellow_low, int* yellow_high, int digits, int decimals, const std::string& caption_left,
               const std::string& caption_right, int* unit_choice, const std::string& caption_choice_1,
               const std::string& caption_choice_0)
{
    // Fields with more digits move left, by 10 points at 4 digits and 20 from 5 up; with 4 digits
    // red low stands at x + 200. The boxes and radios below do not shift.
    const float s = digits >= 5 ? -20.0f : digits >= 4 ? -10.0f : 0.0f;
    // Each lower bound is the field before it after its own clamp, so the
    // four values stay in ascending order.
    BTN_float_field(x + 210 + s, y, red_low, digits, decimals, 0, 9999, caption_left, nullptr);
    BTN_float_field(x + 310 + s, y, green_low, digits, decimals, *red_low, 9999, "", nullptr);
    BTN_float_field(x + 380 + s, y, green_high, digits, decimals, *green_low, 9999, "", nullptr);
    BTN_float_field(x + 480 + s, y, red_high, digits, decimals, *green_high, 9999, caption_right, nullptr);
    BTN_check(x + 265, y, yellow_low, "", 0);
    BTN_check(x + 435, y, yellow_high, "", 0);
    if (unit_choice) {
        BTN_radio(x + 60, y + 8, unit_choice, 1, caption_choice_1);
        BTN_radio(x + 60, y - 8, unit_choice, 0, caption_choice_0);
    }
}

// ------------------------------------------------------------------ hydraulic A/B
void system_ab_checks(float x, float y, int* value, const std::string& caption)
{
    // A value past 0..3 shows as the nearest (below 0 neither, above 3
    // both), held, and stays until a box is checked or cleared.
    const int shown = std::clamp(*value, 0, 3);
    // Empty when the value is in range, otherwise its number as text. A value of 5 gives shown 3,
    // both boxes checked and kept "5"; clearing the A box then stores 0 + 2 * 1 = 2.
    const std::string kept = shown == *value ? "" : std::to_string(*value);
    int a = shown == 1 || shown == 3 ? 1 : 0;
    int b = shown == 2 || shown == 3 ? 1 : 0;
    int toggled = BTN_check_held(x, y, &a, caption, value, kept);
    // Once the first box has toggled, the old value is about to be replaced, so this box is no
    // longer given it as held. The |= still draws this box in that case.
    toggled |= BTN_check_held(x + 15, y, &b, "|system A/B", value, toggled ? "" : kept);
    if (toggled) *value = a + 2 * b;
}

// ------------------------------------------------------------------ dataref choice
void dataref_choice_row(int x, int y, std::string* dataref, const std::string& popup_caption,
                        const std::string& text_caption, int width, const char* const* names,
                        const char* const* paths)
{
    // names must hold one entry more than paths: names[n], the free choice, stands opposite the
    // null.
    int n = 0;
    while (paths[n]) ++n;
    std::string items;
    for (int i = 0; i < n; ++i) {
        items += names[i];
        items += "-";
    }
    items += names[n];
    // The selection is derived from the string on each call, so typing a path that is in the table
    // moves the pop-up to its entry, and typing another moves it to the free choice.
    int selected = dataref_choice_index(*dataref, paths);
    // The test against n matters because paths[n] is null and must not be assigned to a string.
    // Picking the free choice therefore leaves the current dataref for the user to edit.
    if (BTN_popup(static_cast<float>(x + 60), static_cast<float>(y), &selected, items, popup_caption, '-') &&
        selected < n)
        *dataref = paths[selected];
    // Drawn after the pop-up on the same string, so a path just picked is what the field receives
    // in this frame.
    BTN_text_field(static_cast<float>(x + 163), static_cast<float>(y), dataref, 9999, text_caption,
                   static_cast<float>(width), 0);
}

int dataref_choice_index(const std::string& dataref, const char* const* paths)
{
    // The scan runs on after a match, so a later duplicate wins: with paths a, b, a the dataref
    // "a" gives 2, and "c" gives 3, the number of paths.
    int n = 0, selected = -1;
    for (; paths[n]; ++n)
        if (dataref == paths[n]) selected = n;
    return selected < 0 ? n : selected;
}

// Entry k here labels entry k of the paths table, so an insertion must be made at the same index
// in both, and the sizes here and in the header changed with it. For example, index 2 pairs "Spot
// light 1" with panel_brightness_ratio[1]. Names must not contain '-', which separates the
// pop-up's entries.
const char* const spotlight_dataref_names[23] = {
    "None", "Flood", "Spot light 1", "Spot light 2", "Spot light 3",
    "Instrument brightness 0", "Instrument brightness 1", "Instrument brightness 2", "Instrument brightness 3",
    "Instrument brightness 4", "Instrument brightness 5", "Instrument brightness 6", "Instrument brightness 7",
    "Instrument brightness 8", "Instrument brightness 9", "Instrument brightness 10", "Instrument brightness 11",
    "Instrument brightness 12", "Instrument brightness 13", "Instrument brightness 14", "Instrument brightness 15",
    "HUD brightness", "Custom",
};

// The null at index 22 ends the counting loops and stands opposite "Custom", so it must stay last.
const char* const spotlight_dataref_paths[23] = {
    "none",
    "sim/cockpit2/electrical/panel_brightness_ratio[0]",
    "sim/cockpit2/electrical/panel_brightness_ratio[1]",
    "sim/cockpit2/electrical/panel_brightness_ratio[2]",
    "sim/cockpit2/electrical/panel_brightness_ratio[3]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[0]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[1]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[2]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[3]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[4]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[5]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[6]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[7]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[8]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[9]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[10]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[11]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[12]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[13]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[14]",
    "sim/cockpit2/electrical/instrument_brightness_ratio[15]",
    "sim/cockpit2/electrical/HUD_brightness_ratio",
    nullptr,
};
