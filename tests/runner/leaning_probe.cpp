// A test program whose second test passes only after its first has run in
// the same process: run whole it passes, and its tests run each alone
// (support/test_main.cpp) must not.  Besides, two tests whose names no
// filter singles out: each alone, one runs no test and the other runs two,
// and neither may pass for having run alone.
#include <gtest/gtest.h>

namespace {
bool set_up_by_the_first = false;

class passes : public testing::Test {
public:
    void TestBody() override { SUCCEED(); }
};

// "odd.a-b" as a filter takes "odd.a" but not "b": no test.  "odd.c?"
// takes itself and "odd.cd".
const bool odd_names_registered = [] {
    for (const char* name : {"a-b", "c?", "cd"})
        testing::RegisterTest("odd", name, nullptr, nullptr, __FILE__, __LINE__,
                              []() -> testing::Test* { return new passes; });
    return true;
}();
}  // namespace

TEST(leaning, a_first_that_leaves_a_setting) { set_up_by_the_first = true; }

TEST(leaning, b_second_that_needs_it) { EXPECT_TRUE(set_up_by_the_first); }

TEST(leaning, c_third_that_needs_nothing) { SUCCEED(); }

TEST(leaning, DISABLED_never_run) { FAIL(); }
