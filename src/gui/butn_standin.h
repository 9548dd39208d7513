// STAND-IN, to be deleted when the control frame (ids, focus, captions,
// frames and sprites) and the 2-D text and primitives land in this branch:
// declarations of the services the controls use, with the names and
// meanings the controls expect.  The input side (ids, focus, key queues,
// caption splitting) works as the real one does; the drawing side draws
// nothing.
#pragma once

#include <string>

int BTN_control_id(float x, float y);
int BTN_register_focus(int id, int* chars, int* codes, int* flags, int* targets, int* count, int capacity, int accept,
                       int take);
int BTN_key_to_focus(int ch, int code, int flags);
void butn_standin_begin_frame();
extern int BTN_focused;

// The push button pressed and not yet released (-1 none), and its armed flag.
extern float BTN_button_x, BTN_button_y;
extern int BTN_button_armed;

void BTN_parse_label(std::string caption, std::string* left, std::string* right, std::string* help);
void BTN_draw_caption(float x, float y, int mode, const std::string& text, int highlighted);
void BTN_frame0(int type, float x_centre, float y_bottom, float y_top, int colour);
void BTN_frame0_h(int type, float x_left, float x_right, float y_centre, int colour);
void BTN_frame0_tiled(int type, float x_centre, float y_centre, float length);
void BTN_digit_frame(int count, float width, float x_centre, float y_centre, float x_offset);
void BTN_sprite(float x, float y, float u, float v, float half_w, float half_h, int colour);
void BTN_normalise_rect(int out[4], const int in[4]);

float OGL_string_width(const std::string& text);
void OGL_draw_number(int colour, float x, float y, float value, int digits, int decimals, int cell_mode, int pad_mode,
                     int align);
void OGL_draw_rect(int colour, float alpha, float x, float y, float w, float h);
