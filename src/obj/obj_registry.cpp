// The object registry and the loader of object files.
#include "obj/obj_registry.h"

#include <cmath>
#include <mutex>
#include <unordered_map>

#include "base/log.h"
#include "base/file_ops.h"
#include "base/xmap.h"
#include "obj/OBJ_obj.h"
#include "obj/obj_bounds.h"
#include "obj/obj_builder.h"
#include "obj/obj_dump.h"
#include "obj/obj_readers.h"
#include "ogl/OGL_extensions.h"
#include "ogl/tman.h"

namespace {

// Guards obj_registry. obj_load holds it while a file is being read, and it is recursive so that
// the same thread can enter obj_load or obj_release again from inside that work without blocking
// itself.
std::recursive_mutex registry_lock;
std::unordered_map<std::string, OBJ_obj*> obj_registry;

// The condition table that object files may test, owned here.
std::vector<std::string> condition_names;
// Goes to the reader as a bare pointer, so a null name marks its end; that is why it starts with
// one such entry and not empty.
std::vector<cond_var> condition_table{{nullptr, 0}};
bool include_spill_lights = false;

// Returns the count from before the change, so obj_release sees 1 when it drops the last
// reference.
int atomic_add(int32_t* v, int delta) { return __atomic_fetch_add(v, delta, __ATOMIC_ACQ_REL); }

// Derives a viewing distance from the bounding box. A box of 10 x 4 x 20 gives s = max(4, 4, 10 /
// 7) = 4, h = 2 and a distance of about 3708; the first LOD keeps it squared, draped_lod_dist as
// it is.
void automatic_lod(OBJ_obj* obj)
{
    const geo_pool& g = obj->geo;
    float dx = g.bbox_max[0] - g.bbox_min[0];
    float dy = g.bbox_max[1] - g.bbox_min[1];
    float dz = g.bbox_max[2] - g.bbox_min[2];
    // The negated tests also catch NaN extents. With no size to go by, an object with lights gets
    // 16000 (squared, 2.56e8) and one without gets 0.
    if (!(dx > 0.0f) && !(dy > 0.0f) && !(dz > 0.0f)) {
        if (obj->lods) obj->lods->far_sq = obj->lights.empty() ? 0.0f : 2.56e8f;
        return;
    }
    float s = std::max(std::max(std::min(dx, dy), std::min(dy, dz)), std::min(dx, dz) / 7.0f);
    float h = s * 0.5f;
    float far_dist = static_cast<float>(static_cast<double>(h) * 512.0 / std::tan(22.5 * M_PI / 180.0) * 1.5);
    if (!obj->lights.empty() && !(far_dist > 16000.0f)) far_dist = 16000.0f;
    if (obj->lods) obj->lods->far_sq = far_dist * far_dist;
    if (!obj->draped_tris.empty() && obj->draped_lod_dist == 0.0f) obj->draped_lod_dist = far_dist;
}

void reset_attributes(OBJ_obj* obj, int flags, int tex_flags)
{
    obj->lods = nullptr;
    obj->tex_day = tman_get(3);
    obj->tex_lit = obj->tex_normal = nullptr;
    obj->slope_min_pitch = obj->slope_min_roll = -1.0f;
    obj->slope_max_pitch = obj->slope_max_roll = 1.0f;
    obj->slung_weight = 0.0f;
    obj->base_blend_mode = 1;
    obj->base_blend_cutoff = 0.0f;
    obj->base_specular = 0.0f;
    obj->tint[0] = obj->tint[1] = 0.0f;
    obj->max_poly_os = 0;
    for (float& c : obj->cull_sphere) c = 0.0f;
    obj->layer_group = obj->draped_layer_group = 0;
    obj->draped_lod_dist = 0.0f;
    obj->flags = static_cast<uint32_t>(flags);
    obj->tex_flags = tex_flags;
    if (flags & (load_cockpit_ok | obj_load_dynamic_hard_tris)) obj->flags |= need_geo_in_sysmem;
}

}  // namespace

void obj_registry_lock_init() {}
void obj_registry_lock_free() {}

void set_obj_conditions(const std::vector<condition_var_t>& table, int include_spill)
{
    condition_names.clear();
    condition_table.clear();
    for (const condition_var_t& v : table) {
        if (!v.name) break;
        condition_names.emplace_back(v.name);
    }
    // A second loop, because growing condition_names can move its strings and leave earlier
    // c_str() pointers dangling. The first loop stops at a null name, so index i means the same
    // entry in both lists.
    for (size_t i = 0; i < condition_names.size(); ++i)
        condition_table.push_back({condition_names[i].c_str(), table[i].value});
    condition_table.push_back({nullptr, 0});
    include_spill_lights = include_spill != 0;
}

OBJ_obj* obj_registry_find(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> guard(registry_lock);
    auto it = obj_registry.find(path);
    return it == obj_registry.end() ? nullptr : it->second;
}

void obj_add_ref(OBJ_obj* obj) { atomic_add(&obj->ref_count, 1); }

void obj_release(OBJ_obj* obj)
{
    if (!obj) return;
    if (atomic_add(&obj->ref_count, -1) != 1) return;
    std::lock_guard<std::recursive_mutex> guard(registry_lock);
    auto it = obj_registry.find(obj->path);
    if (it != obj_registry.end() && it->second == obj) obj_registry.erase(it);
    delete obj;
}

OBJ_obj* obj_load(std::string path, int tex_flags, int tex_arg, int tex_missing_policy, int flags)
{
    flags &= ~load_defer_build_vbos;
    std::unique_lock<std::recursive_mutex> guard(registry_lock);
    fold_dotdot(path);

    OBJ_obj* target = nullptr;
    auto found = obj_registry.find(path);
    if (flags & load_force_reload) {
        if (found != obj_registry.end()) {
            // A forced reload fills the same object again, so pointers held elsewhere stay valid
            // and the caller's reference is added to those already counted.
            target = found->second;
            obj_free_draw_data(target);
        }
    } else if (found != obj_registry.end()) {
        OBJ_obj* obj = found->second;
        guard.unlock();
        obj_add_ref(obj);
        return obj;
    }

    text_reader in(path);
    if (!in.is_open()) {
        if (flags & obj_load_missing_ok) log_stream << "Failed to open " << path << ": the file cannot be opened.\n";
        return nullptr;
    }
    int version = in.check_file(header_text, {800, 700}, "OBJ");
    if (!version) {
        // Version 2 is tried from the start of the data again, since the first check may have
        // moved the cursor.
        in.cursor = in.start;
        version = in.check_file(header_text, {2});
    }
    if (!version) {
        log_stream << "Failed to open " << path << ": bad version.\n";
        return nullptr;
    }

    OBJ_obj* obj = target ? target : new OBJ_obj;
    obj_registry.emplace(path, obj);
    obj->path = path;
    obj_add_ref(obj);
    reset_attributes(obj, flags, tex_flags);

    obj_builder builder;
    builder.begin(obj, path, flags, tex_flags, tex_arg, tex_missing_policy);
    bool want_dump = false;
    if (version == 2)
        read_obj_v2(in, builder, obj);
    else if (version == 700)
        want_dump = read_obj_v7(in, builder, obj);
    else
        want_dump = read_obj_v8(in, builder, obj, condition_table.data(), include_spill_lights);
    builder.finish();

    if (!(flags & load_geo_only)) {
        geo_pool_finish(&obj->geo);
        obj_bounds(obj, !(flags & load_slow_bounding_sphere));
    }
    // Draped triangles without a distance of their own take that of the last LOD, so a far_sq of
    // 1000000 gives 1000. This comes before the empty LODs are removed, since the last one may
    // have no commands and still carry the distance.
    if (!obj->draped_tris.empty() && obj->draped_lod_dist == 0.0f && obj->lods && !builder.no_explicit_lod()) {
        obj_lod* l = obj->lods;
        while (l->next) l = l->next;
        obj->draped_lod_dist = std::sqrt(l->far_sq);
    }
    // l points at the link and not at the LOD, so the head is unlinked like any other. The list
    // can end up empty, hence the null tests on lods afterwards.
    for (obj_lod** l = &obj->lods; *l;) {
        if ((*l)->cmds.empty()) {
            obj_lod* gone = *l;
            *l = gone->next;
            delete gone;
        } else {
            l = &(*l)->next;
        }
    }
    bool auto_lod = (builder.no_explicit_lod() && obj->lods && !(flags & load_geo_only)) ||
                    (!obj->draped_tris.empty() && obj->draped_lod_dist == 0.0f);
    if (auto_lod) automatic_lod(obj);
    guard.unlock();

    if (obj_is_complex(obj)) {
        obj->flags |= complex;
    } else {
        for (obj_lod* l = obj->lods; l; l = l->next)
            if (obj_lod_is_tiny(obj, l)) {
                // One tiny LOD is enough to keep the whole object's geometry in memory after the
                // upload below.
                obj->flags |= need_geo_in_sysmem;
                obj->tint[0] = obj->tint[1] = 0.0f;
                break;
            }
    }
    if (want_dump) obj_dump(obj);
    if (OGL_caps.vbo_avail && !(flags & load_geo_only)) {
        // The upload has to come before the memory is dropped. Without vertex buffers, or with
        // load_geo_only, the copy in memory stays.
        upload_obj_geometry(&obj->geo);
        if (!(obj->flags & need_geo_in_sysmem)) geo_pool_drop_memory(&obj->geo);
    }
    return obj;
}
