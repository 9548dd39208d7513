// Window 605, "Engines": tabs 0 "Description", 1 "Location", 2
// "Transmission" (page_engines.cpp) and 3 "Spoolup/Boost", 4 "SFC/Sound",
// 5 "Prop Geo", 6 "Jet Curves" (page_engines_later.cpp).
#pragma once

#include <string>
#include <vector>

struct acf_struct;

// The 1-based engine whose exhaust "SFC/Sound" edits, and the check point
// of "Jet Curves"; kept for the run of the program, never saved.
extern int exhaust_engine_number;
extern float jet_check_alt_ft;
extern float jet_check_mach;

void engines_description_tab(acf_struct& acf);
void engines_location_tab(acf_struct& acf);
void engines_transmission_tab(acf_struct& acf);
void engines_spoolup_tab(acf_struct& acf);
void engines_sfc_sound_tab(acf_struct& acf);
void engines_prop_geo_tab(acf_struct& acf);
void engines_jet_curves_tab(acf_struct& acf);

// An altitude label of "Jet Curves": its text, the baseline (given as its
// curve's start, placed by jet_curve_label_rows) and its curve's green.
struct jet_curve_label {
    std::string text;
    float baseline;
    float green;
};
// The palette entry of the altitude labels' colour.
constexpr int jet_label_colour = 114;
// Places the labels, in order of their curves from the top: each just under
// its curve's start, at least gap apart, none above highest or below lowest.
void jet_curve_label_rows(std::vector<jet_curve_label>* labels, float lowest, float highest, float gap);

// What the starter of the first engine record achieves, as the line the
// "Spoolup/Boost" tab shows; empty for engines without such a starter.
std::string starter_readout(const acf_struct& acf);
