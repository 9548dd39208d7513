// Airfoil files of the wings.
#pragma once

struct acf_struct;

// Reloads the airfoils of every existing wing slot of the record (forced,
// or when its path changed since the last call).
void reload_part_airfoils(acf_struct& acf, int force);
