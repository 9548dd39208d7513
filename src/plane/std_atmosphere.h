// The standard atmosphere table: air density and temperature every 100 m of
// geometric altitude from -5000 m to 200000 m, filled from constants before
// the program starts and read-only afterwards.
#pragma once

struct std_atmosphere_row {
    float density;      // kg/m^3
    float temperature;  // degrees Celsius
};

constexpr int std_atmosphere_rows_count = 2051;
constexpr float std_atmosphere_first_m = -5000.0f;  // row 0
constexpr float std_atmosphere_step_m = 100.0f;     // between rows

// Row i holds the altitude -5000 + 100 i metres; the last row's density is 0.
extern std_atmosphere_row std_atmosphere[std_atmosphere_rows_count];

// Fills the table; run once by static initialisation.
void std_atmosphere_init();
