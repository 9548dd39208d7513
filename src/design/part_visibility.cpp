/*
 * Draws one check box per aircraft part, each bound directly to that part's _part_specs_invis
 * byte, so a click needs no separate store step. part_visibility_cell turns the part index into a
 * grid position, and the two buttons overwrite the whole range through set_all.
 */
#include "design/part_visibility.h"

#include "acf/acf_struct.h"
#include "acf/part_name.h"
#include "base/alert.h"
#include "base/localisation.h"
#include "design/design_pages.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"

namespace {
// One more than the last index in the groups of part_visibility_cell; the two must change
// together.
constexpr int part_count = 95;

void set_all(acf_struct& acf, uint8_t hidden)
{
    for (int i = 0; i < part_count && i < static_cast<int>(acf._part.size()); ++i)
        acf._part[static_cast<size_t>(i)]._part_specs_invis = hidden;
}
}  // namespace

void part_visibility_cell(int index, int* column, int* row)
{
    struct group {
        int first, last;
    };
    static const group groups[] = {{0, 7}, {8, 19}, {20, 39}, {40, 55}, {56, 76}, {77, 84}, {85, 94}};
    for (int c = 0; c < 7; ++c) {
        if (index >= groups[c].first && index <= groups[c].last) {
            *column = c;
            *row = index - groups[c].first;
            return;
        }
    }
    // Reached for a negative index or one from 95 up, which the window's own loop does not
    // produce.
    alert_box(0, "No handler for this enum!", "", "", "", 3, "fbk_sub_wins", __LINE__);
    *column = 0;
    *row = index;
}

void draw_part_visibility_window(acf_struct& acf)
{
    BTN_panel(0, 16, -1, -1, -1, -1, translate("Check a box to make a part invisible!"), nullptr, nullptr);

    const std::string wheels = translate("-WHEELS & ");
    for (int i = 0; i < part_count && i < static_cast<int>(acf._part.size()); ++i) {
        int c = 0, r = 0;
        part_visibility_cell(i, &c, &r);
        // The last column stands 80 further right, at 960, to make room for its longer captions.
        const float x = 100.0f + 130.0f * static_cast<float>(c) + (c == 6 ? 80.0f : 0.0f);
        const float y = 690.0f - 20.0f * static_cast<float>(r);
        const std::string caption = c == 6 ? wheels + part_name(i) : part_name(i);
        BTN_check_char(x, y, reinterpret_cast<char*>(&acf._part[static_cast<size_t>(i)]._part_specs_invis), caption);
    }

    // The buttons come after the boxes, so their effect shows in the next drawing.
    if (BTN_button(80, 50, 0, 0, 1, translate("SHOW ALL PARTS"), "-")) set_all(acf, 0);
    if (BTN_button(80, 25, 0, 0, 1, translate("HIDE ALL PARTS"), "-")) set_all(acf, 1);
}
