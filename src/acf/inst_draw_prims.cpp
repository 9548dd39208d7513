/*
 * Draws the building blocks of instruments in immediate-mode OpenGL and turns mouse positions into
 * clicks, values and cursor codes. Both sides use the scale and layer metrics that inst_draw_begin
 * stored, so that call comes first. Drawing turns fractions of an image into texture coordinates,
 * binds the layer, sets its light and then emits vertices; a missing layer usually ends the call
 * early. Mouse tests run from hit test to click zone to knob, leaving a code in requested_cursor
 * that inst_apply_cursor may later replace.
 */
#include "acf/inst_draw_prims.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>

#include "acf/inst_draw_ctx.h"
#include "base/app_state.h"
#include "base/frame_clock.h"
#include "base/hl_math.h"
#include "base/pref.h"
#include "gui/mbar.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/tman.h"
#include "panel/pnl_inst.h"

namespace {
float ox() { return window_record.content_x; }
float oy() { return window_record.content_y; }
float mouse_dx() { return ui_mouse.x - ox(); }
float mouse_dy() { return ui_mouse.y - oy(); }

// Fractions of a layer's image as texture coordinates.
float tex_s(int layer, float f)
{
    // The image may fill only part of its texture, so the fraction is scaled down: half of a 100
    // pixel image in a 128 pixel texture is 50 / 128, about 0.39. An absent layer has width 0 and
    // gives 0 instead of a division by zero.
    const float tw = inst_draw_ctx.layer_tex_width[layer];
    return tw > 0 ? f * inst_draw_ctx.layer_image_width[layer] / tw : 0;
}
float tex_t(int layer, float f)
{
    const float th = inst_draw_ctx.layer_tex_height[layer];
    return th > 0 ? f * inst_draw_ctx.layer_image_height[layer] / th : 0;
}
float clamp01(float f) { return f < 0 ? 0 : (f > 1 ? 1 : f); }

bool bind_layer(int layer)
{
    if (layer < 0 || layer > 3) return false;
    const int ref = inst_draw_ctx.layer_ref[layer];
    if (!ref) return false;
    tman_bind(ref, 0, 0);
    return true;
}

void multi_tex(int unit, float s, float t)
{
    // Without the multitexture entry point, unit 0 falls back to the plain call and coordinates
    // for other units are dropped.
    if (OGL_multitex_procs.glMultiTexCoord2fARB)
        OGL_multitex_procs.glMultiTexCoord2fARB(GL_TEXTURE0 + unit, s, t);
    else if (unit == 0)
        glTexCoord2f(s, t);
}

// Current increase / decrease families by CURSOR word index.
int family_of(int word)
{
    // The result indexes the increase table in inst_apply_cursor; -1 means the word has no
    // increase and decrease pair.
    switch (word) {
    case 1: return 0;   // ROT_SMALL
    case 4: return 1;   // ROT_MEDIUM
    case 7: return 2;   // ROT_BIG
    case 10: return 3;  // UP_DOWN
    case 13: return 4;  // LEFT_RIGHT
    default: return -1;
    }
}

int text_swatch_ref = -1, text_font_ref = -1;
}  // namespace

int inst_mouse_in(float x1, float y1, float x2, float y2)
{
    const float s = inst_draw_ctx.scale, mx = mouse_dx(), my = mouse_dy();
    // Corners are unscaled and relative to the content origin, edges count as inside, and x1 <= x2
    // and y1 <= y2 are required. The negated form also rejects NaN.
    if (!(s * x1 <= mx && mx <= s * x2 && s * y1 <= my && my <= s * y2)) return 0;
    // While the menu bar holds the mouse, nothing on the panel counts as hit.
    return menu_bar::mouse_captured() ? 0 : 1;
}

int inst_hotspot_hit(float x1, float y1, float x2, float y2)
{
    if (pref_values.show_hotspots) {
        const float s = inst_draw_ctx.scale;
        OGL_draw_frame(70, 0.5f, s * x1, s * y1, s * (x2 - x1), s * (y2 - y1));
        // The frame is drawn through another helper, so the state for textured layers is set again
        // afterwards.
        set_gl_state(1, 1, 1, 1, 1, 1);
    }
    return inst_mouse_in(x1, y1, x2, y2);
}

int inst_hotspot_cursor(float x1, float y1, float x2, float y2, int use_held)
{
    // Only the y pair is put in order; x1 must already be the smaller one.
    if (y1 > y2) std::swap(y1, y2);
    const int hit = inst_hotspot_hit(x1, y1, x2, y2);
    if (!hit) return 0;
    requested_cursor = 18;
    // The cursor changes on hover alone, while the return value also needs the button: held for
    // dragging, pressed for a single click.
    return (use_held ? ui_mouse.held[0] : ui_mouse.pressed[0]) ? hit : 0;
}

float inst_click_zone(int mode, float cx, float cy, float rx, float ry, float click_value, float hold_rate,
                      int use_hold)
{
    if (!inst_hotspot_hit(cx - rx, cy - ry, cx + rx, cy + ry)) return 0;
    float r = ui_mouse.pressed[0] ? click_value : 0;
    // Holding replaces the click amount with a rate times the frame time, so the total change
    // depends on how long the button is held and not on the frame rate.
    if (use_hold && ui_mouse.held_quarter[0]) r = hold_rate * frame_clock.smoothed_dt;
    const float s = inst_draw_ctx.scale;
    float dx = mouse_dx() - s * cx, dy = mouse_dy() - s * cy;
    switch (mode) {
    case 0: {
        // The zone is split along the diagonal dx = -dy. An offset of (3, -5) has -dy = 5 > 3 and
        // decreases, while (5, -3) increases; a point exactly on the line gives 0 and leaves the
        // cursor alone. Type 527 mirrors dy, which moves the split to the other diagonal.
        if (inst_draw_ctx.type == 527) dy = -dy;
        // The radius picks the cursor pair, decrease code first: 16 gives 10 and 11, 10 gives 7
        // and 8, 4 gives 4 and 5.
        const int left = rx >= 15 ? 10 : (rx >= 10 ? 7 : 4);
        if (-dy > dx) {
            requested_cursor = left;
            return -r;
        }
        if (dx > -dy) {
            requested_cursor = left + 1;
            return r;
        }
        return 0;
    }
    case 1:
        if (dy < 0) {
            requested_cursor = 13;
            return -r;
        }
        if (dy > 0) {
            requested_cursor = 14;
            return r;
        }
        return 0;
    case 2:
        if (dx < 0) {
            requested_cursor = 16;
            return -r;
        }
        if (dx > 0) {
            requested_cursor = 17;
            return r;
        }
        return 0;
    default:
        return 0;
    }
}

int inst_knob_two_zones(float cx, float cy)
{
    // Both zones are tested because the small one lies inside the large one. The inner call comes
    // second so that its cursor wins, and its value of 2 tells the caller which ring was clicked:
    // 1 or -1 outer, 2 or -2 inner, 0 none. Holding is off, so the values are whole and the cast
    // loses nothing.
    const int outer = static_cast<int>(inst_click_zone(0, cx, cy, 16, 16, 1, 1, 0));
    const int inner = static_cast<int>(inst_click_zone(0, cx, cy, 8, 8, 2, 2, 0));
    return inner ? inner : outer;
}

int inst_knob_three_zones(float cx, float cy)
{
    // Zones run from largest to smallest, so the innermost one hit sets the final cursor and the
    // result, with magnitude 1, 2 or 3.
    const int a = static_cast<int>(inst_click_zone(0, cx, cy, 16, 16, 1, 1, 0));
    const int b = static_cast<int>(inst_click_zone(0, cx, cy, 10, 10, 2, 2, 0));
    const int c = static_cast<int>(inst_click_zone(0, cx, cy, 4, 4, 3, 3, 0));
    return c ? c : (b ? b : a);
}

bool inst_is_increase_cursor(int code) { return code == 5 || code == 8 || code == 11 || code == 14 || code == 17; }
bool inst_is_decrease_cursor(int code) { return code == 4 || code == 7 || code == 10 || code == 13 || code == 16; }

int inst_cursor_code(int word)
{
    // The last two entries break the rising order: word 16 gives 19 and word 17 gives 18.
    static const int codes[18] = {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 18};
    return word >= 0 && word < 18 ? codes[word] : 0;
}

void inst_apply_cursor(const pnl_inst& inst)
{
    // Call this after the instrument's click zones, since it reads the direction they left in
    // requested_cursor.
    const float r = inst.click_radius, ry = inst.click_radius + inst.click_radius_dy;
    const float cx = static_cast<float>(inst.click_dx), cy = static_cast<float>(inst.click_dy);
    if (!inst_mouse_in(cx - r, cy - ry, cx + r, cy + ry)) return;
    // A positive offset cuts out an inner area where the cursor already requested is left as it
    // is.
    if (inst.offset > 0 && inst_mouse_in(cx - inst.offset, cy - inst.offset - inst.click_radius_dy, cx + inst.offset,
                                         cy + inst.offset + inst.click_radius_dy))
        return;
    static const int increase[5] = {5, 8, 11, 14, 17};
    const int family = family_of(inst.cursor);
    // The direction found by the zone is kept and only the family changes: zone code 11 with
    // CURSOR word 1 becomes 5, and zone code 10 becomes 4. If no direction was requested, the
    // word's own code is used.
    if (family >= 0 && inst_is_increase_cursor(requested_cursor))
        requested_cursor = increase[family];
    else if (family >= 0 && inst_is_decrease_cursor(requested_cursor))
        requested_cursor = increase[family] - 1;
    else
        requested_cursor = inst_cursor_code(inst.cursor);
}

void inst_draw_layer(float x, float y, float angle, int frame, int frames, int turn, int layer)
{
    if (frames < 1) frames = 1;
    // Out-of-range frames stick to the first or last one, so a neighbouring part of the texture is
    // never shown.
    if (frame > frames - 1) frame = frames - 1;
    if (frame < 0) frame = 0;
    if (!bind_layer(layer)) return;
    const float scale = inst_draw_ctx.scale;
    const float sa = tex_s(layer, static_cast<float>(frame) / frames);
    const float sb = tex_s(layer, static_cast<float>(frame + 1) / frames);
    const float ta = 0, tb = tex_t(layer, 1);
    float w = inst_draw_ctx.layer_image_width[layer] * scale / frames;
    float h = inst_draw_ctx.layer_image_height[layer] * scale;
    float hw = w / 2, hh = h / 2;
    float cx = scale * x + ox(), cy = scale * y + oy();
    // An unturned image is placed on whole panel pixels with a whole size. The far corner is w -
    // hw and not hw, so an odd size survives the rounding: width 25 gives hw 13 and edges at -13
    // and 12, still 25 wide. Turned images skip this, as rounding would make their motion jerky.
    if (!turn) {
        cx = panel_snap_x(cx);
        cy = panel_snap_y(cy);
        w = std::round(w);
        h = std::round(h);
        hw = std::round(hw);
        hh = std::round(hh);
    }
    // Light and blending are set before glBegin, because OpenGL does not allow blend state to
    // change between glBegin and glEnd.
    inst_layer_light(1.0f);
    glPushMatrix();
    glTranslatef(cx, cy, 0);
    if (turn) glRotatef(-angle, 0, 0, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(sa, ta);
    glVertex2f(-hw, -hh);
    glTexCoord2f(sa, tb);
    glVertex2f(-hw, h - hh);
    glTexCoord2f(sb, tb);
    glVertex2f(w - hw, h - hh);
    glTexCoord2f(sb, ta);
    glVertex2f(w - hw, -hh);
    glEnd();
    glPopMatrix();
}

void inst_draw_layer_quad(int layer, float alpha, float x1, float y1, float s1, float t1, float x2, float y2, float s2,
                          float t2)
{
    if (!bind_layer(layer)) return;
    const float scale = inst_draw_ctx.scale;
    const float X1 = scale * x1 + ox(), Y1 = scale * y1 + oy(), X2 = scale * x2 + ox(), Y2 = scale * y2 + oy();
    // Clamping limits what is sampled but not the rectangle drawn, so a range reaching past the
    // image is stretched over the full quad.
    const float S1 = tex_s(layer, clamp01(s1)), S2 = tex_s(layer, clamp01(s2));
    const float T1 = tex_t(layer, clamp01(t1)), T2 = tex_t(layer, clamp01(t2));
    inst_layer_light(alpha);
    glBegin(GL_QUADS);
    glTexCoord2f(S1, T1);
    glVertex2f(X1, Y1);
    glTexCoord2f(S1, T2);
    glVertex2f(X1, Y2);
    glTexCoord2f(S2, T2);
    glVertex2f(X2, Y2);
    glTexCoord2f(S2, T1);
    glVertex2f(X2, Y1);
    glEnd();
}

void inst_draw_pie(int layer, float colour_row, float a0, float a1, float radius, float inner)
{
    // Also refuses NaN angles; the step count is capped so that no range,
    // however wide, stalls the frame (one turn and a bit is all a pie shows).
    if (!(a0 <= a1)) return;
    if (!bind_layer(layer)) return;
    // One texture point, halfway across the image at the fraction colour_row of its height,
    // colours the whole shape.
    const float s = tex_s(layer, 0.5f), t = tex_t(layer, colour_row);
    inst_layer_light(1.0f);
    const bool two_units = OGL_caps.max_tex_units > 1;
    auto vertex = [&](float x, float y) {
        multi_tex(0, s, t);
        if (two_units) multi_tex(1, s, t);
        // Only the origin is added here; the context scale is not applied, so radius and inner are
        // taken at their drawn size.
        glVertex2f(x + ox(), y + oy());
    };
    // With inner 0 this is a fan around the centre. Otherwise it is a ring starting at inner, with
    // radius as its thickness rather than its outer edge.
    glBegin(inner == 0 ? GL_TRIANGLE_FAN : GL_QUAD_STRIP);
    if (inner == 0) vertex(0, 0);
    const double first = a0, last = a1;
    for (int i = 0; i <= 400; ++i) {
        // Steps are 2 degrees from the start angle and the end angle gets no vertex of its own: 0
        // to 5 draws 0, 2 and 4.
        const double angle = first + 2.0 * i;
        if (!(angle <= last)) break;
        // The tables are indexed by whole degrees 0 to 359. An angle of -30.5 truncates to -30 and
        // wraps to 330.
        int a = static_cast<int>(std::fmod(std::trunc(angle), 360.0));
        if (a < 0) a += 360;
        const float sn = sin_deg_table[a], cs = cos_deg_table[a];
        if (inner == 0) {
            vertex(radius * sn, radius * cs);
        } else {
            vertex(inner * sn, inner * cs);
            vertex((radius + inner) * sn, (radius + inner) * cs);
        }
    }
    glEnd();
}

void inst_draw_led_glyph(float x, float y, int glyph, int row, int layer, int rows)
{
    if (rows < 1) rows = 1;
    if (row < 0) row = 0;
    if (row > rows - 1) row = rows - 1;
    if (!bind_layer(layer)) return;
    const float scale = inst_draw_ctx.scale;
    // The image is a grid of 16 glyph columns by the given number of rows. Unlike inst_draw_layer,
    // x and y are already window positions, with x the left edge and y the middle; scale affects
    // only the size.
    const float w = inst_draw_ctx.layer_image_width[layer] / 16 * scale;
    const float h = inst_draw_ctx.layer_image_height[layer] / rows * scale;
    const float bottom = y - h / 2;
    const float s1 = tex_s(layer, glyph / 16.0f), s2 = tex_s(layer, (glyph + 1) / 16.0f);
    const float t1 = tex_t(layer, static_cast<float>(row) / rows), t2 = tex_t(layer, static_cast<float>(row + 1) / rows);
    inst_layer_light(1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(s1, t1);
    glVertex2f(x, bottom);
    glTexCoord2f(s1, t2);
    glVertex2f(x, bottom + h);
    glTexCoord2f(s2, t2);
    glVertex2f(x + w, bottom + h);
    glTexCoord2f(s2, t1);
    glVertex2f(x + w, bottom);
    glEnd();
}

void inst_draw_led(float x, float y, float value, int digits, int decimals, int first_row, int rows,
                   float period_width)
{
    const float scale = inst_draw_ctx.scale;
    const float gw = inst_draw_ctx.layer_image_width[3] / 16 * scale;
    // A given period width is used as it stands, without the scale; 0 makes the point as wide as a
    // digit.
    const float pw = period_width == 0 ? gw : period_width;
    float px = panel_snap_x(scale * x + ox());
    const float py = panel_snap_y(scale * y + oy());
    if (decimals < 0) decimals = 0;
    if (decimals > 6) decimals = 6;
    // The decimals are shifted into an integer, so 12.34 with 2 decimals becomes 1234 and its
    // digits can be taken by division.
    double magnitude = std::fabs(static_cast<double>(value)) * std::pow(10.0, decimals);
    // NaN shows as 0, and huge or infinite values are capped so that llround stays within long
    // long.
    if (!(magnitude < 1e15)) magnitude = std::isnan(magnitude) ? 0 : 1e15;
    const long long n = std::llround(magnitude);
    int glyph[6];
    long long place = 1;
    for (int k = 0; k < 6; ++k, place *= 10) {
        const int d = static_cast<int>((n / place) % 10);
        // Zeros above the leading digit become glyph 14, while inner zeros stay: 105 gives 5, 0,
        // 1, then 14 three times. For n = 0 the units place is 14 as well.
        glyph[k] = d == 0 && n < place * 10 ? 14 : d;
    }
    // The sign goes one glyph to the left of the start, so the digits do not move when the value
    // changes sign.
    if (value < 0) inst_draw_led_glyph(px - gw, py, 12, first_row, 3, rows);
    auto digit = [&](int k) {
        inst_draw_led_glyph(px, py, glyph[k], first_row + k, 3, rows);
        px += gw;
    };
    auto point = [&](int row) {
        inst_draw_led_glyph(px, py, 10, first_row + row, 3, rows);
        px += pw;
    };
    // Each call advances px, so the order is the layout, highest place first. The digit count
    // includes the decimals: 12.34 with 4 digits and 2 decimals draws 1, 2, point, 3, 4. Place k
    // uses image row first_row + k, and a point shares the row of the digit after it. Points exist
    // for 1 to 3 decimals.
    if (digits > 5) digit(5);
    if (digits > 4) digit(4);
    if (digits > 3) digit(3);
    if (decimals == 3) point(2);
    if (digits > 2) digit(2);
    if (decimals == 2) point(1);
    if (digits > 1) digit(1);
    if (decimals == 1) point(0);
    if (digits > 0) digit(0);
}

int inst_glyph_column(unsigned char ch, bool fold_case)
{
    if (ch >= '0' && ch <= '9') return 1 + (ch - '0');
    if (ch >= 'A' && ch <= 'Z') return 11 + (ch - 'A');
    if (fold_case && ch >= 'a' && ch <= 'z') return 11 + (ch - 'a');
    // The order of these 16 characters must match the font image: they take columns 37 to 52,
    // after column 0 for unknown characters, 1 to 10 for digits and 11 to 36 for letters. That
    // makes the 53 columns the text functions divide by.
    static const char punctuation[] = "%()-_+=|:<.>,/`*";
    for (int i = 0; punctuation[i]; ++i)
        if (punctuation[i] == static_cast<char>(ch)) return 37 + i;
    return 0;
}

void inst_draw_glyph_text(float x, float y, const std::string& text, int row, int rows)
{
    if (rows < 1) rows = 1;
    if (!bind_layer(3)) return;
    const float scale = inst_draw_ctx.scale;
    // Whole-pixel glyph sizes and a snapped start keep each letter on the pixel grid, since px
    // grows by gw.
    const float gw = std::round(inst_draw_ctx.layer_image_width[3] / 53 * scale);
    const float gh = std::round(inst_draw_ctx.layer_image_height[3] / rows * scale);
    const float t1 = tex_t(3, static_cast<float>(row) / rows), t2 = tex_t(3, static_cast<float>(row + 1) / rows);
    float px = panel_snap_x(scale * x + ox());
    const float py = panel_snap_y(scale * y + oy());
    inst_layer_light(1.0f);
    glBegin(GL_QUADS);
    for (unsigned char ch : text) {
        const int col = inst_glyph_column(ch, true);
        const float s1 = tex_s(3, col / 53.0f), s2 = tex_s(3, (col + 1) / 53.0f);
        glTexCoord2f(s1, t1);
        glVertex2f(px, py);
        glTexCoord2f(s1, t2);
        glVertex2f(px, py + gh);
        glTexCoord2f(s2, t2);
        glVertex2f(px + gw, py + gh);
        glTexCoord2f(s2, t1);
        glVertex2f(px + gw, py);
        px += gw;
    }
    glEnd();
}

void inst_text_begin()
{
    set_gl_state(1, 2, 1, 1, 1, 1);
    // No real reference is expected to be -1, so the first inst_text_bind does not match and binds
    // its textures. The glBegin stays open until inst_text_end, so only text calls belong in
    // between.
    text_swatch_ref = text_font_ref = -1;
    glBegin(GL_QUADS);
}

void inst_text_end() { glEnd(); }

void inst_text_bind(int swatch_ref, int font_ref)
{
    // Strings with the same pair of textures share one open batch. Textures cannot be bound inside
    // glBegin and glEnd, so a new pair closes the batch, binds and opens another.
    if (swatch_ref == text_swatch_ref && font_ref == text_font_ref) return;
    glEnd();
    text_swatch_ref = swatch_ref;
    text_font_ref = font_ref;
    if (swatch_ref) tman_bind(swatch_ref, 0, 0);
    if (font_ref) tman_bind(font_ref, 1, 0);
    inst_layer_light(1.0f);
    glBegin(GL_QUADS);
}

float inst_draw_text(const std::string& text, float x, float y, int column, int row, int font_layer)
{
    if (font_layer < 0 || font_layer > 3) return 0;
    inst_text_bind(inst_draw_ctx.layer_ref[0], inst_draw_ctx.layer_ref[font_layer]);
    // Unit 0 supplies the colour from a 4 by 4 grid of swatches in layer 0, sampled at the cell's
    // centre: column 2 gives 0.625. Unit 1 supplies the letter shapes.
    const float ss = tex_s(0, column * 0.25f + 0.125f), st = tex_t(0, row * 0.25f + 0.125f);
    // Neither scale nor origin is applied to the text, so the position and the returned width are
    // in the caller's units.
    const float gw = inst_draw_ctx.layer_image_width[font_layer] / 53;
    const float gh = inst_draw_ctx.layer_image_height[font_layer];
    const float t1 = 0, t2 = tex_t(font_layer, 1);
    float px = x;
    for (unsigned char ch : text) {
        const int col = inst_glyph_column(ch, false);
        const float s1 = tex_s(font_layer, col / 53.0f), s2 = tex_s(font_layer, (col + 1) / 53.0f);
        const float corners[4][4] = {
            {px, y, s1, t1}, {px, y + gh, s1, t2}, {px + gw, y + gh, s2, t2}, {px + gw, y, s2, t1}};
        for (const auto& c : corners) {
            multi_tex(0, ss, st);
            multi_tex(1, c[2], c[3]);
            glVertex2f(c[0], c[1]);
        }
        px += gw;
    }
    return text.size() * gw;
}

void inst_draw_rolling_digits(float x, float y, float value, int digits)
{
    if (digits <= 0) return;
    if (digits > 6) digits = 6;
    double magnitude = std::fabs(static_cast<double>(value));
    if (!(magnitude < 1e15)) magnitude = std::isnan(magnitude) ? 0 : 1e15;
    const long long n = std::llround(magnitude);
    double place[6];  // units to 100000s
    long long sum = 0, p = 100000;
    for (int k = 5; k >= 1; --k, p /= 10) {
        place[k] = static_cast<double>((n / p) % 10);
        sum += static_cast<long long>(place[k]) * p;
    }
    // The units place keeps the fraction so that its strip rolls smoothly. For 1234.6 the higher
    // places are 1, 2 and 3, and the rest is 4.6. As they come from the rounded number, 1239.7
    // already shows tens 4 with units -0.3.
    place[0] = magnitude - static_cast<double>(sum);
    // A zero below a nonzero place moves to position 10, so it uses another cell than a leading
    // zero. Going downward lets this carry on: 100 turns both its tens and units into 10.
    for (int k = 4; k >= 0; --k)
        if (place[k] == 0 && place[k + 1] > 0) place[k] = 10;
    const float w = inst_draw_ctx.layer_image_width[0];
    const float strip_h = inst_draw_ctx.layer_image_height[0];
    const float hh = std::round(inst_draw_ctx.layer_image_height[2] / 2) - 1;
    const float left = x - w / 2;
    if (w > 0 && strip_h > 0) {
        for (int i = 0; i < digits; ++i) {
            const float c0 = static_cast<float>(static_cast<int>(i * w / digits)), c1 = (i + 1) * w / digits;
            // The strip has 14 cells, with position 0 centred in the second. On a strip 280 high,
            // 4.6 is centred at 20 * 6.1 = 122, and hh on either side of that is shown.
            const double centre = strip_h / 14.0 * (place[digits - 1 - i] + 1.5);
            inst_draw_layer_quad(0, 1.0f, left + c0, y - hh, c0 / w, static_cast<float>((centre - hh) / strip_h),
                                 left + c1, y + hh, c1 / w, static_cast<float>((centre + hh) / strip_h));
        }
    }
    // Layer 2 comes last so that it lies over the digit strips.
    inst_draw_layer(x, y, 0, 0, 1, 0, 2);
}

void inst_draw_handle(float x, float value_a, float value_b, float ya, float yb, float half_width, float* value,
                      float detent)
{
    const float scale = inst_draw_ctx.scale;
    float v = *value;
    if (inst_hotspot_cursor(x - half_width, yb - 10, x + half_width, ya + 10, 1)) {
        const float lo = value_a < value_b ? value_a : value_b, hi = value_a < value_b ? value_b : value_a;
        // Equal ends would divide by zero below, so the middle value is taken.
        if (scale * ya == scale * yb) {
            v = (value_a + value_b) / 2;
        } else {
            // The mouse position maps linearly onto the value range: with ya 0, yb 100, values 0
            // to 1 and scale 1, a mouse at 25 gives 0.25. Clamping covers the margin of the hot
            // zone past the ends.
            v = (value_b - value_a) / (scale * yb - scale * ya) * (mouse_dy() - scale * ya) + value_a;
            if (v < lo) v = lo;
            if (v > hi) v = hi;
        }
        if (detent > 0) {
            const pnl_inst* inst = inst_draw_record();
            if (inst) {
                int best = -1;
                float best_d = 0;
                for (int i = 0; i < inst->key_frame_count && i < inst_max_key_frames; ++i) {
                    const float d = std::fabs(v - inst->key_frame_output[i]);
                    if (best < 0 || d < best_d) {
                        best = i;
                        best_d = d;
                    }
                }
                // The value snaps to the nearest key frame output only when closer than detent; on
                // a tie the earlier frame wins.
                if (best >= 0 && best_d < detent) v = inst->key_frame_output[best];
            }
        }
        *value = v;
    }
    float py;
    if (value_a == value_b) {
        py = (ya + yb) / 2;
    } else {
        // This is the inverse mapping, taken from v after snapping, so the handle is drawn at the
        // detent and not under the mouse.
        py = (yb - ya) / (value_b - value_a) * (v - value_a) + ya;
        const float lo = ya < yb ? ya : yb, hi = ya < yb ? yb : ya;
        if (py < lo) py = lo;
        if (py > hi) py = hi;
    }
    // Turn is 1 with angle 0 to bypass pixel rounding, which lets the handle slide evenly.
    inst_draw_layer(x, py, 0, 0, 1, 1, 0);
}

void inst_draw_map_mark()
{
    const pnl_inst* inst = inst_draw_record();
    const float off = inst ? inst->offset : 0;
    // The cross is centred at (0, off) in the current matrix; neither the origin nor the scale is
    // added here.
    OGL_draw_line(61, 1.0f, -10, off, 10, off);
    OGL_draw_line(61, 1.0f, 0, off - 10, 0, off + 10);
}
