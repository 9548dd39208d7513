// Spill-light meshes: for each spill light a closed volume of triangles, in
// eye space, that encloses what the light can reach; every vertex also
// carries the light's centre, colour, size and cone, so that a shader
// drawing the volume can light what lies inside.  Flares get a box around
// the light, wide cones a half box in front of it, narrow cones the pyramid
// around their cone.
#pragma once

#include "obj/obj_lights.h"
#include "ogl/vbo_stream.h"

// Appends the volumes of the kind-3 records first .. last - 1 to stream; m is
// the camera model-view, time the flash-phase offset of flares.
void spill_mesh(const light_rec* first, const light_rec* last, vbo_stream* stream, const float m[16], float time);

// A 3x3 frame F, column-major: a template point T is placed at F T + P.
void spill_frame_cone(const float direction[3], float size, float c, float frame[9]);
void spill_frame_clamped(const float direction[3], float size, float c, float frame[9]);

// The vertex writers, one per case: a flare without and with a queue time,
// and a directional light.
void spill_vertex_xform(vbo_stream* stream, const light_rec& r, const float m[16], const float frame[9],
                        const float* t);
void spill_vertex_xform_flash(vbo_stream* stream, const light_rec& r, const float m[16], const float frame[9],
                              const float* t, float time);
void spill_vertex_xform_dir(vbo_stream* stream, const light_rec& r, const float m[16], const float frame[9],
                            const float* t);
