// The object record: construction, freeing, classification, path folding
// and texture rebinding.
#include "obj/OBJ_obj.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "base/file_ops.h"
#include "base/resource_search.h"
#include "base/sys_services.h"
#include "ogl/TEX_obj.h"
#include "ogl/terrain_state.h"
#include "ogl/tman.h"

// Supports the object record around its loading and drawing: it keeps animation keys sorted,
// compares and hashes manipulators, sorts objects into simple and complex and detail levels into
// tiny or not, and owns the teardown of an object's draw data. Texture binding looks each name up
// in a given folder, then in the object's own, and folds the path found before asking the texture
// manager for it. A shared grey texture stands in for a day texture that is absent, so code that
// lets textures go must leave the grey one alone.
stat_var tiny_obj_cutoff("instance/tiny_obj_cutoff", 5, 6.0f);
stat_var num_mouse_tri("object/num_mouse_tri", 4, 0.0f);

// The entries stand in the order of the command types; a type added without its name here would
// leave a null pointer at the end.
const char* const obj_cmd_names[obj_cmd_type_count] = {
    "no-op", "emit smoke black", "emit smoke white", "set shading: flat", "set shading: smooth",
    "set diffuse material", "set emissive material", "set shiny ratio", "set drawing: two-sided",
    "set drawing: one-sided", "disable blend", "shadow blend", "enable blend", "set polygon offset",
    "bind cockpit shader", "unbind cockpit shader", "bind region shader", "bind object shader", "bind line shader",
    "bind movie shader", "setup vbo - tris", "draw tris", "setup vbo - lines", "draw lines", "draw lights",
    "draw custom lights", "animate: translate", "animate: rotate", "animate: hide", "animate: show",
    "push animation stack", "pop animation stack", "init OBJ camera", "invalidate OBJ camera", "set surface",
    "set draw enable", "set manipulator to", "set wall solid to", "set LIT levels to", "reset lit levels to 1.0",
    "set LIT levels to  (deferred)", "reset lit levels to 1.0 (deferred)", "disable draw for shadows",
    "enable draw for shadows"};

// Keeps the table sorted by input with one key for each input, which the binary search itself
// relies on. With keys at 0 and 10, an input of 5 goes between them, while a second 10 replaces
// the output of the first.
void obj_anim_add_key(std::vector<std::pair<double, double>>& table, double input, double output)
{
    auto it = std::lower_bound(table.begin(), table.end(), input,
                               [](const std::pair<double, double>& k, double v) { return k.first < v; });
    if (it != table.end() && it->first == input)
        it->second = output;
    else
        table.insert(it, {input, output});
}

// Compares just the fields that the kind uses. A kind not listed equals nothing, not even itself,
// so a new kind needs a case here and in obj_manip_hash.
bool obj_manip_equal(const obj_manip& a, const obj_manip& b)
{
    if (a.kind != b.kind || a.cursor != b.cursor || a.tooltip != b.tooltip) return false;
    switch (a.kind) {
    case 0:
    case 6:
    case 7: return true;
    case 1: return a.region == b.region;
    case 4: return a.command == b.command;
    case 5:
        if (a.command != b.command || a.second_command != b.second_command) return false;
        for (int i = 0; i < 5; ++i)
            if (a.values[i] != b.values[i]) return false;
        return true;
    default: return false;
    }
}

// Mixes no field that obj_manip_equal ignores for the kind, since equal manipulators must hash
// alike.
size_t obj_manip_hash(const obj_manip& m)
{
    uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(static_cast<uint32_t>(m.kind));
    mix(static_cast<uint32_t>(m.cursor));
    mix(std::hash<std::string>()(m.tooltip));
    switch (m.kind) {
    case 1: mix(static_cast<uint32_t>(m.region)); break;
    case 4: mix(static_cast<uint32_t>(m.command)); break;
    case 5:
        mix(static_cast<uint32_t>(m.command));
        mix(static_cast<uint32_t>(m.second_command));
        for (int i = 0; i < 5; ++i) {
            // Compared by value: 0 and -0 are the same.
            const float v = m.values[i] == 0.0f ? 0.0f : m.values[i];
            uint32_t bits;
            std::memcpy(&bits, &v, 4);
            mix(bits);
        }
        break;
    default: break;
    }
    return static_cast<size_t>(h ^ (h >> 32));
}

OBJ_obj::OBJ_obj() { geo_pool_init(&geo); }

OBJ_obj::~OBJ_obj()
{
    // This clears the geometry pool, so it must run before the pool itself is freed.
    obj_free_draw_data(this);
    geo_pool_free(&geo);
}

int obj_lod_count(const OBJ_obj* obj)
{
    int n = 0;
    for (const obj_lod* l = obj->lods; l; l = l->next) ++n;
    return n;
}

static void release_texture(TEX_obj*& tex, TEX_obj* grey)
{
    if (tex && tex != grey) tex->TEX_obj_release();
    tex = nullptr;
}

// Leaves an object that can be filled again: empty lists, the grey day texture, and no lit or
// normal texture.
void obj_free_draw_data(OBJ_obj* obj)
{
    geo_pool_clear(&obj->geo);
    obj->lights.clear();
    obj->anims.clear();
    obj->manips.clear();
    obj->static_light_idx.clear();
    obj->hard_tris.clear();
    obj->hard_surfaces.clear();
    obj->draped_tris.clear();
    obj->panel_regions.clear();
    while (obj_lod* l = obj->lods) {
        obj->lods = l->next;
        delete l;
    }
    TEX_obj* grey = tman_get(3);
    release_texture(obj->tex_day, grey);
    release_texture(obj->tex_lit, grey);
    release_texture(obj->tex_normal, grey);
    terrain_state_release_all(&obj->draped_tex);
    // Forgets the textures just released, so that a second call, as from the destructor, does not
    // release them again.
    obj->draped_tex = texture_set();
    obj->tex_day = grey;
}

// An object without detail levels is never complex, even with need_geo_in_sysmem set. Otherwise
// one command outside the short list below, in any level, is enough.
bool obj_is_complex(const OBJ_obj* obj)
{
    if (!obj->lods) return false;
    if (obj->flags & need_geo_in_sysmem) return true;
    for (const obj_lod* l = obj->lods; l; l = l->next)
        for (const obj_cmd& c : l->cmds)
            switch (c.type) {
            case cmd_nop:
            case cmd_blend_shadow:
            case cmd_bind_object:
            case cmd_setup_tris:
            case cmd_draw_tris:
            case cmd_set_surface: break;
            default: return true;
            }
    return false;
}

// Adds up i(1) of the triangle draws and stops once the sum passes the cutoff: at a cutoff of 6, a
// sum of 6 is still tiny. A level that draws no triangles is tiny too.
bool obj_lod_is_tiny(const OBJ_obj* obj, const obj_lod* lod)
{
    if (obj->flags & complex) return false;
    int sum = 0;
    for (const obj_cmd& c : lod->cmds) {
        if (c.type != cmd_draw_tris) continue;
        sum += c.i(1);
        if (static_cast<float>(sum) > tiny_obj_cutoff.value) return false;
    }
    return true;
}

// Removes a component together with the ".." after it: in "a/b/../c" the "/b/.." is cut, which
// leaves "a/c". A component with no slash before it cannot be folded, so "a/../b" stays as it is.
void fold_dotdot(std::string& path)
{
    if (path.empty()) return;
    size_t start = 1;
    for (;;) {
        size_t dots = path.find("/..", start);
        if (dots == std::string::npos) return;
        // Only a whole ".." component folds; "..name" is an ordinary name.
        size_t after = dots + 3;
        if (after < path.size() && path[after] != '/') {
            start = dots + 1;
            continue;
        }
        if (dots == 0) return;
        size_t slash = path.rfind('/', dots - 1);
        if (slash == std::string::npos) return;
        path.erase(slash, after - slash);
        // The search resumes at the join, where the next ".." may now begin, as in
        // "a/b/c/../../d".
        start = slash;
        if (start == 0) start = 1;
    }
}

// Finds a texture first in folder, then in the object's own folder.
static bool find_texture(const std::string& folder, const std::string& own_folder, const std::string& name,
                         bool report, std::string& found)
{
    found.clear();
    if (!file_name_is_safe(name)) return false;
    find_resource_file(1, 0, folder, name, false, found);
    // A miss in the first folder is not final, so only this second search may report it.
    if (found.empty()) find_resource_file(1, 0, own_folder, name, report, found);
    if (found.empty()) return false;
    fold_dotdot(found);
    return true;
}

void obj_bind_textures(OBJ_obj* obj, const std::string& folder, int tex_flags, int tex_arg, int tex_missing_policy)
{
    TEX_obj* grey = tman_get(3);
    for (TEX_obj* t : {obj->tex_day, obj->tex_lit, obj->tex_normal})
        if (t && t != grey) t->TEX_obj_unref();
    // Set before the search, so a day texture that is not found or not loaded stays grey, while
    // the other two stay null.
    obj->tex_day = grey;
    obj->tex_lit = obj->tex_normal = nullptr;
    std::string own;
    path_dir_part(own, obj->path);
    std::string found;
    if (!obj->tex_day_name.empty() && find_texture(folder, own, obj->tex_day_name, true, found)) {
        TEX_obj* t = tman_get_by_path(tex_missing_policy, tex_flags | 0x26, tex_arg, found);
        if (t) obj->tex_day = t;
    }
    if (!obj->tex_lit_name.empty() && find_texture(folder, own, obj->tex_lit_name, false, found))
        obj->tex_lit = tman_get_by_path(tex_missing_policy, tex_flags | 0x25, tex_arg, found);
    if (!obj->tex_normal_name.empty() && find_texture(folder, own, obj->tex_normal_name, false, found))
        obj->tex_normal = tman_get_by_path(tex_missing_policy, tex_flags | 0x100225, tex_arg, found);
    // Custom lights borrow the day texture, so this must follow its binding; otherwise they would
    // keep pointing at the one let go above.
    for (light_rec& l : obj->lights)
        if (l.kind == light_custom)
            for (TEX_obj*& t : l.tex) t = obj->tex_day;
}
