// Window 620, "Landing Gear": tab 0 one column per gear leg and the default
// skids, tab 1 the aircraft-wide gear, water rudder, anchor and friction,
// tab 2 manual deflections and damping per leg.
#include <cmath>
#include <string>

#include "acf/acf_struct.h"
#include "acf/veh_planes_veh.h"
#include "base/localisation.h"
#include "base/pref.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/design_rows.h"
#include "design/page_landing_gear.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"

// The highest gear slot with gear, 0 when none has; kept for the columns
// of tabs 0 and 2.
int gear_last_used = 0;

namespace {
// Bounds the loops over the legs, and also sets the sizes that draw_landing_gear_window demands
// before a tab may index the aircraft's arrays.
constexpr int gear_slots = 10;
constexpr int fairing_part = 85;  // W-FAIRING 1; slot c has fairing 85 + c

// Later matches overwrite earlier ones, so gaps do not matter: gear in slots 0, 1 and 4 gives 4. A
// result of 0 can mean gear in slot 0 alone or no gear at all, so callers still test the type of
// each slot.
void find_gear_last_used(const acf_struct& acf)
{
    gear_last_used = 0;
    for (int c = 0; c < gear_slots; ++c)
        if (acf._gear[static_cast<size_t>(c)]._gear_type >= 1) gear_last_used = c;
}

// The aircraft counts as standing on skids when slots 0 to 3 all have type 1, the "skids" entry of
// the type popup. One other type among them, including none, clears the flag; slots 4 and up have
// no say.
void set_skid_flag(acf_struct& acf)
{
    int skids = 1;
    for (int c = 0; c < 4; ++c)
        if (acf._gear[static_cast<size_t>(c)]._gear_type != 1) skids = 0;
    acf._skid_EQ = skids;
}

// Gives the fairing flag of a slot as the char pointer that BTN_check_char takes, so reads and
// writes through it touch a single byte of the field. The slot is not checked here: the part array
// must reach index 85 + slot.
char* fairing_exists(acf_struct& acf, int slot)
{
    return reinterpret_cast<char*>(&acf._part[static_cast<size_t>(fairing_part + slot)]._part_specs_eq);
}

// A column caption: the left text in column 0, the right text in the column
// `right_column`, the help in every column.
std::string column(const char* text, int c, int right_column)
{
    // With one leg in slot 0, c and right_column are both 0, and that single column carries the
    // left and the right text.
    std::string out;
    rebuild_label(translate(text), &out, c == 0 ? 1 : 0, c == right_column ? 1 : 0);
    return out;
}

// A column caption whose right text names a pair of units, the angle's and
// a length's ("(deg, ft)"): the length's unit follows the unit system, as the
// length field beside it shows metres in metric.
std::string column_deg_length(const char* text, int c, int right_column)
{
    std::string caption = translate(text);
    if (pref_values.is_metric) {
        // The search runs on the translated text, so a translation that words the unit pair
        // differently keeps its own wording. The 9 is the length of "(deg, ft)", and the rest of
        // the caption, help included, stays as it was.
        const size_t at = caption.find("(deg, ft)");
        if (at != std::string::npos) caption.replace(at, 9, "(deg, m)");
    }
    std::string out;
    rebuild_label(caption, &out, c == 0 ? 1 : 0, c == right_column ? 1 : 0);
    return out;
}

// Draws a type popup for each slot and, below it, the fields of those slots that have gear.
// Columns are 88 units apart, from x = 114 for slot 0 to 906 for slot 9. The fields write straight
// into the leg, so there is no separate step that applies the edits.
void gear_location_tab(acf_struct& acf)
{
    BTN_panel(layout_top, 16, -1, -1, -1, -1, "", nullptr, nullptr);
    OGL_draw_string(52, 512, 685,
                    translate("If you add a tail-wheel lock or nose-wheel-steering switch in the Panel-Editor, then it "
                              "will set any wheel with steering to free-castoring when activated."),
                    9999, 0, 1, 1);
    // Has to come before the columns, which use the result to decide where the right-hand caption
    // text goes.
    find_gear_last_used(acf);
    set_skid_flag(acf);

    // The position of a name is the stored gear type: 0 is none, 1 skids, 2 single. Other code
    // here tests for these numbers, so inserting or reordering names changes the meaning of stored
    // aircraft.
    const std::string types = translate("none-skids-single-2 lateral-2 long-4 truck-6 truck-4 lateral-2/4 truck-3 lateral");
    for (int c = 0; c < gear_slots; ++c) {
        acf_gear& g = acf._gear[static_cast<size_t>(c)];
        const float x = 114.0f + 88.0f * static_cast<float>(c);
        std::string caption;
        // The popup appears in all ten columns, gear or not, so its caption ends at the fixed
        // column 9 and not at the last used slot as the field captions do.
        rebuild_label(translate("gear type { This is the type of landing gear used on this particular strut. It will "
                                "affect the frontal area of the gear, which will determine drag when the gear is down!"),
                      &caption, c == 0 ? 1 : 0, c == 9 ? 1 : 0);
        BTN_popup(x + 8, 665, &g._gear_type, types, caption, '-');
        // Tested after the popup, so an empty slot still offers its type choice but shows no
        // further fields.
        if (g._gear_type < 1) continue;
        const int r = gear_last_used;
        BTN_arm_digits(x, 615, &g._gear_z, 1, column("long arm|(--) { attach point of the strut to the fuselage", c, r),
                       'z', 5, 2, nullptr);
        BTN_arm_digits(x, 565, &g._gear_x, 1, column("lat arm|(--) { attach point of the strut to the fuselage", c, r),
                       'x', 5, 2, nullptr);
        BTN_arm_digits(x, 515, &g._gear_y, 1, column("vert arm|(--) { attach point of the strut to the fuselage", c, r),
                       'y', 5, 2, nullptr);
        BTN_float_digits(x + 20, 465, &g._lonE, 3, 0, 1,
                         column("lon angle extended|(deg) { This is the angle in degrees FORWARD from vertical of the "
                                "gear when extended.",
                                c, r));
        BTN_float_digits(x + 20, 415, &g._latE, 3, 0, 1,
                         column("lat angle extended|(deg) { This is the angle in degrees RIGHT from vertical of the "
                                "gear when extended.",
                                c, r));
        BTN_float_digits(x + 20, 365, &g._lonR, 3, 0, 1,
                         column("lon angle retracted|(deg) { This is the angle in degrees FORWARD from vertical of the "
                                "gear when retracted.",
                                c, r));
        BTN_float_digits(x + 20, 315, &g._latR, 3, 0, 1,
                         column("lat angle retracted|(deg) { This is the angle in degrees RIGHT from vertical of the "
                                "gear when retracted.",
                                c, r));
        // From here on several rows hold two fields, at x - 20 and x + 20. The left field brings
        // the text before the columns and the right one the units after them, which is why each
        // caption has one side blank.
        BTN_float_digits(x - 20, 265, &g._eagle_claw_deg, 2, 0, 1,
                         // The pair's units follow the leg length ("(deg, ft)"): the
                         // angle's own "(--)" would stand under that field.
                         column("eagle-claw, leg length | { This is the eagle-claw gear angle.", c, r));
        BTN_arm_digits(x + 20, 265, &g._leg_len, 0,
                       column_deg_length("|(deg, ft) { This is the length of the gear leg when extended.", c, r), '-',
                       3, 1, nullptr);
        // Both tire sizes have a lower limit of 0.01, so zero cannot be entered. The radius also
        // sets the thickness of the fairings shaped by build_default_skids.
        BTN_arm_field(x + 20, 215, &g._tire_swidth, 0.01f, 99.99f,
                      column("|(--) { This is the radius (not diameter), and semi-width (not width) of the tire.", c, r),
                      '-', 3, 2, nullptr);
        BTN_arm_field(x - 20, 215, &g._tire_radius, 0.01f, 99.99f,
                      column("tire radius, semi-width| { This is the radius (not diameter), and semi-width (not "
                             "width) of the tire.",
                             c, r),
                      '-', 3, 2, nullptr);
        BTN_float_digits(
            x + 20, 165, &g._steerdeg_hispeed, 3, 1, 0,
            column("|(deg)  { This is the maximum amount that the nosewheel or tailwheel of the aircraft can steer "
                   "from full rudder deflection ABOVE the transition speed (tailwheel lock and nosewheel steering "
                   "switches will turn this steering off). Enter zero if the wheel does not steer at all! Check the "
                   "'castor' box below if the wheel castors freely all the time.",
                   c, r));
        // The slow and fast limits meet at the transition speed, which is one value for the whole
        // aircraft and is edited on tab 1.
        BTN_float_digits(
            x - 20, 165, &g._steerdeg_lospeed, 3, 1, 0,
            column("n-w steering, slow and fast| { This is the maximum amount that the nosewheel or tailwheel of the "
                   "aircraft can steer from full rudder deflection BELOW the transition speed (tailwheel lock and "
                   "nosewheel steering switches will turn this steering off). Enter zero if the wheel does not steer "
                   "at all! Check the 'castor' box below if the wheel castors freely all the time.",
                   c, r));
        // A length like the leg's: shown in the user's unit.
        BTN_arm_digits(x + 20, 115, &g._strut_comp, 1,
                       column_deg_length("|(deg, ft) { This is the amount the gear legs compress during the "
                                         "retraction cycle, as done on the F-4 Phantom for example to save space.",
                                         c, r),
                       '-', 3, 1, nullptr);
        BTN_float_digits(x - 20, 115, &g._axiR, 3, 0, 1,
                         column("retract axis, strut compres { This is the amount the gear rotates about its own "
                                "axis during retraction to fit inside the aircraft.",
                                c, r));
        // The range starts at 0.1, so a cycle time of zero cannot be entered.
        BTN_float_field(x + 20, 65, &g._cyc_time, 3, 1, 0.1f, 99.9f,
                        column("cycle time|(sec) { This is the time it takes to raise or lower the gear, if "
                               "retractable.",
                               c, r),
                        nullptr);
        BTN_check(x, 45, &g._gear_brakes,
                  column("-gear brakes| { Just check here if you want this gear to have brakes.", c, r), 0);
        BTN_check(x, 30, &g._gear_castors,
                  column("-gear castors| { Just check here if you want this gear to free-castor. Enter the steering "
                         "values above if you want it to steer.",
                         c, r),
                  0);
        // Unlike the other fields of the column, this one is stored with the parts: the column of
        // slot 3 switches part 88.
        BTN_check_char(x, 15, fairing_exists(acf, c),
                       column("-gear has fairing| { This indicates whether a streamlined wheel fairing is over the "
                              "gear, which will reduce the drag of the landing gear.",
                              c, r));
    }

    // The button stands after the loop, so the types it rewrites do not change columns already
    // drawn in this frame. The skid flag is worked out again below because build_default_skids
    // does not set it.
    if (BTN_button(955, 732, 0, 0, 1, translate("set to default skids"), "-")) build_default_skids(acf);
    // A type picked above counts in this frame already.
    set_skid_flag(acf);
}
}  // namespace

// Replaces the whole gear layout with four skid legs and shapes two fairings as long tubes, one
// along legs 0 and 2 and one along legs 1 and 3. Leg positions and tire radii are read as they
// stand and not set, so they must be in place beforehand. The gear array needs ten entries and the
// part array 95, which the function does not check itself.
void build_default_skids(acf_struct& acf)
{
    for (int c = 0; c < gear_slots; ++c) {
        // All ten slots are cleared first, so legs and fairings of an earlier layout in slots 4 to
        // 9 do not survive.
        acf._gear[static_cast<size_t>(c)]._gear_type = 0;
        *fairing_exists(acf, c) = 0;
    }
    // These are the same four slots that set_skid_flag tests.
    for (int c = 0; c < 4; ++c) acf._gear[static_cast<size_t>(c)]._gear_type = 1;
    *fairing_exists(acf, 0) = 1;
    *fairing_exists(acf, 1) = 1;

    // Station table of a skid, in multiples of the tire-to-tire distance d
    // (the radius column: 0 closes an end, 1 is the tire radius).
    struct station { float zs, ys, rs; };
    // The y column bends the low-z end: it falls from 0.048 d at the tip to 0 at -0.48 d, and the
    // tube then runs level to its other end. With d = 6 the stations reach from z = -3.6 to z =
    // 7.2, and the tip is offset by 0.288 in y.
    const station table[8] = {{-0.60f, 0.048f, 0}, {-0.58f, 0.030f, 1}, {-0.55f, 0.013f, 1}, {-0.52f, 0.005f, 1},
                              {-0.48f, 0, 1},      {0.50f, 0, 1},       {1.18f, 0, 1},       {1.20f, 0, 0}};
    for (int i = 0; i < 2; ++i) {
        // Leg i supplies the radius for the full length of its fairing, and leg i + 2 serves to
        // find the distance.
        const acf_gear& g = acf._gear[static_cast<size_t>(i)];
        acf_part& p = acf._part[static_cast<size_t>(fairing_part + i)];
        const float r = g._tire_radius;
        // Every length in the table scales with this distance, so two legs at the same z would put
        // all eight stations at z = 0.
        const float d = gear_tire_z(acf._gear[static_cast<size_t>(i + 2)]) - gear_tire_z(g);
        // A radius that encloses each section for a positive d, since no point lies further out
        // than the tire radius plus the largest y offset. With r = 0.2 and d = 6 it is 0.488.
        p._part_rad = r + 0.048f * d;
        // The dimensions must agree with the loops below: 8 stations, each with 5 points and their
        // 5 mirror images.
        p._s_dim = 8;
        p._r_dim = 10;
        for (int s = 0; s < 8; ++s) {
            const float zs = table[s].zs * d, ys = table[s].ys * d, rs = table[s].rs * r;
            // Each section is a half circle in 45 degree steps, mirrored in x, so indices 0 to 4
            // run along one side and 5 to 9 come back along the other. For k = 2 the angle is 90
            // degrees, so point 2 is (rs, ys) and point 7 is (-rs, ys). Points 0 and 9 coincide,
            // as do 4 and 5, apart from rounding, which closes the ring. At the end stations rs is
            // 0 and all ten points fall together.
            for (int k = 0; k <= 4; ++k) {
                const float a = 45.0f * static_cast<float>(k) * 3.14159265f / 180.0f;
                const float px = std::sin(a) * rs, py = std::cos(a) * rs + ys;
                float* left = p._geo_xyz[s][k];
                float* right = p._geo_xyz[s][9 - k];
                left[0] = px;
                left[1] = py;
                left[2] = zs;
                right[0] = -px;
                right[1] = py;
                right[2] = zs;
            }
        }
    }
}

namespace {
void gear_data_tab(acf_struct& acf)
{
    float a = 0, b = 0, r = 0;
    // Panels are stacked from the bottom of the window upwards, each starting at the edge the one
    // before reported in a. The friction fields at y = 65 thus belong to this first panel, and the
    // retraction settings at y = 565 to 665 to the last. A changed panel height means moving the
    // fixed field positions as well.
    BTN_panel(layout_top, 16, -1, -1, -1, 110, translate("LANDING GEAR FRICTION COEFFICIENTS"), nullptr, &a);
    BTN_panel(layout_top, 16, -1, a, -1, 190, translate("WATER RUDDER AND ANCHOR"), nullptr, &a);
    // This panel and the next share a row: both start at a with height 190, and the second begins
    // at the right edge r of the first. The heights must stay equal, because b then serves as the
    // base of the last panel for both.
    BTN_panel(layout_top, 16, -1, a, 350, 190, translate("WHEEL AND TIRE GEOMETRY"), &r, &b);
    BTN_panel(layout_top, 16, r, a, -1, 190, translate("WHEEL AND TIRE TEXTURE COORDINATES"), nullptr, &b);
    BTN_panel(layout_top, 16, -1, b, -1, -1, translate("GEAR RETRACTION AND NOSEWHEEL STEERING"), nullptr, nullptr);

    BTN_check(200, 665, &acf._gear_retract,
              translate("-gear is retractable { Use this to indicate if the gear can retract to lower drag. Be sure to "
                        "put a gear handle in the cockpit so that you can actually use this feature!"),
              0);
    BTN_check(200, 615, &acf._gear_can_ret_on_ground, translate("-gear can retract on ground"), 0);
    BTN_check(200, 565, &acf._start_on_water,
              translate("-start craft on water { Use this to indicate that the plane has no landing gear, and you "
                        "really want the plane to start off on the water, as a seaplane!"),
              0);
    BTN_float_digits(
        800, 665, &acf._nw_side_k, 3, 0, 0,
        translate("nosewheel spring force|(lb, per degree offset) { If the gear that steers is connected to the "
                  "steering command via spring, then enter the constant here in pounds of sideforces on the wheel per "
                  "degree of deflection of that wheel from commanded. ENTER ZERO IF THE WHEEL IS HARD-LOCKED TO THE "
                  "PILOT STEERING COMMAND."));
    BTN_float_digits(
        800, 615, &acf._nw_transition_omega, 3, 0, 0,
        translate("transition speed between slow and fast nosewheel steering from the first page|-(kt) { This is the "
                  "speed at which we transfer from low-speed to high-speed nosewheel steering. This is where we stop "
                  "using the brakes in free-castoring-gear planes, stop using the tiller in airliners, and turn off "
                  "the nosewheel steering in fighters, for example."));
    BTN_float_digits(
        800, 565, &acf._additonal_gear_flatplate, 5, 2, 1,
        translate("additional gear flatplate area|(square feet) { Aviona already considers the frontal area of "
                  "struts, tires, and doors in its landing gear drag estimates. BUT, in real airplanes, there is "
                  "ADDITIONAL drag from the gear WELLS disrupting the airflow over the craft. Enter the effective "
                  "flatplate area here associated with that drag to increase the drag associated with landing gear "
                  "deployment. A Beech Baron, for example, might have 2 square feet of effective frontal area from "
                  "this effect. "));
    BTN_float_digits(170, 465, &acf._truck_lat_sep, 3, 2, 0,
                     translate("wheel lateral separation|(for multi-wheel trucks, in tire widths)"));
    BTN_float_digits(170, 415, &acf._truck_lon_sep, 3, 2, 0,
                     translate("wheel longitudinal separation|(for multi-wheel trucks, in tire radii)"));

    // Texture ratios of the wheel ([0]) and of the tire tread ([1]).
    struct texture_row { int which; float x, y; float* field; const char* caption; };
    // The positions mimic the edges of a texture rectangle: top above, left and right side by
    // side, bottom below. In the fields t2 is the top, t1 the bottom, s1 the left and s2 the
    // right.
    const texture_row textures[] = {
        {0, 500, 465, acf._wheel_tire_t2, "texture top|(ratio, WHEEL)"},
        {0, 470, 415, acf._wheel_tire_s1, "left"},
        {0, 530, 415, acf._wheel_tire_s2, "|right (ratio, WHEEL)"},
        {0, 500, 365, acf._wheel_tire_t1, "texture bot|(ratio, WHEEL)"},
        {1, 830, 465, acf._wheel_tire_t2, "texture top|(ratio, TIRE TREAD)"},
        {1, 800, 415, acf._wheel_tire_s1, "left"},
        {1, 860, 415, acf._wheel_tire_s2, "|right (ratio, TIRE TREAD)"},
        {1, 830, 365, acf._wheel_tire_t1, "texture bot|(ratio, TIRE TREAD)"},
    };
    // The row's index picks the element to edit, so the row at 860, 415 changes _wheel_tire_s2[1],
    // the right edge of the tread. Entries are limited to 0 to 1 because they are fractions of the
    // texture.
    for (const texture_row& t : textures)
        BTN_float_field(t.x, t.y, &t.field[t.which], 4, 3, 0, 1, translate(t.caption), nullptr);

    BTN_arm_digits(340, 265, &acf._water_rud_Z, 1,
                   translate("long water rudder attach location|(--) { water rudder attach location"), 'z', 5, 2,
                   nullptr);
    BTN_float_digits(350, 215, &acf._water_rud_area, 4, 1, 0,
                     translate("water rudder area|-(square feet) { This is how big the water rudder is in square feet "
                               "for seaplanes and flying boats."));
    BTN_float_digits(360, 165, &acf._water_rud_maxdef, 3, 1, 0,
                     translate("water rudder deflection|-(deg) { This is how many degrees the water rudder deflects "
                               "with full rudder for seaplanes and flying boats."));
    // The anchor is stored as x, y, z but shown as long, lat, vert, hence the index order 2, 0, 1.
    // The index and the axis letter of a field have to be changed together.
    BTN_arm_digits(650, 265, &acf._anchor_xyz_acf[2], 1,
                   translate("long anchor attach location|(--) { anchor attach location"), 'z', 5, 2, nullptr);
    BTN_arm_digits(650, 215, &acf._anchor_xyz_acf[0], 1,
                   translate("lat anchor attach location|(--) { anchor attach location"), 'x', 5, 2, nullptr);
    BTN_arm_digits(650, 165, &acf._anchor_xyz_acf[1], 1,
                   translate("vert anchor attach location|(--) { anchor attach location"), 'y', 5, 2, nullptr);
    // Rolling and maximum friction share one row: this caption stands to the left of its field,
    // the next one to the right.
    BTN_float_field(
        450, 65, &acf._roll_co, 4, 3, 0, 1,
        translate("rolling co friction { This is the coefficient of friction of the tires on pavement when rolling. "
                  "0.025 is typical of real planes... or in other words the weight of the airplane times 0.025 (2.5%) "
                  "is the drag of the wheels on pavement when rolling. Aviona will automatically increase that "
                  "friction on grass and off airport."),
        nullptr);
    BTN_float_field(510, 65, &acf._brake_co, 4, 3, 0, 1,
                    translate("|maximum co friction { This is the maximum coefficient of friction available from the "
                              "tires on the pavement from braking or sideloads... wet or icy runways will reduce this "
                              "number in the sim, as will being on grass or off the runway."),
                    nullptr);
}

// Shows hand-set deflections and damping per leg, each group only while its own box is on. Besides
// editing, it derives _scon from the deflection at max weight, and does so whenever the tab is
// drawn with manual deflections on, not just after an edit.
void gear_constants_tab(acf_struct& acf)
{
    float top = 0;
    BTN_panel(layout_top, 16, -1, -1, -1, 495, translate("DAMPING"), nullptr, &top);
    BTN_panel(layout_top, 16, -1, top, -1, -1, translate("DEFLECTIONS"), nullptr, nullptr);
    // Worked out again here because this tab can be drawn without tab 0 having run since the gear
    // changed.
    find_gear_last_used(acf);
    BTN_check(45, 675, &acf._use_cus_gear_defs,
              translate("|use manual gear deflections { For God's sake don't do use this option if you don't know what "
                        "you are doing."),
              0);
    BTN_check(45, 475, &acf._use_cus_gear_damping,
              translate("|use manual damping constants { For God's sake don't do use this option if you don't know "
                        "what you are doing."),
              0);
    const int r = gear_last_used;
    for (int c = 0; c < gear_slots; ++c) {
        const float x = 100.0f + 85.0f * static_cast<float>(c);
        if (x >= 950) break;
        acf_gear& g = acf._gear[static_cast<size_t>(c)];
        // Slots without gear leave their column blank and keep their stored deflections, damping
        // and _scon.
        if (g._gear_type < 1) continue;
        if (acf._use_cus_gear_defs) {
            // A fixed zero and not a field: it shows the reference from which the two deflections
            // below are measured.
            BTN_number_display(x + 20, 635, 0, 3, 2, column("deflection when under zero load|", c, r), 3);
            BTN_arm_field(x + 20, 600, &g._gear_def_empty, 0.01f, 9.99f,
                          column("deflection when at empty weight|(--)", c, r), '-', 5, 2, nullptr);
            // The deflection at max weight stays above the one at empty
            // weight.  The field's lower end follows the empty deflection in
            // the unit it shows; the order itself is kept in feet, as stored,
            // so that a page shown in feet or in metres stores the same.
            const float empty_shown = g._gear_def_empty * (pref_values.is_metric ? field_ft_to_m : 1.0f);
            // The lower limit moves with the empty deflection: 0.5 ft gives 0.51 in feet, and
            // about 0.162 on a metric page, where 0.5 ft is shown as 0.152 m.
            BTN_arm_field(x + 20, 550, &g._gear_def_gross, empty_shown + 0.01f, 9.99f,
                          column("deflection when at max weight|(--)", c, r), '-', 5, 2, nullptr);
            // Runs after both fields, so it also catches an empty deflection raised past the
            // other: with 0.80 at empty and 0.60 at max weight, the latter becomes 0.81.
            if (g._gear_def_gross < g._gear_def_empty + 0.01f) g._gear_def_gross = g._gear_def_empty + 0.01f;
        }
        if (acf._use_cus_gear_damping)
            BTN_float_digits(x + 20, 425, &g._damp, 5, 0, 0, column("damping constant|(lb/(ft/s))", c, r));
        // Must follow the correction above, so that the divisor is the final deflection and, with
        // an empty deflection of zero or more, at least 0.01. An _m_max of 2400 and a deflection
        // of 0.8 give 3000. With manual deflections off, _scon is left alone.
        if (acf._use_cus_gear_defs) g._scon = acf._m_max / g._gear_def_gross;
    }
}
}  // namespace

void draw_landing_gear_window(acf_struct& acf)
{
    // The tabs and build_default_skids index the arrays without checks of their own, so this test
    // covers them all: ten legs, and parts up to 94 for the fairing of slot 9. An aircraft with
    // shorter arrays gets an empty window.
    if (acf._gear.size() < gear_slots || acf._part.size() < fairing_part + gear_slots) return;
    switch (window_tab[620]) {
    case 0: gear_location_tab(acf); break;
    case 1: gear_data_tab(acf); break;
    case 2: gear_constants_tab(acf); break;
    default: break;
    }
}
