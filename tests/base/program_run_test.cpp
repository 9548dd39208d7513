// A run of the program: what it tells once in a run, and state that lasts
// for a run, start again in a new run.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/file_ops.h"
#include "base/program_run.h"
#include "support/test_support.h"

namespace {

TEST(program_run, what_is_told_once_and_what_lasts_for_a_run_start_again_in_a_new_run)
{
    once_per_run told;
    per_run<std::vector<int>> seen(std::vector<int>{7});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_TRUE(told.first_time());
        EXPECT_FALSE(told.first_time());
        EXPECT_EQ(seen.get(), std::vector<int>{7});
        seen.get().push_back(8);
        EXPECT_EQ(seen.get(), (std::vector<int>{7, 8}));
        start_new_run();
    }
}

// Asked from several threads at once, the first time of a run is one call's.
TEST(program_run, once_per_run_is_first_for_one_thread_only)
{
    once_per_run told;
    std::vector<int> first(8, 0);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < first.size(); ++i)
        threads.emplace_back([&, i] { first[i] = told.first_time() ? 1 : 0; });
    for (std::thread& t : threads) t.join();
    int firsts = 0;
    for (int f : first) firsts += f;
    EXPECT_EQ(firsts, 1);
}

class program_run_log : public root_folder_test {};

// The word that leftovers stay where leases are not granted: once a run,
// however many saves find such files, and once more in the next run.
TEST_F(program_run_log, the_unleased_leftovers_are_told_once_in_each_run)
{
    plat::leftover_sweep sweep;
    sweep.unleased = {dir.path() + "plane.acf.0000000000b1.tmp"};
    auto times_told = [&] {
        const std::string log = log_text();
        int n = 0;
        for (size_t at = log.find("grants no leases"); at != std::string::npos; at = log.find("grants no leases", at + 1))
            ++n;
        return n;
    };
    log_leftover_sweep(dir.path() + "plane.acf", sweep);
    log_leftover_sweep(dir.path() + "plane.acf", sweep);
    EXPECT_EQ(times_told(), 1);
    start_new_run();
    log_leftover_sweep(dir.path() + "plane.acf", sweep);
    log_leftover_sweep(dir.path() + "plane.acf", sweep);
    EXPECT_EQ(times_told(), 2);
}

}  // namespace
