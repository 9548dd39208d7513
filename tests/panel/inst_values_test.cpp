// The value functions of the generic instruments: key-frame mapping and
// its curves, wrapping, the nearest key frame, the frequency steppers and
// the preview values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "panel/inst_values.h"
#include "panel/pnl_inst.h"

namespace {
// Every curve is 1, a straight line; tests that need another curve or a broken number set it
// afterwards. The list is not checked against the array size, so it must stay within
// inst_max_key_frames.
pnl_inst with_frames(std::initializer_list<std::pair<float, float>> frames, uint8_t flags = 0)
{
    pnl_inst inst;
    pnl_inst_init(inst);
    int i = 0;
    for (auto [in, out] : frames) {
        inst.key_frame_input[i] = in;
        inst.key_frame_output[i] = out;
        inst.key_frame_curve[i] = 1;
        ++i;
    }
    inst.key_frame_count = i;
    inst.flags = flags;
    return inst;
}

TEST(KeyFrameMap, MapsInterpolatesExtrapolatesAndWraps)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    pnl_inst curved = with_frames({{0, 0}, {10, 100}});
    curved.key_frame_curve[0] = 2;
    pnl_inst bad = with_frames({{0, 0}, {10, 100}});
    bad.key_frame_output[1] = nan;
    pnl_inst bad_curve = with_frames({{0, 0}, {10, 100}});
    bad_curve.key_frame_curve[0] = std::numeric_limits<float>::infinity();
    // Wrap top takes whole spans off: 370 - 360 = 10, and 10 / 360 * 36 = 1, while 720 lands on
    // the top, 360, and gives 36 rather than 0. Curve 2 at the middle gives 0.5 squared, so 25. A
    // key frame or curve that is not finite leaves the input as the result. With unordered frames
    // 7 lies both in 0 to 10 and in 10 to 5, and the first segment wins.
    const struct {
        const char* what;
        pnl_inst inst;
        float x, expected;
    } cases[] = {
        {"inside", with_frames({{0, 0}, {10, 100}}), 5, 50},
        {"above the range", with_frames({{0, 0}, {10, 100}}), 15, 150},
        {"below the range", with_frames({{0, 0}, {10, 100}}), -5, -50},
        {"on a key frame", with_frames({{0, 0}, {10, 100}}), 10, 100},
        {"curve 2", curved, 5, 25},
        {"wrap top", with_frames({{0, 0}, {360, 36}}, inst_flag_kf_wrap_top), 370, 1},
        {"wrap top at a whole turn", with_frames({{0, 0}, {360, 36}}, inst_flag_kf_wrap_top), 720, 36},
        {"no wrap extrapolates", with_frames({{0, 0}, {360, 36}}), 370, 37},
        {"wrap bottom", with_frames({{0, 0}, {360, 36}}, inst_flag_kf_wrap_bottom), -10, 35},
        {"wrap bottom leaves the top alone", with_frames({{0, 0}, {360, 36}}, inst_flag_kf_wrap_bottom), 370, 37},
        {"NaN key frame", bad, 5, 5},
        {"infinite curve", bad_curve, 7, 7},
        {"one key frame", with_frames({{3, 42}}), -1000, 42},
        {"no key frames", with_frames({}), 17, 17},
        {"descending segment", with_frames({{10, 100}, {0, 0}}), 2.5f, 25},
        {"unordered: the first matching segment", with_frames({{0, 0}, {10, 10}, {5, 50}, {20, 20}}), 7, 7},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(key_frame_map(c.inst, c.x), c.expected) << c.what;
}

TEST(KeyFrameMap, HugeInputsWrapInOneStep)
{
    // A loop of whole spans would never end on these.
    pnl_inst inst = with_frames({{0, 0}, {360, 360}}, inst_flag_kf_wrap_top | inst_flag_kf_wrap_bottom);
    const float up = key_frame_map(inst, 1e30f), down = key_frame_map(inst, -1e30f);
    // Floats near 1e30 lie much further apart than 360, so which point of the range the value
    // wraps to says nothing; the range alone is checked.
    EXPECT_GE(up, 0);
    EXPECT_LE(up, 360);
    EXPECT_GE(down, 0);
    EXPECT_LE(down, 360);
    // An empty range (all inputs equal) leaves the value unchanged.
    pnl_inst flat = with_frames({{5, 1}, {5, 3}}, inst_flag_kf_wrap_top);
    EXPECT_FLOAT_EQ(key_frame_map(flat, 1e30f), 2);  // beyond a vertical segment: its middle
}

TEST(InstInterp, StaysBetweenItsEnds)
{
    EXPECT_FLOAT_EQ(inst_interp(3, 10, 3, 20, 3, 1), 15);  // vertical, linear
    // On a vertical segment the position counts as one half, so curve 2 goes 0.5 squared = 0.25 of
    // the way from 10 to 20.
    EXPECT_FLOAT_EQ(inst_interp(3, 10, 3, 20, 3, 2), 10 + 10 * 0.25f);
    // The x values reach far outside 0 to 1, where the result must be held at an end. A negative
    // position raised to 0.5 would be NaN, which fails both comparisons.
    for (float x : {-100.0f, -1.0f, 0.0f, 0.3f, 1.0f, 7.0f, 1e9f})
        for (float curve : {0.5f, 1.0f, 3.0f}) {
            const float y = inst_interp(0, 20, 1, -5, x, curve);
            EXPECT_GE(y, -5) << x << " " << curve;
            EXPECT_LE(y, 20) << x << " " << curve;
        }
}

TEST(KeyFrames, OrderAndNearestInput)
{
    EXPECT_EQ(key_frames_unordered(with_frames({{0, 0}, {1, 0}, {2, 0}})), 0);
    // Equal neighbours count as unordered: the inputs must strictly ascend.
    EXPECT_EQ(key_frames_unordered(with_frames({{0, 0}, {1, 0}, {1, 0}})), 1);
    EXPECT_EQ(key_frames_unordered(with_frames({{3, 0}})), 0);
    const pnl_inst inst = with_frames({{0, 0}, {10, 0}, {4, 0}, {6, 0}});
    EXPECT_FLOAT_EQ(key_frame_nearest_input(inst, 5), 4);  // tie: the earlier key frame
    EXPECT_FLOAT_EQ(key_frame_nearest_input(inst, 9), 10);
    EXPECT_FLOAT_EQ(key_frame_nearest_input(with_frames({}), 9), 9);
}

TEST(FrequencySteppers, StepDigitsAndFractions)
{
    struct step {
        // The arguments are the value, the step and the kind of digit. For nav and com, kind 1
        // turns the megahertz and kind 2 the fraction, and neither carries into the other: 11795
        // goes to 10895, then the fraction 95 wraps to 00 and gives 10800. Com fractions move by
        // 25 kHz with the last digit cut, hence 00, 02, 05, 07, 10.
        void (*fn)(int&, int, int);
        int step, kind, expected;
    };
    const struct {
        const char* what;
        int start;
        std::vector<step> steps;
    } cases[] = {
        {"nav megahertz wrap, then fraction wrap", 11795,
         {{freq_step_nav, 1, 1, 10895}, {freq_step_nav, 1, 2, 10800}}},
        {"nav down below 108", 10800, {{freq_step_nav, -1, 1, 11700}, {freq_step_nav, -1, 2, 11795}}},
        {"nav rounds the fraction", 11012, {{freq_step_nav, 0, 0, 11010}}},
        {"com fraction", 11800,
         {{freq_step_com, 1, 2, 11802},
          {freq_step_com, 1, 2, 11805},
          {freq_step_com, 1, 2, 11807},
          {freq_step_com, 1, 2, 11810},
          {freq_step_com, -1, 2, 11807}}},
        {"com megahertz wraps", 13690, {{freq_step_com, 1, 1, 11890}, {freq_step_com, -1, 1, 13690}}},
        {"com 99 becomes 0", 11897, {{freq_step_com, 1, 2, 11800}}},
        {"xpdr units wrap in octal", 7777, {{freq_step_xpdr, 1, 4, 7770}, {freq_step_xpdr, 1, 1, 770}}},
        {"adf digits without carry", 399, {{freq_step_adf, 1, 3, 390}, {freq_step_adf, -1, 1, 290}}},
        {"adf drops a thousands digit", 1234, {{freq_step_adf, 0, 9, 234}}},
    };
    for (const auto& c : cases) {
        // The value is carried from step to step, so each expected number is also the start of the
        // next step.
        int f = c.start;
        for (const step& s : c.steps) {
            s.fn(f, s.step, s.kind);
            EXPECT_EQ(f, s.expected) << c.what;
        }
    }
}

TEST(PreviewValues, GetDoesNotInsertSetAndFindDo)
{
    preview_dataref_values.clear();
    EXPECT_FLOAT_EQ(preview_dataref_get("sim/none"), 0);
    // A get of a missing name answers 0 and leaves no entry, while find_or_insert below answers 0
    // and does. The map outlives the test, so it is cleared at both ends.
    EXPECT_TRUE(preview_dataref_values.empty());
    preview_dataref_set("sim/a", 2.5f);
    EXPECT_FLOAT_EQ(preview_dataref_get("sim/a"), 2.5f);
    EXPECT_FLOAT_EQ(preview_dataref_find_or_insert("sim/b"), 0);
    EXPECT_EQ(preview_dataref_values.count("sim/b"), 1u);
    preview_dataref_values.clear();
}
}  // namespace
