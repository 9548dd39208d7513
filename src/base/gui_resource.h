// Files compiled into the program.  A path that begins "RESOURCE:" names one
// of them instead of a file under the root folder; the program carries the
// font "TT_NEWRODIN-B.TTF" (asked for as "RESOURCE:TT_NewRodin-B.TTF").
#pragma once

#include <cstddef>
#include <string>

// True, and the prefix erased, when the path is longer than 8 characters and
// begins with exactly "RESOURCE:" (case matters).  "RESOURCE:" alone is a
// resource path with an empty name.
bool is_resource_path(std::string& path);

// The bytes of the embedded file of that name (matched without regard to
// case) and their count, or null (size 0) when there is none.  The bytes
// belong to the program and are never released.
const unsigned char* find_gui_resource(const std::string& name, size_t& size);
