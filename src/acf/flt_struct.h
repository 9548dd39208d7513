// The flight-model record: the run-time companion of one aircraft slot.  It
// holds the moving state that the motion step and the aircraft drawing keep
// from frame to frame; nothing of it is stored in a file.
#pragma once

#include <cstdint>
#include <vector>

struct acf_struct;

// Per-engine state: 141 words.  The motion step keeps each propeller's disc
// angle and turning rate here.
struct flt_eng_rec {
    float word[141];
};
// Per-wing state, one per part index 0-55: the 13 control-surface deflections.
struct flt_wing_rec {
    float word[13];
};
// Per-gear state: 20 floats; the first three are the angles an attachment
// riding on the leg adds to its own.
struct flt_gear_rec {
    float word[20];
};

// The fixed state block, cleared as one block by flt_reset.
struct flt_fixed {
    acf_struct* flt_acf;    // the aircraft record of the same slot
    int32_t flt_slot;       // 0..19
    int32_t is_edited_slot;  // 1 for slot 0
    float flt_bus_volts[6];  // voltages of electrical buses 0-5
    // The preview pose: position (x, y, z) and heading, pitch, roll in degrees.
    double view_pos[3];
    float view_psi, view_the, view_phi;
    // The livery of the slot (0 the default paint, i the i-th folder under
    // the aircraft's "liveries"), and the one whose paint is loaded.
    int32_t livery_index;
    int32_t livery_loaded;
};

struct flt_struct : flt_fixed {
    std::vector<flt_eng_rec> flt_eng_state;    // 8
    std::vector<flt_wing_rec> flt_wing_state;  // 56
    std::vector<flt_gear_rec> flt_gear_state;  // 10

    flt_struct() : flt_fixed() {}

    // Brings the record to its reset state and links it to acf_slots[slot].
    void flt_reset(int slot);

    // Queries on the aircraft of this slot (veh_planes_flt.cpp).
    int has_this_part(int part) const;
    int flt_bus_powered(int bus_mask) const;
};

// The 20 flight-model records, record n belonging to aircraft slot n.
extern std::vector<flt_struct> flt_slots;
