// The texture vocabulary of object and terrain files: the texture keywords
// ("TEXTURE", "TEXTURE_LIT", "TEXTURE_NORMAL", decals, tiling and control
// textures), which fill a texture set and load its textures through the
// texture manager.  The condition variables of IF lines live beside it
// (REN_conditions.h).
#pragma once

#include <string>

#include "ogl/REN_conditions.h"

class TEX_obj;
class text_reader;

// One decal: a texture mixed into the base texture by twelve factors.
struct REN_decal {
    TEX_obj* texture = nullptr;
    int projected = 0;  // 1 for "DECAL_PARAMS_PROJ"
    float scale_s = 0, scale_t = 0;
    float dither = 0;
    float rgb_r = 0, rgb_g = 0, rgb_b = 0, rgb_a = 0, rgb_m = 0, rgb_k = 0;
    float a_r = 0, a_g = 0, a_b = 0, a_a = 0, a_m = 0, a_k = 0;
};

struct REN_alpha_record {
    int mode = 0;  // 0 after "NO_ALPHA", 2 after "DITHER_ALPHA"
    float width[2] = {0, 0};
};

struct REN_normal_record {
    TEX_obj* texture = nullptr;
    float scale = 0;
    float bump_level = 0;  // 1 when a normal map is given
    float specular = 0;
    int no_shadow = 0;
};

// "TEXTURE_TILE": the tile texture and its four counts.
struct REN_tile_record {
    TEX_obj* texture = nullptr;
    int counts[4] = {0, 0, 0, 0};
};

// "TEXTURE_CONTROL" and "TEXTURE_TERRAIN".
struct REN_control_record {
    TEX_obj* unused = nullptr;  // no keyword sets it
    TEX_obj* control = nullptr;
    TEX_obj* terrain = nullptr;
    float inv_s = 0, inv_t = 0;
};

// What the texture keywords fill.  It holds one reference on every texture
// it points to, except the grey placeholder that stands in for a missing
// albedo texture.  The tile and control records are used by the terrain
// forms only.
struct texture_set {
    TEX_obj* albedo = nullptr;
    TEX_obj* lit = nullptr;
    int blend_mode = 0;  // 2 after "NO_BLEND"
    float blend_cutoff = 0;
    int two_sided = 0;
    REN_alpha_record alpha;
    REN_decal decal[2];
    REN_normal_record normal;
    REN_tile_record tile;
    REN_control_record control;
};

// The owner of a texture set (an object) hears of every texture that a
// keyword loads, so that it can count them.
class texture_load_listener {
public:
    virtual void texture_loaded(TEX_obj* texture) = 0;
    virtual ~texture_load_listener() = default;
};

// Bits of the accepted forms.
enum {
    tex_form_tile = 1,      // "TEXTURE_TILE"
    tex_form_control = 2,   // "TEXTURE_CONTROL", "TEXTURE_CONTROL_NOWRAP", "TEXTURE_TERRAIN"
    tex_form_nowrap = 4,    // the "_NOWRAP" forms
    tex_form_load_time = 8  // another load-time argument for the manager
};

// Tries the texture keywords on the reader's current line.  True when the
// line held one and it has been consumed; otherwise the cursor is where it
// was.  a and b go to the library search of "DECAL_LIB", search_kind to the
// search of the texture files; names are found relative to base_path.
bool REN_parse_texture_keyword(int a, int b, int search_kind, text_reader& reader, int accepted_forms,
                               const std::string& base_path, texture_set* set, texture_load_listener* listener);
