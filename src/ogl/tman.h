// The texture manager: a table of texture slots.  Slots 0..1073 are fixed
// (the program picks the number, and refilling a number replaces the image
// in place); slots from 1074 on are dynamic, shared by path with a
// reference count.  It also builds the blank grey placeholder and holds the
// render options that affect textures.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class TEX_obj;

constexpr int tman_first_dynamic = 1074;

// Fixed slots the program uses.
enum {
    tman_slot_black = 1,
    tman_slot_white = 2,
    tman_slot_blank_gray = 3,
    tman_slot_weapons = 360,
    tman_slot_chute = 841,
    tman_slot_flames = 842,
    tman_slot_reserved = 996,
    tman_slot_interface = 1021,
    tman_slot_def_file = 1023,
    tman_slot_fonts = 1024,
    tman_slot_intro_first = 1026,
    tman_slot_intro_last = 1041,
    tman_slot_movie = 1059,
    tman_slot_icons = 1063,
    tman_slot_body_bg = 1070,
    tman_slot_main_bg = 1072,
    tman_slot_panel_bg = 1073
};

struct tman_t {
    std::vector<TEX_obj*> slots;                // null = free
    std::unordered_map<std::string, int> path_map;  // dynamic slots made by path
    TEX_obj* grey = nullptr;                    // slot 3
    int missing_flag[3] = {0, 0, 0};            // policies 1, 2, 3
    std::recursive_mutex lock;
    ~tman_t();
};
extern tman_t tman;

// Hook set by the application at start-up (app_install_hooks): shows a
// loading step on the start-up screen ("Loading bitmap <name>.").  Skipped
// while null.
extern void (*tman_progress_hook)(const char* status);

int tman_load(int missing_policy, int manual_ref, int load_flags, int load_time, const std::string& name);
int tman_create_from_buffer(int manual_ref, int load_flags, unsigned char* pixels, int width, int height,
                            const std::string& tag);
int tman_create_from_file(int missing_policy, int manual_ref, int load_flags, int load_time, const std::string& path);
TEX_obj* tman_get_by_path(int missing_policy, int load_flags, int load_time, const std::string& path);
void tman_bind(int manual_ref, int unit, int env_mode);
TEX_obj* tman_get(int manual_ref);
float tman_image_width(int manual_ref);
float tman_image_height(int manual_ref);
float tman_tex_width(int manual_ref);
float tman_tex_height(int manual_ref);
int tman_is_loaded(int manual_ref);
void tman_unload(int manual_ref);
void tman_forget(TEX_obj* texture);
void tman_purge();
// At exit, with the context that made them current: deletes the texture of
// every fixed slot (they belong to the manager; dynamic ones go with their
// last reference).
void tman_unload_fixed();
void tman_make_blank_gray();
void tman_destroy();
bool is_scratch_name(const std::string& name);
void tman_check_load_time(int value, const std::string& name);
void tman_check_manual_ref(int value, const std::string& name);
// Turns missing flag 1, 2 or 3 on; returns its old value.
int tman_set_missing_flag(int which);

// The render options ("reno/" tunables).  Only the texture-resolution
// setting and comp_texes are read in this program.
struct render_options_t {
    int texture_res = 5;  // 0..4 reduce textures, 5 full resolution
    int window_setup[2] = {0, 0};
    int aniso_filter = 0;
    int diff_FOV = 0;
    int master_view_setting = 0;
    int draw_for_05 = 0;
    float LOD_bias_rat = 0;
    int draw_objs_06 = 0;
    int draw_vecs_03 = 0;
    int draw_detail_apt_03 = 0;
    int draw_cars_05 = 0;
    int draw_planet = 0;
    int draw_view_ind = 0;
    int draw_gload = 0;
    int comp_texes = 0;
    int sloped_runways = 0;
    int draw_reflect_water05 = 0;
    int draw_volume_fog01 = 0;
    int draw_per_pix_liting = 0;
    int draw_HDR = 0;
    int draw_scattering = 0;
    int use_bump_maps = 0;
    int use_detail_textures = 0;
};
extern render_options_t render_options;

// The shared pixel buffer of the program: callers fill it and set width
// and height before they create a texture whose name begins
// "scratch_array" from it; nobody frees it.
constexpr size_t scratch_image_bytes = 2048u * 2048u * 4u;
struct scratch_image_t {
    unsigned char* pixels;
    int width;
    int height;
};
extern scratch_image_t scratch_image;

void render_options_init(render_options_t& record);
// 1/32, 1/16, 1/8, 1/4, 1/2 for settings 0..4, else 1.
float tex_res_factor();
