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

// The numbers of the older formats: sign, digits, an optional fraction and
// an optional exponent after "e" or "E".
float text_reader_read_float_exp(text_reader& in);
// Reads n such numbers, each after any blanks and line ends; false (the
// numbers left 0) when the data ends first.
bool text_reader_read_floats(text_reader& in, int n, float* out);
