// Services of the object library that are not built yet: each logs once
// that it is not available.
#include "base/log.h"
#include "obj/obj_lights.h"
#include "obj/obj_registry.h"

void set_obj_conditions(const std::vector<condition_var_t>&, int) { placeholder_note("set_obj_conditions"); }
void load_lights_txt(const std::string&) { placeholder_note("load_lights_txt"); }
void obj_registry_lock_init() { placeholder_note("obj_registry_lock_init"); }
void obj_registry_lock_free() { placeholder_note("obj_registry_lock_free"); }
void obj_add_ref(OBJ_obj*) { placeholder_note("obj_add_ref"); }
void obj_release(OBJ_obj*) { placeholder_note("obj_release"); }

OBJ_obj* obj_load(const std::string&, int, int, int, int)
{
    placeholder_note("obj_load");
    return nullptr;
}
