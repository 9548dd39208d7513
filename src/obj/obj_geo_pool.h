// The geometry of one loaded object: triangle vertices (8 floats: x, y, z,
// normal, s, t) followed by line vertices (6 floats: x, y, z, r, g, b), 32-bit
// indices, the bounds, and once uploaded a share of GL buffers that the
// pools of one upload hold together.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

struct geo_vbo_set {
    int refs = 0;              // pools that point to this set
    GLuint array_buffer = 0;   // every pool's vertices at its vert_offset
    GLuint index_buffer = 0;   // 0 when indices stay in memory
    uint32_t* index_copy = nullptr;  // the indices in memory, without index_buffer
};

struct geo_pool {
    std::vector<float> verts;
    int tri_vert_count = 0;
    int line_vert_count = 0;
    geo_vbo_set* vbo = nullptr;
    int vert_offset = 0;
    intptr_t index_base = 0;  // byte offset in index_buffer, or an address in index_copy
    std::vector<uint32_t> indices;
    geo_pool* next = nullptr;
    float bbox_min[3] = {0, 0, 0};
    float bbox_max[3] = {0, 0, 0};
    float sphere[4] = {0, 0, 0, 0};
};

void geo_pool_init(geo_pool* pool);
void geo_pool_resize(geo_pool* pool, int tri_count, int line_count);
void geo_pool_set_vertex(geo_pool* pool, int i, const float* v8);
void geo_pool_set_line_vertex(geo_pool* pool, int j, const float* v6);
int geo_pool_add_vertex(geo_pool* pool, const float* v8);
int geo_pool_add_line_vertex(geo_pool* pool, const float* v6);
// Appends `count` line vertices (6 floats each); gives the index of the first.
int geo_pool_add_line_vertices(geo_pool* pool, const float* v6, int count);
void geo_pool_get_xyz(const geo_pool* pool, int i, float* xyz);
void geo_pool_get_st(const geo_pool* pool, int i, float* st);
void geo_pool_set_normal(geo_pool* pool, int i, const float* n);
float* geo_pool_vertex_data(geo_pool* pool);
void geo_pool_finish(geo_pool* pool);
void upload_obj_geometry(geo_pool* first);
void geo_pool_drop_memory(geo_pool* pool);
void geo_pool_clear(geo_pool* pool);
void geo_pool_free(geo_pool* pool);
void geo_pool_bind_tris(geo_pool* pool, unsigned char unit_mask);
void geo_pool_bind_lines(geo_pool* pool);
// The address or buffer offset glDrawElements takes for index `first`.
const void* geo_pool_index_pointer(const geo_pool* pool, int first);

// Vertex bytes of all uploads not yet cleared ("memory/object_geometry").
float obj_geometry_memory();
