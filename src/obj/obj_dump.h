// The debug listing of a loaded object.
#pragma once

struct OBJ_obj;

void obj_dump(OBJ_obj* obj);
