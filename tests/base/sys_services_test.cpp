/*
 * Checks small process-wide services through their public calls: clipboard, display modes, planet
 * constants, developer actions, the statistics registry and the stopwatch. Much of the state
 * tested is global, so order matters inside the tests. plat::video_init comes before the clipboard
 * and display calls, and static statistics records can be seen waiting only until
 * stat_registry_live has run. The planet test ends on planet 0, which is what later tests in the
 * same process find.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "base/cmdline.h"
#include "base/sys_services.h"
#include "platform/plat.h"
#include "support/test_support.h"

TEST(Clipboard, TextRoundTripsWithItsTerminator)
{
    ASSERT_TRUE(plat::video_init());
    for (std::string text : {"plain", "two\nlines and \xc3\xa9", ""}) {
        ASSERT_TRUE(clipboard_set_text(text)) << text;
        if (text.empty()) continue;  // an empty clipboard holds no text
        // The size includes the terminating NUL, so "plain" with five characters gives 6.
        EXPECT_EQ(clipboard_size(0), static_cast<int>(text.size() + 1));
        std::string back;
        ASSERT_TRUE(clipboard_get_text(back));
        EXPECT_EQ(back, text);
    }
    // Several texts have been set by now, yet one format exists: setting text again reuses index
    // 0, the index passed to clipboard_size and clipboard_read.
    ASSERT_EQ(clipboard_formats.names.size(), 1u);
    EXPECT_EQ(clipboard_formats.names[0], "text");
    // A block of another size, or a format never registered, is not read.
    char buffer[64];
    ASSERT_TRUE(clipboard_set_text("abc"));
    EXPECT_FALSE(clipboard_read(0, 3, buffer));
    EXPECT_TRUE(clipboard_read(0, 4, buffer));
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(clipboard_size(1), 0);
    EXPECT_FALSE(clipboard_read(1, 4, buffer));
}

TEST(Display, ModesOfMonitorZero)
{
    ASSERT_TRUE(plat::video_init());
    int width = 0, height = 0, bits = 0, refresh = 0;
    ASSERT_TRUE(display_get_mode(0, nullptr, nullptr, &width, &height, &bits, &refresh));
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    monitor_info_t info;
    monitor_info(0, &info);
    EXPECT_EQ(info.right - info.left, width);
    EXPECT_EQ(monitor_info(99, &info), "");
    // A refresh rate no mode offers changes nothing.
    EXPECT_FALSE(display_set_mode(0, width, height, bits, 12345));
    // Null out pointers are accepted for values the caller does not want; here just the width is
    // read back.
    int after = 0;
    display_get_mode(0, nullptr, nullptr, &after, nullptr, nullptr, nullptr);
    EXPECT_EQ(after, width);
}

TEST(Geoid, PlanetsAndTheirDerivedScales)
{
    cmdline_map.clear();  // outside test mode the fatal alert reaches the message box
    geoid_set_planet(1);
    EXPECT_EQ(geoid.planet, 1);
    EXPECT_EQ(geoid.radius, 3396200.0);
    EXPECT_EQ(geoid.mu, 42844999909376.0f);
    // The scale is 60 times the ratio of this radius to planet 0's: 3396200 / 6378145 is about
    // 0.532, giving about 31.95.
    EXPECT_FLOAT_EQ(geoid.deg_scale, static_cast<float>(3396200.0 * 60.0 / 6378145.0));
    // The same planet again does not recompute.
    geoid.radius = 1.0;
    // The radius of 1.0 is a marker: a recomputation would put 3396200 back.
    geoid_set_planet(1);
    EXPECT_EQ(geoid.radius, 1.0);
    geoid_reload_cmd();
    EXPECT_EQ(geoid.planet, 0);
    EXPECT_EQ(geoid.radius, 6378145.0);
    EXPECT_EQ(geoid.mu, 398601184346112.0f);
    EXPECT_EQ(geoid.deg_scale, 60.0f);
    EXPECT_EQ(geoid.mtr_per_deg, 111120.0f);
    EXPECT_EQ(geoid.deg_per_mtr, 1.0f / 111120.0f);
    // EXPECT_EXIT runs the call in a child process, so the exit with code 1 does not end the test
    // run.
    EXPECT_EXIT(geoid_set_planet(2), ::testing::ExitedWithCode(1), "What planet is this\\?");
}

TEST(DevActions, RegisteredBeforeStartUpNewestFirst)
{
    std::set<std::string> labels;
    // Starts above the sequence numbers in use, so the first comparison holds. After that each
    // number must be lower than the one before, which proves newest first.
    int previous = 1 << 30;
    for (dev_action* a = dev_action_list; a; a = a->next) {
        labels.insert(a->label);
        EXPECT_LT(a->sequence, previous);
        previous = a->sequence;
        EXPECT_NE(a->callback, nullptr);
    }
    // The whole set is compared, so an action registered by another unit linked into this test
    // program has to be added here.
    EXPECT_EQ(labels, (std::set<std::string>{"Reload Pixel Shaders...", "Reload geoid", "Dump Memory Info"}));
    EXPECT_EQ(previous, 0);
    dev_actions_live();
    EXPECT_EQ(dev_actions_are_live, 1);
}

TEST(StatRegistry, StaticRecordsWaitUntilTheRegistryIsLive)
{
    if (stat_registry_is_live()) GTEST_SKIP() << "the registry went live in an earlier repeat";
    std::set<std::string> pending;
    for (stat_var* v : stat_registry_pending()) pending.insert(v->name);
    for (const char* n : {"time/thread_sync_wait", "time/wait_workers", "geoid/extended_dsfs",
                          "geoid/override_vis_limit"})
        EXPECT_EQ(pending.count(n), 1u) << n;

    static int bound_int = 3;
    // Static because the registry hands out pointers to the records themselves, which must outlive
    // this test. This one is made before the registry goes live and must still come first in its
    // kind.
    static stat_var early_int(&bound_int, "test/early_int", 77);
    stat_registry_live();
    EXPECT_TRUE(stat_registry_pending().empty());
    static float bound_float = 0.5f;
    static stat_var late_float(&bound_float, "test/late_float", 77);
    static stat_var late_counter("test/late_counter", 77, 4.0f);
    auto kind77 = stat_registry_kind(77);
    ASSERT_EQ(kind77.size(), 3u);
    EXPECT_STREQ(kind77[0]->name, "test/early_int");
    EXPECT_EQ(kind77[0]->int_ptr, &bound_int);
    EXPECT_EQ(kind77[0]->float_ptr, nullptr);
    EXPECT_EQ(kind77[1]->float_ptr, &bound_float);
    EXPECT_EQ(kind77[2]->value, 4.0f);
    // A counter made without a bound variable points float_ptr at its own value.
    EXPECT_EQ(kind77[2]->float_ptr, &late_counter.value);
    std::set<std::string> kind5;
    for (stat_var* v : stat_registry_kind(5)) kind5.insert(v->name);
    // Other units register kind-5 counters of their own; these three must be among them.
    for (const char* n : {"time/wait_workers", "geoid/extended_dsfs", "geoid/override_vis_limit"})
        EXPECT_EQ(kind5.count(n), 1u) << n;
}

TEST(Stopwatch, AddsEachSpanToTheTotal)
{
    stopwatch sw;
    stopwatch_start(&sw);
    plat::sleep_ms(20);
    stopwatch_stop(&sw);
    // Spans are in seconds; the bound sits 1 ms under the 20 ms sleep to allow for timer rounding.
    EXPECT_GE(sw.last, 0.019f);
    EXPECT_LT(sw.last, 1.0f);
    EXPECT_EQ(sw.total, sw.last);
    float first = sw.last;
    plat::sleep_ms(10);  // the stop restarted the watch
    stopwatch_stop(&sw);
    EXPECT_GE(sw.last, 0.009f);
    // The total keeps the first span: about 0.020 and 0.010 make 0.030.
    EXPECT_FLOAT_EQ(sw.total, first + sw.last);
}
