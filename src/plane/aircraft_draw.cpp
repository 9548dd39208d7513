// The aircraft drawing pass and its small routines: the paint of a part,
// paint texture coordinates, the cockpit and attached objects, doors and
// speed brakes, and the attitude helpers of the preview.
#include "plane/aircraft_draw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/alert.h"
#include "base/file_ops.h"
#include "base/app_state.h"
#include "base/frame_clock.h"
#include "base/log.h"
#include "base/sys_services.h"
#include "obj/gl_capture.h"
#include "obj/obj_draw.h"
#include "ogl/OGL_camera.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/TEX_obj.h"
#include "ogl/terrain_state.h"
#include "ogl/ui_palette.h"
#include "plane/aircraft_lights.h"
#include "plane/obj8_export.h"
#include "plane/part.h"
#include "plane/part_draw.h"
#include "plane/preview.h"

// The paint settings being prepared. Changing them does nothing in OpenGL until apply_paint_state
// copies them to paint_applied and applies that copy. The units beside it are passed along to that
// call and tell paint_tex_coord where texture coordinates go.
terrain_state aircraft_paint_state;
terrain_units aircraft_paint_units;
// Called with the part number just before draw_aircraft_model draws each part; may be null.
void (*draw_part_observer)(int part) = nullptr;
// Supplies the selected tab of a wing window for the highlight; while it is null, tab 0 is
// assumed.
int (*aircraft_window_tab_hook)(int window) = nullptr;

namespace {

stat_var planes_plot_per_frame("planes/plot_per_frame", 2, 0.0f);
stat_var object_fbk_obj_count("object/fbk_obj_count", 2, 0.0f);

// The working copy that was last applied.
terrain_state paint_applied;

// Normalizing works on the copy, so the prepared settings stay as they were written. The copy must
// be kept, because terrain_state_end is later given exactly what was applied.
void apply_paint_state()
{
    paint_applied = aircraft_paint_state;
    terrain_state_normalize(&paint_applied, 1);
    terrain_state_apply(&paint_applied, &aircraft_paint_units);
}

// The index is not checked. The palette may adjust all four values, but the alpha is dropped when
// the colour is set.
void palette_colour(int n)
{
    float r = ui_palette.colours[n][0], g = ui_palette.colours[n][1], b = ui_palette.colours[n][2], a = 1;
    ui_palette.adjust(&r, &g, &b, &a, 1);
    glColor3f(r, g, b);
}

// A part's paint-file index comes unchecked from the aircraft file: one
// outside 0 and 1 paints with the first paint file.
int paint_file_in_range(int paint_file) { return paint_file == 1 ? 1 : 0; }

TEX_obj* paint_texture(const acf_struct& acf, int paint_file, bool lit)
{
    // Textures are stored in pairs, day then lit, for each paint file: the lit paint of file 1 is
    // element 3.
    return acf.paint_tex[2 * paint_file_in_range(paint_file) + (lit ? 1 : 0)].get();
}

// The part the selected tab of a wing window shows, or -1.
int highlighted_part(int window)
{
    if (window != 608 && window != 609 && window != 610) return -1;
    const int tab = aircraft_window_tab_hook ? aircraft_window_tab_hook(window) : 0;
    // What is returned is the tab number; part_is_highlighted translates it into part numbers.
    return tab;
}

bool part_is_highlighted(int part)
{
    const int window = window_record.win_enum;
    if (window != 608 && window != 609 && window != 610) return false;
    const int tab = highlighted_part(window);
    // In window 608 the first five tabs each stand for a pair of parts and later tabs for a single
    // one: tab 2 marks parts 12 and 13, tab 4 marks 16 and 17, tab 5 marks 18. Below, window 609
    // counts from part 20 and window 610 takes every eighth part from 40.
    if (window == 608) return tab <= 4 ? (part == 2 * tab + 8 || part == 2 * tab + 9) : part == tab + 13;
    if (window == 609) return part == 20 + tab;
    return part == 8 * tab + 40;
}

bool view_in_range(int view_index) { return view_index >= 0 && view_index < 5; }

OBJ_obj* view_cockpit_object(const acf_struct& acf, int view_index)
{
    // Views 0 to 3 share the first cockpit object; view 4 has the second.
    return acf.cockpit_objs[view_index <= 3 ? 0 : 1].get();
}

}  // namespace

// Ends the applied state before replacing it, which is why this must run before paint_applied is
// overwritten. Without a lit texture the night mode is switched off. Only the low byte of the flag
// is used; the other settings carry over from aircraft_paint_state.
void bind_paint_textures(TEX_obj* day, TEX_obj* lit, int flag)
{
    terrain_state_end(&paint_applied, 0);
    aircraft_paint_state.base = day;
    aircraft_paint_state.nite = lit;
    aircraft_paint_state.nite_mode = lit ? 1 : 0;
    aircraft_paint_state.two_sided = flag & 0xff;
    apply_paint_state();
}

// Binds the paint first and sets colours afterwards, so the highlight of the selected part also
// overrides the wire colour. Wire drawing binds nothing and keeps the untextured state
// draw_aircraft_model has set up.
void set_part_material(acf_struct& acf, int part, int paint_file, int night, int draw_flags)
{
    const bool wire = (draw_flags & draw_flag_wire) != 0;
    paint_file = paint_file_in_range(paint_file);
    if (!wire) {
        // The lit paint only where the paint loading found its file: a
        // missing file still leaves a texture object, which has no picture.
        TEX_obj* lit = nullptr;
        if (night) {
            const bool present = paint_file == 0   ? acf._has_litemap_tex_1 != 0
                                 : paint_file == 1 ? acf._has_litemap_tex_2 != 0
                                                   : true;
            if (present) lit = paint_texture(acf, paint_file, true);
        }
        bind_paint_textures(paint_texture(acf, paint_file, false), lit, 0);
    }
    if (wire) palette_colour(85);
    if (part_is_highlighted(part)) {
        // The factor swings between 0 and 1, so the highlight pulses from black to a green of
        // 0.75, once in about 1.57 units of scaled time (2 pi / 4).
        const float f = 0.5f + 0.5f * std::sin(4 * frame_clock.scaled_time);
        float r = 0.25f * f, g = 0.75f * f, b = 0.25f * f, a = 1;
        ui_palette.adjust(&r, &g, &b, &a, 1);
        glColor3f(r, g, b);
    }
}

// Sends one coordinate pair to wherever the vertices are going: the capture during an export or
// recording, otherwise OpenGL. As with any current vertex attribute, it must be called before the
// vertex it belongs to.
void paint_tex_coord(gl_capture& capture, float s, float t)
{
    if (obj8_export_requested() || capture.is_recording()) {
        capture.tex_coord2f(s, t);
        return;
    }
    const auto multi = OGL_multitex_procs.glMultiTexCoord2fARB;
    if (!multi) {
        glTexCoord2f(s, t);
        return;
    }
    // The units the applied paint state samples its day and lit textures
    // with (not the unit numbers its textures are bound to).
    const int day = aircraft_paint_units.day_coord_unit, lit = aircraft_paint_units.lit_coord_unit;
    multi(GL_TEXTURE0 + day, s, t);
    // The lit unit gets its own copy only while the applied state uses night paint and the unit
    // exists, differs from the day unit and is within the supported count. A reported count of
    // zero is treated as one.
    if (paint_applied.nite_mode && lit >= 0 && lit != day && lit < std::max(OGL_caps.max_tex_coords, 1))
        multi(GL_TEXTURE0 + lit, s, t);
}

// Decides whether an object belongs in this pass. For example, an outer object with flags 0x8, in
// an enabled view 0 of kind 3, is drawn in a solid pass; adding the tagged-only flag rejects it,
// since bit 0x20 is missing.
bool object_drawn_in_view(int view_index, int draw_flags, int view_kind, const acf_struct& acf, int is_cockpit,
                          int object_flags)
{
    if (!view_in_range(view_index)) return false;
    // Objects of mode 2 stay out of a pass without lights or spill. draw_aircraft_model draws them
    // in its second pass without asking here.
    if ((object_flags & 3) == 2 && !(draw_flags & (draw_flag_lights | draw_flag_spill))) return false;
    if (is_cockpit) {
        if (!acf._new_plot_AV3D_cock[view_index] || !view_cockpit_object(acf, view_index)) return false;
    } else if (!acf._new_plot_outer_acf[view_index]) {
        return false;
    }
    // In view kinds 3 and 4 an object must opt in through a flag bit, and view 4 has a bit of its
    // own. A tagged-only pass skips this test and relies on bit 0x20.
    if ((view_kind == 3 || view_kind == 4) && !(draw_flags & draw_flag_tagged_only)) {
        if (!(object_flags & (view_index == 4 ? 0x10 : 0x8))) return false;
    }
    if (draw_flags & (draw_flag_solid | draw_flag_lights | draw_flag_spill))
        return !(draw_flags & draw_flag_tagged_only) || (object_flags & 0x20);
    // Reached when the pass has neither solid, lights nor spill: then only tagged objects in a
    // tagged-only pass qualify.
    return (draw_flags & draw_flag_tagged_only) && (object_flags & 0x20);
}

namespace {

// Steps 2 to 5 of drawing one object at its placement.
void draw_object_at(OBJ_obj* obj, int object_flags, float x, float y, float z, float psi, float the, float phi,
                    int night, int draw_flags, OGL_camera* camera)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Placements are in feet and objects are drawn in metres. The matrix is scaled up by 3.28084
    // and each position down by 0.3048, so an x of 10 is passed as 3.048 and still lands at 10.
    glScalef(3.28084f, 3.28084f, 3.28084f);
    const int mode = object_flags & 3;
    // The body is drawn in the solid pass unless it is mode 2, in the second pass if it is mode 2,
    // and in a tagged-only pass if it carries bit 0x20.
    if (((draw_flags & draw_flag_solid) && mode != 2) || ((draw_flags & draw_flag_second_pass) && mode == 2) ||
        ((draw_flags & draw_flag_tagged_only) && (object_flags & 0x20))) {
        render_settings_push();
        // Without bit 0x80 the object ignores the current night scale; the push and pop confine
        // the change to this object.
        if (!(object_flags & 0x80)) render_settings.night_scale = 1.0f;
        const int drawn = obj_draw(obj, nullptr, x * 0.3048f, y * 0.3048f, z * 0.3048f, psi, the, phi, night,
                                   (draw_flags & 0xC) != 0, camera);
        if (drawn) object_fbk_obj_count.value += 1;
        render_settings_pop();
        // A body that was drawn ends the work here, so the separate lights call below is reached
        // only when no body was drawn. The matrix has to be popped on this path as well.
        if (drawn) {
            glPopMatrix();
            return;
        }
    }
    if (draw_flags & (draw_flag_lights | draw_flag_spill)) {
        int enables[8];
        // Slots 3 and 6 follow the spill flag, the other six the lights flag.
        for (int i = 0; i < 8; ++i)
            enables[i] = (i == 3 || i == 6) ? (draw_flags & draw_flag_spill) != 0 : (draw_flags & draw_flag_lights) != 0;
        obj_draw_lights(obj, nullptr, x * 0.3048f, y * 0.3048f, z * 0.3048f, psi, the, phi, enables, camera);
    }
    glPopMatrix();
}

}  // namespace

void draw_cockpit_object(acf_struct& acf, int view_index, int, int night, int draw_flags)
{
    // The view is checked again because the second pass calls this without object_drawn_in_view;
    // an out-of-range view would index past the switches.
    if (!view_in_range(view_index) || !acf._new_plot_AV3D_cock[view_index]) return;
    if (preview_cockpit_hidden()) return;
    OBJ_obj* obj = view_cockpit_object(acf, view_index);
    if (!obj) return;
    OGL_camera camera;
    OGL_camera_assign(&camera, OGL_view_camera);
    // The camera copy takes the modelview matrix as it is now, before draw_object_at pushes and
    // scales it, and is marked as up to date.
    glGetFloatv(GL_MODELVIEW_MATRIX, camera.modelview);
    camera.modelview_stale = 0;
    draw_object_at(obj, acf._cockpit_obj_flags & 0xff, acf._cockpit_xyz[0], acf._cockpit_xyz[1], acf._cockpit_xyz[2],
                   0, 0, 0, night, draw_flags, &camera);
}

// Draws with the caller's camera, so one camera can serve a whole loop of objects. A bad index, a
// hidden object or a missing one draws nothing.
void draw_attached_object(acf_struct& acf, int index, int night, int draw_flags, OGL_camera* camera)
{
    if (index < 0 || index >= static_cast<int>(acf._obja.size())) return;
    acf_obja& o = acf._obja[index];
    if (o.preview_hidden || !o.obj.get()) return;
    draw_object_at(o.obj.get(), o._obj_flags & 0xff, o.placed_x, o.placed_y, o.placed_z, o.placed_psi, o.placed_the,
                   o.placed_phi, night, draw_flags, camera);
}

// Emits one quad and must be called between glBegin and glEnd. Texture coordinates come from where
// each corner lies in the x and y bounds of the quad; z plays no part in them.
void draw_door_quad(const float* c0, float s1, const float* c1, float t1, const float* c2, float s2, const float* c3,
                    float t2, int is_door, gl_capture& capture)
{
    const float* c[4] = {c0, c1, c2, c3};
    float x_min = c0[0], x_max = c0[0], y_min = c0[1], y_max = c0[1];
    for (const float* p : c) {
        x_min = std::min(x_min, p[0]), x_max = std::max(x_max, p[0]);
        y_min = std::min(y_min, p[1]), y_max = std::max(y_max, p[1]);
    }
    const float width = x_max - x_min, height = y_max - y_min;
    const float a[3] = {c2[0] - c1[0], c2[1] - c1[1], c2[2] - c1[2]};
    const float b[3] = {c1[0] - c0[0], c1[1] - c0[1], c1[2] - c0[2]};
    // The normal is the cross product of edge c1-c2 with edge c0-c1, so the corner order picks the
    // side it points to. Corners (0,0,0), (1,0,0), (1,1,0), (0,1,0) give (0,0,-1); reversing them
    // flips it.
    float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Corners that span no area have no direction to normalize, so the normal points up instead of
    // dividing by zero.
    if (len > 0) {
        n[0] /= len, n[1] /= len, n[2] /= len;
    } else {
        n[0] = 0, n[1] = 1, n[2] = 0;
    }
    glNormal3fv(n);
    for (const float* p : c) {
        // A panel without width or height takes the middle of its bounds.
        const float fx = width != 0 ? (p[0] - x_min) / width : 0.5f;
        const float fy = height != 0 ? (p[1] - y_min) / height : 0.5f;
        float s, t;
        // On a door s runs with x and t with y. On a speed brake the axes are swapped and s starts
        // at the top: a corner with fx 0.25 and fy 1 gets s1 and a quarter of the way from t1 to
        // t2.
        if (is_door) {
            s = s1 + fx * (s2 - s1);
            t = t1 + fy * (t2 - t1);
        } else {
            s = s1 + (1 - fy) * (s2 - s1);
            t = t1 + fx * (t2 - t1);
        }
        paint_tex_coord(capture, s, t);
        glVertex3fv(p);
    }
}

void draw_door_panel(const acf_door& d, int is_door, gl_capture& capture)
{
    // Panels go to OpenGL directly: they are never part of an export.
    if (capture.is_recording()) return;
    // The corners are relative to the panel's own position. OpenGL applies the last rotation to
    // them first, so the panel swings by its current angle, is then turned by its axis angle and
    // finally moved into place. A speed brake is also tipped by 90 degrees about x.
    glPushMatrix();
    glTranslatef(d._xyz[0], d._xyz[1], d._xyz[2]);
    if (is_door) {
        glRotatef(-d._axi_rot, 0, 1, 0);
        glRotatef(d._ang_now, 1, 0, 0);
    } else {
        glRotatef(-90, 1, 0, 0);
        glRotatef(d._axi_rot, 0, 1, 0);
        glRotatef(-d._ang_now, 1, 0, 0);
    }
    glBegin(GL_QUADS);
    // The outer and inner faces use the same four corners in opposite order, which gives them
    // opposite normals, and each has its own texture range.
    draw_door_quad(d._geo[0][0], d._out_s1, d._geo[0][3], d._out_t1, d._geo[3][3], d._out_s2, d._geo[3][0], d._out_t2,
                   is_door, capture);
    draw_door_quad(d._geo[3][0], d._inn_s1, d._geo[3][3], d._inn_t1, d._geo[0][3], d._inn_s2, d._geo[0][0], d._inn_t2,
                   is_door, capture);
    glEnd();
    glPopMatrix();
}

// Takes degrees, in the order heading, pitch, roll as set_preview_attitude passes them, and halves
// them for the quaternion. The scalar part comes first: zero angles give (1, 0, 0, 0), and a
// heading of 90 alone gives about (0.707, 0, 0, 0.707).
void quat_from_euler(float a, float b, float c, float out[4])
{
    const float k = 1.0f / 57.29578f;
    const float sa = std::sin(a * k / 2), ca = std::cos(a * k / 2);
    const float sb = std::sin(b * k / 2), cb = std::cos(b * k / 2);
    const float sc = std::sin(c * k / 2), cc = std::cos(c * k / 2);
    out[0] = ca * cb * cc + sa * sb * sc;
    out[1] = ca * cb * sc - sa * sb * cc;
    out[2] = ca * sb * cc + sa * cb * sc;
    out[3] = sa * cb * cc - ca * sb * sc;
}

// Without store the three angles passed in are ignored, and only the sines and cosines are
// refreshed from the angles already held. The quaternion is then left alone too.
void set_preview_attitude(flt_struct& flt, float heading, float pitch, float roll, int store)
{
    if (store) {
        flt.view_psi = heading;
        flt.view_the = pitch;
        flt.view_phi = roll;
        quat_from_euler(heading, pitch, roll, flt.view_quat);
    }
    const float k = 1.0f / 57.29578f;
    flt.view_sin_the = std::sin(flt.view_the * k), flt.view_cos_the = std::cos(flt.view_the * k);
    flt.view_sin_psi = std::sin(flt.view_psi * k), flt.view_cos_psi = std::cos(flt.view_psi * k);
    flt.view_sin_phi = std::sin(flt.view_phi * k), flt.view_cos_phi = std::cos(flt.view_phi * k);
}

void draw_aircraft_model(acf_struct& acf, int view_kind, int view_index, int draw_flags)
{
    planes_plot_per_frame.value += 1;
    render_settings_push();
    const bool outer_view = view_kind == 3 || view_kind == 4;
    // Cockpit mode is on only for the aircraft in slot 0 outside view kinds 3 and 4. It is global,
    // so it is switched off again at the end.
    obj_set_cockpit_mode(acf.acf_slot == 0 && !outer_view ? 1 : 0);
    const int night = (draw_flags & draw_flag_night) ? 1 : 0;
    const bool wire = (draw_flags & draw_flag_wire) != 0;

    std::string base = acf.acf_path;
    // Drops a three-letter extension only: "plane.acf" leads to "plane_paint.png", while a name
    // without a dot in that place keeps its full length.
    if (base.size() > 4 && base[base.size() - 4] == '.') base.resize(base.size() - 4);
    const std::string texture = base + "_paint.png";
    const bool exporting = obj8_export_requested();
    const std::string out_path = obj8_export_path().empty() ? std::string("aircraft.obj") : obj8_export_path();
    // Without an export request the capture gets no file and a scale of 1; with one, the scale of
    // 0.3048 turns feet into metres.
    gl_capture capture(exporting ? out_path.c_str() : nullptr, exporting ? texture.c_str() : nullptr, nullptr,
                       exporting ? 0.3048f : 1.0f);

    terrain_state_clear(&aircraft_paint_state);
    aircraft_paint_state.texture_mode = 0;
    aircraft_paint_state.base = nullptr;
    aircraft_paint_state.nite = nullptr;
    aircraft_paint_state.nite_mode = 0;
    aircraft_paint_state.nite_level = 1.0f;
    aircraft_paint_state.alpha.mode = 1;
    aircraft_paint_state.normal_map = nullptr;
    aircraft_paint_state.specular = acf._is_glossy ? 1.0f : 0.0f;
    aircraft_paint_state.cut_mode = 3;
    aircraft_paint_state.projection_type = -1;
    aircraft_paint_state.two_sided = 0;
    aircraft_paint_state.poly_offset = 0;
    // Gives the first terrain_state_end a defined state to end, before anything has been applied
    // in this call.
    paint_applied = aircraft_paint_state;

    // View 4 shows the outside regardless of the per-view switches, which the other views obey.
    const bool outer_shown = view_index == 4 || (view_in_range(view_index) && acf._new_plot_outer_acf[view_index]);
    // In view 4 the cockpit object is drawn ahead of the airframe; in the other views it comes
    // after the airframe and the attached objects.
    if (view_index == 4 && (draw_flags & draw_flag_solid) &&
        object_drawn_in_view(4, draw_flags, view_kind, acf, 1, acf._cockpit_obj_flags & 0xff))
        draw_cockpit_object(acf, 4, view_kind, night, draw_flags);

    if ((draw_flags & draw_flag_solid) && outer_shown) {
        palette_colour(61);
        // Wire drawing takes away textures and lighting so the palette colour shows plainly. The
        // line mode is OpenGL state and is set back after the doors.
        if (wire) {
            glPolygonMode(GL_FRONT, GL_LINE);
            aircraft_paint_state.texture_mode = 12;
            aircraft_paint_state.base = nullptr;
            aircraft_paint_state.nite = nullptr;
            render_settings.lighting_mode = 0;
        } else {
            aircraft_paint_state.texture_mode = 0;
            aircraft_paint_state.base = paint_texture(acf, 0, false);
            aircraft_paint_state.nite = paint_texture(acf, 0, true);
            const TEX_obj* d0 = paint_texture(acf, 0, false);
            const TEX_obj* d1 = paint_texture(acf, 1, false);
            // One cut mode serves both paint files, because changing the bound paint later does
            // not touch it. Alpha in either day texture therefore turns it on.
            const bool alpha = (d0 && d0->TEX_obj_has_alpha()) || (d1 && d1->TEX_obj_has_alpha());
            aircraft_paint_state.cut_mode = alpha ? 3 : 0;
        }
        aircraft_paint_state.nite_mode = 1;
        aircraft_paint_state.nite_level = 0.0f;
        apply_paint_state();
        if (OGL_multitex_procs.glMultiTexCoord2fARB) OGL_multitex_procs.glMultiTexCoord2fARB(GL_TEXTURE7, 0, 0);

        auto draw = [&](int part) {
            if (draw_part_observer) draw_part_observer(part);
            draw_part(acf, part, night, view_index, draw_flags, capture);
        };
        const int part_count = static_cast<int>(acf._part.size());
        // Parts 8 to 84 come first, with 56 held back for its own test, then the gear and last
        // parts 0 to 7. The count is checked because an aircraft may hold fewer parts than these
        // fixed numbers reach.
        for (int part = 8; part <= 84 && part < part_count; ++part)
            if (part != 56 && acf.has_this_part(part)) draw(part);
        if (part_count > 56 && acf._part[56]._part_specs_eq) draw(56);
        // Gear g is drawn as part 85 + g, so gear 2 is part 87; a gear of type 0 is skipped.
        for (int g = 0; g < 10 && g < static_cast<int>(acf._gear.size()); ++g)
            if (acf._gear[g]._gear_type != 0 && 85 + g < part_count) draw(85 + g);
        for (int part = 0; part < 8; ++part)
            if (acf.has_this_part(part)) draw(part);

        // The parts above may have left another paint bound, so the first paint file is bound
        // again for the doors and speed brakes.
        set_part_material(acf, 0, 0, night, draw_flags);
        for (const acf_door& d : acf._door)
            if (d._type != 0) draw_door_panel(d, 1, capture);
        for (const acf_door& b : acf._sbrk)
            if (b._type != 0) draw_door_panel(b, 0, capture);
        if (wire) glPolygonMode(GL_FRONT, GL_FILL);
        // Ends whichever paint was applied last, before the objects are drawn.
        terrain_state_end(&paint_applied, 1);
    }

    if (outer_shown && (draw_flags & (draw_flag_solid | draw_flag_lights | draw_flag_spill | draw_flag_tagged_only))) {
        if (wire) glPolygonMode(GL_FRONT, GL_LINE);
        // One camera is taken from the current matrix and shared by all attached objects in the
        // loop.
        OGL_camera camera;
        OGL_camera_assign(&camera, OGL_view_camera);
        glGetFloatv(GL_MODELVIEW_MATRIX, camera.modelview);
        camera.modelview_stale = 0;
        for (int i = 0; i < static_cast<int>(acf._obja.size()); ++i)
            if (acf._obja[i].obj.get() &&
                object_drawn_in_view(view_index, draw_flags, view_kind, acf, 0, acf._obja[i]._obj_flags & 0xff))
                draw_attached_object(acf, i, night, draw_flags, &camera);
        if (wire) glPolygonMode(GL_FRONT, GL_FILL);
    }

    if (view_index != 4 && (draw_flags & draw_flag_solid) &&
        object_drawn_in_view(view_index, draw_flags, view_kind, acf, 1, acf._cockpit_obj_flags & 0xff))
        draw_cockpit_object(acf, view_index, view_kind, night, draw_flags);

    // The aircraft's lights need a night pass as well as a lights or spill flag, and are left out
    // of view kinds 3 and 4.
    if ((draw_flags & (draw_flag_lights | draw_flag_spill)) && !outer_view && night)
        aircraft_lights(acf, capture, draw_flags);

    palette_colour(61);

    // The second pass draws the mode 2 objects that the solid pass left out, the cockpit before
    // the attached ones. It calls the draw routines directly, so the view switches and the
    // tagged-only flag are tested here.
    if ((draw_flags & draw_flag_second_pass) && outer_shown && !outer_view) {
        if (wire) glPolygonMode(GL_FRONT, GL_LINE);
        OGL_camera camera;
        OGL_camera_assign(&camera, OGL_view_camera);
        glGetFloatv(GL_MODELVIEW_MATRIX, camera.modelview);
        camera.modelview_stale = 0;
        const bool untagged = !(draw_flags & draw_flag_tagged_only);
        if ((acf._cockpit_obj_flags & 3) == 2 && view_in_range(view_index) && acf._new_plot_AV3D_cock[view_index] &&
            view_cockpit_object(acf, view_index) && untagged)
            draw_cockpit_object(acf, view_index, view_kind, night, draw_flags);
        // Unlike the outer_shown test above, this one makes no exception for view 4: its switch
        // must be on.
        if (view_in_range(view_index) && acf._new_plot_outer_acf[view_index] && untagged)
            for (int i = 0; i < static_cast<int>(acf._obja.size()); ++i)
                if ((acf._obja[i]._obj_flags & 3) == 2) draw_attached_object(acf, i, night, draw_flags, &camera);
        if (wire) glPolygonMode(GL_FRONT, GL_FILL);
    }

    if (wire) draw_overlay_markers(acf);

    render_settings_pop();
    OGL_shader_unbind();
    obj_set_cockpit_mode(0);
    // Clears the request so that the next draw does not export again. The capture was given its
    // path and texture name at the start and does not depend on the request for them.
    obj8_export_clear();
    // The file is written only now, when every step that could add to the capture has run.
    if (!capture.write_obj8()) {
        log_stream << "ERROR: the object file " << capture.output_path() << " could not be written; the old file stays.\n";
        // Asks for a specific reason the target was refused; an empty answer falls back to the
        // general text in the alert.
        const std::string why = save_target_refusal(capture.output_path());
        alert_box(alert_return_here(), "The file 'aircraft.obj' could not be written.",
                  why.empty() ? "The disk may be full or the folder read-only." : why.c_str(), "", "", 1,
                  "aircraft_draw", 0);
    }
    part_report_missing_airfoils();
}
