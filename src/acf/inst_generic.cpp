/*
 * Draws one generic instrument for the panel canvas and plays mouse clicks on a local copy of its
 * value. draw_generic_instrument takes the slot from inst_draw_ctx, gets a raw value from
 * generic_preview_value, maps it through the key frames to m, and hands m with its output range to
 * the branch for the instrument's type. A clicked value is recomputed in the next frame, while
 * press_latch in the slot's inst_tex_cache entry carries a hold or drag across frames. The helpers
 * share ui_mouse and requested_cursor, so the order of hit test, cursor override and restore
 * matters.
 */
#include "acf/inst_generic.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <string>

#include "acf/acf_struct.h"
#include "acf/inst_draw_ctx.h"
#include "acf/inst_draw_prims.h"
#include "acf/inst_images.h"
#include "base/app_state.h"
#include "base/frame_clock.h"
#include "base/hl_math.h"
#include "base/pref.h"
#include "gui/butn.h"
#include "panel/pnl_inst.h"

namespace {
constexpr double deg = 3.14159265358979323846 / 180.0;

// The animation's triangle wave: 0 to 1 and back in four seconds.
float animation_phase()
{
    // One turn of t takes four seconds: at 1 s f is 0.5, at 2 s it peaks at 1, and at 3 s the raw
    // 1.5 is folded back to 0.5.
    const double t = frame_clock.seconds_since_start * 0.25;
    double f = 2 * (t - std::floor(t));
    if (f > 1) f = 2 - f;
    return static_cast<float>(f);
}

// Converting NaN or an out-of-range float to int is undefined, so NaN becomes 0 and large values
// stop at 2147483520, the largest float below 2^31. That also leaves room for the callers to add a
// step without overflow.
int to_int(float v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return 2147483520;
    if (v <= -2147483520.0f) return -2147483520;
    return static_cast<int>(v);
}

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// v wrapped into lo..hi by whole spans, in one step; unchanged for an
// empty span.
float wrap_span(float v, float lo, float hi)
{
    const float span = hi - lo;
    // The negated test also catches a NaN span. Infinite values are returned as they are, because
    // fmod would turn them into NaN.
    if (!(span > 0) || !std::isfinite(v)) return v;
    if (v < lo || v > hi) {
        // With 0..360, 370 becomes 10; for -10 fmod keeps the sign and gives -10, so one span is
        // added to reach 350. A value equal to hi is within range and stays hi.
        float r = std::fmod(v - lo, span);
        if (r < 0) r += span;
        v = lo + r;
    }
    return v;
}

// Distance of the mouse from the content origin, before any scaling. Code comparing it with
// instrument units has to bring in inst_draw_ctx.scale, as the LEFT_RIGHT and UP_DOWN zones do.
float mouse_rel_x() { return ui_mouse.x - window_record.content_x; }
float mouse_rel_y() { return ui_mouse.y - window_record.content_y; }

// Snapshot of the left button flags and the cursor. In a dead centre clear() hides the button from
// the zone code, and restore() must run before the helper returns, or later instruments would miss
// the click.
struct mouse_flags {
    int pressed, held, held_quarter, cursor;
    mouse_flags()
        : pressed(ui_mouse.pressed[0]), held(ui_mouse.held[0]), held_quarter(ui_mouse.held_quarter[0]),
          cursor(requested_cursor)
    {
    }
    void clear() { ui_mouse.pressed[0] = ui_mouse.held[0] = ui_mouse.held_quarter[0] = 0; }
    void restore(bool cursor_too)
    {
        ui_mouse.pressed[0] = pressed;
        ui_mouse.held[0] = held;
        ui_mouse.held_quarter[0] = held_quarter;
        // The cursor goes back only for a dead centre; elsewhere the one chosen by the zone code
        // has to survive.
        if (cursor_too) requested_cursor = cursor;
    }
};

// The dead centre of a knob (OFFSET > 0) is under the mouse.
bool in_dead_centre(const pnl_inst& inst)
{
    // A zero, negative or NaN offset means there is no dead centre. Otherwise it is a square
    // reaching offset to each side of the click centre, not a circle.
    if (!(inst.offset > 0)) return false;
    const float cx = static_cast<float>(inst.click_dx), cy = static_cast<float>(inst.click_dy), o = inst.offset;
    return inst_mouse_in(cx - o, cy - o, cx + o, cy + o) != 0;
}

// The click rectangle in instrument units. click_radius_dy changes the half-height alone: radius
// 20 with -5 gives a zone 40 wide and 30 high.
struct hotspot {
    float cx, cy, r, ry;
    explicit hotspot(const pnl_inst& inst)
        : cx(static_cast<float>(inst.click_dx)), cy(static_cast<float>(inst.click_dy)), r(inst.click_radius),
          ry(inst.click_radius + inst.click_radius_dy)
    {
    }
    int hit() const { return inst_hotspot_hit(cx - r, cy - ry, cx + r, cy + ry); }
};

bool has_image(int layer) { return inst_draw_ctx.layer_ref[layer] != 0; }

// Lets the click change m first and then draws the frame for the new m, so a step shows in the
// same frame. Without a cache entry the latch starts at 0 each time, and a held button looks like
// a new press.
void draw_rotary(const pnl_inst& inst, inst_tex_entry* entry, float m, float lo, float hi)
{
    mouse_flags saved;
    const bool dead = in_dead_centre(inst);
    if (dead) saved.clear();
    const hotspot h(inst);
    const float scale = inst_draw_ctx.scale;
    int latch = entry ? entry->press_latch : 0;
    switch (inst.rotary_type) {
    case 0: {  // ROTARY
        const int d = to_int(inst_click_zone(0, h.cx, h.cy, h.r, h.ry, 1, 1, 0));
        // Works on whole positions and stops at the ends: m 2.7 with a step of 1 becomes 3, and at
        // hi 4 a further step stays at 4.
        if (d) m = static_cast<float>(std::max(to_int(lo), std::min(to_int(m) + d, to_int(hi))));
        break;
    }
    case 1:    // LEFT_RIGHT
    case 2: {  // UP_DOWN
        if (h.hit()) {
            // Hovering is enough to pick the cursor, but the step is 0 without a press, which
            // leaves m untouched. Exactly on the centre line neither happens.
            const int step = ui_mouse.pressed[0] ? 1 : 0;
            const float d = inst.rotary_type == 1 ? mouse_rel_x() - scale * h.cx : mouse_rel_y() - scale * h.cy;
            int signed_step = 0;
            if (d > 0) {
                signed_step = step;
                requested_cursor = inst.rotary_type == 1 ? 17 : 14;
            } else if (d < 0) {
                signed_step = -step;
                requested_cursor = inst.rotary_type == 1 ? 16 : 13;
            }
            if (signed_step)
                m = static_cast<float>(std::max(to_int(lo), std::min(to_int(m) + signed_step, to_int(hi))));
        }
        break;
    }
    case 3: {  // PUSH
        const int hit = h.hit();
        if (hit) requested_cursor = 18;
        if (hit && ui_mouse.pressed[0]) m = static_cast<float>(wrap_int(to_int(m) + 1, to_int(lo), to_int(hi)));
        break;
    }
    case 4: {  // MOMENTARY
        const int hit = h.hit();
        if (hit) requested_cursor = 18;
        const int s = ui_mouse.held[0] && hit ? 1 : 0;
        // m changes only in the frame where the latch flips: with 3 digits a press sets 2 and the
        // release sets 0.
        if (s != latch) {
            latch = s;
            m = s ? static_cast<float>(inst.digits - 1) : 0;
        }
        break;
    }
    case 6: {  // RHEOSTAT
        const float d = inst_click_zone(0, h.cx, h.cy, h.r, h.ry, inst.step1, inst.step2, 1);
        if (d != 0) m = clampf(m + d, lo, hi);
        if (inst.step1 != 0) m = BTN_round_to_step(m, inst.step1);
        break;
    }
    case 7: {  // RADIO
        const int hit = h.hit();
        if (hit) requested_cursor = 18;
        const int s = ui_mouse.held[0] && hit ? 1 : 0;
        // Unlike MOMENTARY, letting go clears the latch but leaves m alone.
        if (s != latch) {
            latch = s;
            if (s) m = static_cast<float>(inst.digits - 1);
        }
        break;
    }
    default:  // NO_CLICK
        break;
    }
    if (entry) entry->press_latch = latch;
    // The tests keep a negative value from giving a negative frame and zero digits from dividing
    // by zero. With 4 digits, m 5 shows frame 1.
    if (m >= 0 && inst.digits > 0) inst_draw_layer(0, 0, 0, to_int(m) % inst.digits, inst.digits, 0, 0);
    // Runs after the zone code has set requested_cursor and before restore, so that a dead centre
    // undoes this cursor as well.
    if (inst.cursor != 0) inst_apply_cursor(inst);
    saved.restore(dead);
}

void draw_rheostat(const pnl_inst& inst, float m, float lo, float hi)
{
    mouse_flags saved;
    const bool dead = in_dead_centre(inst);
    if (dead) saved.clear();
    if (has_image(0)) inst_draw_layer(0, 0, m, 0, 1, 1, 0);
    const hotspot h(inst);
    float d;
    // Type 875 has a single zone that moves the value one way, where the other rheostat leaves the
    // direction to inst_click_zone.
    if (inst.type == 875) {
        const int hit = h.hit();
        if (hit) requested_cursor = 18;
        const int s = ui_mouse.held[0] && hit ? 1 : 0;
        // The first frame of a press gives the full step1; after that step2 is a rate per second,
        // so 10 at a frame time of 0.02 s adds 0.2. Outside the hotspot s is 0 and cancels both.
        if (ui_mouse.pressed[0])
            d = inst.step1 * s;
        else if (ui_mouse.held[0])
            d = inst.step2 * frame_clock.smoothed_dt * s;
        else
            d = 0;
    } else {
        d = inst_click_zone(0, h.cx, h.cy, h.r, h.ry, inst.step1, inst.step2, 1);
    }
    m = inst.wrap ? wrap_span(m + d, lo, hi) : clampf(m + d, lo, hi);
    (void)m;
    if (inst.cursor != 0) inst_apply_cursor(inst);
    saved.restore(dead);
}

// Cuts m to a whole number, lets the step function for the radio type alter it in place, and
// stores it back. An unknown radio type therefore still loses its fraction.
void step_radio(const pnl_inst& inst, float& m)
{
    int w = to_int(m);
    const float cx = static_cast<float>(inst.click_dx), cy = static_cast<float>(inst.click_dy);
    switch (inst.radio_type) {
    case 0: {
        const int u = inst_knob_two_zones(cx, cy);
        freq_step_com(w, u, std::abs(u));
        break;
    }
    case 1: {
        const int u = inst_knob_two_zones(cx, cy);
        freq_step_nav(w, u, std::abs(u));
        break;
    }
    case 2:
    case 3: {
        const int u = to_int(inst_click_zone(0, cx, cy, inst.click_radius, inst.click_radius, 1, 1, 0));
        if (inst.radio_type == 2)
            freq_step_adf(w, u, inst.digits);
        else
            freq_step_xpdr(w, u, inst.digits);
        break;
    }
    case 4: {
        const int u = inst_knob_three_zones(cx, cy);
        // The knob's answer is split into direction and size: -2 is passed on as -1 and 2.
        if (u) freq_step_adf(w, u > 0 ? 1 : -1, std::abs(u));
        break;
    }
    default:
        break;
    }
    m = static_cast<float>(w);
}

void draw_needle(const pnl_inst& inst, inst_tex_entry* entry, float m, float lo, float hi, float phase)
{
    float s = 0, c = 0;
    // Sine and cosine stay 0 when nothing needs them, which also cancels the deflection terms
    // below. Angles run clockwise from up: at m 90 an offset of 50 puts the tip at x 50, y 0.
    if (inst.offset != 0 || inst.is_draggable || inst.deflect_src) {
        s = static_cast<float>(std::sin(m * deg));
        c = static_cast<float>(std::cos(m * deg));
    }
    const float dp = inst.deflect_pix;
    // Sweeps from -dp to dp as phase goes from 0 to 1: dp 8 at phase 0.75 gives 4. It is applied
    // at right angles to the needle, so at m 0 it moves along x.
    const float defl = clampf(-dp + dp * 2 * phase, -std::fabs(dp), std::fabs(dp));
    inst_draw_layer(inst.offset * s + inst.needle_offset_x + defl * c, inst.offset * c + inst.needle_offset_y - defl * s,
                    m, 0, 1, 1, 0);
    if (!inst.is_draggable) return;
    int latch = entry ? entry->press_latch : 0;
    if (!ui_mouse.held[0] && !ui_mouse.pressed[0]) latch = 0;
    const float tx = inst.offset * s + inst.needle_offset_x, ty = inst.offset * c + inst.needle_offset_y;
    const float r = inst.click_radius;
    float x1 = tx - r, y1 = ty - r, x2 = tx + r, y2 = ty + r;
    // During a drag the box is stretched to include the mouse, otherwise a quick movement past the
    // tip would let go of the needle.
    if (latch) {
        const float sc = inst_draw_ctx.scale != 0 ? inst_draw_ctx.scale : 1;
        const float mx = mouse_rel_x() / sc, my = mouse_rel_y() / sc;
        x1 = std::min(x1, mx), x2 = std::max(x2, mx), y1 = std::min(y1, my), y2 = std::max(y2, my);
    }
    if (inst_hotspot_cursor(x1, y1, x2, y2, 1)) {
        const double a =
            std::atan2(mouse_rel_x() - inst.needle_offset_x, mouse_rel_y() - inst.needle_offset_y) / deg;
        // Takes the shortest turn from m, since atan2 knows nothing of whole turns: from 350 to a
        // mouse angle of 10 the difference is 20, giving 370, which the clamp then limits to the
        // range.
        double diff = std::remainder(a - m, 360.0);
        m = clampf(static_cast<float>(m + diff), lo, hi);
        latch = 1;
    }
    if (entry) entry->press_latch = latch;
}

void draw_pointer(const pnl_inst& inst, inst_tex_entry* entry, float m, float lo, float hi)
{
    if (inst.is_vertical)
        inst_draw_layer(inst.offset, m, 0, 0, 1, 1, 0);
    else
        inst_draw_layer(m, inst.offset, 0, 0, 1, 1, 0);
    // Layer 2 comes after the pointer so that it covers it.
    if (has_image(2)) inst_draw_layer(0, 0, 0, 0, 1, 0, 2);
    if (!inst.is_draggable) return;
    int latch = entry ? entry->press_latch : 0;
    if (!ui_mouse.held[0] && !ui_mouse.pressed[0]) latch = 0;
    const float r = inst.click_radius;
    // A latched drag may grab anywhere along the range: with lo 0, hi 100, r 10 and m 40 the zone
    // grows from 30..50 to -10..110. Across the axis it stays r wide to each side.
    const float a1 = latch ? lo - r : m - r, a2 = latch ? hi + r : m + r;
    const int held = inst.is_vertical ? inst_hotspot_cursor(inst.offset - r, a1, inst.offset + r, a2, 1)
                                      : inst_hotspot_cursor(a1, inst.offset - r, a2, inst.offset + r, 1);
    if (held) {
        m = clampf(inst.is_vertical ? mouse_rel_y() : mouse_rel_x(), lo, hi);
        latch = 1;
    }
    (void)m;
    if (entry) entry->press_latch = latch;
}

void draw_text(const pnl_inst& inst, int slot)
{
    // The name may fill its array without a terminator, so its length is bounded by the array
    // size.
    const std::string name(inst.name, strnlen(inst.name, sizeof inst.name));
    const float off_x = static_cast<float>(inst.digits);
    // Styled text needs layer 0 and at least one font layer; otherwise the plain glyph font is
    // used.
    if (!has_image(0) || (!has_image(1) && !has_image(2))) {
        inst_draw_glyph_text(off_x, inst.offset, name, 0, 1);
        return;
    }
    float x = panel_snap_x(off_x + window_record.content_x);
    const float y = panel_snap_y(inst.offset + window_record.content_y);
    inst_text_begin();
    int style = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        // The key frames are looked up by character position, repeating after 31 characters. Style
        // 22 means font layer 2, column 2 and row 1; the added 4 keeps negative styles within
        // 0..3.
        style = to_int(key_frame_map(slot, static_cast<float>(i % 31)));
        const int font = style > 15 ? 2 : 1;
        x += inst_draw_text(std::string(1, name[i]), x, y, ((style % 4) + 4) % 4, (((style / 4) % 4) + 4) % 4, font);
    }
    inst_text_end();
}
}  // namespace

float generic_preview_value(int slot, int* blink)
{
    if (blink) *blink = 0;
    if (acf_slots.empty() || slot < 0 || slot >= static_cast<int>(acf_slots[0].panel_insts.size())) return 0;
    const pnl_inst& inst = acf_slots[0].panel_insts[slot];
    if (pref_values.animate_insts) {
        const float f = animation_phase();
        const int n = inst.key_frame_count;
        const float first = inst.key_frame_input[0];
        // A key-frame count outside the array yields 0 instead of reading past its end.
        const float last = n > 0 && n <= inst_max_key_frames ? inst.key_frame_input[n - 1] : 0;
        if (blink) *blink = f > 0.5f;
        // Sweeps between the first and last inputs, which may descend: 10 and 30 at f 0.25 give
        // 15.
        return clampf(first + (last - first) * f, std::min(first, last), std::max(first, last));
    }
    if (inst.dataref[0]) return preview_dataref_find_or_insert(std::string(inst.dataref, strnlen(inst.dataref, sizeof inst.dataref)));
    return 0;
}

void draw_generic_instrument()
{
    const int slot = inst_draw_ctx.index;
    const pnl_inst* rec = inst_draw_record();
    if (!rec) return;
    const pnl_inst& inst = *rec;
    // Points into the cache vector, so nothing called while drawing may resize it. It is null when
    // the cache is shorter than the slot, and the helpers allow for that.
    inst_tex_entry* entry = slot < static_cast<int>(inst_tex_cache.size()) ? &inst_tex_cache[slot] : nullptr;
    int blink = 0;
    float v = generic_preview_value(slot, &blink);
    const int n = std::max(0, std::min(inst.key_frame_count, inst_max_key_frames));
    if (inst.type == 796) {
        if (key_frames_unordered(inst))
            v = key_frame_nearest_input(inst, v);
        else if (pref_values.animate_insts && n > 0)
            v = v * (n + 1) / n;
    }
    float m = key_frame_map(inst, v);
    const float first_out = inst.key_frame_output[0];
    const float last_out = inst.key_frame_output[n > 0 ? n - 1 : 0];
    // Outputs may run downwards, so they are sorted before serving as clamp limits. Without key
    // frames both ends are output 0.
    const float lo = std::min(first_out, last_out), hi = std::max(first_out, last_out);

    if (inst.clip) {
        // Moves the panel bounds to the place where the instrument is drawn: content_x 200 and
        // pos_x 150 shift a left bound of 100 to 150. OpenGL fixes each plane with the modelview
        // matrix current at this call.
        const float ox = window_record.content_x - inst.pos_x, oy = window_record.content_y - inst.pos_y;
        const GLdouble planes[4][4] = {{0, 1, 0, -(inst.bounds_bottom + oy)},
                                       {0, -1, 0, inst.bounds_top + oy},
                                       {1, 0, 0, -(inst.bounds_left + ox)},
                                       {-1, 0, 0, inst.bounds_right + ox}};
        for (int i = 0; i < 4; ++i) {
            glClipPlane(GL_CLIP_PLANE0 + i, planes[i]);
            glEnable(GL_CLIP_PLANE0 + i);
        }
    }

    const float phase = pref_values.animate_insts ? animation_phase() : 0;
    switch (inst.type) {
    case 795: {
        const hotspot h(inst);
        const int hit = h.hit();
        if (hit) requested_cursor = 18;
        if (has_image(0)) inst_draw_layer(0, 0, 0, hit && ui_mouse.held[0] ? 1 : 0, 2, 0, 0);
        if (inst.cursor != 0) inst_apply_cursor(inst);
        break;
    }
    case 796: draw_rotary(inst, entry, m, lo, hi); break;
    case 797:
    case 875: draw_rheostat(inst, m, lo, hi); break;
    case 798: step_radio(inst, m); break;
    case 799: {
        const float a = inst.key_frame_output[n > 0 ? n - 1 : 0], b = inst.key_frame_output[0];
        inst_draw_handle(0, a, b, a, b, inst.click_radius, &m, inst.has_detents ? 6.0f : 0.0f);
        break;
    }
    case 800: {
        const int rows = inst.led_rows ? inst.led_rows : 6;
        const float gw = inst_draw_ctx.layer_image_width[3] / 16 * inst_draw_ctx.scale;
        // Starts half the total width to the left to centre the digits: 6 digits of width 10 start
        // at -30.
        inst_draw_led(-inst.digits * gw / 2, 0, m, inst.digits, inst.decimals, 0, rows,
                      static_cast<float>(inst.period_width));
        break;
    }
    case 801:
        if (has_image(1)) inst_draw_layer(0, 0, 0, 0, 1, 0, 1);
        inst_draw_rolling_digits(0, 0, m, inst.digits);
        break;
    case 802: draw_needle(inst, entry, m, lo, hi, phase); break;
    case 803: {
        float row = 0.2f;
        // Red is tested before yellow because a value beyond the red limit is usually beyond the
        // yellow one too. The limits apply to the unmapped v, while the pie's angle uses m.
        if (v < inst.lo_red || v > inst.hi_red)
            row = 0.8f;
        else if (v < inst.lo_yellow || v > inst.hi_yellow)
            row = 0.5f;
        inst_draw_pie(1, row, std::min(first_out, m), std::max(first_out, m), inst.click_radius, inst.offset);
        break;
    }
    case 804: {
        const float w = inst_draw_ctx.layer_image_width[0];
        // Stretches the whole image from the first output up to m, centred on x; layer 1 is then
        // drawn over it.
        inst_draw_layer_quad(0, 1.0f, -w / 2, first_out, 0, 0, w / 2, m, 1, 1);
        inst_draw_layer(0, 0, 0, 0, 1, 0, 1);
        break;
    }
    case 876: inst_draw_layer(0, 0, 0, blink ? 1 : 0, 2, 0, 0); break;
    case 890: draw_pointer(inst, entry, m, lo, hi); break;
    case 893: draw_text(inst, slot); break;
    case 895:
    case 896: inst_draw_map_mark(); break;
    default: break;
    }

    // The planes are global OpenGL state and would cut whatever is drawn next if left enabled.
    if (inst.clip)
        for (int i = 0; i < 4; ++i) glDisable(GL_CLIP_PLANE0 + i);
}
