/*
 * Counts runs from 1; a mark of 0 matches none.
 */
#include "base/program_run.h"

namespace {
std::atomic<unsigned> run_number{1};
}  // namespace

unsigned current_run() { return run_number.load(); }

void start_new_run() { ++run_number; }
