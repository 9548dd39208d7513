// Surface grids of the aircraft's parts.
#pragma once

struct acf_part;
struct acf_struct;

// Rebuilds the grid of one part: grid is the part record to fill, acf the
// aircraft that owns it (null for a weapon's own body), part its index 0 to
// 94; flag 1 asks for texture coordinates as well as positions and normals.
void part_build_geometry(acf_part& grid, acf_struct* acf, int part, int flag);

// The mean height (y) of the points of one station of a body; 0 for a
// station or a point count outside the grid.
float part_station_center(const acf_part& part, int station);
