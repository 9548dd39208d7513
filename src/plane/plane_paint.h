// The paint of an aircraft: its four paint images for the chosen livery.
#pragma once

struct acf_struct;

// Loads the paint textures of the livery chosen in the aircraft's
// flight-model record and marks that livery loaded.
void load_aircraft_paint(acf_struct& acf);
