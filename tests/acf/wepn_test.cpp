// Weapon files: the bytes written, reading in both byte orders, where a
// weapon is looked for, refused files, the failed-weapon list, and the
// weapon's picture drawn from its texture slot in a real Mesa context.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/wepn.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/log.h"
#include "ogl/OGL_extensions.h"
#include "ogl/REN_graphstate.h"
#include "ogl/TEX_png.h"
#include "ogl/tman.h"
#include "platform/plat.h"
#include "support/test_support.h"

namespace {

std::string block_bytes(const wpn_struct& w)
{
    return std::string(reinterpret_cast<const char*>(static_cast<const wpn_block*>(&w)), sizeof(wpn_block));
}

// The offset of the first byte where two byte strings differ; -1 when they
// are the same (the size counts as a difference at the shorter end).
long first_difference(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

// A weapon with a value in most fields, its working fields already as a
// read leaves them.
wpn_struct sample_weapon(int kind)
{
    wpn_struct w{};
    w.weapon_kind = kind;
    w.weapon_cg_vert = 0.25f;
    w.weapon_cg_long = -1.5f;
    w.weapon_ammo = 40.7f;
    w.weapon_warhead_kind = 2;
    w.weapon_total_weight = 180;
    w.weapon_part_weight = 20;
    for (int i = 0; i < 4; ++i) {
        w.weapon_fin_root_chord[i] = 0.5f + i;
        w.weapon_fin_dihedral[i][1] = -10.0f * i;
        std::snprintf(w.weapon_fin_airfoil[i], 40, "Fin %d.afl", i);
    }
    w.weapon_thrust[0] = 900;
    w.weapon_thrust_time[0] = 2.5f;
    w.weapon_thrust_time[2] = 1;
    w.weapon_body._part_z = 3;
    w.weapon_body._s_dim = 4;
    w.weapon_body._r_dim = 8;
    w.weapon_body._geo_xyz[3][7][2] = 12.5f;
    w.weapon_body._locked[19][17] = 1;
    // What a read sets.
    w.weapon_total_weight_now = 180;
    w.weapon_part_weight_now = 20;
    w.weapon_rounds = w.weapon_rounds_left = 40;
    w.weapon_phase_time_left[0] = 2.5f;
    w.weapon_phase_time_left[2] = 1;
    w.weapon_present = w.weapon_loaded = 1;
    return w;
}

// A weapon as a read leaves it: the body's grid gets its normals and paint
// coordinates from the grid builder (when the application installed it).
wpn_struct as_read(wpn_struct w)
{
    if (wepn_build_body_hook) wepn_build_body_hook(w.weapon_body, nullptr, 0, 1);
    return w;
}

// The weapon file of a record: "i" or "a", the version, the block; in the
// big-endian form every word is swapped except the fin airfoil names.
std::string weapon_file(const wpn_struct& w, bool big_endian = false, int version = 800)
{
    std::string block = block_bytes(w);
    std::string head(1, big_endian ? 'a' : 'i');
    for (int i = 0; i < 4; ++i) head += static_cast<char>((version >> (8 * (big_endian ? 3 - i : i))) & 0xFF);
    if (big_endian)
        for (size_t at = 0; at + 4 <= block.size(); at += 4) {
            if (at >= 224 && at < 384) continue;
            std::swap(block[at], block[at + 3]);
            std::swap(block[at + 1], block[at + 2]);
        }
    return head + block;
}

class Weapons : public gl_test {
protected:
    void SetUp() override
    {
        gl_test::SetUp();
        plat::set_message_box_silent(true);
        saved_root = root_folder;
        root_folder = dir.path();
        log_stream.open(dir.path() + "Log.txt", std::ios::binary | std::ios::trunc);
        OGL_caps_clear();
        OGL_caps_init();
        REN_reset_texture_cache();
        tman_make_blank_gray();
        fresh_aircraft_slots();
        dir.write("Resources/bitmaps/blank.png", read_file(std::string(FRAMBECK_ROOT_DIR) + "/Resources/bitmaps/blank.png"));
    }
    void TearDown() override
    {
        for (int slot = tman_slot_weapons; slot <= tman_slot_weapons + 24 * 19 + 24; ++slot) tman_unload(slot);
        tman_unload(3);
        acf_slots.clear();
        flt_slots.clear();
        wepn_path_list("", 0);
        log_stream.close();
        root_folder = saved_root;
        gl_test::TearDown();
    }
    std::string log_text()
    {
        log_flush();
        log_stream.flush();
        return dir.read("Log.txt");
    }
    void write_png(const std::string& rel, unsigned char r, unsigned char g, unsigned char b)
    {
        std::vector<unsigned char> p(4 * 4 * 3);
        for (size_t i = 0; i < p.size(); i += 3) p[i] = r, p[i + 1] = g, p[i + 2] = b;
        dir.write(rel, "");
        ASSERT_EQ(TEX_png_save(dir.path() + rel, 4, 4, 3, p.data()), 1);
    }
    // Draws a texture slot over the whole window and reads the middle pixel.
    void slot_colour(int slot, unsigned char rgba[4])
    {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        tman_bind(slot, 0, 0);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0), glVertex2f(0, 0);
        glTexCoord2f(1, 0), glVertex2f(1, 0);
        glTexCoord2f(1, 1), glVertex2f(1, 1);
        glTexCoord2f(0, 1), glVertex2f(0, 1);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glFinish();
        read_pixel(width / 2, height / 2, rgba);
    }

    temp_folder dir;
    std::string saved_root;
};

}  // namespace

TEST_F(Weapons, AWrittenFileIsTheHeaderAndTheBlockAndReadsBackTheSame)
{
    wpn_struct w = sample_weapon(8);
    w.weapon_is_modified = 1;
    ASSERT_EQ(wepn_read_write(w, 1, 0, 24, "Weapons/Missile.wpn", 1), 1);
    EXPECT_EQ(w.weapon_is_modified, 0);
    const std::string bytes = dir.read("Weapons/Missile.wpn");
    ASSERT_EQ(bytes.size(), 13049u);
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x69\x20\x03\x00\x00", 5));
    EXPECT_EQ(first_difference(bytes.substr(5), block_bytes(w)), -1);
    EXPECT_EQ(first_difference(bytes, weapon_file(w)), -1);

    // Every call begins by clearing the loaded flag, a write too; a read
    // sets it again.
    EXPECT_EQ(w.weapon_loaded, 0);
    wpn_struct back{};
    ASSERT_EQ(wepn_read_write(back, 0, 0, 3, "Weapons/Missile.wpn", 1), 1);
    w.weapon_loaded = 1;
    EXPECT_EQ(first_difference(block_bytes(back), block_bytes(as_read(w))), -1);
    EXPECT_EQ(back.weapon_present, 1);
    EXPECT_EQ(back.weapon_loaded, 1);
}

// A float of the weapon that is no finite number is written as every
// writer of the program writes it: the largest float of its sign for an
// infinity, 0 for no number, each named in the log; every other byte is the
// record's, and the record itself keeps what it held.
TEST_F(Weapons, AFloatThatIsNoFiniteNumberIsWrittenAsTheNearestOneTheFileKeeps)
{
    const float inf = std::numeric_limits<float>::infinity(), most = std::numeric_limits<float>::max();
    wpn_struct probe{};
    const struct {
        float* field;
        const char* logged;
        float value, written;
    } rows[] = {
        {&probe.weapon_ammo, "the weapon's weapon_ammo is inf", inf, most},
        {&probe.weapon_fin_dihedral[3][1], "the weapon's weapon_fin_dihedral is -inf", -inf, -most},
        {&probe.weapon_thrust_time[2], "the weapon's weapon_thrust_time is nan", std::nanf(""), 0.0f},
        {&probe.weapon_body._part_rad, "the weapon's weapon_body._part_rad is inf", inf, most},
        {&probe.weapon_body._geo_xyz[19][17][2], "the weapon's weapon_body._geo_xyz is -inf", -inf, -most},
        {&probe.weapon_phase_time_left[1], "the weapon's weapon_phase_time_left is inf", inf, most},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.logged);
        const size_t at = reinterpret_cast<const char*>(r.field) -
                          reinterpret_cast<const char*>(static_cast<const wpn_block*>(&probe));
        wpn_struct w = sample_weapon(8);
        float* field = reinterpret_cast<float*>(reinterpret_cast<char*>(static_cast<wpn_block*>(&w)) + at);
        *field = r.value;
        w.weapon_loaded = 0;  // as every call leaves it
        const std::string held = block_bytes(w);
        log_stream.close();
        log_stream.open(dir.path() + "Log.txt", std::ios::binary | std::ios::trunc);
        ASSERT_EQ(wepn_read_write(w, 1, 0, 24, "Weapons/Odd.wpn", 1), 1);
        EXPECT_EQ(block_bytes(w).substr(at, 4), held.substr(at, 4)) << "the record was changed";
        std::string expected = held;
        std::memcpy(&expected[at], &r.written, 4);
        const std::string bytes = dir.read("Weapons/Odd.wpn");
        EXPECT_EQ(first_difference(bytes.substr(5), expected), -1);
        const std::string log = log_text();
        EXPECT_NE(log.find(std::string("WARNING: ") + r.logged + ", no finite number; it was written as "),
                  std::string::npos)
            << log;
    }
}

TEST_F(Weapons, ABigEndianFileReadsTheSameWithItsNamesAsText)
{
    const wpn_struct w = sample_weapon(9);
    dir.write("Weapons/be.wpn", weapon_file(w, true));
    wpn_struct back{};
    ASSERT_EQ(wepn_read_write(back, 0, 0, 0, "Weapons/be.wpn", 1), 1);
    EXPECT_EQ(first_difference(block_bytes(back), block_bytes(as_read(w))), -1);
    EXPECT_STREQ(back.weapon_fin_airfoil[2], "Fin 2.afl");
    EXPECT_FLOAT_EQ(back.weapon_body._geo_xyz[3][7][2], 12.5f);
}

TEST_F(Weapons, AReadSetsTheWorkingFields)
{
    wpn_struct w = sample_weapon(3);
    w.weapon_work_8 = 5;
    w.weapon_work_16 = 1;
    w.weapon_work_12672 = 7;
    w.weapon_work_12676[1] = 2;
    w.weapon_total_weight_now = 0;
    w.weapon_rounds = 0;
    w.weapon_phase_time_left[0] = 0;
    w.weapon_present = 0;
    dir.write("Weapons/gun.wpn", weapon_file(w));
    wpn_struct back{};
    back.weapon_is_modified = 1;
    ASSERT_EQ(wepn_read_write(back, 0, 0, 0, "Weapons/gun.wpn", 1), 1);
    EXPECT_EQ(first_difference(block_bytes(back), block_bytes(as_read(sample_weapon(3)))), -1);
    EXPECT_EQ(back.weapon_is_modified, 0);
}

TEST_F(Weapons, TheAircraftsWeaponsFolderComesFirstWhenItsFileIsValid)
{
    acf_slots[0].acf_path = "Aircraft/W/w.acf";
    acf_slots[2].acf_path = "Aircraft/X/x.acf";
    dir.write("Aircraft/W/Weapons/m.wpn", weapon_file(sample_weapon(10)));
    dir.write("Aircraft/X/Weapons/m.wpn", weapon_file(sample_weapon(10), false, 700));
    dir.write("Weapons/m.wpn", weapon_file(sample_weapon(14)));

    wpn_struct& own = acf_slots[0].wpn_slots[0];
    ASSERT_EQ(wepn_read_write(own, 0, 0, 0, "m.wpn", 0), 1);
    EXPECT_EQ(own.weapon_kind, 10);
    wpn_struct& fallback = acf_slots[2].wpn_slots[0];
    ASSERT_EQ(wepn_read_write(fallback, 0, 2, 0, "m.wpn", 0), 1);
    EXPECT_EQ(fallback.weapon_kind, 14);
    EXPECT_EQ(log_text().find("E/SYS"), std::string::npos);
}

TEST_F(Weapons, AFileThatCannotBeReadLeavesTheSlotAbsentAndTheProgramRunning)
{
    std::string short_file = weapon_file(sample_weapon(8)).substr(0, 13000);
    std::string other_version = weapon_file(sample_weapon(8), false, 700);
    std::string wrong_letter = weapon_file(sample_weapon(8));
    wrong_letter[0] = 'x';
    struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"short.wpn", short_file},
                 {"v700.wpn", other_version},
                 {"letter.wpn", wrong_letter},
                 {"missing.wpn", ""},
                 {"../Weapons/escape.wpn", weapon_file(sample_weapon(8))}};
    acf_slots[0].acf_path = "Aircraft/W/w.acf";
    for (auto& c : cases) {
        if (!c.bytes.empty()) dir.write(std::string("Weapons/") + c.name, c.bytes);
        wpn_struct& w = acf_slots[0].wpn_slots[1];
        w = sample_weapon(4);
        ASSERT_EQ(wepn_read_write(w, 0, 0, 1, c.name, 0), 0) << c.name;
        EXPECT_EQ(w.weapon_present, 0) << c.name;
        EXPECT_EQ(w.weapon_loaded, 0) << c.name;
        EXPECT_EQ(w.weapon_kind, 4) << c.name;  // nothing of the file was taken
    }
    const std::string log = log_text();
    EXPECT_NE(log.find("Weapons/short.wpn"), std::string::npos);
    EXPECT_EQ(log.find("E/SYS"), std::string::npos);
}

TEST_F(Weapons, AFailedWeaponIsTriedAgainOnceRepairedAndAWriteIsNeverRefused)
{
    acf_slots[0].acf_path = "Aircraft/W/w.acf";
    wpn_struct& w = acf_slots[0].wpn_slots[0];
    EXPECT_EQ(wepn_read_write(w, 0, 0, 0, "late.wpn", 0), 0);
    // The failed read listed the name alone; the look-up asks for the
    // aircraft's path followed by the name, so the repaired file is read.
    EXPECT_EQ(wepn_path_list("late.wpn", 4), 1);
    EXPECT_EQ(wepn_path_list("Aircraft/W/w.acflate.wpn", 4), 0);
    EXPECT_EQ(wepn_path_list("", 4), 1);
    dir.write("Weapons/late.wpn", weapon_file(sample_weapon(22)));
    EXPECT_EQ(wepn_read_write(w, 0, 0, 0, "late.wpn", 0), 1);
    EXPECT_EQ(w.weapon_kind, 22);

    // With an aircraft path that is empty the two keys agree: the listed
    // weapon is not read, but it is still written.
    acf_slots[0].acf_path.clear();
    EXPECT_EQ(wepn_read_write(w, 0, 0, 0, "later.wpn", 0), 0);
    dir.write("Weapons/later.wpn", weapon_file(sample_weapon(23)));
    EXPECT_EQ(wepn_read_write(w, 0, 0, 0, "later.wpn", 0), 0);
    w = sample_weapon(21);
    EXPECT_EQ(wepn_read_write(w, 1, 0, 0, "later.wpn", 0), 1);
    EXPECT_EQ(first_difference(dir.read("Weapons/later.wpn"), weapon_file(w)), -1);

    // List A is kept apart from B; op 0 empties B only.
    wepn_path_list("a-only", 1);
    EXPECT_EQ(wepn_path_list("a-only", 3), 1);
    EXPECT_EQ(wepn_path_list("a-only", 4), 0);
    wepn_path_list("", 0);
    EXPECT_EQ(wepn_path_list("later.wpn", 4), 0);
    EXPECT_EQ(wepn_path_list("a-only", 3), 1);
    EXPECT_EQ(wepn_path_list("x", 9), 0);
}

TEST_F(Weapons, AWriteThatFailsKeepsTheOldFileAndTheChangedMark)
{
    dir.write("Weapons", "a file where the folder should be");
    wpn_struct w = sample_weapon(8);
    w.weapon_is_modified = 1;
    EXPECT_EQ(wepn_read_write(w, 1, 0, 24, "Weapons/w.wpn", 1), 0);
    EXPECT_EQ(w.weapon_is_modified, 1);
    EXPECT_NE(log_text().find("E/SYS"), std::string::npos);
    EXPECT_EQ(wepn_read_write(w, 2, 0, 24, "Weapons/w.wpn", 1), 0);  // no such mode
}

TEST_F(Weapons, TextsWithoutANulAreReadToTheEndOfTheirField)
{
    wpn_struct w = sample_weapon(8);
    std::memset(w.weapon_fin_airfoil[1], 'F', 40);
    std::memset(w.weapon_obj_path, 'o', 40);
    dir.write("Weapons/full.wpn", weapon_file(w));
    wpn_struct back{};
    ASSERT_EQ(wepn_read_write(back, 0, 0, 0, "Weapons/full.wpn", 1), 1);
    EXPECT_EQ(wepn_text(back.weapon_fin_airfoil[1]), std::string(40, 'F'));
    EXPECT_EQ(wepn_text(back.weapon_fin_airfoil[2]), "Fin 2.afl");
    EXPECT_EQ(wepn_text(back.weapon_obj_path), std::string(40, 'o'));
}

TEST_F(Weapons, EachWeaponGetsItsPictureInItsSlotOrTheBlankOne)
{
    write_png("Weapons/red.png", 255, 0, 0);
    dir.write("Weapons/red.wpn", weapon_file(sample_weapon(8)));
    dir.write("Weapons/plain.wpn", weapon_file(sample_weapon(8)));
    dir.write("Weapons/noext", weapon_file(sample_weapon(8)));
    acf_slots[1].acf_path = "Aircraft/I/i.acf";

    struct {
        int acf_slot, wpn_slot;
        const char* name;
        unsigned char red, green, blue;
    } cases[] = {
        {0, 3, "red.wpn", 255, 0, 0},     // slot 363
        {1, 0, "red.wpn", 255, 0, 0},     // slot 384, shared with weapon 24 of aircraft 0
        {0, 24, "plain.wpn", 255, 255, 255},  // the same slot 384, now blank
        {19, 24, "noext", 255, 255, 255},     // slot 840, the last in use
    };
    for (auto& c : cases) {
        wpn_struct w{};
        ASSERT_EQ(wepn_read_write(w, 0, c.acf_slot, c.wpn_slot, c.name, 0), 1) << c.name;
        const int slot = tman_slot_weapons + 24 * c.acf_slot + c.wpn_slot;
        ASSERT_TRUE(tman_is_loaded(slot)) << slot;
        unsigned char rgba[4];
        slot_colour(slot, rgba);
        EXPECT_NEAR(rgba[0], c.red, 2) << c.name;
        EXPECT_NEAR(rgba[1], c.green, 2) << c.name;
        EXPECT_NEAR(rgba[2], c.blue, 2) << c.name;
    }
}

TEST_F(Weapons, LeavingTheWeaponEditorReadsTheAttachmentsOfThatFileAgain)
{
    acf_struct& acf = acf_slots[0];
    acf.acf_path = "Aircraft/W/w.acf";
    dir.write("Weapons/bomb.wpn", weapon_file(sample_weapon(22)));
    acf._wpna[2]._v10_att_file_stl = "bomb.wpn";
    acf._wpna[5]._v10_att_file_stl = "tank.wpn";
    acf._wpna[7]._v10_att_file_stl = "bomb.wpn";
    reload_weapon_attachments("bomb.wpn");
    EXPECT_EQ(acf.wpn_slots[2].weapon_kind, 22);
    EXPECT_EQ(acf.wpn_slots[7].weapon_kind, 22);
    EXPECT_EQ(acf.wpn_slots[5].weapon_kind, 0);
    EXPECT_EQ(acf.wpn_slots[5].weapon_loaded, 0);
    wepn_mark_absent(acf.wpn_slots[2]);
    EXPECT_EQ(acf.wpn_slots[2].weapon_present, 0);
}
