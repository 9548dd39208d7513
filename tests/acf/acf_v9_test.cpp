// Old binary aircraft files: fixtures are written byte by byte at the
// offsets of the old format (never through the reader's own tables), in
// both byte orders, then read and converted.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/acf_v9.h"
#include "acf/acf_describe.h"
#include "acf/fail.h"
#include "acf/flt_struct.h"
#include "acf/prop_set.h"
#include "acf/veh_planes_read.h"
#include "base/file_ops.h"
#include "base/xmap.h"
#include "panel/pnl_inst.h"
#include "support/old_aircraft_file.h"
#include "support/script_names.h"
#include "support/test_support.h"

namespace {
using namespace old_aircraft;

class OldAircraft : public root_folder_test {
protected:
    void SetUp() override
    {
        root_folder_test::SetUp();
        fresh_aircraft_slots();
    }
    void TearDown() override
    {
        root_folder_test::TearDown();
        acf_slots.clear();
        flt_slots.clear();
    }

    // Reads a file's bytes into the staging record; the result of the reader.
    int stage(const std::string& data)
    {
        text_reader reader;
        char* copy = static_cast<char*>(std::malloc(data.size()));
        std::memcpy(copy, data.data(), data.size());
        reader.text_reader_adopt(copy, data.size(), "old.acf");
        const int version = reader.check_file(header_binary, {900, 901, 902, 920, 940, 941, 1000, 1001});
        if (version <= 0) return -1;
        return acf_v9_read(acf_v9_staging, reader, version);
    }
    // Reads and converts into a fresh aircraft; the result of the conversion.
    int convert(const std::string& data, acf_struct& acf)
    {
        acf.acf_reset_new(0);
        text_reader reader;
        char* copy = static_cast<char*>(std::malloc(data.size()));
        std::memcpy(copy, data.data(), data.size());
        reader.text_reader_adopt(copy, data.size(), "old.acf");
        const int version = reader.check_file(header_binary, {900, 901, 902, 920, 940, 941, 1000, 1001});
        if (version <= 0) return -1;
        return acf_import_legacy(acf, reader, version);
    }
};

// A file with a recognisable value in every block.
v9_file marked_file(int version)
{
    v9_file f(version);
    put_s(f.fixed, 1012, "N12345");                  // _tailnum
    put_s(f.fixed, 1812, "Notes of an old plane.");  // _notes
    put_s(f.fixed, 138564 + 40 * 3, "MISC 3 desc");  // _part_descrip[3]
    put_s(f.fixed, 142368, "OLDIE");                 // _callsign
    f.fixed[153912 + 93] = 1;                        // last part-visibility bytes
    put_f(f.fixed, 2120, 187.5f);                    // _Vne_kts
    put_i(f.fixed, 10060, 2);                        // _num_engn
    put_i(f.fixed, 10736, 2);                        // _num_buses
    put_i(f.fixed, 137052, 2);                       // _num_batteries
    put_i(f.fixed, 137056, 2);                       // _num_generators
    for (int k = 0; k < 8; ++k) put_f(f.engines[k], 60, 100.0f + k);   // _engn_mass
    for (int w = 0; w < 56; ++w) put_f(f.wings[w], 176, 1.0f + w);     // _Croot
    put_s(f.wings[0], 12, "Clark-Y.afl");
    for (int p = 0; p < 95; ++p) put_f(f.parts[p], 4, 0.5f * p);       // _part_x
    for (int g = 0; g < 10; ++g) put_f(f.gear[g], 48, -1.0f - g);      // _gear_x
    for (int i = 0; i < 24; ++i) {
        put_s(f.weapon_att[i], 0, "bomb" + std::to_string(i) + ".wpn");
        put_s(f.object_att[i], 0, "obj" + std::to_string(i) + ".obj");
    }
    for (int d = 0; d < 20; ++d) put_f(f.doors[d], 4, 2.0f + d);       // _area
    for (int s = 0; s < 4; ++s) put_f(f.sbrk[s], 4, 9.0f + s);
    for (int s = 0; s < 24; ++s) put_s(f.sliders[s], 8, "sim/slider/" + std::to_string(s));
    // Instruments: the old arrays of versions 900 and 901, the records of the others.
    for (int j = 0; j < 291; ++j) {
        put_i(f.fixed, 5260 + 4 * j, j % 7);
        put_f(f.fixed, 6460 + 4 * j, 1.0f);
        put_f(f.fixed, 7660 + 4 * j, 10.0f * j);
        put_f(f.fixed, 8860 + 4 * j, 20.0f);
        f.fixed[137200 + j] = 3;  // _v9_inst_byte
    }
    if (version >= 903) f.set_inst_count(3);
    for (size_t i = 0; i < f.insts.size() && i < 3; ++i) {
        bytes& r = f.insts[i];
        put_s(r, 0, "needle" + std::to_string(i));
        put_s(r, 600, "sim/cockpit/value[" + std::to_string(i) + "]");
        put_i(r, 1024, 10 + static_cast<int>(i));
        put_f(r, 1028, 1.0f);
        r[1040] = 2;
        r[1041] = 0x41;
        r[1042] = 0x34;  // parent 0x1234
        r[1043] = 0x12;
        put_s(r, 1184, "grp");
    }
    f.props = "PROP inst/1/tooltip Two\\nlines\r\nPROP cockpit/lights/spotlight_ref_1 spot_one\r\n";
    return f;
}

std::string staging_summary(const acf_v9_struct& s)
{
    // Every byte of every block, the texts and the properties.
    std::string out(reinterpret_cast<const char*>(s.fixed.b.data()), s.fixed.b.size());
    for (auto* list : {&s.engines, &s.wings, &s.parts, &s.gear, &s.weapon_attachments, &s.doors, &s.speed_brakes,
                       &s.object_attachments, &s.sliders})
        for (const acf_v9_bytes& r : *list) out.append(reinterpret_cast<const char*>(r.b.data()), r.b.size());
    for (const acf_v9_inst& i : s.instruments) {
        out.append(reinterpret_cast<const char*>(i.raw.b.data()), i.raw.b.size());
        out += i.comment + '\0' + i.tooltip + '\0';
    }
    for (auto& kv : s.props) out += kv.first + '=' + kv.second + '\n';
    for (auto& n : s.spot_names) out += n + '\n';
    return out;
}
}  // namespace

// ---------------------------------------------------------------- blocks by version, both byte orders
TEST_F(OldAircraft, EveryVersionReadsItsBlocksInBothByteOrders)
{
    for (int version : {900, 901, 902, 920, 941, 1000, 1001}) {
        SCOPED_TRACE(version);
        v9_file f = marked_file(version);
        ASSERT_EQ(stage(f.file(false)), 1);
        const std::string little = staging_summary(acf_v9_staging);
        const acf_v9_struct& s = acf_v9_staging;

        EXPECT_EQ(s.fixed.text(1012, 40), "N12345");
        EXPECT_EQ(s.fixed.f(2120), 187.5f);
        EXPECT_EQ(s.engines[5].f(60), 105.0f);
        EXPECT_EQ(s.wings[55].f(176), 56.0f);
        EXPECT_EQ(s.wings[0].text(12, 40), "Clark-Y.afl");
        EXPECT_EQ(s.parts[94].f(4), 47.0f);
        EXPECT_EQ(s.gear[9].f(48), -10.0f);
        EXPECT_EQ(s.doors[19].f(4), 21.0f);
        EXPECT_EQ(s.speed_brakes[3].f(4), 12.0f);
        // Attachments up to 1000; none in 1001 (24 zeroed records).
        ASSERT_EQ(s.weapon_attachments.size(), 24u);
        EXPECT_EQ(s.weapon_attachments[23].text(0, 40), version < 1001 ? "bomb23.wpn" : "");
        EXPECT_EQ(s.object_attachments[7].text(0, 40), version < 1001 ? "obj7.obj" : "");
        // Sliders from 901 on; 900 has none.
        EXPECT_EQ(s.sliders[23].text(8, 148), version == 900 ? "" : "sim/slider/23");

        if (version <= 902) {
            ASSERT_EQ(s.instruments.size(), 800u);
        } else {
            ASSERT_EQ(s.instruments.size(), 3u);
        }
        if (version <= 901) {
            // Type, size and position from the fixed block's arrays.
            EXPECT_EQ(s.instruments[4].raw.i(1024), 4);
            EXPECT_EQ(s.instruments[290].raw.f(1032), 2900.0f);
            EXPECT_EQ(s.instruments[290].raw.f(1036), 20.0f);
            // The other 509 slots are fresh: free.
            EXPECT_EQ(s.instruments[291].raw.i(1024), -1);
            EXPECT_EQ(s.instruments[1].raw.u8(1040), 3) << "the side byte from the fixed block's array";
            EXPECT_EQ(s.instruments[799].raw.f(1028), 1.0f);
        } else {
            EXPECT_EQ(s.instruments[2].raw.i(1024), 12);
        }
        {
            const acf_v9_inst& i1 = s.instruments[1];
            EXPECT_EQ(i1.raw.text(0, 150), "needle1");
            EXPECT_EQ(i1.raw.text(600, 150), "sim/cockpit/value") << "the [n] suffix is cut off";
            EXPECT_EQ(i1.raw.i(928), 1);
            if (version >= 902) {
                EXPECT_EQ(i1.raw.u8(1040), 2);
            }
            EXPECT_EQ(i1.raw.u8(1041), 0x41);
            uint16_t parent = 0;
            std::memcpy(&parent, i1.raw.at(1042), 2);
            EXPECT_EQ(parent, 0x1234);
            EXPECT_EQ(i1.raw.text(1184, 20), "grp");
        }
        // The property tail from 920 on, unescaped.
        EXPECT_EQ(s.instruments[1].tooltip, version >= 920 ? "Two\nlines" : "");
        EXPECT_EQ(s.spot_names[1], version >= 920 ? "spot_one" : "");

        ASSERT_EQ(stage(f.file(true)), 1);
        EXPECT_TRUE(staging_summary(acf_v9_staging) == little) << "big-endian twin differs";
        // The texts the reader of old left turned round come back plain too.
        EXPECT_EQ(acf_v9_staging.fixed.text(1812, 240), "Notes of an old plane.");
        EXPECT_EQ(acf_v9_staging.fixed.text(138564 + 120, 40), "MISC 3 desc");
    }
}

TEST_F(OldAircraft, EachReadStartsAfresh)
{
    v9_file with = marked_file(920);
    ASSERT_EQ(stage(with.file(false)), 1);
    EXPECT_EQ(acf_v9_staging.instruments[1].tooltip, "Two\nlines");
    v9_file without = marked_file(920);
    without.props.clear();
    ASSERT_EQ(stage(without.file(false)), 1);
    EXPECT_EQ(acf_v9_staging.instruments[1].tooltip, "");
    EXPECT_TRUE(acf_v9_staging.props.count("inst/1/tooltip") == 0);
}

// ---------------------------------------------------------------- damaged files
TEST_F(OldAircraft, DamagedFilesAreRefusedAndTheProgramGoesOn)
{
    v9_file ok = marked_file(1000);
    ok.set_inst_count(2);
    const std::string whole = ok.file(false);

    struct row {
        const char* what;
        std::string data;
        std::string why;  // the reason the read gives
    };
    v9_file negative = marked_file(1000);
    put_i(negative.fixed, 155008, -1);
    v9_file huge = marked_file(1000);
    huge.set_inst_count(2);
    put_i(huge.fixed, 155008, 2000000);
    const size_t parts_start = 5 + 157144 + 8 * 160 + 56 * 2228;
    const size_t insts_start = whole.size() - 2 * 1424 - ok.props.size();
    const auto cut_at = [](size_t size, const char* block) {
        return "It ends at byte " + std::to_string(size) + ", inside its " + block +
               ": it was cut short, so it cannot be read.";
    };
    const std::vector<row> rows = {
        {"cut inside the part records", whole.substr(0, parts_start + 95 * 12004 / 2),
         cut_at(parts_start + 95 * 12004 / 2, "body part records")},
        {"cut inside the fixed block", whole.substr(0, 5000), cut_at(5000, "first block of numbers and texts")},
        {"cut inside the engine records", whole.substr(0, 5 + 157144 + 100), cut_at(5 + 157144 + 100, "engine records")},
        {"cut inside the instruments", whole.substr(0, insts_start + 1424 + 7),
         cut_at(insts_start + 1424 + 7, "instrument records")},
        {"instrument count -1", negative.file(false), "Its count of instruments (-1) is damaged, so it cannot be read."},
        {"instrument count 2000000", huge.file(false),
         cut_at(huge.file(false).size(), "instrument records")},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        acf_struct acf;
        EXPECT_EQ(convert(r.data, acf), 0);
        EXPECT_EQ(acf_v9_staging.refused_why, r.why);

        // Through the aircraft file: the read fails with the reason, the
        // record is a new aircraft.
        acf_struct& slot = acf_slots[0];
        dir.write("Aircraft/Old/cut.acf", r.data);
        slot.acf_path = "Aircraft/Old/cut.acf";
        EXPECT_EQ(acf_read_write(slot, 0), 0);
        EXPECT_EQ(slot.acf_refused_why, r.why);
    }
    acf_struct plain;
    EXPECT_EQ(convert(whole, plain), 1);
    EXPECT_EQ(acf_v9_staging.refused_why, "");
    // A read that works forgets the reason of the one before.
    dir.write("Aircraft/Old/whole.acf", whole);
    acf_slots[0].acf_path = "Aircraft/Old/whole.acf";
    EXPECT_EQ(acf_read_write(acf_slots[0], 0), 1);
    EXPECT_EQ(acf_slots[0].acf_refused_why, "");
}

// The property lines at the end of a file read up to a line that is not one,
// or up to the end of the data inside a line: the aircraft opens with what
// was read, marked as read in part, and the user is told once where the
// lines stopped.  Line ends, blanks and NUL bytes after the last line are no
// damage, whatever the line ends.
TEST_F(OldAircraft, PropertyLinesThatStopEarlyMarkTheAircraftReadInPart)
{
    v9_file f = marked_file(1000);
    const std::string body = f.file(false);
    const std::string lines = "PROP inst/1/tooltip Two\r\nPROP cockpit/lights/spotlight_ref_1 spot_one\r\n";
    const long long last = static_cast<long long>(lines.find("PROP cockpit"));
    struct row {
        const char* what;
        std::string tail;
        long long unread_at;  // from the end of the blocks; -1: read whole
        long long cut_at;     // the line the data ends inside, from the same place; -1: none
    };
    const std::vector<row> rows = {
        {"no lines", "", -1, -1},
        {"lines", lines, -1, -1},
        {"lines, then line ends, blanks and NUL bytes", lines + "\r\n \t\n" + std::string(8, '\0'), -1, -1},
        {"lines with LF ends", "PROP inst/1/tooltip Two\nPROP cockpit/lights/spotlight_ref_1 spot_one\n", -1, -1},
        {"lines with CR ends, blanks after the last", "PROP inst/1/tooltip Two\rPROP a b\r  ", -1, -1},
        {"a last line closed by a NUL byte", std::string("PROP inst/1/tooltip Two\0", 24), -1, -1},
        {"a line that is not one, then more lines", "PROP a 1\r\n\x01" "garbage\r\n" + lines,
         static_cast<long long>(std::string("PROP a 1\r\n").size()), -1},
        {"a line cut inside its word", lines + "PRO", static_cast<long long>(lines.size()), -1},
        {"a line cut inside its value", lines.substr(0, lines.size() - 5), -1, last},
        {"a line cut after its value, before its line end", lines.substr(0, lines.size() - 2), -1, last},
        {"a line cut after a blank in its value", lines + "PROP inst/0/comment one ", -1,
         static_cast<long long>(lines.size())},
        {"a line cut inside its key", lines.substr(0, last + 12), -1, last},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string data = body + r.tail;
        ASSERT_EQ(stage(data), 1);
        const long long base = static_cast<long long>(body.size());
        EXPECT_EQ(acf_v9_staging.unread_at, r.unread_at < 0 ? -1 : base + r.unread_at);
        EXPECT_EQ(acf_v9_staging.cut_line_at, r.cut_at < 0 ? -1 : base + r.cut_at);

        dir.write("Aircraft/Old/tail.acf", data);
        acf_struct& acf = acf_slots[0];
        acf.acf_path = "Aircraft/Old/tail.acf";
        const size_t before = log_text().size();
        ASSERT_EQ(acf_read_write(acf, 0), 1);
        const std::string logged = log_text().substr(before);
        const bool damaged = r.unread_at >= 0 || r.cut_at >= 0;
        EXPECT_EQ(acf.acf_read_in_part, damaged);
        const size_t told = logged.find("This aircraft file is damaged!");
        EXPECT_EQ(told != std::string::npos, damaged) << logged;
        if (damaged) {
            EXPECT_EQ(logged.find("This aircraft file is damaged!", told + 1), std::string::npos) << "told once";
        }
        if (r.unread_at >= 0) {
            EXPECT_NE(logged.find("stop at byte " + std::to_string(base + r.unread_at)), std::string::npos) << logged;
        }
        if (r.cut_at >= 0) {
            EXPECT_NE(logged.find("It ends inside its property line at byte " + std::to_string(base + r.cut_at) +
                                  ": it was cut short"),
                      std::string::npos)
                << logged;
        }
    }
}

// ---------------------------------------------------------------- conversion
TEST_F(OldAircraft, ValuesAtTheOldOffsetsLandInTheirFields)
{
    v9_file f(1000);
    f.set_inst_count(0);
    // A sample across the whole fixed block, at the literal offsets.
    put_f(f.fixed, 0, 1234.0f);                  // _autoland_dis_req_mtr
    put_f(f.fixed, 2092 + 4 * 10, 4.4f);         // _Gpos
    put_i(f.fixed, 2232, 1);                     // _has_refuel
    put_f(f.fixed, 2252 + 8, -3.5f);             // _pe_xyz[2]
    put_i(f.fixed, 2436 + 4 * 2, 3);             // _cockpit_type
    put_f(f.fixed, 2660 + 4 * 50 + 4 * 7, 77.0f);  // _cus_rnd_hi_val[7]
    put_f(f.fixed, 10112 + 4 * 25, 2.2f);        // _max_mach_eff
    put_f(f.fixed, 10352 + 4 * 36, 0.6f);        // _sbrk1_cratT
    put_f(f.fixed, 10628 + 4 * 3 + 4 * 9, 40.0f);  // _flap1_dn[9]
    put_i(f.fixed, 104720 + 4 * 182, 1);         // _ann_triggers_caution[182]
    put_s(f.fixed, 108720 + 40 * 5, "warn5.wav");  // _ann_wav_file[5]
    put_f(f.fixed, 136248 + 4 * 23, 900.0f);     // _m_fuel_max_tot
    put_f(f.fixed, 136504 + 4 * 48, 0.25f);      // _diff_thro_hdng
    put_f(f.fixed, 137676 + 4 * 10 + 4 * 3, 0.7f);  // _gear[3] _strut_t1
    put_f(f.fixed, 137676 + 4 * 65, 44.0f);      // _red_hi_MP
    put_f(f.fixed, 138272 + 8, 60.0f);           // _green_lo_N1: the file has gauge ranges
    put_i(f.fixed, 138468 + 4 * 5, 1);           // _wpna[5] _v10_is_internal
    put_f(f.fixed, 142408 + 44 * 9 + 4 * 10, 0.125f);  // _wing[9] _c_off_for_RIB[10]
    put_f(f.fixed, 144872 + 44 * 9 + 4 * 10, 0.5f);    // _wing[9] _c_rat_for_RIB[10]
    put_i(f.fixed, 151288 + 4 * 10 + 4 * 4, 1);  // _gear[4] _gear_brakes
    put_i(f.fixed, 152424 + 4 * 17 + 4 * 2, 1);  // _engn[2] _engn_freewheels
    f.fixed[153912 + 56] = 1;                    // _part[56] _part_specs_invis
    put_f(f.fixed, 154056 + 4 * 20 + 4 * 9, 0.3f);  // _gear[9] _gear_load_fraction
    put_i(f.fixed, 154296 + 4 * 3, 2);           // _obja[3] _obj_flags
    put_s(f.object_att[3], 0, "pod.obj");
    put_f(f.fixed, 155096 + 4 * 50 + 4 * 23, 6.0f);  // _slid[23] _slider_power
    put_f(f.fixed, 155512 + 8, 90.0f);           // _rrpm_trim_rpm_slow
    // Records.
    put_i(f.engines[3], 0, ELE);                 // _engn[3] _type
    put_f(f.engines[3], 80 + 36, 0.9f);          // _prop[3] _ringarea[9]
    put_f(f.engines[2], 32, 15.0f);              // _part[2] _part_the
    put_f(f.wings[30], 248, 0.8f);               // _oswalds_e
    put_i(f.wings[30], 692 + 4 * 9, 1);          // _ailn1[9]
    put_f(f.wings[30], 2052 + 4 * 32, 12.0f);    // _crib_z_arm[10]
    f.wings[30][280] = 1;                        // _rev_con
    put_f(f.wings[55], 2200 + 4, 7.0f);          // aux point 8 from the last record
    put_f(f.parts[56], 116, 0);                  // a word of the part record
    put_i(f.parts[56], 116, 6);                  // _s_dim
    put_i(f.parts[56], 20, 99);                  // _patt_prt: not taken
    put_f(f.gear[6], 100, 45.0f);                // _axiN
    put_f(f.doors[5], 440, 30.0f);               // gear door 5 _ang_now: not taken
    put_f(f.sbrk[2], 440, 30.0f);                // speed brake 2 _ang_now: taken
    put_f(f.sliders[4], 0, 2.5f);                // _slider_time
    put_s(f.sliders[4], 8, "sim/x");

    acf_struct acf;
    ASSERT_EQ(convert(f.file(false), acf), 1);
    acf_struct fresh;
    fresh.acf_reset_new(0);
    EXPECT_EQ(acf._autoland_dis_req_mtr, 1234.0f);
    EXPECT_EQ(acf._Gpos, 4.4f);
    EXPECT_EQ(acf._has_refuel, 1);
    EXPECT_EQ(acf._pe_xyz[2], -3.5f);
    EXPECT_EQ(acf._cockpit_type, 3);
    EXPECT_EQ(acf._cus_rnd_hi_val[7], 77.0f);
    EXPECT_EQ(acf._max_mach_eff, 2.2f);
    EXPECT_EQ(acf._sbrk1_cratT, 0.6f);
    EXPECT_EQ(acf._flap1_dn[9], 40.0f);
    EXPECT_EQ(acf._ann_triggers_caution[182], 1);
    EXPECT_EQ(acf._ann_wav_file[5], "warn5.wav");
    EXPECT_EQ(acf._m_fuel_max_tot, 900.0f);
    EXPECT_EQ(acf._diff_thro_hdng, 0.25f);
    EXPECT_EQ(acf._gear[3]._strut_t1, 0.7f);
    EXPECT_EQ(acf._red_hi_MP, 44.0f);
    EXPECT_EQ(acf._wpna[5]._v10_is_internal, 1);
    EXPECT_EQ(acf._wing[9]._c_off_for_RIB[10], 0.125f);
    EXPECT_EQ(acf._wing[9]._c_rat_for_RIB[10], 0.5f);
    EXPECT_EQ(acf._wing[9]._c_rat_for_RIB[9], 1.0f) << "a ratio of 0 becomes 1";
    EXPECT_EQ(acf._gear[4]._gear_brakes, 1);
    EXPECT_EQ(acf._engn[2]._engn_freewheels, 1);
    EXPECT_EQ(acf._part[56]._part_specs_invis, 1);
    EXPECT_EQ(acf._gear[9]._gear_load_fraction, 0.3f);
    ASSERT_EQ(acf._obja.size(), 1u) << "only the attachment with a file stays";
    EXPECT_EQ(acf._obja[0]._v10_att_file_stl, "pod.obj");
    EXPECT_EQ(acf._obja[0]._obj_flags, 2 | 0x18);
    EXPECT_EQ(acf._slid[23]._slider_power, 6.0f);
    EXPECT_EQ(acf._rrpm_trim_rpm_slow, 90.0f);
    EXPECT_EQ(acf._engn[3]._type, ELE);
    EXPECT_EQ(acf._prop[3]._ringarea[9], 0.9f);
    EXPECT_EQ(acf._part[2]._part_the, 15.0f);
    EXPECT_EQ(acf._wing[30]._oswalds_e, 0.8f);
    EXPECT_EQ(acf._wing[30]._ailn1[9], 1);
    EXPECT_EQ(acf._wing[30]._crib_z_arm[10], 12.0f);
    EXPECT_EQ(acf._wing[30]._rev_con, 1);
    EXPECT_EQ(acf.acf_aux_points[8].v[1], 7.0f);
    EXPECT_EQ(acf._part[56]._s_dim, 6);
    EXPECT_EQ(acf._part[56]._patt_prt, fresh._part[56]._patt_prt);
    EXPECT_EQ(acf._gear[6]._axiN, 45.0f);
    EXPECT_EQ(acf._door[5]._ang_now, fresh._door[5]._ang_now);
    EXPECT_EQ(acf._sbrk[2]._ang_now, 30.0f);
    EXPECT_EQ(acf._slid[4]._slider_time, 2.5f);
    EXPECT_EQ(acf._slid[4]._dataref_str, "sim/x");
    EXPECT_EQ(acf._has_TCAS, 1);
    EXPECT_EQ(acf._starter_max_rpm_rat, 1.0f);
}

// Every field the layout names for the aircraft reaches the property of the
// same name, read back through the aircraft's own property binding.
TEST_F(OldAircraft, EveryListedFieldReachesItsProperty)
{
    // Fields the conversion or the reader's repairs change on the way (the
    // engine and propeller counts are held to the eight records, as the
    // text reader holds them).
    const std::set<std::string> changed = {
        "_num_buses", "_bus_bat_is_on", "_bus_gen_is_on", "_throt_max_fwd_emr", "_num_batteries", "_num_generators",
        "_num_inverters", "_min_n1", "_starter_rat", "_panel_inst_3d", "_esys_bus_bit_add", "_esys_amperage",
        "_tank_rat", "_tank_xyz", "_num_engn", "_num_prop", "_chute_x", "_chute_y", "_chute_z", "_chute_s", "_chute_psi", "_chute_the",
        "_nom_gen_volt", "_rgb_green_arc", "_rgb_yellow_arc", "_rgb_red_arc"};
    v9_file f(1001);
    f.set_inst_count(0);
    struct expected {
        std::string name;
        int index;
        std::string value;
    };
    std::vector<expected> want;
    int n = 0;
    for (int r = 0; r < acf_v9_fixed_layout_rows; ++r) {
        for (const acf_v9_layout_field& lf : acf_v9_layout_fields(acf_v9_fixed_layout[r])) {
            const std::string& field = lf.name;
            const int size = acf_v9_type_size(lf.type);
            const bool plain = field[0] == '_' && field.compare(0, 4, "_v9_") != 0 && !changed.count(field);
            if (!plain || lf.type == 'c') continue;
            for (int i = 0; i < lf.count; ++i) {
                ++n;
                const size_t off = static_cast<size_t>(lf.offset + size * i);
                std::string value;
                if (lf.type == 'f') {
                    put_f(f.fixed, off, static_cast<float>(n) + 0.5f);
                    value = prop_set_float_text(static_cast<float>(n) + 0.5f);
                } else if (lf.type == 'i') {
                    put_i(f.fixed, off, n);
                    value = std::to_string(n);
                } else {
                    f.fixed[off] = static_cast<uint8_t>(n % 200 + 1);
                    value = std::to_string(n % 200 + 1);
                }
                want.push_back({field, lf.count > 1 ? i : -1, value});
            }
        }
    }
    // Keep the repairs quiet: buses set, counts done, greens present.
    put_i(f.fixed, 10812, 1);  // _v9_sys_counts_set

    acf_struct acf;
    ASSERT_EQ(convert(f.file(false), acf), 1);
    prop_set set(prop_set_write);
    acf_describe(acf, set);
    int checked = 0, missing = 0;
    for (const expected& e : want) {
        std::string key = "acf/" + e.name + (e.index >= 0 ? "/" + std::to_string(e.index) : "");
        const char* value = set.entries.find(key);
        if (!value && e.index >= 0)  // rows of three: a two-dimensional array
            value = set.entries.find("acf/" + e.name + "/" + std::to_string(e.index / 3) + "," + std::to_string(e.index % 3));
        if (!value) {
            ++missing;
            ADD_FAILURE() << key << " is not a property";
            continue;
        }
        ++checked;
        EXPECT_EQ(std::string(value), e.value) << key;
    }
    EXPECT_GT(checked, 1500);
    EXPECT_EQ(missing, 0);
}

TEST_F(OldAircraft, TheConversionsExamples)
{
    struct cockpit_row {
        int old, converted;
    };
    for (cockpit_row r : {cockpit_row{0, 0x18}, {1, 0x9}, {2, 0xA}}) {
        v9_file f(1000);
        f.set_inst_count(0);
        put_i(f.fixed, 155092, r.old);
        acf_struct acf;
        ASSERT_EQ(convert(f.file(false), acf), 1);
        EXPECT_EQ(acf._cockpit_obj_flags, r.converted) << r.old;
    }
    struct n1_row {
        float n1, n2;
    };
    for (n1_row r : {n1_row{8, 43.0886917f}, {-8, -43.0886917f}, {0, 0}}) {
        v9_file f(1000);
        f.set_inst_count(0);
        put_f(f.fixed, 152416, r.n1);
        acf_struct acf;
        ASSERT_EQ(convert(f.file(false), acf), 1);
        EXPECT_NEAR(acf._min_n2, r.n2, 1e-4) << r.n1;
    }
    struct jett_row {
        float old, converted;
    };
    for (jett_row r : {jett_row{10000000, 0}, {9999999, 9999999}}) {
        v9_file f(1000);
        f.set_inst_count(0);
        put_f(f.fixed, 136344, r.old);
        acf_struct acf;
        ASSERT_EQ(convert(f.file(false), acf), 1);
        EXPECT_EQ(acf._m_jett, r.converted);
    }
    struct dihedral_row {
        float dihed, side, dihed_out, side_out;
    };
    // Part 30 (a misc wing) keeps the side its flag gives: +1.
    for (dihedral_row r : {dihedral_row{100, 1, 80, -1}, {-100, 1, 280, -1}}) {
        v9_file f(1001);
        f.set_inst_count(0);
        put_f(f.wings[30], 204, r.dihed);
        put_f(f.wings[30], 8, r.side);
        acf_struct acf;
        ASSERT_EQ(convert(f.file(false), acf), 1);
        EXPECT_EQ(acf._wing[30]._dihed_design, r.dihed_out);
        EXPECT_EQ(acf._wing[30]._is_right_mult, r.side_out);
    }
}

TEST_F(OldAircraft, AttachmentsFollowTheirOldParents)
{
    v9_file f(1000);
    f.set_inst_count(0);
    put_f(f.gear[2], 48, 1.0f);  // leg 2 at x 1, y 2, z 3
    put_f(f.gear[2], 68, 2.0f);
    put_f(f.gear[2], 88, 3.0f);
    struct row {
        int code, part, mode;
        float x;
    };
    const row rows[] = {{16, 87, attach_strut_v9, 9.0f}, {27, 87, attach_wheel_v9, 9.0f}, {24, -1, attach_strut, 10.0f}};
    for (int i = 0; i < 3; ++i) {
        bytes& a = f.weapon_att[i];
        put_s(a, 0, "w.wpn");
        put_i(a, 44, rows[i].code);
        put_f(a, 48, 10.0f);
        put_f(a, 56, 10.0f);
        put_f(a, 64, 10.0f);
        put_f(a, 60, 5.0f);
    }
    acf_struct acf;
    ASSERT_EQ(convert(f.file(false), acf), 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].code);
        const acf_attach& a = acf._wpna[i];
        EXPECT_EQ(a._v10_att_part, rows[i].part);
        EXPECT_EQ(a._gear_attach_mode, rows[i].mode);
        EXPECT_EQ(a._v10_att_x_acf_prt_ref, rows[i].x);
        EXPECT_EQ(a.placed_x, 10.0f) << "the derived copy keeps the old value";
        EXPECT_EQ(a._v10_att_the_ref, 5.0f);
        EXPECT_EQ(a._v10_att_file_stl, "w.wpn");
    }
}

TEST_F(OldAircraft, ElectricalItemsBySource)
{
    // Below 1000 the old item table: old item 76 fills failure index 525.
    v9_file old(941);
    old.fixed[147344 + 76] = 3;  // _v9_item_bus[76]
    old.fixed[149222 + 76] = 40; // _v9_item_amp[76]
    old.fixed[147344 + 1] = 2;   // item 1 -> index 30
    ASSERT_EQ(stage(old.file(false)), 1);
    EXPECT_EQ(acf_v9_staging.fixed.u8(147344 + 525), 3);
    EXPECT_EQ(acf_v9_staging.fixed.f(128720 + 4 * 525), 40.0f);
    EXPECT_EQ(acf_v9_staging.fixed.u8(147344 + 30), 2);

    // 1000 without "esys_bus/" lines: every electrical item bus set 1, others 0.
    v9_file v1000(1000);
    v1000.set_inst_count(0);
    v1000.props = "PROP esys_amp/" + fail_key_name(30) + " 12.5\r\n";
    ASSERT_EQ(stage(v1000.file(false)), 1);
    for (int i = 0; i < 533; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(acf_v9_staging.fixed.u8(147344 + static_cast<size_t>(i)), fail_is_elec_item(i) ? 1 : 0);
    }
    EXPECT_EQ(acf_v9_staging.fixed.f(128720 + 4 * 30), 12.5f);
}

TEST_F(OldAircraft, OldInstrumentsConvert)
{
    // Version 902, type 796 with scale 2, offset 1 and 5 digits.
    v9_file f(902);
    bytes& r = f.insts[0];
    put_i(r, 1024, 796);
    put_f(r, 1028, 1.0f);
    put_f(r, 928, 2.0f);
    put_f(r, 932, 1.0f);
    put_i(r, 920, 5);
    bytes& r2 = f.insts[1];
    put_i(r2, 1024, 796);
    put_f(r2, 1028, 1.0f);
    put_f(r2, 928, 2.0f);
    put_i(r2, 920, 2);
    bytes& high = f.insts[2];
    put_i(high, 1024, 950);
    put_f(high, 1028, 1.0f);
    bytes& low = f.insts[3];
    put_i(low, 1024, -7);
    put_f(low, 1028, 1.0f);
    bytes& lit = f.insts[4];  // a generic instrument with mode 9 and lighting 4
    put_i(lit, 1024, 798);
    put_f(lit, 1028, 1.0f);
    put_i(lit, 1060, 9);
    put_i(lit, 912, 4);
    bytes& plain = f.insts[5];  // not generic, lighting 3
    put_i(plain, 1024, 10);
    put_f(plain, 1028, 1.0f);
    put_i(plain, 912, 3);
    acf_struct acf;
    ASSERT_EQ(convert(f.file(false), acf), 1);

    const pnl_inst& a = acf.panel_insts[0];
    ASSERT_EQ(a.key_frame_count, 2);
    EXPECT_FLOAT_EQ(a.key_frame_input[0], -0.5f);
    EXPECT_FLOAT_EQ(a.key_frame_output[0], 0.0f);
    EXPECT_FLOAT_EQ(a.key_frame_curve[0], 1.0f);
    EXPECT_FLOAT_EQ(a.key_frame_input[1], 1.5f);
    EXPECT_FLOAT_EQ(a.key_frame_output[1], 4.0f);
    EXPECT_EQ(a.radio_type, 0) << "mode 0";
    EXPECT_EQ(acf.panel_insts[1].radio_type, 3) << "2 digits give mode 3";
    EXPECT_EQ(acf.panel_insts[2].type, 911);
    // Type -7 became -1, a free slot, which is not kept: the next instrument
    // follows at once.
    const pnl_inst& g = acf.panel_insts[3];
    EXPECT_EQ(g.rotary_type, 5);
    EXPECT_EQ(g.radio_type, 0);
    EXPECT_EQ(g.wrap, 9);
    EXPECT_EQ(g.led_rows, 9);
    EXPECT_EQ(g.map_layers, 9);
    EXPECT_EQ(g.has_detents, 9);
    EXPECT_EQ(g.is_vertical, 9);
    EXPECT_EQ(g.light_mode, 2) << "the generic repair of 902 sets lighting 2";
    EXPECT_EQ(acf.panel_insts[4].light_mode, 0) << "a non-generic mode 3 becomes 0";
    // Slot 6 and on have size 0: free slots, not kept; all five are in the
    // 2-D panel (the old slots below 400).
    EXPECT_EQ(acf.panel_insts.size(), 5u);
    EXPECT_EQ(acf._panel_inst_3d, 5);
    EXPECT_EQ(acf_v9_parse_number("1e3"), 13.0f);
    EXPECT_EQ(acf_v9_parse_number("-0.25"), -0.25f);
    EXPECT_EQ(acf_v9_parse_number(""), 0.0f);
}

// Texts of an old aircraft that fill their fields to the last byte, in
// scripts whose characters span several bytes: each converts into its
// field, one byte shorter, without its last character, never a part of it
// (the bytes of the fixture are laid at the old format's offsets).
TEST_F(OldAircraft, TextsThatFillTheirOldFieldsConvertInWholeCharacters)
{
    struct text_field {
        size_t offset, size;
        const char* (*field)(const acf_struct&);
    };
    const text_field aircraft_texts[] = {
        {1012, 40, [](const acf_struct& a) { return a._tailnum; }},
        {1052, 500, [](const acf_struct& a) { return a._author; }},
        {1552, 260, [](const acf_struct& a) { return a._descrip; }},
        {1812, 240, [](const acf_struct& a) { return a._notes; }},
        {2052, 40, [](const acf_struct& a) { return a._ICAO; }},
    };
    const text_field inst_texts[] = {
        {1184, 20, [](const acf_struct& a) { return a.panel_insts[0].name; }},
        {0, 150, [](const acf_struct& a) { return a.panel_insts[0].image; }},
        {150, 150, [](const acf_struct& a) { return a.panel_insts[0].show_less_dataref; }},
        {300, 150, [](const acf_struct& a) { return a.panel_insts[0].show_equal_dataref; }},
        {450, 150, [](const acf_struct& a) { return a.panel_insts[0].show_greater_dataref; }},
        {600, 150, [](const acf_struct& a) { return a.panel_insts[0].dataref; }},
        {750, 150, [](const acf_struct& a) { return a.panel_insts[0].command; }},
    };
    for (const script_name& name : script_names()) {
        SCOPED_TRACE(name.script);
        v9_file f(1001);
        f.set_inst_count(1);
        bytes& r = f.insts[0];
        put_i(r, 1024, 802);  // a generic needle: every name is taken
        put_f(r, 1028, 1.0f);
        for (const text_field& t : aircraft_texts) put_s(f.fixed, t.offset, name_filling(name, t.size));
        for (const text_field& t : inst_texts) put_s(r, t.offset, name_filling(name, t.size));
        acf_struct acf;
        ASSERT_EQ(convert(f.file(false), acf), 1);
        ASSERT_EQ(acf.panel_insts.size(), 1u);
        for (const text_field* list : {aircraft_texts, inst_texts})
            for (size_t k = 0; k < (list == aircraft_texts ? std::size(aircraft_texts) : std::size(inst_texts)); ++k) {
                const text_field& t = list[k];
                SCOPED_TRACE("old offset " + std::to_string(t.offset));
                const std::string full = name_filling(name, t.size);
                const std::string kept = name_within(name, full.size() - name_within(name, 0, t.size).size(),
                                                     t.size - 1);
                EXPECT_EQ(std::string(t.field(acf)), kept);
                EXPECT_LT(kept.size(), t.size);
                EXPECT_EQ(full.compare(0, kept.size(), kept), 0);
            }
    }
}

// ---------------------------------------------------------------- panels kept as the aircraft file keeps them
namespace {
// One old instrument of the panel fixture: its slot, type (-1 for a free
// slot), parent number (old slot + 1, 0 at the top level) and name.
struct old_inst {
    int slot, type, parent;
    const char* name;
};

// Both panels with groups, at the old slots of the version: the 2-D panel
// from slot 0, the 3-D panel from base3d, with names and datarefs holding
// line ends and leading blanks, as old files may.  Parents that the panel text cannot
// nest: one names a free slot, one a group closed before it, one a group of
// the other panel.
std::vector<old_inst> panel_fixture(int base3d)
{
    std::vector<old_inst> v = {
        {0, 889, 0, "Gauges\nEND_GROUP"}, {1, 10, 1, "needle\rPANEL_2D_END"}, {2, -1, 0, ""},
        {3, 11, 3, "in a free slot"},     {4, 889, 1, "Switches"},              {5, 12, 5, "switch"},
        {6, 889, 5, "Inner"},             {7, 16, 7, "  deep"},
    };
    if (base3d >= 0) {
        const int b = base3d;
        for (const old_inst& i : std::vector<old_inst>{{b, 889, 0, "Cockpit"},
                                                        {b + 1, 13, b + 1, "in cockpit"},
                                                        {b + 2, 14, 1, "in a 2-D group"},
                                                        {b + 3, -1, 0, ""},
                                                        {b + 4, 15, b + 1, "after its group"},
                                                        {b + 5, 796, 0, "knob"}})
            v.push_back(i);
    }
    return v;
}

v9_file panel_file(int version)
{
    v9_file f(version);
    int base3d = -1;
    if (version == 902) base3d = 400;
    if (version >= 903) {
        base3d = 8;
        f.set_inst_count(14);
        for (bytes& r : f.insts) put_i(r, 1024, -1);
        put_i(f.fixed, 155012, 8);  // _panel_inst_3d
    }
    for (const old_inst& i : panel_fixture(base3d)) {
        bytes& r = f.insts[static_cast<size_t>(i.slot)];
        // Old files hold sizes too small for six decimals.
        const float size = i.type == -1 ? 0.0f : i.type == 12 ? 4e-7f : 1.0f;
        put_i(r, 1024, i.type);
        put_f(r, 1028, size);
        put_f(r, 1032, 10.25f * i.slot);
        put_f(r, 1036, 300.5f - i.slot);
        r[1042] = static_cast<uint8_t>(i.parent & 0xFF);
        r[1043] = static_cast<uint8_t>(i.parent >> 8);
        put_s(r, 1184, i.name);
        if (version <= 901) {  // these versions keep type, size and place in the fixed block
            put_i(f.fixed, 5260 + 4 * static_cast<size_t>(i.slot), i.type);
            put_f(f.fixed, 6460 + 4 * static_cast<size_t>(i.slot), size);
            put_f(f.fixed, 7660 + 4 * static_cast<size_t>(i.slot), 10.25f * i.slot);
            put_f(f.fixed, 8860 + 4 * static_cast<size_t>(i.slot), 300.5f - i.slot);
        }
        if (i.type == 796) {
            put_s(r, 600, "sim/cockpit/kn\r\nob[3]");
            put_i(r, 920, 5);
            put_i(r, 1064, 2);
            put_f(r, 1068, 0.0f);
            put_f(r, 1072, 1.0f);
            put_f(r, 1108, 0.0f);
            put_f(r, 1112, 4.0f);
            put_f(r, 1148, 1.0f);
        }
    }
    if (version >= 920) f.props = "PROP inst/" + std::to_string(base3d + 5) + "/tooltip Turn\\nme\r\n";

    // What real old files hold and a text aircraft reads otherwise: two
    // propellers whose blades (wings 0 and 1) name no airfoil at all, a
    // fuselage and a nacelle whose grids claim more stations and points than
    // the grid has (the old program kept 65536 in unused words), and a wing
    // with more elements than ten.
    put_i(f.fixed, 10060, 2);  // _num_engn
    put_i(f.fixed, 10064, 2);  // _num_prop
    for (int k = 0; k < 2; ++k) {
        put_f(f.engines[k], 20, 3.0f);      // _num_blades
        put_f(f.engines[k], 48, 2400.0f);   // _des_rpm_prp
        put_f(f.engines[k], 56, 110.0f);    // _des_kts_acf
        put_i(f.wings[k], 172, 10);         // _els
        put_f(f.wings[k], 176, 0.6f);       // _Croot
    }
    put_i(f.wings[9], 172, 12);  // _els
    put_s(f.wings[9], 12, "NACA 2412 (popular).afl");
    for (int p : {56, 80}) {
        f.parts[p][0] = 1;                  // _part_specs_eq
        put_i(f.parts[p], 116, p == 56 ? 10 : 400);   // _s_dim
        put_i(f.parts[p], 120, 65536);                // _r_dim
    }
    return f;
}
}  // namespace

// An old aircraft saved, read back and saved again writes the same bytes:
// the conversion keeps only the instruments, with the 2-D count and the
// parents the panel text writes and reads back.
TEST_F(OldAircraft, ASavedOldAircraftReadsBackAsItWasSaved)
{
    struct row {
        const char* what;
        int version;
        bool big;
    };
    const row rows[] = {
        {"version 900", 900, false},  {"version 900, big-endian", 900, true},
        {"version 902", 902, false},  {"version 1001", 1001, false},
        {"version 1001, big-endian", 1001, true},
    };
    // The instruments as converted, in order: type and parent; the first
    // seven are the 2-D panel.
    const std::vector<std::pair<int, int>> panel_2d = {{889, 0}, {10, 1}, {11, 0}, {889, 0}, {12, 4}, {889, 4}, {16, 6}};
    const std::vector<std::pair<int, int>> panel_3d = {{889, 0}, {13, 8}, {14, 0}, {15, 0}, {796, 0}};
    const auto panels = [](const acf_struct& a) {
        std::vector<std::pair<int, int>> out;
        for (const pnl_inst& i : a.panel_insts) out.push_back({i.type, i.parent});
        return out;
    };
    std::map<int, std::string> saved_little;
    const std::string path = "Aircraft/Old/Panels.acf";
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        dir.write(path, panel_file(r.version).file(r.big));
        acf_struct& a = acf_slots[0];
        a.acf_path = path;
        ASSERT_EQ(acf_read_write(a, 0), 1);
        std::vector<std::pair<int, int>> want = panel_2d;
        if (r.version >= 902) want.insert(want.end(), panel_3d.begin(), panel_3d.end());
        EXPECT_EQ(panels(a), want);
        EXPECT_EQ(a._panel_inst_3d, 7);
        const std::vector<std::pair<int, int>> converted = panels(a);
        // The converted record already holds what its save reads back as.
        for (int blade = 0; blade < 2; ++blade)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(a._wing[blade].afl_slot(k).name, "Clark-Y (good propeller).afl") << blade << " " << k;
        EXPECT_EQ(a._wing[9]._afl_file_R0.name, "NACA 2412 (popular).afl");
        EXPECT_EQ(a._wing[9]._els, 10);
        EXPECT_EQ(a._part[56]._r_dim, 18);
        EXPECT_EQ(a._part[80]._r_dim, 18);
        EXPECT_EQ(a._part[80]._s_dim, 20);
        EXPECT_EQ(a._part[56]._s_dim, 10);

        ASSERT_EQ(acf_read_write(a, 1), 1);
        const std::string first = read_file(dir.path() + path);
        ASSERT_EQ(acf_read_write(a, 0), 1);
        EXPECT_EQ(panels(a), converted) << "read back";
        EXPECT_EQ(a._panel_inst_3d, 7) << "read back";
        ASSERT_EQ(acf_read_write(a, 1), 1);
        const std::string second = read_file(dir.path() + path);
        EXPECT_TRUE(first == second) << r.what;
        if (first != second) {
            size_t i = 0;
            while (i < first.size() && i < second.size() && first[i] == second[i]) ++i;
            const size_t from = first.rfind('\n', i) == std::string::npos ? 0 : first.rfind('\n', i);
            ADD_FAILURE() << "first difference:\n" << first.substr(from, 200) << "\n--- then ---\n" << second.substr(from, 200);
        }
        EXPECT_NE(first.find("\r\nP _panel_inst_3d 7\r\n"), std::string::npos);
        if (r.big)
            EXPECT_TRUE(first == saved_little[r.version]) << "the big-endian twin saved other bytes";
        else
            saved_little[r.version] = first;
    }
}

namespace {
// A float of the panel text: its keyword, where an old instrument record
// keeps it (-1: not taken from old files) and its field.
struct panel_float {
    const char* keyword;
    int old_offset;
    float pnl_inst::*field;
};
const panel_float common_floats[] = {
    {"POS x", 1032, &pnl_inst::pos_x},
    {"POS y", 1036, &pnl_inst::pos_y},
    {"SIZE", 1028, &pnl_inst::size},
    {"SHOW_LESS", 900, &pnl_inst::show_less_value},
    {"SHOW_EQUAL", 904, &pnl_inst::show_equal_value},
    {"SHOW_GREATER", 908, &pnl_inst::show_greater_value},
};
const panel_float click_radius{"CLICK_RADIUS", 936, &pnl_inst::click_radius};
const panel_float click_radius_dy{"CLICK_RADIUS_DY", 1268, &pnl_inst::click_radius_dy};
const panel_float offset{"OFFSET", 1240, &pnl_inst::offset};
const panel_float step1{"STEP1", 1000, &pnl_inst::step1};
const panel_float step2{"STEP2", 1004, &pnl_inst::step2};
const panel_float needle_x{"NEEDLE_OFFSET_X", 1272, &pnl_inst::needle_offset_x};
const panel_float needle_y{"NEEDLE_OFFSET_Y", 1276, &pnl_inst::needle_offset_y};
const panel_float deflect_pix{"DEFLECT_PIX", -1, &pnl_inst::deflect_pix};
const panel_float lo_yellow{"LO_YELLOW", 1008, &pnl_inst::lo_yellow};
const panel_float lo_red{"LO_RED", 1012, &pnl_inst::lo_red};
const panel_float hi_yellow{"HI_YELLOW", 1016, &pnl_inst::hi_yellow};
const panel_float hi_red{"HI_RED", 1020, &pnl_inst::hi_red};

// The instrument types whose text carries the type-specific numbers, with
// those numbers (a needle is draggable, so its text has a click radius).
struct typed_floats {
    int type;
    std::vector<panel_float> floats;
};
const std::vector<typed_floats> tiny_types = {
    {795, {click_radius, click_radius_dy}},
    {796, {click_radius, click_radius_dy, offset, step1, step2}},
    {802, {click_radius, offset, needle_x, needle_y, deflect_pix}},
    {803, {lo_red, hi_red, lo_yellow, hi_yellow, click_radius, offset}},
    {893, {offset}},
};

// Every number the text of an instrument of a type in tiny_types carries,
// named.
std::vector<std::pair<std::string, float>> panel_numbers(const pnl_inst& r, const typed_floats& t)
{
    std::vector<std::pair<std::string, float>> v;
    for (const panel_float& f : common_floats) v.push_back({f.keyword, r.*f.field});
    for (const panel_float& f : t.floats) v.push_back({f.keyword, r.*f.field});
    for (int k = 0; k < 8; ++k) v.push_back({"CORNERS " + std::to_string(k), r.corner_offsets[k]});
    for (int j = 0; j < r.key_frame_count && j < inst_max_key_frames; ++j) {
        v.push_back({"KEY_FRAME input " + std::to_string(j), r.key_frame_input[j]});
        v.push_back({"KEY_FRAME output " + std::to_string(j), r.key_frame_output[j]});
        // The last key frame's line carries no curve.
        if (j + 1 < r.key_frame_count) v.push_back({"KEY_FRAME curve " + std::to_string(j), r.key_frame_curve[j]});
    }
    return v;
}
}  // namespace

// A value far below what six decimals show (1e-40, below even a float's
// normal range) in every number of the panel text, in an old aircraft and in
// a new one: the save reads back as the aircraft held it, the instruments
// stay, and the save after that writes the same bytes.
TEST_F(OldAircraft, TinyPanelNumbersReadBackAsHeld)
{
    const float tiny = 1e-40f;
    ASSERT_GT(tiny, 0.0f);
    const int count = static_cast<int>(tiny_types.size());

    // The old file: every float of the old record that the conversion takes.
    v9_file f(1001);
    f.set_inst_count(count);
    put_i(f.fixed, 155012, count);  // all in the 2-D panel
    // The new aircraft: the same in memory, DEFLECT_PIX too.
    acf_struct& made = acf_slots[1];
    made.panel_insts.clear();
    for (size_t i = 0; i < tiny_types.size(); ++i) {
        const typed_floats& t = tiny_types[i];
        bytes& old = f.insts[i];
        pnl_inst r;
        pnl_inst_init(r);
        put_i(old, 1024, t.type);
        r.type = t.type;
        for (size_t name : {150, 300, 450}) put_s(old, name, "sim/shown");
        std::strcpy(r.show_less_dataref, "sim/shown");
        std::strcpy(r.show_equal_dataref, "sim/shown");
        std::strcpy(r.show_greater_dataref, "sim/shown");
        std::vector<panel_float> floats(std::begin(common_floats), std::end(common_floats));
        floats.insert(floats.end(), t.floats.begin(), t.floats.end());
        for (const panel_float& p : floats) {
            if (p.old_offset >= 0) put_f(old, static_cast<size_t>(p.old_offset), tiny);
            r.*p.field = tiny;
        }
        for (size_t k = 0; k < 8; ++k) {
            put_f(old, 1204 + 4 * k, tiny);
            r.corner_offsets[k] = tiny;
        }
        put_i(old, 1064, 2);
        r.key_frame_count = 2;
        for (size_t column : {1068, 1108, 1148}) put_f(old, column, tiny);
        put_f(old, 1072, tiny);
        put_f(old, 1112, tiny);
        r.key_frame_input[0] = r.key_frame_output[0] = r.key_frame_curve[0] = tiny;
        r.key_frame_input[1] = r.key_frame_output[1] = tiny;
        if (t.type == 802) {
            put_i(old, 1236, 1);  // the word before the offset: a draggable needle
            r.is_draggable = 1;
            r.deflect_src = 1;
        }
        made.panel_insts.push_back(r);
    }
    const std::string old_path = "Aircraft/Old/Tiny.acf";
    dir.write(old_path, f.file(false));
    made.panel_2d_count = count;
    made._panel_inst_3d = count;
    const std::string new_path = "Aircraft/New/Tiny.acf";
    std::filesystem::create_directories(dir.path() + "Aircraft/New");
    made.acf_path = new_path;
    made.acf_update_derived();
    ASSERT_EQ(acf_read_write(made, 1), 1);

    for (const std::string& path : {old_path, new_path}) {
        SCOPED_TRACE(path);
        acf_struct& a = acf_slots[0];
        a.acf_path = path;
        ASSERT_EQ(acf_read_write(a, 0), 1);
        ASSERT_EQ(a.panel_insts.size(), tiny_types.size());
        std::vector<std::vector<std::pair<std::string, float>>> held;
        for (size_t i = 0; i < tiny_types.size(); ++i) {
            ASSERT_EQ(a.panel_insts[i].type, tiny_types[i].type);
            held.push_back(panel_numbers(a.panel_insts[i], tiny_types[i]));
            for (const auto& [keyword, v] : held.back()) {
                if (keyword != std::string("DEFLECT_PIX") || path == new_path) {
                    EXPECT_EQ(v, tiny) << tiny_types[i].type << " " << keyword;
                }
            }
        }

        a.acf_path = "Aircraft/Saved.acf";
        ASSERT_EQ(acf_read_write(a, 1), 1);
        const std::string saved = dir.read("Aircraft/Saved.acf");
        ASSERT_EQ(acf_read_write(a, 0), 1);
        ASSERT_EQ(a.panel_insts.size(), tiny_types.size()) << "an instrument of a tiny size was removed";
        for (size_t i = 0; i < tiny_types.size(); ++i) {
            ASSERT_EQ(a.panel_insts[i].type, tiny_types[i].type);
            EXPECT_EQ(panel_numbers(a.panel_insts[i], tiny_types[i]), held[i]) << tiny_types[i].type;
        }
        ASSERT_EQ(acf_read_write(a, 1), 1);
        EXPECT_TRUE(dir.read("Aircraft/Saved.acf") == saved) << "the second save wrote other bytes";
    }
}

// The layout itself: each row's fields fill exactly its size, rows rise
// without overlapping, and every name resolves.
TEST(OldAircraftLayout, RowsAreConsistent)
{
    int previous_end = 0;
    for (int r = 0; r < acf_v9_fixed_layout_rows; ++r) {
        const acf_v9_layout_row& row = acf_v9_fixed_layout[r];
        SCOPED_TRACE(row.offset);
        EXPECT_GE(row.offset, previous_end);
        int total = 0;
        for (const acf_v9_layout_field& f : acf_v9_layout_fields(row)) total += f.count * acf_v9_type_size(f.type);
        EXPECT_EQ(total, row.size);
        previous_end = row.offset + row.size;
    }
    EXPECT_LE(previous_end, acf_v9_fixed_size);
    // Spot checks of offsets by name.
    EXPECT_EQ(acf_v9_field_offset("_Vne_kts"), 2120);
    EXPECT_EQ(acf_v9_field_offset("_starter_rat"), 10336);
    EXPECT_EQ(acf_v9_field_offset("gear._steerdeg_lospeed"), 151208);
    EXPECT_EQ(acf_v9_field_offset("slid._slider_power"), 155296);
    EXPECT_EQ(acf_v9_field_offset("_tank_psi"), 154408);
    EXPECT_EQ(acf_v9_field_offset("_cyclic_up_trim_rat"), 15484);
    EXPECT_EQ(acf_v9_field_offset("no_such_field"), -1);
}

// A float of an old file that is no finite number (an empty weight of NaN,
// a Vne of infinity): the converted aircraft cannot keep it, so the field
// takes a new aircraft's value and the read is told as damaged, once.
TEST_F(OldAircraft, FloatsThatAreNoFiniteNumberAreToldAndNotKept)
{
    const struct {
        const char* field;
        float value;
        const char* told;
    } rows[] = {
        {"_m_empty", std::numeric_limits<float>::quiet_NaN(), "Its acf/_m_empty is \"nan\", no finite number"},
        {"_Vne_kts", std::numeric_limits<float>::infinity(), "Its acf/_Vne_kts is \"inf\", no finite number"},
        {"_Vne_kts", 250.0f, nullptr},
    };
    acf_struct fresh;
    fresh.acf_reset_new(-1);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field);
        v9_file f = marked_file(1000);
        put_f(f.fixed, static_cast<size_t>(acf_v9_field_offset(r.field)), r.value);
        dir.write("Aircraft/Old/nan.acf", f.file(false));
        acf_struct& acf = acf_slots[0];
        acf.acf_path = "Aircraft/Old/nan.acf";
        const size_t before = log_text().size();
        ASSERT_EQ(acf_read_write(acf, 0), 1);
        const std::string logged = log_text().substr(before);
        EXPECT_EQ(acf.acf_read_in_part, r.told != nullptr);
        EXPECT_TRUE(std::isfinite(acf._m_empty) && std::isfinite(acf._Vne_kts));
        if (r.told) {
            EXPECT_NE(logged.find(r.told), std::string::npos) << logged;
            EXPECT_EQ(std::string(r.field) == "_m_empty" ? acf._m_empty : acf._Vne_kts,
                      std::string(r.field) == "_m_empty" ? fresh._m_empty : fresh._Vne_kts);
        } else {
            EXPECT_EQ(logged.find("This aircraft file is damaged!"), std::string::npos) << logged;
            EXPECT_EQ(acf._Vne_kts, 250.0f);
        }
    }
}

// An old aircraft's trim rates become trim times (20 over the rate).  A rate
// of 0, or one so small that its time passes a float, gives the longest
// time the field holds: the aircraft opens without a word of damage, and
// its save reads back byte for byte.
TEST_F(OldAircraft, TrimRatesWithoutAFiniteTimeConvertToTheLongestTime)
{
    const struct {
        const char* what;
        int version;
        float rate;
        float time;
    } rows[] = {
        {"a rate of 0", 940, 0.0f, 99.9f},
        {"a rate of -0", 920, -0.0f, 99.9f},
        {"a rate whose time passes a float", 940, 1e-38f, 99.9f},
        {"a plain rate", 902, 4.0f, 5.0f},
        {"a rate of 0 in a file of version 941 stays", 941, 0.0f, 0.0f},
    };
    const std::string path = "Aircraft/Old/Trim.acf";
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        v9_file f = marked_file(r.version);
        for (size_t at : {10528u, 10544u, 10560u}) put_f(f.fixed, at, r.rate);  // elevator, aileron, rudder
        dir.write(path, f.file(false));
        acf_struct& a = acf_slots[0];
        a.acf_path = path;
        const size_t before = log_text().size();
        ASSERT_EQ(acf_read_write(a, 0), 1);
        const std::string logged = log_text().substr(before);
        EXPECT_EQ(logged.find("This aircraft file is damaged!"), std::string::npos) << logged;
        EXPECT_FALSE(a.acf_read_in_part);
        // Derived data holds a trim time at least 0.01.
        const float held = std::max(r.time, 0.01f);
        EXPECT_EQ(a._elev_trim_time, held);
        EXPECT_EQ(a._ailn_trim_time, held);
        EXPECT_EQ(a._rudd_trim_time, held);
        ASSERT_EQ(acf_read_write(a, 1), 1);
        const std::string first = read_file(dir.path() + path);
        EXPECT_EQ(first.find(" inf\r"), std::string::npos) << first.substr(first.find("inf") - 60, 80);
        const size_t again = log_text().size();
        ASSERT_EQ(acf_read_write(a, 0), 1);
        EXPECT_EQ(log_text().substr(again).find("damaged"), std::string::npos) << log_text().substr(again);
        EXPECT_FALSE(a.acf_read_in_part);
        EXPECT_EQ(a._rudd_trim_time, held);
        ASSERT_EQ(acf_read_write(a, 1), 1);
        EXPECT_TRUE(read_file(dir.path() + path) == first);
    }
}
