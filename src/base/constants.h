// Program-wide constants: the program's name and version, the standard
// folders, and unit-conversion factors.  Inline variables, so every unit
// that includes this header sees them initialised before its own statics.
#pragma once

#include <string>

inline const std::string program_name = "Frambeck";
inline const std::string version_full = program_name + " " + "10.11r3";
inline const std::string version_short = program_name + " " + "10.11";
inline const std::string resources_folder = "Resources/";
inline const std::string output_folder = "Output/";
inline const std::string bitmaps_folder = resources_folder + "bitmaps/";
inline const std::string preferences_folder = output_folder + "preferences/";
inline const std::string weapons_folder = "Weapons/";
inline const std::string aircraft_folder = "Aircraft/";
inline const std::string default_airport = "KSEA";
inline const std::string default_aircraft_path = aircraft_folder + "General Aviation/Trainer/Trainer.acf";

// Fixed conversion factors (32-bit floats).
inline constexpr float rad_to_deg = 57.29578f;   // degrees per radian
inline constexpr float mtr_to_ft = 3.28084f;     // feet per metre
inline constexpr float kg_to_lb = 2.204622f;     // pounds per kilogram
inline constexpr float watt_to_hp = 0.001341022f;
inline constexpr float kts_to_msc = 0.5144445f;  // metres per second per knot
inline constexpr float nm_to_mtr = 1852.0f;
inline constexpr float lbf_to_nwt = 4.444427f;   // deliberately not 4.448222: the stored data uses it
inline constexpr float hpa_to_inhg = 0.02952874f;

// Factors derived from the fixed ones, each rounded to a float before the
// next one uses it.
inline constexpr float deg_to_rad = 1.0f / rad_to_deg;
inline constexpr float rpm_to_radsec = deg_to_rad * 6.0f;
inline constexpr float radsec_to_rpm = 1.0f / rpm_to_radsec;
inline constexpr float lbfft_to_nwtm = lbf_to_nwt * 0.3048f;
inline constexpr float nwtm_to_lbfft = 1.0f / lbfft_to_nwtm;
inline constexpr float inhg_to_hpa = 1.0f / hpa_to_inhg;

// The build number written into the log header.
inline constexpr int build_number = 101103;
