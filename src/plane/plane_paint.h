// The paint of an aircraft: its four paint images for the chosen livery.
#pragma once

#include <string>

struct acf_struct;

// Loads the paint textures of the livery chosen in the aircraft's
// flight-model record and marks that livery loaded.
void load_aircraft_paint(acf_struct& acf);
// The four paint files (first day, first lit, second day, second lit) of
// the aircraft's own paint and of its chosen livery (the own ones when no
// livery is chosen or it is past the list), and the livery's folder ("" for
// none).
void paint_file_names(const acf_struct& acf, std::string own[4], std::string livery[4], std::string* livery_folder);
