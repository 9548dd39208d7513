// The arithmetic of the pop-up lists, sliders and scroll bars on its own.
#include <gtest/gtest.h>

#include "gui/butn_controls.h"

TEST(control_math, popup_entries_split_at_the_separator)
{
    using list = std::vector<std::string>;
    EXPECT_EQ(BTN_popup_entries("Outside-Inside-Glass", '-'), (list{"Outside", "Inside", "Glass"}));
    EXPECT_EQ(BTN_popup_entries("one-two-", '-'), (list{"one", "two", ""}));
    EXPECT_EQ(BTN_popup_entries("", '-'), (list{""}));
    EXPECT_EQ(BTN_popup_entries("a/b-c", '/'), (list{"a", "b-c"}));
}

TEST(control_math, popup_width_narrows_in_languages_with_long_words)
{
    struct row { float widest; int language; float expected; };
    const row rows[] = {
        {100, 0, 100}, {100, 1, 95}, {100, 2, 90}, {100, 3, 90}, {100, 4, 95},
        {100, 5, 95},  {100, 6, 100}, {100, 7, 100}, {21, 2, 20}, {10, 0, 10},
    };
    for (const row& r : rows)
        EXPECT_FLOAT_EQ(BTN_popup_shown_width(r.widest, r.language), r.expected) << r.language;
}

TEST(control_math, slider_knob_runs_from_the_top_at_min)
{
    // Track 100 to 300: the knob (24 tall) keeps clear of the top arrow
    // (down to 297) and the bottom arrow (up to 101).
    EXPECT_FLOAT_EQ(BTN_slider_knob(100, 300, 0, 100, 0), 285);
    EXPECT_FLOAT_EQ(BTN_slider_knob(100, 300, 0, 100, 100), 113);
    EXPECT_FLOAT_EQ(BTN_slider_knob(100, 300, 0, 100, 50), 199);
    EXPECT_FLOAT_EQ(BTN_slider_knob(100, 300, 0, 100, 150), 113);  // clamped
    EXPECT_FLOAT_EQ(BTN_slider_knob(100, 300, 0, 100, -5), 285);
}

TEST(control_math, slider_drag_maps_mouse_to_value)
{
    // The drag follows the knob: the mouse on the knob's centre keeps the value.
    struct row { float mouse; int expected; };
    const row rows[] = {{285, 0}, {113, 100}, {199, 50}, {200, 49}, {400, 0}, {0, 100}};
    for (const row& r : rows) EXPECT_EQ(BTN_slider_drag_value(100, 300, 0, 100, r.mouse), r.expected) << r.mouse;
    EXPECT_EQ(BTN_slider_drag_value(100, 300, -10, 10, 285), -10);
    for (int v = 0; v <= 100; v += 10)
        EXPECT_EQ(BTN_slider_drag_value(100, 300, 0, 100, BTN_slider_knob(100, 300, 0, 100, v) - 0.001f), v) << v;
}

TEST(control_math, scroll_thumb_travels_between_the_arrows)
{
    // Vertical: the lower arrow reaches 1 point into the track, the upper 3,
    // the thumb's picture 5 beyond its ends; horizontal: 3, 3 and 6.
    struct row { bool vertical; float a0, a1, t0, t1; };
    const row rows[] = {{true, 100, 300, 106, 292}, {false, 100, 300, 109, 291},
                        {true, 100, 110, 105, 105}, {false, 100, 110, 105, 105}};  // too short: the middle
    for (const row& r : rows) {
        float t0 = 0, t1 = 0;
        BTN_scroll_travel(r.vertical, r.a0, r.a1, &t0, &t1);
        EXPECT_FLOAT_EQ(t0, r.t0) << r.vertical << " " << r.a1;
        EXPECT_FLOAT_EQ(t1, r.t1) << r.vertical << " " << r.a1;
    }
}

TEST(control_math, scroll_thumb_length_and_ends)
{
    // Track 100 to 300: a page of half the content is half the track.
    BTN_thumb t = BTN_scroll_thumb(100, 300, 50, 50, 0);
    EXPECT_FLOAT_EQ(t.length, 100);
    EXPECT_EQ(t.lo, 100);
    EXPECT_EQ(t.hi, 200);
    t = BTN_scroll_thumb(100, 300, 50, 50, 50);
    EXPECT_EQ(t.lo, 200);
    EXPECT_EQ(t.hi, 300);
    t = BTN_scroll_thumb(100, 300, 50, 50, 25);
    EXPECT_EQ(t.lo, 150);
    // A tiny page still gets 4 % of the track.
    t = BTN_scroll_thumb(100, 300, 100000, 1, 100000);
    EXPECT_FLOAT_EQ(t.length, 8);
    EXPECT_EQ(t.lo, 292);
    EXPECT_EQ(t.hi, 300);
}

TEST(control_math, scroll_zones_with_higher_zone_winning_on_borders)
{
    const BTN_thumb t = BTN_scroll_thumb(100, 300, 50, 50, 25);  // thumb 150..250
    struct row { float along; int zone; };
    const row rows[] = {{88, -1}, {89, 0}, {95, 0}, {100, 1}, {120, 1}, {150, 2},
                        {200, 2}, {250, 3}, {280, 3}, {300, 4}, {311, 4}, {312, -1}};
    for (const row& r : rows) EXPECT_EQ(BTN_scroll_zone(100, 300, t, r.along), r.zone) << r.along;
}

TEST(control_math, scroll_drag_keeps_an_unmoved_thumb_in_place)
{
    for (int pos = 0; pos <= 37; ++pos) {
        const BTN_thumb t = BTN_scroll_thumb(13, 287, 37, 11, pos);
        EXPECT_EQ(BTN_scroll_drag_pos(13, 287, t, 37, t.lower), pos);
    }
    const BTN_thumb t = BTN_scroll_thumb(100, 300, 50, 50, 0);
    EXPECT_EQ(BTN_scroll_drag_pos(100, 300, t, 50, 50), 0);    // below the track
    EXPECT_EQ(BTN_scroll_drag_pos(100, 300, t, 50, 260), 50);  // above it
    EXPECT_EQ(BTN_scroll_drag_pos(100, 300, t, 50, 150), 25);
}
