// The aircraft's display: the drawable form of the edited aircraft.
#pragma once

#include <string>

struct acf_struct;

// Rebuilds the display of aircraft slot 0 (see the overload below).
void rebuild_aircraft_display(int reload, int outline, int touch_up);
// Brings what the preview draws up to date with one aircraft: runs its
// motion step from the design shape, rebuilds the grids of its parts,
// writes the paint outline (outline) or touched-up paint (touch_up) images
// when asked, reloads its textures when asked (reload) and always
// recomputes its bounding sphere and half-sizes.
void rebuild_aircraft_display(acf_struct& acf, int reload, int outline, int touch_up);

// The aircraft path without a three-letter extension: the whole path when
// its fourth character from the end is not "." (or it is 4 characters or
// shorter).
std::string aircraft_base_name(const std::string& path);

// One paint sheet (0 the first, 1 the second): writes its outline or
// touch-up image from the parts that use it.  Returns the name written, ""
// when the write failed (the old file is kept and a kind-1 alert names it).
std::string paint_sheet_write(acf_struct& acf, const std::string& base, int sheet, int outline);

// The bounding sphere of the wing ribs, bodies and attached objects, and
// the half-sizes _size_x/_y/_z and _size_tot.
void aircraft_bounding_sphere(acf_struct& acf);
