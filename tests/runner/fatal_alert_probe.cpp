// A test program whose one test ends in a fatal alert outside a death test:
// the test program ends there, failed and naming the test, and what the
// test made in its folder goes all the same.
#include <gtest/gtest.h>

#include "base/alert.h"
#include "support/test_support.h"

namespace {
TEST(fatal_alert_probe, ends_the_program)
{
    temp_folder dir;
    dir.write("made/by/the/test.txt", "kept until the end");
    alert_box(0, "fatal", "", "", "", 3, "fatal_alert_probe.cpp", 1);
    ADD_FAILURE() << "the fatal alert returned";
}
}  // namespace
