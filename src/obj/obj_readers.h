// The readers of object files: each reads one file version into an object
// through its builder.  Version 700 and 800 readers return true when the
// file asks for a debug listing ("DEBUG").
#pragma once

#include "base/xmap.h"

struct OBJ_obj;
class obj_builder;

bool read_obj_v2(text_reader& in, obj_builder& builder, OBJ_obj* obj);
bool read_obj_v7(text_reader& in, obj_builder& builder, OBJ_obj* obj);
bool read_obj_v8(text_reader& in, obj_builder& builder, OBJ_obj* obj, const cond_var* conditions,
                 bool include_spill_lights);
