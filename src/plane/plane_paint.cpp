// The paint of an aircraft: the four paint textures of the chosen livery,
// with the aircraft's own files where the livery lacks one, and the
// livery's textures of the attached and cockpit objects.
#include "plane/plane_paint.h"

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/file_ops.h"
#include "base/hl_string.h"
#include "gui/opensave.h"
#include "obj/OBJ_obj.h"
#include "ogl/OGL_state.h"
#include "ogl/TEX_obj.h"
#include "ogl/tman.h"

namespace {

// The order matches the paint_tex slots: day images at 0 and 2, lit ones at 1 and 3.
const char* const paint_suffix[4] = {"_paint.png", "_paint_LIT.png", "_paint2.png", "_paint2_LIT.png"};

// A texture still loading counts as having an image; only a null one, or a finished one with no
// video memory, makes the caller fall back.
bool finished_without_image(const TEX_obj* t) { return !t || (t->loaded.load() && t->vram_bytes == 0); }

}  // namespace

void paint_file_names(const acf_struct& acf, std::string own[4], std::string livery[4], std::string* livery_folder)
{
    check_str_len(acf.acf_path.c_str());
    const std::string& path = acf.acf_path;
    const size_t n = path.size();
    // "abc.acf" has 7 characters and a dot at index 3, so the base is "abc"; a bare ".acf" stays
    // whole.
    const std::string base = n > 4 && path[n - 4] == '.' ? path.substr(0, n - 4) : path;
    // Filling both lists first gives every early return below usable names.
    for (int i = 0; i < 4; ++i) livery[i] = own[i] = base + paint_suffix[i];
    livery_folder->clear();
    const flt_struct* flt = acf.acf_flt;
    if (!flt || flt->livery_index <= 0) return;
    const int count = list_liveries(path);
    // The index counts from 1, so livery 1 reads liveries[0]; it must fit both the returned count
    // and the list itself.
    if (flt->livery_index > count || flt->livery_index > (int)opensave_state.liveries.size()) return;
    std::string folder;
    path_dir_part(folder, path);
    *livery_folder = folder + "liveries/" + opensave_state.liveries[(size_t)flt->livery_index - 1] + "/";
    // The file name without its folder and extension.
    const size_t slash = base.find_last_of('/');
    const std::string name = slash == std::string::npos ? base : base.substr(slash + 1);
    for (int i = 0; i < 4; ++i) livery[i] = *livery_folder + name + paint_suffix[i];
}

void load_aircraft_paint(acf_struct& acf)
{
    std::string own[4], livery[4], livery_folder;
    paint_file_names(acf, own, livery, &livery_folder);
    // A positive index that yields no folder leaves livery_loaded unchanged.
    if (flt_struct* flt = acf.acf_flt) {
        if (!livery_folder.empty())
            flt->livery_loaded = flt->livery_index;
        else if (flt->livery_index <= 0)
            flt->livery_loaded = 0;
    }
    const std::string objects_folder = livery_folder.empty() ? "" : livery_folder + "objects/";

    set_gl_state(1, 1, 1, 0, 1, 1);
    // This aircraft's old references go before the purge, so they no longer hold the old textures
    // when it runs.
    for (tex_ref& t : acf.paint_tex) t.reset();
    tman_purge();
    // First day, second day, first lit, second lit.
    for (int slot : {0, 2, 1, 3}) {
        acf.paint_tex[slot].adopt(tman_get_by_path(0, 0x40022, 2, livery[slot]));
        // Equal names mean the own file was just tried, so it is not requested twice.
        if (finished_without_image(acf.paint_tex[slot].get()) && livery[slot] != own[slot])
            acf.paint_tex[slot].adopt(tman_get_by_path(0, 0x40022, 2, own[slot]));
    }
    // Set after the fallback, so a lit image from the aircraft's own paint counts too.
    acf._has_litemap_tex_1 = finished_without_image(acf.paint_tex[1].get()) ? 0 : 1;
    acf._has_litemap_tex_2 = finished_without_image(acf.paint_tex[3].get()) ? 0 : 1;

    for (acf_obja& a : acf._obja)
        if (a.obj) obj_bind_textures(a.obj.get(), objects_folder, (a._obj_flags & 4) ? 0x200000 : 0x40000, 2, 2);
    OBJ_obj* inner = acf.cockpit_objs[0].get();
    OBJ_obj* outer = acf.cockpit_objs[1].get();
    // One object in both cockpit slots is bound once, with the inner flags; binding it twice would
    // apply the outer flags as well.
    if (inner != outer) {
        if (inner) obj_bind_textures(inner, livery_folder, 0x200000, 2, 2);
        if (outer) obj_bind_textures(outer, livery_folder, 0x40000, 2, 2);
    } else if (inner) {
        obj_bind_textures(inner, livery_folder, 0x200000, 2, 2);
    }
    tman_purge();
}
