// Airfoil files (".afl"): the sections of the wings.
//
// An airfoil file is a text file of the sibling airfoil program Wingrove;
// this program only reads it.  All loaded airfoils live in one process-wide
// set, shared by the resolved path they were read from, so that an airfoil
// named by many wings is read once.  A record never moves once made: wing
// records keep pointers to it.
//
// The file, after the common text header (versions 900 and 700, no type
// word): a line holding the magic number 1234; a line of 30 parameters; one
// ignored line; 721 rows "alpha c1 c2 c3" (c2 the drag coefficient) for
// alpha -180 to 180 degrees; for version 900, 14 outline rows "x y".
#pragma once

#include <string>

constexpr int aifl_rows = 721;
constexpr int aifl_outline_points = 14;

// One loaded airfoil.  Nothing but the thickness ratio and the outline is
// used by the program; the rest is read, checked and kept.
struct aifl_struct {
    std::string afl_path;  // the resolved root-relative path; the key of the set
    float afl_header[7];   // parameters 1 to 7; [1] is the thickness ratio
    float afl_coef1[aifl_rows];
    float afl_coef2[aifl_rows];  // the drag coefficient
    float afl_coef3[aifl_rows];
    float afl_params1[7];   // parameters 8 to 14
    float afl_params2[13];  // parameters 18 to 30
    // A closed loop around the section in chord units: x from -0.25 (leading
    // edge) to 0.75 (trailing edge), y across the thickness from -0.5 to 0.5.
    float afl_outline_x[aifl_outline_points];
    float afl_outline_y[aifl_outline_points];

    float thickness() const { return afl_header[1]; }
};

// The outline that version-700 files and stand-ins get.
extern const float aifl_fixed_outline_x[aifl_outline_points];
extern const float aifl_fixed_outline_y[aifl_outline_points];

// The two places an airfoil name is looked for, seen from an aircraft file:
// the aircraft's folder + "airfoils/" + name, then "Airfoils/" + name under
// the root folder.
void aifl_candidates(const std::string& acf_path, const std::string& name, std::string& first, std::string& second);

// The path of an airfoil: the first candidate that exists.  When none can
// be used (both missing, a name that would leave its folder, a path of 500
// characters or more) found is set false and the root candidate comes back.
std::string aifl_find(const std::string& acf_path, const std::string& name, bool* found = nullptr);

// Reads one file into a record: 1 after a read (checks included), 0 when
// the header test fails, -1 when the magic number is wrong (reported here).
// On 0 and -1 the record is the stand-in of its path.
int aifl_read(aifl_struct& record, const std::string& path);

// The airfoil of a name as seen from an aircraft file, loaded on first use.
// An airfoil that cannot be read is reported once and kept as a stand-in
// (thickness 0.1, the fixed outline, zero coefficients), so every wing has
// an airfoil to draw.  With the word "clean" in place of the aircraft path
// it purges the set instead (below) and returns null.
aifl_struct* aifl_load_all(const std::string& acf_path, const std::string& name);

// The aircraft slots that take part in iterations over active aircraft:
// start at 0 and step with flt_next_active_slot(m + 1) while m is below 1.
int flt_next_active_slot(int n);

// The number of records in the set (for reports and tests).
int aifl_set_size();
