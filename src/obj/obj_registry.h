// The object registry: 3-D object files loaded once per path and shared by
// reference count.
#pragma once

#include <string>
#include <vector>

#include "ogl/REN_conditions.h"

struct OBJ_obj;

// Loads a 3-D object file (shared by its folded path) and returns it holding
// one reference for the caller, or null when it cannot be read.
OBJ_obj* obj_load(std::string path, int tex_flags, int tex_arg, int tex_missing_policy, int flags);
// Adds one reference.
void obj_add_ref(OBJ_obj* obj);
// Drops one reference; the last one removes the object from the registry
// and destroys it.
void obj_release(OBJ_obj* obj);
void obj_registry_lock_init();
void obj_registry_lock_free();
// Installs the condition variables that object files may test, and whether
// named lights of version-800 files keep their spill records.
void set_obj_conditions(const std::vector<condition_var_t>& table, int include_spill_lights);
// The registered object of a folded path, or null (for tests and listings).
OBJ_obj* obj_registry_find(const std::string& path);
