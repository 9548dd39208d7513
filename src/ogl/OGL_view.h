// The view set-up of the interface and the 2-D primitives every widget
// draws with.  The interface is laid out on a fixed 1024 x 768 canvas of
// points; one point is one window pixel and the canvas is never scaled.
// Every 2-D position is in canvas points relative to the current window's
// content origin (window_record), y upward.
#pragma once

#include <cstdint>

// Where the canvas lies in the window, and the whole client area.
struct OGL_ui_view_t {
    float canvas_x = 0, canvas_y = 0;  // lower-left corner of the canvas, window pixels
    float viewport_x = 0, viewport_y = 0, viewport_w = 0, viewport_h = 0;
    float pixel_scale = 1;
};
extern OGL_ui_view_t OGL_ui_view;

constexpr int OGL_canvas_width = 1024;
constexpr int OGL_canvas_height = 768;

// Recomputes OGL_ui_view from the client size; while a window is current
// (id not negative) it also loads the 2-D projection of the whole client
// area into OpenGL, with face culling off (OGL_face_culling).
void OGL_set_ui_view(int flag = 0);  // flag: unused; the frame passes 0

// One view's projection and viewport.  Type 2 orthographic, 3 perspective
// (the box edges are the frustum's at unit distance); other types keep the
// camera's projection.  With use_ui_view an orthographic view takes the
// whole client area.  That interface view draws both faces of a polygon;
// every other view culls back faces.
void OGL_set_view(int type, float left, float vx0, float bottom, float vy0, float right, float vx1, float near_z,
                  float top, float vy1, float far_z, float zoom, int aspect_from_viewport, int use_ui_view);

// Presents the frame; returns the microseconds the swap took.
int64_t OGL_swap_buffers();
// Fills the whole client area with palette colour 43.
void OGL_clear_window();
// The same fill left out inside the rectangle x0..x1, y0..y1 (content
// points), which the next draw paints opaque: the client around it in up
// to four strips.
void OGL_clear_window_around(float x0, float y0, float x1, float y1);

void OGL_draw_rect(int colour, float alpha, float x, float y, float w, float h);
// A one-pixel outline whose lines fall on pixel centres.
void OGL_draw_frame(int colour, float alpha, float x, float y, float w, float h);
void OGL_draw_line(int colour, float alpha, float x1, float y1, float x2, float y2);
// The rectangle between two corners in palette colour 12.
void OGL_fill_rect_rgb(float x0, float y0, float x1, float y1, float alpha);
// One textured quad, the corners in the order given; ref 0 binds nothing.
void OGL_draw_tex_quad(int ref, int colour, float alpha, float x1, float y1, float s1, float t1, float x2, float y2,
                       float s2, float t2, float x3, float y3, float s3, float t3, float x4, float y4, float s4,
                       float t4, int tex_units, int blend_mode, int env_mode);
// A textured rectangle l..r, b..t (content points), the texture from 0, 0
// at its lower-left corner to s1, t1 at its upper-right, in the state,
// colour and binding in force.
void OGL_tex_rect(float l, float b, float r, float t, float s1, float t1);
// A small ball-like solid of radius half_length about (x, y, z), in 3-D.
void OGL_draw_capsule(float x, float y, float z, float half_length);
