// The element table of a propeller blade or a wing (one column per rib:
// leading- and trailing-edge offsets, and per element the wing's chord
// read-outs or the blade's incidence with the Mach number and angle of
// attack it meets) and the altitude look-ups of the atmosphere.
#pragma once

struct acf_struct;

// Test conditions of the propeller read-outs, shared by all propellers and
// not stored with the aircraft.
struct element_test_conditions_t {
    float speed_kt = 200.0f;     // through the disc
    float prop_rpm = 2000.0f;
    float altitude_ft = 20000.0f;
};
extern element_test_conditions_t element_test_conditions;

// Draws the table of part `part` (0-7 a propeller, 8-55 a wing part) with
// the first rib's first field at (x, y); columns go right, rows go down.
void edit_prop_elements(acf_struct& acf, float x, float y, int part);

// Air density (kg/m^3) and temperature (degrees Celsius) at an altitude in
// metres, from the standard atmosphere table (planet 0) or the second
// planet's profile (planet 1); any other planet gives 0.
float atmosphere_at_altitude(float alt_m);
float temperature_at_altitude(float alt_m);

// The compressibility factor of aircraft slot 0 at an altitude in feet and
// a Mach number; the density ratio is 0 when the table's sea-level density
// is 0.
float compressible_factor_at_alt_ft(float alt_ft, float mach);
