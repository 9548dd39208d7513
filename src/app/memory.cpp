/*
 * Holds back one block of heap at start and frees it when an allocation first fails, so that the
 * retry can succeed; the flagged allocation leaves the reserve alone and only records its failure.
 */
#include "app/memory.h"

#include <cstdlib>

#include "app/alert.h"

namespace {
void* g_reserve = nullptr;
bool g_reserve_used = false;
}

bool memory_alloc_failed = false;

namespace {
constexpr size_t scratch_bytes = 2048u * 2048u * 4u;
unsigned char g_scratch[scratch_bytes];  // untouched pages cost nothing
}  // namespace
scratch_image_t scratch_image = {g_scratch, 0, 0, scratch_bytes};

void* malloc_flagged(size_t bytes)
{
    // malloc may return null for zero bytes, so one is asked for and null means failure alone.
    void* p = std::malloc(bytes ? bytes : 1);
    if (!p) memory_alloc_failed = true;
    return p;
}

bool reserve_was_used() { return g_reserve_used; }

void memory_reserve_init()
{
    if (!g_reserve) g_reserve = std::malloc(memory_reserve_bytes);
}

void* malloc_with_reserve(size_t bytes)
{
    void* p = std::malloc(bytes);
    if (!p && g_reserve) {
        std::free(g_reserve);
        g_reserve = nullptr;
        g_reserve_used = true;
        p = std::malloc(bytes);
    }
    if (!p)
        alert_box(0, "Out of memory!", "Aviona could not allocate the memory it needs.", "", "", 3, "malloc_with_reserve",
                  0);
    return p;
}
