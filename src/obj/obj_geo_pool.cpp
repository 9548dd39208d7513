// Object geometry pools: filling, bounds, upload into shared buffers, binding.
#include "obj/obj_geo_pool.h"

#include <GL/glext.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "base/hl_math.h"
#include "base/memory.h"
#include "base/sys_services.h"
#include "base/threads.h"
#include "ogl/OGL_extensions.h"
#include "ogl/vbo_stream.h"

// Keeps an object's vertices in one float array, triangle vertices first and line vertices behind
// them, and copies them into GL buffers shared by a list of pools. Filling must come before
// geo_pool_finish and the upload, and the memory copy may be dropped only after both. The bind
// functions and geo_pool_index_pointer then work from the buffers, or straight from memory for a
// pool that has none. The buffers are counted by the pools that use them and go with the last
// geo_pool_clear, while this counter follows the vertex bytes uploaded and cleared.
static stat_var object_geometry("memory/object_geometry", 0, 0.0f);

float obj_geometry_memory() { return object_geometry.value; }

// Works from the counts, not the array, so it still holds after geo_pool_drop_memory. 4 triangle
// and 2 line vertices give 128 + 48 = 176 bytes.
static int vertex_bytes(const geo_pool* pool) { return 32 * pool->tri_vert_count + 24 * pool->line_vert_count; }

// Forgets the buffer set without giving up its reference, so an uploaded pool must go through
// geo_pool_clear first.
void geo_pool_init(geo_pool* pool)
{
    pool->verts.clear();
    pool->indices.clear();
    pool->tri_vert_count = pool->line_vert_count = 0;
    pool->vbo = nullptr;
    pool->next = nullptr;
    pool->vert_offset = 0;
    pool->index_base = 0;
    for (int c = 0; c < 3; ++c) pool->bbox_min[c] = pool->bbox_max[c] = 0.0f;
    for (float& s : pool->sphere) s = 0.0f;
}

// New floats are 0 and old ones stay where they are. A changed tri_count moves the start of the
// line part but not the line vertices already stored, so set the sizes before filling.
void geo_pool_resize(geo_pool* pool, int tri_count, int line_count)
{
    pool->tri_vert_count = tri_count;
    pool->line_vert_count = line_count;
    pool->verts.resize(static_cast<size_t>(8) * tri_count + static_cast<size_t>(6) * line_count, 0.0f);
}

void geo_pool_set_vertex(geo_pool* pool, int i, const float* v8)
{
    std::memcpy(&pool->verts[static_cast<size_t>(8) * i], v8, 8 * sizeof(float));
}

void geo_pool_set_line_vertex(geo_pool* pool, int j, const float* v6)
{
    std::memcpy(&pool->verts[static_cast<size_t>(8) * pool->tri_vert_count + static_cast<size_t>(6) * j], v6,
                6 * sizeof(float));
}

// Inserts at the end of the triangle part and shifts the line vertices up. With 2 triangle
// vertices and 1 line vertex, the new one goes in at float 16 and gets index 2. Line indices stay
// valid because they count from the start of the line part.
int geo_pool_add_vertex(geo_pool* pool, const float* v8)
{
    pool->verts.insert(pool->verts.begin() + static_cast<ptrdiff_t>(8) * pool->tri_vert_count, v8, v8 + 8);
    return pool->tri_vert_count++;
}

int geo_pool_add_line_vertex(geo_pool* pool, const float* v6)
{
    pool->verts.insert(pool->verts.end(), v6, v6 + 6);
    return pool->line_vert_count++;
}

int geo_pool_add_line_vertices(geo_pool* pool, const float* v6, int count)
{
    // With nothing to add, the result is the index the next line vertex would get.
    if (count <= 0) return pool->line_vert_count;
    pool->verts.insert(pool->verts.end(), v6, v6 + static_cast<size_t>(6) * count);
    const int first = pool->line_vert_count;
    pool->line_vert_count += count;
    return first;
}

void geo_pool_get_xyz(const geo_pool* pool, int i, float* xyz)
{
    std::memcpy(xyz, &pool->verts[static_cast<size_t>(8) * i], 3 * sizeof(float));
}

void geo_pool_get_st(const geo_pool* pool, int i, float* st)
{
    std::memcpy(st, &pool->verts[static_cast<size_t>(8) * i + 6], 2 * sizeof(float));
}

void geo_pool_set_normal(geo_pool* pool, int i, const float* n)
{
    std::memcpy(&pool->verts[static_cast<size_t>(8) * i + 3], n, 3 * sizeof(float));
}

// The pointer holds only until the array is next resized, added to or dropped.
float* geo_pool_vertex_data(geo_pool* pool) { return pool->verts.empty() ? nullptr : pool->verts.data(); }

void geo_pool_finish(geo_pool* pool)
{
    for (float& s : pool->sphere) s = 0.0f;
    if (pool->tri_vert_count == 0 && pool->line_vert_count == 0) return;
    if (pool->verts.empty()) return;  // the memory copy is gone: the bounds stay
    const float* v = pool->verts.data();
    if (pool->tri_vert_count > 0) {
        bounds_of_points(v, pool->tri_vert_count, 8, pool->bbox_min, pool->bbox_max, pool->sphere);
    } else {
        // Without triangles the bounds start at the first line vertex with radius 0. Starting from
        // the origin would stretch them to a point the object may not have.
        for (int c = 0; c < 3; ++c) pool->bbox_min[c] = pool->bbox_max[c] = pool->sphere[c] = v[c];
        pool->sphere[3] = 0.0f;
    }
    if (pool->line_vert_count > 0) {
        float mn[3], mx[3], s[4];
        bounds_of_points(v + static_cast<size_t>(8) * pool->tri_vert_count, pool->line_vert_count, 6, mn, mx, s);
        for (int c = 0; c < 3; ++c) {
            if (mn[c] < pool->bbox_min[c]) pool->bbox_min[c] = mn[c];
            if (mx[c] > pool->bbox_max[c]) pool->bbox_max[c] = mx[c];
        }
        merge_bounding_sphere(pool->sphere, s, 0.1f);
    }
}

// Pools that already have a set are passed over, so a list may mix old and new ones. Both buffers
// are laid out in list order.
void upload_obj_geometry(geo_pool* first)
{
    long total = 0;
    size_t index_total = 0;
    for (geo_pool* p = first; p; p = p->next)
        if (!p->vbo) {
            total += vertex_bytes(p);
            index_total += p->indices.size();
        }
    // Without new vertices no set is made, and the pools keep a null vbo even if they hold
    // indices.
    if (total == 0) return;

    geo_vbo_set* set = new geo_vbo_set;
    OGL_caps.glGenBuffersARB(1, &set->array_buffer);
    if (OGL_caps.idx_in_vram) OGL_caps.glGenBuffersARB(1, &set->index_buffer);
    object_geometry.value += static_cast<float>(total);

    GLint saved = 0;
    // The binding is read from GL and put back afterwards, so the caller's array buffer stays
    // bound.
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &saved);
    OGL_caps.glBindBufferARB(GL_ARRAY_BUFFER_ARB, set->array_buffer);
    OGL_caps.glBufferDataARB(GL_ARRAY_BUFFER_ARB, total, nullptr, GL_STATIC_DRAW_ARB);
    long offset = 0;
    for (geo_pool* p = first; p; p = p->next) {
        // The index pass below sets vbo, so this pass must run first or it would skip every pool.
        if (p->vbo || p->verts.empty()) continue;
        long size = static_cast<long>(p->verts.size() * sizeof(float));
        p->vert_offset = static_cast<int>(offset);
        OGL_caps.glBufferSubDataARB(GL_ARRAY_BUFFER_ARB, offset, size, p->verts.data());
        offset += size;
    }
    OGL_caps.glBindBufferARB(GL_ARRAY_BUFFER_ARB, static_cast<GLuint>(saved));

    size_t k = 0;
    if (set->index_buffer) {
        GLint saved_elements = 0;
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING_ARB, &saved_elements);
        OGL_caps.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, set->index_buffer);
        OGL_caps.glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(4 * index_total), nullptr,
                                 GL_STATIC_DRAW_ARB);
        for (geo_pool* p = first; p; p = p->next) {
            if (p->vbo) continue;
            p->vbo = set;
            set->refs += 1;
            // k counts indices of 4 bytes each: after a pool with 6 indices, the next one starts
            // at byte 24.
            p->index_base = static_cast<intptr_t>(4 * k);
            if (!p->indices.empty())
                OGL_caps.glBufferSubDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, static_cast<GLintptrARB>(4 * k),
                                            static_cast<GLsizeiptrARB>(4 * p->indices.size()), p->indices.data());
            k += p->indices.size();
        }
        OGL_caps.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, static_cast<GLuint>(saved_elements));
    } else {
        // At least 4 bytes are asked for, so the request is never for zero bytes.
        set->index_copy = static_cast<uint32_t*>(malloc_with_reserve(4 * (index_total ? index_total : 1)));
        for (geo_pool* p = first; p; p = p->next) {
            if (p->vbo) continue;
            p->vbo = set;
            set->refs += 1;
            p->index_base = reinterpret_cast<intptr_t>(set->index_copy + k);
            if (!p->indices.empty()) std::memcpy(set->index_copy + k, p->indices.data(), 4 * p->indices.size());
            k += p->indices.size();
        }
    }
}

// Swapping with an empty vector releases the storage, which clear() need not do. The counts stay,
// since binding lines and the memory counter still need them; the functions that read or write
// single vertices can no longer be used.
void geo_pool_drop_memory(geo_pool* pool)
{
    std::vector<float>().swap(pool->verts);
    std::vector<uint32_t>().swap(pool->indices);
}

// The main thread goes through the same xdl_bind functions as drawing does; other threads call GL
// directly.
static void unbind_buffer(GLenum target)
{
    if (!threads_running() || is_main_thread()) {
        if (target == GL_ARRAY_BUFFER_ARB)
            xdl_bind_array_buffer(0);
        else
            xdl_bind_element_buffer(0);
    } else {
        OGL_caps.glBindBufferARB(target, 0);
    }
}

// The box and the next link are left as they are, so a pool still in a list remains linked.
void geo_pool_clear(geo_pool* pool)
{
    // Only what an upload added comes off the counter: a pool that was never
    // uploaded was never counted.
    if (pool->vbo) object_geometry.value -= static_cast<float>(vertex_bytes(pool));
    std::vector<uint32_t>().swap(pool->indices);
    std::vector<float>().swap(pool->verts);
    for (float& s : pool->sphere) s = 0.0f;
    // This must follow the subtraction above, which works out the bytes from these counts.
    pool->tri_vert_count = pool->line_vert_count = 0;
    if (geo_vbo_set* set = pool->vbo) {
        // Pools of one set may be cleared on different threads. The atomic step lets exactly one
        // of them see 0 and delete the set.
        int left = __atomic_sub_fetch(&set->refs, 1, __ATOMIC_ACQ_REL);
        if (left == 0) {
            unbind_buffer(GL_ARRAY_BUFFER_ARB);
            OGL_caps.glDeleteBuffersARB(1, &set->array_buffer);
            unbind_buffer(GL_ELEMENT_ARRAY_BUFFER_ARB);
            if (set->index_buffer) OGL_caps.glDeleteBuffersARB(1, &set->index_buffer);
            std::free(set->index_copy);
            delete set;
        }
    }
    pool->vbo = nullptr;
    pool->vert_offset = 0;
    pool->index_base = 0;
}

void geo_pool_free(geo_pool* pool)
{
    geo_pool_clear(pool);
    std::vector<float>().swap(pool->verts);
    std::vector<uint32_t>().swap(pool->indices);
}

// With a buffer bound, GL reads the pointer argument as a byte offset, hence the cast of
// vert_offset.
static const char* pool_base(geo_pool* pool)
{
    if (pool->vbo) return reinterpret_cast<const char*>(static_cast<intptr_t>(pool->vert_offset));
    return reinterpret_cast<const char*>(pool->verts.data());
}

void geo_pool_bind_tris(geo_pool* pool, unsigned char unit_mask)
{
    const char* base = pool_base(pool);
    if (pool->vbo) xdl_bind_array_buffer(pool->vbo->array_buffer);
    set_client_arrays(1, 0, unit_mask);
    glVertexPointer(3, GL_FLOAT, 32, base);
    glNormalPointer(GL_FLOAT, 32, base + 12);
    // The loop ends once no higher bit is left: mask 5 sets units 0 and 2, skips 1 and stops at 3.
    for (int unit = 0; unit < 8 && (unit_mask >> unit); ++unit) {
        if (!(unit_mask & (1u << unit))) continue;
        OGL_multitex_procs.glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
        glTexCoordPointer(2, GL_FLOAT, 32, base + 24);
    }
    OGL_multitex_procs.glClientActiveTextureARB(GL_TEXTURE0_ARB);
    // When the indices stayed in memory, index_buffer is 0, and binding 0 makes GL take the index
    // pointer as an address.
    if (pool->vbo) xdl_bind_element_buffer(pool->vbo->index_buffer);
}

// The base skips the triangle part, so index 0 means the first line vertex. This replaces the
// arrays set by geo_pool_bind_tris, so bind again before drawing triangles.
void geo_pool_bind_lines(geo_pool* pool)
{
    const char* base = pool_base(pool) + 32 * pool->tri_vert_count;
    if (pool->vbo) xdl_bind_array_buffer(pool->vbo->array_buffer);
    set_client_arrays(0, 1, 0);
    glVertexPointer(3, GL_FLOAT, 24, base);
    glColorPointer(3, GL_FLOAT, 24, base + 12);
    if (pool->vbo) xdl_bind_element_buffer(pool->vbo->index_buffer);
}

// Must be paired with a bind of the same pool, as the result is an offset or an address depending
// on the element buffer bound there. With index_base 24, first 3 gives 36.
const void* geo_pool_index_pointer(const geo_pool* pool, int first)
{
    intptr_t base = pool->vbo ? pool->index_base : reinterpret_cast<intptr_t>(pool->indices.data());
    return reinterpret_cast<const void*>(base + 4 * static_cast<intptr_t>(first));
}
