/*
 * Collects vertices in fixed-size chunks, each a mapped OpenGL buffer or plain memory, and draws
 * them through client vertex arrays. vbo_stream_append writes into the one open chunk; drawing,
 * reading and resetting close it first and move it to the used list. vbo_stream_reset hands used
 * chunks to the free list for the next round, and vbo_stream_free releases them. All streams share
 * one cache of enabled arrays and bound buffers that skips repeated OpenGL calls, so code that
 * changes this state elsewhere must call xdl_reset_binding_caches.
 */
#include "ogl/vbo_stream.h"

#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/memory.h"
#include "base/sys_services.h"
#include "ogl/OGL_extensions.h"

// A chunk: the list link and its vertex count, then the buffer name (buffer
// modes) or the vertex data itself (memory mode; one allocation).
struct vbo_chunk {
    vbo_chunk* next;
    int count;
    GLuint buffer;
    // The first element of a longer block in memory mode, where the allocation extends past the
    // struct; the buffer modes do not use it.
    float data[1];
};

// Counts chunks newly allocated. Reuse does not raise it and vbo_stream_free does not lower it.
int vbo_stream_chunks_allocated = 0;

namespace {

// Tunables of the stream and of the geometry pools beside it.
stat_var use_mbr("vbo_stream/use_mbr", 5, 0.0f);
stopwatch alloc_time;
stat_var alloc_time_var(&alloc_time.total, "vbo_stream/alloc_time", 4);
stat_var maps_per_sec("vbo_stream/maps_per_sec", 4, 0.0f);
stat_var xdl_counters[] = {
    {"xdl/num_xdl_draw", 2, 0.0f},     {"xdl/num_xdl_vert", 2, 0.0f},      {"xdl/num_xdl_inst", 2, 0.0f},
    {"xdl/num_xdl", 0, 0.0f},          {"xdl/num_xdl_group", 0, 0.0f},     {"xdl/num_xdl_group_map", 0, 0.0f},
    {"xdl/geo_bytes_vram", 4, 0.0f},   {"xdl/geo_bytes_agp", 4, 0.0f},     {"xdl/geo_bytes_sys", 4, 0.0f},
    {"xdl/idx_bytes_vram", 4, 0.0f},   {"xdl/idx_bytes_agp", 4, 0.0f},     {"xdl/idx_bytes_sys", 4, 0.0f},
    {"xdl/always_use_vram", 5, 0.0f}};

// The binding caches.
constexpr GLuint unknown_buffer = 0xFFFFFFFFu;
// Arrays start as off, which is OpenGL's own initial state. The buffers start as unknown, so the
// first bind always reaches the driver.
struct {
    int normals = 0, colours = 0;
    int tex[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    GLuint array_buffer = unknown_buffer;
    GLuint element_buffer = unknown_buffer;
} cache;

size_t chunk_bytes(const vbo_stream* s)
{
    return static_cast<size_t>(s->vertices_per_chunk) * static_cast<size_t>(s->floats_per_vertex) * sizeof(float);
}

void close_chunk(vbo_stream* s)
{
    vbo_chunk* c = s->current;
    if (!c) return;
    if (s->storage_mode != vbo_memory) {
        // Unmapping acts on the bound buffer, so this chunk's buffer must be bound first. It has
        // to be unmapped before it can be drawn or read back.
        xdl_bind_array_buffer(c->buffer);
        OGL_caps.glUnmapBufferARB(GL_ARRAY_BUFFER_ARB);
    }
    // Chunks go in at the front, so the used list runs from newest to oldest.
    c->next = s->used_chunks;
    s->used_chunks = c;
    s->current = nullptr;
    s->room = 0;
}

void open_chunk(vbo_stream* s)
{
    // Without buffer support the stream itself changes to memory mode, so that later drawing,
    // reading and freeing treat its chunks the same way.
    if (s->storage_mode != vbo_memory && !OGL_caps.vbo_avail) s->storage_mode = vbo_memory;
    bool reused = s->free_chunks != nullptr;
    vbo_chunk* c;
    if (reused) {
        c = s->free_chunks;
        s->free_chunks = c->next;
    } else {
        // Memory mode needs room for the vertices behind the header: 100 vertices of 8 floats add
        // 3200 bytes. Buffer modes allocate just the struct.
        size_t bytes = offsetof(vbo_chunk, data) + (s->storage_mode == vbo_memory ? chunk_bytes(s) : 0);
        c = static_cast<vbo_chunk*>(malloc_with_reserve(bytes < sizeof(vbo_chunk) ? sizeof(vbo_chunk) : bytes));
        c->buffer = 0;
        if (s->storage_mode != vbo_memory) OGL_caps.glGenBuffersARB(1, &c->buffer);
        ++vbo_stream_chunks_allocated;
    }
    c->next = nullptr;
    c->count = 0;
    s->current = c;
    s->room = s->vertices_per_chunk;
    if (s->storage_mode == vbo_memory) {
        s->write = c->data;
        return;
    }
    xdl_bind_array_buffer(c->buffer);
    stopwatch_start(&alloc_time);
    void* mapped = nullptr;
    GLsizeiptr size = static_cast<GLsizeiptr>(chunk_bytes(s));
    // Only a reused buffer already has storage of the right size to map; a new one must get it
    // from glBufferDataARB first.
    if (reused && OGL_caps.glMapBufferRange && use_mbr.value > 0)
        mapped = OGL_caps.glMapBufferRange(GL_ARRAY_BUFFER_ARB, 0, size,
                                           GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT |
                                               GL_MAP_UNSYNCHRONIZED_BIT);
    // Also the way on when mapping the range gave nothing. Passing null data gives the buffer
    // fresh storage, so the driver need not wait for draws that still read the old contents.
    if (!mapped) {
        OGL_caps.glBufferDataARB(GL_ARRAY_BUFFER_ARB, size, nullptr,
                                 s->storage_mode == vbo_static ? GL_STATIC_DRAW_ARB : GL_DYNAMIC_DRAW_ARB);
        mapped = OGL_caps.glMapBufferARB(GL_ARRAY_BUFFER_ARB, GL_WRITE_ONLY_ARB);
    }
    s->write = static_cast<float*>(mapped);
    maps_per_sec.value += 1.0f;
    stopwatch_stop(&alloc_time);
}

const void* attribute(const vbo_stream* s, const vbo_chunk* c, int offset)
{
    // Offsets count floats. In memory mode the result is a real address; with a buffer bound
    // OpenGL takes it as a byte offset, so offset 3 becomes 12.
    if (s->storage_mode == vbo_memory) return c->data + offset;
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(offset) * sizeof(float));
}

void switch_array(int on, GLenum array)
{
    if (on)
        OGL_core.glEnableClientState(array);
    else
        OGL_core.glDisableClientState(array);
}

}  // namespace

// Overwrites the whole record without freeing anything, so a stream that still owns chunks must go
// through vbo_stream_free first.
void vbo_stream_init(vbo_stream* s, int floats_per_vertex, int vertices_per_chunk, int storage_mode)
{
    *s = vbo_stream();
    s->floats_per_vertex = floats_per_vertex;
    s->vertices_per_chunk = vertices_per_chunk;
    s->storage_mode = storage_mode;
}

float* vbo_stream_append(vbo_stream* s)
{
    if (!s->current || s->room <= 0) {
        close_chunk(s);
        open_chunk(s);
    }
    // The caller fills floats_per_vertex floats here before the next call on the stream, which may
    // close the chunk and unmap this memory. Buffers are mapped for writing, so the values should
    // not be read back through it.
    float* v = s->write;
    s->write += s->floats_per_vertex;
    --s->room;
    ++s->count;
    ++s->current->count;
    return v;
}

int vbo_stream_count(const vbo_stream* s) { return s->count; }

void vbo_stream_draw(vbo_stream* s, GLenum mode)
{
    // Closing means the next append starts another chunk even if this one had room. The chunks
    // stay on the used list, so a second draw without a reset repeats them.
    close_chunk(s);
    if (!s->used_chunks) return;
    // An offset of -1 marks an attribute the vertices lack. The vertex array itself is not
    // switched here; the caller must have enabled it.
    set_client_arrays(s->normal_offset != -1, s->colour_offset != -1,
                      (s->tex0_offset != -1 ? 1u : 0u) | (s->tex1_offset != -1 ? 2u : 0u));
    // With a buffer still bound, the memory addresses below would be taken as offsets into it.
    if (s->storage_mode == vbo_memory && OGL_caps.vbo_avail) xdl_bind_array_buffer(0);
    const GLsizei stride = static_cast<GLsizei>(s->floats_per_vertex * sizeof(float));
    for (vbo_chunk* c = s->used_chunks; c; c = c->next) {
        // The pointer calls below record the buffer bound at that moment, so binding must come
        // first.
        if (s->storage_mode != vbo_memory) xdl_bind_array_buffer(c->buffer);
        OGL_core.glVertexPointer(s->position_components, GL_FLOAT, stride,
                                 attribute(s, c, s->position_offset < 0 ? 0 : s->position_offset));
        if (s->normal_offset != -1) OGL_core.glNormalPointer(GL_FLOAT, stride, attribute(s, c, s->normal_offset));
        if (s->colour_offset != -1) OGL_core.glColorPointer(4, GL_FLOAT, stride, attribute(s, c, s->colour_offset));
        if (s->tex1_offset != -1) {
            OGL_multitex_procs.glClientActiveTextureARB(GL_TEXTURE1);
            OGL_core.glTexCoordPointer(2, GL_FLOAT, stride, attribute(s, c, s->tex1_offset));
            // Back to unit 0, which the next line and set_client_arrays take for granted.
            OGL_multitex_procs.glClientActiveTextureARB(GL_TEXTURE0);
        }
        if (s->tex0_offset != -1) OGL_core.glTexCoordPointer(2, GL_FLOAT, stride, attribute(s, c, s->tex0_offset));
        // Each chunk is a draw of its own, so no primitive continues into the next. Separate
        // triangles need a chunk size divisible by 3: with 100 vertices, one is left over and not
        // drawn.
        OGL_core.glDrawArrays(mode, 0, c->count);
    }
}

void vbo_stream_read(vbo_stream* s, std::vector<float>& out)
{
    out.clear();
    close_chunk(s);
    std::vector<const vbo_chunk*> chunks;
    for (const vbo_chunk* c = s->used_chunks; c; c = c->next) chunks.push_back(c);
    // Walks the newest-first list backwards to return the vertices in the order they were
    // appended.
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it) {
        const vbo_chunk* c = *it;
        const size_t n = static_cast<size_t>(c->count) * static_cast<size_t>(s->floats_per_vertex);
        const size_t at = out.size();
        out.resize(at + n);
        if (s->storage_mode == vbo_memory) {
            std::copy(c->data, c->data + n, out.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            xdl_bind_array_buffer(c->buffer);
            OGL_caps.glGetBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, static_cast<GLsizeiptr>(n * sizeof(float)),
                                           out.data() + at);
        }
    }
}

void vbo_stream_reset(vbo_stream* s)
{
    close_chunk(s);
    if (s->used_chunks) {
        // Used chunks join the end of the free list, so those already waiting there are taken
        // first.
        vbo_chunk** tail = &s->free_chunks;
        while (*tail) tail = &(*tail)->next;
        *tail = s->used_chunks;
        s->used_chunks = nullptr;
    }
    s->count = 0;
}

void vbo_stream_free(vbo_stream* s)
{
    vbo_stream_reset(s);
    while (vbo_chunk* c = s->free_chunks) {
        s->free_chunks = c->next;
        if (s->storage_mode != vbo_memory && c->buffer) {
            // OpenGL drops the binding of a deleted buffer and may give its name out again; a
            // stale entry would then skip a bind that is needed.
            if (cache.array_buffer == c->buffer) cache.array_buffer = unknown_buffer;
            OGL_caps.glDeleteBuffersARB(1, &c->buffer);
        }
        std::free(c);
    }
}

void set_client_arrays(int normals, int colours, unsigned bits)
{
    // Reduced to 0 or 1, because they are compared with the cached values.
    normals = normals ? 1 : 0;
    colours = colours ? 1 : 0;
    if (normals != cache.normals) switch_array(normals, GL_NORMAL_ARRAY);
    if (colours != cache.colours) switch_array(colours, GL_COLOR_ARRAY);
    int tex0 = (bits & 1u) ? 1 : 0;
    if (tex0 != cache.tex[0]) switch_array(tex0, GL_TEXTURE_COORD_ARRAY);
    bool switched_unit = false;
    // Bit k stands for texture unit k, so bits 5 means units 0 and 2. Only units whose state
    // differs are selected and switched.
    for (int k = 1; k < 8 && k < OGL_caps.max_tex_units; ++k) {
        int on = (bits >> k) & 1u ? 1 : 0;
        if (on == cache.tex[k]) continue;
        OGL_multitex_procs.glClientActiveTextureARB(GL_TEXTURE0 + k);
        switch_array(on, GL_TEXTURE_COORD_ARRAY);
        switched_unit = true;
    }
    if (switched_unit) OGL_multitex_procs.glClientActiveTextureARB(GL_TEXTURE0);
    cache.normals = normals;
    cache.colours = colours;
    for (int k = 0; k < 8; ++k) cache.tex[k] = (bits >> k) & 1u ? 1 : 0;
}

void xdl_bind_array_buffer(GLuint name)
{
    static stat_var binds("num_xdl_bind", 4, 0.0f);
    if (cache.array_buffer == name) return;
    OGL_caps.glBindBufferARB(GL_ARRAY_BUFFER_ARB, name);
    cache.array_buffer = name;
    binds.value += 1.0f;
}

void xdl_bind_element_buffer(GLuint name)
{
    static stat_var binds("num_xdl_bind_ind", 4, 0.0f);
    if (cache.element_buffer == name) return;
    OGL_caps.glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, name);
    cache.element_buffer = name;
    binds.value += 1.0f;
}

// Makes no OpenGL call. It records the arrays as off, so they must really be off at this point,
// while the unknown buffer names force the next bind through.
void xdl_reset_binding_caches()
{
    cache.normals = cache.colours = 0;
    for (int& t : cache.tex) t = 0;
    cache.array_buffer = unknown_buffer;
    cache.element_buffer = unknown_buffer;
}
