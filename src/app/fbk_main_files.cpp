// The File menu's work on the edited aircraft (slot 0) and the edited weapon
// (weapon record acf_edited_weapon_slot of slot 0): New, Open, Save, Save
// As, the question that guards New, Open and Quit, new weapons and default
// bodies, and the walk that opens and saves again every aircraft under
// "Aircraft/".
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_read.h"
#include "base/alert.h"
#include "base/app_state.h"
#include "base/constants.h"
#include "app/fbk_main.h"
#include "base/file_ops.h"
#include "base/hl_math.h"
#include "base/hl_string.h"
#include "base/graphemes.h"
#include "base/localisation.h"
#include "base/log.h"
#include "app/main_loop.h"
#include "app/screen_text.h"
#include "acf/wepn.h"
#include "gui/butn.h"
#include "gui/opensave.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"
#include "paneledit/pnl_document.h"
#include "plane/plane_display.h"
#include "plane/preview.h"
#include "base/pref.h"
#include "design/design_update.h"
#include "design/page_weapon_geo.h"
#include "platform/plat.h"
#include "app/window_switch.h"
#include "ogl/OGL_cover.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_view.h"

const char* const new_aircraft_name = "Untitled.acf";

int (*save_changes_question)(const std::string& name) = save_changes_dialog;
int (*replace_file_question)(const std::string& name) = replace_file_dialog;
int (*changed_file_question)(const std::string& name) = changed_file_dialog;
int (*aircraft_path_dialog)(int window, std::string& path) = nullptr;

namespace {

constexpr float default_body_pi = 3.1415927410125732f;
constexpr int question_window = 995;

acf_struct& edited() { return acf_slots[0]; }

// Makes every missing folder level of a path's folder part below the root.
void make_folders_of(const std::string& path)
{
    std::string rel = path;
    if (!outside_path_usable(rel, nullptr)) return;
    for (size_t slash = rel.find('/'); slash != std::string::npos; slash = rel.find('/', slash + 1)) {
        const std::string folder = path_to_write(rel.substr(0, slash + 1));
        if (!plat::dir_exists(folder) && plat::make_dir(folder)) path_lookups_changed();
    }
}

// The file a save of the edited aircraft under path writes: its own file
// (the one it was read from or last saved to) under the name it has on
// disk, any other path with the aircraft's extension (with_saved_extension).
// The path holds fewer than hl_max_string characters.
std::string save_target(const std::string& path)
{
    std::string target = path;
    if (!edited().acf_own_file.is(path)) acf_force_extension(target);
    return target;
}

// The program's paths hold fewer than hl_max_string characters: an
// aircraft's path, and the path it is written under, must fit.
bool aircraft_path_fits(const std::string& path)
{
    return path.size() < hl_max_string && save_target(path).size() < hl_max_string;
}

// Tells the user that a path is too long to be taken; nothing was done.
// The path is counted as it would be written (its extension made ".acf"
// can make it longer than given): in bytes against the limit, and in the
// characters the user sees.
void refuse_long_aircraft_path(const std::string& path)
{
    std::string counted = path;
    if (path.size() < hl_max_string) {
        const std::string written = save_target(path);
        if (written.size() > path.size()) counted = written;
    }
    log_printf(2, "FILE", "Refused, the path takes more than %d bytes (%d): %s",
               static_cast<int>(hl_max_string - 1), static_cast<int>(counted.size()), path.c_str());
    const std::string most = fill_params3(translate("A path may take at most %1:most% bytes, the name written "
                                                    "included; this one holds %2:characters% characters in "
                                                    "%3:bytes% bytes."),
                                          std::to_string(hl_max_string - 1), std::to_string(grapheme_count(counted)),
                                          std::to_string(counted.size()));
    alert_box(0, translate("This path is too long!").c_str(), path.c_str(), most.c_str(),
              translate("Nothing was opened or saved: move the file to a folder nearer the Skyroot folder, or give "
                        "it a shorter name.")
                  .c_str(),
              1, "fbk_main", __LINE__);
}

// The dialog of the aircraft commands; a path too long to be taken is
// refused with an alert, as a cancelled dialog (the path as it was).
int run_aircraft_path_dialog(int window, std::string& path)
{
    std::string chosen = path;
    const int confirmed =
        aircraft_path_dialog ? aircraft_path_dialog(window, chosen) : opensave_modal(window, 2, chosen, 0);
    if (!confirmed) return 0;
    if (!aircraft_path_fits(chosen)) {
        refuse_long_aircraft_path(chosen);
        return 0;
    }
    path = chosen;
    return 1;
}

// The values of a new aircraft that the reset does not give.
void set_new_aircraft_values(acf_struct& a)
{
    a._max_ITT = 680;
    a._max_EGT = 1450;
    a._max_CHT = 500;
    a._max_oilT = 245;
    a._nom_oilP = 115;
    a._nom_fuelP = 30;
    a._EGT_is_C = 0;
    a._oilT_is_C = 0;
    a._ITT_is_C = 1;
    a._CHT_is_C = 1;
    a._snd_kias = 200;
    a._snd_rpm_prp = 2500;
    a._snd_rpm_eng = 2500;
    a._snd_N1 = 100;
    a._warn_stall = 1;
    a._asi_is_kts = 1;
    a._num_batteries = 1;
    a._num_generators = 1;
    a._num_inverters = 2;
}

void set_new_aircraft_values_2(acf_struct& a)
{
    for (float& v : a._cockpit_planned_vanish_y) v = 590;
    a._HUD_del_x = 240;
    a._HUD_del_y = 120;
    a._yawstring_x = 512;
    a._yawstring_y = 431;
    a._gear_pumps = 25;
    a._flap_pumps = 25;
    a._throt_time_prop = 0.5f;
    a._throt_time_jet = 0.5f;
    const float lite[3] = {0.8f, 0.2f, 0.2f};
    for (int i = 0; i < 3; ++i) {
        a._rgb_lite_front[i] = lite[i];
        a._rgb_lite_side[i] = lite[i];
    }
    a._stall_warn_aoa = 10;
    a._throt_max_fwd_nrm = 1;
    a._throt_max_fwd_emr = 1;
    a._throt_max_rev = 1;
    a._fuel_intro_time_prop = 5;
    a._fuel_intro_time_jet = 10;
    a._spool_time_jet = 10;
    a._starter_max_rpm_rat = 0.2f;
    a._starter_torque_rat = 0.25f;
    a._battery_watt_hr_max = 1000;
    a._camera_fov_zoom = 60;
    a._max_gen_amp0 = 60;
    a._max_bat_amp = 60;
    a._nom_bat_volt = 24;
    a._max_mach_eff = 0.8f;
    a._max_vac = 8;
    a._max_MP_limit = 29.92f;
    a._jato_sfc = 5;
    a._thrust_rev_dep_time = 1;
    a._rotor_mi_rat = 1;
    a._exhaust_rat = 1;
    a._idle_rat[0] = 1;
    a._idle_rat[1] = 1;
    a._num_buses = 2;
    a._vect_rate = 15;
    a._elev_trim_time = 20;
    a._ailn_trim_time = 20;
    a._rudd_trim_time = 20;
    a._roll_co = 0.025f;
    a._brake_co = 0.75f;
    a._flap_deftime = 5;
    a._flap_detents = 3;
    a._elev_dn_trim = 5;
    a._elev_up_trim = 10;
    a._ailn_dn_trim = 5;
    a._ailn_up_trim = 5;
    a._rudd_lf_trim = 5;
    a._rudd_rt_trim = 5;
    a._con_smooth = 1;
    a._load_alt_presel_on_alt_hit = 1;
    for (int leg = 0; leg < 3; ++leg) {
        a._gear[leg]._gear_type = 2;
        a._gear[leg]._cyc_time = 5;
    }
    a._m_max = 1;
    for (int i = 0; i < 50; ++i) {
        a._cus_rnd_lo_val[i] = 0;
        a._cus_rnd_hi_val[i] = 1;
        a._cus_rnd_lo_ang[i] = 0;
        a._cus_rnd_hi_ang[i] = 360;
    }
    a._has_com_radios = 1;
    a._has_TCAS = 1;
    a._speedbrake_size = 2;
    for (acf_door& d : a._sbrk) {
        const float corners[4][3] = {{-1, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {1, -1, 0}};
        float* targets[4] = {d._geo[0][0], d._geo[0][3], d._geo[3][3], d._geo[3][0]};
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 3; ++k) targets[c][k] = corners[c][k];
    }
    a._ASlo_ptch_rat = 1;
    a._ASlo_hdng_rat = 1;
    a._ASlo_roll_rat = 1;
    a._AShi_ptch_rat = 1;
    a._AShi_hdng_rat = 1;
    a._AShi_roll_rat = 1;
    for (acf_wing& w : a._wing) w._chord_piv = 0.25f;
}

// Reads slot 0 from its path and, when that worked, brings the display, the
// panel images and the preview along.
int read_edited_aircraft()
{
    // The aircraft goes by the name its file has on the disk (a path found
    // without regard to case), so that its saves, and what is written beside
    // it, go to the file read and its folder, never to a name-alike.  The
    // file's stamp is taken first: a change made while it is read shows.
    edited().acf_path = find_path_case(edited().acf_path);
    const std::string read = edited().acf_path;
    const plat::file_stamp stamp = plat::stamp_of(path_to_write(read));
    if (!acf_read_write(edited(), 0)) return 0;
    // A file read only in part is not the aircraft's own: a save over it
    // would lose what was not read, so Save asks for a name first.
    if (edited().acf_read_in_part)
        edited().acf_own_file.forget();
    else
        edited().acf_own_file.remember(read, stamp);
    rebuild_aircraft_display(1, 0, 0);
    reload_panel_textures();
    pnl_instruments_replaced();
    preview_show_cockpit_and_lights();
    return 1;
}

}  // namespace

void acf_struct::acf_file_name(std::string& out) const
{
    const size_t slash = acf_path.rfind('/');
    out = (slash == std::string::npos || slash == 0) ? acf_path : acf_path.substr(slash + 1);
}

void default_body(int part_index, acf_part& part, int is_weapon)
{
    part._part_cd = 0.075f;
    part._part_rad = 2.0f;
    int stations, points;
    if (is_weapon) {
        stations = 10;
        points = 18;
    } else if (part_index >= 0 && part_index <= 55) {
        stations = 2 * edited()._wing[part_index]._els;
        points = 14;
    } else if (part_index >= 85) {
        stations = 8;
        points = 10;
    } else {
        stations = 10;
        points = 18;
    }
    // The grid holds at most 20 stations.
    if (stations > 20) stations = 20;
    if (stations < 0) stations = 0;
    part._s_dim = stations;
    part._r_dim = points;

    const float r = part._part_rad;
    const int half = points / 2;
    for (int i = 0; i < stations; ++i) {
        for (int j = 0; j < points; ++j) {
            const int k = j < half ? j : j - 1;
            const float a = 2.0f * default_body_pi * static_cast<float>(k) / static_cast<float>(points - 2);
            part._geo_xyz[i][j][0] = r * std::sin(a);
            part._geo_xyz[i][j][1] = r * std::cos(a);
            part._geo_xyz[i][j][2] = static_cast<float>(i);
        }
    }
}

void reset_weapon_slot(int n)
{
    if (n < 0 || n >= acf_num_wpn_slots) return;
    weapon_slot_empty(n);
    wpn_struct& w = edited().wpn_slots[n];
    for (int fin = 0; fin < 4; ++fin)
        std::strncpy(w.weapon_fin_airfoil[fin], "NACA 0009 (symmetrical).afl", sizeof w.weapon_fin_airfoil[fin] - 1);
    default_body(n, w.weapon_body, 1);
}

void new_aircraft()
{
    acf_struct& a = edited();
    a.acf_path = new_aircraft_name;
    a.acf_own_file.forget();
    a.acf_read_in_part = false;
    a.acf_reset_new(0);

    a._tailnum[0] = 'N';
    for (int i = 1; i <= 3; ++i) a._tailnum[i] = BTN_char_of_index(rand_range(1, 10));
    for (int i = 4; i <= 5; ++i) a._tailnum[i] = BTN_char_of_index(rand_range(11, 36));
    a._tailnum[6] = 0;

    set_new_aircraft_values(a);
    a.acf_default_sfc(RCP_CRB);
    a.acf_default_sfc(JET_HIB);
    a.acf_default_sfc(ROC);
    set_new_aircraft_values_2(a);

    for (int i = 0; i < acf_num_part; ++i) default_body(i, a._part[i], 0);
    for (int n = 0; n < acf_num_wpn_slots; ++n) reset_weapon_slot(n);

    load_panel_background();
    pnl_instruments_replaced();
    a.acf_default_paint_coords(0);

    a._cgpt[0]._name = "empty craft";
    a._cgpt[1]._name = "fuel";
    for (int i = 2; i <= 7; ++i) a._cgpt[i]._name = "payload " + std::to_string(i - 1);

    a._wing_frac_mass = 0.25f;
    a._wing_mid_dihed_per_g = 1;
    a._wing_damp_rat = 1;

    // The preview's view of the new aircraft; the program preferences keep it.
    pref_values.dob_x = 0;
    pref_values.dob_y = 0;
    pref_values.dob_z = -10;
    pref_values.phi = -30;
    pref_values.the = 0;
    pref_values.psi = 250;

    rebuild_aircraft_display(1, 0, 0);
    // Commands act between frames: the aircraft is complete, and at rest on
    // its gear, before the first one can save it.
    design_settle_aircraft(a);
}

namespace {
// The alert of a file that could not be read.  The reader says why when it
// can (a file cut short); else the version is the likely cause.
void tell_not_opened(const std::string& path, const std::string& refused_why)
{
    const std::string why = refused_why.empty() ? "Perhaps it is an old version?" : refused_why;
    alert_box(0, "I could not open this airplane!", path.c_str(), why.c_str(), "", 1, "fbk_main", 292);
}
}  // namespace

int open_aircraft(int alert_on_failure)
{
    if (read_edited_aircraft()) {
        // The steps after the read may change the panel's instruments, from
        // which derived flags follow.
        design_settle_aircraft(edited());
        return 1;
    }
    // The file that failed is never written back: the edited aircraft
    // becomes a new one, so a later save cannot replace what could not be
    // read with an empty aircraft.  New leaves the changed mark alone.
    const std::string path = edited().acf_path;
    const std::string refused_why = edited().acf_refused_why;
    new_aircraft();
    if (alert_on_failure) tell_not_opened(path, refused_why);
    return 0;
}

int reopen_last_aircraft(const std::string& stored)
{
    if (stored.empty()) {
        new_aircraft();
        return 0;
    }
    std::string path = stored;
    std::string why;
    bool refused = false;  // a file that was there but could not be read
    std::string refused_why;
    if (outside_path_usable(path, &why)) {
        const std::string system = path_to_system(path);
        if (plat::file_exists(system)) {
            edited().acf_path = path;
            if (read_edited_aircraft()) {
                // At rest as Open leaves it: a save before the first frame
                // writes what a later one writes.
                design_settle_aircraft(edited());
                return 1;
            }
            refused = true;
            refused_why = edited().acf_refused_why;
            why = plat::file_size(system) == 0 ? "is empty"
                                               : "is not an aircraft file that this program reads (or is damaged)";
        } else if (plat::entry_exists(system)) {
            why = "is not a regular file";
        } else {
            why = "does not exist";
        }
    }
    log_stream << "WARNING: the aircraft to reopen, \"" << stored << "\", " << why
               << "; a new aircraft is made instead.\n";
    log_stream.flush();
    new_aircraft();
    // The user is told as File > Open tells it, or why the path was passed
    // over; start-up calls this once the interface can draw.
    if (refused) {
        tell_not_opened(path, refused_why);
    } else {
        const std::string line = fill_params1(translate("It %1:reason%, so a new aircraft was made instead."), why);
        alert_box(0, translate("I could not reopen the aircraft you had open last!").c_str(), stored.c_str(),
                  line.c_str(), "", 1, "fbk_main", __LINE__);
    }
    return 0;
}


void acf_force_extension(std::string& path)
{
    check_str_len(path.c_str());
    path = with_saved_extension(path, ".acf");
}

int save_aircraft()
{
    acf_struct& a = edited();
    if (!aircraft_path_fits(a.acf_path)) {
        refuse_long_aircraft_path(a.acf_path);
        return 0;
    }
    // The aircraft's own file is written under its own name; any other
    // path gets the ".acf" extension.
    const std::string target = save_target(a.acf_path);
    // Another program's save (or a second copy of this one) since the read
    // is not replaced without a question; a file reached through a folder
    // that is no longer the one read from is written only under a name
    // chosen in the Save dialog.
    switch (a.acf_own_file.ask_user_about_change(target, "aircraft")) {
    case own_file_keep: return 0;
    case own_file_choose_name: return save_aircraft_as();
    default: break;
    }
    a.acf_path = target;
    if (!acf_read_write(a, 1)) return 0;
    a.acf_own_file.remember(a.acf_path);
    return 1;
}

bool aircraft_has_own_file()
{
    const acf_struct& a = edited();
    return aircraft_path_fits(a.acf_path) && a.acf_own_file.is(save_target(a.acf_path));
}

bool aircraft_folder_moved_told()
{
    const acf_struct& a = edited();
    own_file_record::moved_folder moved;
    if (!aircraft_path_fits(a.acf_path) || !a.acf_own_file.folder_moved(save_target(a.acf_path), &moved))
        return false;
    const std::string where =
        !moved.is_link ? fill_params1(translate("%1:folder% has since been replaced by another folder."), moved.folder)
        : moved.leads_to.empty()
            ? fill_params1(translate("%1:folder% is now a link that leads nowhere."), moved.folder)
            : fill_params2(translate("%1:folder% is now a link to %2:place%."), moved.folder, moved.leads_to);
    log_printf(2, "FILE", "Nothing written beside the aircraft, its folder is not the one it was read from: %s",
               where.c_str());
    alert_box(alert_return_here(), translate("The aircraft's folder is no longer the one it was opened from!").c_str(),
              where.c_str(),
              translate("Nothing was written there. Save the aircraft with Save As where you want it, then try "
                        "again.")
                  .c_str(),
              "", 1, "fbk_main", __LINE__);
    return true;
}

int save_edited_aircraft()
{
    // An aircraft without a file of its own is named first: its path
    // ("Untitled.acf", or the file a failed Open left behind) may be
    // another aircraft's file.
    if (!aircraft_has_own_file()) return save_aircraft_as();
    return save_aircraft();
}

int choose_aircraft_path(int window)
{
    // The dialog edits a copy: a cancelled dialog leaves the path as it was.
    std::string path = edited().acf_path;
    if (!run_aircraft_path_dialog(window, path)) return 0;
    edited().acf_path = path;
    return 1;
}

int save_aircraft_as()
{
    acf_struct& a = edited();
    // The Save dialog asks before it replaces a file already there.
    std::string path = a.acf_path;
    if (!opensave_save_modal(ftype_aircraft, path, run_aircraft_path_dialog, &a.acf_own_file)) return 0;
    // The folders of the chosen path are made; a save that fails leaves the
    // aircraft under the path it had.
    make_folders_of(path);
    const std::string before = a.acf_path;
    const own_file_record own_before = a.acf_own_file;
    // The own file's name, leading now into another folder than the one
    // read from: the user chose it here (and said whether what is there
    // goes), so it is written as any name chosen is, never asked about
    // again as the own file.
    if (a.acf_own_file.folder_moved(save_target(path))) a.acf_own_file.forget();
    a.acf_path = path;
    if (save_aircraft()) return 1;
    a.acf_path = before;
    a.acf_own_file = own_before;
    return 0;
}

int ask_save_aircraft()
{
    if (!edited().is_modified) return 1;
    switch (save_changes_question(edited().acf_path)) {
    case save_answer_save: return save_edited_aircraft() ? 1 : 0;
    case save_answer_dont_save: return 1;
    default: return 0;
    }
}

std::string weapon_question_name()
{
    // A weapon without a file goes by what the Weapon Geo window's button
    // makes of it: a new weapon.
    return edited_weapon_file.path.empty() ? translate("New Weapon") : edited_weapon_file.path;
}

int ask_save_weapon()
{
    const wpn_struct* w = edited().edited_weapon();
    if (!w || !w->weapon_is_modified) return 1;
    switch (save_changes_question(weapon_question_name())) {
    case save_answer_save:
        // A weapon without a file of its own is named first, as an aircraft
        // without one is; a cancelled dialog stops the command.
        if (edited_weapon_file.path.empty()) return save_edited_weapon_as();
        // Only a weapon that reached its file lets the command go on; a
        // failed write keeps the weapon and stops the command.
        // The user who keeps a file changed on the disk stops the command
        // as a cancelled dialog does.
        switch (save_edited_weapon()) {
        case weapon_save_written: return 1;
        case weapon_save_kept: return 0;
        default: break;
        }
        log_printf(3, "FILE", "The weapon \"%s\" was not saved; the command stops.", edited_weapon_file.path.c_str());
        alert_box(0, "I could not save the weapon!", edited_weapon_file.path.c_str(),
                  "Your changes to the weapon are kept, and nothing else was done.", "", 1, "fbk_main", __LINE__);
        return 0;
    case save_answer_dont_save: return 1;
    default: return 0;
    }
}

bool has_unsaved_changes()
{
    if (acf_slots.empty()) return false;
    const wpn_struct* w = edited().edited_weapon();
    return edited().is_modified || (w && w->weapon_is_modified);
}

int ask_save_both()
{
    if (!ask_save_aircraft()) return 0;
    return ask_save_weapon();
}

namespace {
// The name the question now asked was shown shortened for, which the log
// then had whole: the question is drawn each frame it is up and its name
// logged once.  Each question asked begins without it.
std::string g_shortened_name_logged;

// The question's text, from its top left corner down, wrapped at the
// window's width less 20 points each side, its rows laid out as the
// alert's are; the rows stand above the buttons (Save or Replace at y 60,
// the others at 25): a text longer than the window has room for makes the
// window higher.  A name too long even for a window as high as the client
// is shown shortened, the folder it starts in and the file's name kept,
// and is logged whole.  Clears the window and draws its frame first.
void question_text(const std::string& before, const std::string& name, const std::string& after)
{
    // The top row 40 points below the window's top, the lowest at y 80 or
    // higher, clear of the top button's box (51 to 69).
    constexpr float top_row = 40, lowest_row = 80;
    const float wrap = window_record.content_w - 40;
    const auto lay_out = [&](const std::string& shown) { return lay_out_screen_rows({{before + shown + after, top_row}}, wrap); };
    const auto height_for = [&](const screen_rows& rows) { return std::max(rows.lowest, top_row) + lowest_row; };
    const float most = std::max(window_height_most(), window_record.content_h);
    std::string shown = name;
    screen_rows rows = lay_out(name);
    if (height_for(rows) > most) {
        shown = shorten_path_to_fit(name, [&](const std::string& s) { return height_for(lay_out(s)) <= most; });
        rows = lay_out(shown);
        if (g_shortened_name_logged != name) {
            g_shortened_name_logged = name;
            log_printf(2, "FILE", "The question names a path too long for its window, shown as \"%s\": %s",
                       shown.c_str(), name.c_str());
        }
    }
    grow_window_height(height_for(rows));
    const float w = window_record.content_w, h = window_record.content_h;
    BTN_clear_window(1);
    BTN_window_frame(1, 24);
    for (size_t r = 0; r < rows.rows.size(); ++r)
        OGL_draw_string(52, 20, h - rows.from_top[r], rows.rows[r], 0, 0, 0, 1.0f, rows.direction[r]);
    if (BTN_trace.on)
        BTN_trace_add("label", 20, h - top_row, w - 40, 0, 0, 0, 0, 0, before + shown + after, nullptr);
}
}  // namespace

int save_changes_pass(const std::string& name)
{
    question_text(translate("Save changes to "), name, " " + translate("first?"));

    const float w = window_record.content_w;
    const std::string save = translate("Save");
    const std::string dont_save = translate("Don't Save");
    const std::string cancel = translate("Cancel");
    int answer = 0;
    if (BTN_button(20 + OGL_string_width(save) / 2, 60, 0, 0, 0, save, "-")) answer = save_answer_save;
    if (BTN_button(20 + OGL_string_width(dont_save) / 2, 25, 0, 0, 0, dont_save, "-")) answer = save_answer_dont_save;
    if (BTN_button(w - 20 - OGL_string_width(cancel) / 2, 25, 0, 0, 0, cancel, "-")) answer = save_answer_cancel;
    if (!answer && app_flags[flag_cancel]) answer = save_answer_cancel;
    return answer;
}

namespace {
// Runs the question window, a pass a frame, until a pass gives an answer
// (then back to the window that asked: the main window, or the Weapon Geo
// window whose file buttons ask) or the window is left some other way
// (`none`).  The question's frames draw the whole window, whatever the
// frame that asks it promised to cover.
int ask_in_question_window(int (*pass)(const std::string&), const std::string& name, int none)
{
    OGL_nested_frame nested;
    modal_screen_scope modal;
    g_shortened_name_logged.clear();
    const int asker = window_record.win_enum == question_window ? 0 : window_record.win_enum;
    switch_window(question_window);
    if (window_record.win_enum != question_window) return none;
    while (window_record.win_enum == question_window) {
        // A close request ends the question as its Cancel would.
        if (modal_screen_must_end()) {
            switch_window(asker);
            return none;
        }
        const int answer = pass(name);
        if (answer) {
            // The key that answered is used up with the answer (the click is
            // forgotten by the switch): what the answer brings next, another
            // question, an alert or the save dialog, waits for its own.
            app_flags[flag_accept] = app_flags[flag_cancel] = 0;
            switch_window(asker);
            return answer;
        }
        main_loop_step();
    }
    return none;
}
}  // namespace

int save_changes_dialog(const std::string& name)
{
    return ask_in_question_window(save_changes_pass, name, save_answer_cancel);
}

namespace {
// The replace question names a link as a link: the file saved takes its
// place, and what it leads to (if anything) is left as it is.  Only a
// document's own file read through that same link (still leading where
// it led) is written where it leads, and is asked about as a file.
bool g_replacing_link = false;

// The own file's name whose folder is no longer the one read from is asked
// about with where the folder's name leads now; only the Save dialog may
// then write under it.
bool g_folder_moved = false;
own_file_record::moved_folder g_moved;

bool is_foreign_link(const std::string& name)
{
    if (save_target_at(name) != save_at_link) return false;
    return acf_slots.empty() ||
           (!edited().acf_own_file.reads_through_link(name) && !edited_weapon_file.reads_through_link(name));
}
}  // namespace

int replace_file_pass(const std::string& name)
{
    question_text("", name,
                  " " + translate(g_replacing_link ? "is a link. Do you want to replace the link itself?"
                                                   : "already exists. Do you want to replace it?"));

    const std::string replace = translate("Replace");
    const std::string keep = translate("Don't Replace");
    int answer = 0;
    if (BTN_button(20 + OGL_string_width(replace) / 2, 60, 0, 0, 0, replace, "-")) answer = replace_answer_replace;
    if (BTN_button(20 + OGL_string_width(keep) / 2, 25, 0, 0, 0, keep, "-")) answer = replace_answer_keep;
    if (!answer && app_flags[flag_cancel]) answer = replace_answer_keep;
    return answer;
}

int replace_file_dialog(const std::string& name)
{
    g_replacing_link = is_foreign_link(name);
    return ask_in_question_window(replace_file_pass, name, replace_answer_keep);
}

namespace {
// The two buttons of a question about the own file: the one that acts,
// with its answer, at the left, Cancel (or Escape) at the right.
int act_or_cancel(const std::string& act, int act_answer)
{
    const float w = window_record.content_w;
    const std::string cancel = translate("Cancel");
    int answer = 0;
    if (BTN_button(20 + OGL_string_width(act) / 2, 60, 0, 0, 0, act, "-")) answer = act_answer;
    if (BTN_button(w - 20 - OGL_string_width(cancel) / 2, 25, 0, 0, 0, cancel, "-")) answer = replace_answer_keep;
    if (!answer && app_flags[flag_cancel]) answer = replace_answer_keep;
    return answer;
}

// The question about an own file whose folder moved: says which folder,
// where its name leads now, that nothing was written, and offers the Save
// dialog or Cancel.
int moved_folder_pass(const std::string& name)
{
    const std::string why =
        !g_moved.is_link ? fill_params1(translate("was opened from the folder %1:folder%, which has since been "
                                                  "replaced by another folder."),
                                        g_moved.folder)
        : g_moved.leads_to.empty()
            ? fill_params1(translate("was opened from the folder %1:folder%, which is now a link that leads nowhere."),
                           g_moved.folder)
            : fill_params2(translate("was opened from the folder %1:folder%, which is now a link to %2:place%."),
                           g_moved.folder, g_moved.leads_to);
    question_text("", name,
                  " " + why + " " +
                      translate("Saving under this name would write into a folder it was not opened from, so "
                                "nothing was written. Do you want to choose where to save it?"));
    return act_or_cancel(translate("Save As..."), replace_answer_choose_name);
}
}  // namespace

int changed_file_pass(const std::string& name)
{
    if (g_folder_moved) return moved_folder_pass(name);
    // The own file's name that now holds a link it was not read through is
    // asked about as that link: Replace puts the file saved in its place.
    question_text("", name,
                  " " + translate(g_replacing_link
                                      ? "is a link. Do you want to replace the link itself?"
                                      : "was changed on the disk since it was opened or saved here. Do you want to "
                                        "replace it?"));
    return act_or_cancel(translate("Replace"), replace_answer_replace);
}

int changed_file_dialog(const std::string& name)
{
    g_replacing_link = is_foreign_link(name);
    g_moved = own_file_record::moved_folder();
    g_folder_moved = !acf_slots.empty() && (edited().acf_own_file.folder_moved(name, &g_moved) ||
                                             edited_weapon_file.folder_moved(name, &g_moved));
    const int answer = ask_in_question_window(changed_file_pass, name, replace_answer_keep);
    g_folder_moved = false;
    return answer;
}

namespace {
// Why the walk leaves a file as it is, for the log line that names it.
void leave_as_it_was(const std::string& path, const char* why, std::vector<std::string>& skipped)
{
    log_printf(2, "FILE", "Not saved again, %s: %s", why, path.c_str());
    skipped.push_back(path);
}

// An entry of a folder that the walk takes.
struct walk_entry {
    std::string name;
    bool folder;
};

// What the walk takes in a folder, in name order: its aircraft files, and
// every folder whatever its name (a folder named "x.acf" is walked, not
// read) but those no listing of aircraft shows.  A scenery or library
// package gives nothing, as in a listing of aircraft.
std::vector<walk_entry> walk_entries(const std::string& folder)
{
    std::vector<std::string> names;
    std::vector<int> kinds;
    list_directory(folder, ftype_any, names, kinds);
    std::vector<walk_entry> taken;
    for (size_t i = 0; i < names.size(); ++i) {
        const bool is_folder = kinds[i] == 1;
        int kind = kinds[i];
        if (classify_browse_file(folder, names[i], ftype_aircraft, kind) == 2) return {};
        if (is_folder ? folder_name_is_browsed(names[i]) : kind == ftype_aircraft)
            taken.push_back({names[i], is_folder});
    }
    return taken;
}

// What the walk keeps as it goes: the files it did not save again (each
// with its reason in the log), the folders walked so far as the disk knows
// them, and whether it was stopped by a request to quit.
struct walk_state {
    std::vector<std::string> skipped;
    std::set<std::string> walked;
    bool stopped = false;
};

// The walk under one folder.  A close request or a termination signal
// stops it between two files: the file being saved is finished, and every
// entry after it (a folder as a whole) is named in the log as not walked.
void resave_tree_under(const std::string& folder, walk_state& walk)
{
    // A folder reached again through a link (one that leads back up the
    // tree) is walked once: the walk would go round and round.
    const std::string real = plat::real_path(path_to_system(folder));
    if (!real.empty() && !walk.walked.insert(real).second) {
        log_printf(2, "FILE", "Not walked again, a link leads to a folder walked already: %s", folder.c_str());
        return;
    }
    for (const walk_entry& entry : walk_entries(folder)) {
        const std::string path = folder + entry.name + (entry.folder ? "/" : "");
        if (!walk.stopped && modal_screen_must_end()) {
            walk.stopped = true;
            log_printf(2, "FILE", "Update All stops here, the program is asked to quit.");
        }
        if (walk.stopped) {
            log_printf(2, "FILE", "Not walked, Update All was stopped: %s", path.c_str());
            continue;
        }
        if (entry.folder) {
            resave_tree_under(path, walk);
            continue;
        }
        acf_struct& a = edited();
        // The program's paths hold fewer than hl_max_string bytes: a longer
        // one would end the program where the aircraft's own paths are made.
        if (!aircraft_path_fits(path)) {
            const std::string why = "its path takes more than " + std::to_string(hl_max_string - 1) + " bytes";
            leave_as_it_was(path, why.c_str(), walk.skipped);
            continue;
        }
        a.acf_path = path;
        // A file that could not be read, or was read only in part, is left
        // as it is: a save would write a new aircraft, or only what was
        // read, over it.
        if (!open_aircraft(0)) {
            leave_as_it_was(path, "it could not be read", walk.skipped);
            continue;
        }
        if (a.acf_read_in_part) {
            leave_as_it_was(path, "it is damaged and was read only in part", walk.skipped);
            continue;
        }
        for (acf_gear& g : a._gear) g._stat_def = 0;
        for (int frame = 0; frame < 20; ++frame) main_loop_step();
        // The aircraft read is saved back into the file it was read from
        // (its own file, under its name as it is on disk).  A save that
        // fails keeps the file as it was (the file layer's alert, answered
        // and logged, says why).
        if (!save_aircraft())
            leave_as_it_was(path,
                            plat::file_write_refusal(path_to_write(path)) != 0
                                ? "it is read-only"
                                : "writing it failed (the alert logged before this line says why)",
                            walk.skipped);
    }
}
}  // namespace

void resave_aircraft_tree(const std::string& folder)
{
    // The resaves run frames of their own inside the frame of the command
    // that called: the caller's frame is set aside while they run.
    OGL_nested_frame nested;
    // Its frames run no command and no menu item beneath the walk; a close
    // request waits for it to stop.
    modal_screen_scope modal;
    walk_state walk;
    {
        // Each damaged file is named in the log as it is read; the user is
        // told of them all once, at the end.
        acf_damage_alert_scope quiet(false);
        resave_tree_under(folder, walk);
    }
    if (walk.skipped.empty()) return;
    // A walk stopped to quit tells no one at its end: the log has every
    // file left and why.
    if (walk.stopped) {
        log_printf(2, "FILE", "Update All was stopped; %d aircraft files walked were not saved again (named above).",
                   static_cast<int>(walk.skipped.size()));
        return;
    }
    // Every file left is named, one to a row; the alert screen shows as
    // many whole names as a window as tall as the screen holds and says how
    // many more there are (the log keeps the whole list either way).
    const std::vector<std::string>& skipped = walk.skipped;
    const std::string names = list_of(skipped);
    const std::string count = skipped.size() == 1 ? std::string("One aircraft file was")
                                                  : std::to_string(skipped.size()) + " aircraft files were";
    const std::string line1 = count + " not saved again!";
    alert_box(0, line1.c_str(), names.c_str(),
              "They are damaged, could not be read or could not be written, so they were left as they were.",
              "The log names each file and what is wrong with it. Open one to see what can be read.", 1, "fbk_main",
              __LINE__);
}

void resave_all_aircraft() { resave_aircraft_tree(aircraft_folder); }
