// The pieces the generic instruments are drawn from: image layers, pies,
// LED and glyph text, rolling digits and handles, and the mouse tests of an
// instrument's click geometry.  Coordinates are instrument units relative
// to the drawing origin (the window's content origin, which the canvas
// moves to the instrument); image metrics come from inst_draw_ctx.
#pragma once

#include <string>

struct pnl_inst;

// Mouse tests.
int inst_hotspot_hit(float x1, float y1, float x2, float y2);
int inst_hotspot_cursor(float x1, float y1, float x2, float y2, int use_held);
float inst_click_zone(int mode, float cx, float cy, float rx, float ry, float click_value, float hold_rate,
                      int use_hold);
int inst_knob_two_zones(float cx, float cy);
int inst_knob_three_zones(float cx, float cy);
void inst_apply_cursor(const pnl_inst& inst);
bool inst_is_increase_cursor(int code);
bool inst_is_decrease_cursor(int code);
// The program's cursor code of a CURSOR word index.
int inst_cursor_code(int cursor_word);
// Whether the mouse lies in the rectangle (edges included), without the
// hotspot outline; 0 while the menu bar has the mouse.
int inst_mouse_in(float x1, float y1, float x2, float y2);

// Drawing.
void inst_draw_layer(float x, float y, float angle, int frame, int frames, int turn, int layer);
void inst_draw_layer_quad(int layer, float alpha, float x1, float y1, float s1, float t1, float x2, float y2, float s2,
                          float t2);
void inst_draw_pie(int layer, float colour_row, float a0, float a1, float radius, float inner);
void inst_draw_led(float x, float y, float value, int digits, int decimals, int first_row, int rows,
                   float period_width);
void inst_draw_led_glyph(float x, float y, int glyph, int row, int layer, int rows);
void inst_draw_glyph_text(float x, float y, const std::string& text, int row, int rows);
void inst_text_begin();
void inst_text_end();
void inst_text_bind(int swatch_ref, int font_ref);
float inst_draw_text(const std::string& text, float x, float y, int column, int row, int font_layer);
void inst_draw_rolling_digits(float x, float y, float value, int digits);
void inst_draw_handle(float x, float value_a, float value_b, float ya, float yb, float half_width, float* value,
                      float detent);
void inst_draw_map_mark();

// The glyph column of a character in the 53-column glyph fonts; lower-case
// letters count as capitals only when fold_case is set.
int inst_glyph_column(unsigned char ch, bool fold_case);
