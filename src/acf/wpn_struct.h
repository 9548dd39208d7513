// One weapon.  Every aircraft slot holds 25: 0-23 hang on the hard-points,
// 24 is the weapon being edited.  The first 13044 bytes (wpn_block) are the
// body of a weapon file exactly as they lie in memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "acf/acf_part.h"
#include "acf/acf_refs.h"

struct wpn_block {
    int32_t weapon_kind;  // 0 empty hard-point, 1 laser ... 23 drop tank
    uint8_t free_4[4];
    int32_t weapon_work_8;  // working, cleared after a read
    uint8_t free_12[4];
    float weapon_work_16;  // working, cleared after a read
    float weapon_cg_vert;
    float weapon_cg_long;
    float weapon_laser_range;
    float weapon_converge_range;
    float weapon_fire_rate;
    float weapon_ammo;
    float weapon_muzzle_speed;
    float weapon_shot_area;
    int32_t weapon_warhead_kind;  // 0 conventional, 1 napalm, 2 nuclear
    float weapon_mount_weight;
    float weapon_total_weight;
    float weapon_part_weight;
    float weapon_total_weight_now;  // working copy of weapon_total_weight
    float weapon_part_weight_now;   // working copy of weapon_part_weight
    float weapon_chute_area;
    float weapon_fin_long_arm[4];
    float weapon_fin_root_chord[4];
    float weapon_fin_tip_chord[4];
    float weapon_fin_semilen[4];
    float weapon_fin_sweep[4];
    float weapon_fin_ctrl_size[4];
    float weapon_fin_steer_deg[4];
    float weapon_fin_dihedral[4][2];
    char weapon_fin_airfoil[4][40];
    float weapon_thrust[3];
    float weapon_thrust_time[3];
    float weapon_track_fov;
    float weapon_aim_gain;
    uint8_t free_416[4];
    float weapon_damp_gain;
    float weapon_aim_lat;
    float weapon_aim_vert;
    uint8_t free_432[12];
    float weapon_attach_hpr[3];  // working: attach heading, pitch, roll
    float weapon_world_hpr[3];   // working: heading, pitch, roll in the world
    uint8_t free_468[112];
    float weapon_motion1[3];  // working: first motion value of roll, pitch, heading
    float weapon_world_xyz[3];  // working: position in the world
    uint8_t free_604[12];
    float weapon_motion2[3];  // working: second motion value of roll, pitch, heading
    float weapon_quat[4];     // working: attitude quaternion
    uint8_t free_644[12];
    acf_part weapon_body;  // the body grid; _part_x/_y/_z are the attach point
    uint8_t free_12660[4];
    int32_t weapon_present;  // the slot holds a loaded weapon to place and draw
    uint8_t free_12668[4];
    int32_t weapon_work_12672;     // working, cleared after a read
    float weapon_work_12676[2];    // working, cleared after a read
    uint8_t free_12684[28];
    float weapon_phase_time_left[3];  // working: remaining duration of the phases
    int32_t weapon_rounds_left;
    int32_t weapon_loaded;  // the last read of this record succeeded
    uint8_t free_12732[12];
    int32_t weapon_rounds;
    char weapon_obj_path[40];  // object file, relative to the weapon file's folder
    uint8_t free_12788[256];
};

static_assert(sizeof(wpn_block) == 13044, "the stored block of a weapon");
static_assert(offsetof(wpn_block, weapon_cg_vert) == 20, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_warhead_kind) == 52, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_chute_area) == 76, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_fin_dihedral) == 192, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_fin_airfoil) == 224, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_thrust) == 384, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_damp_gain) == 420, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_attach_hpr) == 444, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_motion1) == 580, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_motion2) == 616, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_quat) == 628, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_body) == 656, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_present) == 12664, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_work_12672) == 12672, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_phase_time_left) == 12712, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_loaded) == 12728, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_rounds) == 12744, "wpn_block layout");
static_assert(offsetof(wpn_block, weapon_obj_path) == 12748, "wpn_block layout");

// The stored block, then what lives in memory only.  A value-initialised
// record is the empty slot: all zero, not present, not loaded, no object.
struct wpn_struct : wpn_block {
    int32_t weapon_is_modified = 0;  // edited since the last write
    obj_ref weapon_obj;              // the loaded object, one reference held
};
