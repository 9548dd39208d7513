/*
 * Reads and writes weapon files, whose body is the wpn_block part of a record stored as it lies in
 * memory. wepn_read_write finds the file, checks its header, reads the block, then has
 * wepn_update_derived set the working values and loads the weapon's object. A write sends a copy
 * with its floats made fit for the file and clears the changed mark only on success. Names whose
 * read failed go into a list shared by the whole program, which wepn_path_list manages.
 */
#include "acf/wepn.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "acf/acf_struct.h"
#include "base/alert.h"
#include "base/file_ops.h"
#include "base/log.h"
#include "base/number_text.h"
#include "base/xmap.h"
#include "obj/obj_registry.h"
#include "ogl/tman.h"

// The stored block is written as it lies in memory, and the file is
// little-endian.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "weapon files are written in the machine's byte order");

// Null until someone sets it, so it is tested before the call. read_weapon calls it once the new
// block is in the record.
void (*wepn_build_body_hook)(acf_part& grid, acf_struct* acf, int part, int flag) = nullptr;

namespace {

const char* const source_name = "wepn";
// The size in memory is also the size in the file, so adding, removing or reordering a member of
// wpn_block changes the file format.
constexpr int block_size = static_cast<int>(sizeof(wpn_block));

// The fin airfoil names: text, never byte-swapped.
constexpr size_t names_begin = offsetof(wpn_block, weapon_fin_airfoil);
constexpr size_t names_size = sizeof(wpn_block::weapon_fin_airfoil);

// Ops 1 and 3 of wepn_path_list use list_a; ops 0, 2 and 4 use list_b, where the names of failed
// reads go.
std::vector<std::string> list_a, list_b;

// A count truncated toward zero; 0 for what no int can hold.
int32_t whole_count(float v)
{
    // Converting a float that an int cannot hold is undefined in C++, so such values are caught
    // first. 149.9 gives 149, -3.7 gives -3, and NaN gives 0.
    if (!std::isfinite(v) || std::fabs(v) >= 2147483520.0f) return 0;
    return static_cast<int32_t>(v);
}

void swap_words(unsigned char* p, size_t n)
{
    // Reverses the bytes in each group of four, so 1 2 3 4 becomes 4 3 2 1 and a second call
    // restores them. Up to three bytes left over at the end stay as they are.
    for (size_t i = 0; i + 4 <= n; i += 4) {
        std::swap(p[i], p[i + 3]);
        std::swap(p[i + 1], p[i + 2]);
    }
}

// The weapon's picture: the file's path with its 4-character extension
// replaced by ".png" (a path without one is taken as it is); "blank.png"
// when there is no such picture.
void load_weapon_texture(const std::string& path, int acf_slot, int wpn_slot)
{
    if (acf_slot < 0 || acf_slot >= acf_num_slots || wpn_slot < 0 || wpn_slot >= acf_num_wpn_slots) return;
    // Each aircraft owns 24 consecutive texture slots: weapon 3 of aircraft 1 gets the base plus
    // 27. More than 24 weapon slots per aircraft would run into the next aircraft's range.
    const int slot = tman_slot_weapons + 24 * acf_slot + wpn_slot;
    std::string picture = path;
    if (picture.size() >= 4 && picture[picture.size() - 4] == '.') {
        picture.erase(picture.size() - 4);
        picture += ".png";
    }
    if (!tman_load(0, slot, 2, 2, picture)) tman_load(4, slot, 2, 2, std::string("Resources/") + "bitmaps/" + "blank.png");
}

// The block as the file holds it: every float that is not finite is
// written as every writer of the program writes it (finite_for_file), and
// logged; the record itself stays as it is.
wpn_block block_for_file(const wpn_struct& record)
{
    wpn_block b = record;
    // Treats the field as a run of floats as long as its size allows, so one lambda serves single
    // values and arrays. Only fields made up entirely of floats may be passed.
    const auto keep = [](auto& field, const char* name) {
        float* first = reinterpret_cast<float*>(&field);
        for (size_t i = 0; i < sizeof field / sizeof(float); ++i) first[i] = finite_for_file(first[i], name);
    };
// Passes the member together with its name as text for the log. A float member added to wpn_block
// needs its own entry here, or it is written unchecked.
#define KEEP(field) keep(b.field, "the weapon's " #field)
    KEEP(weapon_work_16); KEEP(weapon_cg_vert); KEEP(weapon_cg_long); KEEP(weapon_laser_range);
    KEEP(weapon_converge_range); KEEP(weapon_fire_rate); KEEP(weapon_ammo); KEEP(weapon_muzzle_speed);
    KEEP(weapon_shot_area); KEEP(weapon_mount_weight); KEEP(weapon_total_weight); KEEP(weapon_part_weight);
    KEEP(weapon_total_weight_now); KEEP(weapon_part_weight_now); KEEP(weapon_chute_area);
    KEEP(weapon_fin_long_arm); KEEP(weapon_fin_root_chord); KEEP(weapon_fin_tip_chord); KEEP(weapon_fin_semilen);
    KEEP(weapon_fin_sweep); KEEP(weapon_fin_ctrl_size); KEEP(weapon_fin_steer_deg); KEEP(weapon_fin_dihedral);
    KEEP(weapon_thrust); KEEP(weapon_thrust_time); KEEP(weapon_track_fov); KEEP(weapon_aim_gain);
    KEEP(weapon_damp_gain); KEEP(weapon_aim_lat); KEEP(weapon_aim_vert); KEEP(weapon_attach_hpr);
    KEEP(weapon_world_hpr); KEEP(weapon_motion1); KEEP(weapon_world_xyz); KEEP(weapon_motion2); KEEP(weapon_quat);
    KEEP(weapon_work_12676); KEEP(weapon_phase_time_left);
    KEEP(weapon_body._part_x); KEEP(weapon_body._part_psi); KEEP(weapon_body._aero_x_os);
    KEEP(weapon_body._area_frnt); KEEP(weapon_body._part_y); KEEP(weapon_body._part_the);
    KEEP(weapon_body._aero_y_os); KEEP(weapon_body._area_side); KEEP(weapon_body._part_z);
    KEEP(weapon_body._part_phi); KEEP(weapon_body._aero_z_os); KEEP(weapon_body._area_vert);
    KEEP(weapon_body._patt_rat); KEEP(weapon_body._part_cd); KEEP(weapon_body._scon); KEEP(weapon_body._damp);
    KEEP(weapon_body._top_s1); KEEP(weapon_body._bot_s1); KEEP(weapon_body._top_t1); KEEP(weapon_body._bot_t1);
    KEEP(weapon_body._top_s2); KEEP(weapon_body._bot_s2); KEEP(weapon_body._top_t2); KEEP(weapon_body._bot_t2);
    KEEP(weapon_body._part_rad); KEEP(weapon_body._geo_xyz); KEEP(weapon_body._nrm_xyz); KEEP(weapon_body._st);
#undef KEEP
    return b;
}

int write_weapon(wpn_struct& record, const std::string& path, bool through_links)
{
    x_ofstream stream;
    if (through_links) stream.write_through_links();
    if (!ouf_open(stream, path, header_binary, wepn_file_version, no_copyright_string)) return 0;
    const wpn_block block = block_for_file(record);
    stream.write(reinterpret_cast<const char*>(&block), block_size);
    // The old file is replaced only when every write and the close succeeded.
    stream.close();
    // Tested after the close, because buffered data may fail to reach the disk only then. On
    // failure weapon_is_modified keeps its value, so the edits still count as unsaved.
    if (stream.fail()) {
        alert_box(alert_return_here(), "I could not save the weapon file!", stream.target().c_str(),
                  written_what_failed(stream).c_str(),
                  "Your changes to the weapon are not saved. Check the free space and the folder, then save again.",
                  1, source_name, 62);
        return 0;
    }
    record.weapon_is_modified = 0;
    return 1;
}

// Reads the stored block; 1 on success.  The record is changed only by a
// complete read.
int read_weapon(wpn_struct& record, text_reader& reader, const std::string& path, int acf_slot, int wpn_slot)
{
    // The length is checked before anything is read, so a short file leaves the record untouched.
    if (reader.remaining() < static_cast<size_t>(block_size)) {
        log_stream << "WARNING: the weapon file " << path << " is shorter than a weapon; it is not loaded.\n";
        log_stream.flush();
        return 0;
    }
    wpn_block block;
    reader.read_n_rev(&block, block_size);
    // For a file in the other byte order the block is turned word by word, which would scramble
    // the airfoil names; turning their range a second time puts the letters back in order.
    if (reader.order_flag) swap_words(reinterpret_cast<unsigned char*>(&block) + names_begin, names_size);
    // Assigns only the wpn_block base, so members that wpn_struct adds to it keep their values.
    // The hook below works on the new weapon_body and must come after this.
    static_cast<wpn_block&>(record) = block;

    if (wepn_build_body_hook) wepn_build_body_hook(record.weapon_body, nullptr, 0, 1);
    load_weapon_texture(path, acf_slot, wpn_slot);
    return 1;
}

}  // namespace

// Writes to exactly the path given, without the folder search of wepn_read_write and without
// touching weapon_loaded.
int wepn_write_own_file(wpn_struct& record, const std::string& path, bool through_link)
{
    return write_weapon(record, path, through_link);
}

std::string wepn_text(const char (&field)[40])
{
    // strnlen stops at the field's size, so a name that fills all 40 characters without a
    // terminator is still read correctly.
    return std::string(field, strnlen(field, sizeof field));
}

int wepn_path_list(const std::string& path, int op)
{
    switch (op) {
    case 0: list_b.clear(); return 0;
    case 1: list_a.push_back(path); return 0;
    case 2: list_b.push_back(path); return 0;
    case 3:
    case 4: {
        // An empty path counts as listed, whatever the lists hold.
        if (path.empty()) return 1;
        const std::vector<std::string>& list = op == 3 ? list_a : list_b;
        for (const std::string& entry : list)
            if (entry == path) return 1;
        return 0;
    }
    default: return 0;
    }
}

int wepn_read_write(wpn_struct& record, int mode, int acf_slot, int wpn_slot, const std::string& name,
                    int name_is_path)
{
    if (mode != 0 && mode != 1) return 0;
    // Cleared up front, so a read that returns early leaves the weapon marked as not loaded.
    record.weapon_loaded = 0;

    const std::string acf_path =
        acf_slot >= 0 && acf_slot < static_cast<int>(acf_slots.size()) ? acf_slots[acf_slot].acf_path : "";

    // A weapon whose read failed is not tried again while it is listed (the
    // list holds the names of failed reads).  A write is always made.
    if (mode == 0 && wepn_path_list(acf_path + name, 4)) {
        record.weapon_present = 0;
        return 0;
    }

    // A name read from an aircraft file must not leave the weapons folder:
    // such a weapon counts as missing.
    if (!name_is_path && !file_name_is_safe(name)) {
        if (mode == 1) return 0;
        wepn_path_list(name, 2);
        record.weapon_present = 0;
        return 0;
    }

    std::string path = name;
    if (!name_is_path) {
        std::string folder;
        path_dir_part(folder, acf_path);
        const std::string candidate = folder + "Weapons/" + name;
        text_reader probe(candidate);
        // The Weapons folder beside the aircraft wins if it holds a file with a valid header;
        // otherwise the path falls back to the common Weapons folder. Writes use the same choice,
        // so a name that is not yet beside the aircraft is written to the common folder.
        path = probe.check_file(header_binary, {wepn_file_version}) ? candidate : "Weapons/" + name;
    }

    if (mode == 1) return write_weapon(record, path, false);

    text_reader reader(path);
    int result = 0;
    if (reader.check_file(header_binary, {wepn_file_version}))
        result = read_weapon(record, reader, path, acf_slot, wpn_slot);
    if (!result) wepn_path_list(name, 2);

    // Must be set before wepn_update_derived, which copies it into weapon_present.
    record.weapon_loaded = result;
    if (result)
        wepn_update_derived(record);
    else
        record.weapon_present = 0;

    const std::string object = wepn_text(record.weapon_obj_path);
    if (!object.empty()) {
        std::string folder;
        path_dir_part(folder, path);
        // The old object is let go before the new one loads. The object path is relative to the
        // weapon file's folder, and a name that fails file_name_is_safe leaves the record with a
        // null object.
        record.weapon_obj.reset();
        OBJ_obj* obj = file_name_is_safe(object) ? obj_load(folder + object, 0x40000, 2, 0, 1) : nullptr;
        record.weapon_obj.adopt(obj);
    }
    return result;
}

void wepn_update_derived(wpn_struct& w)
{
    // Sets the working values back to the stored ones: a weapon_ammo of 150 gives 150 rounds and
    // 150 left. It also clears weapon_is_modified, so a call after an edit drops the changed mark.
    w.weapon_total_weight_now = w.weapon_total_weight;
    w.weapon_part_weight_now = w.weapon_part_weight;
    w.weapon_rounds = whole_count(w.weapon_ammo);
    w.weapon_rounds_left = whole_count(w.weapon_ammo);
    for (int i = 0; i < 3; ++i) w.weapon_phase_time_left[i] = w.weapon_thrust_time[i];
    w.weapon_present = w.weapon_loaded;
    w.weapon_work_8 = 0;
    w.weapon_work_12672 = 0;
    w.weapon_work_16 = 0;
    w.weapon_work_12676[0] = w.weapon_work_12676[1] = 0;
    w.weapon_is_modified = 0;
}

void wepn_mark_absent(wpn_struct& record) { record.weapon_present = 0; }

void reload_weapon_attachments(const std::string& file_name)
{
    if (acf_slots.empty()) return;
    acf_struct& acf = acf_slots[0];
    // The index i is used in both vectors, so the loop stops at the shorter one, and at 24 at
    // most.
    const int n = std::min<int>({24, static_cast<int>(acf._wpna.size()), static_cast<int>(acf.wpn_slots.size())});
    for (int i = 0; i < n; ++i) {
        const std::string& path = acf._wpna[i]._v10_att_file_stl;
        // The name must match exactly. A file hung on several attachments is read once for each,
        // since each slot keeps its own record.
        if (path == file_name) wepn_read_write(acf.wpn_slots[i], 0, 0, i, path, 0);
    }
}
