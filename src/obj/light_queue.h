// The light queues: lights are not drawn where objects and the aircraft
// meet them.  queue_lights turns each light record into vertices in eye
// space and files it by kind; after the scene draw_queued_lights draws the
// billboards and custom lights in one additive pass (depth test on, depth
// writes off), and the queues are emptied for the next frame.  With GLSL the
// billboards go into a streaming vertex buffer drawn by the light shader;
// without it into a float array turned into quads on the processor.  Spill
// lights are meshed into keyed spill streams.  Main thread only.
//
// A frame: light_stream_default; draw the scene (queue_lights);
// draw_queued_lights(1, 1.0); reset_light_queues; reset_light_streams.
#pragma once

#include <memory>
#include <vector>

#include "obj/obj_lights.h"
#include "ogl/OGL_camera.h"
#include "ogl/vbo_stream.h"

class TEX_obj;

// Floats of one billboard or spill vertex: position 0-2, normal 3-5, colour
// 6-9, texture pairs 10-11 and 12-13.
constexpr int light_vertex_floats = 14;

extern vbo_stream billboard_stream;

struct spill_stream_entry {
    int key1 = 0, key2 = 0;
    vbo_stream stream;
};
// Spill streams live until exit, one per key pair; current_spill_stream is
// the one spill meshes go into.
extern std::vector<std::unique_ptr<spill_stream_entry>> spill_streams;
extern vbo_stream* current_spill_stream;

// Billboards of the processor's path, 14 floats a vertex like the stream.
extern std::vector<float> sw_billboard_array;

// Custom lights by texture: 12 floats a light (eye-space position, red,
// green, blue, alpha, size, texture rectangle s1, t1, s2, t2).
constexpr int custom_light_floats = 12;
struct custom_light_entry {
    TEX_obj* texture = nullptr;
    std::vector<float> lights;
};
extern std::vector<custom_light_entry> custom_light_map;

void light_stream_select(int key1, int key2);
void light_stream_default();
// Queues count consecutive records; time (cycles) moves the flash phase of
// billboards and flares on; camera's model-view maps the records' positions
// to eye space (re-read from OpenGL first when marked stale).
void queue_lights(int count, const light_rec* records, float time, OGL_camera* camera);
void draw_queued_lights(int night, float scale);
void reset_light_queues();
void reset_light_streams();
// Deletes every chunk of every light stream (with the context that made
// them current) and empties all queues.
void light_queues_free();

// The atlas rectangle (s0, t0, s1, t1) of a billboard's cell code: the
// light's cells from its first cell.
void light_sw_rect(float code, float rect[4]);
// The processor's billboard path over floats records of 14 floats.
void draw_sw_billboards(const float* records, int floats);
void draw_custom_lights(OGL_camera* camera);
// The atlas cell code of a software billboard's rectangle (words 9-12).
float light_rect_cell_code(const light_rec& rec);
