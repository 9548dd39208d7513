// The object registry: 3-D object files loaded once per path and shared by
// reference count.
#pragma once

#include <string>
#include <vector>

#include "ogl/REN_conditions.h"

struct OBJ_obj;

// Loads a 3-D object file (shared by path) and returns it holding one
// reference for the caller, or null when it cannot be read.
OBJ_obj* obj_load(const std::string& path, int flags1, int i1, int i2, int flags2);
// Reference counts of a loaded object.
void obj_add_ref(OBJ_obj* obj);
void obj_release(OBJ_obj* obj);
void obj_registry_lock_init();
void obj_registry_lock_free();
// Hands the condition variables to the object reader.
void set_obj_conditions(const std::vector<condition_var_t>& table, int flag);
