// Bounding spheres of loaded objects.
#pragma once

struct OBJ_obj;

// Computes the object's cull sphere; fast picks the quick estimate.
void obj_bounds(OBJ_obj* obj, bool fast);
