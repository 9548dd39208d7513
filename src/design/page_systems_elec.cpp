// The Systems window's electrical pages: buses, batteries, generators and
// inverters ("Electrical"), and the bus assignment and current of every
// electrical load ("Bus 1", "Bus 2").
#include <string>

#include "acf/acf_struct.h"
#include "acf/fail.h"
#include "base/hl_string.h"
#include "base/localisation.h"
#include "design/page_systems.h"
#include "gui/butn.h"
#include "gui/butn_fields.h"

namespace {
// "<first><n><second>", both texts translated.
std::string numbered_caption(const char* first, int n, const char* second)
{
    std::string number;
    int_to_text(n, number, 1, 0, 0);
    return translate(first) + number + translate(second);
}

// A bus index stored from 0, shown and edited from 1 (1 to the bus count),
// so that every frame it is held within 0 to buses - 1.
void bus_index_field(float x, float y, int32_t* stored, int buses, const std::string& caption)
{
    *stored += 1;
    BTN_int_field(x, y, stored, 1, 1, static_cast<float>(buses), caption);
    *stored -= 1;
}
}  // namespace

// ------------------------------------------------------------------ Electrical
void systems_electrical_page(acf_struct& acf)
{
    float cx = 0, cy = 0;
    systems_panel(10, 10, 600, 590, translate("BATTERIES, GENERATORS, AND BUSES"), &cx, &cy);
    systems_panel(cx, 10, -1, 590, translate("INVERTERS"), &cx, &cy);
    systems_panel(10, cy, -1, -1, translate("SOURCES"), nullptr, nullptr);

    BTN_float_digits(300, 650, &acf._battery_watt_hr_max, 6, 0, 0,
                     translate("battery|watt-hours { Battery capacity in watt-hours (ampere-hours times voltage); "
                               "about 1,000 for a light plane."));
    BTN_check(600, 650, &acf._has_ADG,
              translate("air-driven generator|can power the electrical system { A small turbine that deploys into "
                        "the airstream when the generators are lost."),
              0);

    systems_text(54, 300, 560, translate("Each bus may be driven by any number of generators and batteries."), 800, 1);
    systems_text(54, 300, 545,
                 translate("If you have more buses than generators or batteries, then you will need the cross-tie "
                           "always on!"),
                 800, 1);
    BTN_check(350, 480, &acf._buses_always_tied,
              translate("buses always cross-tied|any generator and battery can feed both buses { On when all "
                        "engines and batteries always feed all buses; off when each side's sources feed that "
                        "side's bus and switches cross-feed."),
              0);

    // The counts come before the rows, so a changed count adds or removes
    // rows in the same frame (and keeps the rows within the arrays).
    BTN_int_field(200, 480, &acf._num_buses, 1, 1, 6,
                  translate("number of buses { How many electrical buses the aircraft has."));
    BTN_int_field(200, 430, &acf._num_batteries, 1, 0, 8, translate("number of batteries { How many batteries."));
    BTN_int_field(400, 430, &acf._num_generators, 1, 0, 8, translate("number of generators { How many generators."));
    for (int b = 0; b < acf._num_batteries && b < 8; ++b)
        bus_index_field(200, 380 - 50.0f * b, &acf._bus_bat_is_on[b], acf._num_buses,
                        numbered_caption("-battery #", b + 1, " goes to bus #"));
    for (int g = 0; g < acf._num_generators && g < 8; ++g)
        bus_index_field(400, 380 - 50.0f * g, &acf._bus_gen_is_on[g], acf._num_buses,
                        numbered_caption("-generator #", g + 1, " goes to bus #"));

    BTN_int_field(700, 530, &acf._num_inverters, 1, 0, 2, translate("number of inverters { How many inverters."));
    BTN_check(850, 530, &acf._inverter_for_radar, translate("-inverter drives|-radar"), 0);
    BTN_check(850, 510, &acf._inverter_for_otto, translate("-inverter drives|-autopilot"), 0);
    BTN_check(850, 490, &acf._inverter_for_elec_gyros, translate("-inverter drives|-electric gyros (HSI, RMI, ADF)"),
              0);
    BTN_check(850, 470, &acf._inverter_for_ind_trq, translate("-inverter drives|-torque indicators"), 0);
}

// ------------------------------------------------------------------ Bus 1 and Bus 2
void systems_bus_page(acf_struct& acf, int first, int end)
{
    systems_panel(10, 10, -1, -1, "", nullptr, nullptr);

    static const char* const base_load[6] = {"base load on bus 1:", "base load on bus 2:", "base load on bus 3:",
                                             "base load on bus 4:", "base load on bus 5:", "base load on bus 6:"};
    float x = 140, y = 715;
    for (int i = first; i < end && i < 533; ++i) {
        if (!fail_is_elec_item(i)) {
            acf._esys_bus_bit_add[i] = 0;
            acf._esys_amperage[i] = 0;
            continue;
        }
        y -= 40;
        if (i == 36 || i == 38 || i == 51 || i == 74 || i == 80 || i == 124 || i == 327) y -= 40;
        // A column that would start right of x 890 leaves the canvas: the
        // rows then go on down the last column (8 engines on "Bus 2").
        if ((i == 56 || i == 110 || i == 287 || i == 525 || y < 40) && x + 250 <= 890) {
            y = 675;
            x += 250;
        }

        if (i >= 30 && i <= 35) {
            // A bus carries its own base load.
            systems_text(52, x - 10, y, translate(base_load[i - 30]), 0, 2);
            acf._esys_bus_bit_add[i] = static_cast<uint8_t>(1 << (i - 30));
        } else {
            systems_text(52, x - 10, y + 5, fail_name(i) + ":", 0, 2);
            systems_text(52, x - 10, y - 5, translate("bus 1-2-3, 4-5-6"), 0, 2);
            int bits = 0;
            for (int k = 1; k <= 6; ++k) {
                int on = (acf._esys_bus_bit_add[i] >> (k - 1)) & 1;
                if (acf._num_buses >= k)
                    BTN_check(x + 6 + 14.0f * ((k - 1) % 3), k <= 3 ? y + 7 : y - 7, &on, "", 0);
                else
                    on = 0;
                bits += on << (k - 1);
            }
            acf._esys_bus_bit_add[i] = static_cast<uint8_t>(bits);
        }
        BTN_float_digits(x + 50, y, &acf._esys_amperage[i], 3, 1, 0, translate("|amp"));
    }
}
