// Part geometry: the surface grids of the aircraft's parts.
#pragma once

struct acf_struct;
struct acf_part;

// Rebuilds the surface grid of a part record: for a wing-like part of an
// aircraft from the root and tip airfoils of its wing, else from the part
// record's own cross-sections (acf null: a weapon's body).  flag 1 also
// computes the normals and texture coordinates.
void part_build_geometry(acf_struct* acf, acf_part& part, int part_index, int flag);
