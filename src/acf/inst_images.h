// The pictures of the panel instruments and of the panel itself.
//
// Every instrument is drawn from a background picture, up to four overlays
// (needles, drums, lights) and their lit versions.  A picture is looked for
// in the aircraft's folder of its panel ("cockpit/" for the 2-D panel,
// "cockpit_3d/" for the 3-D one), then in the aircraft's "cockpit/" folder,
// then in the installation's default folder "Resources/bitmaps/cockpit/".
// One cache entry per instrument slot of the edited aircraft holds the
// loaded textures (counted references), the skew matrix and the notes about
// the pictures.  The panel's own background lives in texture slot 1073.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "base/file_ops.h"
#include "panel/pnl_inst.h"

class TEX_obj;
struct acf_struct;

// The folder of the default pictures, below the root folder.
extern const char* const inst_default_picture_folder;  // "Resources/bitmaps/cockpit/"

struct inst_tex_entry {
    int command_index = 0;
    int skewed = 0;
    double skew_matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    TEX_obj* background = nullptr;
    TEX_obj* overlays[4] = {};
    TEX_obj* lit_overlays[4] = {};
    pnl_inst snapshot;  // the record the pictures were loaded for; type -1 forces a reload
    std::string problem_text;
    int last_width = 0, last_height = 0;
    // Whether the mouse was held on the instrument in the previous frame
    // (momentary, radio and dragged generic instruments).
    int press_latch = 0;

    inst_tex_entry();
    inst_tex_entry(const inst_tex_entry& other);
    inst_tex_entry& operator=(const inst_tex_entry& other);
    ~inst_tex_entry();
    // Drops every texture the entry holds.
    void release_all();
};

extern std::vector<inst_tex_entry> inst_tex_cache;

// The texture flags of an instrument's overlays.
int inst_overlay_flags(const pnl_inst& inst);
// The three candidate pictures of a slot of the aircraft's panel_insts.
void inst_image_paths(const acf_struct& acf, int slot, std::string& default_path, std::string& cockpit_path,
                      std::string& panel_path);
// One search of the panel's pictures (a reload of every instrument, or one
// frame of the canvas): while one is alive, each folder is listed once and
// every instrument's lookup is answered from that listing, and a picture
// found missing (or unreadable) is not fetched again with the same flags.
// The order of the candidates and the results stay the same; a picture that
// appears on the disk during the search is seen by the next one.  Searches
// nest: the outermost one decides.
class inst_picture_search {
public:
    inst_picture_search();
    ~inst_picture_search();
    inst_picture_search(const inst_picture_search&) = delete;
    inst_picture_search& operator=(const inst_picture_search&) = delete;

private:
    path_lookup_scope lookups_;
    std::unordered_set<std::string> missing_;
    std::unordered_set<std::string>* outer_;
};
// A picture fetched from the texture manager by path (load time 2), with a
// reference for the caller; null when it is missing or unreadable.
TEX_obj* inst_fetch_picture(int missing_policy, int flags, const std::string& path);
// Loads the overlays and lit overlays of one slot of the edited aircraft.
void inst_load_images(int slot);
void inst_load_images(const acf_struct& acf, int slot);
// Releases every texture, sizes the cache to the aircraft's slots and
// recomputes command indices and skews.
void inst_tex_cache_rebuild(const acf_struct& acf);
// Rebuilds the cache and loads every instrument's overlays afresh.
void reload_panel_textures(const acf_struct& acf);
void reload_panel_textures();  // the edited aircraft
// Frees the cache (program exit).
void inst_tex_cache_clear();

// The cockpit type's word in the default background names ("General",
// "Helo", ...); "General" for a type outside 0 to 8.
const char* cockpit_type_word(int cockpit_type);
// The path of a panel background picture from a location (0 default folder,
// 1 aircraft cockpit folders by cockpit type, 2 aircraft plain panel picture,
// 3 next to the aircraft file) and a section (0 the panel, 1 to 7 the older
// per-view pictures, 8 the lit picture, 9 the 3-D panel); path stays as it
// was where a location has no such picture.
void panel_background_texture(const acf_struct& acf, int location, int section, std::string& path);
// Loads the edited aircraft's panel background into texture slot 1073.
void load_panel_background();
void load_panel_background(const acf_struct& acf);
// Counts the calls of load_panel_background: what was learnt of the picture
// in texture slot 1073 holds while the count stays the same.
extern long panel_background_loads;
// Whether the last background candidate has a "-2.png" / "_LIT.png" partner.
extern int panel_bg_has_2;
extern int panel_bg_has_lit;
