// Small queries and geometry helpers on the aircraft record's sub-records.
// The queries on a whole aircraft are members of acf_struct and flt_struct.
#pragma once

#include <string>

#include "acf/acf_struct.h"

// Engine kinds.
int engn_is_recip(const acf_engn& engn);     // RCP_CRB, RCP_INJ
int engn_is_jet(const acf_engn& engn);       // JET_LOB, JET_HIB
int engn_is_rocket(const acf_engn& engn);    // ROC, TIP
int engn_drives_prop(const acf_engn& engn);  // every kind that turns a propeller

// Light kinds: the number of _index choices (0 for kinds without one),
// whether the light has a range, whether it is a beam or a strobe.
int acf_light_index_count(const acf_lite& lite);
int acf_light_has_range(const acf_lite& lite);
int acf_light_beam_or_strobe(const acf_lite& lite);

// The rib arm tables at span position r (in elements), interpolated between
// the two ribs around r and held between them: x, y and z.
float wing_table_interp(const acf_wing& wing, float r);
float wing_table_interp2(const acf_wing& wing, float r);
float wing_table_interp3(const acf_wing& wing, float r);

// Position of a gear leg's tire (feet): lateral, longitudinal, vertical.
float gear_tire_x(const acf_gear& gear);
float gear_tire_z(const acf_gear& gear);
float gear_tire_y(const acf_gear& gear);

// The 4 x 4 column-major rotation matrix of heading psi, pitch theta and
// roll phi (degrees).
void acf_rotation_matrix(float out[16], float psi, float theta, float phi);

// Fills the 4 x 4 grid of a door or speed-brake panel from its four corner
// points (x, y, z each) and sets its area projected on the x-y plane.
void acf_bezier_patch(acf_door& panel, const float c00[3], const float c03[3], const float c33[3],
                      const float c30[3]);

// The path without one leading "/" or "\".
std::string acf_strip_lead_slash(const std::string& path);
