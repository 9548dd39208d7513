/*
 * Draws one placed object by interpreting the command list of a chosen LOD, and queues the
 * object's lights. A draw picks the LOD by squared eye distance, fills the shared terrain state
 * from the object's textures and blend settings, computes the distance fade, then walks the
 * commands. Material commands edit a wanted state that reaches OpenGL when a bind or lit-level
 * command sets it up against the applied one, so the state must be filled before the walk starts.
 * A second entry point walks the same list for lights alone, sharing the matrix and visibility
 * handling but leaving materials untouched. The key interpolation at the end supplies the amounts
 * for animated moves and turns.
 */
#include "obj/obj_draw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include "base/frame_clock.h"
#include "base/pref.h"
#include "obj/light_queue.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/TEX_obj.h"
#include "ogl/tman.h"

// Each draw copies the template into object_state, which the commands then edit.
// object_state_applied is the state as last handed to the terrain state code, and object_units
// receives the texture unit assignment that the triangle arrays are later bound with.
terrain_state object_state_template;
terrain_state object_state;
terrain_state object_state_applied;
terrain_units object_units;
int cockpit_mode = 0;
// Kept only so that the next draw can tell whether the object changed, for the change counter; the
// pointer is compared here, not followed.
const OBJ_obj* last_drawn_object = nullptr;

stat_var object_num_objs("object/num_objs", 2, 0.0f);
stat_var object_num_objs_change("object/num_objs_change", 2, 0.0f);
stat_var object_num_cmds("object/num_cmds", 2, 0.0f);
stat_var object_num_batches("object/num_batces", 2, 0.0f);
stat_var object_num_tris("object/num_tris", 2, 0.0f);
stat_var object_num_lines("object/num_lines", 2, 0.0f);
// The fraction of the last LOD's far distance at which fading begins, read by obj_lod_fade.
stat_var terrain_fade_start_rat("terrain/fade_start_rat", 5, 0.6f);

namespace {

bool template_ready = false;

// The object's blend modes as the terrain state's cut modes: 1 blending
// (cut mode 3), 2 alpha test without blending (2), 3 blending with an alpha
// test (1).
int cut_mode_of_blend(int blend_mode)
{
    switch (blend_mode) {
        case 2: return 2;
        case 3: return 1;
        default: return 3;
    }
}

// Changes the wanted state only; the caller must still reach a state_change, or the full apply in
// obj_draw_state, before the new blending affects a draw.
void set_blend(int blend_mode, float cutoff)
{
    object_state.cut_mode = cut_mode_of_blend(blend_mode);
    object_state.cut_off = cutoff;
    object_state.cut_factor = 1.0f;
    object_state.cut_value = 0.0f;
}

void state_change() { terrain_state_setup(&object_state, &object_state_applied, &object_units); }

// OpenGL multiplies each call on the right, so a vertex is rolled first, then pitched, then turned
// to its heading and last moved into place. Reordering the calls would tilt the object about the
// wrong axes. The negative y axis makes a positive heading turn clockwise seen from above.
void place(float x, float y, float z, float heading, float pitch, float roll)
{
    glTranslatef(x, y, z);
    glRotatef(heading, 0, -1, 0);
    if (pitch != 0.0f) glRotatef(pitch, 1, 0, 0);
    if (roll != 0.0f) glRotatef(roll, 0, 0, -1);
}

// Derives a light phase in [0, 1) from the position alone, so that an object standing still keeps
// its phase from frame to frame while neighbours differ. For (1.5, 2, -5.25) the sum is -1.75, its
// size 1.75 and the phase 0.75.
float phase_of(float x, float y, float z)
{
    const float a = std::fabs(x + y + z);
    return a - std::floor(a);
}

// A copy of the caller's camera whose model-view is re-read from OpenGL
// when used (it then holds the object's placement).
void stale_copy(OGL_camera* record, OGL_camera* camera)
{
    OGL_camera_init(record);
    OGL_camera_copy(record, camera);
    record->modelview_stale = 1;
}

// Left squared because obj_choose_lod compares it with far_sq, which saves a square root per
// object.
float squared_distance_from_eye(OGL_camera* camera, float x, float y, float z)
{
    const OGL_vec3 eye = OGL_camera_eye(camera);
    const float dx = x - eye.x, dy = y - eye.y, dz = z - eye.z;
    return dx * dx + dy * dy + dz * dz;
}

// Consecutive runs of static light indices go to the queue together; with
// enables, each enabled light goes alone.
void queue_static_lights(OBJ_obj* obj, float phase, OGL_camera* record, const int* enables)
{
    const std::vector<int32_t>& idx = obj->static_light_idx;
    const int n = static_cast<int>(obj->lights.size());
    size_t i = 0;
    while (i < idx.size()) {
        // Indices outside the light list are skipped one at a time. Without enables, the list 3,
        // 4, 5, 9 becomes two calls: three lights starting at 3, then one at 9.
        const int first = idx[i];
        if (first < 0 || first >= n) {
            ++i;
            continue;
        }
        if (enables) {
            const int kind = obj->lights[first].kind;
            // The kind is checked against 0 to 7 before it indexes enables, which has eight
            // entries; a light of another kind is not queued when enables are given.
            if (kind >= 0 && kind < 8 && enables[kind]) queue_lights(1, &obj->lights[first], phase, record);
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < idx.size() && idx[j] == idx[j - 1] + 1 && idx[j] < n) ++j;
        queue_lights(static_cast<int>(j - i), &obj->lights[first], phase, record);
        i = j;
    }
}

// Gives null for an index outside the object's animations, which the callers take as "skip this
// command" rather than as an error.
const obj_anim* anim_at(const OBJ_obj* obj, const obj_cmd& c)
{
    const int a = c.i(0);
    return a >= 0 && a < static_cast<int>(obj->anims.size()) ? &obj->anims[a] : nullptr;
}

// Lights a .. a + b - 1 of a command, or false when the range leaves the
// object's list.
bool light_range(const OBJ_obj* obj, const obj_cmd& c, int* first, int* count)
{
    *first = c.i(0);
    *count = c.i(1);
    const int n = static_cast<int>(obj->lights.size());
    // Comparing count with n - first avoids the overflow that first + count could have. With 10
    // lights, first 8 and count 2 passes, while count 3 fails because only 2 remain; first 10
    // passes its own test but leaves room for no positive count.
    return *first >= 0 && *count > 0 && *first <= n && *count <= n - *first;
}

// The animation and visibility part of the interpreter, shared by both
// passes: the matrix and visibility stacks, drawing enable and camera record.
struct anim_walk {
    // u is the visibility set by hide and show, f the drawing enable, and e the combined answer
    // that the draw commands test. Each command that changes u or f must bring e up to date. Only
    // u goes on the stack: f outlives a pop.
    bool e = true, u = true, f = true;
    std::vector<bool> stack;
    OGL_camera record;
    OGL_camera* caller = nullptr;

    // Handles the command when it is one of the shared kinds.
    bool handle(const OBJ_obj* obj, const obj_cmd& c)
    {
        switch (c.type) {
            case cmd_translate:
                if (const obj_anim* a = anim_at(obj, c)) {
                    // One value drives all three axes, each through its own key list, so the x, y
                    // and z keys share the same input scale.
                    const float v = obj_anim_value(*a, true);
                    glTranslatef(anim_key_interp(a->keys[0], v), anim_key_interp(a->keys[1], v),
                                 anim_key_interp(a->keys[2], v));
                }
                return true;
            case cmd_rotate:
                if (const obj_anim* a = anim_at(obj, c)) {
                    const float v = obj_anim_value(*a, true);
                    glRotatef(anim_key_interp(a->keys[0], v), a->axis[0], a->axis[1], a->axis[2]);
                }
                return true;
            case cmd_hide:
                if (const obj_anim* a = anim_at(obj, c)) {
                    const float v = obj_anim_value(*a, false);
                    // Both ends of the range count as inside. A hide whose range does not match
                    // leaves u alone, so an earlier hide or show still holds.
                    if (static_cast<float>(a->range_lo) <= v && v <= static_cast<float>(a->range_hi)) {
                        e = false;
                        u = false;
                    } else {
                        e = u && f;
                    }
                }
                return true;
            case cmd_show:
                if (const obj_anim* a = anim_at(obj, c)) {
                    const float v = obj_anim_value(*a, false);
                    if (static_cast<float>(a->range_lo) <= v && v <= static_cast<float>(a->range_hi)) {
                        // A matching show sets u whatever came before it, so among the hides and
                        // shows at one level the last that matches wins.
                        u = true;
                        e = f;
                    } else {
                        e = u && f;
                    }
                }
                return true;
            case cmd_push:
                glPushMatrix();
                // The inner level starts with the visibility of the outer one, and the matching
                // pop brings that back, undoing any hide or show made in between.
                stack.push_back(u);
                e = u && f;
                return true;
            case cmd_pop:
                // A pop without its push would unbalance the caller's stack.
                if (stack.empty()) return true;
                glPopMatrix();
                u = stack.back();
                stack.pop_back();
                e = u && f;
                return true;
            case cmd_init_camera:
                stale_copy(&record, caller);
                return true;
            case cmd_invalidate_camera:
                // Moves, turns, pushes and pops do not mark the record themselves. A list that
                // changes the matrix needs this command before its next lights, or they may be
                // placed with a matrix read earlier.
                record.modelview_stale = 1;
                return true;
            case cmd_draw_enable:
                // An argument of 0 enables drawing and any other value disables it.
                f = c.i(0) == 0;
                e = u && f;
                return true;
            default:
                return false;
        }
    }

    // Pops the pushes a list left open.
    void close()
    {
        for (size_t k = 0; k < stack.size(); ++k) glPopMatrix();
        stack.clear();
    }
};

// The LODs a pass walks: the chosen one and, with additive LODs, every one
// after it.
template <class Visit>
void walk_lods(const OBJ_obj* obj, const obj_lod* lod, Visit visit)
{
    for (const obj_lod* l = lod; l; l = (obj->flags & additive_lod) ? l->next : nullptr)
        for (const obj_cmd& c : l->cmds) visit(c);
}

float lit_level_of(const obj_anim& a)
{
    const float lo = static_cast<float>(a.range_lo), hi = static_cast<float>(a.range_hi);
    // The straight line through (lo, 0) and (hi, 1) at the value 0; a range
    // of one point steps from 0 to 1 there.
    const float g = hi != lo ? (0.0f - lo) / (hi - lo) : (0.0f >= lo ? 1.0f : 0.0f);
    // The upper limit is 1 / night_scale rather than 1, and a scale of zero falls back to 1 to
    // avoid the division. A range of -1 to 3 gives g = 1 / 4 = 0.25; with a night_scale of 5 the
    // limit of 0.2 applies instead. Results below zero become 0.
    const float m = render_settings.night_scale != 0.0f ? 1.0f / render_settings.night_scale : 1.0f;
    return g < 0.0f ? 0.0f : std::min(g, m);
}

void multitex2(GLenum unit, float s, float t)
{
    // The entry point is fetched at run time and may be null, in which case the coordinate is
    // simply not set.
    if (OGL_multitex_procs.glMultiTexCoord2fARB) OGL_multitex_procs.glMultiTexCoord2fARB(unit, s, t);
}

void multitex4_zero(GLenum unit)
{
    if (OGL_multitex_procs.glMultiTexCoord4fARB) OGL_multitex_procs.glMultiTexCoord4fARB(unit, 0, 0, 0, 0);
}

// Needs obj_draw_state to have run for the same object, since it reads the starting night mode,
// normal map and lit level from object_state. With lights set it also ends the terrain state;
// without them that is left to the caller.
void obj_draw_commands(OBJ_obj* obj, obj_lod* lod, float x, float y, float z, float heading, float pitch,
                       float roll, int lights, OGL_camera* camera)
{
    object_num_objs.value += 1.0f;
    if (obj != last_drawn_object) object_num_objs_change.value += 1.0f;
    last_drawn_object = obj;

    anim_walk w;
    w.caller = camera;
    // Until an "init OBJ camera" the record stands for the current model-view.
    stale_copy(&w.record, camera);
    const float phase = phase_of(x, y, z);

    glPushMatrix();
    place(x, y, z, heading, pitch, roll);

    const int render_mode = render_settings.lighting_mode;
    // These are remembered before the walk because the cockpit, region, line and movie bindings
    // clear them in object_state; cmd_bind_object puts them back from here.
    const int lit_mode = object_state.nite_mode;
    TEX_obj* normal_map = object_state.normal_map;
    const float l0 = object_state.nite_level;
    float colour[3] = {1, 1, 1};
    // t is the lit level now in force and l0 the one the draw began with. The level is kept
    // outside object_state so that it survives a cockpit binding, which overwrites nite_level.
    float t = l0;
    bool settings_pushed = false;

    walk_lods(obj, lod, [&](const obj_cmd& c) {
        object_num_cmds.value += 1.0f;
        if (w.handle(obj, c)) return;
        switch (c.type) {
            case cmd_shade_flat: glShadeModel(GL_FLAT); break;
            case cmd_shade_smooth: glShadeModel(GL_SMOOTH); break;
            case cmd_diffuse:
                colour[0] = c.f(0);
                colour[1] = c.f(1);
                colour[2] = c.f(2);
                glColor3fv(colour);
                break;
            case cmd_emission: {
                const GLfloat emission[4] = {c.f(0), c.f(1), c.f(2), 0.0f};
                glMaterialfv(GL_FRONT, GL_EMISSION, emission);
                break;
            }
            // This and the sidedness, blend and offset commands only record a wish, which waits
            // for the next state_change. Shading, colour and emission above go straight to OpenGL.
            case cmd_shiny: object_state.specular = c.f(0); break;
            case cmd_two_sided: object_state.two_sided = 1; break;
            case cmd_one_sided: object_state.two_sided = 0; break;
            case cmd_blend_off: set_blend(2, c.f(0)); break;
            case cmd_blend_shadow: set_blend(3, c.f(0)); break;
            case cmd_blend_on: set_blend(1, 0.0f); break;
            case cmd_poly_offset: object_state.poly_offset = static_cast<int>(c.f(0)); break;
            case cmd_bind_cockpit:
                object_state.base = tman_get(tman_slot_panel_bg);
                object_state.nite = nullptr;
                object_state.nite_mode = 0;
                object_state.normal_map = nullptr;
                // Pushed once however many cockpit bindings follow each other, so that the single
                // pop at the unbinding, or after the walk, balances it.
                if (!settings_pushed) {
                    render_settings_push();
                    settings_pushed = true;
                }
                // Uses the mode saved before the walk, because a previous cockpit binding may
                // already have set render_settings to 0.
                render_settings.lighting_mode = cockpit_mode ? 0 : render_mode;
                if (render_settings.lighting_mode == 0) {
                    render_settings.use_shad = render_settings.use_lite = 0;
                    render_settings.use_scat = render_settings.use_tone = 0;
                }
                set_blend(1, 0.0f);
                object_state.border_mode = 0;
                object_state.nite_level =
                    render_settings.night_scale != 0.0f ? 1.0f / render_settings.night_scale : 1.0f;
                state_change();
                break;
            case cmd_unbind_cockpit:
                if (settings_pushed) {
                    render_settings_pop();
                    settings_pushed = false;
                }
                object_state.base = tman_get(cockpit_mode ? 352 : tman_slot_white);
                object_state.border_mode = 0;
                object_state.border = nullptr;
                set_blend(1, 0.0f);
                // No deferred renderer exists here: the draw buffers stay.
                break;
            case cmd_bind_region:
                object_state.base = tman_get(tman_slot_panel_bg);
                object_state.nite = nullptr;
                object_state.nite_mode = 0;
                object_state.normal_map = nullptr;
                state_change();
                break;
            case cmd_bind_object:
                object_state.base = obj->tex_day;
                object_state.nite = obj->tex_lit;
                object_state.normal_map = normal_map;
                object_state.nite_mode = lit_mode;
                object_state.nite_level = t;
                state_change();
                break;
            case cmd_bind_lines:
                // Sets one texture coordinate and an upward normal as current values, which OpenGL
                // uses for every vertex whose array for them is disabled.
                glTexCoord2f(0, 0);
                glNormal3f(0, 1, 0);
                object_state.base = tman_get(tman_slot_white);
                object_state.nite = nullptr;
                object_state.nite_mode = 0;
                object_state.normal_map = nullptr;
                state_change();
                break;
            case cmd_bind_movie:
                object_state.base = tman_get(tman_slot_white);
                object_state.nite = nullptr;
                object_state.nite_mode = 0;
                object_state.normal_map = nullptr;
                state_change();
                break;
            case cmd_setup_tris:
                geo_pool_bind_tris(&obj->geo, static_cast<unsigned char>(object_units.coord_units));
                // Sends the last diffuse colour again, so that the triangles do not depend on
                // whatever became the current colour since.
                glColor3fv(colour);
                break;
            case cmd_draw_tris:
                if (w.e && c.i(1) > 0) {
                    object_num_batches.value += 1.0f;
                    // The second argument counts indices, three to a triangle, so 36 indices add
                    // 12 to the statistic.
                    object_num_tris.value += static_cast<float>(c.i(1) / 3);
                    glDrawElements(GL_TRIANGLES, c.i(1), GL_UNSIGNED_INT, geo_pool_index_pointer(&obj->geo, c.i(0)));
                }
                break;
            case cmd_setup_lines: geo_pool_bind_lines(&obj->geo); break;
            case cmd_draw_lines:
                if (w.e && c.i(1) > 0) {
                    object_num_batches.value += 1.0f;
                    object_num_lines.value += static_cast<float>(c.i(1) / 2);
                    glDrawElements(GL_LINES, c.i(1), GL_UNSIGNED_INT, geo_pool_index_pointer(&obj->geo, c.i(0)));
                }
                break;
            case cmd_draw_lights:
            case cmd_draw_custom_lights: {
                int first = 0, count = 0;
                if (!w.e || !lights || !light_range(obj, c, &first, &count)) break;
                if (c.type == cmd_draw_custom_lights) OGL_reset_state();
                queue_lights(count, &obj->lights[first], phase, &w.record);
                break;
            }
            case cmd_lit_levels:
                if (const obj_anim* a = anim_at(obj, c)) {
                    t = lit_level_of(*a);
                    object_state.nite_level = t;
                    state_change();
                }
                break;
            case cmd_lit_reset:
                t = l0;
                object_state.nite_level = t;
                state_change();
                break;
            // The deferred forms change only t, which takes effect when cmd_bind_object next
            // copies it into the state; the plain forms above set the state up at once.
            case cmd_lit_levels_deferred:
                if (const obj_anim* a = anim_at(obj, c)) t = lit_level_of(*a);
                break;
            case cmd_lit_reset_deferred: t = l0; break;
            default: break;
        }
    });
    w.close();
    // A cockpit binding that the list never undid does not outlive the object.
    if (settings_pushed) render_settings_pop();

    if (lights) {
        terrain_state_end(&object_state, 1);
        // The walk's record may hold a matrix from inside an animation. A fresh stale copy, taken
        // after the open pushes are popped, makes the static lights read the matrix as it now
        // stands.
        stale_copy(&w.record, camera);
        queue_static_lights(obj, phase, &w.record, nullptr);
    }
    glPopMatrix();
}

}  // namespace

void obj_state_template_init()
{
    terrain_state_clear(&object_state_template);
    // Objects draw their day texture with their own coordinates.
    object_state_template.texture_mode = 0;
    object_state_template.alpha.mode = 1;
    object_state_template.specular = -1.0f;
    object_state_template.projection_type = -1;
    template_ready = true;
}

void obj_set_cockpit_mode(int value) { cockpit_mode = value; }

// A lone LOD is returned at any distance. Otherwise the first LOD whose far limit reaches d2 wins,
// so the list must run from near to far. With far_sq of 10000 and 250000, an eye 200 units away
// gives 40000 and picks the second; at 600 units the result is null.
obj_lod* obj_choose_lod(const OBJ_obj* obj, float d2)
{
    if (!obj->lods) return nullptr;
    if (!obj->lods->next) return obj->lods;
    for (obj_lod* l = obj->lods; l; l = l->next)
        if (d2 <= l->far_sq) return l;
    return nullptr;
}

// Produces a scale and an offset such that distance * fade[0] + fade[1] runs from 0 where fading
// starts to 1 at the far distance. Both stay 0, meaning no fade, when the object opts out, has no
// LODs or has no usable range.
void obj_lod_fade(const OBJ_obj* obj, float fade[2])
{
    fade[0] = fade[1] = 0.0f;
    if (obj->flags & no_faded_lod) return;
    const obj_lod* last = obj->lods;
    if (!last) return;
    while (last->next) last = last->next;
    // An open last LOD (no far distance) has nothing to fade towards.
    if (!(last->far_sq > 0.0f)) return;
    const float far = std::sqrt(last->far_sq);
    const float s = terrain_fade_start_rat.value * far;
    if (!(far - s > 0.0f)) return;
    // With a far distance of 1000 and a start ratio of 0.6, s is 600, so the scale is 1 / 400 =
    // 0.0025 and the offset -1.5: 0 at 600 and 1 at 1000.
    fade[0] = 1.0f / (far - s);
    fade[1] = -s / (far - s);
}

void obj_draw_state(OBJ_obj* obj, float lit_level)
{
    if (!template_ready) obj_state_template_init();
    // Starting from the template keeps settings left by the previously drawn object out of this
    // one.
    object_state = object_state_template;
    object_state.base = obj->tex_day;
    object_state.nite = obj->tex_lit;
    if (render_settings.lighting_mode == 2) {
        object_state.normal_map = obj->tex_normal;
        object_state.bump_scale[0] = object_state.bump_scale[1] = obj->tex_normal ? 1.0f : 0.0f;
    } else {
        object_state.normal_map = nullptr;
        object_state.bump_scale[0] = object_state.bump_scale[1] = 0.0f;
    }
    object_state.specular = obj->base_specular;
    object_state.nite_level = lit_level;
    // 0 stands for no lit texture, 1 for one without alpha and 2 for one with alpha.
    object_state.nite_mode = !obj->tex_lit ? 0 : (obj->tex_lit->TEX_obj_has_alpha() ? 2 : 1);
    set_blend(obj->base_blend_mode, std::min(1.0f, std::max(0.0f, obj->base_blend_cutoff)));
    object_state.two_sided = 0;
    object_state_applied = object_state;
    // Only the applied copy is normalized; object_state keeps the values as they were set, for the
    // commands to edit.
    terrain_state_normalize(&object_state_applied, 0);
    terrain_state_apply(&object_state_applied, &object_units);
    multitex4_zero(GL_TEXTURE6);
}

// Returns 1 when a LOD was drawn and 0 otherwise. Beyond the last LOD it still queues the static
// lights when lights are wanted, yet returns 0. A LOD given by the caller is used without a
// distance test.
int obj_draw(OBJ_obj* obj, obj_lod* lod, float x, float y, float z, float heading, float pitch, float roll, int lit,
             int lights, OGL_camera* camera)
{
    if (!obj || !camera) return 0;
    if (!lod) lod = obj_choose_lod(obj, squared_distance_from_eye(camera, x, y, z));
    if (!lod) {
        if (!lights) return 0;
        glPushMatrix();
        place(x, y, z, heading, pitch, roll);
        OGL_camera record;
        stale_copy(&record, camera);
        queue_static_lights(obj, phase_of(x, y, z), &record, nullptr);
        glPopMatrix();
        return 0;
    }
    obj_draw_state(obj, lit ? 1.0f : 0.0f);
    float fade[2];
    obj_lod_fade(obj, fade);
    multitex2(GL_TEXTURE7, fade[0], fade[1]);
    multitex4_zero(GL_TEXTURE6);
    obj_draw_commands(obj, lod, x, y, z, heading, pitch, roll, lights, camera);
    // With lights, obj_draw_commands has already ended the state before queueing the static ones,
    // so each drawn object ends it once.
    if (!lights) terrain_state_end(&object_state, 1);
    return 1;
}

// Queues only lights whose kind is enabled, and draws no geometry. Unlike obj_draw, it returns 1
// beyond the last LOD if the object has any static light indices.
int obj_draw_lights(OBJ_obj* obj, obj_lod* lod, float x, float y, float z, float heading, float pitch, float roll,
                    const int enables[8], OGL_camera* camera)
{
    if (!obj || !camera || !enables) return 0;
    if (!lod) lod = obj_choose_lod(obj, squared_distance_from_eye(camera, x, y, z));
    const float phase = phase_of(x, y, z);
    if (!lod) {
        if (obj->static_light_idx.empty()) return 0;
        glPushMatrix();
        place(x, y, z, heading, pitch, roll);
        OGL_camera record;
        stale_copy(&record, camera);
        queue_static_lights(obj, phase, &record, enables);
        glPopMatrix();
        return 1;
    }
    glPushMatrix();
    place(x, y, z, heading, pitch, roll);
    anim_walk w;
    w.caller = camera;
    stale_copy(&w.record, camera);
    walk_lods(obj, lod, [&](const obj_cmd& c) {
        object_num_cmds.value += 1.0f;
        // The animation commands must still run here, since they decide where each light stands
        // and whether it is visible; material and geometry commands fall through unused.
        if (w.handle(obj, c)) return;
        if (c.type != cmd_draw_lights && c.type != cmd_draw_custom_lights) return;
        int first = 0, count = 0;
        if (!w.e || !light_range(obj, c, &first, &count)) return;
        for (int k = first; k < first + count; ++k) {
            const int kind = obj->lights[k].kind;
            if (kind >= 0 && kind < 8 && enables[kind]) queue_lights(1, &obj->lights[k], phase, &w.record);
        }
    });
    w.close();
    stale_copy(&w.record, camera);
    queue_static_lights(obj, phase, &w.record, enables);
    glPopMatrix();
    return 1;
}

// Looks at every key instead of trusting the first to be lowest, so the order of the keys does not
// matter. An empty list gives 0.
float anim_key_min(const anim_keys& keys)
{
    if (keys.empty()) return 0.0f;
    double m = keys[0].first;
    for (const auto& k : keys) m = std::min(m, k.first);
    return static_cast<float>(m);
}

float anim_key_max(const anim_keys& keys)
{
    if (keys.empty()) return 0.0f;
    double m = keys[0].first;
    for (const auto& k : keys) m = std::max(m, k.first);
    return static_cast<float>(m);
}

namespace {

float line_through(const std::pair<double, double>& a, const std::pair<double, double>& b, float x)
{
    const float x0 = static_cast<float>(a.first), y0 = static_cast<float>(a.second);
    const float x1 = static_cast<float>(b.first), y1 = static_cast<float>(b.second);
    // Two keys at the same input have no slope; the mean of their outputs is used, which also
    // avoids dividing by zero.
    if (x1 == x0) return 0.5f * (y0 + y1);
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

}  // namespace

// Interpolates linearly between keys and extends the end segments beyond them. With three or more
// keys they must be in ascending order for the search to work. For (0, 0), (10, 100), (20, 120), x
// = 15 gives 110, x = 25 gives 130 and x = -5 gives -50.
float anim_key_interp(const anim_keys& keys, float x)
{
    const size_t n = keys.size();
    // No keys: the animation does not move.
    if (n == 0) return 0.0f;
    if (n == 1) return static_cast<float>(keys[0].second);
    if (n == 2) return line_through(keys[0], keys[1], x);
    size_t lo = 0, hi = n;
    // Finds the first key not below x. When several keys share the input x, the first of them
    // therefore supplies the result.
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (static_cast<float>(keys[mid].first) < x)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == n) return line_through(keys[n - 2], keys[n - 1], x);
    if (static_cast<float>(keys[lo].first) == x) return static_cast<float>(keys[lo].second);
    if (lo == 0) return line_through(keys[0], keys[1], x);
    return line_through(keys[lo - 1], keys[lo], x);
}

float obj_anim_value(const obj_anim& anim, bool sweep)
{
    float v = 0.0f;
    if (anim.loop != 0.0f) v = v - std::floor(v / anim.loop) * anim.loop;
    if (sweep && pref_values.move_cons) {
        // The x keys alone set the limits of the sweep, even for a move whose y or z keys cover a
        // different range.
        const float lo = anim_key_min(anim.keys[0]), hi = anim_key_max(anim.keys[0]);
        const float T = frame_clock.seconds_since_start;
        // Swings between the limits about every 2.5 seconds (2 pi / 2.5). For keys from 0 to 10 it
        // is 5 at time zero and 10 when the sine reaches 1; the clamp below catches rounding past
        // either end.
        v = lo + (hi - lo) * (0.5f + 0.5f * std::sin(2.5f * T));
        v = std::min(hi, std::max(lo, v));
    }
    return v;
}
