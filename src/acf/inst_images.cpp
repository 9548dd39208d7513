/*
 * Finds and loads the pictures of the panel instruments and the panel background. inst_tex_cache
 * runs parallel to the aircraft's panel_insts, and each entry owns one reference to every texture
 * it holds. reload_panel_textures rebuilds the entries, drops and purges old pictures, and then
 * loads each slot, trying the aircraft's panel folder, its cockpit folder and, for plain overlays,
 * the default picture. An inst_picture_search around the whole reload remembers failed paths. The
 * background has its own search, which stops at the first picture that loads and then notes which
 * companion files exist.
 */
#include "acf/inst_images.h"

#include <cstring>

#include "acf/acf_struct.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/graphemes.h"
#include "base/log.h"
#include "gui/command_registry.h"
#include "ogl/OGL_matrix.h"
#include "ogl/TEX_obj.h"
#include "ogl/tman.h"

const char* const inst_default_picture_folder = "Resources/bitmaps/cockpit/";
// Indexed by instrument slot. A resize may move the entries, so references into it must be taken
// afterwards.
std::vector<inst_tex_entry> inst_tex_cache;
int panel_bg_has_2 = 0;
int panel_bg_has_lit = 0;

namespace {
// Paths of 500 characters and more are refused by the program's string
// handling; here such a candidate simply counts as missing.
constexpr size_t max_path_len = 500;

void add_ref(TEX_obj* t)
{
    // Null is allowed, because an entry may have any of its pictures absent.
    if (t) t->TEX_obj_add_ref();
}

// Gives up the caller's reference and nulls the pointer, so dropping it twice releases once.
void drop(TEX_obj*& t)
{
    if (t) t->TEX_obj_release();
    t = nullptr;
}

// A texture that finished loading without an image (or none at all).
bool tex_missing(const TEX_obj* t) { return !t || (t->loaded.load() && t->vram_bytes == 0); }

// The pictures the current search found missing, keyed by flags and path;
// null outside a search.
std::unordered_set<std::string>* missing_pictures = nullptr;

// The candidate fetched, or null when it is missing.
TEX_obj* fetch(const std::string& path, int flags)
{
    if (path.empty()) return nullptr;
    // Checked on the final name as well, since the suffix lengthens it: a 495-character path
    // passes in inst_load_images, but replacing .png with _LIT-1.png makes it 501.
    if (path.size() >= max_path_len) return nullptr;
    return inst_fetch_picture(0, flags, path);
}

// The path without a final four-character extension.
std::string base_name(const std::string& path)
{
    // knob.png becomes knob, while a name ending in .jpeg is returned whole because its dot is not
    // fourth from the end.
    if (path.size() >= 4 && path[path.size() - 4] == '.') return path.substr(0, path.size() - 4);
    return path;
}

std::string aircraft_folder(const acf_struct& acf)
{
    std::string dir;
    path_dir_part(dir, acf.acf_path);
    return dir;
}
}  // namespace

// Only the outermost search installs its set; a nested one finds outer_ filled and shares that
// set.
inst_picture_search::inst_picture_search() : outer_(missing_pictures)
{
    if (!outer_) missing_pictures = &missing_;
}

inst_picture_search::~inst_picture_search()
{
    // The set dies with this object, so the global pointer must be cleared here. A nested search
    // leaves it for the outer one.
    if (!outer_) missing_pictures = nullptr;
}

// Returns a reference that the caller has to release, or null. A texture still loading counts as
// found, because tex_missing wants loading finished with no video memory used.
TEX_obj* inst_fetch_picture(int missing_policy, int flags, const std::string& path)
{
    if (path.empty()) return nullptr;
    // A missing picture that reports itself is fetched every time, so that
    // it says so every time.
    const bool remembered = missing_pictures && missing_policy == 0;
    std::string key;
    if (remembered) {
        // The flags are part of the key, so a failure with one set of flags does not block the
        // same path with another.
        key = std::to_string(flags) + '|' + path;
        if (missing_pictures->count(key)) return nullptr;
    }
    TEX_obj* t = tman_get_by_path(missing_policy, flags, 2, path);
    if (!tex_missing(t)) return t;
    // Even a missing picture comes back holding a reference, which has to be given up here.
    drop(t);
    if (remembered) missing_pictures->insert(std::move(key));
    return nullptr;
}

inst_tex_entry::inst_tex_entry() { pnl_inst_init(snapshot); }

// The pictures are shared, not duplicated. Each copy adds its own references because every entry's
// destructor releases what it points to.
inst_tex_entry::inst_tex_entry(const inst_tex_entry& other)
    : command_index(other.command_index), skewed(other.skewed), background(other.background),
      snapshot(other.snapshot), problem_text(other.problem_text), last_width(other.last_width),
      last_height(other.last_height), press_latch(other.press_latch)
{
    std::memcpy(skew_matrix, other.skew_matrix, sizeof skew_matrix);
    add_ref(background);
    for (int i = 0; i < 4; ++i) {
        overlays[i] = other.overlays[i];
        lit_overlays[i] = other.lit_overlays[i];
        add_ref(overlays[i]);
        add_ref(lit_overlays[i]);
    }
}

inst_tex_entry& inst_tex_entry::operator=(const inst_tex_entry& other)
{
    if (this == &other) return *this;
    // Copying first secures references to the new pictures before the old ones go, even where both
    // entries share a texture. The swaps then leave nulls in copy, so its destructor releases
    // nothing.
    inst_tex_entry copy(other);
    release_all();
    command_index = copy.command_index;
    skewed = copy.skewed;
    std::memcpy(skew_matrix, copy.skew_matrix, sizeof skew_matrix);
    std::swap(background, copy.background);
    for (int i = 0; i < 4; ++i) {
        std::swap(overlays[i], copy.overlays[i]);
        std::swap(lit_overlays[i], copy.lit_overlays[i]);
    }
    snapshot = copy.snapshot;
    problem_text = copy.problem_text;
    last_width = copy.last_width;
    last_height = copy.last_height;
    press_latch = copy.press_latch;
    return *this;
}

inst_tex_entry::~inst_tex_entry() { release_all(); }

// Releases textures alone; the snapshot, problem text and latch are kept.
void inst_tex_entry::release_all()
{
    drop(background);
    for (int i = 0; i < 4; ++i) {
        drop(overlays[i]);
        drop(lit_overlays[i]);
    }
}

// A size below 0.99 adds bit 32 to the texture flags: 0x220666 instead of 0x220646.
int inst_overlay_flags(const pnl_inst& inst) { return 0x220640 | (inst.size < 0.99f ? 38 : 6); }

// Fills the candidate paths for a slot; an empty result means there is no such candidate. The
// paths end in .png, which the loader cuts off to add its own suffixes.
void inst_image_paths(const acf_struct& acf, int slot, std::string& default_path, std::string& cockpit_path,
                      std::string& panel_path)
{
    default_path.clear();
    cockpit_path.clear();
    panel_path.clear();
    if (slot < 0 || slot >= static_cast<int>(acf.panel_insts.size())) return;
    pnl_inst& inst = const_cast<pnl_inst&>(acf.panel_insts[slot]);
    int t = inst.type;
    if (t < 0 || t >= inst_type_count) return;
    std::string a = aircraft_folder(acf);
    // The 2D instruments come first in the list, so the slot number alone decides the folder. For
    // them the panel and cockpit paths are the same.
    const char* panel_folder = slot < acf.panel_2d_count ? "cockpit/" : "cockpit_3d/";
    default_path = std::string(inst_default_picture_folder) + inst_type_images[t];
    if (!is_generic_inst_type(t)) {
        cockpit_path = a + "cockpit/" + inst_type_images[t];
        panel_path = a + panel_folder + inst_type_images[t];
        return;
    }
    // A name without a terminator is emptied in the record itself, as building a string from it
    // would read past the array.
    if (!std::memchr(inst.image, 0, sizeof inst.image)) inst.image[0] = 0;
    std::string image = inst.image;
    // A name from the aircraft file never leaves its folder: an unsafe one
    // counts as missing.
    if (image.empty() || !file_name_is_safe(image)) image.clear();
    // A name was given but refused: both aircraft paths stay empty and just the default remains.
    if (image.empty() && inst.image[0]) return;
    cockpit_path = a + "cockpit/generic/" + image + ".png";
    panel_path = a + panel_folder + "generic/" + image + ".png";
}

void inst_load_images(int slot)
{
    if (acf_slots.empty()) return;
    inst_load_images(acf_slots[0], slot);
}

void inst_load_images(const acf_struct& acf, int slot)
{
    if (slot < 0 || slot >= static_cast<int>(acf.panel_insts.size())) return;
    // Grows to the full instrument count at once, before the entry reference below is taken.
    if (slot >= static_cast<int>(inst_tex_cache.size())) inst_tex_cache.resize(acf.panel_insts.size());
    const pnl_inst& inst = acf.panel_insts[slot];
    inst_tex_entry& entry = inst_tex_cache[slot];
    std::string default_path, cockpit_path, panel_path;
    inst_image_paths(acf, slot, default_path, cockpit_path, panel_path);
    // An overlong path is reported once here and emptied, so it drops out of all the lookups
    // below.
    for (std::string* p : {&default_path, &cockpit_path, &panel_path})
        if (p->size() >= max_path_len) {
            log_stream << "WARNING: an instrument picture path is too long: " << quoted_start(*p, 80) << "\n";
            p->clear();
        }
    const std::string default_base = base_name(default_path);
    const std::string cockpit_base = cockpit_path.empty() ? "" : base_name(cockpit_path);
    const std::string panel_base = panel_path.empty() ? "" : base_name(panel_path);
    const int flags = inst_overlay_flags(inst);
    bool custom = false;
    for (int n = 1; n <= 4; ++n) {
        // The old references go before the purge, as this entry would otherwise still be holding
        // the pictures.
        drop(entry.overlays[n - 1]);
        drop(entry.lit_overlays[n - 1]);
        tman_purge();
        const std::string lit_suffix = "_LIT-" + std::to_string(n) + ".png";
        const std::string suffix = "-" + std::to_string(n) + ".png";
        // For knob.png and n 2 the names are knob_LIT-2.png and knob-2.png. The lit picture has no
        // default to fall back on.
        TEX_obj* lit = panel_base.empty() ? nullptr : fetch(panel_base + lit_suffix, flags);
        if (!lit && !cockpit_base.empty()) lit = fetch(cockpit_base + lit_suffix, flags);
        entry.lit_overlays[n - 1] = lit;
        TEX_obj* overlay = panel_base.empty() ? nullptr : fetch(panel_base + suffix, flags);
        if (!overlay && !cockpit_base.empty()) overlay = fetch(cockpit_base + suffix, flags);
        if (overlay) {
            // Set by an overlay from the aircraft's folders. A default overlay or a lit picture
            // does not count, so the note below can appear although something is drawn.
            custom = true;
        } else if (!default_base.empty()) {
            overlay = fetch(default_base + suffix, flags);
        }
        entry.overlays[n - 1] = overlay;
    }
    const int t = inst.type;
    // The note is kept once, and goes again when the pictures have come.
    static const std::string note = "This instrument has no overlays.\n";
    const size_t at = entry.problem_text.find(note);
    if (is_generic_inst_type(t) && t != 795 && t != 797 && t != 798 && t != 875 && inst.image[0] && !custom) {
        if (at == std::string::npos) entry.problem_text += note;
    } else if (at != std::string::npos) {
        entry.problem_text.erase(at, note.size());
    }
}

void inst_tex_cache_rebuild(const acf_struct& acf)
{
    // Every entry lets go of its textures before the resize, including those that will survive it
    // with their other fields intact.
    for (inst_tex_entry& e : inst_tex_cache) e.release_all();
    inst_tex_cache.resize(acf.panel_insts.size());
    for (size_t i = 0; i < acf.panel_insts.size(); ++i) {
        inst_tex_entry& e = inst_tex_cache[i];
        const pnl_inst& inst = acf.panel_insts[i];
        e.release_all();
        // Other types keep whatever command index the entry had.
        if (is_generic_inst_type(inst.type) || inst.type == inst_type_group)
            e.command_index = command_registry::find(inst.command);
        const float* c = inst.corner_offsets;
        bool any = false;
        for (int k = 0; k < 8; ++k) any = any || c[k] != 0;
        if (!any) continue;
        // The matrix maps the plain bounds to the shifted corners. With bounds 0..100 and c[6]
        // alone set to 5, the top-right target moves to x 105 and the others stay on the
        // rectangle.
        e.skewed = 1;
        const float l = inst.bounds_left, b = inst.bounds_bottom, r = inst.bounds_right, t = inst.bounds_top;
        // Offsets are stored bottom-left, top-left, bottom-right, top-right;
        // the targets go round the rectangle.
        const float points[8] = {l + c[0], b + c[1], l + c[2], t + c[3], r + c[6], t + c[7], r + c[4], b + c[5]};
        mat_homography(points, l, b, r, t, e.skew_matrix);
    }
}

void reload_panel_textures(const acf_struct& acf)
{
    // Must live until the last slot is loaded, so that instruments sharing a missing picture look
    // for it once. The memory ends with the reload, so a file added later is found next time.
    inst_picture_search search;
    inst_tex_cache_rebuild(acf);
    for (inst_tex_entry& e : inst_tex_cache)
        for (int i = 0; i < 4; ++i) {
            drop(e.overlays[i]);
            drop(e.lit_overlays[i]);
        }
    tman_purge();
    // Slots of type -1 are skipped and keep the empty pictures left by the drops above.
    for (size_t i = 0; i < acf.panel_insts.size(); ++i)
        if (acf.panel_insts[i].type != -1) inst_load_images(acf, static_cast<int>(i));
}

void reload_panel_textures()
{
    if (acf_slots.empty()) return;
    reload_panel_textures(acf_slots[0]);
}

// Swapping with an empty vector frees the storage as well as the textures; clear() would keep the
// capacity.
void inst_tex_cache_clear() { std::vector<inst_tex_entry>().swap(inst_tex_cache); }

// These words become part of picture file names, so their spelling and order must match the files.
// An index outside 0..8 gives General.
const char* cockpit_type_word(int cockpit_type)
{
    static const char* const words[9] = {"General", "Airliner",    "Fighter",       "Glider",     "Helo",
                                         "Autogyro", "General_IFR", "Autogyro_Twin", "Fighter_IFR"};
    return cockpit_type >= 0 && cockpit_type < 9 ? words[cockpit_type] : words[0];
}

// Leaves path unchanged for an unknown location and section pair; the caller passes an empty
// string and takes empty as no candidate. Section 8 names the lit picture, and section 9 the one
// in cockpit_3d.
void panel_background_texture(const acf_struct& acf, int location, int section, std::string& path)
{
    const std::string w = cockpit_type_word(acf._cockpit_type);
    const std::string r = "Resources/bitmaps/";
    const std::string a = aircraft_folder(acf);
    switch (location) {
    case 0:
        if (section == 0) path = r + "cockpit/-panels-/Panel_" + w + ".png";
        if (section == 8) path = r + "cockpit/-panels-/Panel_" + w + "_LIT.png";
        break;
    case 1:
        if (section == 0) path = a + "cockpit/-panels-/Panel_" + w + ".png";
        if (section == 8) path = a + "cockpit/-panels-/Panel_" + w + "_LIT.png";
        if (section == 9) path = a + "cockpit_3d/-panels-/Panel_" + w + ".png";
        break;
    case 2:
        if (section == 0) path = a + "cockpit/-panels-/panel.png";
        if (section == 8) path = a + "cockpit/-panels-/panel_LIT.png";
        if (section == 9) path = a + "cockpit_3d/-panels-/panel.png";
        break;
    case 3: {
        static const char* const suffixes[9] = {"_panel.png",    "_panel_RF.png", "_panel_R.png",
                                                "_panel_RB.png", "_panel_B.png",  "_panel_LB.png",
                                                "_panel_L.png",  "_panel_LF.png", "_panel_LIT.png"};
        // Here the section picks the suffix: for Foo.acf section 2 gives Foo_panel_R.png. Section
        // 9 does not exist for this location.
        if (section < 0 || section > 8) break;
        std::string stem = acf.acf_path;
        if (stem.size() >= 4 && stem[stem.size() - 4] == '.') stem.resize(stem.size() - 4);
        path = stem + suffixes[section];
        break;
    }
    default:
        break;
    }
}

void load_panel_background()
{
    if (acf_slots.empty()) return;
    load_panel_background(acf_slots[0]);
}

long panel_background_loads = 0;

void load_panel_background(const acf_struct& acf)
{
    ++panel_background_loads;
    std::string path;
    bool loaded = false;
    auto attempt = [&](int location, int section) {
        // Once a picture has loaded, later attempts do nothing, so path keeps naming that picture.
        if (loaded) return;
        std::string candidate;
        panel_background_texture(acf, location, section, candidate);
        if (candidate.empty()) return;
        // Recorded before the load is tried. If every attempt fails, path ends up at the last
        // candidate, the stock panel, and the companion files are looked for beside that.
        path = candidate;
        // Without an aircraft file the aircraft candidates name nothing.
        if (location != 0 && acf.acf_path.empty()) return;
        if (candidate.size() >= max_path_len) {
            log_stream << "WARNING: a panel picture path is too long: " << quoted_start(candidate, 80) << "\n";
            return;
        }
        loaded = tman_load(0, tman_slot_panel_bg, 66, 2, candidate) != 0;
    };
    // This window tries the cockpit_3d pictures first and falls back to the common list.
    if (window_record.win_enum == 603) {
        attempt(1, 9);
        attempt(2, 9);
    }
    // From specific to general: the aircraft's panel for its cockpit type, its plain panel, the
    // picture beside the aircraft file, and last the stock panel, which needs no aircraft path.
    attempt(1, 0);
    attempt(2, 0);
    attempt(3, 0);
    attempt(0, 0);
    // Swaps the extension for the ending, so panel.png is checked as panel-2.png and
    // panel_LIT.png. It tests that the file exists and loads nothing.
    auto partner = [&](const char* ending) {
        std::string p = path;
        if (p.size() > 4 && p[p.size() - 4] == '.') p = p.substr(0, p.size() - 4) + ending;
        return !p.empty() && p.size() < max_path_len && file_exists(p) ? 1 : 0;
    };
    panel_bg_has_2 = partner("-2.png");
    panel_bg_has_lit = partner("_LIT.png");
}
