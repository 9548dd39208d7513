// The design checks run after every successful read or write of an aircraft
// file, and the steps the reader runs on a freshly read record: the cockpit
// objects, the lights of old files and the aircraft's error entries in the
// log.
#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "acf/veh_planes_read.h"
#include "acf/veh_planes_veh.h"
#include "base/alert.h"
#include "base/log.h"
#include "acf/part_name.h"
#include "obj/obj_registry.h"
#include "base/panel_strings.h"

// The path of the aircraft is appended straight after this text, so the trailing space has to
// stay.
const char* const acf_check_last_line =
    "I CAN READ AND WRITE THE FILE, but you must fix this before you can fly this aircraft in Aviona! ";

namespace {

bool kind_is_rocket(int t) { return t == ROC || t == TIP; }
bool kind_is_jet(int t) { return t == JET_LOB || t == JET_HIB; }
bool kind_is_recip(int t) { return t == RCP_CRB || t == RCP_INJ; }
bool kind_is_turbine(int t) { return t == TRB_FRE || t == TRB_FIX; }
// The kinds overlap. TIP is both a rocket and a prop turner, so it must pass the thrust checks as
// well as the rpm checks, while ELE belongs to no other group and meets only the rpm and pitch
// checks.
bool kind_turns_prop(int t) { return kind_is_recip(t) || kind_is_turbine(t) || t == ELE || t == TIP; }

// The float is widened before comparing, so rounding decides at the limit itself: 0.01f is
// slightly less than 0.01 and counts as below, while 0.001f is slightly more than 0.001 and does
// not. Negative values count as below too.
bool below(float v, double limit) { return static_cast<double>(v) < limit; }

// The line argument is a fixed number belonging to the check, not a position in this file. It
// reaches the alert together with veh_planes_read_source.
acf_check_failure failure(int number, const char* l1, const char* l2, const char* l3, int line)
{
    acf_check_failure f;
    f.number = number;
    f.line1 = l1;
    f.line2 = l2;
    f.line3 = l3;
    f.source_line = line;
    return f;
}

// The engines and propellers a check may look at: the counts of the record,
// held to the lists it holds.
int engine_count(const acf_struct& acf) { return std::clamp<int>(acf._num_engn, 0, (int)acf._engn.size()); }

}  // namespace

// Stops at the first failure, so the order of the checks decides which message the user sees when
// several things are wrong. Nothing in the record is changed.
acf_check_failure acf_first_failed_check(const acf_struct& acf)
{
    if (below(acf._Vne_kts, 0.01))
        return failure(1, "You entered a Vne of zero!",
                       "You need to change this or the plane will over-stress just sitting there!", "", 1339);
    if (below(acf._m_empty, 0.01))
        return failure(2, "You have entered an empty weight of zero!", "This defies the immutable laws of physics!",
                       "Please do not defy the immutable laws of physics!", 1340);
    if (below(acf._m_max, 0.01))
        return failure(3, "You have entered a maximum weight of zero!", "This defies the immutable laws of physics!",
                       "Please do not defy the immutable laws of physics!", 1341);
    // Equal weights pass; only an empty weight strictly above the maximum fails.
    if ((double)acf._m_empty > (double)acf._m_max)
        return failure(4,
                       "You have selected an empty weight that is greater than the maximum weight for this airplane!",
                       "I know some planes cannot carry much, but this is out of control!", "", 1342);
    // Z grows toward the tail here: a center of gravity at 10 with a rudder at 8 means the rudder
    // is in front, and fails. A rudder area of zero means there is no rudder to check.
    if ((double)acf._water_rud_area > 0.0 && (double)acf._cgZ > (double)acf._water_rud_Z)
        return failure(5, "You put a water rudder in front of the center of gravity!",
                       "There is no way you will be able to steer this thing on the water!", "", 1344);
    if (acf._rev_thrust_EQ && below(acf._throt_max_rev, 0.001))
        return failure(6, "This aircraft has reverse-thrust capability as decided in the ENGINES screen.",
                       "But there is a problem: The max THROTTLE available for reverse thrust as decided in the "
                       "ENGINES screen is ZERO PERCENT! OOPS!",
                       "We won't get much reverse thrust when the maximum allowable throttle while in reverse is zero "
                       "percent!",
                       1346);
    if (below(acf._throt_max_fwd_nrm, 0.001))
        return failure(7, "Problem: The max THROTTLE available as decided in Frambeck is ZERO PERCENT! OOPS!",
                       "Fix this in the ENGINES screen in Frambeck.",
                       "If you are trying to make a glider, enter a number of engines of zero.", 1347);

    // Held to the list size, so the loops below can index _engn directly: a stored count of 10
    // with a list of 8 gives 8, and a negative count gives 0. With no engines, both engine loops
    // are skipped.
    const int engines = engine_count(acf);
    static const char* const rocket1 =
        "You requested a rocket engine in the ENGINES screen, but have entered an engine thrust of zero!";
    static const char* const rocket2 = "This is not good. To fly a glider, enter a number of engines of ZERO.";
    // The type comes from each engine, but the limits tested are fields of the whole aircraft. One
    // engine of a kind is enough to require that kind's values, and all tests for engine 0 run
    // before any for engine 1.
    for (int i = 0; i < engines; ++i) {
        const int t = acf._engn[i]._type;
        if (kind_is_rocket(t) && below(acf._rock_max_sl, 0.001)) return failure(8, rocket1, rocket2, "", 1351);
        if (kind_is_rocket(t) && below(acf._rock_max_opt, 0.001)) return failure(9, rocket1, rocket2, "", 1352);
        if (kind_is_rocket(t) && below(acf._rock_max_vac, 0.001)) return failure(10, rocket1, rocket2, "", 1353);
        if (kind_is_jet(t) && below(acf._thrust_max_limit, 0.001))
            return failure(11, "You requested a jet engine in the ENGINES screen, but have entered an engine thrust of zero!",
                           "This is not good. To fly a glider, enter a number of engines of ZERO. To fly a prop plane, "
                           "enter that as the engine type.",
                           "", 1354);
        if ((kind_is_recip(t) || kind_is_turbine(t)) && below(acf._power_max_limit, 0.001))
            return failure(12,
                           "You requested a reciprocating or turbine engine in the ENGINES screen, but have entered an "
                           "engine power of zero!",
                           "This is not good. To fly a glider, enter a number of engines of ZERO. To fly a jet, enter "
                           "that as the engine type.",
                           "", 1355);
        if (kind_is_recip(t) && below(acf._max_MP_limit, 0.001))
            return failure(13, "You have entered a maximum manifold pressure in the ENGINES screen of 0!",
                           "It is not possible for a reciprocating engine to operate at full power with zero manifold "
                           "pressure!",
                           "Enter a correct maximum manifold pressure in the ENGINES screen... probably 29.92 for "
                           "normally-aspirated engines.",
                           1356);
        if (kind_is_jet(t) && below(acf._face_jet, 0.001))
            return failure(14, "Do not enter zero as a compressor area for a jet engine!",
                           "You are asking for thrust from zero area!",
                           "I hate it when my users try to break the laws of physics!", 1357);
        // The limit is 1.0 rather than 0.001, so a redline of 0.5 is already treated as zero.
        if (kind_turns_prop(t) && below(acf._RSC_redline_ENGN, 1.0))
            return failure(15, "You have entered zero for the redline engine RPM in the ENGINES screen in Frambeck!",
                           "Do not tell me the props turn at zero rpm in flight!", "", 1360);
        if (kind_turns_prop(t) && (double)acf._RSC_idlespeed_ENGN > (double)acf._RSC_redline_ENGN)
            return failure(16, "You entered an idle rpm greater then the maximum engine rpm in the ENGINES screen!",
                           "That is not possible.", "You must fix this.", 1361);
    }

    // Propeller i is judged by the type of engine i, so the count must fit both lists. With 2
    // propellers stored, 8 propeller records and 1 engine record, only propeller 0 is checked.
    const int props = std::min<int>({std::max<int>(acf._num_prop, 0), (int)acf._prop.size(), (int)acf._engn.size()});
    for (int i = 0; i < props; ++i) {
        const int t = acf._engn[i]._type;
        if (!kind_turns_prop(t)) continue;
        const acf_prop& p = acf._prop[i];
        // The difference keeps its sign, so for the variable-pitch types a maximum below the
        // minimum fails just as equal pitches do.
        const double d = (double)p._max_pitch - (double)p._min_pitch;
        const int k = p._prop_type;
        // Types named neither here nor in the next test, such as 5 and 6, have no pitch rule.
        if ((k == 1 || k == 2 || k == 3 || k == 4 || k == 7) && d < 0.01)
            return failure(17, "This design is either a helicopter or a plane with a variable-pitch prop.",
                           "The problem is, you have entered the same coarse and fine pitch!",
                           "This will make prop or rotor control impossible!", 1371);
        if (k == 0 && d > 0.01)
            return failure(18,
                           "This design has a fixed-pitch prop, but you entered different fine and coarse pitches in "
                           "the props screen!",
                           "Duh-OH!", "", 1372);
    }

    if ((double)acf._m_fuel_max_tot > 0.0) {
        // The sum may be off by 0.005 either way to allow for rounded entries: three tanks of
        // 0.333 give 0.999 and pass, three of 0.33 give 0.99 and fail. Without fuel capacity the
        // ratios don't matter and are not summed.
        float sum = 0.0f;
        for (float r : acf._tank_rat) sum = sum + r;
        if (sum < 0.995f || sum > 1.005f)
            return failure(19, "Look at the WEIGHT AND BALANCE window. Then look at the RATIO of fuel in each fuel tank.",
                           "Those numbers indicate the fraction of your total fuel in each tank. Those ratios must all "
                           "add up to 1.00... right now they do not!",
                           "Your fuel must be 100% distributed across the fuel tanks!", 1376);
    }

    // The loop index is used on both _wing and _part, so the shorter list bounds it. Parts from 56
    // up are not examined.
    const int wings = std::min<int>({56, (int)acf._wing.size(), (int)acf._part.size()});
    for (int p = 0; p < wings; ++p) {
        // The first eight slots are the propellers, whose use is asked of has_this_thru; the other
        // slots go by their exists byte. Unused slots may hold zero chords without failing.
        const bool used = p < 8 ? acf.has_this_thru(p, 1) != 0 : acf._part[p]._part_specs_eq != 0;
        if (!used) continue;
        const acf_wing& w = acf._wing[p];
        if (below(w._Croot, 0.001)) {
            acf_check_failure f = failure(20, "Oops!",
                                          "You entered a wing with a root chord of zero! You cannot have a wing with "
                                          "zero chord! The wing is:",
                                          "", 1380);
            // The third line depends on the part, so it is filled in after the fixed texts.
            f.line3 = part_name(p);
            return f;
        }
        if (below(w._semilen_SEG, 0.001)) {
            acf_check_failure f = failure(21, "Oops! I found a zero-span wing!", "Intolerable!", "", 1381);
            f.line3 = part_name(p);
            return f;
        }
    }

    // A second pass over the engines, kept apart from the first so that a missing fuel consumption
    // is reported only when the weights, pitches, tanks and wings have passed.
    for (int i = 0; i < engines; ++i) {
        if (!acf.acf_sfc_missing(i)) continue;
        const int t = acf._engn[i]._type;
        static const char* const recip = "You entered a Specific Fuel Consumption of ZERO for a recip or turboprop engine!";
        if (kind_is_rocket(t))
            return failure(22, "Oops!", "You entered a Specific Fuel Consumption of ZERO for a rocket engine!",
                           "You cannot do that!", 1385);
        if (kind_is_jet(t))
            return failure(23, "Oops!", "You entered a Specific Fuel Consumption of ZERO for a jet engine!",
                           "You cannot do that!", 1386);
        if (kind_is_recip(t)) return failure(24, "Oops!", recip, "You cannot do that!", 1387);
        if (kind_is_turbine(t)) return failure(25, "Oops!", recip, "You cannot do that!", 1388);
    }
    // A default-built result stands for success; acf_design_checks recognizes it by its number of
    // 0.
    return acf_check_failure();
}

// Turns the first failure into an alert. A failure does not undo the read or write; it only
// informs the user.
void acf_struct::acf_design_checks()
{
    const acf_check_failure f = acf_first_failed_check(*this);
    if (f.number == 0) {
        // Cleared only when every check passes. After a failure the flag keeps the value it had.
        is_modified = 0;
        return;
    }
    const std::string last = acf_check_last_line + acf_path;
    // Answered, the alert takes the user back to the window he read or saved
    // the aircraft from (a body window importing a body, a design window
    // after Ctrl+S).
    alert_box(alert_return_here(), f.line1.c_str(), f.line2.c_str(), f.line3.c_str(), last.c_str(), 1,
              veh_planes_read_source, f.source_line);
}

// ---------------------------------------------------------------- cockpit objects

std::string acf_cockpit_obj_base(const std::string& acf_path)
{
    const size_t n = acf_path.size();
    // Only a dot followed by exactly three characters is cut: "Foo.acf" gives "Foo", while
    // "Foo.json" stays whole. The length test keeps a bare ".acf" from becoming an empty base.
    if (n > 4 && acf_path[n - 4] == '.') return acf_path.substr(0, n - 4);
    return acf_path;
}

// The file names are built from acf_path, so it must be set before this call. Both slots are
// emptied first, so a failed load leaves no object of an earlier aircraft behind.
void acf_struct::acf_cockpit_obj_names()
{
    const std::string base = acf_cockpit_obj_base(acf_path);
    cockpit_objs[0].reset();
    cockpit_objs[1].reset();
    // Bit 0x40 works in reverse: when set in the record, it is left out of the load flags, as
    // 0x347 without 0x40 is 0x307.
    const int f = (_cockpit_obj_flags & 0x40) ? 0x307 : 0x347;

    // One object for both slots is tried first. Only when it does not load are the separate inner
    // and outer objects tried, each on its own, so one slot can be filled while the other stays
    // empty.
    cockpit_objs[0].adopt(obj_load(base + "_cockpit.obj", 0x200200, 2, 2, f));
    if (cockpit_objs[0]) {
        cockpit_objs[1] = cockpit_objs[0];  // one reference each
        return;
    }
    cockpit_objs[0].adopt(obj_load(base + "_cockpit_inn.obj", 0x200000, 2, 2, f));
    cockpit_objs[1].adopt(obj_load(base + "_cockpit_out.obj", 0x40000, 2, 2, f));
}

// ---------------------------------------------------------------- lights of old files

void acf_struct::acf_migrate_old_lights()
{
    const bool nav = _lite_equip.old_wing_tip_lites != 0;
    const bool tail = _lite_equip.old_tail_nav_lites != 0;

    // The size tests come first because tip indexes _wing and add indexes _part without checks of
    // their own. Call those two only for a part that passed here.
    auto present = [this](int p) { return p < (int)_part.size() && p < (int)_wing.size() && acf_part_present(p); };
    // Gives the tip position of wing p in aircraft coordinates: axis 0 is x, 1 is y and 2 is z.
    auto tip = [this](int p, int axis) {
        const acf_wing& w = _wing[p];
        const float r = (float)w._els;
        return axis == 0 ? wing_table_interp(w, r) : axis == 1 ? wing_table_interp2(w, r) : wing_table_interp3(w, r);
    };

    // Picks the wing pair for the tip lights by walking outward. Only the odd part of each pair is
    // measured, and its even partner follows. With tip x of 3 on part 9, 6 on part 11 and 5 on
    // part 13, the pair is 10 and 11.
    int L = 8, R = 9;
    if (present(11) && present(9) && tip(9, 0) < tip(11, 0)) L = 10, R = 11;
    if (present(13) && present(11) && tip(11, 0) < tip(13, 0)) L = 12, R = 13;
    if (present(15) && present(13) && tip(13, 0) < tip(15, 0)) L = 14, R = 15;

    // F2 of -1 means no second tail light, as it matches no part in the loop below. Of two present
    // fins the one with the higher tip is chosen, unless their tip z values differ by less than
    // 0.01, when both get a light.
    int F1 = 18, F2 = -1;
    if (present(18) && present(19)) {
        if (tip(18, 1) < tip(19, 1)) F1 = 19;
        if (std::fabs(tip(19, 2) - tip(18, 2)) < 0.01f) {
            // Set back to 18 because the height test may have made it 19, which would leave part
            // 18 without its light.
            F1 = 18;
            F2 = 19;
        }
    }

    auto add = [this, &tip](int c, int type) {
        acf_lite lite;
        lite._hide = 0;
        // Runs before the attachment fields are assigned, so that the values below are the ones
        // that remain.
        lite.attach.acf_attach_init();
        lite.attach._v10_att_part = c;
        lite.attach._v10_steers_with_gear = 0;
        lite.attach._gear_attach_mode = attach_strut;
        const acf_part& part = _part[c];
        // Positions are stored relative to the part's origin. The factor 1.01 puts the light one
        // percent beyond the tip: a tip at 10 on a part at 2 gives 8 * 1.01 = 8.08.
        lite.attach._v10_att_x_acf_prt_ref = (float)((tip(c, 0) - part._part_x) * 1.01);
        lite.attach._v10_att_y_acf_prt_ref = (float)((tip(c, 1) - part._part_y) * 1.01);
        lite.attach._v10_att_z_acf_prt_ref = (float)((tip(c, 2) - part._part_z) * 1.01);
        lite._lite_type = type;
        lite._index = 0;
        lite._dist = 0;
        lite._width = 0;
        // Every converted light gets the same full white; the kinds are told apart by _lite_type
        // alone.
        lite._rgb[0] = lite._rgb[1] = lite._rgb[2] = 1.0f;
        _lite.push_back(lite);
    };

    // The range covers every value L, R, F1 and F2 can take. Lights are appended in rising part
    // order, with the navigation light before the strobe on each wing tip.
    for (int c = 8; c <= 19; ++c) {
        if (!present(c)) continue;
        if (c == L && nav) {
            add(c, lite_nav_left);
            add(c, lite_strobe);
        }
        if (c == R && nav) {
            add(c, lite_nav_right);
            add(c, lite_strobe);
        }
        if ((c == F1 || c == F2) && tail) add(c, lite_nav_tail);
    }
    // With the switches off, a second call adds nothing, so the lights are not doubled.
    _lite_equip.old_wing_tip_lites = 0;
    _lite_equip.old_tail_nav_lites = 0;
}

// ---------------------------------------------------------------- log entries

void acf_struct::acf_error_message(const char* source, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string message = string_vformat(format, args);
    va_end(args);
    log_stream << "***Error with airplane \"" << acf_path << "\" (" << (source ? source : "") << ": " << line
               << ".)\n  " << message << "\n";
    // Flushed at once, so the entry is handed on even if the program stops soon after.
    log_stream.flush();
}
