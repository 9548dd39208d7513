// The arithmetic of the pop-up lists, sliders and scroll bars.
#include <algorithm>
#include <cmath>

#include "gui/butn_controls.h"

std::vector<std::string> BTN_popup_entries(const std::string& items, char separator)
{
    std::vector<std::string> entries(1);
    for (char c : items) {
        if (c == separator)
            entries.emplace_back();
        else
            entries.back() += c;
    }
    return entries;
}

float BTN_popup_shown_width(float widest, int language)
{
    // Languages: 1 French, 2 German, 3 Russian, 4 Italian, 5 Spanish.
    switch (language) {
    case 1:
    case 4:
    case 5:
        return std::max(20.0f, widest * 0.95f);
    case 2:
    case 3:
        return std::max(20.0f, widest * 0.9f);
    default:
        return widest;
    }
}

// The knob (24 points tall) runs between the arrows: the top arrow reaches
// down to y_top - 3 and the bottom arrow up to y_bottom + 1, so the knob's
// centre keeps 12 points clear of both.
float BTN_slider_knob(float y_bottom, float y_top, int min, int max, int value)
{
    const float top = y_top - 15.0f, bottom = y_bottom + 13.0f;
    if (max <= min) return top;
    float t = static_cast<float>(value - min) / static_cast<float>(max - min);
    t = std::clamp(t, 0.0f, 1.0f);
    return top + (bottom - top) * t;
}

// The drag follows the knob's own travel, so the knob stays under the mouse.
int BTN_slider_drag_value(float y_bottom, float y_top, int min, int max, float mouse_y)
{
    const float top = y_top - 15.0f, bottom = y_bottom + 13.0f;
    if (max <= min || top == bottom) return min;
    const float v = static_cast<float>(min) + (mouse_y - top) / (bottom - top) * static_cast<float>(max - min);
    const int value = static_cast<int>(v);
    return std::clamp(value, min, max);
}

void BTN_scroll_travel(bool vertical, float a0, float a1, float* t0, float* t1)
{
    // The arrows reach into the track: the upper (right) one 3 points, the
    // lower one 1 point (the left one 3); the thumb's picture reaches 5
    // points (6 across a horizontal bar) beyond its ends.
    const float low = vertical ? 1.0f + 5.0f : 3.0f + 6.0f;
    const float high = vertical ? 3.0f + 5.0f : 3.0f + 6.0f;
    *t0 = a0 + low;
    *t1 = a1 - high;
    if (*t1 < *t0) *t0 = *t1 = (a0 + a1) / 2;
}

BTN_thumb BTN_scroll_thumb(float a0, float a1, int range, int page, int pos)
{
    BTN_thumb t;
    const float track = a1 - a0;
    const float share = range + page > 0 ? static_cast<float>(page) / static_cast<float>(range + page) : 1.0f;
    t.length = std::max(share * track, 0.04f * track);
    const float f = range > 0 ? static_cast<float>(std::clamp(pos, 0, range)) / static_cast<float>(range) : 0.0f;
    t.lower = a0 + f * (track - t.length);
    const float upper = t.lower + t.length;
    const int lo_bound = static_cast<int>(std::lround(a0)), hi_bound = static_cast<int>(std::lround(a1));
    t.lo = std::clamp(static_cast<int>(std::lround(t.lower)), lo_bound, hi_bound);
    t.hi = std::clamp(static_cast<int>(std::lround(upper)), lo_bound, hi_bound);
    return t;
}

int BTN_scroll_zone(float a0, float a1, const BTN_thumb& thumb, float along)
{
    int zone = -1;
    if (along >= a0 - 11.0f && along <= a0) zone = 0;
    if (along >= a0 && along <= thumb.lo) zone = 1;
    if (along >= thumb.lo && along <= thumb.hi) zone = 2;
    if (along >= thumb.hi && along <= a1) zone = 3;
    if (along >= a1 && along <= a1 + 11.0f) zone = 4;
    return zone;
}

int BTN_scroll_drag_pos(float a0, float a1, const BTN_thumb& thumb, int range, float lower)
{
    const float span = a1 - thumb.length - a0;
    if (range <= 0) return 0;
    if (span <= 0) return 0;
    // A small allowance so that a thumb pressed and not moved keeps its
    // position despite the float round trip.
    const float p = (lower - a0) / span * static_cast<float>(range) + 1e-3f;
    return std::clamp(static_cast<int>(p), 0, range);
}
