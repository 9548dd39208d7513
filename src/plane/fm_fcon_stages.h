// The stages of the motion step (fm_fcon.cpp runs them in order), and the
// arithmetic they share.
#pragma once

#include <cmath>

struct acf_struct;
struct acf_flex_arc;
struct flt_struct;

constexpr float fm_deg_per_rad = 57.29578f;
constexpr float fm_rad_per_deg = 1.0f / 57.29578f;

// What one step works on, with the values one stage leaves for a later one.
struct fm_step {
    flt_struct& flt;
    acf_struct& acf;
    float dt;         // the frame clock's scaled frame time
    int num_engn;     // _num_engn bounded to the 8 engine slots
    int num_prop;     // _num_prop bounded to the 8 propeller slots
    int slots;        // engine and propeller slots visited: the larger of the two
    float nace_vect;  // nacelle vector angle (stage 6), read by the element incidence
    float disc_vect;  // disc vector angle (stage 6)
};

// Accumulated angles stay in 0..360 (both ends kept); a value that is not a
// finite number starts again from 0.
float fm_wrap_360(float deg);
// The element count of a wing record bounded to the 10 elements it holds.
int fm_elements(int els);
// A flex arc's offset of a point at distance a along its line, and across it.
float fm_flex_along(const acf_flex_arc& arc, float a);
float fm_flex_across(const acf_flex_arc& arc, float a);
inline float fm_sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }
inline float fm_clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Engines and propellers (fm_fcon_prop.cpp).
void fm_engine_angles(fm_step& s);   // stage 1
void fm_prop_pose(fm_step& s);       // stage 6
void fm_prop_disc(fm_step& s);       // stage 7
void fm_burners(fm_step& s);         // stage 8
void fm_blade_pitch(fm_step& s);     // stage 12

// Gear, doors, speed brakes, lagged requests (fm_fcon.cpp).
void fm_gear_struts(fm_step& s);     // stage 2
void fm_doors(fm_step& s);           // stage 3
void fm_fuse_sbrk(fm_step& s);       // stage 4
void fm_lagged(fm_step& s);          // stage 5

// Wings (fm_fcon_wing.cpp).
void fm_wing_geometry(fm_step& s);     // stage 9
void fm_element_incidence(fm_step& s); // stage 10
void fm_control_surfaces(fm_step& s);  // stage 11
void fm_ribs_and_grids(fm_step& s);    // stage 13

// Lights, attachments and small moving parts (fm_fcon_lite.cpp).
void fm_lights_and_small_parts(fm_step& s);  // stage 14
