/*
 * Keeps the one shared record that instrument drawing works from: slot, scale and the references
 * and sizes of four image layers. inst_draw_begin has to run before an instrument's primitives,
 * which then read the record instead of taking these values as arguments. Panel records come from
 * aircraft slot 0 through a bounds-checked lookup, so a bad slot yields a neutral result: type -1,
 * scale 1 or the input handed back.
 */
#include "acf/inst_draw_ctx.h"

#include <cmath>

#include "acf/acf_struct.h"
#include "acf/inst_images.h"
#include "base/app_state.h"
#include "base/pref.h"
#include "ogl/OGL_state.h"
#include "ogl/TEX_obj.h"
#include "ogl/tman.h"
#include "ogl/ui_palette.h"

inst_draw_ctx_t inst_draw_ctx;

namespace {
const pnl_inst* record_of(int slot)
{
    if (acf_slots.empty() || slot < 0 || slot >= static_cast<int>(acf_slots[0].panel_insts.size())) return nullptr;
    return &acf_slots[0].panel_insts[slot];
}

float round_away(float v) { return std::round(v); }
}  // namespace

const pnl_inst* inst_draw_record() { return record_of(inst_draw_ctx.index); }

void inst_draw_begin(int slot)
{
    inst_draw_ctx_t& c = inst_draw_ctx;
    // This path sets only index, type and scale; the layer fields keep their last values, and
    // inst_draw_record then looks up slot 0.
    if (slot < 0) {
        c.index = 0;
        c.type = -1;
        c.scale = 1.0f;
        OGL_blend_normal();
        return;
    }
    c.index = slot;
    const pnl_inst* inst = record_of(slot);
    c.type = inst ? inst->type : -1;
    c.scale = inst ? inst->size : 1.0f;
    set_gl_state(1, 1, 1, 1, 1, 1);
    c.tex_entries = inst_tex_cache.empty() ? nullptr : inst_tex_cache.data();
    const inst_tex_entry* e = slot < static_cast<int>(inst_tex_cache.size()) ? &inst_tex_cache[slot] : nullptr;
    const bool night = pref_values.draw_type == 71;
    for (int i = 0; i < 4; ++i) {
        const TEX_obj* day = e ? e->overlays[i] : nullptr;
        const TEX_obj* lit = e ? e->lit_overlays[i] : nullptr;
        // The lit image replaces the day image only at night and when its vram_bytes is not 0;
        // otherwise the day image stays.
        const TEX_obj* shown = night && lit && lit->vram_bytes != 0 ? lit : day;
        c.layer_ref[i] = shown ? shown->manual_ref : 0;
        c.lit_ref[i] = lit ? lit->manual_ref : 0;
        // A reference of 0 marks an absent layer and forces its four sizes to 0.
        const int ref = c.layer_ref[i];
        c.layer_image_width[i] = ref ? tman_image_width(ref) : 0;
        c.layer_image_height[i] = ref ? tman_image_height(ref) : 0;
        c.layer_tex_width[i] = ref ? tman_tex_width(ref) : 0;
        c.layer_tex_height[i] = ref ? tman_tex_height(ref) : 0;
    }
}

void inst_layer_light(float alpha)
{
    const pnl_inst* inst = inst_draw_record();
    if (!inst) return;
    switch (inst->light_mode) {
    case 0: OGL_blend_normal(); ui_palette.set_gl_colour(0, alpha); break;
    // These two modes set no blending, so whatever was set before the layer stays in force.
    case 1: case 4: ui_palette.set_gl_colour(0, alpha); break;
    case 2: case 5: OGL_blend_normal(); ui_palette.set_gl_colour(57, alpha); break;
    case 3: case 6: case 7: OGL_blend_additive(); ui_palette.set_gl_colour(57, alpha); break;
    default: break;
    }
}

float key_frame_map(int slot, float x)
{
    const pnl_inst* inst = record_of(slot);
    return inst ? key_frame_map(*inst, x) : x;
}

int key_frames_unordered(int slot)
{
    const pnl_inst* inst = record_of(slot);
    return inst ? key_frames_unordered(*inst) : 0;
}

float key_frame_nearest_input(int slot, float x)
{
    const pnl_inst* inst = record_of(slot);
    return inst ? key_frame_nearest_input(*inst, x) : x;
}

float panel_snap_x(float x)
{
    const pnl_inst* inst = inst_draw_record();
    const float p = inst ? inst->pos_x : 0, o = window_record.content_x;
    // Rounding is done in panel coordinates. With origin 100, instrument at 0.5 and x 110.2, the
    // panel position 10.7 becomes 11, which gives 110.5 here.
    return o + (round_away(x - o + p) - p);
}

float panel_snap_y(float y)
{
    const pnl_inst* inst = inst_draw_record();
    const float p = inst ? inst->pos_y : 0, o = window_record.content_y;
    return o + (round_away(y - o + p) - p);
}
