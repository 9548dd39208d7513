// The command-list builder: the file readers tell it what an object file
// says, and it turns that into the shortest command list per LOD, emitting a
// state command only when the state really changes before something is drawn.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "obj/OBJ_obj.h"

class obj_builder {
public:
    void begin(OBJ_obj* obj, const std::string& path, int flags, int tex_flags, int tex_arg, int tex_missing_policy);

    void set_texture(const std::string& name, bool derive);
    void set_lit_texture(const std::string& name);
    void set_normal_texture(const std::string& name);
    void set_tex_flags_max_res() { tex_flags = 0x200200; }
    void set_tint(float a, float b);
    void set_flat(bool on) { want.flat = on; }
    void set_two_sided(bool on) { want.two_sided = on; }
    void set_diffuse(float r, float g, float b);
    void set_emission(float r, float g, float b);
    void set_shiny(float ratio) { want.shiny = ratio; }
    void set_poly_offset(float v) { want.poly_offset = v; }
    void set_shadow(bool on) { want.no_shadow = !on; }
    void set_blend(int mode, float cutoff) { want.blend_mode = mode; want.blend_cutoff = cutoff; }
    void set_global_blend(int mode, float cutoff);
    void set_global_specular(float v);
    void set_shader_object() { want.shader = 1; }
    void set_shader_cockpit() { want.shader = 2; }
    void set_shader_movie() { want.shader = 4; }
    void set_shader_region(int r) { want.shader = 5 + r; }
    void set_manip(const obj_manip& m) { want.manip = m; }
    void set_surface(int code) { want.surface = code; }
    void set_draw_enable(int v) { want.draw_enable = v; }
    void set_wall(int v) { want.wall = v; }
    void set_draped(bool on) { draped = on; }

    void add_smoke(int type, float x, float y, float z, float size);
    void add_tris(int first, int count);
    void add_lines(int first, int count);
    void add_tri(int i0, int i1, int i2, bool compute_normal);
    void add_line(int i0, int i1);
    void add_light(const light_rec& light);
    void add_v7_light(float x, float y, float z, float r, float g, float b);
    void add_vlight_lights(int first, int count);
    void anim(int type, const obj_anim* record);
    void lit_level(const obj_anim& record);
    void lit_level_reset();
    void start_lod(float near_dist, float far_dist);
    void finish();
    void add_vlight(const float* six);
    void reserve_vlights(int n) { vlights.reserve(static_cast<size_t>(n) * 6); }

    // The no-explicit-LOD mark: set until the first start_lod.
    bool no_explicit_lod() const { return no_explicit_lod_mark; }

private:
    struct states {
        bool flat = false;
        float diffuse[3] = {1, 1, 1};
        float emissive[3] = {0, 0, 0};
        bool two_sided = false;
        int blend_mode = 1;
        float blend_cutoff = 0;
        float poly_offset = 0;
        float shiny = 0;
        bool no_shadow = false;
        bool shadows_disabled = false;
        int shader = 1;
        int vertex_array = 6;
        obj_manip manip;
        int surface = 0;
        int draw_enable = 0;
        int wall = -1;
    };

    void reset_states();
    obj_cmd& emit(int type);
    obj_lod* current();
    // Puts a new LOD at the end of the object's list and makes it current.
    void append_lod(obj_lod* l);
    void flush_materials();
    void flush_other();
    void flush_shader();
    void flush_vertex_array();
    void flush_manip();
    void note_hard_tris(int first, int count, bool from_pool_indices, const int* direct);
    void close_lit_level();

    OBJ_obj* obj = nullptr;
    std::string path;
    std::string folder;
    int flags = 0, tex_flags = 0, tex_arg = 0, tex_missing_policy = 0;
    obj_lod* lod = nullptr;
    obj_lod* last_lod = nullptr;  // the end of the object's list of LODs
    bool no_explicit_lod_mark = true;
    int last_type = 0;
    states want, last;
    bool draped = false;
    bool lit_open = false;
    int depth = 0;
    bool camera_invalid = true, camera_uninit = true;
    std::vector<obj_lod*> static_light_lods;
    // The static lights kept so far in groups of equal records, found
    // through an open hash table, so that a new light meets its equals
    // without a walk over every light before it.  A group's members are
    // indices into static_light_lods, in the order kept, linked through
    // next_equal; `cursor` is the first member that no light of `lod` (the
    // LOD the group last saw) has taken yet, -1 when every one has.
    // The table is flat and made by hand, unlike manip_index, because the
    // standard node-based sets cost a node and a prime-modulo bucket per
    // light: a std::unordered_set of group indices that looked the records
    // up through the builder, nodes from a monotonic arena or not, read
    // objects of 80,000 distinct lights 1.25 to 1.45 times as slowly.
    struct static_light_group {
        size_t hash;
        int32_t first, last, cursor;
        obj_lod* lod;
    };
    static_light_group& light_group_of(const light_rec& light);
    std::vector<static_light_group> light_groups;
    std::vector<int32_t> light_group_slots;  // group + 1, 0 for none; a power of two long
    std::vector<int32_t> next_equal;         // per static light: the next of its group, -1 none
    // The records of "object_v7", "obs_red_night" and "obs_strobe_night".
    std::vector<light_rec> v7_lights[3];
    bool v7_looked_up[3] = {false, false, false};
    // The index in obj->manips of the first of each set of equal
    // manipulators, so that a manipulator is found without a walk over every
    // one before it.
    struct manip_hasher {
        size_t operator()(const obj_manip& m) const { return obj_manip_hash(m); }
    };
    struct manip_same {
        bool operator()(const obj_manip& a, const obj_manip& b) const { return obj_manip_equal(a, b); }
    };
    std::unordered_map<obj_manip, int, manip_hasher, manip_same> manip_index;
    std::vector<float> vlights;
};
