/*
 * Keeps a table of textures indexed by slot number, and a map that finds dynamic slots by path.
 * tman_load sends a request one of three ways: scratch pixels or a file into a numbered slot,
 * which is refilled in place, or a path into a shared dynamic slot. Table and map change under one
 * recursive lock, while tex_load is called after that lock block has ended. Numbered slots are
 * emptied by tman_unload, unreferenced dynamic ones by tman_purge. tman_destroy only drops
 * pointers, so tman_unload_fixed has to run before it.
 */
#include "ogl/tman.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/alert.h"
#include "base/app_state.h"
#include "ogl/TEX_obj.h"
#include "ogl/OGL_extensions.h"
#include "platform/plat.h"
#include "platform/plat_numbers.h"

void (*tman_progress_hook)(const char* status) = nullptr;

tman_t tman;
render_options_t render_options;

namespace {
// Pages of its own (page aligned, so also 16-byte aligned): untouched
// pages cost nothing, and clearing it hands its pages back instead of
// writing 16 MB.  Static storage when the system gives no such block.
unsigned char* scratch_storage()
{
    if (unsigned char* block = plat::zeroed_block(scratch_image_bytes)) return block;
    alignas(16) static unsigned char fallback[scratch_image_bytes];
    return fallback;
}
}  // namespace
scratch_image_t scratch_image = {scratch_storage(), 0, 0};

namespace {
// Once set, tman_forget returns at once, so a texture destroyed late in shutdown does not touch a
// table, map or lock that may already be gone.
bool g_dying = false;
double g_last_load_time = 0;

std::string value_text(const char* format, double v)
{
    char buffer[500];
    plat::snprintf_c(buffer, sizeof buffer, format, v);
    return buffer;
}

// Removes each "/.." together with the folder name before it.
void fold_dotdot(std::string& path)
{
    // Each pass removes one pair and searches again from the start, so nested pairs fold from the
    // inside out: "a/b/../../t" becomes "a/../t", then "t". In "data/a/../b.png" the match is at 6
    // and the slash before it at 4, so characters 4 to 8 go and "data/b.png" remains.
    for (;;) {
        // A match counts only when a slash or the end of the path follows it, so a folder called
        // "..cache" is left alone.
        size_t at = path.find("/..");
        while (at != std::string::npos && at + 3 < path.size() && path[at + 3] != '/') at = path.find("/..", at + 1);
        if (at == std::string::npos) return;
        size_t start = at == 0 ? std::string::npos : path.rfind('/', at - 1);
        size_t from = start == std::string::npos ? 0 : start;
        size_t to = at + 3;
        // "a/../t" becomes "t": the separator after the pair goes too when
        // the pair starts the path.
        if (start == std::string::npos && to < path.size() && path[to] == '/') ++to;
        path.erase(from, to - from);
    }
}

void grow_to(int manual_ref)
{
    // The table only grows, and new entries are null, meaning free. Callers hold the lock, because
    // a resize can move the storage.
    if (static_cast<int>(tman.slots.size()) < manual_ref + 1) tman.slots.resize(manual_ref + 1, nullptr);
}

void show_progress(int manual_ref, int load_time, const std::string& name)
{
    double t = plat::usec_clock() / 1e6;
    // The time is renewed by every call, shown or not, so a message needs a gap of over one second
    // since the previous request. Requests at 10.0, 10.6 and 11.2 seconds show nothing for the
    // last two.
    double previous = g_last_load_time;
    g_last_load_time = t;
    if (t > previous + 1.0 && load_time == 2 && !is_scratch_name(name) &&
        !(manual_ref >= tman_slot_intro_first && manual_ref <= tman_slot_intro_last) && manual_ref != 0 &&
        manual_ref != 3 && manual_ref != tman_slot_reserved && manual_ref != tman_slot_interface &&
        window_record.win_enum != 602 && window_record.win_enum != 603)
        if (tman_progress_hook) tman_progress_hook(("Loading bitmap " + name + ".").c_str());
}
}  // namespace

tman_t::~tman_t()
{
    g_dying = true;
}

bool is_scratch_name(const std::string& name) { return name.size() > 12 && name.compare(0, 13, "scratch_array") == 0; }

void tman_check_load_time(int value, const std::string& name)
{
    // Only raises an alert; nothing is returned, so tman_load does not learn the outcome.
    if (value < 0 || value > 2)
        alert_box(0, "Trying to create an invalid texture load_time!", name.c_str(), "value:",
                  value_text("%1.0f", value).c_str(), 3, "tman", __LINE__);
}

void tman_check_manual_ref(int value, const std::string& name)
{
    if (value < 0 || value > tman_first_dynamic)
        alert_box(0, "Trying to bind too low or high a manual_ref!", name.c_str(), "value:",
                  value_text("%1.0f", value).c_str(), 3, "tman", __LINE__);
}

int tman_set_missing_flag(int which)
{
    if (which < 1 || which > 3) return 0;
    int* flag = &tman.missing_flag[which - 1];
    // The swap is atomic: of several threads that raise the same flag, one gets 0 and the others
    // get 1. A number outside 1 to 3 also gives 0 but touches no flag.
    return __sync_val_compare_and_swap(flag, 0, 1);
}

// Returns the slot number, or 0 on failure. The scratch test comes before the test of manual_ref,
// so a scratch name never goes through the path map. A file request with manual_ref 0 gets a
// dynamic slot, whose number comes back even when the image did not load; tman_is_loaded tells the
// difference.
int tman_load(int missing_policy, int manual_ref, int load_flags, int load_time, const std::string& name)
{
    if (name.empty()) return 0;
    show_progress(manual_ref, load_time, name);
    tman_check_load_time(load_time, name);
    tman_check_manual_ref(manual_ref, name);
    if (is_scratch_name(name))
        return tman_create_from_buffer(manual_ref, load_flags, scratch_image.pixels, scratch_image.width,
                                       scratch_image.height, name);
    if (manual_ref != 0) return tman_create_from_file(missing_policy, manual_ref, load_flags, 2, name);
    TEX_obj* t = tman_get_by_path(missing_policy, load_flags, 2, name);
    return t ? t->manual_ref : 0;
}

int tman_create_from_buffer(int manual_ref, int load_flags, unsigned char* pixels, int width, int height,
                            const std::string& tag)
{
    if (manual_ref < 0) return 0;
    TEX_obj* t;
    {
        std::lock_guard<std::recursive_mutex> l(tman.lock);
        grow_to(manual_ref);
        t = tman.slots[manual_ref];
        if (t) {
            // An existing texture takes only the new pixels and size; load_flags and tag count
            // only when the slot is first filled.
            t->refill_buffer(pixels, width, height);
        } else {
            t = TEX_obj::TEX_obj_ctor_buffer(manual_ref, manual_ref == 3 ? 3u : 0u, load_flags, pixels, width,
                                             height, tag);
            tman.slots[manual_ref] = t;
        }
    }
    // Loading happens outside the lock block, so other threads can look up textures meanwhile.
    return t->tex_load() ? manual_ref : 0;
}

// Works like tman_create_from_buffer, but from a file. The path is neither folded nor entered in
// path_map, so tman_get_by_path will not find a texture made here and gives the same file a slot
// of its own.
int tman_create_from_file(int missing_policy, int manual_ref, int load_flags, int load_time, const std::string& path)
{
    (void)load_time;
    if (path.empty() || manual_ref < 0) return 0;
    TEX_obj* t;
    {
        std::lock_guard<std::recursive_mutex> l(tman.lock);
        grow_to(manual_ref);
        t = tman.slots[manual_ref];
        if (t) {
            t->refill_file(path, missing_policy);
        } else {
            t = TEX_obj::TEX_obj_ctor_file(manual_ref, manual_ref == 3 ? 3u : 0u, path, load_flags, missing_policy);
            tman.slots[manual_ref] = t;
        }
    }
    return t->tex_load() ? manual_ref : 0;
}

TEX_obj* tman_get_by_path(int missing_policy, int load_flags, int load_time, const std::string& path)
{
    (void)load_time;
    if (path.empty()) return nullptr;
    // The folded path is the key, so "a/../t.png" and "t.png" share one texture. The flags and
    // missing policy of the first request stay in force for later ones.
    std::string key = path;
    fold_dotdot(key);
    TEX_obj* t;
    {
        std::lock_guard<std::recursive_mutex> l(tman.lock);
        auto found = tman.path_map.find(key);
        if (found != tman.path_map.end()) {
            TEX_obj* existing = tman.slots[found->second];
            // The reference is added while the lock is held; otherwise tman_purge could delete the
            // texture between the lookup and the count.
            existing->TEX_obj_add_ref();
            return existing;
        }
        // Holes left by released textures are filled before the table grows.
        int slot = -1;
        for (int i = tman_first_dynamic; i < static_cast<int>(tman.slots.size()); ++i)
            if (!tman.slots[i]) {
                slot = i;
                break;
            }
        if (slot < 0) {
            // A table still within the fixed range jumps straight to slot 1074, which makes it
            // 1075 entries long and leaves the unused fixed slots null.
            slot = static_cast<int>(tman.slots.size()) > tman_first_dynamic ? static_cast<int>(tman.slots.size())
                                                                             : tman_first_dynamic;
            grow_to(slot);
        }
        tman.path_map[key] = slot;
        t = TEX_obj::TEX_obj_ctor_file(slot, 0, key, load_flags, missing_policy);
        tman.slots[slot] = t;
    }
    // The result is not passed on: the caller gets the texture even when loading failed.
    t->tex_load();
    return t;
}

TEX_obj* tman_get(int manual_ref)
{
    std::lock_guard<std::recursive_mutex> l(tman.lock);
    // The upper test also covers fixed numbers the table has not grown to yet. No reference is
    // added for the caller.
    if (manual_ref < 0 || manual_ref >= static_cast<int>(tman.slots.size())) return nullptr;
    return tman.slots[manual_ref];
}

void tman_bind(int manual_ref, int unit, int env_mode)
{
    TEX_obj* t = tman_get(manual_ref);
    if (!t) {
        alert_box(0, "Null texture - how?", "", value_text("ref=%6.0f", manual_ref).c_str(), "", 3, "tman", __LINE__);
        return;
    }
    t->TEX_obj_bind(unit, env_mode);
}

float tman_image_width(int manual_ref)
{
    TEX_obj* t = tman_get(manual_ref);
    return t ? static_cast<float>(t->image_width) : 0.0f;
}

float tman_image_height(int manual_ref)
{
    TEX_obj* t = tman_get(manual_ref);
    return t ? static_cast<float>(t->image_height) : 0.0f;
}

float tman_tex_width(int manual_ref)
{
    TEX_obj* t = tman_get(manual_ref);
    return t ? static_cast<float>(t->gl_width) : 0.0f;
}

float tman_tex_height(int manual_ref)
{
    TEX_obj* t = tman_get(manual_ref);
    return t ? static_cast<float>(t->gl_height) : 0.0f;
}

int tman_is_loaded(int manual_ref)
{
    TEX_obj* t = tman_get(manual_ref);
    return t && t->loaded.load() == 1 ? 1 : 0;
}

void tman_unload(int manual_ref)
{
    // Dynamic slots are refused because other users of the same path may still hold the texture.
    if (manual_ref > tman_first_dynamic - 1) {
        TEX_obj* t = tman_get(manual_ref);
        alert_box(0, "Error: dynamic textures should be released, not unloaded.",
                  t ? t->TEX_obj_get_name().c_str() : "", value_text("%f", manual_ref).c_str(), "", 3, "tman",
                  __LINE__);
        return;
    }
    TEX_obj* t = nullptr;
    {
        std::lock_guard<std::recursive_mutex> l(tman.lock);
        if (manual_ref < 0 || manual_ref >= static_cast<int>(tman.slots.size())) return;
        t = tman.slots[manual_ref];
        tman.slots[manual_ref] = nullptr;
    }
    // tman.grey is a second pointer to the texture of slot 3 and would dangle after the delete.
    if (t && t == tman.grey) tman.grey = nullptr;
    delete t;
}

void tman_forget(TEX_obj* texture)
{
    if (g_dying || !texture) return;
    std::lock_guard<std::recursive_mutex> l(tman.lock);
    // Only this texture's own entries go: another texture may have been
    // put in its slot, or hold the same path in another slot.
    auto found = tman.path_map.find(texture->path);
    if (found != tman.path_map.end() && found->second == texture->manual_ref) tman.path_map.erase(found);
    int ref = texture->manual_ref;
    if (ref >= 0 && ref < static_cast<int>(tman.slots.size()) && tman.slots[ref] == texture)
        tman.slots[ref] = nullptr;
}

void tman_purge()
{
    TEX_drain_delete_queue();
    std::vector<TEX_obj*> dead;
    {
        std::lock_guard<std::recursive_mutex> l(tman.lock);
        for (int i = tman_first_dynamic; i < static_cast<int>(tman.slots.size()); ++i) {
            TEX_obj* t = tman.slots[i];
            // Checked under the same lock that tman_get_by_path holds while it adds a reference,
            // so a texture found unused here cannot be handed out again before its entries are
            // gone.
            if (!t || t->has_references()) continue;
            auto found = tman.path_map.find(t->path);
            if (found != tman.path_map.end() && found->second == i) tman.path_map.erase(found);
            tman.slots[i] = nullptr;
            dead.push_back(t);
        }
    }
    // Deleted only after the lock block, when neither the map nor the table leads to them any
    // more.
    for (TEX_obj* t : dead) delete t;
}

void tman_unload_fixed()
{
    int n;
    {
        std::lock_guard<std::recursive_mutex> l(tman.lock);
        n = static_cast<int>(tman.slots.size()) < tman_first_dynamic ? static_cast<int>(tman.slots.size())
                                                                      : tman_first_dynamic;
    }
    for (int ref = 0; ref < n; ++ref)
        if (tman_get(ref)) tman_unload(ref);
}

void tman_make_blank_gray()
{
    TEX_delete_queue_create();
    // Twelve bytes are three for each of the 2 by 2 pixels. Pixels and size must be in place
    // before tman_load, which reads them from scratch_image; whatever the start of the buffer held
    // before is overwritten.
    std::memset(scratch_image.pixels, 0x82, 12);
    scratch_image.width = 2;
    scratch_image.height = 2;
    tman_load(0, 3, 0x201, 2, "scratch_array-blank_gray");
    tman.grey = tman_get(3);
}

void tman_destroy()
{
    g_dying = true;
    std::lock_guard<std::recursive_mutex> l(tman.lock);
    tman.path_map.clear();
    tman.slots.clear();
    tman.slots.shrink_to_fit();
}

void render_options_init(render_options_t& r)
{
    // OGL_caps must be filled in before this call. The filter level is capped at 4, so a driver
    // maximum of 16 gives 4 and one of 2 gives 2.
    int aniso = static_cast<int>(OGL_caps.max_aniso);
    r.aniso_filter = aniso < 4 ? aniso : 4;
    r.draw_for_05 = 1;
    r.LOD_bias_rat = 1.0f;
    r.draw_objs_06 = 1;
    r.draw_vecs_03 = 1;
    // Set before draw_volume_fog01 and draw_per_pix_liting, which copy it below.
    r.draw_detail_apt_03 = OGL_caps.glsl_avail && !OGL_caps.first_gen_shaders ? 1 : 0;
    r.draw_cars_05 = 0;
    r.draw_planet = 1;
    r.draw_view_ind = 1;
    r.draw_gload = 1;
    r.comp_texes = 1;
    r.sloped_runways = 1;
    r.draw_reflect_water05 = 0;
    r.draw_volume_fog01 = r.draw_detail_apt_03;
    r.draw_per_pix_liting = r.draw_detail_apt_03;
    r.draw_HDR = 0;
    r.draw_scattering = 0;
    r.use_bump_maps = 1;
    r.use_detail_textures = 1;
}

float tex_res_factor()
{
    // Each step down halves the size: with setting 3, a side of 1024 becomes 256. Negative
    // settings and those above 4 fall to the default, full size.
    switch (render_options.texture_res) {
    case 0: return 1.0f / 32;
    case 1: return 1.0f / 16;
    case 2: return 1.0f / 8;
    case 3: return 1.0f / 4;
    case 4: return 1.0f / 2;
    default: return 1.0f;
    }
}
