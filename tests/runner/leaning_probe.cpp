// A test program whose second test passes only after its first has run in
// the same process: run whole it passes, and its tests run each alone
// (support/test_main.cpp) must not.
#include <gtest/gtest.h>

namespace {
bool set_up_by_the_first = false;
}

TEST(leaning, a_first_that_leaves_a_setting) { set_up_by_the_first = true; }

TEST(leaning, b_second_that_needs_it) { EXPECT_TRUE(set_up_by_the_first); }

TEST(leaning, c_third_that_needs_nothing) { SUCCEED(); }

TEST(leaning, DISABLED_never_run) { FAIL(); }
