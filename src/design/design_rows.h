// Rows that several design pages share: the placement of an attached item,
// the captions of repeated columns, one instrument range, a hydraulic A/B
// assignment and a dataref picked from common choices or typed.  Each draws
// its controls at the caller's anchor every frame and edits the values it
// is given in place; none keeps state.
#pragma once

#include <string>

struct acf_attach;
struct acf_struct;

// One attachment row at (x, y): a "clear" button at (x, y + 4) that empties
// the object path; the longitudinal, lateral and vertical arms at x + 40,
// x + 105 and x + 170 (5 digits, 2 decimals, negatives); the parent pop-up
// at x + 280 ("aircraft reference", then every existing part from 8 up and
// every gear leg with gear); heading and pitch at x + 360 and x + 405 and,
// unless no_roll, roll at x + 450 (3 digits, negatives).  The parent is
// written only when the user picks an entry ("aircraft reference" gives
// -1); a stored parent the list does not hold shows as "aircraft
// reference" and stays stored.  While the stored parent is a gear leg (85
// to 94) the box "steers with gear" stands at (x + 338, y - 15).  Returns 1
// in the frame "clear" fired.
int attach_to_row(float x, float y, acf_attach& attachment, int no_roll);

// The pop-up of attach_to_row, built from aircraft slot 0: its items joined
// by '-', and the maps between list positions and part indices (position 0
// is the aircraft reference; a part without a position maps to 0).
struct attach_part_choice {
    std::string items;
    int position_to_part[95] = {};
    int part_to_position[95] = {};
};
void attach_part_choice_build(const acf_struct& acf, attach_part_choice& out);

// The caption of a repeated column: the caption's left text kept only with
// keep_left, its right text only with keep_right, its help always:
// LEFT "|" RIGHT " { " HELP.
void rebuild_label(const std::string& caption, std::string* out, int keep_left, int keep_right);

// One instrument range: red low, green low, green high and red high, each
// at least the one before it (all 0 to 9999), with the yellow-band boxes
// and, when unit_choice is not null, a pair of radios on it (value 1 above,
// 0 below).  Captions are translated by the caller.
void limit_row(float x, float y, float* red_low, float* green_low, float* green_high, float* red_high,
               int* yellow_low, int* yellow_high, int digits, int decimals, const std::string& caption_left,
               const std::string& caption_right, int* unit_choice, const std::string& caption_choice_1,
               const std::string& caption_choice_0);

// A hydraulic assignment held in one int (0 none, 1 system A, 2 system B, 3
// both) edited as two boxes: the caption's box for A, "system A/B" for B.
void system_ab_checks(float x, float y, int* value, const std::string& caption);

// A dataref picked from a pop-up at (x + 60, y) of names (paths[i] shows as
// names[i]; the last name, past the null that ends paths, is the free
// choice) or typed in the text field at (x + 160, y).  The pop-up shows the
// last entry whose path equals the dataref, else the free choice; picking
// an entry other than the free choice stores its path.
void dataref_choice_row(int x, int y, std::string* dataref, const std::string& popup_caption,
                        const std::string& text_caption, int width, const char* const* names,
                        const char* const* paths);
// The entry the pop-up of dataref_choice_row shows: the last path equal to
// the dataref (same bytes, same length), else the free choice (the number
// of paths).
int dataref_choice_index(const std::string& dataref, const char* const* paths);

// The spotlight choices of the 3-D panel's lights: 22 paths (null-ended)
// and their 23 names, "Custom" last.
extern const char* const spotlight_dataref_names[23];
extern const char* const spotlight_dataref_paths[23];
