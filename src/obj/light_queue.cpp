/*
 * Turns runs of light records into eye-space vertices, holds them through the frame and draws them
 * at its end. queue_lights splits its input by kind: billboards go through write_billboard, spill
 * lights to spill_mesh, custom lights to a list per texture. Software kinds are first rewritten as
 * their hardware counterparts, so one vertex layout serves both. Stored positions are already in
 * eye space, which is why draw_queued_lights replaces the model-view before drawing. Drawing
 * leaves the queues filled; the reset functions empty them, and a skipped reset would draw the
 * same lights again.
 */
#include "obj/light_queue.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include "base/frame_clock.h"
#include "obj/light_shader.h"
#include "obj/light_spill.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/TEX_obj.h"
#include "ogl/ui_palette.h"

vbo_stream billboard_stream;
// Each entry lives behind its own pointer, so its stream keeps its address when the vector grows
// and current_spill_stream stays valid.
std::vector<std::unique_ptr<spill_stream_entry>> spill_streams;
vbo_stream* current_spill_stream = nullptr;
std::vector<float> sw_billboard_array;
std::vector<custom_light_entry> custom_light_map;

namespace {

// Set by billboards() on first use and cleared by light_queues_free, so a freed stream is set up
// again when next needed.
bool billboard_stream_ready = false;

// The custom-light queue's selection: an entry and the model-view captured
// when it was selected.
custom_light_entry* custom_selected = nullptr;
float custom_modelview[16];

// The custom-light pass: the negated eye, the camera's axes and the size
// factor.
struct {
    OGL_vec3 neg_eye = {0, 0, 0};
    OGL_vec3 right = {1, 0, 0};
    OGL_vec3 up = {0, 1, 0};
    float k = 0;
} custom_light_drawer;

// Offsets count floats within one vertex and must agree with the order in which write_billboard
// fills it.
void set_light_offsets(vbo_stream* s)
{
    s->position_offset = 0;
    s->normal_offset = 3;
    s->colour_offset = 6;
    s->tex0_offset = 10;
    s->tex1_offset = 12;
}

vbo_stream* billboards()
{
    if (!billboard_stream_ready) {
        vbo_stream_init(&billboard_stream, light_vertex_floats, 4096, vbo_dynamic);
        set_light_offsets(&billboard_stream);
        billboard_stream_ready = true;
    }
    return &billboard_stream;
}

// Column-major, with the translation in elements 12 to 14. The bottom row is ignored, so m has to
// be affine.
void transform_point(const float* m, const float* p, float* out)
{
    for (int r = 0; r < 3; ++r) out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
}

// Leaves out the translation, as a direction has no place. The result is not normalised, so a
// scaling matrix also scales it.
void transform_vector(const float* m, const float* v, float* out)
{
    for (int r = 0; r < 3; ++r) out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2];
}

// The flash word packs three values: its sign, the depth as the whole part of its magnitude and
// the phase as the fraction. Time is added to the phase alone. For w = -1.25 and time 0.5, depth
// is 1, the phase passed on is 0.75 and the sign flag is 0.
float advance_flash(float w, float time)
{
    if (time == 0.0f) return w;
    const float a = std::fabs(w);
    const float depth = std::floor(a);
    return light_flash_pack(a - depth + time, depth, w < 0.0f ? 0.0f : 1.0f);
}

// The four vertices of a kind-1 record, written through next().
template <class Next>
void write_billboard(const light_rec& r, const float* m, float time, Next next)
{
    // The values 256 and 512 act as two corner flags on top of the cell code. Neighbouring entries
    // differ in one flag, so the vertices walk round the quad as GL_QUADS needs. A cell index has
    // to stay below 256 to keep clear of the flags.
    static const float corner_codes[4] = {0.0f, 512.0f, 768.0f, 256.0f};
    float pos[3], dir[3];
    transform_point(m, &r.word[1], pos);
    transform_vector(m, &r.word[7], dir);
    const float flash = advance_flash(r.word[12], time);
    for (float corner : corner_codes) {
        // Each vertex is filled completely before next() is called again, because growing the
        // software array can move its storage and invalidate the earlier pointer.
        float* v = next();
        v[0] = pos[0];
        v[1] = pos[1];
        v[2] = pos[2];
        v[3] = r.word[4];
        v[4] = r.word[5];
        v[5] = r.word[6];
        v[6] = dir[0];
        v[7] = dir[1];
        v[8] = dir[2];
        v[9] = r.word[10];
        v[10] = r.word[11];
        v[11] = flash;
        v[12] = r.word[13];
        v[13] = r.word[14] + corner;
    }
}

// With GLSL the vertices go to the stream, otherwise to the array. draw_queued_lights tests the
// two separately and draws whichever holds something.
void queue_billboard(const light_rec& r, const float* m, float time)
{
    if (OGL_caps.glsl_avail) {
        vbo_stream* s = billboards();
        write_billboard(r, m, time, [s] { return vbo_stream_append(s); });
    } else {
        write_billboard(r, m, time, [] {
            sw_billboard_array.resize(sw_billboard_array.size() + light_vertex_floats);
            return sw_billboard_array.data() + sw_billboard_array.size() - light_vertex_floats;
        });
    }
}

// A software billboard as the hardware billboard it stands for.
light_rec billboard_from_sw(const light_rec& r)
{
    light_rec b;
    b.kind = light_billboard;
    const float alpha = r.word[7];
    for (int k = 1; k <= 3; ++k) b.word[k] = r.word[k];
    // The billboard layout has no word for alpha, so it is multiplied into the colour here. Under
    // additive blending that dims the light.
    for (int k = 4; k <= 6; ++k) b.word[k] = alpha * r.word[k];
    b.word[7] = r.word[13];
    b.word[8] = r.word[14];
    b.word[9] = r.word[15];
    b.word[10] = r.word[16];
    // A zero rate and a flash depth of 0 make the light steady: the flash formula in
    // draw_sw_billboards then yields 1 at any time.
    b.word[11] = 0.0f;
    b.word[12] = light_flash_pack(0.0f, 0.0f, 1.0f);
    b.word[13] = r.word[8];
    b.word[14] = light_rect_cell_code(r);
    return b;
}

void custom_light_select(TEX_obj* texture, OGL_camera* camera)
{
    // Finds the texture's entry or appends one. The pointer is taken after push_back, since an
    // append can move the entries and leave an older pointer dangling. The model-view copied here
    // serves the lights that follow until the next selection.
    custom_selected = nullptr;
    for (custom_light_entry& e : custom_light_map)
        if (e.texture == texture) custom_selected = &e;
    if (!custom_selected) {
        custom_light_map.push_back(custom_light_entry());
        custom_selected = &custom_light_map.back();
        custom_selected->texture = texture;
    }
    std::copy(camera->modelview, camera->modelview + 16, custom_modelview);
}

void queue_custom_run(const light_rec* first, const light_rec* last, OGL_camera* camera)
{
    TEX_obj* selected_texture = nullptr;
    custom_selected = nullptr;
    for (const light_rec* r = first; r != last; ++r) {
        TEX_obj* texture = r->tex[0];
        // A light without a texture has no entry to go to.
        if (!texture) continue;
        // Selects again only when the texture changes. Textures A, A, B, A on visible lights cause
        // three selections but two entries, with three lights under A.
        if (!custom_selected || texture != selected_texture) {
            custom_light_select(texture, camera);
            selected_texture = texture;
        }
        const float alpha = r->word[7];
        // Written as a negated test so that a NaN alpha is dropped along with zero and negative
        // ones.
        if (!(alpha > 0.0f)) continue;
        const float a = std::min(alpha, 1.0f);
        float rec[custom_light_floats];
        transform_point(custom_modelview, &r->word[1], rec);
        // Colour is stored already multiplied by the capped alpha, then clamped: 0.8 at alpha 0.5
        // becomes 0.4, while 3.0 at alpha 0.5 becomes 1.
        for (int k = 0; k < 3; ++k) rec[3 + k] = std::min(1.0f, std::max(0.0f, a * r->word[4 + k]));
        rec[6] = a;
        rec[7] = r->word[8];
        for (int k = 0; k < 4; ++k) rec[8 + k] = r->word[9 + k];
        custom_selected->lights.insert(custom_selected->lights.end(), rec, rec + custom_light_floats);
    }
    // The pointer leads into custom_light_map and must not outlive the run, because a later append
    // or clear would invalidate it.
    custom_selected = nullptr;
}

// Undoes what light_shader_setup changed, after a draw.
void end_light_state()
{
    // The sRGB flag reports what the last light_shader_setup did, so this has to run before
    // another setup overwrites it. The path without GLSL bound no program and enabled no sRGB
    // writes.
    if (OGL_caps.glsl_avail) {
        OGL_shader_unbind();
        OGL_blend_normal();
        if (light_shader_srgb_enabled()) OGL_core.glDisable(GL_FRAMEBUFFER_SRGB);
    } else {
        OGL_blend_normal();
    }
}

}  // namespace

// Searches the streams for the key pair and creates one if none matches. The choice stays in force
// for later spill lights until another selection or light_queues_free.
void light_stream_select(int key1, int key2)
{
    for (auto& e : spill_streams)
        if (e->key1 == key1 && e->key2 == key2) {
            current_spill_stream = &e->stream;
            return;
        }
    std::unique_ptr<spill_stream_entry> e(new spill_stream_entry);
    e->key1 = key1;
    e->key2 = key2;
    vbo_stream_init(&e->stream, light_vertex_floats, 1095, vbo_dynamic);
    set_light_offsets(&e->stream);
    // Moving the unique_ptr into the vector does not move the entry itself, so this address
    // remains good after the next line.
    current_spill_stream = &e->stream;
    spill_streams.push_back(std::move(e));
}

void light_stream_default() { light_stream_select(0, 0); }

// Encodes size * 1024 + row * columns + column. In an 8 by 8 atlas, a rectangle from (0.25, 0.25)
// with right edge 0.5 has size 2, row 2 and column 2, giving 2048 + 16 + 2 = 2066. The width alone
// sets the size; the bottom edge in word 12 is not read.
float light_rect_cell_code(const light_rec& r)
{
    const float columns = light_table.columns;
    const float cell_u = light_table.columns_recip, cell_v = light_table.rows_recip;
    // Avoids dividing by zero when the atlas has no cell size. Code 0 reads back as the first
    // cell, one cell wide.
    if (!(cell_u > 0.0f) || !(cell_v > 0.0f)) return 0.0f;
    int s = static_cast<int>((r.word[11] - r.word[9]) / cell_u);
    // A rectangle narrower than a cell still shows its first cell.
    if (s < 1) s = 1;
    // Dividing by the size, truncating and multiplying back snaps the position to a multiple of
    // the size: row 3 at size 2 becomes row 2. The column is treated the same way.
    const int row = static_cast<int>((r.word[10] / cell_v) / static_cast<float>(s)) * s;
    const int col = static_cast<int>((r.word[9] / cell_u) / static_cast<float>(s)) * s;
    return static_cast<float>(static_cast<int>(static_cast<float>(row) * columns + static_cast<float>(col) +
                                               static_cast<float>(s * 1024)));
}

void queue_lights(int count, const light_rec* records, float time, OGL_camera* camera)
{
    if (count <= 0 || !records || !camera) return;
    // Clearing the flag lets later calls reuse the copy without another read from OpenGL. Whoever
    // changes the matrix must mark the camera stale again, or lights land at the old position.
    if (camera->modelview_stale) {
        glGetFloatv(GL_MODELVIEW_MATRIX, camera->modelview);
        camera->modelview_stale = 0;
    }
    float m[16];
    std::copy(camera->modelview, camera->modelview + 16, m);
    const bool glsl = OGL_caps.glsl_avail != 0;

    int i = 0;
    // Each pass handles one run of equal kinds, since spill_mesh and queue_custom_run take a
    // range. Records are neither sorted nor skipped between runs.
    while (i < count) {
        const int kind = records[i].kind;
        int end = i + 1;
        while (end < count && records[end].kind == kind) ++end;
        const light_rec* first = records + i;
        const light_rec* last = records + end;
        switch (kind) {
            case light_billboard:
                for (const light_rec* r = first; r != last; ++r) queue_billboard(*r, m, time);
                break;
            case light_spill:
                // Spill lights are dropped without GLSL; there is no software path for them here.
                if (glsl) {
                    if (!current_spill_stream) light_stream_default();
                    spill_mesh(first, last, current_spill_stream, m, time);
                }
                break;
            case light_sw_billboard:
                for (const light_rec* r = first; r != last; ++r)
                    if (r->word[7] > 0.0f) queue_billboard(billboard_from_sw(*r), m, time);
                break;
            case light_sw_spill:
                if (glsl)
                    for (const light_rec* r = first; r != last; ++r) {
                        if (!(r->word[7] > 0.0f)) continue;
                        // The input is const, so a copy carries the changed kind. Its other words
                        // pass through as they are, and it is meshed as a range of one.
                        light_rec spill = *r;
                        spill.kind = light_spill;
                        if (!current_spill_stream) light_stream_default();
                        spill_mesh(&spill, &spill + 1, current_spill_stream, m, time);
                    }
                break;
            case light_custom:
                queue_custom_run(first, last, camera);
                break;
            // Records of other kinds are ignored.
            default:
                break;
        }
        i = end;
    }
}

// Reverses light_rect_cell_code. Code 2834 is 2066 plus corner flags 768: size 2, remainder 786,
// and with the flags removed cell 18. In an 8 by 8 atlas that is row 2, column 2, so the rectangle
// is 0.25, 0.25, 0.5, 0.5.
void light_sw_rect(float code, float rect[4])
{
    const float columns = light_table.columns, rows = light_table.rows;
    // The cell index without the size and corner parts of the code, as the
    // light shader takes it.
    code = std::max(0.0f, code);
    const float size = std::floor(code / 1024.0f);
    float cell = code - size * 1024.0f;
    cell -= std::floor(cell / 256.0f) * 256.0f;
    const float span = size < 1.0f ? 1.0f : size;
    // Without a cell grid the whole texture is used.
    if (!(columns > 0.0f) || !(rows > 0.0f)) {
        rect[0] = rect[1] = 0.0f;
        rect[2] = rect[3] = 1.0f;
        return;
    }
    // The half cell keeps rounding from pushing a cell at the start of a row into the row before:
    // cell 16 of 8 columns gives 16.5 / 8, row 2.
    const float row = std::floor((cell + 0.5f) / columns);
    const float col = cell - row * columns;
    rect[0] = col / columns;
    rect[1] = row / rows;
    rect[2] = rect[0] + span / columns;
    rect[3] = rect[1] + span / rows;
}

// Needs light_shader_setup first on the path without GLSL: it fills light_sw_view and unbinds the
// array buffer. The eye there must be in the same space as the records.
void draw_sw_billboards(const float* records, int floats)
{
    const int n = floats / light_vertex_floats;
    if (n <= 0) return;
    const float t = frame_clock.time_of_day;
    const OGL_vec3 eye = light_sw_view.eye, R = light_sw_view.right, U = light_sw_view.up;
    std::vector<float> quads;
    quads.reserve(static_cast<size_t>(n) * 32);
    for (int i = 0; i < n; ++i) {
        const float* v = records + static_cast<size_t>(i) * light_vertex_floats;
        float e[3] = {eye.x - v[0], eye.y - v[1], eye.z - v[2]};
        const float len = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
        // With the eye exactly on the light the vector stays zero, and the brightness falls back
        // to v[9] alone.
        if (len > 0.0f)
            for (float& c : e) c /= len;
        // Brightness by direction: the cosine towards the eye, if v[6] to v[8] is a unit vector,
        // plus the offset v[9], capped at 1. A negative result makes the colour negative and the
        // light is skipped below.
        const float d = std::min(1.0f, v[6] * e[0] + v[7] * e[1] + v[8] * e[2] + v[9]);
        const float a = std::fabs(v[11]);
        const float depth = std::floor(a);
        const float phase = (a - depth) + v[10] * t;
        // A triangle wave, 1 at phase 0 and 0 at phase 0.5. With v[11] = 1.25 and no rate the
        // phase is 0.25, so the wave and the flash are 0.5; depth 0 would give a constant 1.
        const float tri = std::fabs(2.0f * (phase - std::floor(phase)) - 1.0f);
        const float flash = std::min(1.0f, tri * depth + (1.0f - depth));
        const float l = flash * d;
        const float rgb[3] = {v[3] * l, v[4] * l, v[5] * l};
        if (!(rgb[0] > 0.0f) && !(rgb[1] > 0.0f) && !(rgb[2] > 0.0f)) continue;

        float rect[4];
        light_sw_rect(v[13], rect);
        const float s0 = rect[0], t0 = rect[1], s1 = rect[2], t1 = rect[3];

        // Each row holds the steps along right and up, an unused zero and the texture coordinates.
        // The quad reaches one unit either way from the light.
        const float corners[4][5] = {{-1, -1, 0, s0, t0}, {-1, 1, 0, s0, t1}, {1, 1, 0, s1, t1}, {1, -1, 0, s1, t0}};
        for (const auto& c : corners) {
            quads.push_back(v[0] + c[0] * R.x + c[1] * U.x);
            quads.push_back(v[1] + c[0] * R.y + c[1] * U.y);
            quads.push_back(v[2] + c[0] * R.z + c[1] * U.z);
            quads.push_back(rgb[0]);
            quads.push_back(rgb[1]);
            quads.push_back(rgb[2]);
            quads.push_back(c[3]);
            quads.push_back(c[4]);
        }
    }
    if (quads.empty()) return;
    OGL_core.glEnableClientState(GL_VERTEX_ARRAY);
    set_client_arrays(0, 1, 1u);
    // The arrays are read from quads during glDrawArrays, so the vector must stay alive and
    // unchanged until then. A vertex is 8 floats, hence the stride of 32 bytes.
    OGL_core.glVertexPointer(3, GL_FLOAT, 32, quads.data());
    OGL_core.glColorPointer(3, GL_FLOAT, 32, quads.data() + 3);
    OGL_core.glTexCoordPointer(2, GL_FLOAT, 32, quads.data() + 6);
    OGL_core.glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(quads.size() / 8));
}

void draw_custom_lights(OGL_camera* camera)
{
    for (custom_light_entry& e : custom_light_map) {
        if (e.lights.empty()) continue;
        const OGL_vec3 eye = OGL_camera_eye(camera);
        custom_light_drawer.neg_eye = {-eye.x, -eye.y, -eye.z};
        OGL_camera_axes(camera, &custom_light_drawer.right, &custom_light_drawer.up);
        OGL_blend_additive();
        set_gl_state(1, 1, 1, 1, 0, 1);
        if (e.texture) e.texture->TEX_obj_bind(0, GL_MODULATE);
        // About 0.078. Multiplied by distance to the power 0.44 below, it makes a quad grow more
        // slowly than its distance, so far lights still shrink on screen but less than real
        // objects.
        custom_light_drawer.k = std::pow(6000.0f, 0.56f) / 0.56f / 3000.0f;
        const OGL_vec3 R = custom_light_drawer.right, U = custom_light_drawer.up;
        for (size_t i = 0; i + custom_light_floats <= e.lights.size(); i += custom_light_floats) {
            const float* l = &e.lights[i];
            const float dx = l[0] + custom_light_drawer.neg_eye.x, dy = l[1] + custom_light_drawer.neg_eye.y,
                        dz = l[2] + custom_light_drawer.neg_eye.z;
            const float d2 = dx * dx + dy * dy + dz * dz;
            float size = l[7];
            // pow takes the squared distance, so 0.22 stands for an exponent of 0.44. Within 0.1
            // units the stored size is used unscaled.
            if (d2 > 0.01f) size = size * custom_light_drawer.k * std::pow(d2, 0.22f);
            float r = l[3], g = l[4], b = l[5], a = l[6];
            ui_palette.adjust(&r, &g, &b, &a, 1);
            if (a > 0.99f)
                glColor3f(r, g, b);
            else
                glColor4f(r, g, b, a);
            glPushMatrix();
            glTranslatef(l[0], l[1], l[2]);
            glBegin(GL_QUADS);
            glTexCoord2f(l[8], l[9]);
            glVertex3f((-R.x - U.x) * size, (-R.y - U.y) * size, (-R.z - U.z) * size);
            glTexCoord2f(l[8], l[11]);
            glVertex3f((U.x - R.x) * size, (U.y - R.y) * size, (U.z - R.z) * size);
            glTexCoord2f(l[10], l[11]);
            glVertex3f((R.x + U.x) * size, (R.y + U.y) * size, (R.z + U.z) * size);
            glTexCoord2f(l[10], l[9]);
            glVertex3f((R.x - U.x) * size, (R.y - U.y) * size, (R.z - U.z) * size);
            glEnd();
            glPopMatrix();
        }
        OGL_blend_normal();
    }
}

void draw_queued_lights(int night, float scale)
{
    vbo_stream* stream = billboards();
    lights_dynamic_dir_count.value += static_cast<float>(vbo_stream_count(stream));
    // Suppresses both billboard paths; custom lights are still drawn.
    const bool killed = lights_kill_dynamic_billboards.value != 0.0f;

    if (vbo_stream_count(stream) > 0 && !killed) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        // The vertices were transformed when queued, so the model-view must be identity or they
        // would be transformed twice.
        glLoadIdentity();
        light_shader_setup(1.0f, static_cast<float>(night), scale, &OGL_view_camera);
        OGL_core.glEnableClientState(GL_VERTEX_ARRAY);
        vbo_stream_draw(stream, GL_QUADS);
        end_light_state();
        glPopMatrix();
    }

    if (!custom_light_map.empty()) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        OGL_camera camera;
        OGL_camera_init(&camera);
        OGL_camera_copy(&camera, &OGL_view_camera);
        OGL_camera_load_identity(&camera);
        // Marks the matrix just set as current, so that it is not taken for one to be read again
        // from OpenGL.
        camera.modelview_stale = 0;
        glLoadMatrixf(camera.modelview);
        draw_custom_lights(&camera);
        glPopMatrix();
    }

    if (sw_billboard_array.size() >= static_cast<size_t>(light_vertex_floats) && !killed) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        OGL_camera camera;
        OGL_camera_init(&camera);
        camera.modelview_stale = 0;
        glLoadMatrixf(camera.modelview);
        // The setup takes eye and axes from this camera, not from the view camera, because the
        // queued records are relative to the eye.
        light_shader_setup(1.0f, static_cast<float>(night), scale, &camera);
        draw_sw_billboards(sw_billboard_array.data(), static_cast<int>(sw_billboard_array.size()));
        end_light_state();
        glPopMatrix();
    }
}

void reset_light_queues()
{
    // Going through billboards() makes sure the stream is set up even if nothing was queued yet.
    vbo_stream_reset(billboards());
    sw_billboard_array.clear();
    // Drops the entries with their texture pointers, so none is carried into the next frame.
    custom_light_map.clear();
    custom_selected = nullptr;
}

void reset_light_streams()
{
    // Empties the streams but keeps the entries, so the current selection remains valid.
    for (auto& e : spill_streams) vbo_stream_reset(&e->stream);
}

void light_queues_free()
{
    if (billboard_stream_ready) vbo_stream_free(&billboard_stream);
    billboard_stream_ready = false;
    for (auto& e : spill_streams) vbo_stream_free(&e->stream);
    spill_streams.clear();
    // Must be cleared with the entries it points into; queue_lights then selects the default
    // stream again when it next meets a spill light.
    current_spill_stream = nullptr;
    sw_billboard_array.clear();
    custom_light_map.clear();
    custom_selected = nullptr;
}
