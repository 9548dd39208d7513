#include "acf/acf_struct.h"

// The names of the light kinds by _lite_type, shared by the lights page and
// the preview's show/hide tree; a null ends the list.
const char* const lite_type_names[11] = {
    "Landing",  "Taxi",      "Spot",        "Generic White", "Nav Left", "Nav Right", "Nav Tail",
    "Anti Collision Strobe", "Rotating Beacon", "Strobing Beacon", nullptr,
};
