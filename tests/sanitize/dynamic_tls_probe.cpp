// Run under the sanitizer build's settings: a thread-local block of a library
// opened at run time that starts 16 bytes past a page boundary must not break
// the leak check at exit.
//
// The address sanitizer of this compiler guesses the size of such a block
// from the 16 bytes in front of it, a header an old C library wrote there.
// Today those bytes are the sanitizer's own chunk header, so the guessed range
// starts at a small number (the allocation's stack id) and the leak check's
// tracer faults reading it ("Tracer caught signal 11: addr=0x..."), which
// ends a test that passed with status 1.  Whether a block lands there depends
// on the order of allocations, so in the suite it happened rarely; this probe
// puts it there on purpose.
//
// Exit status: 0 when the block was placed and the process ended cleanly;
// 3 when the allocator did not place the block as intended (the probe proves
// nothing then); the sanitizer's own status when its check fails.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// Kept reachable so the leak check has nothing to report.
void* kept[1 << 16];
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: dynamic_tls_probe <library>\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    if (!library) {
        std::fprintf(stderr, "dlopen: %s\n", dlerror());
        return 2;
    }
    auto touch = reinterpret_cast<long* (*)()>(dlsym(library, "dynamic_tls_probe_touch"));
    if (!touch) return 2;

    // Small allocations of one size come from the same run of equal chunks;
    // take them until the next one would start 16 bytes into a page, where
    // the first access below makes the C library allocate the block.
    std::uintptr_t previous = 0;
    for (int n = 0; n < (1 << 16); ++n) {
        void* p = std::malloc(16);
        kept[n] = p;
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t step = at - previous;
        previous = at;
        if (n > 2 && (at + step) % 4096 == 16) break;
    }
    const long* block = touch();
    const unsigned long offset = reinterpret_cast<std::uintptr_t>(block) % 4096;
    std::printf("thread-local block at page offset %lu\n", offset);
    std::fflush(stdout);
    return offset == 16 ? 0 : 3;
}
