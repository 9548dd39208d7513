// Drawing a loaded object at a placement (position, heading, pitch, roll):
// the level of detail chosen by the distance from the camera's eye, the LOD
// fade, the object's shading state and its command list, whose lights are
// only queued (light_queue.h).  No dataref has a value in this program:
// every animation reads 0, except that with the preference "_move_cons" set
// each translation and rotation sweeps through the range of its keys.
// Main thread only; the globals make the functions non-reentrant.
#pragma once

#include <utility>
#include <vector>

#include "base/sys_services.h"
#include "obj/OBJ_obj.h"
#include "ogl/OGL_camera.h"
#include "ogl/terrain_state.h"

extern terrain_state object_state_template;
extern terrain_state object_state;
extern terrain_state object_state_applied;
extern terrain_units object_units;
extern int cockpit_mode;
extern const OBJ_obj* last_drawn_object;

extern stat_var object_num_objs;
extern stat_var object_num_objs_change;
extern stat_var object_num_cmds;
extern stat_var object_num_batches;
extern stat_var object_num_tris;
extern stat_var object_num_lines;
extern stat_var terrain_fade_start_rat;

// Returns 1 when a LOD was drawn.  lod null chooses by distance; lit selects
// lit level 1 for the lit texture; lights lets the object's lights queue;
// camera's model-view is the current one.
int obj_draw(OBJ_obj* obj, obj_lod* lod, float x, float y, float z, float heading, float pitch, float roll, int lit,
             int lights, OGL_camera* camera);
// The light-only pass: queues a light only when enables[its kind] (kinds 0
// to 7) is not 0.
int obj_draw_lights(OBJ_obj* obj, obj_lod* lod, float x, float y, float z, float heading, float pitch, float roll,
                    const int enables[8], OGL_camera* camera);
void obj_set_cockpit_mode(int value);
void obj_draw_state(OBJ_obj* obj, float lit_level);
void obj_state_template_init();

// The LOD drawn at squared distance d2 from the eye, or null.
obj_lod* obj_choose_lod(const OBJ_obj* obj, float d2);
// The LOD fade coordinates (u, v): a shader's fade is d u + v, 0 at the
// fade start and 1 at the last LOD's far distance.
void obj_lod_fade(const OBJ_obj* obj, float fade[2]);

using anim_keys = std::vector<std::pair<double, double>>;
float anim_key_interp(const anim_keys& keys, float x);
float anim_key_min(const anim_keys& keys);
float anim_key_max(const anim_keys& keys);
// The value an animation reads: 0 wrapped by its loop, swept through the
// first keys' inputs for translations and rotations under "_move_cons".
float obj_anim_value(const obj_anim& anim, bool sweep);
