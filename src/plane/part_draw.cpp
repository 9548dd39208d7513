// Drawing one part from its surface grid through the drawing recorder.  The
// moving surfaces turn through the recorder's animated rotations, so an
// export carries them as animation blocks driven by their dataref names.
#include "plane/part_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "obj/gl_capture.h"
#include "ogl/ui_palette.h"
#include "plane/aircraft_draw.h"
#include "plane/part.h"

namespace {

// Radians per degree; dividing by it turns an angle back into degrees, as skid_pitch and draw_gear
// do.
const float k = static_cast<float>(M_PI / 180.0);

const char* const dataref_ailn1 = "sim/flightmodel2/wing/aileron1_deg";
const char* const dataref_ailn2 = "sim/flightmodel2/wing/aileron2_deg";
const char* const dataref_elev1 = "sim/flightmodel2/wing/elevator1_deg";
const char* const dataref_elev2 = "sim/flightmodel2/wing/elevator2_deg";
const char* const dataref_rudd1 = "sim/flightmodel2/wing/rudder1_deg";
const char* const dataref_rudd2 = "sim/flightmodel2/wing/rudder2_deg";
const char* const dataref_flap1 = "sim/flightmodel2/wing/flap1_deg";
const char* const dataref_flap2 = "sim/flightmodel2/wing/flap2_deg";
const char* const dataref_sbrk1 = "sim/flightmodel2/wing/speedbrake1_deg";
const char* const dataref_sbrk2 = "sim/flightmodel2/wing/speedbrake2_deg";
const char* const dataref_yawbr = "sim/flightmodel2/wing/yawbrake_deg";
const char* const dataref_spoi1 = "sim/flightmodel2/wing/spoiler1_deg";
const char* const dataref_spoi2 = "sim/flightmodel2/wing/spoiler2_deg";
const char* const dataref_tire = "sim/flightmodel2/gear/tire_rotation_angle_deg";

// The motion state the drawing reads; zeros when the aircraft has no
// flight-model record or the record is short.
const flt_struct* motion(const acf_struct& acf) { return acf.acf_flt; }

// Indexed by propeller number: draw_propeller passes its part number 0 to 7, draw_body passes part
// - 77 for a nacelle. The state is returned by value, so the zeroed fallback needs no storage that
// outlives the call.
flt_prop_state prop_state(const acf_struct& acf, int i)
{
    const flt_struct* f = motion(acf);
    if (f && i >= 0 && i < static_cast<int>(f->flt_eng_state.size())) return f->flt_eng_state[i];
    flt_prop_state zero{};
    return zero;
}

// Indexed by the part number itself, not by a count of wings, so part 8 reads entry 8.
flt_wing_rec wing_state(const acf_struct& acf, int i)
{
    const flt_struct* f = motion(acf);
    if (f && i >= 0 && i < static_cast<int>(f->flt_wing_state.size())) return f->flt_wing_state[i];
    return flt_wing_rec{};
}

// Indexed by gear number, which is the part number less 85.
flt_gear_rec gear_state(const acf_struct& acf, int i)
{
    const flt_struct* f = motion(acf);
    if (f && i >= 0 && i < static_cast<int>(f->flt_gear_state.size())) return f->flt_gear_state[i];
    return flt_gear_rec{};
}

// The grid arrays hold 20 stations of 18 points. Clamping here keeps a negative or oversized count
// from a file from indexing past them, so loops should take their limits from these two functions
// rather than from the raw fields.
int stations(const acf_part& p) { return std::min(std::max(p._s_dim, 0), 20); }
int points(const acf_part& p) { return std::min(std::max(p._r_dim, 0), 18); }

// The texture coordinate has to go first, because a vertex takes the coordinate and normal current
// when it is issued. The caller sets the normal.
void vertex_at(gl_capture& c, const acf_part& p, int s, int j)
{
    paint_tex_coord(c, p._st[s][j][0], p._st[s][j][1]);
    c.vertex3fv(p._geo_xyz[s][j]);
}

// Strips between consecutive stations, each vertex with its own normal
// (propellers and bodies).
void grid_strips(gl_capture& c, const acf_part& p)
{
    const int S = stations(p), R = points(p);
    // Fewer than two stations give no strip at all. Within a strip the outer station's vertex
    // comes first, which fixes the winding that the callers' front_face settings rely on.
    for (int s = 0; s + 1 < S; ++s) {
        c.begin(GL_TRIANGLE_STRIP);
        for (int j = 0; j < R; ++j) {
            c.normal3fv(p._nrm_xyz[s + 1][j]);
            vertex_at(c, p, s + 1, j);
            c.normal3fv(p._nrm_xyz[s][j]);
            vertex_at(c, p, s, j);
        }
        c.end();
    }
}

// The early returns all come before front_face is changed, and draw_part restores the matrix, so
// leaving early needs no cleanup.
void draw_propeller(acf_struct& acf, int part, gl_capture& c)
{
    const flt_prop_state ps = prop_state(acf, part);
    if (acf._hide_prop_at_90_vect && ps.disc_the > 89.9f) return;
    if (ps.show_disc) return;
    if (part >= static_cast<int>(acf._prop.size())) return;
    const acf_part& p = acf._part[part];
    const acf_prop& prop = acf._prop[part];
    // The last rotation acts on the points first: the blade turns about its z axis, then the disc
    // is turned and tilted, then the result is carried to the hub.
    c.translatef(ps.hub_x, ps.hub_y, ps.hub_z);
    c.rotatef(ps.thrust_the, 1, 0, 0);
    c.rotatef(ps.thrust_psi, 0, -1, 0);
    c.rotatef(ps.blade_angle, 0, 0, 1);
    c.front_face(GL_CCW);
    const int S = stations(p), R = points(p);
    // A blade count from a damaged file must not keep the loop going.
    const float blades = std::min(prop._num_blades, 64.0f);
    // A whole b is compared with a fractional limit, so 2.5 blades draw three, 144 degrees apart.
    // A count of zero or less skips the loop and with it the division below.
    for (int b = 0; b < blades; ++b) {
        c.push_matrix();
        // The spacing uses the count before the limit of 64: with 100 blades, 64 are drawn 3.6
        // degrees apart and part of the circle stays empty.
        c.rotatef(b * 360.0f / prop._num_blades, 0, 0, 1);
        // The grid lies as built at 90 degrees of pitch. At 20 degrees the turn is -70 for a
        // direction of 1 and 70 for -1.
        c.rotatef((ps.blade_pitch_now - 90) * prop._prop_dir, 1, 0, 0);
        grid_strips(c, p);
        // Closes the blade at its last station. The fan sets no normal, so the last one from the
        // strips stays in force.
        if (S > 0) {
            c.begin(GL_TRIANGLE_FAN);
            for (int j = 0; j + 1 < R; ++j)
                if (j != 5 && j != 8) c.vertex3fv(p._geo_xyz[S - 1][j]);
            c.end();
        }
        c.pop_matrix();
    }
    // The rest of the drawing expects clockwise fronts, so the setting is put back.
    c.front_face(GL_CW);
}

// Chord of a wing at span position x (element units).
float chord_at(const acf_wing& w, float x, int els)
{
    // Without elements there is no span to interpolate over, so the mean chord stands in and the
    // division is avoided. With root 6, tip 2 and 4 elements, x = 1 gives 5.
    if (els == 0) return (w._Croot + w._Ctip) / 2;
    return w._Croot + (w._Ctip - w._Croot) * x / els;
}

// The chord fraction of a speed brake at element e.
float brake_fraction(const acf_wing& w, int els, float a, float b, float crat_r, float crat_t, int e)
{
    // The brake's width is interpolated as a length, not as a ratio. With root 6, tip 2, 4
    // elements, a = 0, b = 4 and ratios 0.25 and 0.5, the end widths are 1.5 and 1; at e = 2 the
    // width is 1.25 on a chord of 4, giving 0.3125 where the ratios alone would give 0.375.
    const float ca = chord_at(w, a, els) * crat_r, cb = chord_at(w, b, els) * crat_t;
    // A brake of no span takes the mean width, which avoids dividing by b - a = 0.
    const float v = a == b ? (ca + cb) / 2 : ca + (cb - ca) * (e - a) / (b - a);
    const float chord = chord_at(w, static_cast<float>(e), els);
    return chord != 0 ? v / chord : 0.0f;
}

// Keeps a hinge of 5 - c strictly between grid points 4 and 5, so draw_control_surface truncates
// it to 4 and gets a usable fraction.
float clamp_fraction(float c) { return std::min(std::max(c, 0.01f), 0.99f); }

// Draws the wing element by element: the main skin, the trailing piece behind the hinge, the extra
// panels, then the end caps. Everything of an element lies inside one push and pop, so its
// incidence turn carries its surfaces along. The caller must have checked part against both the
// part and wing lists.
void draw_wing(acf_struct& acf, int part, gl_capture& c)
{
    const acf_part& p = acf._part[part];
    const acf_wing& w = acf._wing[part];
    const flt_wing_rec ws = wing_state(acf, part);
    const flt_struct* f = motion(acf);
    // Without a flight record these ratios are 0, so speed brakes and slats are left out.
    const float sbrk_ratio = f ? f->sbrk_ratio : 0, slat1 = f ? f->slat1_ratio : 0, slat2 = f ? f->slat2_ratio : 0;
    // The mirror sign of the wing. A positive value reverses the winding and the span axis; 0 also
    // suppresses ailerons and elevators in the selection below.
    const float r = w._is_right_mult;
    const float dih = (w._dihed_root_inc + w._dihed_design) * k, swp = (w._sweep_root_inc + w._sweep_design) * k;
    const float sd = std::sin(dih) * r, cd = std::cos(dih), ss = std::sin(swp) * r, cs = std::cos(swp);
    const float root[3] = {w._crib_x_arm[0], w._crib_y_arm[0], w._crib_z_arm[0]};
    const int els = std::min(std::max(w._els, 0), 10);
    const int S = stations(p), R = points(p);
    if (r > 0) c.front_face(GL_CCW);
    // Element e owns stations 2e and 2e + 1, hence the step of two. With at most 20 stations e
    // ends at 9, which keeps the per-element marks in range.
    for (int s = 0; s + 1 < S; s += 2) {
        const int e = s / 2;
        c.push_matrix();
        // Turns the element about the wing's span axis: the pivot is moved to the origin, turned
        // and moved back. With no sweep or dihedral the axis is plain x.
        if (std::fabs(w._inc_incid[e]) > 0.01f) {
            c.translatef(root[0], root[1], root[2] + 0.25f * w._Croot);
            c.rotatef(w._inc_incid[e], cs * cd, cs * sd, ss);
            c.translatef(-root[0], -root[1], -(root[2] + 0.25f * w._Croot));
        }
        float deflection = 0;
        const char* dataref = nullptr;
        auto consider = [&](const int32_t* marks, float defl, const char* name, bool sided) {
            // The last marked kind in the calls below wins, with its deflection and its name taken
            // together so that they cannot come from different surfaces. Sided kinds are ignored
            // when the mirror sign is 0.
            if (marks[e] && (!sided || r != 0)) deflection = defl, dataref = name;
        };
        consider(w._ailn1, ws.defl_ailn1, dataref_ailn1, true);
        consider(w._ailn2, ws.defl_ailn2, dataref_ailn2, true);
        consider(w._elev1, ws.defl_elev1, dataref_elev1, true);
        consider(w._elev2, ws.defl_elev2, dataref_elev2, true);
        consider(w._rudd1, ws.defl_rudd1, dataref_rudd1, false);
        consider(w._rudd2, ws.defl_rudd2, dataref_rudd2, false);
        consider(w._flap1, ws.defl_flap1, dataref_flap1, false);
        consider(w._flap2, ws.defl_flap2, dataref_flap2, false);
        const bool hinged = deflection != 0;
        // Deflected, the main skin leaves out trailing points 6 and 7 and closes across the hinge
        // from 5 to 8. Undeflected, it leaves out hinge points 5 and 8 and runs straight to the
        // trailing edge.
        auto skipped = [&](int j) { return hinged ? (j == 6 || j == 7) : (j == 5 || j == 8); };
        auto pair = [&](int j) {
            // Both vertices share the inner station's normal, so the shading does not vary along
            // the element's span.
            c.normal3fv(p._nrm_xyz[s][j]);
            vertex_at(c, p, s + 1, j);
            vertex_at(c, p, s, j);
        };

        c.begin(GL_TRIANGLE_STRIP);
        for (int j = 0; j < R; ++j)
            if (!skipped(j)) pair(j);
        c.end();

        // The trailing piece uses points 5 to 8, so the grid must have at least nine. It is drawn
        // with or without deflection; only the rotation depends on hinged.
        if (R > 8) {
            c.push_matrix();
            if (hinged) {
                // The hinge of element e, where the grid builder writes it:
                // point 2e and axis 2e (odd axis entries are never written).
                const float* co = w._co_xyz[2 * e];
                const float* ca = w._ca_xyz[2 * e];
                c.translatef(co[0], co[1], co[2]);
                // The axis is multiplied by the mirror sign, so one sign of deflection serves both
                // sides. The translations around it put the turn on the hinge line instead of the
                // origin.
                c.anim_rotate(deflection, ca[0] * r, ca[1] * r, ca[2] * r, dataref);
                c.translatef(-co[0], -co[1], -co[2]);
            }
            c.begin(GL_TRIANGLE_STRIP);
            // The repeated 5 closes the box from the lower hinge point back to the upper one.
            for (int j : {5, 6, 7, 8, 5}) pair(j);
            c.end();
            // The inner cap lists its points in the opposite order to the outer cap below, so the
            // two face away from each other.
            if (s == 0) {
                c.begin(GL_TRIANGLES);
                c.normal3f(-sd, cd, 0);
                for (int j : {8, 7, 5}) vertex_at(c, p, s, j);
                c.end();
            }
            // The last step of the loop, provided the station count is even: with 6 stations s
            // ends at 4 and the tip is station 5.
            if (s == S - 2) {
                c.begin(GL_TRIANGLES);
                c.normal3f(sd, cd, 0);
                for (int j : {5, 7, 8}) vertex_at(c, p, s + 1, j);
                c.end();
            }
            c.pop_matrix();
        }

        // Parts 18 and 19 are excluded here because their speed brakes open as an upper and lower
        // pair further down.
        if (part != 18 && part != 19 && sbrk_ratio > 0.01f) {
            if (w._sbrk1[e]) {
                // Dividing by 0.3 makes 0.3 of the chord one whole step between grid points. A
                // brake of 0.15 chord gives 0.5 and a hinge at 4.5; one of 0.45 gives 1.5, held at
                // 0.99, and a hinge at 4.01.
                const float cf = clamp_fraction(
                    brake_fraction(w, els, w._sbrk1_first, w._sbrk1_end, acf._sbrk1_cratR, acf._sbrk1_cratT, e) / 0.3f);
                draw_control_surface(acf, part, s, 5 - cf, 1, -ws.defl_sbrk1, c, dataref_sbrk1);
            }
            if (w._sbrk2[e]) {
                const float cf = clamp_fraction(
                    brake_fraction(w, els, w._sbrk2_first, w._sbrk2_end, acf._sbrk2_cratR, acf._sbrk2_cratT, e) / 0.3f);
                draw_control_surface(acf, part, s, 5 - cf, 1, -ws.defl_sbrk2, c, dataref_sbrk2);
            }
        }
        // Two panels open from one element: the upper from point 5 towards 6, the lower from point
        // 8 towards 7, with opposite signs so that they part.
        if (w._yawbr[e] && ws.defl_yawbr > 0.01f) {
            draw_control_surface(acf, part, s, 5.0f, 1, -ws.defl_yawbr, c, dataref_yawbr);
            draw_control_surface(acf, part, s, 8.0f, -1, ws.defl_yawbr, c, dataref_yawbr);
        }
        if ((part == 18 || part == 19) && sbrk_ratio > 0.01f) {
            if (w._sbrk1[e]) {
                draw_control_surface(acf, part, s, 5.0f, 1, -ws.defl_sbrk1, c, dataref_sbrk1);
                draw_control_surface(acf, part, s, 8.0f, -1, ws.defl_sbrk1, c, dataref_sbrk1);
            }
            if (w._sbrk2[e]) {
                draw_control_surface(acf, part, s, 5.0f, 1, -ws.defl_sbrk2, c, dataref_sbrk2);
                draw_control_surface(acf, part, s, 8.0f, -1, ws.defl_sbrk2, c, dataref_sbrk2);
            }
        }
        if (w._spoi1[e]) {
            // The result is used as a chord fraction and scaled like the speed brakes' above.
            // Unlike them, a spoiler is drawn wherever it is marked, even at zero deflection.
            const float cf = clamp_fraction(acf.acf_control_deflection(part, static_cast<float>(e), 13) / 0.3f);
            draw_control_surface(acf, part, s, 5 - cf, 1, -ws.defl_spoi1, c, dataref_spoi1);
        }
        if (w._spoi2[e]) {
            const float cf = clamp_fraction(acf.acf_control_deflection(part, static_cast<float>(e), 14) / 0.3f);
            draw_control_surface(acf, part, s, 5 - cf, 1, -ws.defl_spoi2, c, dataref_spoi2);
        }
        // A full ratio of 1 turns the slat 120 degrees, 0.5 turns it 60. There is no dataref name
        // for it, so null is passed.
        if (w._slat1[e] && slat1 > 0.01f) draw_control_surface(acf, part, s, 11.0f, 1, 120 * slat1, c, nullptr);
        if (w._slat2[e] && slat2 > 0.01f) draw_control_surface(acf, part, s, 11.0f, 1, 120 * slat2, c, nullptr);

        // Once the surface is deflected, points 6 and 7 have moved away with it, so the end caps
        // must stop at the hinge.
        auto fan_skipped = [&](int j) { return hinged && (j == 6 || j == 7); };
        // The inner cap walks the outline backwards and the outer one forwards, so that both face
        // outwards.
        if (s == 0) {
            c.begin(GL_TRIANGLE_FAN);
            c.normal3f(-sd, cd, 0);
            for (int j = R - 1; j >= 1; --j)
                if (!fan_skipped(j)) vertex_at(c, p, 0, j);
            c.end();
        }
        if (s == S - 2) {
            c.begin(GL_TRIANGLE_FAN);
            c.normal3f(sd, cd, 0);
            for (int j = 0; j <= R - 2; ++j)
                if (!fan_skipped(j)) vertex_at(c, p, s + 1, j);
            c.end();
        }
        c.pop_matrix();
    }
    if (r > 0) c.front_face(GL_CW);
}

void draw_body(acf_struct& acf, int part, gl_capture& c)
{
    const acf_part& p = acf._part[part];
    const acf_flex_arc& arc = acf.flex_arcs[8];
    // The height the body is lifted by the bending arc at its x, with the angle in radians. Angle
    // 0.2, span 20 and radius 100 at x = 10 give (1 - cos 0.1) * 100, about 0.5. A nearly straight
    // arc or a zero span gives no lift.
    float flex = 0;
    if (std::fabs(arc.angle) >= 0.001f && arc.span != 0)
        flex = (1 - std::cos(arc.angle * p._part_x / arc.span)) * arc.radius;
    c.translatef(p._part_x, p._part_y + flex, p._part_z);
    // Bodies 77 to 84 belong to propellers 0 to 7 in order. They take the nacelle's tilt and the
    // propeller's heading first, so their own angles are relative to those.
    if (part >= 77 && part <= 84) {
        const int n = part - 77;
        c.rotatef(prop_state(acf, n).nacelle_the, 1, 0, 0);
        c.rotatef(acf._part[n]._part_psi, 0, -1, 0);
        c.rotatef(p._part_psi, 0, -1, 0);
        c.rotatef(p._part_the, 1, 0, 0);
        c.rotatef(p._part_phi, 0, 0, -1);
    } else {
        float psi, the, phi, x, y, z;
        // Only the three angles are used; the position of the grid point is discarded because the
        // translation is already in place.
        part_point_position(p, acf.acf_slot, part, 0, 0, &psi, &the, &phi, &x, &y, &z);
        c.rotatef(psi, 0, -1, 0);
        c.rotatef(the, 1, 0, 0);
        c.rotatef(phi, 0, 0, -1);
    }
    grid_strips(c, p);
}

// The tire position of a gear leg without the drop.
void tire_position(const acf_gear& g, float out[3])
{
    // The strut shortens as _dep_rat falls: a leg of 5 with a compression of 1 is 5 long at ratio
    // 1 and 4.25 at 0.25. With both angles at 0 the tire hangs straight below the attachment.
    const float L = g._leg_len - (1 - g._dep_rat) * g._strut_comp;
    out[0] = g._gear_x + L * std::sin(g._latN * k) * std::cos(g._lonN * k);
    out[1] = g._gear_y - L * std::cos(g._latN * k) * std::cos(g._lonN * k);
    out[2] = g._gear_z - L * std::sin(g._lonN * k);
}

// The pitch of a skid through the tires of gears a (front) and b.
float skid_pitch(const acf_struct& acf, int a, int b)
{
    // Checking b is enough because both calls pass an a smaller than b.
    if (b >= static_cast<int>(acf._gear.size())) return 0;
    float pa[3], pb[3];
    tire_position(acf._gear[a], pa);
    tire_position(acf._gear[b], pb);
    const float dy = (pa[1] + gear_state(acf, a).tire_drop) - (pb[1] + gear_state(acf, b).tire_drop);
    const float dz = pb[2] - pa[2];
    // Coinciding tires would give 0 / 0. When just dz is 0 the quotient is infinite and the
    // arctangent still yields 90 degrees.
    if (dy == 0 && dz == 0) return 0;
    // A front tire 1 lower than one 4 behind it gives dy = -1 and a pitch of about 14 degrees.
    return -std::atan(dy / dz) / k;
}

// Works outwards from the tire: strut, then the turns of the wheel assembly, then fairing and
// wheels inside those turns. The matrix is left changed, and draw_part's pop undoes it.
void draw_gear(acf_struct& acf, int part, int night, int draw_flags, gl_capture& c)
{
    const int g = part - 85;
    if (g >= static_cast<int>(acf._gear.size())) return;
    const acf_gear& gear = acf._gear[g];
    const flt_gear_rec gs = gear_state(acf, g);
    set_part_material(acf, part, 0, night, draw_flags);
    float tire[3];
    tire_position(gear, tire);
    tire[1] += gs.tire_drop;
    const float d[3] = {tire[0] - gear._gear_x, tire[1] - gear._gear_y, tire[2] - gear._gear_z};
    // Heading and pitch of the line from the tire up to the attachment, so that the strut can be
    // built along +z. A leg hanging straight down gives a pitch of 90.
    const float h = std::atan2(-d[0], -d[2]) / k;
    const float pitch = std::atan2(-d[1], std::sqrt(d[0] * d[0] + d[2] * d[2])) / k;
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Type 1 has a strut as thick as its tire radius. The others take the thinner of a fifth of
    // the radius and the tire's half width: radius 1 and half width 0.3 give 0.2.
    const float radius = gear._gear_type == 1 ? gear._tire_radius : std::min(0.2f * gear._tire_radius, gear._tire_swidth);

    c.translatef(tire[0], tire[1], tire[2]);
    c.rotatef(h, 0, 1, 0);
    c.rotatef(pitch, -1, 0, 0);
    c.begin(GL_QUAD_STRIP);
    // Nine steps make eight flat sides. The step at 360 repeats the first position but carries the
    // far texture edge, so the picture runs once around without a jump back.
    for (int a = 0; a <= 360; a += 45) {
        const float ca = std::cos(a * k), sa = std::sin(a * k);
        c.normal3f(-ca, sa, 0);
        float s = gear._strut_s1 + (gear._strut_s2 - gear._strut_s1) * a / 360.0f;
        // Holds s between the two texture edges whichever is larger, so rounding cannot push it
        // into neighbouring paint.
        s = std::min(std::max(s, std::min(gear._strut_s1, gear._strut_s2)), std::max(gear._strut_s1, gear._strut_s2));
        paint_tex_coord(c, s, gear._strut_t1);
        c.vertex3f(-radius * ca, radius * sa, length);
        paint_tex_coord(c, s, gear._strut_t2);
        c.vertex3f(-radius * ca, radius * sa, 0);
    }
    c.end();
    // Undoes the strut's turns in reverse order, keeping the translation: what follows is centred
    // on the tire and level with the aircraft.
    c.rotatef(pitch, 1, 0, 0);
    c.rotatef(h, 0, -1, 0);

    // With skids, gears 0 and 1 take the pitch of the line through their partners 2 and 3 in place
    // of their own leg angles.
    if (acf._skid_EQ && (part == 85 || part == 86)) {
        if (part == 85)
            c.anim_rotate(skid_pitch(acf, 0, 2), -1, 0, 0, "skid_pitch_1");
        else
            c.anim_rotate(skid_pitch(acf, 1, 3), -1, 0, 0, "skid_pitch_2");
    } else {
        // Each turn is the difference of two angles and vanishes when they agree. They build on
        // one another, so their order matters.
        c.anim_rotate(gear._lonE - gear._lonN, -1, 0, 0, "sim/aircraft/parts/acf_gear_lonN");
        c.anim_rotate(gear._latN - gear._latE, 0, 0, 1, "sim/aircraft/parts/acf_gear_latN");
        c.anim_rotate(gear._axiN - gs.axi_now, 0, 1, 0, "sim/aircraft/parts/acf_gear_axiN");
    }

    const acf_part& fairing = acf._part[part];
    if (fairing._part_specs_eq) {
        // The fairing may use another paint sheet, which is why the material is set again before
        // the wheels.
        set_part_material(acf, part, fairing._part_tex, night, draw_flags);
        c.push_matrix();
        c.rotatef(fairing._part_psi, 0, -1, 0);
        c.rotatef(fairing._part_the, 1, 0, 0);
        c.rotatef(fairing._part_phi, 0, 0, -1);
        grid_strips(c, fairing);
        c.pop_matrix();
    }

    set_part_material(acf, part, 0, night, draw_flags);
    // The layout units: a separation of 4 with a half width of 0.5 gives W = 1, so the twin wheels
    // of type 3 stand at x = -1 and 1.
    const float W = 0.5f * acf._truck_lat_sep * gear._tire_swidth;
    const float Z = 0.5f * 0.8f * gear._tire_radius * acf._truck_lon_sep;
    // The wheels of each gear type, as (x, z) in units of W and Z.
    static const float layouts[10][6][2] = {
        {},
        {},
        {{0, 0}},
        {{-1, 0}, {1, 0}},
        {{0, -1}, {0, 1}},
        {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
        {{-1, -2}, {1, -2}, {-1, 0}, {1, 0}, {-1, 2}, {1, 2}},
        {{-1, 0}, {1, 0}, {-3, 0}, {3, 0}},
        {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-3, 1}, {3, 1}},
        {{-2, 0}, {0, 0}, {2, 0}},
    };
    // Must match the filled entries of each row above; a larger count would add wheels at the
    // centre, since unfilled entries are zero.
    static const int wheel_counts[10] = {0, 0, 1, 2, 2, 4, 6, 4, 6, 3};
    // A type outside the table becomes 0, which has no wheels.
    const int type = gear._gear_type >= 0 && gear._gear_type < 10 ? gear._gear_type : 0;
    // The wheel set's pitch on its truck goes to OpenGL only: an export
    // never carries it.
    const bool direct = !c.is_recording();
    if (direct) {
        glPushMatrix();
        glRotatef(gs.truck_pitch, 1, 0, 0);
    }
    for (int i = 0; i < wheel_counts[type]; ++i)
        draw_tire(acf, g, layouts[type][i][0] * W, 0, layouts[type][i][1] * Z, c);
    if (direct) glPopMatrix();
}

}  // namespace

// Turns one panel about a line at grid position hinge and draws it. The whole part of hinge picks
// a grid point and the fraction lies between it and the next: 4.5 is midway from 4 to 5. The panel
// reaches from there to the next point in the direction of step.
void draw_control_surface(acf_struct& acf, int part, int s, float hinge, int step, float deflection, gl_capture& c,
                          const char* dataref)
{
    if (part < 0 || part > 55 || part >= static_cast<int>(acf._part.size())) return;
    const acf_part& p = acf._part[part];
    const acf_wing& w = acf._wing[part];
    const int S = stations(p), R = points(p);
    int i = static_cast<int>(hinge);
    const float f = hinge - i;
    // Hinge 11 is the slat: it turns about the leading edge at point 0, while its skin comes from
    // point 11 onwards. The index is 0 for the axis and goes back to 11 before the strip is drawn.
    if (i == 11) i = 0;
    if (s < 0 || s + 1 >= S || i < 0 || i + 1 >= R) return;
    const float (*geo)[18][3] = p._geo_xyz;
    float P[3], A[3];
    const int els = std::min(std::max(w._els, 0), 10);
    // The axis over one element's span; left as it is when the wing has no
    // length or no elements.
    const float span = (w._semilen_SEG != 0 && els != 0) ? w._semilen_SEG / els : 1.0f;
    // P is the hinge point at station s, A the direction of the hinge line towards station s + 1.
    for (int a = 0; a < 3; ++a) {
        P[a] = geo[s][i][a] * (1 - f) + geo[s][i + 1][a] * f;
        A[a] = ((geo[s + 1][i][a] - geo[s][i][a]) * (1 - f) + (geo[s + 1][i + 1][a] - geo[s][i + 1][a]) * f) / span;
    }
    if (i == 0) i = 11;
    // The second step is needed only for its normal, but it must still lie in the grid: a slat
    // therefore needs at least 14 points.
    if (i + step < 0 || i + step >= R || i + 2 * step < 0 || i + 2 * step >= R) return;
    const float r = w._is_right_mult;
    c.push_matrix();
    c.translatef(P[0], P[1], P[2]);
    // Negating both angle and axis leaves the turn unchanged but fixes the sign handed to the
    // recorder: a caller passing -defl_sbrk1 records the positive brake angle.
    c.anim_rotate(-deflection, -A[0] * r, -A[1] * r, -A[2] * r, dataref);
    c.translatef(-P[0], -P[1], -P[2]);
    c.begin(GL_TRIANGLE_STRIP);
    // The strip goes from the hinge line to the far edge and back to the hinge line, giving a thin
    // panel with a face on either side.
    for (int n = 0; n < 3; ++n) {
        c.normal3fv(p._nrm_xyz[s][i + n * step]);
        for (int row : {s + 1, s}) {
            if (n == 1) {
                vertex_at(c, p, row, i + step);
                continue;
            }
            const int q = i + step;
            float st[2], xyz[3];
            for (int a = 0; a < 2; ++a) st[a] = p._st[row][i][a] * (1 - f) + p._st[row][q][a] * f;
            for (int a = 0; a < 3; ++a) xyz[a] = geo[row][i][a] * (1 - f) + geo[row][q][a] * f;
            paint_tex_coord(c, st[0], st[1]);
            c.vertex3fv(xyz);
        }
    }
    c.end();
    c.pop_matrix();
}

void draw_tire(acf_struct& acf, int g, float x, float y, float z, gl_capture& c)
{
    if (g < 0 || g >= static_cast<int>(acf._gear.size())) return;
    const acf_gear& gear = acf._gear[g];
    // The tire's half width is w, its full width 2w, and the flat sides reach out to 0.6 of the
    // radius.
    const float R = gear._tire_radius, w = gear._tire_swidth, r = 0.6f * R;
    const float spin = gear_state(acf, g).tire_rot_angle;
    const float* s1 = acf._wheel_tire_s1;
    const float* t1 = acf._wheel_tire_t1;
    const float* s2 = acf._wheel_tire_s2;
    const float* t2 = acf._wheel_tire_t2;
    c.push_matrix();
    c.translatef(x, y, z);
    // Gears 0 to 4 spin through the named animation; higher ones get a plain rotation.
    if (g <= 4)
        c.anim_rotate(spin, -1, 0, 0, dataref_tire);
    else
        c.rotatef(spin, -1, 0, 0);
    // One flat side as a fan around the hub. The two calls run in opposite directions so that both
    // sides face outwards, and by decides which way the loop compares.
    auto side = [&](float sx, int from, int to, int by) {
        c.normal3f(sx > 0 ? 1.0f : -1.0f, 0, 0);
        c.begin(GL_TRIANGLE_FAN);
        paint_tex_coord(c, (s1[0] + s2[0]) / 2, (t1[0] + t2[0]) / 2);
        c.vertex3f(sx, 0, 0);
        for (int a = from; by > 0 ? a <= to : a >= to; a += by) {
            const float py = r * std::cos(a * k), pz = -r * std::sin(a * k);
            // Maps -r to r onto the texture's width, so the hub falls in its middle; a zero radius
            // uses that middle throughout. Entry 0 of the texture arrays is the side, entry 1 the
            // tread.
            const float s = r != 0 ? s1[0] + (pz + r) / (2 * r) * (s2[0] - s1[0]) : (s1[0] + s2[0]) / 2;
            const float t = r != 0 ? t1[0] + (py + r) / (2 * r) * (t2[0] - t1[0]) : (t1[0] + t2[0]) / 2;
            paint_tex_coord(c, s, t);
            c.vertex3f(sx, py, pz);
        }
        c.end();
    };
    side(-w, 360, 0, -20);
    side(w, 0, 360, 20);
    // A ring from radius r0 at x0 to r1 at x1; nx and nr are the sideways and outward parts of its
    // normal, made unit length below.
    auto band = [&](float x0, float r0, float x1, float r1, float nx, float nr) {
        c.begin(GL_QUAD_STRIP);
        for (int a = 360; a >= 0; a -= 20) {
            const float ca = std::cos(a * k), sa = std::sin(a * k);
            // Unit length, so that an exported wheel reads back cleanly.
            const float len = std::sqrt(nx * nx + nr * nr);
            c.normal3f(nx / len, nr * ca / len, -nr * sa / len);
            const float s = s1[1] + (s2[1] - s1[1]) * a / 360.0f;
            for (int end = 0; end < 2; ++end) {
                const float bx = end ? x1 : x0, br = end ? r1 : r0;
                const float t = w != 0 ? t1[1] + (bx + w) / (2 * w) * (t2[1] - t1[1]) : (t1[1] + t2[1]) / 2;
                paint_tex_coord(c, s, t);
                c.vertex3f(bx, br * ca, -br * sa);
            }
        }
        c.end();
    };
    // Shoulder, tread and shoulder share their edges at 0.7 of the half width, so the tire has no
    // gaps.
    band(-w, r, -0.7f * w, R, -0.9f, 0.2f);
    band(-0.7f * w, R, 0.7f * w, R, 0, 1);
    band(0.7f * w, R, w, r, 0.9f, 0.2f);
    c.pop_matrix();
}

// The part number alone picks the drawing: 0 to 7 propellers, 8 to 55 wings, 56 to 84 bodies, from
// 85 on landing gear. A wing number beyond the wing list draws nothing.
void draw_part(acf_struct& acf, int part, int night, int view_index, int draw_flags, gl_capture& c)
{
    (void)view_index;
    if (part < 0 || part >= static_cast<int>(acf._part.size())) return;
    const acf_part& p = acf._part[part];
    if (p._part_specs_invis) return;
    set_part_material(acf, part, p._part_tex, night, draw_flags);
    // The functions below move the matrix freely and may return early; this pair keeps that from
    // reaching the next part.
    c.push_matrix();
    if (part < 8)
        draw_propeller(acf, part, c);
    else if (part < 56 && part < static_cast<int>(acf._wing.size()))
        draw_wing(acf, part, c);
    else if (part >= 56 && part < 85)
        draw_body(acf, part, c);
    else if (part >= 85)
        draw_gear(acf, part, night, draw_flags, c);
    c.pop_matrix();
    // Leaves OpenGL's current colour at palette entry 61 after the part; the adjusted alpha is not
    // used.
    float r = ui_palette.colours[61][0], g = ui_palette.colours[61][1], b = ui_palette.colours[61][2], a = 1;
    ui_palette.adjust(&r, &g, &b, &a, 1);
    glColor3f(r, g, b);
}
