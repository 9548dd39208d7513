#include "acf/part_name.h"

#include "base/localisation.h"

std::string part_name(int index)
{
    if (index < 0 || index > 94) return "";
    std::string name;
    if (index < 8)
        name = "PROPELLER " + std::to_string(index + 1);
    else if (index < 16)
        name = std::string(index % 2 == 0 ? "LEFT WING " : "RIGT WING ") + std::to_string((index - 8) / 2 + 1);
    else if (index < 20) {
        static const char* const stabs[4] = {"LEFT H STAB", "RIGT H STAB", "VERT STAB 1", "VERT STAB 2"};
        name = stabs[index - 16];
    } else if (index < 40)
        name = "MISC WING " + std::to_string(index - 19);
    else if (index < 48)
        name = "ENG PYLN " + std::to_string(index - 39) + "a";
    else if (index < 56)
        name = "ENG PYLN " + std::to_string(index - 47) + "b";
    else if (index == 56)
        name = "FUSELAGE";
    else if (index < 77)
        name = "MISC BODY " + std::to_string(index - 56);
    else if (index < 85)
        name = "NACELLE " + std::to_string(index - 76);
    else
        name = "W-FAIRING " + std::to_string(index - 84);
    return translate(name, 0);
}
