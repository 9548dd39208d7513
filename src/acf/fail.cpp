/*
 * Names failures and annunciators by index, and builds the lookup tables that tie each failure
 * index to a text key and, for part of the range, to an older numeric id. One row table is the
 * source for both: a builder object expands it into the key and old-id tables during static
 * initialisation, and fail_name searches the same rows whenever a name is wanted. Names are made
 * on each call, since they pass through translate and the landing gear ones depend on the aircraft
 * in slot 0. The index is the shared identity, so the row ranges, the old-id ranges and the index
 * lists in fail_is_elec_item must change together.
 */
#include "acf/fail.h"

#include <deque>

#include "acf/acf_struct.h"
#include "base/alert.h"
#include "base/localisation.h"
#include "acf/part_name.h"

namespace {

// Selects how fail_name turns a row into a name. The kind also decides whether the row's text may
// be null and what its arg means, so a new kind needs its own case in fail_name; without one it
// falls into the default, which translates the text as it stands.
enum fail_name_kind {
    name_text,           // the row's text
    name_numbered,       // text followed by arg + (index - first)
    name_engine,         // text, " #" and the engine number
    name_gear_actuator,  // gear position of gear record (index - first), " actuator (cannot be over-ridden)"
    name_gear_tire,      // gear position of gear record (index - first), " tire"
    name_part,           // part_name(index - arg)
    name_key             // the key itself
};

// One row covers the indices first..last.  key_start -1: the key as
// written; else the key is the text followed by key_start + (index - first).
struct fail_row {
    // Both ends are inclusive, so a single failure has first equal to last. The offset index -
    // first drives the key number, the engine number and the gear record alike.
    int first, last;
    // Used as the whole key or as the prefix of a numbered one. It must be a string literal or
    // otherwise outlive the program's use of the tables, because the key table stores this pointer
    // directly for unnumbered rows.
    const char* key;
    // The first number in the generated keys, independent of the number shown to the user: the
    // fuel block keys start at 0 while their names start at 1. Any negative value means that the
    // key is not numbered.
    int key_start;
    int kind;
    // The text before translation. It is null for the gear, part and key kinds, which take their
    // wording elsewhere; the text, numbered and engine kinds use it without a null test.
    const char* text;
    // Meaning depends on the kind: the first displayed number for name_numbered, the amount
    // subtracted from the index for name_part, and ignored by the other kinds.
    int arg;
};

// The rows run in ascending order with neither gaps nor overlaps from 0 to 532. A gap would leave
// a null key and make fail_name dereference a null row. With an overlap the two users would
// disagree: row_of takes the first matching row, while the table builder lets the last one win.
// Inserting a failure in the middle shifts the later indices, which other code here refers to by
// number. The part rows stand singly because their keys follow no single numbering.
const fail_row fail_rows[] = {
    {0, 0, "rel_vasi", -1, name_text, "VASI/PAPI lights", 0},
    {1, 1, "rel_rwy_lites", -1, name_text, "runway lights", 0},
    {2, 2, "rel_con_lock", -1, name_text, "control lock still in!", 0},
    {3, 3, "rel_door_open", -1, name_text, "door still open!", 0},
    {4, 4, "rel_ex_power_on", -1, name_text, "external power still on!", 0},
    {5, 5, "rel_pass_o2_on", -1, name_text, "passenger O-2 on!", 0},
    {6, 6, "rel_fuel_cap", -1, name_text, "fuel cap left off!", 0},
    {7, 7, "rel_fuel_water", -1, name_text, "water in fuel!", 0},
    {8, 8, "rel_fuel_type", -1, name_text, "fueled with wrong gas! (Jet-A into recip or vice-versa)", 0},
    {9, 17, "rel_fuel_block", 0, name_numbered, "fuel tank vent block #", 1},
    {18, 18, "rel_bird_strike", -1, name_text, "bird strike", 0},
    {19, 19, "rel_wind_shear", -1, name_text, "microburst", 0},
    {20, 20, "rel_make_vertigo", -1, name_text, "vertigo", 0},
    {21, 21, "rel_smoke_cpit", -1, name_text, "smoke in cockpit", 0},
    {22, 22, "rel_vac_pump0", -1, name_text, "vacuum pump #1", 0},
    {23, 23, "rel_vac_pump1", -1, name_text, "vacuum pump #2", 0},
    {24, 24, "rel_pitot0", -1, name_text, "pitot-tube #1 blockage", 0},
    {25, 25, "rel_pitot1", -1, name_text, "pitot-tube #2 blockage", 0},
    {26, 26, "rel_static0", -1, name_text, "static-port #1 blockage", 0},
    {27, 27, "rel_static1", -1, name_text, "static-port #2 blockage", 0},
    {28, 28, "rel_static0_err", -1, name_text, "static-port #1 error", 0},
    {29, 29, "rel_static1_err", -1, name_text, "static-port #2 error", 0},
    {30, 35, "rel_bus", 0, name_numbered, "electrical bus #", 1},
    {36, 36, "rel_inverter0", -1, name_text, "inverter #1", 0},
    {37, 37, "rel_inverter1", -1, name_text, "inverter #2", 0},
    {38, 38, "rel_HVAC", -1, name_text, "HVAC system", 0},
    {39, 39, "rel_pil_asi", -1, name_text, "pilot airspeed indicator", 0},
    {40, 40, "rel_pil_ah", -1, name_text, "pilot artificial horizon", 0},
    {41, 41, "rel_pil_alt", -1, name_text, "pilot altimeter", 0},
    {42, 42, "rel_pil_tsi", -1, name_text, "pilot turn indicator", 0},
    {43, 43, "rel_pil_dg", -1, name_text, "pilot heading indicator", 0},
    {44, 44, "rel_pil_vvi", -1, name_text, "pilot vertical velocity", 0},
    {45, 45, "rel_cop_asi", -1, name_text, "copilot airspeed indicator", 0},
    {46, 46, "rel_cop_ah", -1, name_text, "copilot artificial horizon", 0},
    {47, 47, "rel_cop_alt", -1, name_text, "copilot altimeter", 0},
    {48, 48, "rel_cop_tsi", -1, name_text, "copilot turn indicator", 0},
    {49, 49, "rel_cop_dg", -1, name_text, "copilot heading indicator", 0},
    {50, 50, "rel_cop_vvi", -1, name_text, "copilot vertical velocity", 0},
    {51, 51, "rel_efis_1", -1, name_text, "EFIS PFD", 0},
    {52, 52, "rel_efis_2", -1, name_text, "EFIS MFD", 0},
    {53, 53, "rel_AOA", -1, name_text, "AOA indicator", 0},
    {54, 54, "rel_stall_warn", -1, name_text, "stall warning system", 0},
    {55, 55, "rel_gear_warn", -1, name_text, "gear warning system", 0},
    {56, 56, "rel_navcom1", -1, name_text, "nav/com-1 radio", 0},
    {57, 57, "rel_navcom2", -1, name_text, "nav/com-2 radio", 0},
    {58, 58, "rel_adf1", -1, name_text, "ADF 1", 0},
    {59, 59, "rel_adf2", -1, name_text, "ADF 2", 0},
    {60, 60, "rel_gps1", -1, name_text, "GPS 1", 0},
    {61, 61, "rel_gps2", -1, name_text, "GPS 2", 0},
    {62, 62, "rel_dme", -1, name_text, "DME", 0},
    {63, 63, "rel_loc", -1, name_text, "localizer antennae", 0},
    {64, 64, "rel_gls", -1, name_text, "glideslope antennae", 0},
    {65, 65, "rel_gp", -1, name_text, "WAAS GP reciever", 0},
    {66, 66, "rel_xpndr", -1, name_text, "transponder", 0},
    {67, 67, "rel_marker", -1, name_text, "marker beacons", 0},
    {68, 68, "rel_rud_L", -1, name_text, "yaw control LEFT", 0},
    {69, 69, "rel_rud_R", -1, name_text, "yaw control RIGHT", 0},
    {70, 70, "rel_ail_L", -1, name_text, "roll control LEFT", 0},
    {71, 71, "rel_ail_R", -1, name_text, "roll control RIGHT", 0},
    {72, 72, "rel_elv_U", -1, name_text, "pitch control UP", 0},
    {73, 73, "rel_elv_D", -1, name_text, "pitch control DOWN", 0},
    {74, 74, "rel_rud_trim", -1, name_text, "rudder trim actuator", 0},
    {75, 75, "rel_ail_trim", -1, name_text, "aileron trim actuator", 0},
    {76, 76, "rel_elv_trim", -1, name_text, "elevator trim actuator", 0},
    {77, 77, "rel_rud_trim_run", -1, name_text, "rudder trim runaway", 0},
    {78, 78, "rel_ail_trim_run", -1, name_text, "aileron trim runaway", 0},
    {79, 79, "rel_elv_trim_run", -1, name_text, "elevator trim runaway", 0},
    {80, 80, "rel_slats", -1, name_text, "slats", 0},
    {81, 81, "rel_flap_act", -1, name_text, "flap actuator system", 0},
    {82, 82, "rel_L_flp", -1, name_text, "left flap activate", 0},
    {83, 83, "rel_R_flp", -1, name_text, "right flap activate", 0},
    {84, 84, "rel_L_flp_off", -1, name_text, "left flap remove", 0},
    {85, 85, "rel_R_flp_off", -1, name_text, "right flap remove", 0},
    {86, 86, "rel_lbrakes", -1, name_text, "left brakes", 0},
    {87, 87, "rel_rbrakes", -1, name_text, "right brakes", 0},
    {88, 88, "rel_gear_act", -1, name_text, "gear actuator system", 0},
    {89, 89, "rel_gear_ind", -1, name_text, "gear indicator system", 0},
    {90, 99, "rel_lagear_", 1, name_gear_actuator, nullptr, 0},
    {100, 109, "rel_tire_", 1, name_gear_tire, nullptr, 0},
    {110, 110, "rel_auto_comp", -1, name_text, "autopilot computer", 0},
    {111, 111, "rel_auto_runaway", -1, name_text, "autopilot runaway", 0},
    {112, 112, "rel_auto_servos", -1, name_text, "autopilot servos", 0},
    {113, 113, "rel_servo_ailn", -1, name_text, "autopilot servo: aileron", 0},
    {114, 114, "rel_servo_elev", -1, name_text, "autopilot servo: elevator", 0},
    {115, 115, "rel_servo_rudd", -1, name_text, "yaw-damper", 0},
    {116, 116, "rel_servo_thro", -1, name_text, "auto-throttle", 0},
    {117, 117, "rel_stab_aug", -1, name_text, "stability augmentation", 0},
    {118, 118, "rel_trotor", -1, name_text, "tail-rotor transmission", 0},
    {119, 119, "rel_feather", -1, name_text, "auto-feather", 0},
    {120, 120, "rel_engn_sync", -1, name_text, "prop sync", 0},
    {121, 121, "rel_throt_lo", -1, name_text, "throttle jam at idle", 0},
    {122, 122, "rel_throt_hi", -1, name_text, "throttle jam at max", 0},
    {123, 123, "rel_throt_now", -1, name_text, "throttle jam at current", 0},
    {124, 124, "rel_lites_nav", -1, name_text, "lites: nav", 0},
    {125, 125, "rel_lites_strobe", -1, name_text, "lites: strobe", 0},
    {126, 126, "rel_lites_beac", -1, name_text, "lites: beacon", 0},
    {127, 127, "rel_lites_taxi", -1, name_text, "lites: taxi", 0},
    {128, 128, "rel_lites_land", -1, name_text, "lites: landing", 0},
    {129, 129, "rel_lites_ins", -1, name_text, "lites: instruments", 0},
    {130, 130, "rel_lites_pan", -1, name_text, "lites: floodlight", 0},
    {131, 131, "rel_lites_hud", -1, name_text, "lites: HUD", 0},
    {132, 132, "rel_bleed_air_lft", -1, name_text, "bleed air: left engine", 0},
    {133, 133, "rel_bleed_air_rgt", -1, name_text, "bleed air: right engine", 0},
    {134, 134, "rel_bleed_air_apu", -1, name_text, "bleed-air: APU", 0},
    {135, 135, "rel_jett_load", -1, name_text, "water or retardant dump", 0},
    {136, 136, "rel_depres_slow", -1, name_text, "slow depressurization", 0},
    {137, 137, "rel_depres_fast", -1, name_text, "rapid depressurization", 0},
    {138, 145, "rel_hyd_pump", 0, name_numbered, "engine-driven hydraulic pump #", 1},
    {146, 146, "rel_hyd_pump_ele", -1, name_text, "elec hydraulic pump", 0},
    {147, 147, "rel_hyd_leak0", -1, name_text, "leak hydraulic system #1", 0},
    {148, 148, "rel_hyd_leak1", -1, name_text, "leak hydraulic system #2", 0},
    {149, 149, "rel_hyd_overp0", -1, name_text, "overpressure hydraulic system #1", 0},
    {150, 150, "rel_hyd_overp1", -1, name_text, "overpressure hydraulic system #2", 0},
    {151, 151, "rel_dice_all", -1, name_text, "ice: all systems", 0},
    {152, 152, "rel_dice_window_heat", -1, name_text, "ice: window heat", 0},
    {153, 153, "rel_dice_inlet_heat_0", -1, name_text, "ice: inlet heat 1", 0},
    {154, 154, "rel_dice_inlet_heat_1", -1, name_text, "ice: inlet heat 2", 0},
    {155, 155, "rel_dice_prop_heat_0", -1, name_text, "ice: prop heat 1", 0},
    {156, 156, "rel_dice_prop_heat_1", -1, name_text, "ice: prop heat 2", 0},
    {157, 157, "rel_dice_pitot_heat_0", -1, name_text, "ice: pitot heat 1", 0},
    {158, 158, "rel_dice_pitot_heat_1", -1, name_text, "ice: pitot heat 2", 0},
    {159, 159, "rel_dice_static_heat_0", -1, name_text, "ice: static heat 1", 0},
    {160, 160, "rel_dice_static_heat_1", -1, name_text, "ice: static heat 2", 0},
    {161, 161, "rel_dice_AOA_heat_0", -1, name_text, "ice: AOA heat 1", 0},
    {162, 162, "rel_dice_AOA_heat_1", -1, name_text, "ice: AOA heat 2", 0},
    {163, 163, "rel_dice_wing_heat_0", -1, name_text, "ice: wing heat left", 0},
    {164, 164, "rel_dice_wing_heat_1", -1, name_text, "ice: wing heat right", 0},
    {165, 165, "rel_dice_alt_air_a_0", -1, name_text, "ice: engn alt air 1", 0},
    {166, 166, "rel_dice_alt_air_a_1", -1, name_text, "ice: engn alt air 2", 0},
    {167, 167, "rel_dice_detect", -1, name_text, "ice: detector", 0},
    {168, 168, "rel_rpm_ind_0", -1, name_text, "RPM 1", 0},
    {169, 169, "rel_rpm_ind_1", -1, name_text, "RPM 2", 0},
    {170, 170, "rel_mp_ind_0", -1, name_text, "manifold pressure 1", 0},
    {171, 171, "rel_mp_ind_1", -1, name_text, "manifold pressure 2", 0},
    {172, 172, "rel_itt_ind_0", -1, name_text, "ITT 1", 0},
    {173, 173, "rel_itt_ind_1", -1, name_text, "ITT 2", 0},
    {174, 174, "rel_egt_ind_0", -1, name_text, "EGT 1", 0},
    {175, 175, "rel_egt_ind_1", -1, name_text, "EGT 2", 0},
    {176, 176, "rel_cht_ind_0", -1, name_text, "CHT 1", 0},
    {177, 177, "rel_cht_ind_1", -1, name_text, "CHT 2", 0},
    {178, 178, "rel_epr_ind_0", -1, name_text, "EPR 1", 0},
    {179, 179, "rel_epr_ind_1", -1, name_text, "EPR 2", 0},
    {180, 180, "rel_trq_ind_0", -1, name_text, "torque 1", 0},
    {181, 181, "rel_trq_ind_1", -1, name_text, "torque 2", 0},
    {182, 182, "rel_n1_ind_0", -1, name_text, "N1 1", 0},
    {183, 183, "rel_n1_ind_1", -1, name_text, "N1 2", 0},
    {184, 184, "rel_n2_ind_0", -1, name_text, "N2 1", 0},
    {185, 185, "rel_n2_ind_1", -1, name_text, "N2 2", 0},
    {186, 186, "rel_ff_ind_0", -1, name_text, "fuel flow 1", 0},
    {187, 187, "rel_ff_ind_1", -1, name_text, "fuel flow 2", 0},
    {188, 188, "rel_fp_ind_0", -1, name_text, "fuel pressure 1", 0},
    {189, 189, "rel_fp_ind_1", -1, name_text, "fuel pressure 2", 0},
    {190, 190, "rel_oilp_ind_0", -1, name_text, "oil pressure 1", 0},
    {191, 191, "rel_oilp_ind_1", -1, name_text, "oil pressure 2", 0},
    {192, 192, "rel_oilt_ind_0", -1, name_text, "oil temp 1", 0},
    {193, 193, "rel_oilt_ind_1", -1, name_text, "oil temp 2", 0},
    {194, 194, "rel_gps_g430_0", -1, name_text, "GPS rcvr in Garmin 430 #1", 0},
    {195, 195, "rel_gps_g430_1", -1, name_text, "GPS rcvr in Garmin 430 #2", 0},
    {196, 196, "rel_rad_g430_0", -1, name_text, "nav tuner in Garmin 430 #1", 0},
    {197, 197, "rel_rad_g430_1", -1, name_text, "nav tuner in Garmin 430 #2", 0},
    {198, 198, "rel_g_gia1", -1, name_text, "GIA 1", 0},
    {199, 199, "rel_g_gia2", -1, name_text, "GIA 2", 0},
    {200, 200, "rel_g_AHRS", -1, name_text, "AHRS", 0},
    {201, 201, "rel_adc_comp", -1, name_text, "air data computer", 0},
    {202, 202, "rel_g_gea", -1, name_text, "GEA system", 0},
    {203, 203, "rel_g_asi", -1, name_text, "airspeed", 0},
    {204, 204, "rel_g_alt", -1, name_text, "altimeter", 0},
    {205, 205, "rel_g_magmtr", -1, name_text, "magntmtr", 0},
    {206, 206, "rel_g_vvi", -1, name_text, "vvi", 0},
    {207, 207, "rel_bad_mpr", -1, name_text, "sensor error: MP", 0},
    {208, 208, "rel_bad_ff", -1, name_text, "sensor error: FF", 0},
    {209, 209, "rel_bad_egt", -1, name_text, "sensor error: EGT", 0},
    {210, 210, "rel_bad_itt", -1, name_text, "sensor error: ITT", 0},
    {211, 211, "rel_bad_cht", -1, name_text, "sensor error: CHT", 0},
    {212, 212, "rel_bad_rpm", -1, name_text, "sensor error: rpm", 0},
    {213, 213, "rel_bad_oilp", -1, name_text, "sensor error: oil P", 0},
    {214, 214, "rel_bad_oilt", -1, name_text, "sensor error: oil T", 0},
    {215, 215, "rel_g_oat", -1, name_text, "sensor failure: OAT", 0},
    {216, 216, "rel_g_fuel", -1, name_text, "fuel quantity indication", 0},
    {217, 217, "rel_g_gen1", -1, name_text, "generator 1 amp indication", 0},
    {218, 218, "rel_g_gen2", -1, name_text, "generator 2 amp indication", 0},
    {219, 219, "rel_g_bat1", -1, name_text, "battery 1 amp indication", 0},
    {220, 220, "rel_g_bat2", -1, name_text, "battery 2 amp indication", 0},
    {221, 221, "rel_g_bus1", -1, name_text, "bus 1 volt indication", 0},
    {222, 222, "rel_g_bus2", -1, name_text, "bus 2 volt indication", 0},
    {223, 223, "rel_gen0_lo", -1, name_text, "generator 1 lo volt", 0},
    {224, 224, "rel_gen0_hi", -1, name_text, "generator 1 hi volt", 0},
    {225, 225, "rel_gen1_lo", -1, name_text, "generator 2 lo volt", 0},
    {226, 226, "rel_gen1_hi", -1, name_text, "generator 2 hi volt", 0},
    {227, 227, "rel_bat0_lo", -1, name_text, "battery 1 lo volt", 0},
    {228, 228, "rel_bat0_hi", -1, name_text, "battery 1 hi volt", 0},
    {229, 229, "rel_bat1_lo", -1, name_text, "battery 2 lo volt", 0},
    {230, 230, "rel_bat1_hi", -1, name_text, "battery 2 hi volt", 0},
    {231, 238, "rel_magLFT", 0, name_engine, "left magneto", 0},
    {239, 246, "rel_magRGT", 0, name_engine, "right magneto", 0},
    {247, 254, "rel_engfir", 0, name_engine, "engine fire", 0},
    {255, 262, "rel_engfla", 0, name_engine, "engine flame-out", 0},
    {263, 270, "rel_engfai", 0, name_engine, "engine fail", 0},
    {271, 278, "rel_engsep", 0, name_engine, "engine separation", 0},
    {279, 286, "rel_eng_fp", 0, name_engine, "engine-driven fuel pump", 0},
    {287, 294, "rel_ele_fp", 0, name_engine, "electric fuel pump", 0},
    {295, 302, "rel_fueres", 0, name_engine, "fuel flow restricted", 0},
    {303, 310, "rel_airres", 0, name_engine, "air flow restricted", 0},
    {311, 318, "rel_fueflu", 0, name_engine, "fuel flow fluctuation", 0},
    {319, 326, "rel_comsta", 0, name_engine, "compressor stall", 0},
    {327, 334, "rel_startr", 0, name_engine, "starter", 0},
    {335, 342, "rel_ignitr", 0, name_engine, "igniter", 0},
    {343, 350, "rel_slosta", 0, name_engine, "  hung start (weak starter)", 0},
    {351, 358, "rel_clonoz", 0, name_engine, " hung start (clogged nozzles)", 0},
    {359, 366, "rel_hotsta", 0, name_engine, "  hot start (extra fuel)", 0},
    {367, 374, "rel_runITT", 0, name_engine, "  runaway ITT (low airflow)", 0},
    {375, 382, "rel_genera", 0, name_engine, "generator", 0},
    {383, 390, "rel_batter", 0, name_engine, "battery", 0},
    {391, 398, "rel_govnr_", 0, name_engine, "throttle governor", 0},
    {399, 406, "rel_fadec_", 0, name_engine, "engine FADEC", 0},
    {407, 414, "rel_oilpmp", 0, name_engine, "oil pump", 0},
    {415, 422, "rel_chipde", 0, name_engine, "chip detect", 0},
    {423, 430, "rel_prpfin", 0, name_engine, "prop governor fail-to-fine", 0},
    {431, 438, "rel_prpcrs", 0, name_engine, "prop governor fail-to-coarse", 0},
    {439, 446, "rel_pshaft", 0, name_engine, "drive shaft", 0},
    {447, 454, "rel_seize_", 0, name_engine, "engine seize", 0},
    {455, 462, "rel_revret", 0, name_engine, "reverser-retract", 0},
    {463, 470, "rel_revdep", 0, name_engine, "reverser-deploy", 0},
    {471, 478, "rel_revloc", 0, name_engine, "reverser-lock", 0},
    {479, 486, "rel_aftbur", 0, name_engine, "afterburner", 0},
    {487, 487, "rel_wng1lEN", -1, name_part, nullptr, 479},
    {488, 488, "rel_wng1rEN", -1, name_part, nullptr, 479},
    {489, 489, "rel_wng2lEN", -1, name_part, nullptr, 479},
    {490, 490, "rel_wng2rEN", -1, name_part, nullptr, 479},
    {491, 491, "rel_wng3lEN", -1, name_part, nullptr, 479},
    {492, 492, "rel_wng3rEN", -1, name_part, nullptr, 479},
    {493, 493, "rel_wng4lEN", -1, name_part, nullptr, 479},
    {494, 494, "rel_wng4rEN", -1, name_part, nullptr, 479},
    {495, 495, "rel_hstblEN", -1, name_part, nullptr, 479},
    {496, 496, "rel_hstbrEN", -1, name_part, nullptr, 479},
    {497, 497, "rel_vstb1EN", -1, name_part, nullptr, 479},
    {498, 498, "rel_vstb2EN", -1, name_part, nullptr, 479},
    {499, 499, "rel_wng01EN", -1, name_part, nullptr, 479},
    {500, 500, "rel_wng02EN", -1, name_part, nullptr, 479},
    {501, 501, "rel_wng03EN", -1, name_part, nullptr, 479},
    {502, 502, "rel_wng04EN", -1, name_part, nullptr, 479},
    {503, 503, "rel_wng05EN", -1, name_part, nullptr, 479},
    {504, 504, "rel_wng06EN", -1, name_part, nullptr, 479},
    {505, 505, "rel_wng07EN", -1, name_part, nullptr, 479},
    {506, 506, "rel_wng08EN", -1, name_part, nullptr, 479},
    {507, 507, "rel_wng09EN", -1, name_part, nullptr, 479},
    {508, 508, "rel_wng10EN", -1, name_part, nullptr, 479},
    {509, 509, "rel_pylt1EN", -1, name_part, nullptr, 469},
    {510, 510, "rel_pylt2EN", -1, name_part, nullptr, 469},
    {511, 511, "rel_pylt3EN", -1, name_part, nullptr, 469},
    {512, 512, "rel_pylt4EN", -1, name_part, nullptr, 469},
    {513, 513, "rel_pylt5EN", -1, name_part, nullptr, 469},
    {514, 514, "rel_pylt6EN", -1, name_part, nullptr, 469},
    {515, 515, "rel_pylt7EN", -1, name_part, nullptr, 469},
    {516, 516, "rel_pylt8EN", -1, name_part, nullptr, 469},
    {517, 517, "rel_pylb1EN", -1, name_part, nullptr, 469},
    {518, 518, "rel_pylb2EN", -1, name_part, nullptr, 469},
    {519, 519, "rel_pylb3EN", -1, name_part, nullptr, 469},
    {520, 520, "rel_pylb4EN", -1, name_part, nullptr, 469},
    {521, 521, "rel_pylb5EN", -1, name_part, nullptr, 469},
    {522, 522, "rel_pylb6EN", -1, name_part, nullptr, 469},
    {523, 523, "rel_pylb7EN", -1, name_part, nullptr, 469},
    {524, 524, "rel_pylb8EN", -1, name_part, nullptr, 469},
    {525, 525, "rel_gen_esys", -1, name_text, "elec system overhead", 0},
    {526, 526, "rel_gen_avio", -1, name_text, "avionics overhead", 0},
    {527, 527, "rel_dice_brake_heat", -1, name_text, "ice: brake heat", 0},
    {528, 528, "rel_brown_out", -1, name_text, "brown-out", 0},
    {529, 529, "rel_bus0_plugin", -1, name_key, nullptr, 0},
    {530, 530, "rel_bus1_plugin", -1, name_key, nullptr, 0},
    {531, 531, "rel_bus2_plugin", -1, name_key, nullptr, 0},
    {532, 532, "rel_bus3_plugin", -1, name_key, nullptr, 0},
};

// Each entry carries its own index because the numbering has holes: 22 to 28, 158 to 165 and 176,
// for example, have no entry. From 21 to 157 the entries stand eight apart. The position in the
// array therefore says nothing about the index, and entries must be found by search.
const struct {
    int index;
    const char* name;
} annun_names[] = {
    {0, "master caution"},
    {1, "master warning"},
    {2, "master accept"},
    {3, "autopilot discon"},
    {4, "low vacuum"},
    {5, "low voltage"},
    {6, "fuel qty"},
    {7, "hydraulic press"},
    {8, "speedbrake"},
    {9, "GPWS"},
    {10, "ice detect"},
    {11, "lo rotor rpm"},
    {12, "hi rotor rpm"},
    {13, "pitot heat off"},
    {14, "transonic speed"},
    {15, "slats deployed"},
    {16, "flight director on"},
    {17, "autopilot on"},
    {18, "yaw damper on"},
    {19, "inverter #1 off"},
    {20, "inverter #2 off"},
    {21, "fuel press lo"},
    {29, "oil press lo"},
    {37, "oil temp hi"},
    {45, "generator off"},
    {53, "chip detect"},
    {61, "engine fire"},
    {69, "igniter on"},
    {77, "reverser deployed"},
    {85, "afterburner on"},
    {93, "N1 lo"},
    {101, "N1 hi"},
    {109, "reverser not ready"},
    {117, "ice vane extended"},
    {125, "ice vane fail"},
    {133, "bleed air off"},
    {141, "bleed air fail"},
    {149, "auto-feather arm"},
    {157, "fuel tank xfr"},
    {166, "HVAC fail"},
    {167, "batt charge hi"},
    {168, "cabin alt hi"},
    {169, "autopilot trim fail"},
    {170, "elec trim off"},
    {171, "crossfeed on"},
    {172, "taxi lite on"},
    {173, "cabin door open"},
    {174, "external power on"},
    {175, "pass oxy on"},
    {177, "gear unsafe"},
    {178, "autopilot trim dn"},
    {179, "autopilot trim up"},
    {180, "autopilot bank limit"},
    {181, "autopilot soft ride"},
    {182, "inverters fail"},
};

// Finds the row whose inclusive range holds the index: 12 falls in the row 9 to 17, so the caller
// gets the offset 3 by subtracting first. The pointer refers to the static table and stays valid.
const fail_row* row_of(int index)
{
    for (const fail_row& r : fail_rows)
        if (index >= r.first && index <= r.last) return &r;
    // Reached for a negative index or one beyond the last row. fail_name limits its index before
    // it calls and does not test for null.
    return nullptr;
}

// Builds the key and old-id tables from the rows, before main.
struct fail_tables_builder {
    // The tables keep c_str pointers into these strings, so the strings must not move. A deque
    // leaves existing elements in place on push_back; a vector would relocate them as it grows,
    // and a short string often keeps its characters inside the object, which would leave the
    // pointers dangling.
    std::deque<std::string> text;  // storage of the built keys and ids

    // Fills the key table first, then the old-id table, which copies its key pointers out of the
    // finished key table. Reversing the two steps would store null keys in the old-id table.
    fail_tables_builder()
    {
        // Every index of a row's range gets its own table entry. The writes have no bounds check,
        // so no row may reach fail_count or beyond.
        for (const fail_row& r : fail_rows)
            for (int i = r.first; i <= r.last; ++i) {
                // An unnumbered key is a literal with static storage, so its pointer can be shared
                // without making a copy.
                if (r.key_start < 0) {
                    fail_key_table[i] = r.key;
                } else {
                    // For the row 90 to 99 with key_start 1, index 92 gives 1 + (92 - 90) = 3,
                    // hence the key "rel_lagear_3". For the row 9 to 17 with key_start 0, index 12
                    // gives "rel_fuel_block3".
                    text.push_back(r.key + std::to_string(r.key_start + (i - r.first)));
                    fail_key_table[i] = text.back().c_str();
                }
            }
        // The extra last element ends the table with null, so a reader can walk it without knowing
        // the count.
        fail_key_table[fail_count] = nullptr;

        // The next free position in the old-id table. It is separate from the old id itself,
        // because the ids jump from 229 to 492.
        int n = 0;
        // Appends one pair: the old id as decimal text and the key of the present index. The key
        // pointer is the one in the key table, so both tables refer to the same characters. The
        // position is not checked against the table size.
        auto add = [&](int old_id, int index) {
            text.push_back(std::to_string(old_id));
            fail_old_id_table[n++] = {text.back().c_str(), fail_key_table[index]};
        };
        // Up to 134 the old ids and the present indices agree.
        for (int id = 0; id <= 134; ++id) add(id, id);
        // From here the old ids lag by one, because index 135, "rel_jett_load", has no old id. Old
        // id 135 means index 136, "rel_depres_slow", and old id 229 means index 230,
        // "rel_bat1_hi".
        for (int id = 135; id <= 229; ++id) add(id, id + 1);
        // Two separate old ids lead to the overhead failures: 492 to "rel_gen_esys" here and 493
        // to "rel_gen_avio" below. The indices from 231 to 524 get no old id.
        add(492, 525);
        add(493, 526);
        // By now n is 135 + 95 + 2 = 232, so fail_old_id_count must be at least 232 for the null
        // pair to fit. Adding another old id means raising that count as well.
        fail_old_id_table[n] = {nullptr, nullptr};
    }
};

// Position name of gear record g of the aircraft in slot 0.
std::string gear_position_name(int g)
{
    // The general name is the fallback. It is kept when there is no such gear record, and also
    // when the position is too close to the centre to tell one side from the other.
    std::string name = translate("landing gear");
    if (acf_slots.empty() || g < 0 || g >= (int)acf_slots[0]._gear.size()) return name;
    const acf_gear& gear = acf_slots[0]._gear[g];
    // A gear that steers is named by its place along z, positive being the tail. Its x is not
    // looked at, so a steered gear standing off the centre line is still called a nosewheel or
    // tailwheel, or keeps the general name when z lies within 0.01 of zero.
    if ((double)gear._steerdeg_lospeed > 0.01) {
        if ((double)gear._gear_z > 0.01)
            name = translate("tailwheel");
        else if ((double)gear._gear_z < -0.01)
            name = translate("nosewheel");
    } else {
        // A gear that does not steer is named by its side alone, positive x being the right. One
        // at x = 0 keeps the general name, and several on the same side all get the same name.
        if ((double)gear._gear_x > 0.01)
            name = translate("right main gear");
        else if ((double)gear._gear_x < -0.01)
            name = translate("left main gear");
    }
    return name;
}

}  // namespace

// Indexed by failure index, with one more element for the closing null. The entries are null until
// fail_tables has been constructed.
const char* fail_key_table[fail_count + 1];
// Pairs in ascending order of old id, closed by a pair of nulls. The position in this table is
// neither the old id nor the failure index, so a reader has to search it.
fail_old_id fail_old_id_table[fail_old_id_count + 1];

namespace {
// Constructing this object fills both tables, and its deque owns the built strings they point to,
// so it has to live as long as the tables are read. The language fixes no order between
// initialisers of different source files, so a static initialiser elsewhere must not rely on the
// tables being filled.
const fail_tables_builder fail_tables;
}

// Takes a zero-based engine number and shows it from one: "engine fire" with n = 3 becomes "engine
// fire #4". The name is expected to be translated already, since the number is added outside
// translate. The engine number is not compared with the aircraft's engine count.
std::string fail_engine_name(const std::string& name, int n) { return name + " #" + std::to_string(n + 1); }

// Returns the translated display name, built anew on each call. For gear failures the answer
// follows the aircraft now in slot 0, so a caller that keeps the string will not see a later
// change of aircraft or language.
std::string fail_name(int index)
{
    // A negative index is quietly treated as failure 0, whereas one that is too large raises an
    // alert.
    if (index < 0) index = 0;
    if (index >= fail_count) {
        alert_box(0, "Unknown failure type!", "", "", "", 2, "fail", 468);
        // The empty name also protects the row lookup below, which has no row for such an index.
        return "";
    }
    // The dereference relies on the range tests above and on the rows covering every index below
    // fail_count.
    const fail_row& r = *row_of(index);
    const int k = index - r.first;
    switch (r.kind) {
    // The number is joined on before translation, so translate receives the complete text. Index
    // 33 in the row 30 to 35 gives 1 + 3, hence "electrical bus #4".
    case name_numbered: return translate(r.text + std::to_string(r.arg + k));
    // Only the text goes through translate here; the engine number is added afterwards. Index 250
    // in the row 247 to 254 has the offset 3 and yields engine #4.
    case name_engine: return fail_engine_name(translate(r.text), k);
    // The offset is the gear record number: index 92 asks for record 2. The position and the
    // ending are translated separately and joined with a space.
    case name_gear_actuator: return gear_position_name(k) + " " + translate("actuator (cannot be over-ridden)");
    case name_gear_tire: return gear_position_name(k) + " " + translate("tire");
    // Subtracting arg gives the part number: 487 - 479 = 8 up to 508 - 479 = 29 for the first
    // group, then 509 - 469 = 40 up to 524 - 469 = 55. The change of arg skips parts 30 to 39.
    case name_part: return part_name(index - r.arg);
    // The plugin bus rows have no display text, so their key serves as the name.
    case name_key: return translate(fail_key_table[index]);
    default: return translate(r.text);
    }
}

// Turns the display name, not the key from fail_key_table, into a single word. It therefore varies
// with the translation and, for gear failures, with the aircraft, and two gears in the same
// position give the same result. A too large index raises the alert in fail_name and gives an
// empty string.
std::string fail_key_name(int index)
{
    std::string name = fail_name(index);
    // Each separator is replaced one for one, with no merging: "ice: all systems" becomes
    // "ice__all_systems". Other characters, such as "#" and parentheses, stay.
    for (char& c : name)
        if (c == ' ' || c == ':' || c == '/' || c == '\\') c = '_';
    return name;
}

// Decides in two stages: a fixed set of indices counts as electrical whatever the aircraft, while
// electric fuel pumps and starters count only for engines that the aircraft in slot 0 has. An
// index outside the table matches nothing and gives false, without an alert.
bool fail_is_elec_item(int index)
{
    // These numbers refer to positions in fail_rows and must follow any renumbering there. The
    // gaps are deliberate parts of the test: 116 and 117 count, 119 does not, and 120 does again.
    if ((index >= 30 && index <= 38) || (index >= 51 && index <= 54) || (index >= 56 && index <= 62) ||
        index == 66 || index == 67 || (index >= 74 && index <= 76) || index == 80 || index == 81 || index == 88 ||
        index == 110 || index == 112 || (index >= 115 && index <= 117) || index == 120 ||
        (index >= 124 && index <= 131) || (index >= 151 && index <= 167) || (index >= 198 && index <= 202) ||
        index == 205 || (index >= 525 && index <= 527))
        return true;
    // Stays -1 unless the index lies in one of the two engine ranges, which do not overlap;
    // otherwise it becomes the zero-based engine number.
    int e = -1;
    if (index >= 287 && index <= 294) e = index - 287;  // electric fuel pumps
    if (index >= 327 && index <= 334) e = index - 327;  // starters
    // With no aircraft slot there is no engine count to compare with, so the engine items are then
    // not electrical.
    if (e < 0 || acf_slots.empty()) return false;
    // Engine e exists when the count is at least e + 1: index 290 gives e = 3 and needs four
    // engines.
    return acf_slots[0]._num_engn >= e + 1;
}

// Forwards unchanged, so both functions give the same answer for every index.
bool fail_is_elec_item_cb(int index) { return fail_is_elec_item(index); }

// Searches by the stored index and translates the match: 21 gives "fuel press lo", while 22 has no
// entry.
std::string annun_name(int index)
{
    for (const auto& a : annun_names)
        if (a.index == index) return translate(a.name);
    // An unknown index, negative ones included, gives an empty string without an alert, unlike a
    // too large index in fail_name.
    return "";
}
