// Bounding spheres of loaded objects.
#pragma once

struct OBJ_obj;

// Computes the object's cull sphere; fast picks the quick estimate.
void obj_bounds(OBJ_obj* obj, bool fast);
// How many angles a rotation from lo to hi degrees is sampled at (at least
// two; at most 19 fast and 181 slow).
int obj_bounds_rotation_samples(float lo, float hi, bool fast);
