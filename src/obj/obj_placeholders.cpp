// Services of the object library that are not built yet: each logs once
// that it is not available.
#include "base/log.h"
#include "obj/obj_bounds.h"
#include "obj/obj_dump.h"
#include "obj/obj_readers.h"

bool read_obj_v2(text_reader&, obj_builder&, OBJ_obj*)
{
    placeholder_note("read_obj_v2");
    return false;
}

bool read_obj_v7(text_reader&, obj_builder&, OBJ_obj*)
{
    placeholder_note("read_obj_v7");
    return false;
}

bool read_obj_v8(text_reader&, obj_builder&, OBJ_obj*, const cond_var*, bool)
{
    placeholder_note("read_obj_v8");
    return false;
}

void obj_bounds(OBJ_obj*, bool) { placeholder_note("obj_bounds"); }
void obj_dump(OBJ_obj*) { placeholder_note("obj_dump"); }
