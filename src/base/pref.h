// Preferences: the screen set-up and the editors' state, kept between runs
// in small text files under "Output/preferences/".  One routine per file,
// prefs_exchange, names every remembered variable once and serves both
// directions.  The screen file carries a crash guard: while the program
// runs it ends with a line "UNSAFE", which a clean exit removes; a start
// that finds it falls back to a safe window.  "--pref:<tag>=<value>" beats
// the stored value for one run.
#pragma once

#include <map>
#include <string>

#include "base/file_ops.h"
#include "base/xmap.h"

// File codes of prefs_exchange.
enum {
    pref_screen_file = 10,       // "Aviona Screen Res.prf"
    pref_program_file = 11,      // "Frambeck.prf"
    pref_calibration_file = 12   // "Aviona Calibration.prf": binds no tag
};
constexpr int pref_version = 10;

// The file name of a code (10, 11 or 12), "" for any other.
std::string pref_file_name(int file);
// Reads (mode 0) or writes (mode 1) every tag of one preference file.
void prefs_exchange(int file, int mode);

// Start-up: sets the defaults of the panel editor's and the preview's
// values (w and h: the main window's client size), then reads the program
// file, which may override them.
void prefs_read_program_file(int w, int h);
// Those defaults alone, as a run without a program file has them.
void pref_program_defaults(int w, int h);
// Shut-down: writes the screen file and the program file.
void prefs_exchange_all_write();

// One open preference file.
struct pref_store {
    x_ofstream output;                          // open in write mode only
    int unsafe = 0;                             // read an "UNSAFE" not cleared by "AUTO_UPDATE"
    int mode = 0;                               // 0 read, 1 write
    std::map<std::string, std::string> values;  // read mode: tag -> value

    // Read mode loads the file into values and, with mark_unsafe, appends an
    // "UNSAFE" line to it; write mode opens the file and writes the header.
    pref_store(const std::string& path, int mode, int mark_unsafe);
    ~pref_store();  // write mode: closes the file (it replaces the old one only when every write succeeded)
    pref_store(const pref_store&) = delete;
    pref_store& operator=(const pref_store&) = delete;
};

// Each returns 1 when a value was read into the variable, 0 when nothing was
// read (always 0 in write mode).
int pref_exchange_int(pref_store& store, int& variable, const char* tag);
int pref_exchange_double(pref_store& store, double& variable, const char* tag);
int pref_exchange_float(pref_store& store, float& variable, const char* tag);
int pref_exchange_string(pref_store& store, const std::string& value, std::string& result, const char* tag);

// A plain text file with the common header (the key bindings use it).
struct pref_file {
    text_reader reader;  // read mode
    x_ofstream output;   // write mode
    int mode = 0;        // 0 read, 1 write
};
// Write mode: the result of ouf_open; read mode: the version found by
// check_file (0 when the file is missing or its header does not pass);
// versions ends with 0.  Any other mode: 0.
int pref_file_open(pref_file& file, int mode, const std::string& path, int header_type, const int* versions);
void pref_file_close(pref_file& file);

// Values of the preference files whose owning parts of the program do not
// keep them yet.  The window values live in window_record, the language in
// current_language and dump_untranslated; everything else is here, so that
// every tag of both files is read and written back.
struct pref_values_t {
    // Screen file: the other programs' window values pass through unchanged.
    int x_res_wind_VRX = 0, y_res_wind_VRX = 0, x_res_full_VRX = 0, y_res_full_VRX = 0;
    int x_res_wind_ALL = 0, y_res_wind_ALL = 0, x_res_full_ALL = 0, y_res_full_ALL = 0;
    int is_full_VRX = 0, bpp_full_VRX = 0, hz_full_VRX = 0;
    int is_full_ALL = 0, bpp_full_ALL = 0, hz_full_ALL = 0;
    int use_vsync1 = 0;   // swap interval of the main window
    int alias_req = 0;    // requested multisample level, 0 to 4
    int keylist_up = 1;
    int prefs_found = 0;  // written as 1
    int sec_mon_inuse = 0;

    // Program file.
    std::string message[4];
    std::string acf_path_rel;  // the aircraft being edited
    double dob_x = 0, dob_y = 0, dob_z = 0;  // preview offset
    float the = 0, psi = 0, phi = 0;         // preview angles, degrees
    int move_cons = 0;
    int draw_type = 7;  // preview drawing flags
    int show_panel = 1, show_pick_inst = 1, show_inst_prop = 1, show_inst_list = 1;
    int show_generics = 0, animate_insts = 0, show_inst_overlays = 1;
    float opacity = 1.0f;
    int show_errors = 0, show_hotspots = 0;
    int is_metric = 0;
    float split_left = 0, split_right = 0, split_rv = 0, split_lv = 0;
    int show_inst_desc = 1, show_inst_prev = 1;
};
extern pref_values_t pref_values;

// Set when the screen file read at start held an unanswered "UNSAFE": the
// last run did not end cleanly.  Stays for the run.
extern int pref_safe_window;
