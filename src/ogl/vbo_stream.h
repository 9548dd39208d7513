// Streaming vertex buffers: vertices produced anew every frame (light
// billboards and spill-light volumes) are written as interleaved floats
// straight into mapped OpenGL array buffers, in fixed-size chunks, drawn in
// a few large batches and recycled for the next frame, so that a steady
// frame allocates nothing.  Without buffer objects the same chunks live in
// ordinary memory.
//
// Per frame: vbo_stream_reset, any number of vbo_stream_append, draws
// (repeated draws draw the same data).  The owner enables GL_VERTEX_ARRAY
// itself; the stream switches only the normal, colour and texture-coordinate
// arrays (through set_client_arrays).
//
// Beside it, the binding caches that the object and light code share: the
// client-array switches per texture unit and the last array and element
// buffers bound.  Main thread only.
#pragma once

#include <GL/gl.h>

#include <vector>

struct vbo_chunk;

enum { vbo_memory = 0, vbo_dynamic = 1, vbo_static = 2 };

struct vbo_stream {
    int position_components = 3;
    // Attribute offsets in floats from the start of a vertex, -1 = absent:
    // position, normal (3 floats), colour (4 floats, RGBA), texture
    // coordinates of units 0 and 1 (2 floats each).  Set by the owner.
    int position_offset = -1;
    int normal_offset = -1;
    int colour_offset = -1;
    int tex0_offset = -1;
    int tex1_offset = -1;
    int floats_per_vertex = 0;
    int vertices_per_chunk = 0;
    int storage_mode = vbo_memory;
    vbo_chunk* free_chunks = nullptr;
    vbo_chunk* used_chunks = nullptr;  // the most recently filled first
    vbo_chunk* current = nullptr;
    int count = 0;  // vertices appended since the last reset
    int room = 0;   // vertices still free in the current chunk
    float* write = nullptr;
};

void vbo_stream_init(vbo_stream* stream, int floats_per_vertex, int vertices_per_chunk, int storage_mode);
// The floats of one new vertex (floats_per_vertex of them, at the offsets
// the owner declared).
float* vbo_stream_append(vbo_stream* stream);
int vbo_stream_count(const vbo_stream* stream);
// Draws everything appended since the last reset; the data stays.
void vbo_stream_draw(vbo_stream* stream, GLenum mode);
// Copies out every vertex appended since the last reset, in append order
// (closes the current chunk, like a draw).
void vbo_stream_read(vbo_stream* stream, std::vector<float>& out);
// Gives every used chunk back to the free list; the count becomes 0.
void vbo_stream_reset(vbo_stream* stream);
// Reset, then delete every chunk.
void vbo_stream_free(vbo_stream* stream);

// Chunks allocated by all streams since the program started.
extern int vbo_stream_chunks_allocated;

// Enables or disables the normal and colour arrays and the texture-coordinate
// array of each unit 0..7 (bit k for unit k) where they differ from the
// cache.  Unit 0 is the client-active unit afterwards.
void set_client_arrays(int normals, int colours, unsigned tex_unit_bits);
// Bind a buffer unless the same name is bound already (0 unbinds).
void xdl_bind_array_buffer(GLuint name);
void xdl_bind_element_buffer(GLuint name);
// Forgets the binding caches (after a context change); the client arrays
// are taken as all off, the buffers as unknown.
void xdl_reset_binding_caches();
