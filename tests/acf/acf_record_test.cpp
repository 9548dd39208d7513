/*
 * Pins the byte layout and the field lists of the aircraft and weapon records, and the counting of
 * shared references. The layout tests write values at literal offsets into a byte buffer, copy it
 * over a record and read the values back through the members, so a moved or resized field shows
 * up. The field tests expand the ACF_ list macros twice: into offsets and sizes for the memory
 * order, and into names for the binding order. The last test drives counted_ref with a plain
 * counter as its object.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/wpn_struct.h"

namespace {

// The value is copied in the machine's own byte order and the range is not checked: at + 4 must
// not pass the end of the buffer.
void put_f(std::vector<unsigned char>& b, size_t at, float v) { std::memcpy(&b[at], &v, 4); }
void put_i(std::vector<unsigned char>& b, size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); }

}  // namespace

// A part record laid out byte by byte as a weapon file holds its body.
TEST(AcfPart, MemoryLayoutIsTheStoredLayout)
{
    std::vector<unsigned char> b(12004, 0);
    b[0] = 1;
    b[1] = 2;
    b[2] = 3;
    b[3] = 4;
    put_f(b, 4, 1.5f);     // _part_x
    put_f(b, 8, 10.0f);    // _part_psi
    put_i(b, 20, -7);      // _patt_prt
    put_f(b, 24, 2.25f);   // _part_y
    put_i(b, 40, 9);       // _patt_con
    put_f(b, 44, 3.5f);    // _part_z
    put_f(b, 60, 0.75f);   // _patt_rat
    put_f(b, 64, 0.02f);   // _part_cd
    put_i(b, 76, 1);       // _part_tex
    put_f(b, 80, 0.25f);   // _top_s1
    put_f(b, 108, 0.5f);   // _bot_t2
    put_f(b, 112, 3.0f);   // _part_rad
    put_i(b, 116, 20);     // _s_dim
    put_i(b, 120, 18);     // _r_dim
    put_f(b, 124, -1.0f);  // _geo_xyz[0][0][0]
    // Row 19, column 17, component 2 is float (19 * 18 + 17) * 3 + 2 = 1079 of the grid, so it
    // starts at 124 + 4316 = 4440. It is the grid's last float and ends at 4444, where _nrm_xyz
    // begins.
    put_f(b, 124 + ((19 * 18 + 17) * 3 + 2) * 4, 7.0f);  // _geo_xyz[19][17][2]
    put_f(b, 4444 + (1 * 3) * 4, 8.0f);                  // _nrm_xyz[0][1][0]
    put_f(b, 8764 + ((2 * 18 + 3) * 2 + 1) * 4, 9.0f);   // _st[2][3][1]
    // One byte per grid point, 18 to a row, so row 1 starts 18 bytes in. The 360 bytes run from
    // 11644 to 12003, the end of the record.
    b[11644 + 18] = 1;                                    // _locked[1][0]
    b[12003] = 5;                                         // _locked[19][17]

    acf_part p;
    // The length is the record's own size, so acf_part must not grow past the 12004 bytes of the
    // buffer.
    std::memcpy(&p, b.data(), sizeof p);
    EXPECT_EQ(p._part_specs_eq, 1);
    EXPECT_EQ(p._part_specs_invis, 2);
    EXPECT_EQ(p._part_specs_unused1, 3);
    EXPECT_EQ(p._part_specs_unused2, 4);
    EXPECT_EQ(p._part_x, 1.5f);
    EXPECT_EQ(p._part_psi, 10.0f);
    EXPECT_EQ(p._patt_prt, -7);
    EXPECT_EQ(p._part_y, 2.25f);
    EXPECT_EQ(p._patt_con, 9);
    EXPECT_EQ(p._part_z, 3.5f);
    EXPECT_EQ(p._patt_rat, 0.75f);
    EXPECT_EQ(p._part_cd, 0.02f);
    EXPECT_EQ(p._part_tex, 1);
    EXPECT_EQ(p._top_s1, 0.25f);
    EXPECT_EQ(p._bot_t2, 0.5f);
    EXPECT_EQ(p._part_rad, 3.0f);
    EXPECT_EQ(p._s_dim, 20);
    EXPECT_EQ(p._r_dim, 18);
    EXPECT_EQ(p._geo_xyz[0][0][0], -1.0f);
    EXPECT_EQ(p._geo_xyz[19][17][2], 7.0f);
    EXPECT_EQ(p._nrm_xyz[0][1][0], 8.0f);
    EXPECT_EQ(p._st[2][3][1], 9.0f);
    EXPECT_EQ(p._locked[1][0], 1);
    EXPECT_EQ(p._locked[19][17], 5);
    EXPECT_EQ(std::memcmp(&p, b.data(), 12004), 0);
}

// The stored block of a weapon, with its body at offset 656.
TEST(WpnBlock, MemoryLayoutIsTheFileBody)
{
    std::vector<unsigned char> b(13044, 0);
    put_i(b, 0, 8);          // kind
    put_f(b, 24, 1.25f);     // centre of gravity, longitudinal
    put_i(b, 52, 2);         // warhead
    // Names lie in cells of 40 bytes from 224, so index 3 starts at 344. The 28 bytes are 27
    // characters and the closing NUL.
    std::memcpy(&b[224 + 3 * 40], "NACA 0009 (symmetrical).afl", 28);
    put_f(b, 396 + 8, 4.5f);    // duration of phase 3
    put_f(b, 628 + 12, 0.5f);   // quaternion [3]
    put_f(b, 656 + 4, -2.0f);   // body _part_x
    // Offsets inside the body are those of acf_part: 656 + 116 = 772. The body's 12004 bytes end
    // at 12660, one word before weapon_present.
    put_i(b, 656 + 116, 6);     // body _s_dim
    put_i(b, 12664, 1);         // present
    put_i(b, 12728, 1);         // loaded
    put_i(b, 12744, 300);       // rounds
    std::memcpy(&b[12748], "gun.obj", 8);

    wpn_struct w{};
    // Only the wpn_block base is overwritten, so whatever wpn_struct adds to it keeps the state
    // that w{} gave it.
    std::memcpy(static_cast<wpn_block*>(&w), b.data(), sizeof(wpn_block));
    EXPECT_EQ(w.weapon_kind, 8);
    EXPECT_EQ(w.weapon_cg_long, 1.25f);
    EXPECT_EQ(w.weapon_warhead_kind, 2);
    EXPECT_STREQ(w.weapon_fin_airfoil[3], "NACA 0009 (symmetrical).afl");
    EXPECT_EQ(w.weapon_thrust_time[2], 4.5f);
    EXPECT_EQ(w.weapon_quat[3], 0.5f);
    EXPECT_EQ(w.weapon_body._part_x, -2.0f);
    EXPECT_EQ(w.weapon_body._s_dim, 6);
    EXPECT_EQ(w.weapon_present, 1);
    EXPECT_EQ(w.weapon_loaded, 1);
    EXPECT_EQ(w.weapon_rounds, 300);
    EXPECT_STREQ(w.weapon_obj_path, "gun.obj");
    EXPECT_EQ(w.weapon_is_modified, 0);
    EXPECT_EQ(w.weapon_obj.get(), nullptr);
}

namespace {

struct member {
    const char* name;
    size_t offset, size;
};

// Offset and size come from the compiled struct, so an array counts with its whole extent. T, a
// and b go unused, and the trailing comma lets one list follow another.
#define ACF_TEST_MEMBER(T, name, a, b) {#name, offsetof(acf_fixed, name), sizeof(acf_fixed::name)},

// The fixed block in member order.
std::vector<member> fixed_members()
{
    // The rows must stand in declaration order, because the order test compares neighbours. The
    // version and the two starter ratios are written out since the lists expanded here do not
    // supply them. The custom autopilot list comes before the preselect list, the reverse of the
    // binding order.
    return {
        {"version", offsetof(acf_fixed, version), 4},
        ACF_TEXT_FIELDS(ACF_TEST_MEMBER) ACF_FIELDS_1(ACF_TEST_MEMBER)
        {"_starter_rat", offsetof(acf_fixed, _starter_rat), 4},
        {"_starter_max_rpm_rat", offsetof(acf_fixed, _starter_max_rpm_rat), 4},
        ACF_FIELDS_2(ACF_TEST_MEMBER) ACF_FIELDS_AP_CUSTOM(ACF_TEST_MEMBER) ACF_FIELDS_AP_PRESEL(ACF_TEST_MEMBER)
        ACF_FIELDS_3(ACF_TEST_MEMBER) ACF_FAIL_FIELDS(ACF_TEST_MEMBER) ACF_FIELDS_4(ACF_TEST_MEMBER)
        ACF_FIELDS_5(ACF_TEST_MEMBER)
    };
}

// Needs the name alone, so it also fits lists whose members lie outside acf_fixed.
#define ACF_TEST_NAME(T, name, a, b) #name,

}  // namespace

TEST(AcfFields, FixedBlockHoldsExactlyTheListedMembersInOrder)
{
    std::vector<member> m = fixed_members();
    // Everything but the 533 bytes of _esys_bus_bit_add is a 4-byte word.
    size_t words = 0;
    for (const member& x : m) words += x.size;
    // The sum is in bytes. The 533 single bytes leave it one above a multiple of 4, and rounding
    // up adds the 3 bytes of padding: 8 + 533 = 541 becomes 544.
    EXPECT_EQ(sizeof(acf_fixed), (words + 3) / 4 * 4);
    for (size_t i = 0; i + 1 < m.size(); ++i) {
        size_t end = m[i].offset + m[i].size;
        // The next member must start 0 to 3 bytes after this one ends. A smaller offset means an
        // overlap or a wrong order, a larger one a word that the lists leave out.
        EXPECT_GE(m[i + 1].offset, end) << m[i].name << " / " << m[i + 1].name;
        EXPECT_LT(m[i + 1].offset, end + 4) << m[i].name << " / " << m[i + 1].name;
    }
    EXPECT_EQ(m.front().offset, 0u);
    EXPECT_EQ(std::string(m[1].name), "_tailnum");
    EXPECT_EQ(std::string(m.back().name), "_bouncer_pos_limit");
}

TEST(AcfFields, BindingListIsCompleteAndUnique)
{
    const char* names[] = {
        ACF_TEXT_FIELDS(ACF_TEST_NAME) ACF_FIELDS_1(ACF_TEST_NAME) ACF_FIELDS_2(ACF_TEST_NAME)
        ACF_FIELDS_AP_PRESEL(ACF_TEST_NAME) ACF_FIELDS_AP_CUSTOM(ACF_TEST_NAME) ACF_FIELDS_3(ACF_TEST_NAME)
        ACF_FAIL_FIELDS(ACF_TEST_NAME) ACF_FIELDS_4(ACF_TEST_NAME) ACF_ANN_STRINGS(ACF_TEST_NAME)
        ACF_FIELDS_5(ACF_TEST_NAME) ACF_TAIL_STRINGS(ACF_TEST_NAME) ACF_SECOND_BLOCK(ACF_TEST_NAME)};
    std::set<std::string> seen;
    for (const char* n : names) EXPECT_TRUE(seen.insert(n).second) << n;
    EXPECT_EQ(seen.size(), 875u);
    // Landmarks of the binding order.
    EXPECT_STREQ(names[0], "_tailnum");
    EXPECT_STREQ(names[5], "_Vmca_kts");
    EXPECT_STREQ(names[872], "_part_descrip");
    EXPECT_STREQ(names[874], "_starter_torque_rat");
    // _starter_rat shares its storage with _starter_torque_rat, and only the latter is listed.
    for (const char* gone : {"_cockpit_obj_lit", "_starter_rat", "_att_obj_flags"})
        EXPECT_EQ(seen.count(gone), 0u) << gone;
}

TEST(AcfFields, KindsAndExtents)
{
    // These checks run at compile time, so a changed type or extent stops the build. The match is
    // exact: float[9][3] does not pass for float[27].
    static_assert(std::is_same<decltype(acf_fixed::_tailnum), char[40]>::value, "");
    static_assert(std::is_same<decltype(acf_fixed::_author), char[500]>::value, "");
    static_assert(std::is_same<decltype(acf_fixed::_Vne_kts), float>::value, "");
    static_assert(std::is_same<decltype(acf_fixed::_num_engn), int32_t>::value, "");
    static_assert(std::is_same<decltype(acf_fixed::_idle_rat), float[2]>::value, "");
    static_assert(std::is_same<decltype(acf_fixed::_new_plot_AV3D_cock), int32_t[5]>::value, "");
    static_assert(std::is_same<decltype(acf_fixed::_cus_rnd_use), int32_t[50]>::value, "");
    static_assert(std::is_same<decltype(acf_fixed::_cus_dig_scale), float[50]>::value, "");
    static_assert(std::is_same<decltype(acf_fixed::_slat1_dn), float[10]>::value, "");
    static_assert(std::is_same<decltype(acf_fixed::_esys_bus_bit_add), uint8_t[533]>::value, "");
    static_assert(std::is_same<decltype(acf_fixed::_esys_amperage), float[533]>::value, "");
    static_assert(std::is_same<decltype(acf_fixed::_ann_triggers_warning), int32_t[183]>::value, "");
    static_assert(std::is_same<decltype(acf_fixed::_tank_xyz), float[9][3]>::value, "");
    static_assert(std::is_same<decltype(acf_fixed::_bouncer_spring_k), float[14][3]>::value, "");
    static_assert(std::is_same<decltype(acf_fixed::_bouncer_exists), int32_t[14]>::value, "");
    static_assert(std::is_same<decltype(acf_fixed::_wiper_ang1), float[4]>::value, "");
    static_assert(std::is_same<decltype(acf_struct::_ann_wav_file), std::string[183]>::value, "");
    static_assert(std::is_same<decltype(acf_struct::_part_descrip), std::string[95]>::value, "");
    static_assert(std::is_same<decltype(acf_struct::_spot_name_3d), std::string[3]>::value, "");

    // Members that carry two property names.
    acf_struct a;
    // Writing through one name and reading through the other shows the shared storage; the address
    // check rules out a synchronised copy.
    a._starter_rat = 2.0f;
    EXPECT_EQ(a._starter_torque_rat, 2.0f);
    EXPECT_EQ(&a._starter_rat, &a._starter_torque_rat);
    a._panel_inst_3d = 7;
    EXPECT_EQ(a.panel_2d_count, 7);
    // The autopilot group starts with _custom_autopilot; the starter group
    // sits between the transmissions and the starter switches.
    EXPECT_LT(offsetof(acf_fixed, _custom_autopilot), offsetof(acf_fixed, _load_presel_on_asi_hit));
    EXPECT_LT(offsetof(acf_fixed, _AShi_roll_rat), offsetof(acf_fixed, _custom_autopilot));
    EXPECT_LT(offsetof(acf_fixed, _xmsn_of_prop), offsetof(acf_fixed, _starter_rat));
    EXPECT_LT(offsetof(acf_fixed, _starter_max_rpm_rat), offsetof(acf_fixed, _starter_is_air_driven));
}

namespace {

// refs starts at 1 for the reference its creator holds. released counts the releases alone, so a
// needless one shows up by itself.
struct fake {
    int refs = 1;
    int released = 0;
};
void fake_add(fake* f) { ++f->refs; }
void fake_release(fake* f)
{
    // Nothing is destroyed at 0, so the test can still read the counters afterwards.
    --f->refs;
    ++f->released;
}
using fake_ref = counted_ref<fake, fake_add, fake_release>;

}  // namespace

TEST(CountedRef, CopiesShareAndEachGivesItsReferenceBack)
{
    fake a, b;
    {
        fake_ref r(&a);  // adopts the reference the caller holds
        EXPECT_EQ(a.refs, 1);
        fake_ref c = r;
        EXPECT_EQ(a.refs, 2);
        fake_ref m = std::move(c);
        EXPECT_EQ(a.refs, 2);
        EXPECT_EQ(c.get(), nullptr);
        fake_ref& same = m;
        m = same;  // self-assignment keeps the reference
        EXPECT_EQ(a.refs, 2);
        EXPECT_EQ(m.get(), &a);
        fake_ref d(&b);
        d = r;  // b is released, a gains one
        EXPECT_EQ(b.refs, 0);
        EXPECT_EQ(a.refs, 3);
        d.reset();
        EXPECT_EQ(a.refs, 2);
        EXPECT_FALSE(d);
        const int released = a.released;
        d.reset();  // nothing held: nothing released
        EXPECT_EQ(a.released, released);
        std::vector<fake_ref> v(3, r);
        EXPECT_EQ(a.refs, 5);
        v.clear();
        EXPECT_EQ(a.refs, 2);
    }
    // r and m held the last two references and gave them back at the end of the block; c and d
    // were empty by then.
    EXPECT_EQ(a.refs, 0);
    EXPECT_EQ(b.refs, 0);
}
