// The flight-model record: the run-time companion of one aircraft slot.  It
// holds the moving state that the motion step and the aircraft drawing keep
// from frame to frame; nothing of it is stored in a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct acf_struct;

// What the propeller drawing is handed for a disc: 21 words, refreshed by the
// motion step while the disc is not kept.
struct flt_disc_record {
    float origin;      // 0.0
    int32_t mode;      // 0
    int32_t blend_a;   // 1
    int32_t blend_b;   // 1
    float untouched;   // the step leaves this word alone
    float alpha_near;  // disc opacity
    float alpha_far;   // disc opacity
    float shade;       // 0.5
    float offset;      // 0.0
    int32_t layer;     // 0
    int32_t count_a;   // 1
    int32_t count_b;   // 1
    float tint[4];     // 0.0 each
    float angle;       // the blade angle, degrees
    int32_t flags;     // 0
    int32_t kind;      // 2
    float scale;       // 0.1
    float opacity;     // 1.0
};
static_assert(sizeof(flt_disc_record) == 21 * 4, "the disc record is 21 words");

// Per-engine and propeller state: 141 words.  The first 118 are cleared by
// every reset; a record whose disc_keep (the 119th word) is set keeps its
// last 23 words, the kept disc among them.
struct flt_prop_state {
    // Hub position (feet) and the orientation of nacelle, disc and thrust
    // (degrees), with the thrust angles' sines and cosines.
    float hub_x, hub_y, hub_z;
    float nacelle_the, disc_the, thrust_the, thrust_psi;
    float thrust_sin_the, thrust_cos_the, thrust_sin_psi, thrust_cos_psi;
    // Inputs: cyclic (degrees), engine drive, burner request, turning rates
    // (radians per second), blade pitch (degrees; written for tail rotors)
    // and blade flex.
    float cyclic_the, cyclic_psi;
    float engine_drive;
    int32_t burner_lit;
    float engine_rate, prop_rate;
    float blade_pitch, blade_flex;
    // Outputs of the motion step.
    float burner_level;
    float engine_angle, prop_angle, blade_angle;  // degrees, 0..360
    float blade_pitch_now;
    int32_t show_disc;
    float engine_other[93];  // the rest of the engine's run-time state

    int32_t disc_keep;  // nonzero: the disc below survives steps and resets
    flt_disc_record disc_record;
    float disc_spare;
};
using flt_eng_rec = flt_prop_state;
static_assert(sizeof(flt_prop_state) == 141 * 4, "the engine record is 141 words");
static_assert(offsetof(flt_prop_state, disc_keep) == 118 * 4, "disc_keep is the 119th word");
static_assert(offsetof(flt_prop_state, disc_record) == 119 * 4, "the disc record follows disc_keep");

// Per-wing state, one per part index 0-55: the 13 control-surface
// deflections (degrees).
struct flt_wing_rec {
    float defl_ailn1, defl_ailn2, defl_spoi1, defl_spoi2, defl_sbrk1, defl_sbrk2, defl_yawbr, defl_elev1, defl_elev2,
        defl_rudd1, defl_rudd2, defl_flap1, defl_flap2;
};
static_assert(sizeof(flt_wing_rec) == 13 * 4, "the wing record is 13 floats");

// Per-gear state: 20 floats.  The first three are the leg's angles (heading,
// pitch, roll in degrees) that an attachment riding on the leg adds to its own.
struct flt_gear_rec {
    float strut_psi, strut_the, strut_phi;
    float gear_other_a[2];
    float steer_deg;   // steering angle of the leg
    float tire_lift;   // how far the wheel rides up on its strut (feet)
    // The preview's pose of the leg: how far its strut is pressed in (feet)
    // and the turn of its tire (degrees, 0..360).
    float gear_compression;
    float tire_rot_angle;
    // The wheel set's pitch on its truck, the wheel's drop below the leg's
    // end (feet) and the leg's current axial turn (degrees).
    float truck_pitch, tire_drop, axi_now;
    float gear_other_b[8];
};
static_assert(sizeof(flt_gear_rec) == 20 * 4, "the gear record is 20 floats");
static_assert(offsetof(flt_gear_rec, steer_deg) == 5 * 4 && offsetof(flt_gear_rec, tire_lift) == 6 * 4,
              "gear record layout");

// The fixed state block, cleared as one block by flt_reset.
struct flt_fixed {
    acf_struct* flt_acf;    // the aircraft record of the same slot
    int32_t flt_slot;       // 0..19; offsets the blink phases
    int32_t is_edited_slot;  // 1 for slot 0
    float flt_bus_volts[6];  // voltages of electrical buses 0-5
    // The preview pose: position (x, y, z) and heading, pitch, roll in degrees.
    double view_pos[3];
    float view_psi, view_the, view_phi;
    // The livery of the slot (0 the default paint, i the i-th folder under
    // the aircraft's "liveries"), and the one whose paint is loaded.
    int32_t livery_index;
    int32_t livery_loaded;

    // ---- Motion state: inputs the motion step reads and values it keeps.
    float yoke_pitch_ratio, yoke_roll_ratio, yoke_heading_ratio;  // -1..1
    float sbrk_ratio;  // 0..1 in flight, up to 1.5 on the ground
    float sweep_ratio, dihed_ratio, incid_ratio, retract_ratio;  // 0..1 variable geometry
    float vect_ratio;         // 0..1 thrust vector
    float flap_handle_ratio;  // 0..1
    float flap1_ratio, flap2_ratio;
    float slat1_ratio, slat2_ratio;  // 0..1 deployment of slat sets 1 and 2
    float roll_trim, pitch_trim, yaw_trim;  // -1..1
    float load_lateral_g, load_normal_g, load_longitudinal_g;
    float mach;
    int32_t on_ground;
    int32_t burner_full;  // lit burners aim at 1, else at 0.5
    float stab_trim_incid;
    int32_t lag_switch_a, lag_switch_b;
    float lag_value_a, lag_value_b;
    int32_t water_scoop_switch, water_drop_switch;
    float water_scoop_ratio, water_drop_ratio;

    // Lights.
    int32_t blink_hold;  // nonzero: strobe and beacon outputs stay as they are
    int32_t nav_switch, beacon_switch, strobe_switch;
    int32_t nav_on, beacon_on, strobe_on;
    int32_t strobe_flash[5];
    float beacon_brightness[4];
    int32_t taxi_switch, spot_switch;
    float taxi_brightness, spot_brightness;
    float landing_switch[16], landing_brightness[16];
    float generic_switch[64], generic_brightness[64];

    // Wipers, sliders and bouncers.
    int32_t wiper_switch;  // 0..3
    float wiper_speed, wiper_pos, wiper_sweep;
    float wiper_angle[4];
    int32_t slider_request[24];
    float slider_ramp[24], slider_value[24];
    float bouncer_vel[14][3], bouncer_pos[14][3];  // per axis x, y, z

    // The preview pose's quaternion and the sines and cosines of its angles.
    float view_quat[4];
    float view_sin_the, view_cos_the, view_sin_psi, view_cos_psi, view_sin_phi, view_cos_phi;
};

struct flt_struct : flt_fixed {
    std::vector<flt_prop_state> flt_eng_state;  // 8, one per engine and propeller slot
    std::vector<flt_wing_rec> flt_wing_state;   // 56, one per part index 0-55
    std::vector<flt_gear_rec> flt_gear_state;   // 10, one per landing gear

    flt_struct() : flt_fixed() {}

    // Brings the record to its reset state and links it to acf_slots[slot].
    void flt_reset(int slot);

    // Queries on the aircraft of this slot (veh_planes_flt.cpp).
    int has_this_part(int part) const;
    int flt_bus_powered(int bus_mask) const;
};

// The 20 flight-model records, record n belonging to aircraft slot n.
extern std::vector<flt_struct> flt_slots;
