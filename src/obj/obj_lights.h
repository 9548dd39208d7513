// The lights table: every named light that objects and the aircraft use.
#pragma once

#include <string>

void load_lights_txt(const std::string& path);
