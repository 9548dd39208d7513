// The emergency memory reserve: allocations that must not fail go through
// malloc_with_reserve, which gives the reserve back once when memory runs
// short; an allocation that fails for good is the fatal out-of-memory alert.
// Also the memory report "MemoryLog.txt".
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr size_t memory_reserve_bytes = 78643200;  // 75 MiB

struct memory_state_t {
    std::atomic<void*> reserve{nullptr};
    int memory_short = 0;  // set when the reserve is given back or malloc_flagged fails; never cleared
    int first_dump = 1;    // cleared by the first memory_dump of the run
};
extern memory_state_t memory_state;

void memory_reserve_init();
// Gives the reserve back; true for the one caller that actually freed it.
bool memory_reserve_release();
void reserve_new_handler();
void* malloc_with_reserve(size_t bytes);
void* malloc_flagged(size_t bytes);
bool reserve_was_used();
[[noreturn]] void out_of_memory();

// For tests: the next count allocations through malloc_with_reserve and
// malloc_flagged fail as if memory were exhausted.
void memory_inject_failures(int count);

// A byte count as a number and a letter: 1433 is 1433 B, 1434 is 1 K.
uint64_t scale_bytes(uint64_t count);
char byte_unit(uint64_t count);

void memory_dump(const char* who);
void dump_memory_action();
// Writes the report and closes the stream (unless it is the standard output).
void memory_report(FILE* stream);

struct heap_report_totals {
    uint64_t total_size = 0, total_free = 0, total_uncommitted = 0, total_used = 0, total_overhead = 0;
    uint64_t biggest_uncommitted = 0, biggest_free = 0;
};
// Reports the run-time heap (its lines only when stream is not null) and
// returns its totals.
heap_report_totals heap_report(FILE* stream);
