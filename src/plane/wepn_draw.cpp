// The weapons on the hard-points: placed in the world from their
// attachment and the aircraft's pose (bent with the aircraft's flex arc),
// and drawn as their object or, without one, as the body generated from the
// weapon record's cross-sections with its fins.
#include <GL/gl.h>

#include <cmath>

#include "acf/acf_angles.h"
#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/wepn.h"
#include "acf/wpn_struct.h"
#include "base/sys_services.h"
#include "obj/obj_draw.h"
#include "ogl/OGL_camera.h"
#include "ogl/OGL_shader.h"
#include "ogl/OGL_state.h"
#include "ogl/terrain_state.h"
#include "ogl/tman.h"
#include "ogl/ui_palette.h"
#include "plane/aircraft_draw.h"

stat_var weapon_plot_count("weapon/plot_count", 2, 0.0f);

namespace {
const float deg_to_rad = static_cast<float>(3.14159265358979323846 / 180.0);

// Returns null unless the aircraft slot exists and w is both below 24 and within that aircraft's
// weapon slots, so callers test the pointer, not the indexes.
wpn_struct* weapon_record(int s, int w)
{
    if (s < 0 || s >= static_cast<int>(acf_slots.size()) || w < 0 || w >= 24) return nullptr;
    acf_struct& acf = acf_slots[static_cast<size_t>(s)];
    if (w >= static_cast<int>(acf.wpn_slots.size())) return nullptr;
    return &acf.wpn_slots[static_cast<size_t>(w)];
}

// Roll (lateral-vertical), then pitch (vertical-longitudinal), then heading
// (lateral-longitudinal), given the sines and cosines.
void rotate_hpr(float& x, float& y, float& z, float sh, float ch, float sp, float cp, float sr, float cr)
{
    // Each stage reads the previous stage's locals, so the arguments can be overwritten in place.
    // With heading 90 and no pitch or roll, (0, 0, -1) becomes (1, 0, 0); with pitch 90 alone it
    // becomes (0, 1, 0).
    const float x1 = x * cr + y * sr;
    const float y1 = y * cr - x * sr;
    const float y2 = y1 * cp - z * sp;
    const float z1 = y1 * sp + z * cp;
    x = x1 * ch - z1 * sh;
    z = x1 * sh + z1 * ch;
    y = y2;
}

// Fins are built flat at height 0; the rotation set before glBegin gives them their dihedral.
void fin_vertex(float nx, float ny, float s, float t, float x, float z)
{
    glNormal3f(nx, ny, 0);
    glTexCoord2f(s, t);
    glVertex3f(x, 0, z);
}

void draw_fins(const wpn_struct& r)
{
    for (int i = 0; i < 4; ++i) {
        const double semi = r.weapon_fin_semilen[i], root = r.weapon_fin_root_chord[i], tip = r.weapon_fin_tip_chord[i];
        // Written as negated comparisons so that a NaN size is skipped too. A fin needs a
        // semi-length and at least one chord above 0.01, so a pointed tip or root is allowed.
        if (!(semi > 0.01) || !(root > 0.01 || tip > 0.01)) continue;
        const float arm = r.weapon_fin_long_arm[i];
        const float sweep = r.weapon_fin_sweep[i] * deg_to_rad;
        // The semi-length runs along the swept line: 2 at 30 degrees of sweep gives a span of 1.73
        // and moves the tip back by 1.
        const float span = static_cast<float>(semi * std::cos(sweep));
        const float back = static_cast<float>(semi * std::sin(sweep));
        // The arm marks the quarter-chord point: an arm of 5 with a root chord of 2 puts the
        // leading edge at 4.5 and the trailing edge at 6.5.
        const float root_le = static_cast<float>(arm - 0.25 * root), root_te = static_cast<float>(arm + 0.75 * root);
        const float tip_le = static_cast<float>(arm - 0.25 * tip + back);
        const float tip_te = static_cast<float>(arm + 0.75 * tip + back);
        // Each fin pair has its own strip of the texture, 42/512 further along: pair 1 starts at
        // about 0.5957.
        const float s_le = 0.5137f + i * 42.0f / 512.0f, s_te = 0.5898f + i * 42.0f / 512.0f;

        // The left fin reaches towards -x, so the negated angle raises its tip for a positive
        // dihedral, as the positive angle does for the right fin. Each rotation is undone after
        // its quads, or the angles would add up from fin to fin.
        glRotatef(-r.weapon_fin_dihedral[i][0], 0, 0, 1);
        glBegin(GL_QUADS);
        fin_vertex(0, 1, s_te, 0, -span, tip_te);
        fin_vertex(0, 1, s_le, 0, -span, tip_le);
        fin_vertex(0, 1, s_le, 0.5f, 0, root_le);
        fin_vertex(0, 1, s_te, 0.5f, 0, root_te);
        // The underside repeats the four corners in reverse order with the normal flipped, so it
        // faces down. Its t runs from 0.5 at the root to 1 at the tip, where the top side used 0.5
        // to 0.
        fin_vertex(0, -1, s_le, 1, -span, tip_le);
        fin_vertex(0, -1, s_te, 1, -span, tip_te);
        fin_vertex(0, -1, s_te, 0.5f, 0, root_te);
        fin_vertex(0, -1, s_le, 0.5f, 0, root_le);
        glEnd();
        glRotatef(r.weapon_fin_dihedral[i][0], 0, 0, 1);

        glRotatef(r.weapon_fin_dihedral[i][1], 0, 0, 1);
        glBegin(GL_QUADS);
        fin_vertex(0, 1, s_te, 0.5f, 0, root_te);
        fin_vertex(0, 1, s_le, 0.5f, 0, root_le);
        fin_vertex(0, 1, s_le, 1, span, tip_le);
        fin_vertex(0, 1, s_te, 1, span, tip_te);
        fin_vertex(0, -1, s_le, 0.5f, 0, root_le);
        fin_vertex(0, -1, s_te, 0.5f, 0, root_te);
        fin_vertex(0, -1, s_te, 0, span, tip_te);
        fin_vertex(0, -1, s_le, 0, span, tip_le);
        glEnd();
        glRotatef(-r.weapon_fin_dihedral[i][1], 0, 0, 1);
    }
}

void draw_body(const acf_part& g)
{
    // Larger dimensions are cut to 20 stations and 18 points around, which bounds the indexes used
    // below.
    const int S = g._s_dim > 20 ? 20 : g._s_dim;
    const int R = g._r_dim > 18 ? 18 : g._r_dim;
    for (int k = 0; k + 1 < S; ++k) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j < R; ++j)
            for (int s : {k + 1, k}) {
                glNormal3fv(g._nrm_xyz[s][j]);
                glTexCoord2fv(g._st[s][j]);
                glVertex3fv(g._geo_xyz[s][j]);
            }
        glEnd();
    }
}
}  // namespace

void wepn_place(int s, int w)
{
    wpn_struct* rec = weapon_record(s, w);
    if (!rec) return;
    acf_struct& acf = acf_slots[static_cast<size_t>(s)];
    if (w >= static_cast<int>(acf._wpna.size())) return;
    const acf_attach& at = acf._wpna[static_cast<size_t>(w)];
    // The attach angles are stored first because the world angles further down start from them.
    rec->weapon_attach_hpr[0] = at.placed_psi;
    rec->weapon_attach_hpr[1] = at.placed_the;
    rec->weapon_attach_hpr[2] = at.placed_phi;

    // The arm from the weapon's attach point, turned by the attach angles.
    float X = -rec->weapon_body._part_x, Y = -rec->weapon_body._part_y, Z = -rec->weapon_body._part_z;
    const float h = at.placed_psi * deg_to_rad, p = at.placed_the * deg_to_rad, r = at.placed_phi * deg_to_rad;
    // The arm turns about the attach point, so the placed position is added only afterwards; added
    // earlier, it would be rotated as well.
    rotate_hpr(X, Y, Z, std::sin(h), std::cos(h), std::sin(p), std::cos(p), std::sin(r), std::cos(r));
    X += at.placed_x;
    Y += at.placed_y;
    Z += at.placed_z;

    // The aircraft's flex arc (a, r, s); a straight aircraft (|a| < 0.001)
    // or one without a span does not bend.
    if (acf.acf_aux_points.size() > 8) {
        const float* bend = acf.acf_aux_points[8].v;
        // The test on the third value also guards the division below.
        if (std::fabs(bend[0]) >= 0.001f && bend[2] != 0) {
            // With an arc of a = 0.2, r = 50, s = 10, a weapon at X = 5 gets theta = 0.1: it rises
            // by about 0.25 and its X shrinks to about 4.99. X keeps its sign through the sine, so
            // both sides bend the same way.
            const float theta = bend[0] * X / bend[2];
            Y = Y + bend[1] * (1 - std::cos(theta));
            X = bend[1] * std::sin(theta);
        }
    }

    // Without a flight-model record these angles and the position stay in the aircraft's own frame
    // and are stored as the world pose.
    float wpsi = rec->weapon_attach_hpr[0], wthe = rec->weapon_attach_hpr[1], wphi = rec->weapon_attach_hpr[2];
    if (flt_struct* flt = acf.acf_flt) {
        // The point is turned by the aircraft's attitude before its position is added, as with the
        // attachment above.
        rotate_hpr(X, Y, Z, flt->view_sin_psi, flt->view_cos_psi, flt->view_sin_the, flt->view_cos_the,
                   flt->view_sin_phi, flt->view_cos_phi);
        X = static_cast<float>(X + flt->view_pos[0]);
        Y = static_cast<float>(Y + flt->view_pos[1]);
        Z = static_cast<float>(Z + flt->view_pos[2]);
        // Successive rotations do not add angle by angle, so the attach and aircraft angles are
        // combined as whole attitudes.
        combine_euler_angles(rec->weapon_attach_hpr[0], flt->view_psi, &wpsi, rec->weapon_attach_hpr[1], flt->view_the,
                             &wthe, rec->weapon_attach_hpr[2], flt->view_phi, &wphi);
    }
    rec->weapon_world_xyz[0] = X;
    rec->weapon_world_xyz[1] = Y;
    rec->weapon_world_xyz[2] = Z;
    rec->weapon_world_hpr[0] = wpsi;
    rec->weapon_world_hpr[1] = wthe;
    rec->weapon_world_hpr[2] = wphi;
    // The preview's pose holds no motion: the weapon's motion values rest.
    for (int i = 0; i < 3; ++i) rec->weapon_motion1[i] = rec->weapon_motion2[i] = 0;
    quat_from_euler(wpsi, wthe, wphi, rec->weapon_quat);
}

// With placed set, the weapon is drawn at the pose wepn_place stored, so that must have run first;
// otherwise the current modelview matrix is used as it stands. With draw at 0 no geometry is
// drawn.
void wepn_draw(int s, int w, int placed, int draw, int)
{
    // Counted before the lookup, so calls for a weapon that does not exist are included.
    weapon_plot_count.value += 1;
    wpn_struct* rec = weapon_record(s, w);
    if (!rec) return;
    OGL_legacy_shader_bind(0, 1, 0, 3, 0, 0);
    float r = ui_palette.colours[61][0], g = ui_palette.colours[61][1], b = ui_palette.colours[61][2], a = 1;
    ui_palette.adjust(&r, &g, &b, &a, 1);
    glColor4f(r, g, b, a);

    glMatrixMode(GL_MODELVIEW);
    if (placed) {
        glPushMatrix();
        glTranslatef(rec->weapon_world_xyz[0], rec->weapon_world_xyz[1], rec->weapon_world_xyz[2]);
        // OpenGL applies the last rotation to the vertices first, so this is roll, pitch, heading,
        // with the same signs as rotate_hpr.
        glRotatef(-rec->weapon_world_hpr[0], 0, 1, 0);
        glRotatef(-rec->weapon_world_hpr[1], -1, 0, 0);
        glRotatef(-rec->weapon_world_hpr[2], 0, 0, 1);
    }
    if (draw) {
        if (OBJ_obj* obj = rec->weapon_obj.get()) {
            OGL_camera camera;
            OGL_camera_assign(&camera, OGL_view_camera);
            // The copied camera takes the current matrix, which includes the weapon's pose when
            // placed; it is read before the scaling below, so the camera does not contain that
            // scale.
            glGetFloatv(GL_MODELVIEW_MATRIX, camera.modelview);
            camera.modelview_stale = 0;
            glPushMatrix();
            // Only the object is scaled; the generated body and fins are drawn in the units of the
            // record.
            glScalef(3.2808399f, 3.2808399f, 3.2808399f);
            obj_draw(obj, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, &camera);
            glPopMatrix();
        } else {
            terrain_state state;
            terrain_state_clear(&state);
            // Clearing zeroes the projection type; -1 is "no projection", so
            // no object-linear texture generation without shaders.
            state.projection_type = -1;
            // Each aircraft owns 24 consecutive slots, matching the limit in weapon_record:
            // aircraft 1, weapon 3 is slot 27 of the block.
            state.base = tman_get(tman_slot_weapons + 24 * s + w);
            terrain_state_normalize(&state, 1);
            terrain_units units;
            terrain_state_apply(&state, &units);
            // A body needs two stations to form a strip, but the fins are drawn even without one.
            if (rec->weapon_body._s_dim >= 2) draw_body(rec->weapon_body);
            draw_fins(*rec);
            OGL_reset_state();
        }
    }
    // Matches the push above under the same condition, keeping the matrix stack balanced.
    if (placed) glPopMatrix();
    OGL_shader_unbind();
}
