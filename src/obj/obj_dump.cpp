// The debug listing of a loaded object, written to the log for authors of
// object files: textures, attributes, flags, panel regions, a vertex-cache
// statistic and every command of every LOD.
#include "obj/obj_dump.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "base/log.h"
#include "gui/command_registry.h"
#include "obj/OBJ_obj.h"
#include "ogl/TEX_obj.h"
#include "ogl/terrain_state.h"

namespace {

// Prints one object as text, from its header fields down to each drawing command, without changing
// the object. obj_dump is the entry: it sets the number format of the shared log stream, writes
// the fields in a fixed order, then walks the linked list of LODs and hands each command to
// dump_command, which passes manipulator indices on to describe_manip. The helpers write to the
// stream they are given and rely on that format being in force. At the end the stream is flushed
// and gets its former format back.
struct flag_name {
    uint32_t bit;
    const char* name;
};
// The rows are tested in this order against obj->flags, so this is also the order of the printed
// names. A set bit without a row leaves no trace in the listing, so a new flag needs a row here to
// show up.
const flag_name flag_names[] = {
    {load_force_reload, "load_force_reload"},
    {load_slow_bounding_sphere, "load_slow_bounding_sphere"},
    {load_cockpit_ok, "load_cockpit_ok"},
    {load_geo_only, "load_geo_only"},
    {load_defer_build_vbos, "load_defer_build_vbos"},
    {obj_load_dynamic_hard_tris, "obj_load_dynamic_hard_tris"},
    {obj_load_no_reload, "obj_load_no_reload"},
    {obj_load_missing_ok, "obj_load_missing_ok"},
    {full_panel, "full_panel"},
    {hard_dynamic, "hard_dynamic"},
    {need_geo_in_sysmem, "need_geo_in_sysmem"},
    {complex, "complex"},
    {additive_lod, "additive_lod"},
    {tilted, "tilted"},
    {has_spill, "has_spill"},
    {slope_limited, "slope_limited"},
    {no_wet, "no_wet"},
    {no_dry, "no_dry"},
    {no_faded_lod, "no_faded_lod"},
    {no_shadow, "no_shadow"},
    {day_lights, "day_lights"},
    {lit_cockpit, "lit_cockpit"},
};

std::string texture_file(const TEX_obj* tex) { return tex ? tex->TEX_obj_get_name() : std::string("null"); }

// The command name of a built-in command index, "????" for none.
std::string command_name(int index) { return index > 0 ? command_registry::name(index) : std::string("????"); }

// An index outside obj->manips, such as -1, writes nothing, so the command's line ends after its
// colon.
void describe_manip(std::ostream& out, const OBJ_obj* obj, int index)
{
    if (index < 0 || index >= static_cast<int>(obj->manips.size())) return;
    const obj_manip& m = obj->manips[static_cast<size_t>(index)];
    // A kind without a case, such as 7, prints nothing either.
    switch (m.kind) {
    case 0: out << "none"; break;
    case 1: out << "panel region " << m.region; break;
    case 2: out << "axis"; break;
    case 3: out << "dual axis"; break;
    case 4: out << "command " << m.command << "(" << command_name(m.command) << ")"; break;
    case 5:
        out << "command axis " << m.command << "(" << command_name(m.command) << ")" << m.second_command << "("
            << command_name(m.second_command) << ")";
        break;
    case 6: out << "no-op"; break;
    case 8: out << "dref push"; break;
    case 9: out << "dref radio"; break;
    case 10: out << "dref toggle"; break;
    case 11: out << "dref delta"; break;
    case 12: out << "dref wrap"; break;
    case 13: out << "axis-pixels"; break;
    default: break;
    }
}

void dump_command(std::ostream& out, const OBJ_obj* obj, int i, const obj_cmd& c)
{
    out << "        " << i << ": "
        << (c.type >= 0 && c.type < obj_cmd_type_count ? obj_cmd_names[c.type] : "????");
    // Each case prints just the arguments it lists, and a command without a case prints its name
    // alone. A new command type with arguments needs a case here for them to be seen.
    switch (c.type) {
    case cmd_smoke_black:
    case cmd_smoke_white:
        out << " (" << c.f(0) << "," << c.f(1) << "," << c.f(2) << "," << c.f(3) << ")";
        break;
    case cmd_diffuse:
    case cmd_emission: out << " (" << c.f(0) << "," << c.f(1) << "," << c.f(2) << ")"; break;
    case cmd_shiny:
    case cmd_blend_off:
    case cmd_blend_shadow:
    case cmd_poly_offset:
    case cmd_bind_region: out << " (" << c.f(0) << ")"; break;
    case cmd_draw_tris:
    case cmd_draw_lines:
    case cmd_draw_lights:
    case cmd_draw_custom_lights: out << " (" << c.i(0) << "," << c.i(1) << ")"; break;
    case cmd_translate:
    case cmd_rotate:
    case cmd_hide:
    case cmd_show:
    case cmd_set_surface:
    case cmd_draw_enable:
    case cmd_wall_solid:
    case cmd_lit_levels:
    case cmd_lit_levels_deferred: out << " (" << c.i(0) << ")"; break;
    case cmd_set_manip:
        out << "( " << c.i(0) << "): ";
        describe_manip(out, obj, c.i(0));
        break;
    default: break;
    }
    out << "\n";
}

// Misses of a first-in first-out cache of 16 vertex indices over the index
// list.
int cache_misses(const std::vector<uint32_t>& indices)
{
    int64_t cache[16];
    // -1 marks an empty slot. The slots are 64 bits wide so that no 32-bit index, not even
    // 4294967295, can equal it.
    std::fill(cache, cache + 16, -1);
    int oldest = 0, misses = 0;
    for (uint32_t i : indices) {
        // A hit leaves the order alone: an entry ages from when it was loaded, not from its last
        // use. The list 0 1 2 2 1 3 gives 4 misses.
        if (std::find(cache, cache + 16, static_cast<int64_t>(i)) != cache + 16) continue;
        cache[oldest] = i;
        // After slot 15 this wraps to slot 0, so the first 16 misses fill the empty slots before
        // anything is replaced.
        oldest = (oldest + 1) % 16;
        ++misses;
    }
    return misses;
}

// The slope limits are held as sines, and the factor turns radians into degrees: 0.5 prints as
// about 30. An input outside -1 to 1 gives NaN.
float degrees_of_sine(float s) { return std::asin(s) * 57.2957763671875f; }

}  // namespace

void obj_dump(OBJ_obj* obj)
{
    std::ostream& out = log_stream;
    // Format settings stay on a stream until changed, so without this copy later log lines would
    // also print numbers such as 0.5 as 0.500000.
    const std::ios::fmtflags saved_flags = out.flags();
    const std::streamsize saved_precision = out.precision();
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(6);

    out << "------- OBJECT DUMP: " << obj->path << " ------------\n";
    out << "Reference count: " << obj->ref_count << "\n";
    out << "Daytime texture: " << obj->tex_day_name << " (" << texture_file(obj->tex_day) << ")\n";
    out << "Night texture: " << obj->tex_lit_name << " (" << texture_file(obj->tex_lit) << ")\n";
    out << "Normal texture: " << obj->tex_normal_name << " (" << texture_file(obj->tex_normal) << ")\n";
    std::string draped;
    terrain_state_describe_copy(draped, obj->draped_tex);
    out << "Draped texture: " << draped << "\n";
    out << "Weight: " << obj->slung_weight << "\n";
    if (obj->flags & slope_limited)
        out << "Legal slope: roll=" << degrees_of_sine(obj->slope_min_roll) << ".."
            << degrees_of_sine(obj->slope_max_roll) << " pitch=" << degrees_of_sine(obj->slope_min_pitch) << ".."
            << degrees_of_sine(obj->slope_max_pitch) << ".\n";
    out << "Maximum used poly_os: " << obj->max_poly_os << "\n";
    out << "Base blending: " << obj->base_blend_mode << " " << obj->base_blend_cutoff << "\n";
    out << "Base specularity: " << obj->base_specular << "\n";
    out << "Tinting: " << obj->tint[0] << "/" << obj->tint[1] << "\n";
    out << "Layer group: " << obj->layer_group << "\n";
    out << "Draped Layer Group: " << obj->draped_layer_group << "\n";
    out << "LOD for draped: " << obj->draped_lod_dist << "\n";
    out << "Flags:";
    for (const flag_name& f : flag_names)
        if (obj->flags & f.bit) out << " " << f.name;
    out << "\n";
    out << "Static hard tris: " << obj->hard_surfaces.size() << "\n";
    // A draped triangle takes 15 elements of the array, so 30 elements print as 2.
    out << "Draped tris: " << obj->draped_tris.size() / 15 << "\n";
    out << "Cull sphere: " << obj->cull_sphere[0] << "," << obj->cull_sphere[1] << "," << obj->cull_sphere[2]
        << " (r=" << obj->cull_sphere[3] << ")\n";
    out << "Panel Regions:\n";
    for (size_t i = 0; i < obj->panel_regions.size(); ++i) {
        const panel_region& r = obj->panel_regions[i];
        out << "    Region " << i << ": " << r.left << "," << r.bottom << "," << r.right << "," << r.top
            << " (utilized=" << r.utilized << ")\n";
    }
    const std::vector<uint32_t>& indices = obj->geo.indices;
    // An object without indices in memory, for example after geo_pool_drop_memory, gets no cache
    // lines at all.
    if (!indices.empty()) {
        int misses = cache_misses(indices);
        int64_t index_count = static_cast<int64_t>(indices.size());
        int64_t vertex_count = static_cast<int64_t>(obj->geo.tri_vert_count) + obj->geo.line_vert_count;
        out << "Cache coherency: " << misses << " misses in " << index_count << " indices " << " and "
            << vertex_count << " vertices.\n";
        // If every vertex is used, each must miss at least once, so only the misses beyond that
        // count, set against the indices that repeat a vertex. With 4 vertices, 6 indices and 5
        // misses this is (5 - 4) * 100 / (6 - 4) = 50%. The test also keeps the divisor above 0.
        if (index_count > vertex_count)
            out << "Miss rate: "
                << static_cast<float>(misses - vertex_count) * 100.0f / static_cast<float>(index_count - vertex_count)
                << "%.\n";
    }
    int k = 0;
    for (const obj_lod* lod = obj->lods; lod; lod = lod->next, ++k) {
        // The limits are stored squared, so 250000 prints as 500. A negative value is printed as
        // it stands, since its root would be NaN.
        float near_dist = lod->near_sq < 0.0f ? lod->near_sq : std::sqrt(lod->near_sq);
        float far_dist = lod->far_sq < 0.0f ? lod->far_sq : std::sqrt(lod->far_sq);
        out << "    LOD " << k << ": (" << near_dist << " to " << far_dist << ")\n";
        int i = 0;
        for (const obj_cmd& c : lod->cmds) dump_command(out, obj, i++, c);
    }
    out.flush();
    out.flags(saved_flags);
    out.precision(saved_precision);
}
