// Window 601 "Instrument Limits": per kind of generic instrument, a custom
// round-dial scale (tabs 0 and 1) and a custom digital read-out (tabs 2
// and 3).  A kind whose override is off keeps the simulator's defaults.
#include <string>

#include "acf/acf_struct.h"
#include "base/app_state.h"
#include "base/localisation.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/page_viewpoint.h"
#include "gui/butn.h"
#include "gui/butn_fields.h"

// Draws one row per instrument kind: a box that switches the override on and, while it is on, the
// fields that edit its values in place in the aircraft. The table supplies each kind's caption and
// number format, and a kind's position k in it is also its index into the _cus_ arrays, so
// reordering the table would attach stored limits to other instruments. The window function turns
// the tab into a range of kinds and a dial or digital mode, asks custom_limit_anchor for the row's
// place, then hands the row to round_rows or digital_rows.
const custom_limit_kind custom_limit_kinds[custom_limit_kind_count] = {
    {"-ASI", 4, 0},     {"-MACH", 4, 2},   {"-VVI", 5, 0},    {"-ALT", 5, 0},    {"-TACH", 5, 0},
    {"-N1", 3, 0},      {"-N2", 3, 0},     {"-MPR", 4, 1},    {"-EPR", 4, 2},    {"-TRQ", 5, 0},
    {"-FF", 5, 0},      {"-ITT", 4, 0},    {"-EGT", 4, 0},    {"-CHT", 3, 0},    {"-OIL P", 3, 0},
    {"-OIL T", 3, 0},   {"-HYD Q", 3, 2},  {"-HYD P", 4, 0},  {"-FUEL1", 3, 2},  {"-FUEL2", 3, 2},
    {"-FUEL3", 3, 2},   {"-DROPT", 3, 2},  {"-FLAP", 3, 2},   {"-VARIO", 5, 0},  {"-AMPS", 3, 0},
    {"-VOLT", 3, 0},    {"-VACUUM", 3, 1}, {"-FUEL P", 4, 1}, {"-AOA", 3, 1},    {"-RADALT", 4, 0},
    {"-OAT", 3, 0},     {"-TAT", 4, 0},    {"-power", 4, 0},  {"-APU", 3, 0},    {"-XMSN P", 3, 0},
    {"-XMSN T", 3, 0},  {"-MAST T", 5, 0},
};

// Rows fill two columns of 15 from the top down, and kinds 30 and up start again at the top
// because they are shown on another tab. Kind 17 gives m = 17, so x = 54 + 512 = 566 and y = 670 -
// 2 * 45 = 580; kind 30 gives m = 0 and lands at 54, 670.
void custom_limit_anchor(int k, float* x, float* y)
{
    const int m = k % 30;
    *x = 54.0f + 512.0f * static_cast<float>(m / 15);
    *y = 670.0f - 45.0f * static_cast<float>(m % 15);
}

namespace {
// Position of "-RADALT" in the table above; it has to move with that entry.
constexpr int radalt = 29;

void round_rows(acf_struct& acf, int k, float x, float y)
{
    const int d = custom_limit_kinds[k].digits, c = custom_limit_kinds[k].decimals;
    // Value fields shift 10 units left per digit: the lowest value sits at x + 60 for a 3-digit
    // kind and at x + 40 for a 5-digit one.
    const float dx = 10.0f * static_cast<float>(d);
    BTN_float_digits(x + 90 - dx, y, &acf._cus_rnd_lo_val[k], d, c, 1,
                     translate("val{The lowest value the dial shows."));
    BTN_float_digits(x + 160 - dx, y, &acf._cus_rnd_hi_val[k], d, c, 1,
                     translate("{The highest value the dial shows."));
    BTN_float_digits(x + 205, y, &acf._cus_rnd_lo_ang[k], 3, 0, 1,
                     translate("ang{The needle angle of the lowest value, in degrees with 0 at the top of the "
                               "dial. It may run past 360 or below 0."));
    BTN_float_digits(x + 255, y, &acf._cus_rnd_hi_ang[k], 4, 0, 1,
                     translate("{The needle angle of the highest value, in degrees."));
    if (k != radalt) {
        BTN_check(x + 315, y + 15, &acf._cus_rnd_mirror[k],
                  translate("|mirror{Check this to mirror the indication left and right on multi-engine "
                            "aircraft."),
                  0);
        BTN_check(x + 315, y, &acf._cus_non_lin[k],
                  translate("|-halve over{Check this to halve the scale above the value to the right."), 0);
    }
    BTN_check(x + 315, y - 15, &acf._cus_rnd_label[k],
              translate("|label{Check this to draw the dial's labels; some indicators have none."), 0);
    if (acf._cus_non_lin[k] != 0)
        BTN_float_digits(x + 440 - dx, y, &acf._cus_doub_val[k], d, c, 1,
                         translate("{The value above which the upper part of the scale is halved."));
}

void digital_rows(acf_struct& acf, int k, float x, float y)
{
    BTN_float_digits(x + 70, y, &acf._cus_dig_offset[k], 6, 3, 1,
                     translate("offset{Added to the value before it is displayed."));
    BTN_float_digits(x + 190, y, &acf._cus_dig_scale[k], 6, 3, 1,
                     translate("scale{Multiplies the value before it is displayed."));
    BTN_int_field(x + 320, y, &acf._cus_dig_dig[k], 1, 1, 6,
                  translate("digits{The digits of the display, decimals included."));
    BTN_int_field(x + 345, y, &acf._cus_dig_dec[k], 1, 0, 6, translate("|decimals{The decimals of the display."));
}
}  // namespace

void draw_instrument_limits_window(acf_struct& acf)
{
    float right = 0;
    BTN_panel(layout_top, 16, -1, -1, window_record.content_w / 2 - 18, -1, "", &right, nullptr);
    BTN_panel(layout_top, 16, right, -1, -1, -1, "", nullptr, nullptr);

    // The panels are already drawn here, so a tab outside 0 to 3 leaves them empty.
    const int tab = window_tab[601];
    if (tab < 0 || tab > 3) return;
    const bool round = tab <= 1;
    const std::string help = translate(
        "{Set the limits of this kind of instrument by hand, or leave the box unchecked to keep the defaults. The "
        "airspeed and vertical speed settings only act on the adaptive airspeed and vertical speed instruments.");
    for (int k = 0; k < custom_limit_kind_count; ++k) {
        // Tabs 0 and 2 hold kinds 0 to 29, tabs 1 and 3 the remaining ones from 30.
        const bool visible = (tab == 0 || tab == 2) ? k <= 29 : k >= 30;
        if (!visible) continue;
        float x = 0, y = 0;
        custom_limit_anchor(k, &x, &y);
        const std::string caption = translate(custom_limit_kinds[k].label) + help;
        int* use = round ? &acf._cus_rnd_use[k] : &acf._cus_dig_use[k];
        BTN_check(x + 5, y, use, caption, 0);
        // The flag is read after its box has been handled, and the dial and digital overrides have
        // separate flags, so one can be on without the other.
        if (round && acf._cus_rnd_use[k] != 0) round_rows(acf, k, x, y);
        if (!round && acf._cus_dig_use[k] != 0) digital_rows(acf, k, x, y);
    }
}
