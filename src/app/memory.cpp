#include "app/memory.h"

#include <cstdlib>

#include "app/alert.h"

namespace {
void* g_reserve = nullptr;
}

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
        p = std::malloc(bytes);
    }
    if (!p)
        alert_box(0, "Out of memory!", "Aviona could not allocate the memory it needs.", "", "", 3, "malloc_with_reserve",
                  0);
    return p;
}
