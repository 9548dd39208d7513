// What all instrument drawing shares: the draw context of the instrument
// being drawn (its slot, scale and the metrics of its four image layers),
// the colour and blending of its layers, the slot forms of the key-frame
// functions and the pixel snapping relative to the drawn instrument.
#pragma once

#include <cstdint>

#include "panel/inst_values.h"

struct inst_tex_entry;
struct pnl_inst;

struct inst_draw_ctx_t {
    int32_t index = 0;
    int32_t type = -1;
    float scale = 1.0f;
    float layer_image_width[4] = {};
    float layer_image_height[4] = {};
    float layer_tex_width[4] = {};
    float layer_tex_height[4] = {};
    int32_t layer_ref[4] = {};
    int32_t lit_ref[4] = {};
    inst_tex_entry* tex_entries = nullptr;
};
extern inst_draw_ctx_t inst_draw_ctx;

// slot >= 0 prepares the context for that slot of the edited aircraft's
// panel; slot < 0 resets it and sets normal alpha blending.
void inst_draw_begin(int slot);
// The record being drawn (the edited aircraft's slot inst_draw_ctx.index);
// null when there is none.
const pnl_inst* inst_draw_record();
// Sets the colour and blending for the next image layer, by LIGHT_MODE.
void inst_layer_light(float alpha);

// The key-frame functions on a slot of the edited aircraft's panel.
float key_frame_map(int slot, float x);
int key_frames_unordered(int slot);
float key_frame_nearest_input(int slot, float x);

// x (or y) rounded to a whole panel pixel of the drawn instrument, given
// relative to the drawing origin plus the origin.
float panel_snap_x(float x);
float panel_snap_y(float y);
