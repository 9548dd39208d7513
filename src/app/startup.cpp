#include "app/startup.h"

#include "acf/inst_images.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <vector>

#include "app/app_hooks.h"
#include "base/alert.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/constants.h"
#include "app/fbk_main.h"
#include "base/file_ops.h"
#include "app/gl_window.h"
#include "base/hl_math.h"
#include "base/localisation.h"
#include "base/log.h"
#include "app/main_loop.h"
#include "base/memory.h"
#include "design/design_frame.h"
#include "gui/butn.h"
#include "gui/gui_skin.h"
#include "obj/light_queue.h"
#include "obj/light_shader.h"
#include "obj/obj_draw.h"
#include "obj/obj_lights.h"
#include "obj/obj_registry.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_conditions.h"
#include "ogl/REN_graphstate.h"
#include "paneledit/pnl_lists.h"
#include "base/pref.h"
#include "base/resource_search.h"
#include "base/sys_services.h"
#include "base/threads.h"
#include "app/window_switch.h"
#include "gui/key_bindings.h"
#include "base/xmap.h"
#include "gui/mbar.h"
#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_read.h"
#include "ogl/ui_palette.h"
#include "ogl/OGL_back_tex.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_view.h"
#include "ogl/TEX_png.h"
#include "ogl/tman.h"
#include "platform/plat.h"


namespace {
std::ofstream g_data_stream;
bool g_obj_registry_lock_made = false;
int g_splash_counter = 0;

// The object-file condition variables.
std::vector<condition_var_t> g_condition_vars;

bool crash_report_mode() { return cmdline_has("--report_crash"); }

// Palette entries sampled from the interface image: the byte offset of red
// in the decoded RGBA buffer; green and blue follow it.
struct sampled_colour {
    char entry;
    int offset;
};
const sampled_colour interface_colours[] = {
    {'+', 318716}, {',', 302332}, {'-', 285948}, {'.', 269564}, {'/', 253180}, {'1', 236796}, {'2', 220412},
    {'3', 204028}, {'4', 187644}, {'6', 171260}, {'7', 154876}, {'8', 138492}, {'5', 237100},
};

void sample_interface_colours_at(const unsigned char* rgba)
{
    float comma[3] = {0, 0, 0}, slash[3] = {0, 0, 0};
    for (const sampled_colour& c : interface_colours) {
        float rgb[3] = {rgba[c.offset] / 255.0f, rgba[c.offset + 1] / 255.0f, rgba[c.offset + 2] / 255.0f};
        ui_palette.set_rgb(c.entry, rgb[0], rgb[1], rgb[2]);
        if (c.entry == ',') std::memcpy(comma, rgb, sizeof rgb);
        if (c.entry == '/') std::memcpy(slash, rgb, sizeof rgb);
    }
    ui_palette.set_rgb('0', (comma[0] + slash[0]) / 2, (comma[1] + slash[1]) / 2, (comma[2] + slash[2]) / 2);
}

// The reader of "interface.png", open from the loading of the interface
// textures to the end of start-up.
text_reader g_interface_reader;

void load_interface_textures()
{
    tman_load(0, 1, 0x202, 2, bitmaps_folder + "black.png");
    tman_load(0, 2, 0x202, 2, bitmaps_folder + "white.png");
    const std::string path = bitmaps_folder + "interface.png";
    const char* bytes = g_interface_reader.text_reader_open(path);
    bool decoded = false;
    TEX_image_info rec;
    if (bytes) {
        TEX_file_reader reader(path);
        unsigned char* pixels = scratch_image.pixels;
        decoded = reader.start && TEX_png_read(path, reader, &pixels, 6408 /* GL_RGBA */, 0, 0, 0, 1, &rec, nullptr,
                                               scratch_image_bytes) &&
                  pixels == scratch_image.pixels;
    }
    if (!decoded) {
        alert_box(0, "I cannot open the graphics interface file!",
                  "It seems that you have moved this program out of the Skyroot folder!",
                  "NO! NO! Create a shortcut if you want, but do not move the Aviona application itself out of the "
                  "Skyroot folder that it came in!",
                  "Resources/bitmaps/", 2, "hl_init", 1200);
        return;
    }
    scratch_image.width = rec.width;
    scratch_image.height = rec.height;
    // The palette samples (of step 19) are taken before the texture is made
    // from the buffer, so that nothing the upload does to it can change
    // them; an image too small to hold them leaves the colours alone.
    sample_interface_colours(scratch_image.pixels, rec.width, rec.height);
    tman_create_from_buffer(1021, 0x200242, scratch_image.pixels, rec.width, rec.height, "user interface");
    tman_load(4, 1023, 0x200222, 2, bitmaps_folder + "def_file.png");
}

void choose_language()
{
    // The list holds the installed languages only: a stored language that
    // is not among them (its menus missing, the list empty or unreadable,
    // a damaged stored value) gives way to the first installed one.
    std::vector<int> langs = read_lang_list();
    bool listed = false;
    for (int l : langs)
        if (l == current_language) listed = true;
    if (listed && current_language >= 0) return;
    if (current_language >= 0 && current_language < language_count && !langs.empty()) {
        const std::string missing = language_not_installed_why(current_language);
        const std::string why = missing.empty() ? "not in the language list" : "not installed: " + missing;
        log_printf(2, "LANG", "The stored interface language %s is %s; using %s instead.",
                   lang_label(current_language).substr(1).c_str(), why.c_str(),
                   lang_label(langs[0]).substr(1).c_str());
    }
    if (langs.size() == 1 && langs[0] >= 0) {
        current_language = langs[0];
        return;
    }
    // Several to choose from: the chooser starts on the first.
    current_language = langs.empty() || langs[0] < 0 ? 0 : langs[0];
    alert_box(-1, "-", "-", "-", "-", 0, "hl_init", 1257);
}
}  // namespace

void sample_interface_colours(const unsigned char* rgba, int width, int height)
{
    if (width > 0 && height > 0 && static_cast<size_t>(width) * static_cast<size_t>(height) * 4 > 318716 + 2)
        sample_interface_colours_at(rgba);
}

bool register_install_list(const std::string& list_path, const std::string& root)
{
    {
        std::ifstream in(list_path, std::ios::binary);
        std::string line;
        while (in && std::getline(in, line)) {
            if (line.size() > 2047) line.resize(2047);
            size_t cut = line.find_first_of("\r\n");
            if (cut != std::string::npos) line.resize(cut);
            if (line == root) return true;
        }
    }
    // The user's data folder may not exist yet on a new account: make the
    // folders on the way, as the system would have them.
    for (size_t i = 1; i < list_path.size(); ++i)
        if (list_path[i] == '/') plat::make_dir(list_path.substr(0, i));
    std::ofstream out(list_path, std::ios::binary | std::ios::app);
    if (!out) return false;
    out << root << "\n";
    out.flush();
    return static_cast<bool>(out);
}

void write_log_header()
{
    log_stream << "log.txt for " << program_name << " 10.11r3 " << program_name << " " << build_number
               << " compiled on Oct 27 2012 20:14:48\n\n";
    log_stream << "This log file is generated automatically by Corvel applications and contains diagnostics about "
                  "your graphics hardware, installation, and any error conditions.\n"
               << "If you need to contact tech support or file a bug, please send us this file. NOTE: this file is "
                  "rewritten every time you start ANY of your Skyroot applications.\n\n"
               << "If you got a hard system crash and want to report this to Corvel, then be sure to send your "
                  "crash_report.txt file generated by the crash as well!\n\n";
    plat::os_version_info os = plat::os_version();
    log_stream << os.name << " " << os.major << "." << os.minor << " (build " << os.build << "/" << os.machine
               << ") " << os.version << "\n";
    log_stream << "This is a " << (os.is_64bit ? "64" : "32") << "-bit version of " << os.name << ".\n";
    log_stream << "CPU type: " << plat::processor_type() << "\n";
    plat::memory_status ms;
    if (plat::get_memory_status(&ms)) {
        log_stream << "Physical Memory (total for computer): " << ms.total_physical << "\n"
                   << "Maximum Virtual Memory (for Aviona only): " << ms.total_virtual << "\n";
    } else {
        log_stream << "Unable to get memory info.\n";
    }
    for (int i = 0; i < plat::processor_count(); ++i) {
        std::string name = plat::cpu_name(i);
        int mhz = plat::cpu_mhz(i);
        if (name.empty() && !mhz) continue;  // nothing known of this processor
        log_stream << "CPU " << i << ": ";
        if (!name.empty()) log_stream << name << " ";
        if (mhz) log_stream << " Speed (mhz): " << mhz;
        log_stream << "\n";
    }
    log_stream << "\nSkyroot folder:'" << root_folder << "', case sensitive=" << app_flags[flag_case_sensitive]
               << "\n\n";
    log_stream.flush();
    if (!cmdline_map.empty()) {
        const char* dashes = "-------------------------------------------------------------------";
        log_stream << dashes << "\n" << "Application was launched with the following command line options...\n";
        for (auto& kv : cmdline_map) {
            log_stream << "\t'" << kv.first;
            if (!kv.second.empty()) log_stream << "'='" << kv.second;
            log_stream << "'\n";
        }
        log_stream << dashes << "\n\n";
    }
}

float splash_progress(const char* status, const float* fraction)
{
    if (!app_flags[flag_switched]) return -1.0f;
    const window_record_t& wr = window_record;
    float ox = 0, oy = 0;
    if (wr.win_enum == -1) {
        OGL_back_tex_draw(0);
    } else {
        OGL_clear_window();
        ox = -wr.content_x;
        oy = -wr.content_y;
    }
    BTN_frame2(18, ox + 10, oy + 31, 560, 200, "", 1.0f);
    OGL_draw_string('=', ox + 22, oy + 210, version_short, 440, 0, 0, 1.0f);
    float f = fraction ? *fraction : g_splash_counter++ / 100.0f;
    if (f < 0.02f) f = 0.02f;
    if (f > 1.0f) f = 1.0f;
    float L = ox + 8, R = ox + 1016, y = oy + 15;
    BTN_frame1(5, (L + R) / 2, y, R - L, '=');
    float F = L + f * (R - L);
    BTN_frame1(6, (L + F) / 2, y, F - L, '=');
    OGL_swap_buffers();
    return f;
}

void splash_progress_restart() { g_splash_counter = 0; }

void ensure_min_display(int on)
{
    window_record_t& wr = window_record;
    int W = 0, H = 0, bits = 0, hz = 0;
    if (!on) {
        set_full_screen(0);
    } else {
        clamp_screen_to_monitors();
        get_monitor_mode(&W, &H, &bits, &hz);
        if (W < 1024 || H < 768) {
            wr.full_screen = 1;
            if (!(wr.full_w >= 1024 && wr.full_h >= 768)) {
                if (wr.full_w < 1024) wr.full_w = 1024;
                if (wr.full_h <= 768) wr.full_h = 768;
                wr.full_bits = bits;
                wr.full_refresh = hz;
            }
            set_full_screen(2);
        } else if (wr.full_screen) {
            set_full_screen(2);
        }
    }
    if (get_monitor_mode(nullptr, nullptr, &bits, nullptr)) wr.desktop_bits = bits;
}

void hl_init(int argc, const char* const* argv)
{
    app_install_hooks();

    // 1. The command line.
    std::string text;
    for (int i = 0; i < argc; ++i) {
        if (i) text += ' ';
        text += argv[i];
    }
    cmdline_parse(text);
    plat::install_quit_signals();
    plat::set_message_box_silent(is_test_mode());

    // 2. The root folder becomes the current folder.
    find_root_folder(root_folder, 0);
    if (!root_folder.empty()) plat::set_current_dir(root_folder);

    // 3. The log buffer and the emergency memory reserve.
    if (!crash_report_mode()) {
        log_buffer_init();
        memory_reserve_init();
    }

    // 4. The window system.  Its windows send their events to main_wnd_proc
    // (the "Skyroot" windows) through the frame loop; the hidden
    // "Skyroot_worker" windows get none.  A display that cannot be had shows
    // when the main window is made.
    plat::video_init();

    // 5. System information.
    set_map_granularity(plat::allocation_granularity());

    // 6. The paths of "Data.txt" and the log.
    std::string data_path = root_folder + "Data.txt";
    std::string log_path = root_folder + "Log.txt";
    if (cmdline_has("--log_path")) {
        log_path = cmdline_get("--log_path");
        std::printf("Log path changed to: %s\n", log_path.c_str());
        std::fflush(stdout);
    }

    // 7. Open them.
    if (!crash_report_mode()) {
        // Each starts as a new file of its own: whatever entry was under the
        // name (a link planted there, a file linked from elsewhere) is
        // replaced, never written through.
        // What earlier starts cut off left beside them is told once the log
        // is open.
        plat::leftover_sweep swept[2];
        plat::replace_with_empty_file(data_path, &swept[0]);
        plat::replace_with_empty_file(log_path, &swept[1]);
        if (!plat::is_symlink(data_path)) g_data_stream.open(data_path, std::ios::binary | std::ios::trunc);
        if (!plat::is_symlink(log_path)) log_stream.open(log_path, std::ios::binary | std::ios::trunc);
        log_file_path = log_path;
        log_leftover_sweep(data_path, swept[0]);
        log_leftover_sweep(log_path, swept[1]);
        g_data_stream << std::fixed;
        log_stream << std::fixed;
    }

    // 8. The updater's installation list.
    std::string folder;
    special_folder(5, folder);
    if (folder.empty()) {
        log_stream << "WARNING: I was unable to register this copy of Aviona; the Aviona updater may not be able to "
                      "find and update Aviona!  (I could not locate the user's preferences folder.)\n";
    } else {
        plat::make_dir(folder);
        std::string list = folder + "aviona_install_10.txt";
        if (!register_install_list(list, root_folder))
            log_stream << "WARNING: I could not write to the file " << list
                       << " to register this copy of Aviona for the Aviona updater.\n";
    }

    // 9. The log header.
    write_log_header();

    // 10. Threads, defaults the screen preferences may override, the language.
    init_main_thread();
    window_record.windowed_w = 1024;
    window_record.windowed_h = 768;
    render_options.texture_res = 5;
    pref_values.alias_req = 0;
    current_language = -1;
    current_language = pick_language();

    // 11. The screen preferences; the display at least 1024x768.
    if (!crash_report_mode()) prefs_exchange(pref_screen_file, 0);
    ensure_min_display(1);

    // 12. The main window and its OpenGL context.
    if (!create_gl_window(0)) {
        alert_box(0,
                  "I could not set up the graphics for Aviona! I hope your monitor is at 1024x768 or higher! It must "
                  "be!",
                  "You do not meet the system requirements or you do not have OpenGL drivers or you entered a bad "
                  "resolution in Aviona!",
                  "You need at least 256 meg of RAM, 16 meg of VRAM, and OpenGl drivers for your 3-D accelerator card!",
                  "If you reset the resolution, you can try launching Aviona again, since I am resetting Aviona to "
                  "default resolution now.",
                  2, "hl_init", 1111);
    }

    // 13. Window state, canvas view, capabilities, render options.
    gl_windows.second_monitor = pref_values.sec_mon_inuse;
    gl_window_state(1 + pref_values.sec_mon_inuse);
    OGL_set_ui_view(0);
    OGL_caps_init();
    render_options_init(render_options);
    tman_make_blank_gray();

    // 14. Worker threads and locks.
    if (crash_report_mode()) OGL_caps_no_threads();
    start_workers();
    if (!crash_report_mode()) {
        load_error_lock_init();
        obj_registry_lock_init();
        g_obj_registry_lock_made = true;
    }
    obj_state_template_init();

    // 15. The aircraft and flight-model slots.
    acf_slots.resize(20);
    flt_slots.resize(20);
    for (int i = 0; i < 20; ++i) {
        acf_slots[i].acf_reset_new(i);
        flt_slots[i].flt_reset(i);
    }

    // 16. Random numbers: seeded from the microseconds since the system
    // started, then a few drawn and dropped.
    unsigned seed = static_cast<unsigned>(static_cast<uint64_t>(plat::usec_clock()));
    hl_srand(seed);
    for (unsigned k = seed % 1000; k > 0; --k) hl_rand();

    // 17. Sine and cosine of whole degrees.
    const float to_rad = 1.0f / 57.2957763671875f;
    for (int d = 0; d <= 360; ++d) {
        sin_deg_table[d] = std::sin(static_cast<float>(d) * to_rad);
        cos_deg_table[d] = std::cos(static_cast<float>(d) * to_rad);
    }

    // 18. The interface textures.
    load_interface_textures();

    // 19. Interface colours, menu bar, the start window; the interface can draw.
    menu_bar::reset(1);
    switch_window(-1);
    OGL_set_ui_view(0);
    app_flags[flag_ui_ready] = 1;

    // 20. The interface language.
    choose_language();

    // 21. Registries, key bindings, interface text.
    splash_progress("Will init plugins.", nullptr);
    stat_registry_live();
    dev_actions_live();
    cmdline_drefs();
    key_bindings::read_write(0);
    load_language_text();
    splash_progress("Starting application.", nullptr);
    g_interface_reader.text_reader_close();
}

void hl_exit(int normal)
{
    if (normal && !is_test_mode()) {
        // The aircraft being edited is the one to reopen next time, when it
        // has a file of its own: a new aircraft's "Untitled.acf" may be
        // another aircraft's file, which the next start would take as its own.
        pref_values.acf_path_rel =
            !acf_slots.empty() && aircraft_has_own_file() ? acf_slots[0].acf_own_file.path : std::string();
        prefs_exchange(pref_screen_file, 1);
        prefs_exchange(pref_program_file, 1);
        key_bindings::read_write(1);
    }
    for (size_t i = 0; i < acf_slots.size(); ++i) acf_slots[i].acf_reset_new(static_cast<int>(i));
    if (normal) stop_threads();
    if (g_obj_registry_lock_made) {
        obj_registry_lock_free();
        g_obj_registry_lock_made = false;
    }
    // The instrument pictures go while their textures can still be deleted.
    inst_tex_cache_clear();
    // What the interface made for itself goes while the context it was made
    // in is current (a fatal alert may end the program from anywhere): the
    // skin images, the font pages and the texture of every fixed slot.
    if (main_gl_context() && plat::gl_current_context() == main_gl_context()) {
        interface_images_forget();
        light_queues_free();
        light_shader_free();
        light_table_free();
        OGL_font_free_all();
        tman_unload_fixed();
        tman_purge();
    }
    ensure_min_display(0);
    if (gl_window_state(-1) == 2) destroy_gl_window(1);
    destroy_gl_window(0);
    plat::video_quit();
    // Time-stamped lines still in the log buffer go out before the file
    // closes; the buffer goes with it (a line after this is written straight).
    log_flush();
    log_buffer_free();
    log_stream.close();
    g_data_stream.close();
}

int WinMain(void* instance, void* previous_instance, const std::string& command_line, int show_command)
{
    (void)instance;
    if (previous_instance) return 0;
    app_show_command = show_command;

    const char* argv[1] = {command_line.c_str()};
    hl_init(1, argv);

    load_lights_txt(bitmaps_folder + "world/lites/lights.txt");

    REN_condition_vars_init(g_condition_vars);
    set_obj_conditions(g_condition_vars, 0);

    // The defaults of the panel editor's and the preview's values, then the
    // program preferences.
    design_view_state_reset();
    prefs_read_program_file(window_record.client_w, window_record.client_h);

    load_datarefs_txt();
    load_commands_txt();

    // The last aircraft again, or a new one without an alert.
    // A stored path that cannot be reopened is dropped from the preferences.
    if (!reopen_last_aircraft(pref_values.acf_path_rel)) pref_values.acf_path_rel.clear();

    while (!app_flags[flag_quit]) main_loop_step();
    hl_exit(1);
    return 0;
}
