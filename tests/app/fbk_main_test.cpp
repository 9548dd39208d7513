// The File menu's commands, the question before New, Open and Quit, the menu
// command dispatcher and integers as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include <cmath>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/acf_v9.h"
#include "acf/veh_planes_read.h"
#include "acf/wepn.h"
#include "acf/flt_struct.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/localisation.h"
#include "base/log.h"
#include "app/fbk_main.h"
#include "app/main_loop.h"
#include "base/pref.h"
#include "design/design_frame.h"
#include "design/design_update.h"
#include "design/page_weapon_geo.h"
#include "gui/opensave.h"
#include "ogl/OGL_cover.h"
#include "plane/obj8_export.h"
#include "support/old_aircraft_file.h"
#include "support/test_support.h"

namespace {

// Twenty fresh aircraft and flight-model slots, a root folder and log file
// of its own, a question screen whose answers the test gives, and the
// program-wide state put back afterwards.
class file_commands : public root_folder_test {
protected:
    void SetUp() override
    {
        fresh_aircraft_slots();
        root_folder_test::SetUp();
        saved_window = window_record;
        saved_prefs = pref_values;
        saved_question = save_changes_question;
        save_changes_question = scripted_question;
        saved_replace = replace_file_question;
        replace_file_question = scripted_replace;
        saved_dialog = aircraft_path_dialog;
        aircraft_path_dialog = scripted_dialog;
        answers.clear();
        asked.clear();
        dialog_answers.clear();
        dialog_shown.clear();
        replace_answers.clear();
        replace_asked.clear();
        app_flags[flag_quit] = 0;
        // Alerts are logged only.
        cmdline_map["--fps_test"] = "";
        // Frames draw the design window's background and title.
        for (const char* font : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSansMono.ttf"})
            dir.write(font, read_file(std::string(FRAMBECK_ROOT_DIR) + "/" + font));
        gl = std::make_unique<frame_gl_context>();
        ASSERT_TRUE(gl->ok());
    }
    void TearDown() override
    {
        cmdline_map.erase("--fps_test");
        gl.reset();
        root_folder_test::TearDown();
        save_changes_question = saved_question;
        replace_file_question = saved_replace;
        aircraft_path_dialog = saved_dialog;
        window_record = saved_window;
        pref_values = saved_prefs;
        edited_weapon_file.forget();
        app_flags[flag_quit] = 0;
        app_flags[flag_cancel] = 0;
        acf_slots.clear();
        flt_slots.clear();
    }

    // A new aircraft saved as rel in a folder of its own (made by a file
    // beside it): the bytes the program wrote.
    void save_new_aircraft(const std::string& rel, std::string& bytes)
    {
        new_aircraft();
        acf_slots[0].acf_update_derived();
        acf_slots[0].acf_path = rel;
        dir.write(rel.substr(0, rel.rfind('/') + 1) + "keep", "");
        ASSERT_EQ(save_aircraft(), 1);
        bytes = read_file(dir.path() + rel);
    }

    // Another file renamed over the one at full, with the same bytes and
    // time: only which file it is differs (a second writer's save).
    static void replace_by_a_copy(const std::string& full)
    {
        std::filesystem::copy_file(full, full + ".copy");
        std::filesystem::last_write_time(full + ".copy", std::filesystem::last_write_time(full));
        std::filesystem::rename(full + ".copy", full);
    }

    // Bytes with LF line ends in place of CR LF: an aircraft that a save
    // writes again (with CR LF) shows it was written.
    static std::string lf_line_ends(const std::string& bytes)
    {
        std::string lf;
        for (char ch : bytes)
            if (ch != '\r') lf += ch;
        return lf;
    }

    static int scripted_question(const std::string& name)
    {
        asked.push_back(name);
        if (answers.empty()) return save_answer_cancel;
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }

    // The file dialog: each use records the window and the path it was
    // opened on and gives the next scripted path ("" cancels, as does an
    // empty script).
    static int scripted_dialog(int window, std::string& path)
    {
        dialog_shown.push_back(std::to_string(window) + " " + path);
        if (dialog_answers.empty()) return 0;
        const std::string a = dialog_answers.front();
        dialog_answers.erase(dialog_answers.begin());
        if (a.empty()) return 0;
        path = a;
        return 1;
    }
    static int scripted_replace(const std::string& name)
    {
        replace_asked.push_back(name);
        if (replace_answers.empty()) return replace_answer_keep;
        const int a = replace_answers.front();
        replace_answers.erase(replace_answers.begin());
        return a;
    }

    static std::vector<int> answers;
    static std::vector<std::string> asked;
    static std::vector<std::string> dialog_answers, dialog_shown;
    static std::vector<int> replace_answers;
    static std::vector<std::string> replace_asked;
    std::unique_ptr<frame_gl_context> gl;
    window_record_t saved_window;
    pref_values_t saved_prefs;
    int (*saved_question)(const std::string&) = nullptr;
    int (*saved_replace)(const std::string&) = nullptr;
    int (*saved_dialog)(int, std::string&) = nullptr;
};
// The lines around the first difference of two texts.
std::string first_difference(const std::string& a, const std::string& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const size_t from = a.rfind('\n', i) == std::string::npos ? 0 : a.rfind('\n', i);
    return "first difference at byte " + std::to_string(i) + ":\n" + a.substr(from, 120) + "\n--- against ---\n" +
           b.substr(from, 120);
}

// An old binary aircraft as real ones come: standing on tricycle gear whose
// springs, damping and load fractions the file holds from the old program
// (not what this program derives), an attitude off its rest, and a
// fixed-pitch propeller whose blade keeps an old pitch of 15 degrees.
std::string old_aircraft_on_gear(int version)
{
    using namespace old_aircraft;
    v9_file f(version);
    const auto at = [](const char* name) {
        const int o = acf_v9_field_offset(name);
        EXPECT_GE(o, 0) << name;
        return static_cast<size_t>(std::max(o, 0));
    };
    put_s(f.fixed, at("_tailnum"), "N900OL");
    put_i(f.fixed, at("_gear_EQ"), 1);
    put_f(f.fixed, at("_m_empty"), 1500);
    put_f(f.fixed, at("_m_max"), 2450);
    put_f(f.fixed, at("_cgY"), 0.5f);
    put_f(f.fixed, at("_cgZ"), 1.0f);
    put_f(f.fixed, at("_size_z"), 26);
    put_f(f.fixed, at("_size_tot"), 30);
    put_f(f.fixed, at("_h_eqlbm"), 3.7f);
    put_f(f.fixed, at("_the_eqlbm"), 2.5f);
    put_i(f.fixed, at("_num_engn"), 1);
    put_i(f.fixed, at("_num_prop"), 1);
    put_f(f.engines[0], 20, 2);       // _num_blades
    put_f(f.engines[0], 28, 1);       // _prop_gear_rat
    put_f(f.engines[0], 40, 15);      // _min_pitch
    put_f(f.engines[0], 44, 15);      // _max_pitch
    put_f(f.engines[0], 48, 2500);    // _des_rpm_prp
    put_f(f.engines[0], 56, 105);     // _des_kts_acf
    put_i(f.wings[0], 172, 10);       // _els
    for (int e = 0; e < 10; ++e) put_f(f.wings[0], 372 + 4 * e, 15);  // _incidence
    // Nose wheel, two main wheels: type, spring, damping, leg, cycle time,
    // tire radius, then x, y, z of the attachment.
    const float legs[3][4] = {{0, -1.0f, -5.5f, 0.4f}, {-4.5f, -1.2f, 2.5f, 0.6f}, {4.5f, -1.2f, 2.5f, 0.6f}};
    for (int g = 0; g < 3; ++g) {
        put_i(f.gear[g], 0, 2);
        put_f(f.gear[g], 8, 777);
        put_f(f.gear[g], 12, 77);
        put_f(f.gear[g], 16, 3.0f);
        put_f(f.gear[g], 20, 5);
        put_f(f.gear[g], 24, 0.5f);   // _dep_rat
        put_f(f.gear[g], 36, legs[g][3]);
        put_f(f.gear[g], 48, legs[g][0]);
        put_f(f.gear[g], 68, legs[g][1]);
        put_f(f.gear[g], 88, legs[g][2]);
    }
    return f.file(false);
}

std::vector<int> file_commands::answers;
std::vector<std::string> file_commands::asked;
std::vector<std::string> file_commands::dialog_answers;
std::vector<std::string> file_commands::dialog_shown;
std::vector<int> file_commands::replace_answers;
std::vector<std::string> file_commands::replace_asked;

}  // namespace

TEST(int_to_text, widths_modes_and_signs)
{
    struct {
        int value, width, mode, force_minus;
        const char* text;
    } cases[] = {
        {42, 5, 0, 0, "42"},
        {42, 5, 1, 0, "00042"},
        {42, 5, 2, 0, "   42"},
        {42, 5, 3, 0, "+00042"},
        {-7, 3, 1, 0, "-007"},
        {7, 3, 1, 1, "-007"},            // a minus sign on request
        {-7, 3, 3, 0, "-007"},           // the minus beats the plus of mode 3
        {123456789, 1, 0, 0, "23456789"},  // at most eight digits
        {0, 1, 2, 0, "0"},
        {0, 3, 2, 0, "  0"},
        {0, 1, 0, 0, "0"},
        {1005, 1, 0, 0, "1005"},         // zeros inside the number stay
        {1005, 6, 2, 0, "  1005"},
        {12, 12, 1, 0, "00000012"},      // padding stops at eight places
        {-2147483647 - 1, 1, 0, 0, "-47483648"},
    };
    for (const auto& c : cases) {
        std::string out = "old";
        int_to_text(c.value, out, c.width, c.mode, c.force_minus);
        EXPECT_EQ(out, c.text) << c.value << " width " << c.width << " mode " << c.mode;
    }
}

TEST(acf_extension, only_a_dot_fourth_from_the_end_counts)
{
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Untitled.acf", "Untitled.acf"},
        {"Aircraft/Cub.ACF", "Aircraft/Cub.ACF"},  // the extension kept in its case
        {"Aircraft/Cub.wpn", "Aircraft/Cub.acf"},
        {"Aircraft/Cub", "Aircraft/Cub.acf"},
        {"Aircraft/Cub.abcd", "Aircraft/Cub.abcd.acf"},
        {"Cub.", "Cub.acf"},  // typed up to the extension's dot
        {"Cub..", "Cub.acf"},
        {".acf", ".acf.acf"},  // four characters or fewer keep them all
        {"a.b", "a.b.acf"},
        {"", ".acf"},
    };
    for (const auto& c : cases) {
        std::string path = c.in;
        acf_force_extension(path);
        EXPECT_EQ(path, c.out) << c.in;
    }
}

TEST(acf_extension, a_path_of_500_characters_ends_the_program)
{
    std::string path(496, 'a');
    path += ".acf";
    EXPECT_EXIT(acf_force_extension(path), ::testing::ExitedWithCode(1), "String too long!");
    path.resize(499);
    acf_force_extension(path);  // 499 characters pass
    EXPECT_EQ(path.size(), 503u);
}

TEST(acf_file_name, the_part_after_the_last_slash)
{
    struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"Aircraft/Trainer/Trainer.acf", "Trainer.acf"},
        {"Trainer.acf", "Trainer.acf"},
        {"/Trainer.acf", "/Trainer.acf"},
        {"Aircraft/", ""},
        {"", ""},
    };
    acf_struct a;
    for (const auto& c : cases) {
        a.acf_path = c.path;
        std::string out = "old";
        a.acf_file_name(out);
        EXPECT_EQ(out, c.name) << c.path;
    }
}

TEST_F(file_commands, new_aircraft_values)
{
    acf_struct& a = acf_slots[0];
    a.acf_path = "Aircraft/Old.acf";
    a.is_modified = 1;
    a._max_ITT = 1;
    a._part[56]._part_x = 5;
    new_aircraft();

    EXPECT_EQ(a.acf_path, "Untitled.acf");
    EXPECT_EQ(a.is_modified, 1);  // New leaves the changed mark alone
    EXPECT_EQ(a._part[56]._part_x, 0);
    EXPECT_TRUE(std::regex_match(std::string(a._tailnum), std::regex("^N[0-9]{3}[A-Z]{2}$"))) << a._tailnum;

    struct {
        const char* name;
        double value, expected;
    } values[] = {
        {"_max_ITT", a._max_ITT, 680},
        {"_max_EGT", a._max_EGT, 1450},
        {"_max_CHT", a._max_CHT, 500},
        {"_max_oilT", a._max_oilT, 245},
        {"_nom_oilP", a._nom_oilP, 115},
        {"_nom_fuelP", a._nom_fuelP, 30},
        {"_EGT_is_C", double(a._EGT_is_C), 0},
        {"_ITT_is_C", double(a._ITT_is_C), 1},
        {"_CHT_is_C", double(a._CHT_is_C), 1},
        {"_snd_rpm_eng", a._snd_rpm_eng, 2500},
        {"_snd_N1", a._snd_N1, 100},
        {"_num_inverters", double(a._num_inverters), 2},
        {"_cockpit_planned_vanish_y[8]", a._cockpit_planned_vanish_y[8], 590},
        {"_yawstring_y", a._yawstring_y, 431},
        {"_rgb_lite_side[2]", a._rgb_lite_side[2], 0.2f},
        {"_starter_max_rpm_rat", a._starter_max_rpm_rat, 0.2f},
        {"_starter_torque_rat", a._starter_torque_rat, 0.25f},
        {"_max_MP_limit", a._max_MP_limit, 29.92f},
        {"_idle_rat[1]", a._idle_rat[1], 1},
        {"_roll_co", a._roll_co, 0.025f},
        {"_brake_co", a._brake_co, 0.75f},
        {"_flap_detents", double(a._flap_detents), 3},
        {"_elev_up_trim", a._elev_up_trim, 10},
        {"_load_alt_presel_on_alt_hit", double(a._load_alt_presel_on_alt_hit), 1},
        {"_gear[2]._gear_type", double(a._gear[2]._gear_type), 2},
        {"_gear[2]._cyc_time", a._gear[2]._cyc_time, 5},
        {"_gear[3]._gear_type", double(a._gear[3]._gear_type), 0},
        {"_m_max", a._m_max, 1},
        {"_cus_rnd_hi_val[49]", a._cus_rnd_hi_val[49], 1},
        {"_cus_rnd_hi_ang[49]", a._cus_rnd_hi_ang[49], 360},
        {"_has_TCAS", double(a._has_TCAS), 1},
        {"_speedbrake_size", a._speedbrake_size, 2},
        {"_sbrk[3]._geo[0][0][0]", a._sbrk[3]._geo[0][0][0], -1},
        {"_sbrk[3]._geo[0][0][1]", a._sbrk[3]._geo[0][0][1], -1},
        {"_sbrk[3]._geo[0][3][1]", a._sbrk[3]._geo[0][3][1], 0},
        {"_sbrk[3]._geo[3][3][0]", a._sbrk[3]._geo[3][3][0], 1},
        {"_sbrk[3]._geo[3][0][1]", a._sbrk[3]._geo[3][0][1], -1},
        {"_AShi_roll_rat", a._AShi_roll_rat, 1},
        {"_wing[55]._chord_piv", a._wing[55]._chord_piv, 0.25f},
        {"_wing_frac_mass", a._wing_frac_mass, 0.25f},
        {"_wing_mid_dihed_per_g", a._wing_mid_dihed_per_g, 1},
        {"_wing_damp_rat", a._wing_damp_rat, 1},
        {"_dob_z", pref_values.dob_z, -10},
        {"_phi", pref_values.phi, -30},
        {"_psi", pref_values.psi, 250},
    };
    for (const auto& v : values) EXPECT_EQ(v.value, v.expected) << v.name;

    EXPECT_EQ(a._cgpt[0]._name, "empty craft");
    EXPECT_EQ(a._cgpt[1]._name, "fuel");
    EXPECT_EQ(a._cgpt[2]._name, "payload 1");
    EXPECT_EQ(a._cgpt[7]._name, "payload 6");
    EXPECT_EQ(a._cgpt[8]._name, "");
}

TEST_F(file_commands, each_new_aircraft_draws_a_tail_number)
{
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        new_aircraft();
        seen.insert(acf_slots[0]._tailnum);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(file_commands, default_bodies_by_part)
{
    new_aircraft();
    const acf_struct& a = acf_slots[0];
    struct {
        int part, stations, points;
    } cases[] = {
        {0, 20, 14},   // propellers: ten elements
        {8, 12, 14},   // wings: six
        {16, 8, 14},   // stabilisers: four
        {20, 2, 14},   // miscellaneous wings: none, then one from the derived data
        {39, 2, 14},
        {40, 4, 14},   // pylons: two
        {56, 10, 18},  // fuselage
        {84, 10, 18},  // nacelle
        {85, 8, 10},   // wheel fairings
        {94, 8, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a._part[c.part]._s_dim, c.stations) << c.part;
        EXPECT_EQ(a._part[c.part]._r_dim, c.points) << c.part;
        EXPECT_FLOAT_EQ(a._part[c.part]._part_cd, 0.075f) << c.part;
        EXPECT_FLOAT_EQ(a._part[c.part]._part_rad, 2.0f) << c.part;
    }
    // The fuselage's sections are circles of radius 2 whose two halves meet
    // at the bottom (points 8 and 9) and close at the top (point 17).
    const acf_part& f = a._part[56];
    for (int i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(f._geo_xyz[i][0][1], 2.0f);
        EXPECT_NEAR(f._geo_xyz[i][8][0], 0, 1e-5);
        EXPECT_FLOAT_EQ(f._geo_xyz[i][8][1], -2.0f);
        EXPECT_EQ(f._geo_xyz[i][9][0], f._geo_xyz[i][8][0]);
        EXPECT_EQ(f._geo_xyz[i][9][1], f._geo_xyz[i][8][1]);
        EXPECT_NEAR(f._geo_xyz[i][17][0], 0, 1e-5);
        EXPECT_FLOAT_EQ(f._geo_xyz[i][17][1], 2.0f);
        EXPECT_FLOAT_EQ(f._geo_xyz[i][4][0], 2.0f);  // a quarter turn: a = 2 pi 4 / 16
        EXPECT_EQ(f._geo_xyz[i][5][2], float(i));
    }
    // Points beyond the grid stay clear.
    EXPECT_EQ(f._geo_xyz[10][0][1], 0);
    EXPECT_EQ(a._part[20]._geo_xyz[0][0][1], 0);

    // A miscellaneous wing has no elements when its body is made, so no
    // stations; New ends with the derived data, which gives every wing at
    // least one element and its grid two stations, as every frame does.
    EXPECT_EQ(a._wing[20]._els, 1);
    acf_part misc;
    acf_slots[0]._wing[20]._els = 0;
    default_body(20, misc, 0);
    EXPECT_EQ(misc._s_dim, 0);
    EXPECT_EQ(misc._r_dim, 14);
}

TEST_F(file_commands, new_weapons)
{
    edited_weapon_file.path = "Weapons/Bomb.wpn";
    wpn_struct& w = acf_slots[0].wpn_slots[24];
    w.weapon_kind = 5;
    w.weapon_is_modified = 1;
    new_aircraft();
    EXPECT_EQ(edited_weapon_file.path, "");
    for (int n : {0, 23, 24}) {
        const wpn_struct& r = acf_slots[0].wpn_slots[n];
        EXPECT_EQ(r.weapon_kind, 0) << n;
        EXPECT_EQ(r.weapon_is_modified, 0) << n;
        for (int fin = 0; fin < 4; ++fin) EXPECT_STREQ(r.weapon_fin_airfoil[fin], "NACA 0009 (symmetrical).afl");
        EXPECT_EQ(r.weapon_body._s_dim, 10);
        EXPECT_EQ(r.weapon_body._r_dim, 18);
        EXPECT_FLOAT_EQ(r.weapon_body._geo_xyz[9][0][1], 2.0f);
    }
    // A hard-point weapon does not forget the edited weapon's path.
    edited_weapon_file.path = "Weapons/Bomb.wpn";
    reset_weapon_slot(3);
    EXPECT_EQ(edited_weapon_file.path, "Weapons/Bomb.wpn");
    reset_weapon_slot(25);  // outside the records: nothing
}

TEST_F(file_commands, questions_before_new_open_and_quit)
{
    // "Blocked" is a file, so nothing can be written below it.
    dir.write("Blocked", "x");
    dir.write("Aircraft/keep", "");
    const std::string ok = "Aircraft/A.acf", blocked = "Blocked/A.acf", weapon = "Weapons/W.wpn",
                      blocked_weapon = "Blocked/W.wpn";
    // Each row: the aircraft's path, the changed marks and the answers given,
    // then whether the command went on and which names were asked about, and
    // the edited weapon's path.
    struct {
        std::string path;
        int acf_modified, wpn_modified;
        std::vector<int> answers;
        int goes_on;
        std::vector<std::string> asked;
        std::string wpn_path = "Weapons/W.wpn";
    } cases[] = {
        {ok, 0, 0, {}, 1, {}},
        {ok, 1, 0, {save_answer_dont_save}, 1, {ok}},
        {ok, 1, 0, {save_answer_cancel}, 0, {ok}},
        {ok, 1, 0, {save_answer_save}, 1, {ok}},
        {blocked, 1, 0, {save_answer_save}, 0, {blocked}},  // the save failed
        {ok, 0, 1, {save_answer_dont_save}, 1, {weapon}},
        {ok, 0, 1, {save_answer_cancel}, 0, {weapon}},
        {ok, 0, 1, {save_answer_save}, 1, {weapon}},
        {ok, 0, 1, {save_answer_save}, 0, {blocked_weapon}, blocked_weapon},  // the weapon save failed
        {ok, 0, 1, {save_answer_dont_save}, 1, {"New Weapon"}, ""},  // a weapon without a file
        {ok, 1, 1, {save_answer_dont_save, save_answer_dont_save}, 1, {ok, weapon}},
        {ok, 1, 1, {save_answer_cancel}, 0, {ok}},  // the weapon is not asked about
        {ok, 1, 1, {save_answer_save, save_answer_cancel}, 0, {ok, weapon}},
        {blocked, 1, 1, {save_answer_save}, 0, {blocked}},
    };
    int row = 0;
    for (const auto& c : cases) {
        ++row;
        for (const char* command : {"quit", "new"}) {
            std::remove((dir.path() + ok).c_str());
            acf_struct& a = acf_slots[0];
            a.acf_path = c.path;
            a.acf_own_file.remember(c.path);  // as if it had been opened from there
            a.is_modified = c.acf_modified;
            a._max_ITT = 7;
            a.wpn_slots[24].weapon_is_modified = c.wpn_modified;
            edited_weapon_file.path = c.wpn_path;
            answers = c.answers;
            asked.clear();
            app_flags[flag_quit] = 0;

            menu_command(command[0] == 'q' ? 306 : 300);
            EXPECT_EQ(asked, c.asked) << command << ", row " << row;
            const bool saved = !c.answers.empty() && c.answers[0] == save_answer_save && c.acf_modified;
            EXPECT_EQ(!read_file(dir.path() + ok).empty(), saved && c.path == ok) << command << ", row " << row;
            if (command[0] == 'q') {
                EXPECT_EQ(app_flags[flag_quit], c.goes_on) << "quit, row " << row;
            } else if (c.goes_on) {
                EXPECT_EQ(a.acf_path, "Untitled.acf") << "new, row " << row;
                EXPECT_EQ(a._max_ITT, 680) << "new, row " << row;
                // The new aircraft holds no edit, whatever was not saved.
                EXPECT_EQ(a.is_modified, 0) << "new, row " << row;
            } else {
                // Cancel, or a failed save, keeps everything as it was.
                EXPECT_EQ(a.acf_path, c.path) << "new, row " << row;
                EXPECT_EQ(a._max_ITT, 7) << "new, row " << row;
                EXPECT_EQ(a.wpn_slots[24].weapon_is_modified, c.wpn_modified) << "new, row " << row;
                EXPECT_EQ(edited_weapon_file.path, c.wpn_path) << "new, row " << row;
                if (c.path == blocked) {
                    EXPECT_EQ(a.is_modified, 1) << "new, row " << row;
                }
            }
        }
    }
    app_flags[flag_quit] = 0;
}

// The window's close box must not throw away a changed aircraft: it asks as
// File > Quit does.  A termination signal cannot wait and quits.
TEST_F(file_commands, the_close_box_asks_before_discarding_changes)
{
    const std::string path = "Aircraft/A.acf";
    dir.write("Aircraft/keep", "");
    acf_struct& a = acf_slots[0];
    a.acf_path = path;
    a.acf_own_file.remember(path);
    plat::event close;
    close.type = plat::ev_close;
    plat::event signal;
    signal.type = plat::ev_quit;

    // Unchanged: the close box quits at once.
    a.is_modified = 0;
    main_wnd_proc(close);
    EXPECT_EQ(app_flags[flag_quit], 1);
    EXPECT_TRUE(asked.empty());
    app_flags[flag_quit] = 0;

    struct {
        int answer, quits;
        bool written;
    } cases[] = {{save_answer_cancel, 0, false}, {save_answer_dont_save, 1, false}, {save_answer_save, 1, true}};
    for (const auto& c : cases) {
        std::remove((dir.path() + path).c_str());
        a.is_modified = 1;
        answers = {c.answer};
        asked.clear();
        app_flags[flag_quit] = 0;
        main_wnd_proc(close);
        EXPECT_EQ(app_flags[flag_quit], 0) << "the question comes at the end of the frame";
        run_close_request();
        EXPECT_EQ(asked, std::vector<std::string>{path}) << c.answer;
        EXPECT_EQ(app_flags[flag_quit], c.quits) << c.answer;
        EXPECT_EQ(!read_file(dir.path() + path).empty(), c.written) << c.answer;
    }

    a.is_modified = 1;
    asked.clear();
    app_flags[flag_quit] = 0;
    main_wnd_proc(signal);
    EXPECT_EQ(app_flags[flag_quit], 1);
    run_close_request();
    EXPECT_TRUE(asked.empty());
    app_flags[flag_quit] = 0;
}

// A close request while a modal screen runs waits for it to end: the
// question comes once no modal screen is left, as File > Quit asks it.
TEST_F(file_commands, a_close_request_under_a_modal_screen_waits_for_it)
{
    acf_struct& a = acf_slots[0];
    a.acf_path = "Aircraft/A.acf";
    a.is_modified = 1;
    plat::event close;
    close.type = plat::ev_close;
    {
        modal_screen_scope modal;
        main_wnd_proc(close);
        EXPECT_TRUE(modal_screen_must_end()) << "the modal screen ends as cancelled";
        run_close_request();
        EXPECT_TRUE(asked.empty()) << "no question beneath the modal screen";
        EXPECT_EQ(app_flags[flag_quit], 0);
    }
    answers = {save_answer_cancel};
    run_close_request();
    EXPECT_EQ(asked, std::vector<std::string>{"Aircraft/A.acf"});
    EXPECT_EQ(app_flags[flag_quit], 0) << "Cancel keeps the program";
    EXPECT_FALSE(modal_screen_must_end());
    EXPECT_EQ(a.is_modified, 1);
}

// A menu item beneath a modal screen runs nothing, whoever hands it over
// (the menu bar, the frame bench, a close request): no file written, no
// question, dialog or alert, no window switched, no setting changed.  The
// same items with no screen up each do what they do, so the table reaches
// them.
TEST_F(file_commands, no_menu_item_runs_beneath_a_modal_screen)
{
    acf_struct& a = acf_slots[0];
    a.acf_path = "Aircraft/A.acf";
    dir.write("Aircraft/keep", "");
    // What any of the items would change.
    const auto state = [&] {
        const std::string log = log_text();
        return std::make_tuple(read_file(dir.path() + "Aircraft/A.acf"), asked.size(), dialog_shown.size(),
                               window_record.win_enum, pref_values.move_cons,
                               std::count(log.begin(), log.end(), '|'), app_flags[flag_quit]);
    };
    const int items[] = {300, 301, 303, 304, 306, 600, 1512, 1518};
    for (int code : items) {
        a.is_modified = 1;
        const auto before = state();
        {
            modal_screen_scope modal;
            menu_command(code);
        }
        EXPECT_EQ(state(), before) << code << " ran beneath a modal screen";
        menu_command(code);
        EXPECT_NE(state(), before) << code << " did nothing with no screen up";
        window_record.win_enum = 0;
        app_flags[flag_quit] = 0;
    }
}

// The commands that first say in an alert what they will do do nothing when
// a close request or a quit ended that alert: no paint sheet beside the
// aircraft, no walk over the aircraft folder, no export.
TEST_F(file_commands, a_command_whose_alert_a_close_or_quit_ended_does_nothing)
{
    acf_slots[0].acf_path = "Aircraft/T/Plane.acf";
    dir.write("Aircraft/T/Plane.acf", "not read");
    namespace fs = std::filesystem;
    // Each file below the root folder (the log aside) by its path, with a
    // hash of its bytes.
    const auto files = [&] {
        std::map<std::string, size_t> out;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file() && e.path().filename() != "Log.txt") {
                const std::string path = e.path().string();
                out[path.substr(dir.path().size())] = std::hash<std::string>()(read_file(path));
            }
        return out;
    };
    for (int code : {1518, 1519, 1521, 1523}) {
        for (int how = 0; how < 2; ++how) {
            SCOPED_TRACE(std::to_string(code) + (how ? ", close request" : ", quit"));
            const auto before = files();
            const size_t log_before = log_text().size();
            if (how)
                close_request_waiting = true;
            else
                app_flags[flag_quit] = 1;
            menu_command(code);
            close_request_waiting = false;
            app_flags[flag_quit] = 0;
            const std::string logged = log_text().substr(log_before);
            EXPECT_EQ(files(), before);
            EXPECT_FALSE(obj8_export_requested());
            EXPECT_EQ(logged.find("Update All"), std::string::npos) << logged.substr(0, 2000);
            EXPECT_NE(logged.find("E/SYS"), std::string::npos) << "the alert was shown (logged)";
            obj8_export_clear();
        }
    }
}

// A path of 500 characters or more (or one whose written name reaches
// that) is refused with an ordinary alert wherever a user can give one:
// Open and Save As from the dialog, a save of a path stored earlier.
TEST_F(file_commands, an_overlong_path_is_refused_with_an_alert)
{
    acf_struct& a = acf_slots[0];
    dir.write("Aircraft/keep", "");
    const std::string deep = "Aircraft/" + std::string(511, 'd') + ".acf";           // 524
    const std::string stem = "Aircraft/" + std::string(487, 's');                    // 496 + ".acf"
    std::string accents = "Aircraft/";                                               // 259 characters, 509 bytes
    for (int i = 0; i < 250; ++i) accents += "\xC3\xA9";
    // The alert counts the characters the user sees and the bytes they take.
    const std::map<std::string, std::string> told = {
        {deep, "this one holds 524 characters in 524 bytes."},
        {stem, "this one holds 500 characters in 500 bytes."},
        {accents, "this one holds 259 characters in 509 bytes."},
    };
    for (const std::string& chosen : {deep, stem, accents}) {
        for (int code : {301, 304}) {
            a.acf_path = "Aircraft/A.acf";
            a.acf_own_file.forget();
            a.is_modified = 1;
            answers = {save_answer_dont_save, save_answer_dont_save};
            dialog_answers = {chosen};
            const size_t log_before = log_text().size();
            menu_command(code);
            const std::string logged = log_text().substr(log_before);
            EXPECT_NE(logged.find("This path is too long!"), std::string::npos) << code << " " << chosen.size();
            EXPECT_NE(logged.find(told.at(chosen)), std::string::npos) << code << " " << chosen.size();
            EXPECT_EQ(a.acf_path, "Aircraft/A.acf") << code;
            EXPECT_EQ(a.is_modified, 1) << code;
        }
        // A path stored earlier, saved with Ctrl+S or File > Save.
        a.acf_path = chosen;
        const size_t log_before = log_text().size();
        EXPECT_EQ(save_aircraft(), 0);
        EXPECT_NE(log_text().substr(log_before).find("This path is too long!"), std::string::npos);
        EXPECT_EQ(a.acf_path, chosen);
    }
    std::vector<plat::dir_entry> entries;
    ASSERT_TRUE(plat::list_dir(dir.path() + "Aircraft/", &entries));
    EXPECT_EQ(entries.size(), 1u) << "only the file that made the folder";
}

TEST_F(file_commands, open_and_save_as_do_nothing_when_the_dialog_is_cancelled)
{
    acf_struct& a = acf_slots[0];
    a.acf_path = "Aircraft/A.acf";
    a._max_ITT = 7;
    // Without a frame loop to run in, the dialog ends as cancelled at once.
    void (*saved_frame)() = opensave_frame_hook;
    opensave_frame_hook = nullptr;
    menu_command(301);
    menu_command(304);
    EXPECT_EQ(a.acf_path, "Aircraft/A.acf");
    EXPECT_EQ(a._max_ITT, 7);
    EXPECT_EQ(save_aircraft_as(), 0);
    opensave_frame_hook = saved_frame;
}

// An aircraft without a file of its own (New, a failed Open, a failed
// reopen at start-up) is never saved over "Untitled.acf" or the file that
// failed without a question: Save asks for a name first, and an existing
// file named there is replaced only when the user says so.
TEST_F(file_commands, save_of_an_aircraft_without_a_file_of_its_own_asks_for_a_name)
{
    dir.write("Aircraft/Damaged.acf", "not an aircraft");
    const std::string other = "I\r\n1004 version\r\nACF\r\n\r\nsomeone else's aircraft\r\n";
    struct {
        const char* what;
        void (*make)();
    } origins[] = {
        {"File > New", [] { menu_command(300); }},
        {"a failed Open",
         [] {
             acf_slots[0].acf_path = "Aircraft/Damaged.acf";
             open_aircraft(1);
         }},
        {"a failed start-up reopen", [] { reopen_last_aircraft("Aircraft/Missing.acf"); }},
    };
    for (const auto& o : origins) {
        for (int via_question = 0; via_question <= 1; ++via_question) {
            SCOPED_TRACE(std::string(o.what) + (via_question ? ", saved from the question of New" : ", Ctrl+S"));
            dir.write("Untitled.acf", other);
            std::remove((dir.path() + "Aircraft/Wren/Wren.acf").c_str());
            acf_struct& a = acf_slots[0];
            a.is_modified = 0;
            o.make();
            ASSERT_EQ(a.acf_path, "Untitled.acf");
            EXPECT_FALSE(aircraft_has_own_file());
            a.is_modified = 1;
            const auto save = [&] {
                if (via_question) {
                    answers = {save_answer_save};
                    menu_command(300);
                } else {
                    menu_command(303);
                }
            };

            // The dialog cancelled: nothing is written.
            dialog_shown.clear();
            save();
            EXPECT_EQ(dialog_shown, std::vector<std::string>{"1000 Untitled.acf"});
            EXPECT_TRUE(read_file(dir.path() + "Untitled.acf") == other);
            EXPECT_EQ(a.is_modified, 1);
            EXPECT_EQ(a._max_ITT, 680);

            // The name offered taken as it is: the replace question; "no"
            // brings the dialog back, cancelled there.
            dialog_shown.clear();
            replace_asked.clear();
            dialog_answers = {"Untitled.acf", ""};
            replace_answers = {replace_answer_keep};
            save();
            EXPECT_EQ(replace_asked, std::vector<std::string>{"Untitled.acf"});
            EXPECT_EQ(dialog_shown, (std::vector<std::string>{"1000 Untitled.acf", "1000 Untitled.acf"}));
            EXPECT_TRUE(read_file(dir.path() + "Untitled.acf") == other) << "the old file is byte-identical";
            EXPECT_EQ(a.acf_path, "Untitled.acf");
            EXPECT_EQ(a.is_modified, 1);

            // A new name: written there, folders made; the next Save asks nothing.
            dialog_shown.clear();
            replace_asked.clear();
            dialog_answers = {"Untitled.acf", "Aircraft/Wren/Wren.acf"};
            replace_answers = {replace_answer_keep};
            save();
            EXPECT_EQ(a.acf_path, via_question ? "Untitled.acf" : "Aircraft/Wren/Wren.acf");
            EXPECT_EQ(read_file(dir.path() + "Aircraft/Wren/Wren.acf").substr(0, 20), "I\r\n1004 version\r\nACF");
            EXPECT_TRUE(read_file(dir.path() + "Untitled.acf") == other);
            if (!via_question) {
                EXPECT_TRUE(aircraft_has_own_file());
                dialog_shown.clear();
                a.is_modified = 1;
                menu_command(303);
                EXPECT_TRUE(dialog_shown.empty());
                EXPECT_TRUE(replace_asked == std::vector<std::string>{"Untitled.acf"});
            }
        }
    }
}

// Save As onto an existing file asks first, the aircraft's own as any
// other; "no" brings the dialog back with the name chosen.  A Save As that fails leaves the aircraft's path as it was.
// What stands under the name Save As writes: nothing, a file, the
// aircraft's own file changed on the disk, a link leading nowhere or to a
// file elsewhere, a folder, and a name typed up to its extension's dot.  A
// link is asked about and replaced itself (nothing is written where it
// leads); a folder is refused (no question, the dialog comes back) and
// stays as it was; the own file changed on the disk is asked about once.
TEST_F(file_commands, save_as_treats_each_kind_of_target_by_one_rule)
{
    const std::string elsewhere = dir.path() + "Elsewhere/";
    struct {
        const char* what;
        const char* chosen;    // the name the dialog gives
        const char* written;   // the file the aircraft is saved as ("" none)
        int questions;         // questions asked in all (replace or changed)
        int dialogs;           // uses of the dialog
        int saved;
    } cases[] = {
        {"nothing there", "Aircraft/T/New", "Aircraft/T/New.acf", 0, 1, 1},
        {"another file", "Aircraft/T/Other.acf", "Aircraft/T/Other.acf", 1, 1, 1},
        {"the own file, changed on the disk", "Aircraft/T/Mine.acf", "Aircraft/T/Mine.acf", 1, 1, 1},
        {"a link leading nowhere", "Aircraft/T/Dangling.acf", "Aircraft/T/Dangling.acf", 1, 1, 1},
        {"a link to a file elsewhere", "Aircraft/T/Linked.acf", "Aircraft/T/Linked.acf", 1, 1, 1},
        {"a folder", "Aircraft/T/Folder.acf", "", 0, 2, 0},
        {"a name up to its extension's dot", "Aircraft/T/Plane.", "Aircraft/T/Plane.acf", 0, 1, 1},
    };
    const value_for_scope<int (*)(const std::string&)> changed(changed_file_question, scripted_replace);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path() + "Aircraft/T");
        std::filesystem::remove_all(elsewhere);
        dir.write("Aircraft/T/Other.acf", "another aircraft");
        dir.write("Elsewhere/Target.acf", "the file the link leads to");
        std::filesystem::remove(elsewhere + "Target.acf.keep");
        ASSERT_EQ(symlink("../../Elsewhere/Gone.acf", (dir.path() + "Aircraft/T/Dangling.acf").c_str()), 0);
        ASSERT_EQ(symlink("../../Elsewhere/Target.acf", (dir.path() + "Aircraft/T/Linked.acf").c_str()), 0);
        std::filesystem::create_directories(dir.path() + "Aircraft/T/Folder.acf");
        new_aircraft();
        acf_struct& a = acf_slots[0];
        a.acf_path = "Aircraft/T/Mine.acf";
        ASSERT_EQ(save_aircraft(), 1);
        // Another program's save since: same length, other bytes.
        std::string mine = read_file(dir.path() + "Aircraft/T/Mine.acf");
        mine[mine.size() - 3] ^= 1;
        dir.write("Aircraft/T/Mine.acf", mine);
        a.is_modified = 1;

        dialog_answers = {c.chosen, ""};
        dialog_shown.clear();
        replace_asked.clear();
        replace_answers = {replace_answer_replace};
        EXPECT_EQ(save_aircraft_as(), c.saved);
        EXPECT_EQ(static_cast<int>(replace_asked.size()), c.questions);
        EXPECT_EQ(static_cast<int>(dialog_shown.size()), c.dialogs);
        if (c.dialogs == 2) {
            EXPECT_EQ(dialog_shown[1], std::string("1000 ") + c.chosen) << "the dialog comes back";
        }
        if (*c.written) {
            EXPECT_EQ(a.acf_path, c.written);
            EXPECT_EQ(std::filesystem::symlink_status(dir.path() + c.written).type(),
                      std::filesystem::file_type::regular);
            EXPECT_EQ(read_file(dir.path() + c.written).substr(0, 2), "I\r");
        } else {
            EXPECT_EQ(a.acf_path, "Aircraft/T/Mine.acf");
            EXPECT_EQ(a.is_modified, 1);
        }
        // Nothing is written where a link leads, nor into the folder.
        EXPECT_FALSE(std::filesystem::exists(elsewhere + "Gone.acf"));
        EXPECT_EQ(read_file(elsewhere + "Target.acf"), "the file the link leads to");
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "Aircraft/T/Folder.acf"));
        EXPECT_TRUE(std::filesystem::is_empty(dir.path() + "Aircraft/T/Folder.acf"));
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "Aircraft/T/Plane..acf"));
    }
}

TEST_F(file_commands, save_as_asks_before_replacing_another_file_and_a_failed_one_keeps_the_path)
{
    dir.write("Aircraft/keep", "");
    new_aircraft();
    acf_struct& a = acf_slots[0];
    a.acf_path = "Aircraft/Mine.acf";
    ASSERT_EQ(save_aircraft(), 1);
    ASSERT_TRUE(aircraft_has_own_file());
    const std::string other = "another aircraft";
    dir.write("Aircraft/Other.acf", other);

    struct {
        const char* what;
        std::vector<std::string> dialog;
        std::vector<int> replies;
        std::vector<std::string> asked;
        int saved;
        const char* path_after;
        bool other_kept;
    } cases[] = {
        {"another file, kept", {"Aircraft/Other.acf", ""}, {replace_answer_keep}, {"Aircraft/Other.acf"}, 0,
         "Aircraft/Mine.acf", true},
        // A name-alike of another file is a file of its own: no question,
        // the name chosen is made and the other file keeps its bytes.
        {"a name in another case", {"aircraft/OTHER"}, {}, {}, 1, "aircraft/OTHER.acf", true},
        {"another file, then a new name", {"Aircraft/Other.acf", "Aircraft/New.acf"}, {replace_answer_keep},
         {"Aircraft/Other.acf"}, 1, "Aircraft/New.acf", true},
        {"the aircraft's own file, kept", {"Aircraft/New.acf", ""}, {replace_answer_keep}, {"Aircraft/New.acf"}, 0,
         "Aircraft/New.acf", true},
        {"the aircraft's own file, replaced", {"Aircraft/New.acf"}, {replace_answer_replace}, {"Aircraft/New.acf"},
         1, "Aircraft/New.acf", true},
        {"another file, replaced", {"Aircraft/Other.acf"}, {replace_answer_replace}, {"Aircraft/Other.acf"}, 1,
         "Aircraft/Other.acf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialog_answers = c.dialog;
        replace_answers = c.replies;
        replace_asked.clear();
        dialog_shown.clear();
        EXPECT_EQ(save_aircraft_as(), c.saved);
        EXPECT_EQ(replace_asked, c.asked);
        EXPECT_EQ(dialog_shown.size(), c.dialog.size());
        if (c.dialog.size() == 2) {
            EXPECT_EQ(dialog_shown[1], "1000 " + c.dialog[0]) << "the dialog comes back on the name chosen";
        }
        EXPECT_EQ(a.acf_path, c.path_after);
        EXPECT_EQ(read_file(dir.path() + "Aircraft/Other.acf") == other, c.other_kept);
    }

    // Every missing folder level is made; a path that cannot be written (a
    // file stands where a folder should) fails and keeps the path and mark.
    dialog_answers = {"Aircraft/Deep/Er/Wren.acf"};
    EXPECT_EQ(save_aircraft_as(), 1);
    EXPECT_TRUE(plat::file_exists(dir.path() + "Aircraft/Deep/Er/Wren.acf"));
    dir.write("Aircraft/Blocked", "a file");
    a.is_modified = 1;
    dialog_answers = {"Aircraft/Blocked/Wren.acf"};
    EXPECT_EQ(save_aircraft_as(), 0);
    EXPECT_EQ(a.acf_path, "Aircraft/Deep/Er/Wren.acf");
    EXPECT_EQ(a.is_modified, 1);
    EXPECT_EQ(read_file(dir.path() + "Aircraft/Blocked"), "a file");
    // A fresh root without "Aircraft/": Save As makes it.
    std::filesystem::remove_all(dir.path() + "Aircraft");
    dialog_answers = {"Aircraft/Wren/Wren.acf"};
    EXPECT_EQ(save_aircraft_as(), 1);
    EXPECT_EQ(a.acf_path, "Aircraft/Wren/Wren.acf");
    EXPECT_TRUE(plat::file_exists(dir.path() + "Aircraft/Wren/Wren.acf"));
}

// The build's root folder holds the folders the file dialogs start in.
TEST(root_folder_assembly, holds_the_folders_the_dialogs_start_in)
{
    for (const char* folder : {"Aircraft", "Weapons", "Output/preferences"})
        EXPECT_TRUE(plat::dir_exists(std::string(FRAMBECK_ROOT_DIR) + "/" + folder)) << folder;
}

TEST_F(file_commands, unknown_menu_codes_do_nothing)
{
    acf_struct& a = acf_slots[0];
    a.acf_path = "Aircraft/A.acf";
    a.is_modified = 1;
    window_record.win_enum = 0;
    // 700 and 899 lie among the design windows' numbers, where no window
    // answers: they open nothing.
    for (int code : {-1, 1, 299, 302, 305, 307, 599, 604, 700, 899, 913, 990, 1199, 1205, 1210, 1215, 1220, 1223, 1226, 1229,
                     1499, 1505, 1511, 1515, 1520, 1522, 1525, 1526, 1527, 1529, 1531, 5000}) {
        EXPECT_FALSE(menu_command_known(code)) << code;
        menu_command(code);
        EXPECT_EQ(window_record.win_enum, 0) << code;
        EXPECT_EQ(app_flags[flag_quit], 0) << code;
        EXPECT_EQ(a.acf_path, "Aircraft/A.acf") << code;
        EXPECT_TRUE(asked.empty()) << code;
    }
}

TEST_F(file_commands, design_windows_from_the_menu)
{
    for (int code : {600, 602, 603, 909, 912, 1528}) {
        window_record.win_enum = 0;
        menu_command(code);
        EXPECT_EQ(window_record.win_enum, code);
    }
}

// Every item of the program's own menu files runs a command it knows: a
// menu file counts as installed by such items only.
TEST(menu_files, every_item_of_the_shipped_menus_runs_a_known_command)
{
    for (int lang = 0; lang < language_count; ++lang) {
        const std::string path =
            std::string(FRAMBECK_ROOT_DIR) + "/Resources/menus/" + lang_folder(lang) + language_menu_file;
        std::vector<menu_file_menu> menus;
        if (!read_menu_file(path, {1}, SIZE_MAX, menus)) continue;
        SCOPED_TRACE(path);
        int items = 0;
        for (const menu_file_menu& m : menus)
            for (const menu_file_item& it : m.items)
                if (it.number > 0) {
                    ++items;
                    EXPECT_TRUE(menu_command_known(it.number)) << it.number << " " << it.text;
                }
        EXPECT_GT(items, 0);
    }
}

TEST_F(file_commands, move_controls_toggles)
{
    pref_values.move_cons = 0;
    menu_command(1512);
    EXPECT_EQ(pref_values.move_cons, 1);
    menu_command(1512);
    EXPECT_EQ(pref_values.move_cons, 0);
}

// A file that cannot be read leaves a new aircraft, with the alert or
// without: the next save writes "Untitled.acf" and never the file that
// failed.  The changed mark stays as it was, as New leaves it.
TEST_F(file_commands, a_failed_open_leaves_a_new_aircraft_and_the_file_that_failed_is_never_written)
{
    dir.write("Aircraft/keep", "");
    new_aircraft();
    acf_slots[0].acf_update_derived();
    acf_slots[0].acf_path = "Aircraft/Good.acf";
    ASSERT_EQ(save_aircraft(), 1);
    const std::string good = read_file(dir.path() + "Aircraft/Good.acf");
    std::string future = good;
    future.replace(future.find("1004 version"), 4, "1100");
    std::string old_cut(5 + 157144 / 2, '\0');
    old_cut[0] = 'i';
    old_cut[1] = char(0x84);  // version 900, little-endian, cut inside its fixed block
    old_cut[2] = 0x03;
    struct row {
        const char* what;
        const char* path;
        std::string bytes;
    };
    const std::vector<row> rows = {
        {"garbage bytes", "Aircraft/Garbage.acf", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18)},
        {"a text aircraft cut before its type word", "Aircraft/Cut.acf", good.substr(0, good.find("ACF"))},
        {"an old aircraft cut inside its fixed block", "Aircraft/OldCut.acf", old_cut},
        {"a later version", "Aircraft/Future.acf", future},
        {"a missing file", "Aircraft/Missing.acf", ""},
    };
    for (int alert = 0; alert <= 1; ++alert) {
        for (int mark = 0; mark <= 1; ++mark) {
            for (const row& r : rows) {
                SCOPED_TRACE(std::string(r.what) + (alert ? ", with the alert" : ", without the alert") +
                             (mark ? ", changed" : ", unchanged"));
                const bool exists = !r.bytes.empty();
                if (exists) dir.write(r.path, r.bytes);
                acf_struct& a = acf_slots[0];
                a._max_ITT = 7;
                a.is_modified = mark;
                a.acf_path = r.path;
                const size_t log_before = log_text().size();
                EXPECT_EQ(open_aircraft(alert), 0);
                const std::string logged = log_text().substr(log_before);
                EXPECT_EQ(a.acf_path, "Untitled.acf");
                EXPECT_EQ(a._max_ITT, 680) << "the new-aircraft values";
                EXPECT_EQ(a.is_modified, mark);
                EXPECT_TRUE(std::regex_match(std::string(a._tailnum), std::regex("N[0-9]{3}[A-Z]{2}"))) << a._tailnum;
                // The alert, logged in test mode, names the file that failed.
                EXPECT_EQ(logged.find("I could not open this airplane!") != std::string::npos, alert == 1) << logged;
                if (alert) {
                    EXPECT_NE(logged.find(r.path), std::string::npos) << logged;
                }

                ASSERT_EQ(save_aircraft(), 1);
                EXPECT_EQ(a.acf_path, "Untitled.acf");
                if (exists) {
                    EXPECT_TRUE(read_file(dir.path() + r.path) == r.bytes) << "the file that failed was written";
                } else {
                    EXPECT_NE(::access((dir.path() + r.path).c_str(), F_OK), 0) << "the missing file was made";
                }
                std::remove((dir.path() + "Untitled.acf").c_str());
            }
        }
    }
}

TEST_F(file_commands, save_writes_the_path_with_the_acf_extension)
{
    dir.write("Aircraft/keep", "");
    struct {
        const char* path;
        const char* written;
    } cases[] = {
        {"Untitled.acf", "Untitled.acf"},
        {"Aircraft/Big.ACF", "Aircraft/Big.ACF"},  // the aircraft's extension, in its case
        {"Aircraft/Jet.wpn", "Aircraft/Jet.acf"},
        {"Aircraft/Glider", "Aircraft/Glider.acf"},
    };
    for (const auto& c : cases) {
        new_aircraft();
        acf_slots[0].acf_path = c.path;
        EXPECT_EQ(save_aircraft(), 1) << c.path;
        EXPECT_EQ(acf_slots[0].acf_path, c.written);
        const std::string bytes = read_file(dir.path() + c.written);
        EXPECT_EQ(bytes.substr(0, 20), "I\r\n1004 version\r\nACF") << c.written;
    }
    // Nothing was written under the names given.
    EXPECT_EQ(read_file(dir.path() + "Aircraft/Jet.wpn"), "");
    EXPECT_EQ(read_file(dir.path() + "Aircraft/Glider"), "");
}

TEST_F(file_commands, an_opened_aircraft_saves_back_byte_identical)
{
    dir.write("Aircraft/keep", "");
    new_aircraft();
    acf_slots[0]._max_ITT = 712.5f;
    acf_slots[0].acf_update_derived();  // as every frame of the program does
    acf_slots[0].acf_path = "Aircraft/Round.acf";
    ASSERT_EQ(save_aircraft(), 1);
    const std::string first = read_file(dir.path() + "Aircraft/Round.acf");

    new_aircraft();
    acf_slots[0].acf_path = "Aircraft/Round.acf";
    EXPECT_EQ(open_aircraft(1), 1);
    EXPECT_EQ(acf_slots[0]._max_ITT, 712.5f);
    ASSERT_EQ(save_aircraft(), 1);
    EXPECT_TRUE(read_file(dir.path() + "Aircraft/Round.acf") == first) << first_difference(read_file(dir.path() + "Aircraft/Round.acf"), first);
}

TEST_F(file_commands, the_tree_resave_skips_files_it_cannot_read)
{
    dir.write("Aircraft/Damaged.acf", "not an aircraft");
    std::string good;
    ASSERT_NO_FATAL_FAILURE(save_new_aircraft("Aircraft/Sub/Good.acf", good));

    const size_t log_before = log_text().size();
    resave_all_aircraft();
    EXPECT_EQ(read_file(dir.path() + "Aircraft/Damaged.acf"), "not an aircraft");
    // The log names the file that was left alone.
    const std::string logged = log_text().substr(log_before);
    EXPECT_NE(logged.find("Not saved again, it could not be read: Aircraft/Damaged.acf"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Not saved again, it could not be read: Untitled.acf"), std::string::npos) << logged;
    EXPECT_TRUE(read_file(dir.path() + "Aircraft/Sub/Good.acf") == good)
        << first_difference(read_file(dir.path() + "Aircraft/Sub/Good.acf"), good);
    EXPECT_EQ(acf_slots[0].acf_path, "Aircraft/Sub/Good.acf");
}

// Damaged aircraft files: one cut short inside its properties, one cut
// inside its 3-D panel, one with a property line that is not one.  Each
// opens with what could be read and without a file of its own, so Ctrl+S
// and the Save of the question before Quit go through the save dialog, and
// the damaged file is written only when the user answers Replace.
TEST_F(file_commands, a_damaged_aircraft_is_opened_without_a_file_of_its_own)
{
    dir.write("Aircraft/keep", "");
    new_aircraft();
    acf_slots[0].acf_update_derived();
    acf_slots[0].acf_path = "Aircraft/Whole.acf";
    ASSERT_EQ(save_aircraft(), 1);
    const std::string whole = read_file(dir.path() + "Aircraft/Whole.acf");
    std::string stray = whole;
    stray[whole.find("P acf/_m_max ")] = '\x01';
    struct row {
        const char* what;
        std::string bytes;
    };
    const size_t props_begin = whole.find("PROPERTIES_BEGIN");
    const size_t panel_2d = whole.find("PANEL_2D_BEGIN");
    const size_t panel_3d = whole.find("PANEL_3D_BEGIN");
    std::string ends_after_2d_1002 = whole.substr(0, panel_3d);
    ends_after_2d_1002.replace(ends_after_2d_1002.find("1004 version"), 4, "1002");
    const std::vector<row> rows = {
        {"cut inside its properties", whole.substr(0, whole.find("P acf/_m_max ") + 9)},
        {"cut inside its 3-D panel", whole.substr(0, whole.find("PANEL_3D_END"))},
        {"a property line that is not one", stray},
        {"without a properties section", whole.substr(0, props_begin) + whole.substr(panel_2d)},
        {"its 3-D panel before its 2-D panel", whole.substr(0, panel_2d) + whole.substr(panel_3d) +
                                                    whole.substr(panel_2d, panel_3d - panel_2d)},
        {"a line after its last section", whole + "P acf/_m_max 1.0\r\n"},
        {"version 1002, ending after its 2-D panel", ends_after_2d_1002},
    };
    const std::string path = "Aircraft/Damaged.acf";
    for (const row& r : rows) {
        for (int via_quit = 0; via_quit <= 1; ++via_quit) {
            SCOPED_TRACE(std::string(r.what) + (via_quit ? ", Save before Quit" : ", Ctrl+S"));
            dir.write(path, r.bytes);
            acf_struct& a = acf_slots[0];
            a.acf_path = path;
            const size_t log_before = log_text().size();
            EXPECT_EQ(open_aircraft(1), 1);
            EXPECT_NE(log_text().substr(log_before).find("This aircraft file is damaged!"), std::string::npos);
            EXPECT_EQ(a.acf_path, path);
            EXPECT_FALSE(aircraft_has_own_file());
            a.is_modified = 1;
            // Ctrl+S, or Save in the question before Quit: whether the
            // Quit may go on.
            const auto save = [&] {
                if (!via_quit) {
                    menu_command(303);
                    return -1;
                }
                answers = {save_answer_save};
                return ask_save_both();
            };
            // The dialog cancelled; the damaged file chosen and not
            // replaced: the file is as it was.
            dialog_shown.clear();
            replace_asked.clear();
            dialog_answers = {path, ""};
            replace_answers = {replace_answer_keep};
            EXPECT_EQ(save(), via_quit ? 0 : -1) << "a save that did not happen stops the Quit";
            EXPECT_EQ(dialog_shown, (std::vector<std::string>{"1000 " + path, "1000 " + path}));
            EXPECT_EQ(replace_asked, std::vector<std::string>{path});
            EXPECT_TRUE(read_file(dir.path() + path) == r.bytes) << "the damaged file was written";
            EXPECT_EQ(a.is_modified, 1);

            // Replace: the user's answer, and the file is written.
            dialog_answers = {path};
            replace_answers = {replace_answer_replace};
            EXPECT_EQ(save(), via_quit ? 1 : -1);
            EXPECT_EQ(read_file(dir.path() + path).substr(0, 20), "I\r\n1004 version\r\nACF");
            EXPECT_FALSE(read_file(dir.path() + path) == r.bytes);
            EXPECT_TRUE(aircraft_has_own_file()) << "the file written is the aircraft's own";
        }
    }
    // A whole file is the aircraft's own: Ctrl+S writes it back unasked.
    acf_slots[0].acf_path = "Aircraft/Whole.acf";
    EXPECT_EQ(open_aircraft(1), 1);
    EXPECT_TRUE(aircraft_has_own_file());
    dialog_shown.clear();
    menu_command(303);
    EXPECT_TRUE(dialog_shown.empty());
    EXPECT_TRUE(read_file(dir.path() + "Aircraft/Whole.acf") == whole);
}

// Update All Aircraft saves again only the files it read whole and could
// write: damaged, unreadable and read-only ones and one whose path is too
// long for the program stay byte for byte as they were, each is named in
// the log with its reason, and one alert at the end counts and names them
// all (no damage alert during the walk).
TEST_F(file_commands, the_tree_resave_leaves_damaged_files_as_they_were_and_names_them_once)
{
    std::string good;
    ASSERT_NO_FATAL_FAILURE(save_new_aircraft("Aircraft/A/Good.acf", good));
    std::string stray = good;
    stray[good.find("P acf/_m_max ")] = '\x01';
    old_aircraft::v9_file old(1000);
    old.set_inst_count(0);
    old.props = "PROP a 1\r\n\x01not a line\r\n";
    const std::map<std::string, std::string> damaged = {
        {"Aircraft/A/Cut.acf", good.substr(0, good.find("PROPERTIES_END"))},
        {"Aircraft/B/CutPanel.acf", good.substr(0, good.find("PANEL_2D_END"))},
        {"Aircraft/B/Stray.acf", stray},
        {"Aircraft/C/OldTail.acf", old.file(false)},
        {"Aircraft/C/Unreadable.acf", "not an aircraft"},
    };
    for (const auto& [path, bytes] : damaged) dir.write(path, bytes);
    // Whole files the walk cannot save: a read-only one (its save fails with
    // an alert) and one whose path passes the program's 499 bytes.
    const std::string locked = "Aircraft/C/Locked.acf";
    const std::string too_long = "Aircraft/E/" + std::string(200, 'a') + "/" + std::string(200, 'b') + "/" +
                                 std::string(90, 'c') + ".acf";
    for (const std::string& path : {locked, too_long}) dir.write(path, good);
    ASSERT_EQ(chmod((dir.path() + locked).c_str(), 0444), 0);
    // A good file after the damaged ones in the walk is still saved again.
    dir.write("Aircraft/D/Later.acf", good);
    const auto long_ago = std::filesystem::last_write_time(dir.path() + "Aircraft/D/Later.acf") - std::chrono::hours(24 * 365);
    for (const char* path : {"Aircraft/A/Good.acf", "Aircraft/D/Later.acf"})
        std::filesystem::last_write_time(dir.path() + path, long_ago);

    const size_t log_before = log_text().size();
    resave_all_aircraft();
    const std::string logged = log_text().substr(log_before);
    for (const auto& [path, bytes] : damaged) {
        EXPECT_TRUE(read_file(dir.path() + path) == bytes) << path << " was written";
        EXPECT_NE(logged.find("Not saved again, it " + std::string(path.find("Unreadable") != std::string::npos
                                                                          ? "could not be read: "
                                                                          : "is damaged and was read only in part: ") +
                              path),
                  std::string::npos)
            << path << "\n"
            << logged;
    }
    for (const auto& [path, why] : {std::pair<std::string, std::string>{locked, "it is read-only"},
                                    {too_long, "its path takes more than 499 bytes"}}) {
        EXPECT_TRUE(read_file(dir.path() + path) == good) << path << " was written";
        EXPECT_NE(logged.find("Not saved again, " + why + ": " + path), std::string::npos) << path << "\n" << logged;
    }
    chmod((dir.path() + locked).c_str(), 0644);
    EXPECT_EQ(logged.find("This aircraft file is damaged!"), std::string::npos) << "no alert during the walk";
    EXPECT_EQ(logged.find("I could not open this airplane!"), std::string::npos) << "no alert during the walk";
    const std::string title = "| 7 aircraft files were not saved again!\n";
    const size_t told = logged.find(title);
    ASSERT_NE(told, std::string::npos) << logged;
    EXPECT_EQ(logged.find("not saved again!", told + title.size()), std::string::npos) << "one alert";
    // Each file on a line of its own in the alert's block, in the walk's order.
    std::string listed;
    for (const std::string& path : {std::string("Aircraft/A/Cut.acf"), std::string("Aircraft/B/CutPanel.acf"),
                                    std::string("Aircraft/B/Stray.acf"), std::string("Aircraft/C/Locked.acf"),
                                    std::string("Aircraft/C/OldTail.acf"), std::string("Aircraft/C/Unreadable.acf"),
                                    too_long})
        listed += ": | " + path + "\n";
    std::string block;
    for (size_t at = told + title.size(), end; (end = logged.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = logged.substr(at, end + 1 - at);
        if (line.find(": | They are damaged") != std::string::npos) break;
        const size_t bar = line.find(": | ");
        block += bar == std::string::npos ? line : line.substr(bar);
    }
    EXPECT_EQ(block, listed) << logged;
    // The good files were saved again, with the same bytes.
    for (const char* path : {"Aircraft/A/Good.acf", "Aircraft/D/Later.acf"}) {
        EXPECT_TRUE(read_file(dir.path() + path) == good) << path;
        EXPECT_NE(std::filesystem::last_write_time(dir.path() + path), long_ago) << path << " was not saved again";
    }
    EXPECT_EQ(acf_slots[0].acf_path, "Aircraft/D/Later.acf");
    EXPECT_TRUE(aircraft_has_own_file());
}

// The walk runs frames of its own.  Called from inside a frame that made a
// cover promise, it sets that frame aside while they run (a frame that
// began with the promise standing would leave out what it promised) and
// gives it back after.
TEST_F(file_commands, the_tree_resave_runs_its_frames_nested_in_the_calling_frame)
{
    new_aircraft();
    acf_slots[0].acf_update_derived();
    acf_slots[0].acf_path = "Aircraft/One.acf";
    dir.write("Aircraft/keep", "");
    ASSERT_EQ(save_aircraft(), 1);
    // The program's first frame, which switches to its window, is behind.
    main_loop_step();
    OGL_cover_promise cover;
    cover.add(10, 39, 500, 400);
    ASSERT_EQ(OGL_cover_standing(), &cover);
    resave_aircraft_tree("Aircraft/");
    EXPECT_EQ(OGL_cover_standing(), &cover);
}

// A link that leads back up the tree does not send the walk round and
// round (with two such links it would not end): the folder it reaches is
// walked once, its file saved once, and no file is named as left.
TEST_F(file_commands, the_tree_resave_walks_a_folder_reached_again_through_a_link_once)
{
    std::string good;
    ASSERT_NO_FATAL_FAILURE(save_new_aircraft("Aircraft/A/Good.acf", good));
    ASSERT_EQ(symlink("..", (dir.path() + "Aircraft/A/back").c_str()), 0);

    const size_t log_before = log_text().size();
    resave_all_aircraft();
    const std::string logged = log_text().substr(log_before);
    EXPECT_EQ(logged.find("not saved again!"), std::string::npos) << logged.substr(0, 3000);
    EXPECT_NE(logged.find("Not walked again, a link leads to a folder walked already: Aircraft/A/back/"),
              std::string::npos)
        << logged.substr(0, 3000);
    // Nothing under the link was read or written: the log names its path
    // only in the line above.
    size_t through_link = 0;
    for (size_t at = logged.find("Aircraft/A/back/"); at != std::string::npos;
         at = logged.find("Aircraft/A/back/", at + 1))
        ++through_link;
    EXPECT_EQ(through_link, 1u) << logged.substr(0, 3000);
    EXPECT_EQ(acf_slots[0].acf_path, "Aircraft/A/Good.acf") << "the last file saved";
    EXPECT_TRUE(read_file(dir.path() + "Aircraft/A/Good.acf") == good);
}

// The walk takes every folder whatever its name (one named like an
// aircraft file, or like an object, is walked, not read or passed over),
// saves each file under its own name (an upper-case extension stays), and
// saves an aircraft whose name is a link through the link: the file it
// leads to gets the new bytes and the link stays a link, the second time
// too.
TEST_F(file_commands, the_tree_resave_walks_every_folder_and_saves_each_file_under_its_own_name)
{
    std::string good;
    ASSERT_NO_FATAL_FAILURE(save_new_aircraft("Elsewhere/Target.acf", good));
    // The same aircraft with other line ends: saved again, it is written
    // as the program writes it.
    const std::string old_bytes = lf_line_ends(good);
    const char* const files[] = {"Aircraft/x.acf/Inside.acf", "Aircraft/Spare.obj/Inside.acf", "Aircraft/UP/X.ACF",
                                 "Aircraft/Mixed/Wing.Acf"};
    for (const char* path : files) dir.write(path, old_bytes);
    dir.write("Elsewhere/Target.acf", old_bytes);
    std::filesystem::create_directories(dir.path() + "Aircraft/Linked");
    ASSERT_EQ(symlink("../../Elsewhere/Target.acf", (dir.path() + "Aircraft/Linked/Link.acf").c_str()), 0);

    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE("walk " + std::to_string(pass));
        const size_t log_before = log_text().size();
        resave_all_aircraft();
        const std::string logged = log_text().substr(log_before);
        EXPECT_EQ(logged.find("ot saved again"), std::string::npos) << logged.substr(0, 3000);
        for (const char* path : files) {
            EXPECT_TRUE(read_file(dir.path() + path) == good) << path << " was not saved again";
            const std::string folder = std::string(path).substr(0, std::string(path).rfind('/') + 1);
            std::vector<std::string> names;
            for (const auto& e : std::filesystem::directory_iterator(dir.path() + folder))
                names.push_back(e.path().filename().string());
            EXPECT_EQ(names, std::vector<std::string>{std::string(path).substr(folder.size())})
                << "one file of its own name in " << folder;
        }
        EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "Aircraft/Linked/Link.acf"));
        EXPECT_TRUE(read_file(dir.path() + "Elsewhere/Target.acf") == good) << "the linked file was not saved";
        std::vector<std::string> beside;
        for (const char* folder : {"Aircraft/Linked", "Elsewhere"})
            for (const auto& e : std::filesystem::directory_iterator(dir.path() + folder))
                beside.push_back(e.path().filename().string());
        std::sort(beside.begin(), beside.end());
        EXPECT_EQ(beside, (std::vector<std::string>{"Link.acf", "Target.acf", "keep"}));
        for (const char* path : files) dir.write(path, old_bytes);
        dir.write("Elsewhere/Target.acf", old_bytes);
    }
}

// Two aircraft whose names differ only in the extension's case, side by
// side: the walk saves each back into its own file, and Save of the one
// opened writes that file, without a dialog, under its own name.
TEST_F(file_commands, an_aircraft_is_saved_back_into_its_own_file_beside_one_named_alike)
{
    std::string made;
    ASSERT_NO_FATAL_FAILURE(save_new_aircraft("Aircraft/Y/Made.acf", made));
    std::remove((dir.path() + "Aircraft/Y/Made.acf").c_str());
    // The same aircraft but for its tail number.
    const auto with_tail = [&](const char* rel, const char* tail) {
        const std::string bytes =
            std::regex_replace(made, std::regex("_tailnum [A-Z0-9]+"), std::string("_tailnum ") + tail);
        dir.write(rel, bytes);
        return bytes;
    };
    const std::string upper = with_tail("Aircraft/Y/Y.ACF", "N111AA");
    const std::string lower = with_tail("Aircraft/Y/Y.acf", "N222BB");
    ASSERT_NE(upper, lower);
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path() + "Aircraft/Y"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> both{"Y.ACF", "Y.acf", "keep"};

    for (int pass = 1; pass <= 2; ++pass) {
        resave_all_aircraft();
        EXPECT_TRUE(read_file(dir.path() + "Aircraft/Y/Y.ACF") == upper) << "walk " << pass;
        EXPECT_TRUE(read_file(dir.path() + "Aircraft/Y/Y.acf") == lower) << "walk " << pass;
        EXPECT_EQ(listing(), both);
    }

    acf_struct& a = acf_slots[0];
    a.acf_path = "Aircraft/Y/Y.ACF";
    ASSERT_EQ(open_aircraft(1), 1);
    ASSERT_STREQ(a._tailnum, "N111AA");
    std::snprintf(a._tailnum, sizeof a._tailnum, "N333CC");
    a.is_modified = 1;
    EXPECT_EQ(save_edited_aircraft(), 1);
    EXPECT_TRUE(dialog_shown.empty()) << dialog_shown.front();
    EXPECT_EQ(a.acf_path, "Aircraft/Y/Y.ACF");
    EXPECT_NE(read_file(dir.path() + "Aircraft/Y/Y.ACF").find("_tailnum N333CC"), std::string::npos);
    EXPECT_TRUE(read_file(dir.path() + "Aircraft/Y/Y.acf") == lower);
    EXPECT_EQ(listing(), both);
}

// A save over the aircraft's own file asks first when the file is no longer
// as the program read it or last wrote it: rewritten in place, or another
// file renamed over the name with the same bytes and time.  The answer to
// keep it writes nothing and keeps the changed mark; Replace writes.  A file
// as it was, or one that is gone, is saved without a question.
TEST_F(file_commands, a_save_asks_before_it_replaces_its_own_file_changed_on_the_disk)
{
    const value_for_scope<int (*)(const std::string&)> question(changed_file_question, scripted_replace);
    const std::string plane = "Aircraft/C/C.acf";
    std::string made;
    ASSERT_NO_FATAL_FAILURE(save_new_aircraft(plane, made));
    const std::string full = dir.path() + plane;
    const auto rewritten = [&] { dir.write(plane, "I\r\n1004 version\r\nACF\r\ntheirs\r\n"); };
    const auto replaced_by_a_copy = [&] { replace_by_a_copy(full); };
    const std::function<void()> second_writers[] = {rewritten, replaced_by_a_copy};
    acf_struct& a = acf_slots[0];
    for (const auto& second_writer : second_writers) {
        a.acf_path = plane;
        ASSERT_EQ(open_aircraft(1), 1);
        std::snprintf(a._tailnum, sizeof a._tailnum, "N444DD");
        a.is_modified = 1;
        second_writer();
        const std::string theirs = read_file(full);
        replace_asked.clear();
        replace_answers = {replace_answer_keep};
        EXPECT_EQ(save_edited_aircraft(), 0);
        EXPECT_EQ(replace_asked, std::vector<std::string>{plane});
        EXPECT_TRUE(read_file(full) == theirs);
        EXPECT_EQ(a.is_modified, 1);
        replace_answers = {replace_answer_replace};
        EXPECT_EQ(save_edited_aircraft(), 1);
        EXPECT_NE(read_file(full).find("_tailnum N444DD"), std::string::npos);
        // Its own write is no change made by another.
        replace_asked.clear();
        a.is_modified = 1;
        EXPECT_EQ(save_edited_aircraft(), 1);
        std::remove(full.c_str());
        EXPECT_EQ(save_edited_aircraft(), 1);
        EXPECT_TRUE(replace_asked.empty()) << replace_asked.front();
    }
}

// The weapon keeps the same rule: Save Weapon, and Save at the question of
// Quit, New and Open, over the weapon's own file that another writer changed
// (in place, or a copy renamed over it) ask first.  Keeping it writes
// nothing, keeps the changed mark and stops the command; Replace writes.
// Its own write, or a file that is gone, asks nothing.
TEST_F(file_commands, a_weapon_save_asks_before_it_replaces_its_own_file_changed_on_the_disk)
{
    const value_for_scope<int (*)(const std::string&)> question(changed_file_question, scripted_replace);
    const std::string weapon = "Weapons/W.wpn";
    const std::string full = dir.path() + weapon;
    dir.write("Weapons/keep", "");
    new_aircraft();
    const auto rewritten = [&] { dir.write(weapon, "another program's weapon"); };
    const auto replaced_by_a_copy = [&] { replace_by_a_copy(full); };
    const std::function<void()> second_writers[] = {rewritten, replaced_by_a_copy};
    wpn_struct& w = acf_slots[0].wpn_slots[24];
    for (const auto& second_writer : second_writers) {
        std::remove(full.c_str());
        edited_weapon_file.path = weapon;
        ASSERT_EQ(save_edited_weapon(), weapon_save_written);
        w.weapon_kind = 5;
        w.weapon_is_modified = 1;
        second_writer();
        const std::string theirs = read_file(full);
        replace_asked.clear();

        // Save Weapon: kept.
        replace_answers = {replace_answer_keep};
        EXPECT_EQ(save_edited_weapon(), weapon_save_kept);
        // Save at the question before New, Open or Quit: kept, the command stops.
        answers = {save_answer_save};
        replace_answers = {replace_answer_keep};
        EXPECT_EQ(ask_save_weapon(), 0);
        EXPECT_EQ(replace_asked, std::vector<std::string>(2, weapon));
        EXPECT_TRUE(read_file(full) == theirs);
        EXPECT_EQ(w.weapon_is_modified, 1);

        // Replace writes the edited weapon.
        answers = {save_answer_save};
        replace_answers = {replace_answer_replace};
        EXPECT_EQ(ask_save_weapon(), 1);
        wpn_struct expected = w;
        ASSERT_EQ(wepn_read_write(expected, 1, 0, 24, "Expected/W.wpn", 1), 1);
        EXPECT_TRUE(read_file(full) == read_file(dir.path() + "Expected/W.wpn"));

        // Its own write is no change made by another; nor is a file gone.
        replace_asked.clear();
        EXPECT_EQ(save_edited_weapon(), weapon_save_written);
        std::remove(full.c_str());
        EXPECT_EQ(save_edited_weapon(), weapon_save_written);
        EXPECT_TRUE(replace_asked.empty()) << replace_asked.front();
    }
}

// A request to quit (the close box with unsaved work waiting, or the quit
// flag of a close or a termination signal) stops the walk before its next
// file: nothing more is read or written, and the log names each file and
// folder not walked.  The walk tells no alert at its end.
TEST_F(file_commands, a_request_to_quit_stops_the_tree_resave_and_the_log_names_what_was_not_walked)
{
    std::string good;
    ASSERT_NO_FATAL_FAILURE(save_new_aircraft("Aircraft/A/One.acf", good));
    const std::string old_bytes = lf_line_ends(good);
    const char* const files[] = {"Aircraft/A/One.acf", "Aircraft/Two.acf", "Aircraft/Junk.acf"};
    dir.write("Aircraft/A/One.acf", old_bytes);
    dir.write("Aircraft/Two.acf", old_bytes);
    dir.write("Aircraft/Junk.acf", "not an aircraft");
    for (int how = 0; how < 2; ++how) {
        SCOPED_TRACE(how ? "close request waiting" : "quit flag");
        if (how)
            close_request_waiting = true;
        else
            app_flags[flag_quit] = 1;
        const size_t log_before = log_text().size();
        resave_all_aircraft();
        const std::string logged = log_text().substr(log_before);
        close_request_waiting = false;
        app_flags[flag_quit] = 0;
        for (const char* f : files)
            EXPECT_TRUE(read_file(dir.path() + f) == (f == files[2] ? std::string("not an aircraft") : old_bytes)) << f;
        for (const char* entry : {"Aircraft/A/", "Aircraft/Two.acf", "Aircraft/Junk.acf"})
            EXPECT_NE(logged.find(std::string("Not walked, Update All was stopped: ") + entry), std::string::npos)
                << entry << "\n" << logged.substr(0, 3000);
        EXPECT_EQ(logged.find("Aircraft/A/One.acf"), std::string::npos) << "a folder not walked is named whole";
        EXPECT_EQ(logged.find("Not saved again"), std::string::npos) << logged.substr(0, 3000);
        EXPECT_EQ(logged.find("E/SYS"), std::string::npos) << "no alert: " << logged.substr(0, 3000);
    }
}

// What a save writes must not depend on when the user saves: the aircraft
// that New, Open or a failed Open leave in slot 0 is written with the same
// bytes before the first frame as after a hundred frames.
TEST_F(file_commands, a_save_before_any_frame_writes_what_a_save_after_100_frames_writes)
{
    dir.write("Aircraft/keep", "");
    dir.write("Aircraft/Damaged.acf", "not an aircraft");
    const auto save_now_and_later = [&](const char* what) {
        acf_slots[0].acf_path = "Aircraft/Saved.acf";
        ASSERT_EQ(save_aircraft(), 1) << what;
        const std::string first = read_file(dir.path() + "Aircraft/Saved.acf");
        for (int frame = 0; frame < 100; ++frame) main_loop_step();
        ASSERT_EQ(save_aircraft(), 1) << what;
        const std::string later = read_file(dir.path() + "Aircraft/Saved.acf");
        EXPECT_TRUE(first == later) << what << ": " << first_difference(first, later);
    };

    new_aircraft();
    // Members that only the derived-data update sets.
    EXPECT_EQ(acf_slots[0]._gear[0]._dep_rat, 1.0f);
    EXPECT_EQ(acf_slots[0]._Gpos, 99999.0f);
    EXPECT_EQ(acf_slots[0]._Vfe1_kts, 99999.0f);
    save_now_and_later("a new aircraft");

    // The file written above, opened again.
    new_aircraft();
    acf_slots[0].acf_path = "Aircraft/Saved.acf";
    ASSERT_EQ(open_aircraft(1), 1);
    save_now_and_later("an opened aircraft");

    // A failed open with the alert leaves a new aircraft as well.
    acf_slots[0].acf_path = "Aircraft/Damaged.acf";
    ASSERT_EQ(open_aircraft(1), 0);
    EXPECT_EQ(acf_slots[0]._Gpos, 99999.0f);
    save_now_and_later("the aircraft left by a failed open");

    // A failed open without the alert makes a new aircraft.
    acf_slots[0].acf_path = "Aircraft/Missing.acf";
    ASSERT_EQ(open_aircraft(0), 0);
    save_now_and_later("the new aircraft of a failed start-up open");
}

// Every way an aircraft arrives in the program (New, start-up reopening of
// a text aircraft or of an old binary one, File > Open of either) leaves it
// at the rest the frames keep: a save before the first frame and a save
// after many frames write the same bytes.
TEST_F(file_commands, every_way_an_aircraft_arrives_saves_the_same_bytes_before_the_first_frame_and_after_many)
{
    dir.write("Aircraft/keep", "");
    dir.write("Aircraft/Old900.acf", old_aircraft_on_gear(900));
    dir.write("Aircraft/Old1001.acf", old_aircraft_on_gear(1001));
    // A text aircraft saved before it settled: the file holds springs and an
    // attitude of an earlier design.
    {
        ASSERT_EQ(reopen_last_aircraft("Aircraft/Old1001.acf"), 1);
        acf_struct& a = acf_slots[0];
        a._gear[0]._scon = 5;
        a._the_eqlbm = -3;
        a._h_eqlbm = 1;
        a.acf_path = "Aircraft/Text.acf";
        ASSERT_EQ(acf_read_write(a, 1), 1);
    }
    const auto save_now_and_later = [&](const std::string& what) {
        const std::string saved = "Aircraft/Saved.acf";
        acf_slots[0].acf_path = saved;
        ASSERT_EQ(save_aircraft(), 1) << what;
        const std::string first = read_file(dir.path() + saved);
        for (int frame = 0; frame < 240; ++frame) main_loop_step();
        ASSERT_EQ(save_aircraft(), 1) << what;
        const std::string later = read_file(dir.path() + saved);
        EXPECT_TRUE(first == later) << what << ": " << first_difference(first, later);
        std::remove((dir.path() + saved).c_str());
    };

    new_aircraft();
    save_now_and_later("a new aircraft");
    for (const char* path : {"Aircraft/Text.acf", "Aircraft/Old900.acf", "Aircraft/Old1001.acf"}) {
        ASSERT_EQ(reopen_last_aircraft(path), 1) << path;
        save_now_and_later(std::string("reopened at start-up: ") + path);
        new_aircraft();
        acf_slots[0].acf_path = path;
        ASSERT_EQ(open_aircraft(1), 1) << path;
        save_now_and_later(std::string("File > Open: ") + path);
    }
}

// An aircraft that never comes to rest one frame at a time: long main legs
// and a short, small tail wheel far aft.  The soft tail wheel makes so little
// pitching moment that the pitch moves by thousandths of a degree a frame,
// and the pose it creeps towards lies beyond the pitch limit, so it is put
// back to level and creeps again.  Reopened at start-up or opened, it saves
// the same bytes at once and after 5,000 frames.
TEST_F(file_commands, an_aircraft_slow_to_settle_saves_the_same_bytes_at_once_and_after_5000_frames)
{
    dir.write("Aircraft/keep", "");
    {
        new_aircraft();
        acf_struct& a = acf_slots[0];
        a._m_empty = 1200;
        a._m_max = 2000;
        a._cgY = a._cgZ = 0;
        const float legs[3][5] = {{4, 0, -1.5f, 6, 0.7f}, {-4, 0, -1.5f, 6, 0.7f}, {0, 0, 10, 0.3f, 0.3f}};
        for (int i = 0; i < 3; ++i) {
            acf_gear& g = a._gear[i];
            g._gear_type = 2;
            g._gear_x = legs[i][0];
            g._gear_y = legs[i][1];
            g._gear_z = legs[i][2];
            g._leg_len = legs[i][3];
            g._tire_radius = legs[i][4];
        }
        a.acf_path = "Aircraft/Slow.acf";
        ASSERT_EQ(acf_read_write(a, 1), 1);
    }
    const auto save_now_and_later = [&](const std::string& what) {
        // The aircraft as read does not come to rest step by step.
        {
            auto copy = std::make_unique<acf_struct>(acf_slots[0]);
            float h = copy->_h_eqlbm, the = copy->_the_eqlbm;
            for (int pass = 0; pass < 20000; ++pass) {
                design_ground_attitude(*copy);
                ASSERT_FALSE(copy->_h_eqlbm == h && copy->_the_eqlbm == the) << what << ": at rest at pass " << pass;
                h = copy->_h_eqlbm;
                the = copy->_the_eqlbm;
            }
        }
        const std::string saved = "Aircraft/Saved.acf";
        acf_slots[0].acf_path = saved;
        ASSERT_EQ(save_aircraft(), 1) << what;
        const std::string first = read_file(dir.path() + saved);
        // Frames as the main loop runs them, without its wait for events.
        for (int frame = 0; frame < 5000; ++frame) design_frame();
        ASSERT_EQ(save_aircraft(), 1) << what;
        const std::string later = read_file(dir.path() + saved);
        EXPECT_TRUE(first == later) << what << ": " << first_difference(first, later);
        std::remove((dir.path() + saved).c_str());
    };
    ASSERT_EQ(reopen_last_aircraft("Aircraft/Slow.acf"), 1);
    save_now_and_later("reopened at start-up");
    new_aircraft();
    acf_slots[0].acf_path = "Aircraft/Slow.acf";
    ASSERT_EQ(open_aircraft(1), 1);
    save_now_and_later("File > Open");
}

TEST_F(file_commands, start_up_reopens_only_paths_it_can_use_and_says_why_not)
{
    dir.write("Aircraft/keep", "");
    new_aircraft();
    acf_slots[0]._max_ITT = 712.5f;
    acf_slots[0].acf_path = "Aircraft/Good.acf";
    ASSERT_EQ(save_aircraft(), 1);
    dir.write("Aircraft/Damaged.acf", "not an aircraft");
    dir.write("Aircraft/Empty.acf", "");
    ASSERT_EQ(mkfifo((dir.path() + "Aircraft/Pipe.acf").c_str(), 0644), 0);  // would block a plain open
    // A readable aircraft under a path too long for the program's strings:
    // reading it would end the program at every start.
    const std::string too_long = "Aircraft/" + std::string(200, 'a') + "/" + std::string(200, 'b') + "/" +
                                 std::string(90, 'c') + ".acf";
    ASSERT_EQ(too_long.size(), 505u);
    dir.write(too_long, read_file(dir.path() + "Aircraft/Good.acf"));

    // A path that is not read is told: a file that could not be read as
    // File > Open tells it, a path passed over with why.
    const std::string not_opened = "I could not open this airplane!";
    const std::string passed_over = "I could not reopen the aircraft you had open last!";
    struct {
        std::string path;
        bool read;
        std::string reason;  // of the one warning, "" for none
        std::string kept;    // the path of slot 0 afterwards
        std::string alert = "";  // the first line of the one alert of a path not read, "" for none
    } cases[] = {
        {"Aircraft/Good.acf", true, "", "Aircraft/Good.acf"},
        {"aircraft/GOOD.acf", true, "", "Aircraft/Good.acf"},  // found without regard to case, as it is on disk
        {root_folder + "Aircraft/Good.acf", true, "", "Aircraft/Good.acf"},
        {"", false, "", ""},
        {"C:x.acf", false, "holds a '\\' or ':'", "", passed_over},
        {"Aircraft\\Good.acf", false, "holds a '\\' or ':'", "", passed_over},
        {"../../x/h.acf", false, "leaves the Skyroot folder", "", passed_over},
        {"/tmp/h.acf", false, "lies outside the Skyroot folder", "", passed_over},
        {"Aircraft/Missing.acf", false, "does not exist", "", passed_over},
        {"Aircraft/Pipe.acf", false, "is not a regular file", "", passed_over},
        {"Aircraft/Damaged.acf", false, "is not an aircraft file", "", not_opened},
        {"Aircraft/Empty.acf", false, "is empty", "", not_opened},
        {too_long, false, "is too long: its 505 characters take 505 bytes, and a path may take at most 499", "",
         passed_over},
    };
    for (const auto& c : cases) {
        log_stream.close();
        log_stream.open(log_path, std::ios::binary | std::ios::trunc);
        acf_slots[0]._max_ITT = 1;
        EXPECT_EQ(reopen_last_aircraft(c.path), c.read ? 1 : 0) << c.path;
        EXPECT_EQ(acf_slots[0]._max_ITT, c.read ? 712.5f : 680.0f) << c.path;
        EXPECT_EQ(acf_slots[0].acf_path, c.read ? c.kept : "Untitled.acf") << c.path;
        const std::string log = log_text();
        size_t warnings = 0;
        for (size_t p = 0; (p = log.find("WARNING: ", p)) != std::string::npos; ++p) ++warnings;
        EXPECT_EQ(warnings, c.reason.empty() ? 0u : 1u) << c.path << "\n" << log;
        if (!c.reason.empty()) {
            EXPECT_NE(log.find("WARNING: the aircraft to reopen, \"" + c.path + "\", " + c.reason), std::string::npos)
                << log;
            EXPECT_NE(log.find("; a new aircraft is made instead.\n"), std::string::npos) << log;
        }
        // A read path may raise the design checks' alerts.
        if (c.read) continue;
        if (c.alert.empty()) {
            EXPECT_EQ(log.find("E/SYS"), std::string::npos) << c.path << ": no alert\n" << log;
            continue;
        }
        size_t alerts = 0;
        for (size_t p = 0; (p = log.find("E/SYS: | I could not ", p)) != std::string::npos; ++p) ++alerts;
        EXPECT_EQ(alerts, 1u) << c.path << "\n" << log;
        EXPECT_NE(log.find("E/SYS: | " + c.alert + "\n"), std::string::npos) << c.path << "\n" << log;
        if (c.alert == passed_over) {
            EXPECT_NE(log.find("E/SYS: | It " + c.reason), std::string::npos) << c.path << "\n" << log;
        }
    }
}

TEST_F(file_commands, a_save_that_cannot_use_its_path_keeps_the_edits)
{
    dir.write("Aircraft/keep", "");
    struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {"/tmp/frambeck_outside_the_root.acf", "lies outside the Skyroot folder"},
        {"../outside.acf", "leaves the Skyroot folder"},
        {"C:x.acf", "holds a '\\' or ':'"},
    };
    for (const auto& c : cases) {
        new_aircraft();
        acf_slots[0].is_modified = 1;
        acf_slots[0].acf_path = c.path;
        EXPECT_EQ(save_aircraft(), 0) << c.path;
        EXPECT_EQ(acf_slots[0].is_modified, 1) << c.path;
        const std::string log = log_text();
        EXPECT_NE(log.find("E/SYS: | I could not save the file!"), std::string::npos) << log;
        EXPECT_NE(log.find(std::string("The path ") + c.reason), std::string::npos) << log;
    }
    EXPECT_FALSE(plat::file_exists("/tmp/frambeck_outside_the_root.acf"));
    EXPECT_FALSE(plat::file_exists(dir.path() + "../outside.acf"));

    // An absolute path inside the root folder is saved under its root-relative name.
    new_aircraft();
    acf_slots[0].acf_path = root_folder + "Aircraft/Inside.acf";
    EXPECT_EQ(save_aircraft(), 1);
    EXPECT_EQ(acf_slots[0].acf_path, "Aircraft/Inside.acf");
    EXPECT_TRUE(plat::file_exists(dir.path() + "Aircraft/Inside.acf"));

    // A read-only aircraft is not replaced; the edits stay marked.
    dir.write("Aircraft/Locked.acf", "locked");
    ASSERT_TRUE(plat::set_file_mode(dir.path() + "Aircraft/Locked.acf", 0444));
    new_aircraft();
    acf_slots[0].is_modified = 1;
    acf_slots[0].acf_path = "Aircraft/Locked.acf";
    EXPECT_EQ(save_aircraft(), 0);
    EXPECT_EQ(acf_slots[0].is_modified, 1);
    EXPECT_EQ(read_file(dir.path() + "Aircraft/Locked.acf"), "locked");
    EXPECT_EQ(plat::file_mode(dir.path() + "Aircraft/Locked.acf"), 0444);
}

// The damage only a close look finds is read in part like any other: Update
// All leaves each such file byte for byte as it was, and an old file cut
// inside its blocks is refused with an alert that says it was cut short.
TEST_F(file_commands, quiet_damage_is_not_saved_again_and_a_cut_old_file_is_called_cut)
{
    std::string good;
    ASSERT_NO_FATAL_FAILURE(save_new_aircraft("Aircraft/Q/Good.acf", good));
    std::string zeroed = good;
    const size_t vne = good.find("P acf/_Vne_kts ");
    std::fill(zeroed.begin() + static_cast<std::ptrdiff_t>(vne),
              zeroed.begin() + static_cast<std::ptrdiff_t>(good.find("\r\n", vne) + 2), '\0');
    const size_t panel = good.find("PANEL_2D_BEGIN\r\n") + 16;
    old_aircraft::v9_file old(1000);
    old.set_inst_count(0);
    old.props = "PROP a 1\r\nPROP inst/0/tooltip cut he";
    // The sections as the writer puts them, and a version-1002 header.
    const size_t props_begin = good.find("PROPERTIES_BEGIN");
    const size_t panel_2d = good.find("PANEL_2D_BEGIN");
    const size_t panel_3d = good.find("PANEL_3D_BEGIN");
    const std::string two_d = good.substr(panel_2d, panel_3d - panel_2d);
    const auto as_1002 = [](std::string text) { return text.replace(text.find("1004 version"), 4, "1002"); };
    const std::map<std::string, std::string> damaged = {
        {"Aircraft/Q/Zeroed.acf", zeroed},
        {"Aircraft/Q/PanelLine.acf", good.substr(0, panel) + "\x81\xfe~~\r\n" + good.substr(panel)},
        {"Aircraft/Q/EndsAfterProperties.acf", good.substr(0, good.find("PROPERTIES_END") + 16)},
        {"Aircraft/Q/EndsAfter2D.acf", good.substr(0, good.find("PANEL_2D_END") + 14)},
        {"Aircraft/Q/OldCutLine.acf", old.file(false)},
        {"Aircraft/Q/CutInsideBegin.acf", good.substr(0, props_begin + 5)},
        {"Aircraft/Q/NoProperties.acf", good.substr(0, props_begin) + good.substr(panel_2d)},
        {"Aircraft/Q/ThreeDFirst.acf", good.substr(0, panel_2d) + good.substr(panel_3d) + two_d},
        {"Aircraft/Q/TwoDTwice.acf", good.substr(0, panel_3d) + two_d + good.substr(panel_3d)},
        {"Aircraft/Q/ThreeDTwice.acf", good + good.substr(panel_3d)},
        {"Aircraft/Q/NoTwoD.acf", good.substr(0, panel_2d) + good.substr(panel_3d)},
        {"Aircraft/Q/LineAfterEnd.acf", good + "stray\r\n"},
        {"Aircraft/Q/Version1002EndsAfter2D.acf", as_1002(good.substr(0, panel_3d))},
    };
    for (const auto& [path, bytes] : damaged) dir.write(path, bytes);
    // Whole in another form, saved again.
    const std::map<std::string, std::string> whole = {
        {"Aircraft/Q/PropertiesLast.acf", good.substr(0, props_begin) + good.substr(panel_2d) +
                                              good.substr(props_begin, panel_2d - props_begin)},
        {"Aircraft/Q/Version1002.acf", as_1002(good)},
    };
    for (const auto& [path, bytes] : whole) dir.write(path, bytes);
    const size_t log_before = log_text().size();
    resave_all_aircraft();
    const std::string logged = log_text().substr(log_before);
    for (const auto& [path, bytes] : damaged) {
        EXPECT_TRUE(read_file(dir.path() + path) == bytes) << path << " was written";
        EXPECT_NE(logged.find("Not saved again, it is damaged and was read only in part: " + path), std::string::npos)
            << path << "\n"
            << logged;
    }
    EXPECT_TRUE(read_file(dir.path() + "Aircraft/Q/Good.acf") == good);
    for (const auto& [path, bytes] : whole) {
        EXPECT_EQ(logged.find("Not saved again, it is damaged and was read only in part: " + path), std::string::npos)
            << path << "\n"
            << logged;
        EXPECT_TRUE(read_file(dir.path() + path) == good) << path << " was not saved again as the program writes it";
    }

    // Cut inside its fixed block, an old file says so in its alert.
    const std::string cut = old.file(false).substr(0, 9000);
    dir.write("Aircraft/Q/OldCut.acf", cut);
    acf_slots[0].acf_path = "Aircraft/Q/OldCut.acf";
    const size_t before = log_text().size();
    EXPECT_EQ(open_aircraft(1), 0);
    const std::string told = log_text().substr(before);
    EXPECT_NE(told.find("| It ends at byte 9000, inside its first block of numbers and texts: it was cut short, so "
                        "it cannot be read."),
              std::string::npos)
        << told;
    EXPECT_EQ(told.find("Perhaps it is an old version?"), std::string::npos) << told;
    EXPECT_TRUE(read_file(dir.path() + "Aircraft/Q/OldCut.acf") == cut);
}
