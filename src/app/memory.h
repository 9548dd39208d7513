// The emergency memory reserve: allocations that must not fail go through
// malloc_with_reserve, which gives the reserve back once when memory runs short.
#pragma once

#include <cstddef>

constexpr size_t memory_reserve_bytes = 75u * 1024u * 1024u;

void memory_reserve_init();
void* malloc_with_reserve(size_t bytes);
// An allocation that may fail: null on failure, which is remembered in
// memory_alloc_failed.  Freed with the plain free.
void* malloc_flagged(size_t bytes);
extern bool memory_alloc_failed;
// True once the reserve has been given back to the heap.
bool reserve_was_used();

// The shared pixel buffer of the program (16 MiB: 2048 x 2048 RGBA).
// Callers fill it and set width and height before they create a texture
// whose name begins "scratch_array" from it; nobody frees it.
struct scratch_image_t {
    unsigned char* pixels;
    int width;
    int height;
    size_t capacity;  // bytes
};
extern scratch_image_t scratch_image;
