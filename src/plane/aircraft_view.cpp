// The aircraft view: an orthographic camera sized by the aircraft and the
// zoom, one directional light from the viewer, the aircraft model with its
// lights and weapons; and the markers of the wire-frame view.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/wepn.h"
#include "base/alert.h"
#include "base/app_state.h"
#include "base/sys_services.h"
#include "obj/light_queue.h"
#include "ogl/OGL_camera.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/terrain_state.h"
#include "ogl/ui_palette.h"
#include "plane/aircraft_draw.h"
#include "plane/preview.h"
#include "plane/show_hide.h"

// The tunables of the aircraft drawing (the "prop/" ones belong to the
// motion step).
stat_var rheo_size_curve("lights/3d/rheo_size_curve", 5, 1.0f);
stat_var rheo_rgb_curve("lights/3d/rheo_rgb_curve", 5, 1.0f);
stat_var constant_atten("lights/3d/constant_atten", 5, 1.0f);
stat_var atten1("lights/3d/atten1", 0, 0.0f);
stat_var atten2("lights/3d/atten2", 0, 0.0f);
stat_var atten3("lights/3d/atten3", 0, 0.0f);
stat_var spill_scale("lights/spill_scale", 5, 66.0f);

float preview_spin_angle = 0.0f;
float preview_spin_target = 0.0f;

// Sets the start and end of a spin without moving anything. A call during a spin starts again from
// 0.
void preview_spin_start(float end)
{
    preview_spin_angle = 0.0f;
    preview_spin_target = end;
}

// Half the visible width is size_tot / zoom, so a larger zoom shows less. With size_tot 10, zoom 2
// and an 800 by 600 area, half is 5, top and bottom are 3.75 and -3.75, z is -10, near and far are
// -20 and 20, and x and y are held within -20 to 20. The zoom must not be 0.
aircraft_view_camera_t aircraft_view_camera(float size_tot, float zoom, float w, float h, double x, double y)
{
    aircraft_view_camera_t c;
    const float s = size_tot;
    c.z = -2.0 * s / zoom;
    const float half = s / zoom;
    // The height follows the area's shape so the aircraft is not stretched; an area without width
    // counts as square.
    const float aspect = w != 0.0f ? h / w : 1.0f;
    c.left = -half;
    c.right = half;
    c.bottom = -half * aspect;
    c.top = half * aspect;
    c.near_z = -4.0f * half;
    c.far_z = 4.0f * half;
    // The offsets stay within the box the aircraft can be seen in.
    const double lo = c.z - s, hi = s - c.z;
    c.x = std::min(std::max(x, lo), hi);
    c.y = std::min(std::max(y, lo), hi);
    return c;
}

// Borrows the aircraft's flt_struct for the preview: its view position and angles are saved,
// replaced for the drawing and put back at the end. Render settings and the model-view stack are
// pushed and popped in the same way, so a return added in the middle would leave all of these
// changed.
void draw_aircraft_view(acf_struct& acf, int flags, float x1, float y1, float x2, float y2, double x, double y,
                        double z, float psi, float the, float phi, double zoom)
{
    (void)z;
    if (zoom < 0.5 || zoom > 100.0) alert_box(0, "OOB zoom!", "", "", "", 3, "fbk_plot", 1813);
    flt_struct* flt = acf.acf_flt;
    // Leaves before any GL state or view field has been touched, so there is nothing to restore.
    if (!flt) return;
    const double saved_pos[3] = {flt->view_pos[0], flt->view_pos[1], flt->view_pos[2]};
    const float saved_att[3] = {flt->view_psi, flt->view_the, flt->view_phi};
    flt->view_psi = psi;
    flt->view_the = the;
    flt->view_phi = phi;

    // The night flag dims the preview light to 0.4: ambient falls from 0.22 to 0.088 and diffuse
    // from 0.88 to 0.352.
    const float k = (flags & 0x40) ? 0.4f : 1.0f;
    const float W = x2 - x1, H = y2 - y1;
    const aircraft_view_camera_t cam = aircraft_view_camera(acf._size_tot, (float)zoom, W, H, x, y);
    flt->view_pos[0] = x;
    flt->view_pos[1] = y;
    // The depth comes from the camera, which derives it from size and zoom; the z argument is not
    // used.
    flt->view_pos[2] = cam.z;
    set_preview_attitude(*flt, psi, the, phi, 1);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    render_settings_push();
    render_settings.lighting_mode = OGL_caps.glsl_avail ? 2 : 1;
    render_settings.num_lights_plus_one = 1;
    render_settings.use_shad = render_settings.use_lite = render_settings.use_scat = render_settings.use_tone = 0;
    render_settings.shadow_fade = 0.0f;
    render_settings.night_scale = 1.0f;
    render_settings.fog_mode = 0;
    render_settings.output_mode = 0;

    OGL_camera_ortho(&OGL_view_camera, cam.left, cam.right, cam.bottom, cam.top, cam.near_z, cam.far_z);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(OGL_view_camera.projection);
    const float sc = window_record.canvas_scale;
    // Only the canvas coordinates are scaled; the content offset is added afterwards as it is.
    // With scale 2, x1 100 and content_x 30, the viewport starts at 230.
    glViewport((GLint)(sc * x1 + window_record.content_x), (GLint)(sc * y1 + window_record.content_y), (GLsizei)(sc * W),
               (GLsizei)(sc * H));

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    OGL_face_culling(1);
    set_gl_state(0, 0, 1, 0, 1, 0);
    // Only depth is cleared, so what is already painted on the canvas stays behind the aircraft.
    glClear(GL_DEPTH_BUFFER_BIT);

    const GLfloat ambient[4] = {0.22f * k, 0.22f * k, 0.22f * k, 1.0f};
    const GLfloat diffuse[4] = {0.88f * k, 0.88f * k, 0.88f * k, 1.0f};
    const GLfloat position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    // A w of 0 makes the light directional. GL transforms the position by the current model-view
    // matrix, so it is set while that is still the identity; set after the rotations, the light
    // would turn with the aircraft.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    const GLfloat fog_colour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glFogfv(GL_FOG_COLOR, fog_colour);
    glFogf(GL_FOG_START, 10.0f);
    glFogf(GL_FOG_END, 100000.0f);

    // Turn about the centre of gravity: the offset (0, -cgY, -cgZ) is
    // rotated by the view's attitude before the model-view takes it.
    glPushMatrix();
    // This inner push only lends a matrix for working out the rotation. The outer one holds the
    // view and is popped after the weapons.
    glPushMatrix();
    glLoadIdentity();
    glRotatef(-psi, 0, 1, 0);
    glRotatef(-the, -1, 0, 0);
    glRotatef(-phi, 0, 0, 1);
    GLfloat r[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, r);
    glPopMatrix();
    const float cy = -acf._cgY, cz = -acf._cgZ;
    // GL matrices are stored by column, so r[4] to r[6] and r[8] to r[10] are the turned y and z
    // axes. With no rotation the offset is (0, cy, cz); with phi 90 and the other angles 0, the y
    // axis lies along +x and a cy of -2 moves the model by -2 in x.
    glTranslatef(r[4] * cy + r[8] * cz, r[5] * cy + r[9] * cz, r[6] * cy + r[10] * cz);
    glTranslated(cam.x, cam.y, cam.z);
    glRotatef(-psi, 0, 1, 0);
    glRotatef(-the, -1, 0, 0);
    glRotatef(-phi, 0, 0, 1);
    // The matrix was built by direct GL calls, so the camera's own copy no longer matches and is
    // marked before the model is drawn.
    OGL_view_camera.modelview_stale = 1;

    light_stream_default();
    draw_aircraft_model(acf, 0, 4, flags);
    // Draws the lights that the model pass queued, then empties the queues so they do not show up
    // again in a later view.
    draw_queued_lights(1, 1.0f);
    reset_light_queues();
    reset_light_streams();

    // Undoes the view rotations in reverse order with opposite angles, then the camera offset. The
    // centre of gravity offset stays in force for the weapons.
    glRotatef(phi, 0, 0, 1);
    glRotatef(the, -1, 0, 0);
    glRotatef(psi, 0, 1, 0);
    glTranslated(-cam.x, -cam.y, -cam.z);
    set_gl_state(0, 0, 1, 0, 1, 0);

    if (flags & 0x20) glPolygonMode(GL_FRONT, GL_LINE);
    const int slots = std::min((int)acf.wpn_slots.size(), 24);
    for (int i = 0; i < slots; ++i) {
        if (!acf.wpn_slots[i].weapon_present) continue;
        wepn_place(acf.acf_slot, i);
        // Passes the solid and second-pass flags on as 0 or 1: flags 0x3 gives 1 and 1, 0x2 gives
        // 0 and 1.
        wepn_draw(acf.acf_slot, i, 1, flags & 1, (flags >> 1) & 1);
    }
    // Polygon mode is global GL state; left at lines, it would turn later drawing into wire frame.
    if (flags & 0x20) glPolygonMode(GL_FRONT, GL_FILL);

    OGL_shader_unbind();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    OGL_set_view(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f, 0, 1);
    render_settings_pop();

    flt->view_pos[0] = saved_pos[0];
    flt->view_pos[1] = saved_pos[1];
    flt->view_pos[2] = saved_pos[2];
    flt->view_psi = saved_att[0];
    flt->view_the = saved_att[1];
    flt->view_phi = saved_att[2];
    // Restoring the angle fields is not enough: the attitude set from the preview angles has to be
    // set again from the saved ones.
    set_preview_attitude(*flt, saved_att[0], saved_att[1], saved_att[2], 1);
}

// Draws twelve spokes from the apex, 30 degrees apart, opening along -z before the turn. The angle
// is measured from the axis to the edge, so 45 with length 10 gives a radius of 10.
void draw_light_cone(const float position[3], float heading, float pitch, float angle, float length)
{
    glPushMatrix();
    glTranslatef(position[0], position[1], position[2]);
    glRotatef(heading, 0, -1, 0);
    glRotatef(pitch, 1, 0, 0);
    const float r = length * std::tan(angle / 57.29578f);
    glBegin(GL_LINES);
    for (int a = 0; a < 360; a += 30) {
        const float rad = a / 57.29578f;
        glVertex3f(0, 0, 0);
        glVertex3f(r * std::sin(rad), r * std::cos(rad), -length);
    }
    glEnd();
    glPopMatrix();
}

namespace {

void marker_colour(float r, float g, float b)
{
    float a = 1.0f;
    ui_palette.adjust(&r, &g, &b, &a, 1);
    glColor4f(r, g, b, a);
}

}  // namespace

void draw_overlay_markers(acf_struct& acf)
{
    set_gl_state(1, 0, 0, 0, 0, 0);
    ui_palette.set_gl_colour(85, 1.0f);
    double eye = 0.0;
    if (acf.acf_flt) {
        const double* p = acf.acf_flt->view_pos;
        eye = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    }
    // Markers grow with the distance of the view position from the origin: at 200 they are 1.0 in
    // size. Without a flt_struct the distance stays 0.
    const float m = (float)(0.005 * eye);
    auto marker = [&](float x, float y, float z) { OGL_draw_capsule(x, y, z, m); };
    marker(0, acf._cgY, acf._cgZ);
    marker(acf._pe_xyz[0], acf._pe_xyz[1], acf._pe_xyz[2]);
    if (acf._has_refuel) marker(acf._refuel_xyz[0], acf._refuel_xyz[1], acf._refuel_xyz[2]);
    if (acf._m_jett > 0) marker(acf._jett_xyz[0], acf._jett_xyz[1], acf._jett_xyz[2]);
    // Engine positions are read from the first entries of _part; the limit keeps the index inside
    // the list when it is shorter than the engine count.
    const int engines = std::min({(int)acf._num_engn, 8, (int)acf._part.size()});
    for (int i = 0; i < engines; ++i) marker(acf._part[i]._part_x, acf._part[i]._part_y, acf._part[i]._part_z);
    for (int t = 0; t < 9; ++t)
        if (acf._tank_rat[t] > 0) marker(acf._tank_xyz[t][0], acf._tank_xyz[t][1], acf._tank_xyz[t][2]);
    if (acf._has_tow_hook) marker(0, acf._tow_hook_Y, acf._tow_hook_Z);
    if (acf._has_winch_hook) marker(0, acf._win_hook_Y, acf._win_hook_Z);

    const float* rgbs[3] = {acf._spot1_3d_rgb, acf._spot2_3d_rgb, acf._spot3_3d_rgb};
    const float* xyzs[3] = {acf._spot1_3d_xyz, acf._spot2_3d_xyz, acf._spot3_3d_xyz};
    for (int i = 0; i < 3; ++i) {
        const float* c = rgbs[i];
        // Besides hidden spots, those without a positive colour component are left out, the same
        // ones interior_light_records drops.
        if (show_hide_spot_hidden(i) || (c[0] <= 0 && c[1] <= 0 && c[2] <= 0)) continue;
        marker_colour(c[0], c[1], c[2]);
        marker(xyzs[i][0], xyzs[i][1], xyzs[i][2]);
        // A positive angle is shown as a cone, with _spot_size as its length. Otherwise the light
        // has no direction to show and a wire sphere of that radius is drawn.
        if (acf._spot_angle[i] > 0) {
            draw_light_cone(xyzs[i], acf._spot_psi[i], acf._spot_the[i], acf._spot_angle[i], acf._spot_size[i]);
        } else {
            glPushMatrix();
            glTranslatef(xyzs[i][0], xyzs[i][1], xyzs[i][2]);
            GLUquadric* q = gluNewQuadric();
            // gluNewQuadric can return null; the sphere is then left out, but the matrix is still
            // popped.
            if (q) {
                gluQuadricDrawStyle(q, GLU_LINE);
                gluSphere(q, acf._spot_size[i], 10, 10);
                gluDeleteQuadric(q);
            }
            glPopMatrix();
        }
    }

    for (const acf_lite& l : acf._lite) {
        if (l._hide || l.attach.preview_hidden) continue;
        // The four beam types and the strobe are the ones whose light calls carry the light's own
        // colour; the others are marked in white.
        const bool coloured = (l._lite_type >= 0 && l._lite_type <= 3) || l._lite_type == lite_strobe;
        if (coloured)
            marker_colour(l._rgb[0], l._rgb[1], l._rgb[2]);
        else
            marker_colour(1, 1, 1);
        const float pos[3] = {l.attach.placed_x, l.attach.placed_y, l.attach.placed_z};
        marker(pos[0], pos[1], pos[2]);
        // Only beams get a cone. draw_light_cone expects the angle from the axis, so the full
        // width is halved: 60 becomes 30.
        if (l._lite_type >= 0 && l._lite_type <= 3)
            draw_light_cone(pos, l.attach.placed_psi, l.attach.placed_the, l._width * 0.5f, l._dist);
    }
}
