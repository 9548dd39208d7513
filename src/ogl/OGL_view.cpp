#include "ogl/OGL_view.h"

#include <GL/gl.h>

#include <cmath>
#include <algorithm>
#include <utility>

#include "base/app_state.h"
#include "base/hl_math.h"
#include "ogl/ui_palette.h"
#include "ogl/OGL_back_tex.h"
#include "ogl/OGL_camera.h"
#include "ogl/OGL_cover.h"
#include "ogl/OGL_state.h"
#include "ogl/tman.h"
#include "platform/plat.h"

OGL_ui_view_t OGL_ui_view;

namespace {
// Loads both camera matrices into OpenGL; the cached model-view is now
// the driver's.
void load_camera()
{
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(OGL_view_camera.projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(OGL_view_camera.modelview);
    OGL_view_camera.modelview_stale = 0;
}

float origin_x() { return window_record.content_x; }
float origin_y() { return window_record.content_y; }

// The 2-D primitives draw untextured and blended.
void flat_2d_state() { set_gl_state(1, 0, 1, 1, 1, 1); }

}  // namespace

void OGL_set_ui_view(int)
{
    const float w = static_cast<float>(window_record.client_w);
    const float h = static_cast<float>(window_record.client_h);
    OGL_ui_view.pixel_scale = 1;
    OGL_ui_view.viewport_x = 0;
    OGL_ui_view.viewport_y = 0;
    OGL_ui_view.viewport_w = w;
    OGL_ui_view.viewport_h = h;
    // Centred horizontally with its top edge at the top of the window; in a
    // smaller window it starts at the left and bottom edges.
    float oy = h - OGL_canvas_height, ox = (w - OGL_canvas_width) / 2;
    OGL_ui_view.canvas_y = oy > 0 ? oy : 0;
    OGL_ui_view.canvas_x = ox > 0 ? ox : 0;
    if (window_record.win_enum == -1) OGL_ui_view.canvas_x = OGL_ui_view.canvas_y = 0;
    if (window_record.win_enum < 0) return;

    OGL_camera_ortho(&OGL_view_camera, 0, w, 0, h, -1, 1);
    glViewport(0, 0, window_record.client_w, window_record.client_h);
    OGL_camera_load_identity(&OGL_view_camera);
    load_camera();
    OGL_face_culling(0);
}

void OGL_set_view(int type, float left, float vx0, float bottom, float vy0, float right, float vx1, float near_z,
                  float top, float vy1, float far_z, float zoom, int aspect_from_viewport, int use_ui_view)
{
    if (type == 2 && use_ui_view) {
        left = OGL_ui_view.viewport_x;
        right = OGL_ui_view.viewport_w;
        bottom = OGL_ui_view.viewport_y;
        top = OGL_ui_view.viewport_h;
        vx0 = 0;
        vy0 = 0;
        vx1 = static_cast<float>(window_record.client_w);
        vy1 = static_cast<float>(window_record.client_h);
        near_z = -1;
        far_z = 1;
    }
    if (type == 3) {
        const float s = OGL_ui_view.pixel_scale;
        vx0 *= s;
        vy0 *= s;
        vx1 *= s;
        vy1 *= s;
        left *= near_z;
        right *= near_z;
        bottom *= near_z;
        top *= near_z;
    }
    const float vw = vx1 - vx0, vh = vy1 - vy0;
    if (aspect_from_viewport && vw != 0) {
        bottom *= vh / vw;
        top *= vh / vw;
    }
    left /= zoom;
    right /= zoom;
    bottom /= zoom;
    top /= zoom;
    if (type == 2) OGL_camera_ortho(&OGL_view_camera, left, right, bottom, top, near_z, far_z);
    else if (type == 3) OGL_camera_frustum(&OGL_view_camera, left, right, bottom, top, near_z, far_z);

    glViewport(static_cast<GLint>(vx0), static_cast<GLint>(vy0), static_cast<GLsizei>(vw),
               static_cast<GLsizei>(vh));
    OGL_camera_load_identity(&OGL_view_camera);
    load_camera();
    // The interface's view draws both faces; any other view is 3-D.
    OGL_face_culling(type == 2 && use_ui_view ? 0 : 1);
}

int64_t OGL_swap_buffers()
{
    const int64_t t0 = usec_clock();
    float r = 1, g = 1, b = 1, a = 1;
    ui_palette.adjust(&r, &g, &b, &a, 1);
    glColor3f(r, g, b);
    // The window whose context is current is the one being drawn.
    plat::gl_swap(plat::gl_current_window());
    return usec_clock() - t0;
}

void OGL_draw_rect(int colour, float alpha, float x, float y, float w, float h)
{
    if (OGL_covered(origin_x() + x, origin_y() + y, origin_x() + x + w, origin_y() + y + h)) return;
    // An opaque colour blended over what is there is the colour itself:
    // such a rectangle is drawn unblended, which gives the same pixels and
    // lets a software rasterizer fill it without reading the frame buffer
    // and drop what was drawn earlier under it.  The blended state is put
    // back afterwards, as callers may draw on in it.  (The palette states an
    // alpha above 0.99 as 1, so such a colour is opaque too.)
    const bool opaque = alpha > 0.99f && OGL_blend_keeps_opaque_source();
    set_gl_state(1, 0, 1, opaque ? 0 : 1, 1, 1);
    ui_palette.set_gl_colour(colour, alpha);
    const float X = origin_x() + x, Y = origin_y() + y;
    glBegin(GL_QUADS);
    glVertex2f(X, Y);
    glVertex2f(X, Y + h);
    glVertex2f(X + w, Y + h);
    glVertex2f(X + w, Y);
    glEnd();
    if (opaque) set_gl_blend_mode(1);
}

void OGL_draw_frame(int colour, float alpha, float x, float y, float w, float h)
{
    flat_2d_state();
    ui_palette.set_gl_colour(colour, alpha);
    const float X = origin_x() + x + 0.5f, Y = origin_y() + y + 0.5f;
    glBegin(GL_LINE_LOOP);
    glVertex2f(X, Y);
    glVertex2f(X, Y + h);
    glVertex2f(X + w, Y + h);
    glVertex2f(X + w, Y);
    glEnd();
}

void OGL_draw_line(int colour, float alpha, float x1, float y1, float x2, float y2)
{
    flat_2d_state();
    ui_palette.set_gl_colour(colour, alpha);
    const float ox = origin_x() + 0.5f, oy = origin_y() + 0.5f;
    glBegin(GL_LINES);
    glVertex2f(ox + x1, oy + y1);
    glVertex2f(ox + x2, oy + y2);
    glEnd();
}

void OGL_fill_rect_rgb(float x0, float y0, float x1, float y1, float alpha)
{
    flat_2d_state();
    ui_palette.set_gl_colour(12, alpha);
    const float X0 = origin_x() + x0, Y0 = origin_y() + y0, X1 = origin_x() + x1, Y1 = origin_y() + y1;
    glBegin(GL_QUADS);
    glVertex2f(X0, Y0);
    glVertex2f(X0, Y1);
    glVertex2f(X1, Y1);
    glVertex2f(X1, Y0);
    glEnd();
}

void OGL_draw_tex_quad(int ref, int colour, float alpha, float x1, float y1, float s1, float t1, float x2, float y2,
                       float s2, float t2, float x3, float y3, float s3, float t3, float x4, float y4, float s4,
                       float t4, int tex_units, int blend_mode, int env_mode)
{
    set_gl_state(1, tex_units, 1, blend_mode, 1, 1);
    if (ref > 0) tman_bind(ref, 0, env_mode);
    ui_palette.set_gl_colour(colour, alpha);
    const float ox = origin_x(), oy = origin_y();
    glBegin(GL_QUADS);
    glTexCoord2f(s1, t1);
    glVertex2f(ox + x1, oy + y1);
    glTexCoord2f(s2, t2);
    glVertex2f(ox + x2, oy + y2);
    glTexCoord2f(s3, t3);
    glVertex2f(ox + x3, oy + y3);
    glTexCoord2f(s4, t4);
    glVertex2f(ox + x4, oy + y4);
    glEnd();
}

void OGL_tex_rect(float l, float b, float r, float t, float s1, float t1)
{
    const float ox = origin_x(), oy = origin_y();
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(ox + l, oy + b);
    glTexCoord2f(0, t1);
    glVertex2f(ox + l, oy + t);
    glTexCoord2f(s1, t1);
    glVertex2f(ox + r, oy + t);
    glTexCoord2f(s1, 0);
    glVertex2f(ox + r, oy + b);
    glEnd();
}

void OGL_clear_window()
{
    OGL_draw_rect(43, 1, -origin_x(), -origin_y(), static_cast<float>(window_record.client_w),
                  static_cast<float>(window_record.client_h));
}

void OGL_clear_window_around(float x0, float y0, float x1, float y1)
{
    // The client in content points, and the hole clipped to it.
    const float L = -origin_x(), B = -origin_y();
    const float R = L + static_cast<float>(window_record.client_w), T = B + static_cast<float>(window_record.client_h);
    x0 = std::max(x0, L), x1 = std::min(x1, R);
    y0 = std::max(y0, B), y1 = std::min(y1, T);
    if (x0 >= x1 || y0 >= y1) {
        OGL_clear_window();
        return;
    }
    if (y0 > B) OGL_draw_rect(43, 1, L, B, R - L, y0 - B);    // below
    if (y1 < T) OGL_draw_rect(43, 1, L, y1, R - L, T - y1);   // above
    if (x0 > L) OGL_draw_rect(43, 1, L, y0, x0 - L, y1 - y0);  // left
    if (x1 < R) OGL_draw_rect(43, 1, x1, y0, R - x1, y1 - y0); // right
}

void OGL_draw_capsule(float x, float y, float z, float L)
{
    const float r = 0.38f * L;
    auto c = [](int a) { return cos_deg_table[a]; };
    auto s = [](int a) { return sin_deg_table[a]; };
    glPushMatrix();
    glTranslatef(x, y, z);

    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(-1, 0, 0);
    glVertex3f(-L, 0, 0);
    for (int a = 360; a >= 0; a -= 30) glVertex3f(-L, r * c(a), -r * s(a));
    glEnd();

    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(1, 0, 0);
    glVertex3f(L, 0, 0);
    for (int a = 0; a <= 360; a += 30) glVertex3f(L, r * c(a), -r * s(a));
    glEnd();

    // The octagonal profile (+-L, +-r), (+-r, +-L) turned about the x axis.
    // Each point of the round part faces away from the centre, as on a ball,
    // so that a lit marker shows its colour from every side.
    const float strips[3][4] = {{-L, r, -r, L}, {-r, L, r, L}, {r, L, L, r}};
    const float k = 1.0f / std::sqrt(L * L + r * r);
    auto point = [&](float px, float pr, int a) {
        if (L > 0) glNormal3f(px * k, pr * c(a) * k, -pr * s(a) * k);
        glVertex3f(px, pr * c(a), -pr * s(a));
    };
    for (const auto& st : strips) {
        glBegin(GL_QUAD_STRIP);
        for (int a = 360; a >= 0; a -= 30) {
            point(st[0], st[1], a);
            point(st[2], st[3], a);
        }
        glEnd();
    }
    glPopMatrix();
}
