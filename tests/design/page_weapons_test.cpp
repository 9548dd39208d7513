// Windows 908 (the default weapons of the hard-points) and 909 (the weapon
// being designed): the rows each shows, from the control trace, and what
// the clear buttons, the file dialogs and the fields do to the records.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/wepn.h"
#include "acf/wpn_struct.h"
#include "base/alert.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/page_weapon_geo.h"
#include "gui/butn_test_frame.h"
#include "gui/opensave.h"
#include "obj/obj_registry.h"
#include "ogl/OGL_draw_record.h"
#include "support/test_support.h"

namespace {
std::string g_pick;  // the file the stand-in user picks in the dialog
std::string g_name;  // the name the stand-in user types in the save dialog
int g_dialog_frames = 0;

// The bytes of a weapon file: "i", version 800, the stored block.
std::string weapon_file_bytes(const wpn_struct& w)
{
    std::string out = "i";
    const int32_t version = 800;
    out.append(reinterpret_cast<const char*>(&version), 4);
    out.append(reinterpret_cast<const char*>(static_cast<const wpn_block*>(&w)), sizeof(wpn_block));
    return out;
}

class weapon_pages : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        if (HasFatalFailure()) return;
        fresh_aircraft_slots();
        for (acf_part& p : acf()._part) p._part_specs_eq = 0;
        for (acf_gear& g : acf()._gear) g._gear_type = 0;
        window_record.content_w = 1024;
        window_record.content_h = 768;
        layout_top = 32;
        window_tab[908] = window_tab[909] = 0;
        saved_root = root_folder;
        root_folder = dir.path();
        // The interface's fonts and the dialog's blank icon are found under
        // the root folder.
        for (const char* file : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSansMono.ttf", "Resources/bitmaps/blank.png"})
            dir.write(file, read_file(std::string(FRAMBECK_ROOT_DIR) + "/" + file));
        saved_path = edited_weapon_file.path;
        edited_weapon_file.forget();
        saved_hooks = {opensave_switch_window_hook, opensave_frame_hook};
        opensave_state = opensave_state_t();
        g_pick.clear();
        g_name.clear();
        // The dialog's frames: the user picks g_pick, types g_name and confirms.
        opensave_switch_window_hook = [](int id) { window_record.win_enum = id; };
        g_dialog_frames = 0;
        opensave_frame_hook = [] {
            // A dialog that does not confirm within a few frames is cancelled.
            if (++g_dialog_frames > 20) app_flags[flag_cancel] = 1;
            BTN_trace.rows.clear();
            begin_idle_frame();
            if (!g_pick.empty()) opensave_state.chosen = g_pick;
            if (!g_name.empty()) opensave_state.file_name = g_name;
            app_flags[flag_accept] = 1;
        };
        BTN_trace.on = true;
    }
    void TearDown() override
    {
        BTN_trace.on = false;
        BTN_trace.rows.clear();
        app_flags[flag_accept] = app_flags[flag_cancel] = 0;
        opensave_switch_window_hook = std::get<0>(saved_hooks);
        opensave_frame_hook = std::get<1>(saved_hooks);
        opensave_state = opensave_state_t();
        edited_weapon_file.path = saved_path;
        root_folder = saved_root;
        window_tab[908] = window_tab[909] = 0;
        acf_slots.clear();
        flt_slots.clear();
        control_canvas::TearDown();
    }
    acf_struct& acf() { return acf_slots[0]; }
    wpn_struct& edited() { return acf().wpn_slots[24]; }

    void frame(int window, const test_mouse& m)
    {
        BTN_trace.rows.clear();
        window_record.win_enum = window;
        begin_test_frame(m);
        if (window == 908) draw_default_weapons_window(acf());
        if (window == 909) draw_weapon_geo_window(acf());
        app_flags[flag_accept] = app_flags[flag_cancel] = 0;
    }
    void idle(int window) { frame(window, test_mouse{-500, -500}); }
    void tap(int window, float x, float y) { frame(window, test_mouse{x, y, 1, 1}); }
    std::vector<BTN_trace_row> rows_of(const std::string& kind) const
    {
        std::vector<BTN_trace_row> out;
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind == kind) out.push_back(r);
        return out;
    }
    std::vector<std::string> captions_of(const std::string& kind) const
    {
        std::vector<std::string> out;
        for (const BTN_trace_row& r : rows_of(kind)) out.push_back(r.caption);
        return out;
    }

    temp_folder dir;
    std::string saved_root, saved_path;
    std::tuple<void (*)(int), void (*)()> saved_hooks;
};

TEST_F(weapon_pages, hard_points_twelve_a_tab)
{
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        window_tab[908] = tab;
        idle(908);
        const std::vector<BTN_trace_row> checks = rows_of("check"), texts = rows_of("text"),
                                         buttons = rows_of("button");
        ASSERT_EQ(checks.size(), 12u);
        ASSERT_EQ(texts.size(), 12u);
        ASSERT_EQ(buttons.size(), 12u);
        for (int k = 0; k < 12; ++k) {
            const int i = 12 * tab + k;
            const float y = 550.0f - 45.0f * k;
            EXPECT_EQ(buttons[k].x, 40.0f);
            EXPECT_EQ(buttons[k].y, y + 4) << "the attachment row's clear button";
            EXPECT_EQ(checks[k].x, 550.0f);
            EXPECT_EQ(checks[k].y, y);
            EXPECT_EQ(checks[k].caption, "|internal");
            EXPECT_EQ(checks[k].value, &acf()._wpna[i]._v10_is_internal);
            EXPECT_EQ(texts[k].x, 640.0f);
            EXPECT_EQ(texts[k].y, y);
            EXPECT_EQ(texts[k].width, 350.0f);
            EXPECT_EQ(texts[k].digits, 40) << "maximum length";
        }
    }
}

TEST_F(weapon_pages, clearing_a_hard_point_drops_only_its_weapon)
{
    for (wpn_struct& w : acf().wpn_slots) w.weapon_kind = 8, w.weapon_loaded = 1;
    acf()._wpna[13]._v10_att_file_stl = "Missile.wpn";
    window_tab[908] = 1;
    tap(908, 40, 550 - 45 + 4);  // row k = 1: hard-point 13
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(acf().wpn_slots[i].weapon_kind, i == 13 ? 0 : 8) << i;
        EXPECT_EQ(acf().wpn_slots[i].weapon_loaded, i == 13 ? 0 : 1) << i;
    }
    EXPECT_EQ(acf()._wpna[13]._v10_att_file_stl, "");
}

TEST_F(weapon_pages, a_chosen_weapon_file_is_read_into_its_hard_point)
{
    wpn_struct stored{};
    stored.weapon_kind = 9;
    stored.weapon_total_weight = 321;
    dir.write("Weapons/Missile.wpn", weapon_file_bytes(stored));
    const float y = 550 - 45 * 2;  // hard-point 2 on tab 0
    tap(908, 640 - 17, y + 3);     // the browse icon
    EXPECT_EQ(acf()._wpna[2]._v10_att_file_stl, "Missile.wpn") << "only the file name is kept";
    EXPECT_EQ(acf().wpn_slots[2].weapon_kind, 9);
    EXPECT_EQ(acf().wpn_slots[2].weapon_total_weight, 321.0f);
    EXPECT_EQ(acf().wpn_slots[2].weapon_loaded, 1);
    EXPECT_EQ(acf().wpn_slots[3].weapon_loaded, 0) << "other hard-points untouched";
}

// The rows of window 909's first tab that depend on the kind.
using row_key = std::tuple<std::string, float, float, int, int, const void*>;

std::set<row_key> kind_rows(const std::vector<BTN_trace_row>& rows)
{
    std::set<row_key> out;
    for (const BTN_trace_row& r : rows)
        if (r.kind == "float" || r.kind == "weight" || r.kind == "arm" || r.kind == "popup")
            out.insert({r.kind, r.x, r.y, r.digits, r.decimals, r.value});
    return out;
}

TEST_F(weapon_pages, general_tab_shows_the_rows_of_the_kind)
{
    wpn_struct& w = edited();
    const std::vector<row_key> attach = {{"arm", 400, 645, 5, 2, &w.weapon_body._part_z},
                                         {"arm", 400, 595, 5, 2, &w.weapon_body._part_x},
                                         {"arm", 400, 545, 5, 2, &w.weapon_body._part_y}};
    const std::vector<row_key> cg = {{"arm", 610, 645, 5, 2, &w.weapon_cg_long},
                                     {"arm", 610, 595, 5, 2, &w.weapon_cg_vert}};
    const std::vector<row_key> laser = {{"float", 400, 495, 4, 0, &w.weapon_laser_range},
                                        {"float", 410, 445, 4, 0, &w.weapon_converge_range}};
    const std::vector<row_key> gun = {
        {"float", 420, 495, 3, 0, &w.weapon_fire_rate},    {"float", 400, 445, 5, 0, &w.weapon_ammo},
        {"float", 410, 395, 4, 0, &w.weapon_muzzle_speed}, {"weight", 410, 345, 4, 3, &w.weapon_total_weight},
        {"weight", 410, 295, 4, 3, &w.weapon_part_weight}, {"float", 400, 245, 5, 3, &w.weapon_shot_area},
        {"float", 410, 195, 4, 0, &w.weapon_converge_range}, {"float", 420, 145, 3, 0, &w.weapon_aim_lat},
        {"float", 420, 95, 3, 0, &w.weapon_aim_vert}};
    const std::vector<row_key> rockets = {
        {"float", 420, 495, 3, 0, &w.weapon_fire_rate},      {"float", 400, 445, 5, 0, &w.weapon_ammo},
        {"weight", 400, 395, 5, 1, &w.weapon_total_weight},  {"float", 410, 345, 5, 1, &w.weapon_shot_area},
        {"float", 410, 295, 4, 0, &w.weapon_muzzle_speed},   {"float", 410, 245, 4, 0, &w.weapon_converge_range}};
    const std::vector<row_key> missile = {{"weight", 380, 495, 7, 0, &w.weapon_total_weight},
                                          {"weight", 600, 495, 6, 0, &w.weapon_part_weight},
                                          {"popup", 785, 495, 0, 0, &w.weapon_warhead_kind},
                                          {"weight", 920, 495, 5, 1, &w.weapon_mount_weight},
                                          {"float", 600, 445, 6, 0, &w.weapon_chute_area}};
    const std::vector<row_key> tank = {{"weight", 650, 645, 7, 0, &w.weapon_total_weight},
                                       {"weight", 650, 595, 7, 0, &w.weapon_part_weight}};
    std::vector<row_key> fins;
    for (int f = 0; f < 4; ++f) {
        const float x = 390.0f + 145 * f;
        fins.insert(fins.end(), {{"arm", x, 395, 5, 2, &w.weapon_fin_long_arm[f]},
                                 {"arm", x, 345, 5, 2, &w.weapon_fin_root_chord[f]},
                                 {"arm", x + 60, 345, 5, 2, &w.weapon_fin_tip_chord[f]},
                                 {"arm", x, 295, 5, 2, &w.weapon_fin_semilen[f]},
                                 {"float", x + 10, 245, 3, 1, &w.weapon_fin_sweep[f]},
                                 {"float", x + 10, 195, 3, 2, &w.weapon_fin_ctrl_size[f]},
                                 {"float", x + 60, 195, 3, 1, &w.weapon_fin_steer_deg[f]},
                                 {"float", x + 10, 145, 3, 1, &w.weapon_fin_dihedral[f][0]}});
    }
    struct row {
        int kind;
        std::vector<const std::vector<row_key>*> groups;
    } table[] = {{0, {}},      {1, {&laser}},          {2, {&laser}},           {3, {&gun}},
                 {4, {&rockets}}, {8, {&cg, &missile, &fins}}, {15, {&cg, &missile, &fins}},
                 {22, {&cg, &missile, &fins}}, {23, {&tank, &fins}}};
    for (const row& r : table) {
        SCOPED_TRACE(r.kind);
        w.weapon_kind = r.kind;
        idle(909);
        std::set<row_key> want(attach.begin(), attach.end());
        for (const auto* g : r.groups) want.insert(g->begin(), g->end());
        EXPECT_EQ(kind_rows(BTN_trace.rows), want);
        const std::vector<BTN_trace_row> radios = rows_of("radio"), texts = rows_of("text");
        ASSERT_EQ(radios.size(), 14u);
        const int values[] = {1, 2, 3, 4, 8, 9, 10, 14, 15, 19, 20, 21, 22, 23};
        const float ys[] = {400, 380, 340, 300, 260, 240, 220, 180, 160, 120, 100, 80, 60, 20};
        for (int n = 0; n < 14; ++n) {
            EXPECT_EQ(radios[n].x, 45.0f);
            EXPECT_EQ(radios[n].y, ys[n]);
            EXPECT_EQ(radios[n].value, &w.weapon_kind);
            // The radio's value shows as the box being on when the kind matches.
            EXPECT_EQ(radios[n].caption.substr(0, 2), "|-") << values[n];
        }
        const bool has_fins = r.kind >= 8;
        ASSERT_EQ(texts.size(), has_fins ? 5u : 1u);
        EXPECT_EQ(texts[0].x, 86.0f);
        EXPECT_EQ(texts[0].y, 500.0f);
        EXPECT_EQ(texts[0].width, 180.0f);
        for (size_t f = 1; f < texts.size(); ++f) {
            EXPECT_EQ(texts[f].x, 413.0f + 25 * (f - 1));
            EXPECT_EQ(texts[f].y, 110.0f - 25 * (f - 1));
            EXPECT_EQ(texts[f].width, 280.0f);
        }
        EXPECT_EQ(captions_of("button"),
                  (std::vector<std::string>{"New Weapon", "Save Weapon As", "Load Weapon", "Clear Weapon Object"}));
    }
    // Columns: left texts only in the first column, right texts only in the last.
    w.weapon_kind = 8;
    idle(909);
    std::vector<std::string> long_arms;
    for (const BTN_trace_row& r : rows_of("arm"))
        if (r.y == 395) long_arms.push_back(r.caption);
    ASSERT_EQ(long_arms.size(), 4u);
    EXPECT_EQ(long_arms[0].rfind("fin long arm|", 0), 0u) << long_arms[0];
    EXPECT_EQ(long_arms[0].find("(ft)"), std::string::npos);
    EXPECT_EQ(long_arms[1].find("fin long arm"), std::string::npos);
    EXPECT_EQ(long_arms[1].find("(ft)"), std::string::npos);
    EXPECT_EQ(long_arms[3].rfind("|(ft)", 0), 0u) << long_arms[3];
}

TEST_F(weapon_pages, save_weapon_is_offered_only_with_a_path)
{
    for (const char* path : {"", "Weapons/Missile.wpn"}) {
        edited_weapon_file.path = path;
        idle(909);
        const std::vector<BTN_trace_row> buttons = rows_of("button");
        std::vector<std::string> want = {"New Weapon", "Save Weapon As", "Load Weapon", "Clear Weapon Object"};
        if (*path) want.insert(want.begin() + 2, "Save Weapon");
        EXPECT_EQ(captions_of("button"), want) << path;
        for (const BTN_trace_row& b : buttons)
            if (b.caption == "Save Weapon") {
                EXPECT_EQ(b.y, 565.0f);
            }
    }
}

TEST_F(weapon_pages, guidance_tab_and_thrust_phases)
{
    wpn_struct& w = edited();
    window_tab[909] = 1;
    idle(909);
    std::set<row_key> want = {{"float", 530, 615, 3, 0, &w.weapon_track_fov},
                              {"float", 510, 565, 5, 4, &w.weapon_aim_gain},
                              {"float", 500, 515, 6, 5, &w.weapon_damp_gain}};
    for (int i = 0; i < 3; ++i) {
        want.insert({"float", 400.0f + 90 * i, 315, 7, 0, &w.weapon_thrust[i]});
        want.insert({"float", 420.0f + 90 * i, 265, 5, 1, &w.weapon_thrust_time[i]});
    }
    EXPECT_EQ(kind_rows(BTN_trace.rows), want);
    for (const BTN_trace_row& r : BTN_trace.rows)
        if (r.value == &w.weapon_track_fov) {
            EXPECT_EQ(r.hi, 360.0f);
        }
    std::vector<std::string> thrust;
    for (const BTN_trace_row& r : BTN_trace.rows)
        if (r.y == 315) thrust.push_back(r.caption);
    EXPECT_EQ(thrust, (std::vector<std::string>{"thrust| { ", "| { ", "|(lb) { "}));
}

TEST_F(weapon_pages, gun_values_stay_while_rockets_are_shown)
{
    wpn_struct& w = edited();
    w.weapon_kind = 3;
    w.weapon_fire_rate = 50;
    w.weapon_ammo = 200;
    w.weapon_aim_lat = 12;
    idle(909);
    w.weapon_kind = 4;
    for (int i = 0; i < 5; ++i) idle(909);
    w.weapon_kind = 3;
    idle(909);
    EXPECT_EQ(w.weapon_fire_rate, 50.0f);
    EXPECT_EQ(w.weapon_ammo, 200.0f);
    EXPECT_EQ(w.weapon_aim_lat, 12.0f);
}

TEST_F(weapon_pages, a_vertical_fin_mirrors_downward)
{
    wpn_struct& w = edited();
    w.weapon_kind = 8;
    const struct {
        int fin;
        char keys[3];
        float dihedral, mirror;
    } table[] = {{0, {'9', '0', '0'}, 90, -90}, {1, {'4', '5', '0'}, 45, 45}};
    for (const auto& t : table) {
        SCOPED_TRACE(t.fin);
        const float x = 390.0f + 145 * t.fin + 10;
        w.weapon_fin_dihedral[t.fin][1] = 7;
        frame(909, test_mouse{x + 5, 148, 1});  // cell 0 takes the focus
        idle(909);
        for (char c : t.keys) BTN_key_to_focus(c, c, 8);
        idle(909);
        EXPECT_EQ(w.weapon_fin_dihedral[t.fin][0], t.dihedral);
        EXPECT_EQ(w.weapon_fin_dihedral[t.fin][1], t.mirror);
    }
    const struct {
        float in, out;
    } mirrors[] = {{90, -90}, {89.5f, -89.5f}, {89.4f, 89.4f}, {-90, -90}, {0, 0}};
    for (const auto& m : mirrors) EXPECT_EQ(weapon_fin_mirror_dihedral(m.in), m.out) << m.in;
}

std::vector<std::pair<int, std::string>> g_alerts;  // return window, lines 1 and 2

// "Save Weapon As" of a new weapon, in a root folder without "Weapons/" and
// after the dialog was last left in the root folder: the weapon is written
// into "Weapons/" (made for it), and "Load Weapon" lists it there.
TEST_F(weapon_pages, save_weapon_as_writes_where_load_weapon_finds_it)
{
    ASSERT_FALSE(plat::dir_exists(dir.path() + "Weapons"));
    opensave_state.seeded = 1;
    opensave_state.selection = opensave_state.chosen = "";
    edited().weapon_kind = 22;
    g_name = "Bomb1";
    tap(909, 150, 594);
    // The path as the file has it (the writer puts extensions in lower case).
    EXPECT_EQ(edited_weapon_file.path, "Weapons/Bomb1.wpn");
    EXPECT_EQ(read_file(dir.path() + "Weapons/Bomb1.wpn").size(), 13049u);
    EXPECT_FALSE(plat::file_exists(dir.path() + "Bomb1.wpn"));

    std::string load;
    opensave_setup(999, 4, &load);
    std::vector<std::string> listed;
    collect_tree_files(opensave_state.root, "", listed);
    EXPECT_EQ(listed, std::vector<std::string>{"Weapons/Bomb1.wpn"});
}

// "Save Weapon As" onto an existing weapon file asks first, naming the file
// as it is on disk; "Don't Replace" brings the dialog back (the user
// confirms the same name again) and the next "Replace" writes.  The
// weapon's own file is asked about as any other; when someone else rewrote
// it since this program wrote it, it is also asked about as a file changed
// on the disk (answered Replace here).
TEST_F(weapon_pages, save_weapon_as_asks_before_replacing_another_file)
{
    static std::vector<int> answers;
    static std::vector<std::string> asked;
    static std::vector<std::string> changed_asked;
    value_for_scope<int (*)(const std::string&)> changed_hook(changed_file_replace_hook, [](const std::string& path) {
        changed_asked.push_back(path);
        return 1;
    });
    const auto saved_hook = opensave_replace_question_hook;
    opensave_replace_question_hook = [](const std::string& path) {
        asked.push_back(path);
        const int answer = answers.empty() ? 0 : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return answer;
    };
    const struct {
        const char* own;
        std::vector<int> answers;
        size_t questions;
    } rows[] = {
        {"", {0, 1}, 2},
        // The weapon's own file, changed on the disk since it was written:
        // one question, the writer's (no replace question before it).
        {"Weapons/Gun1.wpn", {}, 0},
    };
    for (const auto& r : rows) {
        dir.write("Weapons/Gun1.wpn", "someone else's weapon");
        edited_weapon_file.path = r.own;
        answers = r.answers;
        asked.clear();
        changed_asked.clear();
        opensave_state = opensave_state_t();
        g_name = "Gun1";
        g_dialog_frames = 0;
        edited().weapon_kind = 22;
        tap(909, 150, 594);
        EXPECT_EQ(asked.size(), r.questions) << r.own;
        for (const std::string& a : asked) EXPECT_EQ(a, "Weapons/Gun1.wpn");
        if (*r.own) {
            EXPECT_EQ(changed_asked, std::vector<std::string>{"Weapons/Gun1.wpn"});
        }
        // Replaced: the file holds the edited weapon as the writer puts it.
        wpn_struct written = edited();
        ASSERT_EQ(wepn_read_write(written, 1, 0, 24, "Expected/Gun1.wpn", 1), 1);
        EXPECT_EQ(read_file(dir.path() + "Weapons/Gun1.wpn"), read_file(dir.path() + "Expected/Gun1.wpn")) << r.own;
        EXPECT_EQ(edited_weapon_file.path, "Weapons/Gun1.wpn");
    }

    // Declined and then cancelled: the file stays someone else's.
    dir.write("Weapons/Gun1.wpn", "someone else's weapon");
    edited_weapon_file.forget();
    answers = {0, 0, 0};
    asked.clear();
    opensave_state = opensave_state_t();
    g_dialog_frames = 0;
    tap(909, 150, 594);  // the dialog confirms until the stand-in gives up and cancels
    EXPECT_GE(asked.size(), 1u);
    EXPECT_EQ(read_file(dir.path() + "Weapons/Gun1.wpn"), "someone else's weapon");
    EXPECT_EQ(edited_weapon_file.path, "");
    opensave_replace_question_hook = saved_hook;
}

// New Weapon and Load Weapon drop the weapon being edited: a weapon changed
// before the click is offered for saving first, and the answer "stop"
// leaves everything as it was.  The press on the button itself marked the
// weapon (every press in the window does) but is no edit: an untouched
// weapon is not asked about, and keeps no mark.
TEST_F(weapon_pages, new_and_load_weapon_ask_first_only_for_a_changed_weapon)
{
    static int questions = 0;
    static int go_on = 0;
    const auto saved_hook = weapon_save_question_hook;
    // As the application's question: asked only about a weapon with changes.
    weapon_save_question_hook = [] {
        if (!acf_slots[0].wpn_slots[24].weapon_is_modified) return 1;
        ++questions;
        return go_on;
    };
    const struct {
        const char* button;
        float y;
        int changed_before;
        int go_on;
        int questions;
        bool replaced;  // New: emptied; Load: the dialog came
    } rows[] = {
        {"New", 615, 1, 0, 1, false},
        {"New", 615, 1, 1, 1, true},
        {"New", 615, 0, 0, 0, true},
        {"Load", 540, 1, 0, 1, false},
        {"Load", 540, 1, 1, 1, true},
        {"Load", 540, 0, 0, 0, true},
    };
    for (const auto& r : rows) {
        edited_weapon_file.path = "Weapons/Missile.wpn";
        edited().weapon_kind = 22;
        weapon_mark_before_press = r.changed_before;
        edited().weapon_is_modified = 1;  // the press on the button
        questions = 0;
        go_on = r.go_on;
        g_dialog_frames = 0;
        tap(909, 150, r.y);
        const std::string what = std::string(r.button) + " changed " + std::to_string(r.changed_before) +
                                 " go on " + std::to_string(r.go_on);
        EXPECT_EQ(questions, r.questions) << what;
        if (*r.button == 'N') {
            EXPECT_EQ(edited().weapon_kind == 0, r.replaced) << what;
            EXPECT_EQ(edited_weapon_file.path.empty(), r.replaced) << what;
        } else {
            EXPECT_EQ(g_dialog_frames > 0, r.replaced) << what;
            EXPECT_EQ(edited().weapon_kind, 22) << what;
        }
        if (!r.replaced) {
            EXPECT_EQ(edited().weapon_is_modified, 1) << what;
        }
        if (!r.changed_before) {
            EXPECT_EQ(edited().weapon_is_modified, 0) << what;
        }
        app_flags[flag_cancel] = 0;
    }
    weapon_save_question_hook = saved_hook;
}

// "Load Weapon" on a file that cannot be read: an error alert names the
// file and the weapon being edited, its path and its loaded mark stay.
TEST_F(weapon_pages, a_weapon_file_that_cannot_be_read_is_reported_and_changes_nothing)
{
    const auto saved_hook = alert_screen_hook;
    const int saved_ready = app_flags[flag_ui_ready];
    alert_screen_hook = [](int back, const char* l1, const char* l2, const char*, const char*, int kind,
                           const std::string&) {
        g_alerts.push_back({back, std::to_string(kind) + " " + l1 + " " + l2});
    };
    app_flags[flag_ui_ready] = 1;
    g_alerts.clear();

    wpn_struct good{};
    good.weapon_kind = 9;
    dir.write("Weapons/Good.wpn", weapon_file_bytes(good));
    g_pick = "Weapons/Good.wpn";
    tap(909, 150, 544);
    ASSERT_EQ(edited().weapon_kind, 9);
    ASSERT_EQ(edited_weapon_file.path, "Weapons/Good.wpn");
    ASSERT_TRUE(g_alerts.empty());

    wpn_struct other{};
    other.weapon_kind = 4;
    const std::string whole = weapon_file_bytes(other);
    std::string not_a_weapon = whole;
    not_a_weapon[0] = 'x';
    std::string old_version = whole;
    old_version[1] = static_cast<char>(700 & 0xff);
    old_version[2] = static_cast<char>(700 >> 8);
    const std::pair<const char*, std::string> bad[] = {
        {"Weapons/Short.wpn", whole.substr(0, 13000)},
        {"Weapons/Header.wpn", whole.substr(0, 5)},
        {"Weapons/Letter.wpn", not_a_weapon},
        {"Weapons/Old.wpn", old_version},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.first);
        dir.write(b.first, b.second);
        g_alerts.clear();
        g_pick = b.first;
        tap(909, 150, 544);
        EXPECT_EQ(edited().weapon_kind, 9);
        EXPECT_EQ(edited().weapon_loaded, 1);
        EXPECT_EQ(edited().weapon_present, 1);
        EXPECT_EQ(edited_weapon_file.path, "Weapons/Good.wpn") << "Save Weapon keeps writing the weapon's own file";
        ASSERT_EQ(g_alerts.size(), 1u);
        std::string shown = b.first;
        full_path(shown);
        EXPECT_EQ(g_alerts[0].second, "1 I could not read this weapon file! " + shown);
        EXPECT_EQ(g_alerts[0].first, 909);
    }
    alert_screen_hook = saved_hook;
    app_flags[flag_ui_ready] = saved_ready;
}

TEST_F(weapon_pages, the_weapon_object_reference_stays_balanced)
{
    // The dialog offers the objects of the edited aircraft's "objects/"
    // folder; the weapon keeps the file name and loads it from its own folder.
    std::string (*saved_edited)() = edited_aircraft_path_hook;
    edited_aircraft_path_hook = [] { return std::string("Aircraft/Test/Plane.acf"); };
    const std::string header = "I\r\n800\r\nOBJ\r\n\r\n";
    for (const char* name : {"a.obj", "b.obj"}) {
        dir.write(std::string("Aircraft/Test/objects/") + name, header);
        dir.write(std::string("Weapons/") + name, header);
    }
    edited_weapon_file.path = "Weapons/Missile.wpn";
    wpn_struct& w = edited();
    struct step {
        const char* pick;  // null: "Clear Weapon Object"
        const char* held;
    } steps[] = {{"a.obj", "Weapons/a.obj"}, {"b.obj", "Weapons/b.obj"}, {nullptr, nullptr}};
    for (const step& s : steps) {
        SCOPED_TRACE(s.pick ? s.pick : "clear");
        if (s.pick) {
            g_pick = std::string("Aircraft/Test/objects/") + s.pick;
            tap(909, 86 - 17, 503);  // the object's browse icon
            EXPECT_STREQ(w.weapon_obj_path, s.pick);
        } else {
            tap(909, 150, 484);
        }
        for (const char* p : {"Weapons/a.obj", "Weapons/b.obj"}) {
            OBJ_obj* o = obj_registry_find(p);
            const bool held = s.held && std::string(p) == s.held;
            EXPECT_EQ(o != nullptr, held) << p;
            if (held) {
                EXPECT_EQ(o, w.weapon_obj.get());
            }
        }
    }
    EXPECT_EQ(w.weapon_obj.get(), nullptr);
    EXPECT_STREQ(w.weapon_obj_path, "");
    edited_aircraft_path_hook = saved_edited;
}
}  // namespace

// A weapon loaded from its aircraft's "weapons/" folder has a long path: it
// stays inside its 220-point frame (38 to 262), off the panel's edge and the
// fields beside it, and shows the weapon file's name after "..."; under the
// mouse the whole path is the tooltip.
TEST_F(weapon_pages, a_long_weapon_path_stays_in_its_frame_and_shows_the_files_name)
{
    const std::string name = "long_range_store_mk2.wpn";
    edited_weapon_file.path = "Aircraft/Experimental Heavy Twin/weapons/" + name;
    OGL_draw_record_clear();
    OGL_draw_record.on = true;
    idle(909);
    OGL_draw_record.on = false;
    std::vector<OGL_draw_item> lines;
    for (const OGL_draw_item& it : OGL_draw_record.items)
        if (it.what == draw_text && it.y0 > 625 && it.y1 < 650 && it.x0 < 262) lines.push_back(it);
    OGL_draw_record_clear();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& shown = lines[0].text;
    SCOPED_TRACE(shown);
    EXPECT_EQ(shown.rfind("...", 0), 0u);
    ASSERT_GT(shown.size(), name.size());
    EXPECT_EQ(shown.substr(shown.size() - name.size()), name);
    EXPECT_GE(lines[0].x0, 42);
    EXPECT_LE(lines[0].x1, 258);
    frame(909, test_mouse{150, 640});
    EXPECT_EQ(ui_tooltip_text, edited_weapon_file.path);
}
