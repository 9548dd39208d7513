// The command-list builder of object files.
#include "obj/obj_builder.h"

#include <algorithm>
#include <cmath>

#include "base/file_ops.h"
#include "base/log.h"
#include "base/resource_search.h"
#include "ogl/TEX_obj.h"
#include "ogl/tman.h"

// A NaN comes out as 0, because std::max keeps its first argument when the comparison fails.
static float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Must run before the other methods. It clears the builder's own tables but not the object, whose
// existing LODs and manipulators are picked up and continued.
void obj_builder::begin(OBJ_obj* o, const std::string& p, int f, int tf, int ta, int policy)
{
    obj = o;
    path = p;
    path_dir_part(folder, p);
    flags = f;
    tex_flags = tf;
    tex_arg = ta;
    tex_missing_policy = policy;
    lod = nullptr;
    no_explicit_lod_mark = true;
    last_type = 0;
    camera_invalid = camera_uninit = true;
    depth = 0;
    static_light_lods.clear();
    light_groups.clear();
    light_group_slots.clear();
    next_equal.clear();
    for (int i = 0; i < 3; ++i) {
        v7_lights[i].clear();
        v7_looked_up[i] = false;
    }
    manip_index.clear();
    // try_emplace keeps the first index of equal manipulators, so later look-ups find the earliest
    // one. A record that does not equal itself could never be found again and is left out.
    for (size_t i = 0; i < obj->manips.size(); ++i)
        if (obj_manip_equal(obj->manips[i], obj->manips[i])) manip_index.try_emplace(obj->manips[i], static_cast<int>(i));
    vlights.clear();
    // Finds the tail of the list, so that append_lod can link new LODs without walking it.
    last_lod = obj->lods;
    while (last_lod && last_lod->next) last_lod = last_lod->next;
    reset_states();
}

// The list hanging off obj->lods holds the LOD from here on. Commands emitted afterwards go into
// it.
void obj_builder::append_lod(obj_lod* l)
{
    if (last_lod) last_lod->next = l;
    else obj->lods = l;
    last_lod = l;
    lod = l;
}

// Sets want and last to the same values, so the defaults themselves cause no commands. State
// requested earlier but not yet flushed is dropped.
void obj_builder::reset_states()
{
    states s;
    s.blend_mode = obj->base_blend_mode;
    s.blend_cutoff = clamp01(obj->base_blend_cutoff);
    s.shiny = clamp01(obj->base_specular);
    want = s;
    last = s;
    draped = false;
    lit_open = false;
}

// Objects without an explicit LOD get one at their first command. no_explicit_lod_mark stays true
// in that case, which lets start_lod warn if an LOD follows later.
obj_lod* obj_builder::current()
{
    if (!lod) append_lod(new obj_lod);
    return lod;
}

// Use the returned reference before the next emit, which may move the commands. last_type lets the
// draw methods see whether their previous command can still be extended.
obj_cmd& obj_builder::emit(int type)
{
    obj_lod* l = current();
    l->cmds.emplace_back();
    l->cmds.back().type = type;
    last_type = type;
    return l->cmds.back();
}

// ---------------------------------------------------------------- flushing

void obj_builder::flush_materials()
{
    // Each block compares the requested state with the last emitted one, emits a command only on a
    // difference and then records the new value. Drawing twice with the same colour thus emits one
    // cmd_diffuse at most.
    if (want.flat != last.flat) {
        emit(want.flat ? cmd_shade_flat : cmd_shade_smooth);
        last.flat = want.flat;
    }
    if (!std::equal(want.diffuse, want.diffuse + 3, last.diffuse)) {
        obj_cmd& c = emit(cmd_diffuse);
        for (int i = 0; i < 3; ++i) c.set_f(i, want.diffuse[i]);
        c.set_f(3, 1.0f);
        std::copy(want.diffuse, want.diffuse + 3, last.diffuse);
    }
    if (!std::equal(want.emissive, want.emissive + 3, last.emissive)) {
        obj_cmd& c = emit(cmd_emission);
        for (int i = 0; i < 3; ++i) c.set_f(i, want.emissive[i]);
        c.set_f(3, 1.0f);
        std::copy(want.emissive, want.emissive + 3, last.emissive);
    }
}

// Must run before flush_shader, which does the binding that rebind asks for.
void obj_builder::flush_other()
{
    // A drawing-mode change makes the shader bind again afterwards.
    auto rebind = [this] {
        // Clearing last.shader makes flush_shader see a difference. If another shader is wanted
        // anyway, last.shader must stay, because flush_shader needs it to know that a cockpit
        // shader has to be unbound.
        if (last.shader == want.shader) last.shader = 0;
    };
    if (want.two_sided != last.two_sided) {
        emit(want.two_sided ? cmd_two_sided : cmd_one_sided);
        last.two_sided = want.two_sided;
        rebind();
    }
    if (want.poly_offset != last.poly_offset) {
        emit(cmd_poly_offset).set_f(0, want.poly_offset);
        last.poly_offset = want.poly_offset;
        rebind();
    }
    // Two requests share one switch: an offset of 2 turns shadows off even when no_shadow is
    // false, and they come back only when the offset is 0 and no_shadow is clear.
    bool disabled = want.poly_offset != 0.0f || want.no_shadow;
    if (disabled != last.shadows_disabled) {
        emit(disabled ? cmd_shadow_off : cmd_shadow_on);
        last.shadows_disabled = disabled;
    }
    last.no_shadow = want.no_shadow;
    // A changed cutoff alone also emits the command. Mode 1 carries no cutoff, mode 3 selects the
    // shadow blend, and other modes switch blending off with the cutoff as argument.
    if (want.blend_mode != last.blend_mode || want.blend_cutoff != last.blend_cutoff) {
        if (want.blend_mode == 1)
            emit(cmd_blend_on);
        else
            emit(want.blend_mode == 3 ? cmd_blend_shadow : cmd_blend_off).set_f(0, want.blend_cutoff);
        last.blend_mode = want.blend_mode;
        last.blend_cutoff = want.blend_cutoff;
        rebind();
    }
    if (want.shiny != last.shiny) {
        emit(cmd_shiny).set_f(0, want.shiny);
        last.shiny = want.shiny;
        rebind();
    }
}

void obj_builder::flush_shader()
{
    if (want.shader == last.shader) return;
    // 6 differs from both 7 (triangles) and 8 (lines), so flush_vertex_array sets the arrays up
    // again after every shader change.
    last.vertex_array = 6;
    if (last.shader == 2) emit(cmd_unbind_cockpit);
    switch (want.shader) {
    case 0: break;
    case 1: emit(cmd_bind_object); break;
    case 2:
        emit(cmd_bind_cockpit);
        obj->flags |= full_panel;
        break;
    case 3: emit(cmd_bind_lines); break;
    case 4: emit(cmd_bind_movie); break;
    default: {
        // Shader numbers from 5 up stand for panel regions: 7 binds region 2. The command is
        // emitted for any number, but only a region the object has is marked as utilized.
        int r = want.shader - 5;
        emit(cmd_bind_region).set_f(0, static_cast<float>(r));
        if (r >= 0 && r < static_cast<int>(obj->panel_regions.size()))
            obj->panel_regions[static_cast<size_t>(r)].utilized = 1;
        break;
    }
    }
    last.shader = want.shader;
}

// Runs after flush_shader, which may have invalidated the recorded vertex array.
void obj_builder::flush_vertex_array()
{
    if (want.vertex_array == last.vertex_array) return;
    if (want.vertex_array == 7) emit(cmd_setup_tris);
    if (want.vertex_array == 8) emit(cmd_setup_lines);
    last.vertex_array = want.vertex_array;
}

void obj_builder::flush_manip()
{
    if (!obj_manip_equal(want.manip, last.manip)) {
        last.manip = want.manip;
        // Kind 0 means no manipulator and is emitted as index -1.
        int index = -1;
        if (want.manip.kind != 0) {
            // The first equal manipulator kept before, else a new one.  One
            // that equals nothing, not even itself, is always new.
            index = static_cast<int>(obj->manips.size());
            if (obj_manip_equal(want.manip, want.manip)) {
                // With three manipulators kept, a record equal to number 1 yields 1 and nothing is
                // added. An unknown one is entered as 3, which equals the list size and so
                // triggers the push_back below.
                const auto found = manip_index.try_emplace(want.manip, index);
                index = found.first->second;
            }
            if (index == static_cast<int>(obj->manips.size())) obj->manips.push_back(want.manip);
        }
        obj_cmd& c = emit(cmd_set_manip);
        c.set_i(0, index);
        c.set_i(1, 1);
    }
    // Outside animation, and without the dynamic flag, surface changes emit nothing, since
    // note_hard_tris records static hard triangles by itself. last.surface is left alone then, so
    // the difference is still seen once an animation level opens.
    if (depth > 0 || (flags & obj_load_dynamic_hard_tris)) {
        if (want.surface != last.surface) {
            obj_cmd& c = emit(cmd_set_surface);
            // Surface 0, meaning none, is written as -1.
            c.set_i(0, want.surface ? want.surface : -1);
            c.set_i(1, 1);
            last.surface = want.surface;
        }
    }
    if (want.draw_enable != last.draw_enable) {
        obj_cmd& c = emit(cmd_draw_enable);
        c.set_i(0, want.draw_enable);
        c.set_i(1, 1);
        last.draw_enable = want.draw_enable;
    }
    if (want.wall != last.wall) {
        obj_cmd& c = emit(cmd_wall_solid);
        c.set_i(0, want.wall);
        c.set_i(1, 1);
        last.wall = want.wall;
    }
}

// ---------------------------------------------------------------- geometry

void obj_builder::note_hard_tris(int first, int count, bool from_pool_indices, const int* direct)
{
    // Hard triangles are taken from the first LOD only, unless the LODs are additive and so are
    // drawn together.
    bool lod_ok = (lod && lod == obj->lods) || (obj->flags & additive_lod);
    if (want.surface != 0 && lod_ok) {
        if (depth == 0) {
            // Positions are copied outside animation, nine floats in hard_tris for each entry in
            // hard_surfaces. The two lists must keep that ratio. An incomplete triangle at the end
            // is passed over.
            for (int g = 0; g + 3 <= count; g += 3) {
                for (int k = 0; k < 3; ++k) {
                    int i = from_pool_indices ? static_cast<int>(obj->geo.indices[static_cast<size_t>(first + g + k)])
                                              : direct[k];
                    float xyz[3];
                    geo_pool_get_xyz(&obj->geo, i, xyz);
                    obj->hard_tris.insert(obj->hard_tris.end(), xyz, xyz + 3);
                }
                obj->hard_surfaces.push_back(want.surface);
            }
        } else {
            // Inside an animation the position changes with the pose, so no fixed copy is made.
            // The object is flagged instead, and its geometry stays in system memory.
            obj->flags |= hard_dynamic | need_geo_in_sysmem;
        }
    }
    if (want.wall >= 0 || want.manip.kind != 0) obj->flags |= need_geo_in_sysmem;
}

// Draped geometry is stored unindexed, five floats per vertex: position, then texture coordinates.
static void append_draped_vertex(OBJ_obj* obj, int i)
{
    float xyz[3], st[2];
    geo_pool_get_xyz(&obj->geo, i, xyz);
    geo_pool_get_st(&obj->geo, i, st);
    obj->draped_tris.insert(obj->draped_tris.end(), {xyz[0], xyz[1], xyz[2], st[0], st[1]});
}

// first and count name a range of indices already in the pool. Draped triangles are copied into
// their own list and leave neither commands nor state changes.
void obj_builder::add_tris(int first, int count)
{
    if (draped) {
        for (int g = 0; g < (count + 2) / 3; ++g)
            for (int k = 0; k < 3; ++k) {
                size_t at = static_cast<size_t>(first + 3 * g + k);
                if (at < obj->geo.indices.size()) append_draped_vertex(obj, static_cast<int>(obj->geo.indices[at]));
            }
        return;
    }
    want.vertex_array = 7;
    // The order matters: flush_other can force a new shader bind, and a bind forces a new vertex
    // array set-up. Any command emitted here also changes last_type and so ends the current run of
    // triangles.
    flush_materials();
    flush_other();
    flush_shader();
    flush_vertex_array();
    flush_manip();
    obj_lod* l = current();
    // Adjacent ranges become one draw: a command for 0 to 29 followed by first = 30, count = 12
    // ends up as one command with count 42.
    if (!l->cmds.empty() && l->cmds.back().type == cmd_draw_tris && last_type == cmd_draw_tris &&
        l->cmds.back().i(0) + l->cmds.back().i(1) == first) {
        l->cmds.back().set_i(1, l->cmds.back().i(1) + count);
    } else {
        obj_cmd& c = emit(cmd_draw_tris);
        c.set_i(0, first);
        c.set_i(1, count);
    }
    note_hard_tris(first, count, true, nullptr);
}

void obj_builder::add_tri(int i0, int i1, int i2, bool compute_normal)
{
    const int idx[3] = {i0, i1, i2};
    // The normal is (p2 - p0) x (p1 - p0), so the front is the side from which the corners run
    // clockwise: (0, 0, 0), (1, 0, 0), (0, 0, 1) gives (0, 1, 0).
    if (compute_normal) {
        float p[3][3];
        for (int k = 0; k < 3; ++k) geo_pool_get_xyz(&obj->geo, idx[k], p[k]);
        float a[3], b[3];
        for (int c = 0; c < 3; ++c) {
            a[c] = p[2][c] - p[0][c];
            b[c] = p[1][c] - p[0][c];
        }
        float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (len > 0.0f) {
            for (float& v : n) v /= len;
        } else {
            // A triangle without area has no direction of its own and gets an upward normal.
            n[0] = 0.0f, n[1] = 1.0f, n[2] = 0.0f;
        }
        // The normal is written into the pool's vertices, so when triangles share a vertex the
        // last one computed wins.
        for (int k = 0; k < 3; ++k) geo_pool_set_normal(&obj->geo, idx[k], n);
    }
    if (draped) {
        for (int k = 0; k < 3; ++k) append_draped_vertex(obj, idx[k]);
        return;
    }
    want.vertex_array = 7;
    flush_materials();
    flush_other();
    flush_shader();
    flush_vertex_array();
    flush_manip();
    if (last_type != cmd_draw_tris) emit(cmd_draw_tris);
    obj_cmd& c = current()->cmds.back();
    // A count of 0 marks a command just emitted. Its first index is the present end of the index
    // list, so it must be read before the three indices are pushed below.
    if (c.i(1) == 0) c.set_i(0, static_cast<int>(obj->geo.indices.size()));
    c.set_i(1, c.i(1) + 3);
    for (int k = 0; k < 3; ++k) obj->geo.indices.push_back(static_cast<uint32_t>(idx[k]));
    // The three vertex numbers are passed directly, so note_hard_tris does not read them back from
    // the index list.
    note_hard_tris(0, 3, false, idx);
}

void obj_builder::add_lines(int first, int count)
{
    // Lines need shader 3 whatever the file asked for. The request is put back at the end, while
    // last.shader stays 3, so the next triangles bind their own shader again.
    int saved = want.shader;
    want.shader = 3;
    want.vertex_array = 8;
    flush_materials();
    flush_other();
    flush_shader();
    flush_vertex_array();
    // Lines skip flush_manip, so a pending manipulator or surface change waits for the next
    // triangles. Adjacent ranges are joined as in add_tris.
    obj_lod* l = current();
    if (!l->cmds.empty() && l->cmds.back().type == cmd_draw_lines && last_type == cmd_draw_lines &&
        l->cmds.back().i(0) + l->cmds.back().i(1) == first) {
        l->cmds.back().set_i(1, l->cmds.back().i(1) + count);
    } else {
        obj_cmd& c = emit(cmd_draw_lines);
        c.set_i(0, first);
        c.set_i(1, count);
    }
    want.shader = saved;
}

void obj_builder::add_line(int i0, int i1)
{
    // Works like add_lines, but appends its two indices to the pool itself, as add_tri does with
    // three.
    int saved = want.shader;
    want.shader = 3;
    want.vertex_array = 8;
    flush_materials();
    flush_other();
    flush_shader();
    flush_vertex_array();
    if (last_type != cmd_draw_lines) emit(cmd_draw_lines);
    obj_cmd& c = current()->cmds.back();
    if (c.i(1) == 0) c.set_i(0, static_cast<int>(obj->geo.indices.size()));
    c.set_i(1, c.i(1) + 2);
    obj->geo.indices.push_back(static_cast<uint32_t>(i0));
    obj->geo.indices.push_back(static_cast<uint32_t>(i1));
    want.shader = saved;
}

// type is the command to emit. No state is flushed, so pending changes wait for the next geometry.
void obj_builder::add_smoke(int type, float x, float y, float z, float size)
{
    obj_cmd& c = emit(type);
    c.set_f(0, x);
    c.set_f(1, y);
    c.set_f(2, z);
    c.set_f(3, size);
}

// ---------------------------------------------------------------- lights

void obj_builder::add_light(const light_rec& light)
{
    if (light.kind == light_spill || light.kind == light_sw_spill) obj->flags |= has_spill;
    if (!light_is_night_only(light)) obj->flags |= day_lights;

    // Lights outside animation need no draw command. They are stored in obj->lights and listed in
    // static_light_idx, and LODs may share them.
    if (depth == 0 && light.kind >= 1 && light.kind <= 4) {
        // A static light equal to one kept before that no light of this LOD
        // has taken yet is shared with it (the first such one); else it is
        // kept.  A record that equals nothing, not even itself, is kept.
        const int32_t kept = static_cast<int32_t>(static_light_lods.size());
        if (light_rec_equal(light, light)) {
            static_light_group& group = light_group_of(light);
            // On the group's first light in a new LOD the search restarts at the head of its
            // chain. If one LOD has a light twice, the next LOD's first copy takes entry one, its
            // second takes entry two, and a third is stored as new.
            if (group.lod != lod) {
                group.lod = lod;
                group.cursor = group.first;
            }
            while (group.cursor >= 0 && static_light_lods[static_cast<size_t>(group.cursor)] == lod)
                group.cursor = next_equal[static_cast<size_t>(group.cursor)];
            if (group.cursor >= 0) {
                // The entry now belongs to this LOD, so a further equal light in it cannot take
                // the same entry again.
                static_light_lods[static_cast<size_t>(group.cursor)] = lod;
                group.cursor = next_equal[static_cast<size_t>(group.cursor)];
                return;
            }
            if (group.last >= 0) next_equal[static_cast<size_t>(group.last)] = kept;
            else group.first = kept;
            group.last = kept;
        }
        // Pushed for every kept light, also one outside any group, because next_equal,
        // static_light_lods and the group links are indexed by the same number.
        next_equal.push_back(-1);
        // Must come before the light itself is pushed: the list's present size is the index the
        // light will get.
        obj->static_light_idx.push_back(static_cast<int32_t>(obj->lights.size()));
        static_light_lods.push_back(lod);
        obj->lights.push_back(light);
        return;
    }

    int saved = want.shader;
    // Shader 0 binds nothing, so the flush below, done for custom lights only, emits at most the
    // cockpit unbind.
    want.shader = 0;
    if (light.kind == light_custom) flush_shader();
    // The first light drawn by a command in each LOD sets the camera up. Later ones only
    // invalidate it, and only after a translation, rotation or pop has changed the coordinate
    // system.
    if (camera_uninit) {
        emit(cmd_init_camera);
        camera_uninit = camera_invalid = false;
    } else if (camera_invalid) {
        emit(cmd_invalidate_camera);
        camera_invalid = false;
    }
    int t = light.kind == light_custom ? cmd_draw_custom_lights : cmd_draw_lights;
    if (last_type != t) emit(t);
    int count = static_cast<int>(obj->lights.size());
    // A draw command covers a contiguous run of obj->lights. If it covers 5 and 6 and a static
    // light has since taken place 7, the next light is number 8, 5 + 2 does not match, and a new
    // command starts.
    if (current()->cmds.back().i(1) > 0 && current()->cmds.back().i(0) + current()->cmds.back().i(1) != count) emit(t);
    obj_cmd& c = current()->cmds.back();
    if (c.i(1) == 0) c.set_i(0, count);
    c.set_i(1, c.i(1) + 1);
    obj->lights.push_back(light);
    want.shader = saved;
}

// Finds or creates the group of equal static lights in an open-addressed hash table. A slot holds
// the group's number plus one, with 0 for free. Use the returned reference before the next call,
// which may move the groups.
obj_builder::static_light_group& obj_builder::light_group_of(const light_rec& light)
{
    const size_t hash = light_rec_hash(light);
    // 64 slots take 32 groups, and the 33rd doubles the table. The free slots guarantee that the
    // probing loops end, and the size stays a power of two, which the mask needs.
    if ((light_groups.size() + 1) * 2 > light_group_slots.size()) {
        // Half full at most: twice the slots, every group placed again.
        light_group_slots.assign(std::max<size_t>(64, light_group_slots.size() * 2), 0);
        const size_t mask = light_group_slots.size() - 1;
        for (size_t g = 0; g < light_groups.size(); ++g) {
            size_t i = light_groups[g].hash & mask;
            while (light_group_slots[i] != 0) i = (i + 1) & mask;
            light_group_slots[i] = static_cast<int32_t>(g + 1);
        }
    }
    const size_t mask = light_group_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const int32_t slot = light_group_slots[i];
        if (slot == 0) {
            light_group_slots[i] = static_cast<int32_t>(light_groups.size() + 1);
            // The new group has no light yet. add_light must set first before the next look-up,
            // since the comparison below reads the group's first light.
            light_groups.push_back({hash, -1, -1, -1, lod});
            return light_groups.back();
        }
        static_light_group& group = light_groups[static_cast<size_t>(slot - 1)];
        // The stored hash is compared first, so the full record comparison runs only on likely
        // matches.
        if (group.hash == hash &&
            light_rec_equal(obj->lights[static_cast<size_t>(obj->static_light_idx[static_cast<size_t>(group.first)])],
                            light))
            return group;
    }
}

void obj_builder::add_v7_light(float x, float y, float z, float r, float g, float b)
{
    // The named lights of old objects, looked up once per object.
    int which = 0;
    // Red works as a marker: a value within 0.01 of 9.9 picks the second name in the table below,
    // one near 9.8 the third, and others the first with the colour as given.
    if (std::fabs(r - 9.9f) < 0.01f) which = 1;
    else if (std::fabs(r - 9.8f) < 0.01f) which = 2;
    std::vector<light_rec>& recs = v7_lights[which];
    if (!v7_looked_up[which]) {
        static const char* const names[3] = {"object_v7", "obs_red_night", "obs_strobe_night"};
        find_named_light(names[which], recs, true);
        // Set even when nothing was found, so a missing light is not searched for again.
        v7_looked_up[which] = true;
    }
    if (which != 0) {
        // Each record of the named light is placed at the point. rec is a copy, so the cached
        // records keep their values for the next call.
        for (light_rec rec : recs) {
            rec.word[1] = x, rec.word[2] = y, rec.word[3] = z;
            add_light(rec);
        }
        return;
    }
    // Only the first record serves as a template here. Without one the light is dropped.
    if (recs.empty()) return;
    light_rec rec = recs.front();
    rec.word[1] = x, rec.word[2] = y, rec.word[3] = z;
    // Negative colour components are accepted and lose their sign.
    rec.word[4] = std::fabs(r), rec.word[5] = std::fabs(g), rec.word[6] = std::fabs(b);
    rec.word[17] = 0.0f;
    add_light(rec);
}

// Six floats per vertex: position, then colour, in the order add_vlight_lights passes them on.
void obj_builder::add_vlight(const float* six) { vlights.insert(vlights.end(), six, six + 6); }

void obj_builder::add_vlight_lights(int first, int count)
{
    for (int i = first; i < first + count; ++i) {
        size_t at = static_cast<size_t>(i) * 6;
        // Stops at the first vertex outside the stored list, so a count that runs too far adds
        // only the lights that exist.
        if (i < 0 || at + 6 > vlights.size()) break;
        const float* v = &vlights[at];
        add_v7_light(v[0], v[1], v[2], v[3], v[4], v[5]);
    }
}

// ---------------------------------------------------------------- animation, LIT levels, LODs

void obj_builder::anim(int type, const obj_anim* record)
{
    // depth decides whether lights and hard triangles count as static, so each push must be
    // matched by a pop.
    if (type == cmd_push) ++depth;
    if (type == cmd_pop) --depth;
    obj_cmd& c = emit(type);
    // These commands change the coordinate system, so the next light drawn by a command must
    // refresh the camera. A push alone changes nothing.
    if (type == cmd_translate || type == cmd_rotate || type == cmd_pop) camera_invalid = true;
    if (record) {
        // The record is copied to the end of obj->anims, and the command refers to it by index,
        // which stays valid as the list grows.
        c.set_i(0, static_cast<int>(obj->anims.size()));
        obj->anims.push_back(*record);
    }
}

void obj_builder::lit_level(const obj_anim& record)
{
    lit_open = true;
    // The plain command is used when the object shader (1) is wanted, the deferred one otherwise.
    // last.vertex_array = 6 below makes the next draw set its arrays up again.
    anim(want.shader == 1 ? cmd_lit_levels : cmd_lit_levels_deferred, &record);
    last.vertex_array = 6;
}

void obj_builder::close_lit_level()
{
    // Does nothing without an open level, so finish and lit_level_reset can call it at any time.
    if (!lit_open) return;
    lit_open = false;
    emit(want.shader == 1 ? cmd_lit_reset : cmd_lit_reset_deferred);
}

void obj_builder::lit_level_reset()
{
    close_lit_level();
    last.vertex_array = 6;
}

void obj_builder::start_lod(float near_dist, float far_dist)
{
    obj_lod* l = new obj_lod;
    // Squared in double and then rounded to float.
    l->near_sq = static_cast<float>(static_cast<double>(near_dist) * near_dist);
    l->far_sq = static_cast<float>(static_cast<double>(far_dist) * far_dist);
    obj_lod* prev = last_lod;
    append_lod(l);
    if (prev) {
        // A later LOD that starts at 0 overlaps the earlier ones, so they add up instead of
        // replacing each other. note_hard_tris then takes triangles from every LOD. Otherwise the
        // ranges must meet: 0 to 1000 is followed by 1000 to 5000.
        if (near_dist == 0.0f)
            obj->flags |= additive_lod;
        else if (l->near_sq != prev->far_sq)
            log_stream << "WARNING: the object " << path << " has an LOD starting at " << near_dist
                       << " that does not match the previous LOD.\n";
    } else if (near_dist != 0.0f) {
        log_stream << "WARNING: the object " << path << " has a first LOD near distance of " << near_dist
                   << " but it should start at 0!\n";
    }
    if (no_explicit_lod_mark && prev)
        log_stream << "WARNING: the object " << path
                   << " has a problem with its LOD: there are commands before the first LOD.\n";
    no_explicit_lod_mark = false;
    // The new command list is empty, so no draw may extend a previous command: with the old
    // last_type, add_tri would skip its emit and read the back of an empty list. The camera is set
    // up afresh for each LOD.
    last_type = 0;
    camera_invalid = camera_uninit = true;
}

void obj_builder::finish()
{
    close_lit_level();
    // The defaults are requested and flushed like any other state, so the last LOD ends with the
    // commands that undo what the object changed and with the object shader bound.
    want.flat = false;
    want.two_sided = false;
    want.blend_mode = obj->base_blend_mode;
    want.blend_cutoff = obj->base_blend_cutoff;
    want.shiny = obj->base_specular;
    want.shader = 1;
    want.poly_offset = 0.0f;
    want.no_shadow = false;
    std::fill(want.diffuse, want.diffuse + 3, 1.0f);
    std::fill(want.emissive, want.emissive + 3, 0.0f);
    flush_materials();
    flush_other();
    flush_shader();
    // Must follow the flushes, since making want and last equal first would hide the differences
    // they look for.
    reset_states();
    lod = nullptr;
}

// ---------------------------------------------------------------- materials and textures

void obj_builder::set_tint(float a, float b)
{
    obj->tint[0] = a;
    obj->tint[1] = b;
}

void obj_builder::set_diffuse(float r, float g, float b)
{
    // Converts from gamma 2.2 to linear: 0.5 becomes about 0.22. Emission in set_emission is
    // stored unconverted.
    want.diffuse[0] = std::pow(r, 2.2f);
    want.diffuse[1] = std::pow(g, 2.2f);
    want.diffuse[2] = std::pow(b, 2.2f);
}

void obj_builder::set_emission(float r, float g, float b)
{
    want.emissive[0] = r;
    want.emissive[1] = g;
    want.emissive[2] = b;
}

void obj_builder::set_global_blend(int mode, float cutoff)
{
    // The base values must be stored before reset_states, which builds the new defaults from them.
    obj->base_blend_mode = mode;
    obj->base_blend_cutoff = cutoff;
    reset_states();
}

void obj_builder::set_global_specular(float v)
{
    obj->base_specular = v;
    reset_states();
}

// Looks a texture name up in the object's folder; names that would leave
// the folder count as missing.
static bool lookup_texture(const std::string& folder, const std::string& name, bool report, std::string& found)
{
    found.clear();
    // An empty name is refused before the search, so the callers need no check for it.
    if (name.empty() || !file_name_is_safe(name)) return false;
    find_resource_file(1, 3, folder, name, report, found);
    if (found.empty()) return false;
    fold_dotdot(found);
    return true;
}

// The old texture is released unless the slot was empty, held the shared grey texture or already
// holds the new one.
static void replace_texture(TEX_obj*& slot, TEX_obj* tex)
{
    TEX_obj* grey = tman_get(3);
    if (slot && slot != grey && slot != tex) slot->TEX_obj_release();
    slot = tex;
}

void obj_builder::set_texture(const std::string& name, bool derive)
{
    TEX_obj* grey = tman_get(3);
    // A blank name, "//" or a geometry-only load leaves the object with the grey texture, and the
    // stored name is not changed.
    if (name.empty() || name == "//" || (flags & load_geo_only)) {
        replace_texture(obj->tex_day, grey);
        return;
    }
    obj->tex_day_name = derive ? name + ".png" : name;
    std::string found;
    TEX_obj* day = nullptr;
    // If the file is not found or yields no texture, day stays null and grey is used below.
    if (lookup_texture(folder, obj->tex_day_name, true, found))
        day = tman_get_by_path(tex_missing_policy, tex_flags | 0x26, tex_arg, found);
    replace_texture(obj->tex_day, day ? day : grey);
    if (derive) {
        // For "house" the day texture is "house.png", and the lit one is looked for as
        // "house_LIT.png", then "houseLIT.png". Neither miss is reported, and the slot then keeps
        // what it had.
        obj->tex_lit_name = name + "_LIT.png";
        if (lookup_texture(folder, obj->tex_lit_name, false, found) ||
            lookup_texture(folder, name + "LIT.png", false, found))
            replace_texture(obj->tex_lit, tman_get_by_path(tex_missing_policy, tex_flags | 0x25, tex_arg, found));
    }
}

void obj_builder::set_lit_texture(const std::string& name)
{
    // A blank name only warns. The look-up below is then skipped or refused, and the slot keeps
    // its texture.
    if (name.empty() || name == "//")
        log_stream << "WARNING: object " << path
                   << " contains a blank TEXTURE_LIT command.  delete the TEXTURE_LIT command if you have no lit "
                      "texture.\n";
    obj->tex_lit_name = name;
    std::string found;
    if (name != "//" && lookup_texture(folder, name, false, found))
        replace_texture(obj->tex_lit, tman_get_by_path(tex_missing_policy, tex_flags | 0x25, tex_arg, found));
}

void obj_builder::set_normal_texture(const std::string& name)
{
    if (name.empty() || name == "//")
        log_stream << "WARNING: object " << path
                   << " contains a blank TEXTURE_NORMAL command.  delete the TEXTURE_NORMAL command if you have no "
                      "normal map.\n";
    obj->tex_normal_name = name;
    std::string found;
    // As with the lit texture, a name that is not found leaves the slot as it was, although
    // tex_normal_name already holds the new name.
    if (name != "//" && lookup_texture(folder, name, false, found))
        replace_texture(obj->tex_normal,
                        tman_get_by_path(tex_missing_policy, tex_flags | 0x100224, tex_arg, found));
}
