// Surface grids of the aircraft's parts.
#pragma once

struct acf_part;
struct acf_struct;

// Rebuilds the grid of one part: grid is the part record to fill, acf the
// aircraft that owns it (null for a weapon's own body), part its index 0 to
// 94; flag 1 asks for texture coordinates as well as positions and normals.
// A wing whose root or tip airfoil is not loaded is built with the default
// outline; the missing file is logged and queued for part_report_missing_airfoils.
void part_build_geometry(acf_part& grid, acf_struct* acf, int part, int flag);

// Raises the alert about airfoils found missing by part_build_geometry
// (once per file and run).  Called after a frame's drawing.
void part_report_missing_airfoils();

// The mean height (y) of the points of one station of a body; 0 for a
// station or a point count outside the grid.
float part_station_center(const acf_part& part, int station);
// The waterline of a body's paint: the heights of the first 12 stations'
// points summed, over the count of all stations' points (0 for no points).
float part_waterline(const acf_part& part);
// The mean distance of the inner stations' points from their stations'
// vertical centres, within 0.01 to 9.9e9 (0.01 with fewer than 3 stations).
float part_mean_radius(const acf_part& part);
// The effective heading, pitch and roll of a part of the aircraft in slot
// `slot` and the aircraft-frame position of grid point `point` at the
// (fractional) station.
void part_point_position(const acf_part& grid, int slot, int part, float station, int point, float* psi, float* the,
                         float* phi, float* x, float* y, float* z);
