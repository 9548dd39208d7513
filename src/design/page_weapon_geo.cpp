// Window 909, "Weapon Geo": tab 0 holds the file buttons, the attached
// object, the weapon's kind and the rows of that kind with the fins; tab 1
// the thrust phases and the guidance.  Tab 2 is the body editor, drawn by
// the frame.  Every kind keeps its values when the kind changes: only the
// rows shown follow weapon_kind.
#include "design/page_weapon_geo.h"

#include <cmath>
#include <string>

#include "acf/acf_struct.h"
#include "acf/wepn.h"
#include "acf/wpn_struct.h"
#include "base/alert.h"
#include "base/app_state.h"
#include "base/constants.h"
#include "base/file_ops.h"
#include "base/localisation.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/design_rows.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "gui/butn_text.h"
#include "gui/opensave.h"
#include "obj/obj_registry.h"
#include "ogl/OGL_font.h"
#include "platform/plat.h"

namespace {
constexpr int edited_slot = acf_edited_weapon_slot;


std::string tr(const char* text) { return translate(text); }

// A repeated column's caption: its left text only in the first column, its
// right text only in the last.
std::string column_caption(const char* caption, int column, int last)
{
    std::string out;
    rebuild_label(translate(caption), &out, column == 0, column == last);
    return out;
}

// Writes the weapon to target (a path a save makes); a save over its own
// file that changed on the disk since it was read or written here asks
// first.  weapon_save_written, weapon_save_failed (the writer said why) or
// weapon_save_kept (the user kept the changed file: nothing written).
int save_weapon_as(wpn_struct& w);

int write_weapon_to(wpn_struct& w, const std::string& target)
{
    switch (edited_weapon_file.ask_user_about_change(target, "weapon")) {
    case own_file_keep: return weapon_save_kept;
    // Its name leads into a folder it was not read from: written only under
    // a name the user chooses in the Save dialog.
    case own_file_choose_name: return save_weapon_as(w) ? weapon_save_written : weapon_save_kept;
    default: break;
    }
    // Its own file is written where a link under its name leads, when it
    // was read or saved through that very link; any other name is written
    // as it stands (a link there, asked about, is replaced).
    const int written = edited_weapon_file.is(target)
                            ? wepn_write_own_file(w, target, edited_weapon_file.reads_through_link(target))
                            : wepn_read_write(w, 1, 0, edited_slot, target, 1);
    if (!written) return weapon_save_failed;
    edited_weapon_file.remember(target);
    return weapon_save_written;
}

// "Load Weapon" with the file the dialog chose.  A file that cannot be read
// (too short, damaged, another version, not a weapon file) is reported by
// name; the weapon being edited stays as it was, its object and its file
// path with it, so that "Save Weapon" never writes it over the file that
// failed.
void load_weapon_file(wpn_struct& w, const std::string& path)
{
    const obj_ref object = w.weapon_obj;
    const int present = w.weapon_present, loaded = w.weapon_loaded;
    // The weapon goes by the name its file has on the disk (a path found
    // without regard to case): Save Weapon writes the file read.
    // The file's stamp is taken first: a change made while it is read shows.
    const std::string read = find_path_case(path);
    const plat::file_stamp stamp = plat::stamp_of(path_to_write(read));
    if (wepn_read_write(w, 0, 0, edited_slot, read, 1)) {
        edited_weapon_file.remember(read, stamp);
        return;
    }
    w.weapon_obj = object;
    w.weapon_present = present;
    w.weapon_loaded = loaded;
    std::string shown = path;
    full_path(shown);
    alert_box(alert_return_here(), "I could not read this weapon file!", shown.c_str(),
              "It is too short, damaged, of another version or not a weapon file at all.",
              "The weapon you are editing was left as it was.", 1, "page_weapon_geo", 62);
}

// "Save Weapon As": a new weapon is named in the root folder's "Weapons/"
// (made when missing), where "Load Weapon" finds it again.  The Save dialog
// asks before it replaces a file already there (the weapon's own too: the
// name offered is the one it was read under, so that file is the one
// replaced, never a name-alike made beside it).  The weapon takes the
// chosen path only when it was written there.
int save_weapon_as(wpn_struct& w)
{
    make_dir(weapons_folder);
    path_lookups_changed();
    std::string target = edited_weapon_file.path.empty() ? weapons_folder : edited_weapon_file.path;
    if (!opensave_save_modal(ftype_weapon, target, nullptr, &edited_weapon_file)) return 0;
    // Its own name, leading now into a folder it was not read from, was
    // chosen here: written as any name chosen is, not asked about again.
    const own_file_record own_before = edited_weapon_file;
    if (edited_weapon_file.folder_moved(target)) edited_weapon_file.forget();
    if (write_weapon_to(w, target) != weapon_save_written) {
        edited_weapon_file = own_before;
        return 0;
    }
    path_lookups_changed();
    return 1;
}

// New Weapon and Load Weapon replace the weapon: its unsaved changes are
// offered for saving first.
bool may_replace_weapon() { return !weapon_save_question_hook || weapon_save_question_hook(); }

void draw_file_buttons(wpn_struct& w)
{
    // The path in its frame (38 to 262), as far from the right end as from
    // the left: a longer one shows its end, the file's own name, after "...".
    BTN_frame1(9, 150, 640, 220, 61);
    BTN_draw_fitted_text(54, 46, 636, edited_weapon_file.path, 208, 0);
    if (BTN_trace.on) BTN_trace_add("label", 46, 636, 208, 0, 0, 0, 0, 0, edited_weapon_file.path, nullptr);

    // The press on a file button marked the weapon changed; it changed
    // nothing.
    const auto file_button = [&w](float y, const char* caption) {
        if (!BTN_button(150, y, 0, 0, 1, tr(caption), "-")) return false;
        w.weapon_is_modified = weapon_mark_before_press;
        return true;
    };
    if (file_button(615, "New Weapon") && may_replace_weapon()) weapon_slot_reset_hook(edited_slot);
    if (file_button(590, "Save Weapon As")) save_weapon_as(w);
    if (!edited_weapon_file.path.empty() && file_button(565, "Save Weapon"))
        write_weapon_to(w, edited_weapon_file.path);
    if (file_button(540, "Load Weapon") && may_replace_weapon()) {
        std::string chosen = edited_weapon_file.path;
        if (opensave_modal(999, 4, chosen, 0)) load_weapon_file(w, chosen);
    }
}

// The object of the weapon lives beside the weapon file.  The reference
// held for the old object is given back before the new one is taken.
void draw_object_row(wpn_struct& w)
{
    const std::string before = wepn_text(w.weapon_obj_path);
    if (select_file_chr(86, 500, 999, 5, w.weapon_obj_path, static_cast<int>(sizeof w.weapon_obj_path),
                        tr("object { This is the object you wish to attach to the weapon. IT MUST LIVE IN THE "
                           "SAME FOLDER AS THE WEAPON ITSELF... WHATEVER FOLDER THAT MAY BE."),
                        180)) {
        const std::string name = wepn_text(w.weapon_obj_path);
        // A dialog that ends without a new choice keeps the object loaded.
        if (!name.empty() && (name != before || !w.weapon_obj)) {
            std::string folder;
            path_dir_part(folder, edited_weapon_file.path);
            w.weapon_obj.reset();
            if (file_name_is_safe(name)) w.weapon_obj.adopt(obj_load(folder + name, 0x40000, 2, 2, 1));
        }
    }
    if (BTN_button(150, 480, 0, 0, 1, tr("Clear Weapon Object"), "-")) {
        for (char& c : w.weapon_obj_path) c = 0;
        w.weapon_obj.reset();
    }
}

void draw_kind_radios(wpn_struct& w)
{
    static const struct {
        float y;
        int value;
        const char* caption;
    } kinds[] = {
        {400, 1,
         "|-laser { This is used for mock combat. The laser does not damage, but will indicate a hit, and is "
         "perfectly straight and instantaneous, with no ammo limit."},
        {380, 2,
         "|-death-laser { This is used for actual combat. The laser destroys its target, and is perfectly straight "
         "and instantaneous, with no ammo limit. Boeing is working on a prototype housed in a 747 to shoot down "
         "missiles."},
        {340, 3, "|-gun { This is a machine-gun."},
        {300, 4,
         "|-rockets (unguided) { This is a rocket-launcher. You design the shape of the launcher here, not the "
         "rockets themselves."},
        {260, 8,
         "|-air-to-air missile: heat-seeking { This is an air-to-air missile, tracking heat of target after fired "
         "and forgotten."},
        {240, 9,
         "|-air-to-air missile: self radar-guide (FAF) { This is an air-to-air missile, tracking radar signature of "
         "target after fired and forgotten."},
        {220, 10,
         "|-air-to-air missile: your radar-guide (no FAF) { This is an air-to-air missile, whose target must remain "
         "in front of the firing aircraft to guide."},
        {180, 14,
         "|-air-to-ground missile: TV-guided { This is an air-to-ground missile, guided by you from the cockpit."},
        {160, 15, "|-air-to-ground missile: GPS { This is an air-to-ground missile, GPS-guided."},
        {120, 19, "|-air-to-ground bomb: GPS { This is an air-to-ground bomb, GPS-guided."},
        {100, 20, "|-air-to-ground bomb: laser-guided { This is an air-to-ground bomb, laser-guided."},
        {80, 21, "|-air-to-ground bomb: TV-guided { This is an air-to-ground bomb, guided by you from the cockpit."},
        {60, 22, "|-air-to-ground bomb: free-fall { This is an air-to-ground bomb, unguided free-fall."},
        {20, 23,
         "|-drop-tank { This is a drop-able fuel tank, from which fuel will automatically burn before the crafts "
         "internal tanks are tapped."},
    };
    for (const auto& k : kinds) BTN_radio(45, k.y, &w.weapon_kind, k.value, tr(k.caption));
}

void draw_gun_rows(wpn_struct& w)
{
    BTN_float_field(420, 495, &w.weapon_fire_rate, 3, 0, 1, 999, tr("rounds per second|(/sec) { "), nullptr);
    BTN_float_digits(400, 445, &w.weapon_ammo, 5, 0, 0, tr("rounds of ammo|(#) { "));
    BTN_float_digits(410, 395, &w.weapon_muzzle_speed, 4, 0, 0, tr("muzzle speed|(fps) { "));
    BTN_weight_field(410, 345, &w.weapon_total_weight, 4, 3,
                     tr("each round total weight|(--) { This includes the weight of any shell-casings or other "
                        "expendables."));
    BTN_weight_field(410, 295, &w.weapon_part_weight, 4, 3,
                     tr("each round bullet weight|(--) { This is strictly the mass that moves forwards out of the "
                        "barrel at the muzzle velocity."));
    BTN_float_digits(400, 245, &w.weapon_shot_area, 5, 3, 0, tr("each round frontal area|(square inches) { "));
    BTN_float_digits(410, 195, &w.weapon_converge_range, 4, 0, 0, tr("convergence range|(ft) { "));
    BTN_float_digits(420, 145, &w.weapon_aim_lat, 3, 0, 1,
                     tr("lateral aim with joystick when armed|(deg, rotated about attach point) { "));
    BTN_float_digits(420, 95, &w.weapon_aim_vert, 3, 0, 1,
                     tr("vertical aim with joystick when armed|(deg, rotated about attach point) { "));
}

void draw_rocket_rows(wpn_struct& w)
{
    BTN_float_field(420, 495, &w.weapon_fire_rate, 3, 0, 1, 999, tr("rockets salvos per second|(#) { "), nullptr);
    BTN_float_digits(400, 445, &w.weapon_ammo, 5, 0, 1, tr("rockets salvos avail|(#) { "));
    BTN_weight_field(400, 395, &w.weapon_total_weight, 5, 1, tr("each rocket weight|(--) { "));
    BTN_float_digits(410, 345, &w.weapon_shot_area, 5, 1, 1, tr("each rocket frontal area|(square inches) { "));
    BTN_float_digits(410, 295, &w.weapon_muzzle_speed, 4, 0, 0, tr("muzzle speed|(fps) { "));
    BTN_float_digits(410, 245, &w.weapon_converge_range, 4, 0, 1, tr("convergence range|(ft) { "));
}

void draw_missile_rows(wpn_struct& w)
{
    BTN_weight_field(380, 495, &w.weapon_total_weight, 7, 0, tr("TOTAL missile/bomb weight|(--) { "));
    BTN_weight_field(600, 495, &w.weapon_part_weight, 6, 0, tr("warhead weight|(--) { "));
    BTN_popup(785, 495, &w.weapon_warhead_kind, tr("conventional-napalm-nuclear"),
              tr("  warhead type { Do you really need an explanation?"), '-');
    BTN_weight_field(920, 495, &w.weapon_mount_weight, 5, 1,
                     tr("mounting weight|(--) { For lasers, this would be the total weight of the weapon. For guns, "
                        "it would be the weight of the guns but not the ammo. For bombs and missiles, it would just "
                        "be the mounting racks. This weight is added to the existing aircraft weight, and the total "
                        "bullet/bomb weight is added as well."));
    BTN_float_digits(600, 445, &w.weapon_chute_area, 6, 0, 0,
                     tr("drag-chute equiv area|(ft*ft) { This is the equivalent frontal-area (Cd=1.0) of any "
                        "parachutes, speedbrakes, streamers, or other devices that deploy to slow the weapon "
                        "immediately after it is released."));
}

void draw_fins(wpn_struct& w)
{
    for (int f = 0; f < 4; ++f) {
        const float x = 390.0f + 145.0f * static_cast<float>(f);
        BTN_arm_digits(x, 395, &w.weapon_fin_long_arm[f], 1, column_caption("fin long arm|(--)", f, 3), 'z', 5, 2,
                       nullptr);
        BTN_arm_digits(x, 345, &w.weapon_fin_root_chord[f], 0, column_caption("fin root, tip chord", f, 3), '-', 5,
                       2, nullptr);
        BTN_arm_digits(x + 60, 345, &w.weapon_fin_tip_chord[f], 0, column_caption("|(--)", f, 3), '-', 5, 2,
                       nullptr);
        BTN_arm_digits(x, 295, &w.weapon_fin_semilen[f], 0, column_caption("fin semi-length|(--)", f, 3), '-', 5, 2,
                       nullptr);
        BTN_float_field(x + 10, 245, &w.weapon_fin_sweep[f], 3, 1, -90, 90, column_caption("fin sweep|(deg)", f, 3),
                        nullptr);
        BTN_float_field(x + 10, 195, &w.weapon_fin_ctrl_size[f], 3, 2, 0, 1,
                        column_caption("control size, steering deg", f, 3), nullptr);
        BTN_float_field(x + 60, 195, &w.weapon_fin_steer_deg[f], 3, 1, 0, 45, column_caption("|(rat, deg)", f, 3),
                        nullptr);
        if (BTN_float_field(x + 10, 145, &w.weapon_fin_dihedral[f][0], 3, 1, -90, 90,
                            column_caption("fin dihedral|(deg) { Enter 90 degrees for 'Vertical Stab' type, with "
                                           "one fin on top, one below.",
                                           f, 3),
                            nullptr))
            w.weapon_fin_dihedral[f][1] = weapon_fin_mirror_dihedral(w.weapon_fin_dihedral[f][0]);
        select_file_chr(413.0f + 25.0f * static_cast<float>(f), 110.0f - 25.0f * static_cast<float>(f), 999, 3,
                        w.weapon_fin_airfoil[f], static_cast<int>(sizeof w.weapon_fin_airfoil[f]),
                        tr("{ This is the airfoil section that the fin will use. The default airfoil assigned by "
                           "Frambeck is usually adequate for most purposes if you are not sure about which airfoil "
                           "to select. The airfoil you select will decide the cross-section shape of the wing and "
                           "resulting flight performance."),
                        280);
    }
}

void draw_general_tab(wpn_struct& w)
{
    float right = 0;
    BTN_panel(layout_top, 16, -1, -1, 270, -1, tr("WEAPON SPECS"), &right, nullptr);
    BTN_panel(layout_top, 16, right, -1, -1, -1, "", nullptr, nullptr);

    draw_file_buttons(w);
    draw_object_row(w);
    draw_kind_radios(w);

    acf_part& body = w.weapon_body;
    BTN_arm_digits(400, 645, &body._part_z, 1,
                   tr("attach point long arm|(--) { weapon attach-point to the aircraft"), 0, 5, 2, nullptr);
    BTN_arm_digits(400, 595, &body._part_x, 1,
                   tr("attach point lat arm |(--) { weapon attach-point to the aircraft"), 0, 5, 2, nullptr);
    BTN_arm_digits(400, 545, &body._part_y, 1,
                   tr("attach point vert arm|(--) { weapon attach-point to the aircraft"), 0, 5, 2, nullptr);

    const int kind = w.weapon_kind;
    const bool missile_or_bomb = kind >= 8 && kind <= 22;
    if (missile_or_bomb) {
        BTN_arm_digits(610, 645, &w.weapon_cg_long, 1, tr("center of gravity long arm|(--) { center of gravity"), 0,
                       5, 2, nullptr);
        BTN_arm_digits(610, 595, &w.weapon_cg_vert, 1, tr("center of gravity vert arm|(--) { center of gravity"), 0,
                       5, 2, nullptr);
    }
    if (kind >= 1 && kind <= 2) {
        BTN_float_digits(400, 495, &w.weapon_laser_range, 4, 0, 1,
                         tr("laser range|(ft) { This is how far away the laser will still be detected by the target "
                            "for the hit."));
        BTN_float_digits(410, 445, &w.weapon_converge_range, 4, 0, 1, tr("convergence range|(ft) { "));
    }
    if (kind == 3) draw_gun_rows(w);
    if (kind == 4) draw_rocket_rows(w);
    if (missile_or_bomb) draw_missile_rows(w);
    if (kind == 23) {
        BTN_weight_field(650, 645, &w.weapon_total_weight, 7, 0,
                         tr("total weight of drop tank and full fuel|(--) { "));
        BTN_weight_field(650, 595, &w.weapon_part_weight, 7, 0, tr("weight of fuel only in the drop tank|(--) { "));
    }
    if (kind >= 8 && kind <= 23) draw_fins(w);
}

void draw_guidance_tab(wpn_struct& w)
{
    float top = 0;
    BTN_panel(layout_top, 16, -1, -1, -1, 360,
              tr("WEAPON THRUST: Three phases available. Enter zero thrust for drop-phase."), nullptr, &top);
    BTN_panel(layout_top, 16, -1, top, -1, -1, tr("WEAPON GUIDANCE"), nullptr, nullptr);

    BTN_float_field(530, 615, &w.weapon_track_fov, 3, 0, 0, 360,
                    tr("acquisition field of view: target must remain in this field of view to be tracked"),
                    nullptr);
    BTN_float_digits(510, 565, &w.weapon_aim_gain, 5, 4, 0,
                     tr("control input per degree of target off of missile trajectory|(this is the 'aim "
                        "strength', in faction of total control deflection)"));
    BTN_float_digits(500, 515, &w.weapon_damp_gain, 6, 5, 0,
                     tr("control input per degree per second rotation of missile|(this is the 'damping "
                        "strength', in faction of total control deflection)"));
    for (int i = 0; i < 3; ++i) {
        const float x = 420.0f + 90.0f * static_cast<float>(i);
        BTN_float_digits(x - 20, 315, &w.weapon_thrust[i], 7, 0, 0, column_caption("thrust|(lb)", i, 2));
        BTN_float_digits(x, 265, &w.weapon_thrust_time[i], 5, 1, 0, column_caption("duration|(sec)", i, 2));
    }
}
}  // namespace

void weapon_slot_empty(int n)
{
    if (acf_slots.empty() || n < 0 || n >= static_cast<int>(acf_slots[0].wpn_slots.size())) return;
    if (n == edited_slot) {
        edited_weapon_file.forget();
    }
    acf_slots[0].wpn_slots[static_cast<size_t>(n)] = wpn_struct();
}

void (*weapon_slot_reset_hook)(int n) = weapon_slot_empty;
int (*weapon_save_question_hook)() = nullptr;
int weapon_mark_before_press = 0;

int save_edited_weapon_as()
{
    if (acf_slots.empty() || acf_slots[0].wpn_slots.size() <= static_cast<size_t>(edited_slot)) return 0;
    return save_weapon_as(acf_slots[0].wpn_slots[edited_slot]);
}

int save_edited_weapon()
{
    if (acf_slots.empty() || acf_slots[0].wpn_slots.size() <= static_cast<size_t>(edited_slot) ||
        edited_weapon_file.path.empty())
        return weapon_save_failed;
    return write_weapon_to(acf_slots[0].wpn_slots[edited_slot], edited_weapon_file.path);
}

float weapon_fin_mirror_dihedral(float dihedral)
{
    return std::fabs(dihedral - 90.0f) <= 0.5f ? -dihedral : dihedral;
}

void draw_weapon_geo_window(acf_struct& acf)
{
    if (acf.wpn_slots.size() <= static_cast<size_t>(edited_slot)) return;
    wpn_struct& w = acf.wpn_slots[edited_slot];
    if (window_tab[909] == 0) draw_general_tab(w);
    if (window_tab[909] == 1) draw_guidance_tab(w);
}
