/*
 * Maps instrument inputs to outputs through key frames and steps radio frequencies, beside one
 * global map of preview values shared by its accessors. Key-frame mapping checks the frames, tries
 * an exact input match, wraps, then interpolates inside a segment or extends an end segment in a
 * straight line. The steppers split the integer into parts, change the part chosen by kind, and
 * join the parts in place without a carry between them. Apart from the map, no state outlives a
 * call.
 */
#include "panel/inst_values.h"

#include <cmath>

#include "panel/pnl_inst.h"

std::map<std::string, float> preview_dataref_values;

float preview_dataref_get(const std::string& name)
{
    auto found = preview_dataref_values.find(name);
    return found == preview_dataref_values.end() ? 0.0f : found->second;
}

void preview_dataref_set(const std::string& name, float value) { preview_dataref_values[name] = value; }

float preview_dataref_find_or_insert(const std::string& name) { return preview_dataref_values[name]; }

float inst_interp(float x1, float y1, float x2, float y2, float x, float curve)
{
    double a = x1, b = y1, c = x2, d = y2, v = x;
    double y;
    if (curve == 1.0f) {
        y = a == c ? (b + d) / 2 : (d - b) / (c - a) * (v - a) + b;
    } else {
        double t = a == c ? 0.5 : (v - a) / (c - a);
        if (!(t > 0)) t = 0;  // NaN too
        if (t > 1) t = 1;
        // The zero test matters because pow(0, 0) is 1 and a negative curve gives infinity. From
        // (0, 0) to (10, 100) with curve 2, x = 5 gives t = 0.5 and y = 25.
        y = b + (d - b) * (t == 0 ? 0.0 : std::pow(t, static_cast<double>(curve)));
    }
    double lo = b < d ? b : d, hi = b < d ? d : b;
    if (y < lo) y = lo;
    if (y > hi) y = hi;
    return static_cast<float>(y);
}

namespace {
// Unlike inst_interp the result is not clamped, so it can extend past both points; equal x values
// give the mean.
float line_through(float xa, float ya, float xb, float yb, float x)
{
    if (xa == xb) return (ya + yb) / 2;
    return (yb - ya) / (xb - xa) * (x - xa) + ya;
}
}  // namespace

float key_frame_map(const pnl_inst& inst, float x)
{
    int n = inst.key_frame_count;
    if (n < 0) n = 0;
    if (n > inst_max_key_frames) n = inst_max_key_frames;
    const float* in = inst.key_frame_input;
    const float* out = inst.key_frame_output;
    const float* curve = inst.key_frame_curve;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(in[i]) || !std::isfinite(out[i])) return x;
        // The last frame's curve is not checked, since no segment starts there.
        if (i < n - 1 && !std::isfinite(curve[i])) return x;
    }
    if (n == 0) return x;
    if (n == 1) return out[0];
    float lo = in[0], hi = in[0];
    for (int i = 1; i < n; ++i) {
        if (in[i] < lo) lo = in[i];
        if (in[i] > hi) hi = in[i];
    }
    // Tried before wrapping, so an input exactly on a frame keeps that frame's output; among
    // duplicates the first wins.
    for (int i = 0; i < n; ++i)
        if (in[i] == x) return out[i];
    // Wrapping into the range takes one remainder, so a huge input costs
    // no more than a small one.
    if (hi > lo && std::isfinite(x)) {
        float span = hi - lo;
        bool wrap_low = (inst.flags & inst_flag_kf_wrap_bottom) && x < lo;
        bool wrap_high = (inst.flags & inst_flag_kf_wrap_top) && x > hi;
        if (wrap_low || wrap_high) {
            // fmod keeps the sign of x - lo. With inputs 0 to 360, 370 becomes 10 and -10 becomes
            // 350; whole multiples land on the end they passed, so 720 gives 360 and -360 gives 0.
            float r = std::fmod(x - lo, span);
            if (x > hi) {
                x = r == 0 ? hi : lo + r;
            } else {
                x = r == 0 ? lo : lo + r + span;
            }
            if (x < lo) x = lo;
            if (x > hi) x = hi;
        }
    }
    for (int i = 0; i + 1 < n; ++i) {
        if (in[i] <= x && x <= in[i + 1]) return inst_interp(in[i], out[i], in[i + 1], out[i + 1], x, curve[i]);
        // A descending pair is swapped, so the curve is still applied from the lower input upward.
        if (in[i + 1] <= x && x <= in[i]) return inst_interp(in[i + 1], out[i + 1], in[i], out[i], x, curve[i]);
    }
    if (x < lo) return line_through(in[0], out[0], in[1], out[1], x);
    if (x > hi) return line_through(in[n - 2], out[n - 2], in[n - 1], out[n - 1], x);
    return x;
}

int key_frames_unordered(const pnl_inst& inst)
{
    for (int i = 1; i < inst.key_frame_count && i < inst_max_key_frames; ++i)
        if (inst.key_frame_input[i] <= inst.key_frame_input[i - 1]) return 1;
    return 0;
}

float key_frame_nearest_input(const pnl_inst& inst, float x)
{
    // A frame 9.9e9 or more away from x is not chosen; if none is nearer, x comes back.
    float best = 9.9e9f, result = x;
    for (int i = 0; i < inst.key_frame_count && i < inst_max_key_frames; ++i) {
        float d = std::fabs(x - inst.key_frame_input[i]);
        if (d < best) {
            best = d;
            result = inst.key_frame_input[i];
        }
    }
    return result;
}

namespace {
int wrap_mod(int v, int size)
{
    // The C++ remainder takes the sign of v: -1 % 10 is -1, which becomes 9.
    int r = v % size;
    return r < 0 ? r + size : r;
}

int round_to_5(int f)
{
    int q = f >= 0 ? (f * 2 + 5) / 10 : -((-f * 2 + 5) / 10);
    return q * 5;
}
}  // namespace

void freq_step_nav(int& freq, int step, int kind)
{
    int m = freq / 100, f = freq % 100;
    if (kind == 1) {
        m += step;
        // Whole megahertz stay within 108 to 117: 107 becomes 117 and 118 becomes 108.
        if (m < 108) m = 117 - wrap_mod(107 - m, 10);
        if (m > 117) m = wrap_mod(m - 118, 10) + 108;
    } else if (kind == 2) {
        f = wrap_mod(f + (step >= 0 ? 5 : -5), 100);
    }
    // Rounding can reach 100 (98 does), which wraps to 0 and leaves the megahertz alone.
    f = wrap_mod(round_to_5(f), 100);
    freq = m * 100 + f;
}

void freq_step_com(int& freq, int step, int kind)
{
    int m = freq / 100, f = freq % 100;
    if (kind == 1) {
        m += step;
        if (m < 118) m = 136 - wrap_mod(117 - m, 19);
        if (m > 136) m = wrap_mod(m - 137, 19) + 118;
    } else if (kind == 2) {
        f = wrap_mod(f + (step >= 0 ? 2 : -2), 100);
    }
    // Keeps the last digit at 0, 2, 5 or 7, so steps of 2 upward run 00, 02, 05, 07, 10.
    switch (wrap_mod(f, 10)) {
    case 1: case 3: case 6: case 8: f -= 1; break;
    case 4: case 9: f += 1; break;
    default: break;
    }
    f = wrap_mod(f, 100);
    freq = m * 100 + f;
}

void freq_step_adf(int& freq, int step, int kind)
{
    int d[3] = {wrap_mod(freq / 100, 10), wrap_mod(freq / 10, 10), wrap_mod(freq, 10)};
    if (kind >= 1 && kind <= 3) d[kind - 1] = wrap_mod(d[kind - 1] + step, 10);
    freq = d[0] * 100 + d[1] * 10 + d[2];
}

void freq_step_xpdr(int& freq, int step, int kind)
{
    int d[4] = {wrap_mod(freq / 1000, 10), wrap_mod(freq / 100, 10), wrap_mod(freq / 10, 10), wrap_mod(freq, 10)};
    // Only the stepped digit wraps at 8: 7700 with kind 1 and step 1 becomes 700, that is 0700.
    if (kind >= 1 && kind <= 4) d[kind - 1] = wrap_mod(d[kind - 1] + step, 8);
    freq = d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3];
}
