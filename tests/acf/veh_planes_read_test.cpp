#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_read.h"
#include "base/app_state.h"
#include "base/log.h"
#include "support/test_support.h"

namespace {

class AcfFile : public root_folder_test {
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
    // The log lines of the alerts raised so far, in the form the alert block
    // gives them ("| text").
    bool alert_logged(const std::string& line) { return log_text().find("E/SYS: | " + line + "\n") != std::string::npos; }
};

// How many times the damaged-file alert stands in a stretch of the log.
size_t damaged_alerts(const std::string& logged)
{
    const std::string alert = "This aircraft file is damaged!";
    size_t alerts = 0;
    for (size_t n = logged.find(alert); n != std::string::npos; n = logged.find(alert, n + 1))
        ++alerts;
    return alerts;
}

// A small aircraft that passes every design check: one piston engine
// turning one fixed-pitch propeller.
void make_flyable(acf_struct& a)
{
    a._Vne_kts = 200;
    a._m_empty = 1000;
    a._m_max = 2000;
    a._throt_max_fwd_nrm = 1;
    a._num_engn = 1;
    a._num_prop = 1;
    a._engn[0]._type = RCP_CRB;
    a._power_max_limit = 180;
    a._max_MP_limit = 29.92f;
    a._RSC_redline_ENGN = 2700;
    a._RSC_idlespeed_ENGN = 600;
    a._prop[0]._prop_type = 0;
    a._prop[0]._min_pitch = a._prop[0]._max_pitch = 20;
    a._wing[0]._Croot = 0.5f;
    a._wing[0]._semilen_SEG = 3;
    a._SFC_half_lo_PRP = a._SFC_full_lo_PRP = a._SFC_half_hi_PRP = a._SFC_full_hi_PRP = 0.5f;
}

}  // namespace

// ---------------------------------------------------------------- design checks

TEST_F(AcfFile, DesignChecksReportTheFirstFailureInOrder)
{
    using edit = std::function<void(acf_struct&)>;
    struct {
        const char* what;
        edit change;
        int number;
    } cases[] = {
        {"flyable", [](acf_struct&) {}, 0},
        {"Vne and empty weight zero: only Vne", [](acf_struct& a) { a._Vne_kts = 0, a._m_empty = 0; }, 1},
        {"Vne just above the limit", [](acf_struct& a) { a._Vne_kts = 0.011f; }, 0},
        {"empty weight", [](acf_struct& a) { a._m_empty = 0.005f; }, 2},
        {"maximum weight", [](acf_struct& a) { a._m_max = 0; }, 3},
        {"empty above maximum", [](acf_struct& a) { a._m_empty = 2001; }, 4},
        {"water rudder ahead of the CG", [](acf_struct& a) { a._water_rud_area = 1, a._cgZ = 5, a._water_rud_Z = 4; }, 5},
        {"water rudder behind the CG", [](acf_struct& a) { a._water_rud_area = 1, a._cgZ = 4, a._water_rud_Z = 5; }, 0},
        {"reverser without reverse throttle", [](acf_struct& a) { a._rev_thrust_EQ = 1, a._throt_max_rev = 0; }, 6},
        {"glider with no throttle", [](acf_struct& a) { a._num_engn = 0, a._num_prop = 0, a._throt_max_fwd_nrm = 0; }, 7},
        {"glider skips the engine checks",
         [](acf_struct& a) { a._num_engn = 0, a._num_prop = 0, a._power_max_limit = 0, a._SFC_full_hi_PRP = 0; }, 0},
        {"rocket at sea level", [](acf_struct& a) { a._engn[0]._type = ROC, a._rock_max_opt = a._rock_max_vac = 1; }, 8},
        {"tip rocket at altitude",
         [](acf_struct& a) { a._engn[0]._type = TIP, a._rock_max_sl = a._rock_max_vac = 1; }, 9},
        {"rocket in vacuum", [](acf_struct& a) { a._engn[0]._type = ROC, a._rock_max_sl = a._rock_max_opt = 1; }, 10},
        {"jet thrust", [](acf_struct& a) { a._engn[0]._type = JET_HIB, a._num_prop = 0, a._face_jet = 1; }, 11},
        {"piston power", [](acf_struct& a) { a._power_max_limit = 0; }, 12},
        {"turbine power", [](acf_struct& a) { a._engn[0]._type = TRB_FIX, a._power_max_limit = 0; }, 12},
        {"manifold pressure", [](acf_struct& a) { a._max_MP_limit = 0; }, 13},
        {"turbine needs no manifold pressure", [](acf_struct& a) { a._engn[0]._type = TRB_FRE, a._max_MP_limit = 0; }, 0},
        {"jet compressor area",
         [](acf_struct& a) { a._engn[0]._type = JET_LOB, a._num_prop = 0, a._thrust_max_limit = 1; }, 14},
        {"redline", [](acf_struct& a) { a._RSC_redline_ENGN = 0.5f, a._RSC_idlespeed_ENGN = 0; }, 15},
        {"idle above redline", [](acf_struct& a) { a._RSC_idlespeed_ENGN = 2800; }, 16},
        {"second engine checked too",
         [](acf_struct& a) { a._num_engn = 2, a._engn[1]._type = JET_LOB, a._face_jet = 1; }, 11},
        {"constant-speed prop without pitch range", [](acf_struct& a) { a._prop[0]._prop_type = 1; }, 17},
        {"second prop without pitch range",
         [](acf_struct& a) {
             a._num_engn = a._num_prop = 2;
             a._prop[0]._prop_type = a._prop[1]._prop_type = 1;
             a._prop[0]._max_pitch = 30;
             a._wing[1] = a._wing[0];
         },
         17},
        {"fixed-pitch prop with a pitch range", [](acf_struct& a) { a._prop[0]._max_pitch = 20.5f; }, 18},
        {"jet has no propeller check",
         [](acf_struct& a) {
             a._engn[0]._type = JET_LOB, a._thrust_max_limit = a._face_jet = 1, a._prop[0]._max_pitch = 25;
             a._SFC_half_lo_JET = a._SFC_full_lo_JET = a._SFC_half_hi_JET = a._SFC_full_hi_JET = 1;
         },
         0},
        {"tank ratios summing to 0.999",
         [](acf_struct& a) {
             a._m_fuel_max_tot = 100;
             for (int i = 0; i < 9; ++i) a._tank_rat[i] = 0.111f;
         },
         0},
        {"eight tanks of 0.125",
         [](acf_struct& a) {
             a._m_fuel_max_tot = 100;
             for (int i = 0; i < 8; ++i) a._tank_rat[i] = 0.125f;
         },
         0},
        {"tank ratios summing to 0.99", [](acf_struct& a) { a._m_fuel_max_tot = 100, a._tank_rat[0] = 0.99f; }, 19},
        {"tank ratios above 1.005", [](acf_struct& a) { a._m_fuel_max_tot = 100, a._tank_rat[0] = 1.01f; }, 19},
        {"no fuel, no ratio check", [](acf_struct& a) { a._tank_rat[0] = 0.99f; }, 0},
        {"propeller without chord", [](acf_struct& a) { a._wing[0]._Croot = 0; }, 20},
        {"wing without span", [](acf_struct& a) { a._part[9]._part_specs_eq = 1, a._wing[9]._Croot = 5; }, 21},
        {"a missing wing is not checked", [](acf_struct& a) { a._wing[9]._Croot = 0; }, 0},
        {"rocket fuel consumption",
         [](acf_struct& a) { a._engn[0]._type = ROC, a._rock_max_sl = a._rock_max_opt = a._rock_max_vac = 1; }, 22},
        {"jet fuel consumption",
         [](acf_struct& a) { a._engn[0]._type = JET_LOB, a._num_prop = 0, a._thrust_max_limit = a._face_jet = 1; }, 23},
        {"piston fuel consumption", [](acf_struct& a) { a._SFC_half_hi_PRP = 0; }, 24},
        {"turbine fuel consumption", [](acf_struct& a) { a._engn[0]._type = TRB_FIX, a._SFC_full_lo_PRP = 0; }, 25},
        {"electric engine has none", [](acf_struct& a) { a._engn[0]._type = ELE, a._SFC_half_hi_PRP = 0; }, 0},
    };
    for (auto& c : cases) {
        acf_struct& a = acf_slots[0];
        a.acf_reset_new(0);
        make_flyable(a);
        c.change(a);
        EXPECT_EQ(acf_first_failed_check(a).number, c.number) << c.what;
    }
}

TEST_F(AcfFile, DesignCheckAlertsAndTheChangedMark)
{
    acf_struct& a = acf_slots[0];
    a.acf_path = "Aircraft/Test/test.acf";

    // A failure is reported once, with the file on its fourth line; the
    // changed mark stays.
    a.is_modified = 1;
    a.acf_design_checks();
    EXPECT_EQ(a.is_modified, 1);
    EXPECT_TRUE(alert_logged("You entered a Vne of zero!"));
    EXPECT_TRUE(alert_logged("You need to change this or the plane will over-stress just sitting there!"));
    EXPECT_TRUE(alert_logged(std::string(acf_check_last_line) + "Aircraft/Test/test.acf"));
    EXPECT_TRUE(alert_logged("(veh_planes_read:1339)"));
    EXPECT_EQ(log_text().find("empty weight"), std::string::npos);

    // The wing checks name the part on their third line.
    make_flyable(a);
    a._part[11]._part_specs_eq = 1;
    a._wing[11]._Croot = 0;
    acf_check_failure f = acf_first_failed_check(a);
    EXPECT_EQ(f.number, 20);
    EXPECT_EQ(f.line3, "RIGT WING 2");
    EXPECT_EQ(f.source_line, 1380);

    // Every check passes: the mark is cleared.
    a._wing[11]._Croot = 1;
    a._wing[11]._semilen_SEG = 1;
    a.acf_design_checks();
    EXPECT_EQ(a.is_modified, 0);
}

// ---------------------------------------------------------------- post-read steps

TEST(AcfCockpitObjects, BaseOfTheObjectPaths)
{
    struct {
        const char* path;
        const char* base;
    } cases[] = {
        {"Aircraft/Cub/cub.acf", "Aircraft/Cub/cub"},
        {"Aircraft/Cub/cub.ACF", "Aircraft/Cub/cub"},
        {"Aircraft/Cub/cub", "Aircraft/Cub/cub"},
        {"a.acfx", "a.acfx"},
        {".acf", ".acf"},
        {"x.acf", "x"},
    };
    for (auto& c : cases) EXPECT_EQ(acf_cockpit_obj_base(c.path), c.base) << c.path;
}

TEST_F(AcfFile, ErrorMessageEntryNamesTheAircraft)
{
    acf_struct& a = acf_slots[0];
    a.acf_path = "Aircraft/Cub/cub.acf";
    a.acf_error_message("veh_planes_read", 1307, "I was unable to load \"%s\".\n", "x.obj");
    EXPECT_NE(log_text().find("***Error with airplane \"Aircraft/Cub/cub.acf\" (veh_planes_read: 1307.)\n"
                              "  I was unable to load \"x.obj\".\n\n"),
              std::string::npos)
        << log_text();
}

TEST_F(AcfFile, OldLightFlagsBecomeLights)
{
    acf_struct& a = acf_slots[0];
    // Wing pairs 1 and 2, the right wing 2 reaching farther out; two fins
    // at the same station.
    for (int p : {8, 9, 10, 11, 18, 19}) {
        a._part[p]._part_specs_eq = 1;
        a._wing[p]._els = 2;
    }
    a._wing[9]._crib_x_arm[2] = 10;
    a._wing[11]._crib_x_arm[2] = 14;
    a._wing[11]._crib_y_arm[2] = 1;
    a._wing[11]._crib_z_arm[2] = 2;
    a._part[11]._part_x = 4;
    a._wing[18]._crib_y_arm[2] = 5;
    a._wing[19]._crib_y_arm[2] = 6;
    a._wing[18]._crib_z_arm[2] = 30;
    a._wing[19]._crib_z_arm[2] = 30.005f;
    a._lite_equip.old_wing_tip_lites = 1;
    a._lite_equip.old_tail_nav_lites = 1;

    a.acf_migrate_old_lights();

    struct {
        int type, part;
    } expected[] = {{lite_nav_left, 10}, {lite_strobe, 10},  {lite_nav_right, 11},
                    {lite_strobe, 11},   {lite_nav_tail, 18}, {lite_nav_tail, 19}};
    ASSERT_EQ(a._lite.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(a._lite[i]._lite_type, expected[i].type) << i;
        EXPECT_EQ(a._lite[i].attach._v10_att_part, expected[i].part) << i;
        EXPECT_EQ(a._lite[i].attach._gear_attach_mode, attach_strut);
        EXPECT_EQ(a._lite[i]._hide, 0);
        EXPECT_EQ(a._lite[i]._rgb[2], 1.0f);
    }
    EXPECT_FLOAT_EQ(a._lite[2].attach._v10_att_x_acf_prt_ref, (14.0f - 4.0f) * 1.01f);
    EXPECT_FLOAT_EQ(a._lite[2].attach._v10_att_y_acf_prt_ref, 1.01f);
    EXPECT_FLOAT_EQ(a._lite[2].attach._v10_att_z_acf_prt_ref, 2.02f);
    EXPECT_EQ(a._lite_equip.old_wing_tip_lites, 0);
    EXPECT_EQ(a._lite_equip.old_tail_nav_lites, 0);

    // Without the flags nothing is added; a taller second fin alone gets
    // the tail light.
    a._lite.clear();
    a.acf_migrate_old_lights();
    EXPECT_TRUE(a._lite.empty());
    a._wing[19]._crib_z_arm[2] = 31;
    a._lite_equip.old_tail_nav_lites = 1;
    a.acf_migrate_old_lights();
    ASSERT_EQ(a._lite.size(), 1u);
    EXPECT_EQ(a._lite[0].attach._v10_att_part, 19);
}

// ---------------------------------------------------------------- refused files

TEST_F(AcfFile, FilesOfOtherKindsAreRefused)
{
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"version 1003", "I\r\n1003 version\r\nACF\r\n\r\nPROPERTIES_BEGIN\r\nP acf/_Vne_kts 100.0\r\nPROPERTIES_END\r\n"},
        {"version 1005", "I\n1005 version\nACF\n"},
        {"another type word", "I\n1004 version\nOBJ\n"},
        {"type word with letters after it", "I\n1004 version\nACFX\n"},
        {"no header", "PROPERTIES_BEGIN\nP acf/_Vne_kts 100.0\n"},
        {"empty file", ""},
        {"truncated header", "I\n10"},
        {"old binary aircraft", std::string("i\xE9\x03\x00\x00", 5) + std::string(64, '\0')},
        {"binary of an unknown version", std::string("i\xEA\x03\x00\x00", 5)},
        {"cut-off binary version", std::string("i\xE9\x03", 3)},
    };
    for (auto& c : cases) {
        acf_struct& a = acf_slots[0];
        a._Vne_kts = 99;
        a.acf_path = "Aircraft/x.acf";
        dir.write("Aircraft/x.acf", c.bytes);
        EXPECT_EQ(acf_read_write(a, 0), 0) << c.what;
        EXPECT_EQ(a._Vne_kts, 0) << c.what << ": the record is reset";
        EXPECT_EQ(a.acf_path, "Aircraft/x.acf") << c.what;
    }
    // A missing file too, and a mode that is neither read nor write.
    acf_slots[0].acf_path = "Aircraft/none.acf";
    EXPECT_EQ(acf_read_write(acf_slots[0], 0), 0);
    EXPECT_EQ(acf_read_write(acf_slots[0], 2), 0);
    EXPECT_FALSE(plat::file_exists(dir.path() + "Aircraft/none.acf"));
}

// ---------------------------------------------------------------- failed saves

// Writing over a file whose replacement cannot be written: the temporary
// file the save writes first is a link to /dev/full, where every write
// fails even for root (permission bits do not stop root).
TEST_F(AcfFile, AFailedWriteKeepsTheOldFileAndTheChangedMark)
{
    const std::string old = "I\r\n1004 version\r\nACF\r\n\r\nold content\r\n";
    dir.write("Aircraft/Cub/cub.acf", old);
    std::optional<failing_temp_files> failing(std::in_place);

    acf_struct& a = acf_slots[0];
    make_flyable(a);
    a.acf_path = "Aircraft/Cub/cub.acf";
    a.is_modified = 1;
    EXPECT_EQ(acf_read_write(a, 1), 0);
    EXPECT_EQ(dir.read("Aircraft/Cub/cub.acf"), old);
    EXPECT_EQ(a.is_modified, 1);
    EXPECT_TRUE(alert_logged("I could not save the file!"));
    EXPECT_TRUE(alert_logged(dir.path() + "Aircraft/Cub/cub.acf"));
    // The cause, as the system gave it.
    EXPECT_TRUE(alert_logged("Writing it failed: The disk is full. The file on disk was left as it was."));
    EXPECT_EQ(temp_files_in(dir.path() + "Aircraft/Cub/"), std::vector<std::string>{});
    EXPECT_EQ(log_text().find("Vne"), std::string::npos) << "no design checks after a failed write";

    // Through a link (the aircraft's own file, kept elsewhere), the alert
    // names the file the link leads to.
    temp_folder outside;
    std::ofstream(outside.path() + "kept.acf") << old;
    ASSERT_EQ(symlink((outside.path() + "kept.acf").c_str(), (dir.path() + "Aircraft/Cub/linked.acf").c_str()), 0);
    a.acf_path = "Aircraft/Cub/linked.acf";
    a.acf_own_file.remember(a.acf_path);
    const size_t before = log_text().size();
    EXPECT_EQ(acf_read_write(a, 1), 0);
    const std::string said = log_text().substr(before);
    EXPECT_NE(said.find("E/SYS: | " + outside.path() + "kept.acf\n"), std::string::npos) << said;
    EXPECT_EQ(said.find("linked.acf"), std::string::npos) << said;
    EXPECT_NE(said.find("Writing it failed: The disk is full."), std::string::npos) << said;
    EXPECT_EQ(read_file(outside.path() + "kept.acf"), old);
    failing.reset();

    // The folder of the file is a file: nothing can be opened there.
    dir.write("Aircraft/Blocked", "a file, not a folder");
    a.acf_path = "Aircraft/Blocked/plane.acf";
    EXPECT_EQ(acf_read_write(a, 1), 0);
    EXPECT_EQ(a.is_modified, 1);
    EXPECT_EQ(dir.read("Aircraft/Blocked"), "a file, not a folder");

    // Once the obstacle is gone the same record saves and its mark clears.
    a.acf_path = "Aircraft/Cub/cub.acf";
    EXPECT_EQ(acf_read_write(a, 1), 1);
    EXPECT_EQ(a.is_modified, 0);
    EXPECT_NE(dir.read("Aircraft/Cub/cub.acf"), old);
}

// ---------------------------------------------------------------- the file written

namespace {

// The lines of a file written by the program (each must end in CR LF).
std::vector<std::string> crlf_lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF";
            break;
        }
        std::string line = bytes.substr(at, end - at);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare line end in " << line;
        lines.push_back(line);
        at = end + 2;
    }
    return lines;
}

// "" when the two texts are equal, else the lines around their first
// difference (large files are not printed whole).
std::string difference(const std::string& a, const std::string& b)
{
    if (a == b) return "";
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t from = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at);
    return "differs at byte " + std::to_string(at) + ":\n" + a.substr(from, 200) + "\n--- against ---\n" +
           b.substr(from, 200);
}

std::string fixture(const char* name) { return read_file(std::string(FRAMBECK_TEST_DATA) + "/" + name); }

}  // namespace

TEST_F(AcfFile, NewAircraftFileLayout)
{
    acf_struct& a = acf_slots[0];
    a._max_ITT = 680;
    a._num_buses = 2;
    std::filesystem::create_directories(dir.path() + "Aircraft/New");
    a.acf_path = "Aircraft/New/Untitled.ACF";
    a.is_modified = 1;
    ASSERT_EQ(acf_read_write(a, 1), 1);
    EXPECT_EQ(a.version, 1004);

    // The writer writes the name as given (the save gives it its
    // extension before).
    const std::string bytes = dir.read("Aircraft/New/Untitled.ACF");
    std::vector<std::string> lines = crlf_lines(bytes);
    ASSERT_GT(lines.size(), 20u);
    const std::vector<std::string> head = {"I", "1004 version", "ACF", "", "PROPERTIES_BEGIN"};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), head);

    size_t i = 5;
    std::string previous;
    for (; i < lines.size() && lines[i] != "PROPERTIES_END"; ++i) {
        const std::string& l = lines[i];
        ASSERT_EQ(l.compare(0, 2, "P "), 0) << l;
        const size_t space = l.find(' ', 2);
        ASSERT_NE(space, std::string::npos) << l;
        ASSERT_LT(space + 1, l.size()) << "empty values are not written: " << l;
        const std::string key = l.substr(2, space - 2);
        EXPECT_LT(previous, key) << "keys in byte order";
        previous = key;
    }
    ASSERT_LT(i, lines.size());
    EXPECT_NE(bytes.find("\r\nP acf/_max_ITT 680.0\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nP acf/_num_buses 2\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nP _engn/count 8\r\n"), std::string::npos);
    EXPECT_LT(bytes.find("P acf/_Vne_kts "), bytes.find("P acf/_author")) << "upper case sorts first";

    // The reset record's one free instrument slot is not written.
    const std::vector<std::string> tail = {"PROPERTIES_END", "PANEL_2D_BEGIN", "PANEL_2D_END", "PANEL_3D_BEGIN",
                                           "PANEL_3D_END"};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + i, lines.end()), tail);

    // A new aircraft fails the Vne check: reported, the mark stays.
    EXPECT_TRUE(alert_logged("You entered a Vne of zero!"));
    EXPECT_TRUE(alert_logged(std::string(acf_check_last_line) + "Aircraft/New/Untitled.ACF"));
    EXPECT_EQ(a.is_modified, 1);
}

TEST_F(AcfFile, ReadsPropertiesAndBothPanels)
{
    dir.write("Aircraft/P/panels.acf", fixture("panels.acf"));
    acf_struct& a = acf_slots[0];
    a.acf_path = "Aircraft/P/panels.acf";
    a.is_modified = 1;
    ASSERT_EQ(acf_read_write(a, 0), 1);
    EXPECT_EQ(a.version, 1004);
    EXPECT_EQ(a._Vne_kts, 150.0f);
    EXPECT_EQ(a._m_max, 2400.5f);
    EXPECT_STREQ(a._tailnum, "N123AB");
    EXPECT_STREQ(a._author, "Line one\r\nline two");
    EXPECT_EQ(a._engn[0]._type, TRB_FIX);

    // Two 2-D instruments, three 3-D ones; the 3-D member's parent counts
    // over the whole list; dataref indices are split off.
    ASSERT_EQ(a.panel_insts.size(), 5u);
    EXPECT_EQ(a._panel_inst_3d, 2);
    const int parents[5] = {0, 1, 0, 3, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(a.panel_insts[k].parent, parents[k]) << k;
    EXPECT_STREQ(a.panel_insts[1].dataref, "sim/x");
    EXPECT_EQ(a.panel_insts[1].dataref_index, 2);
    EXPECT_STREQ(a.panel_insts[3].dataref, "sim/y");
    EXPECT_EQ(a.panel_insts[3].dataref_index, 11);
    EXPECT_EQ(a.panel_insts[4].dataref_index, -1);
    // The design checks ran: the empty weight is missing.
    EXPECT_TRUE(alert_logged("You have entered an empty weight of zero!"));
    EXPECT_EQ(a.is_modified, 1);
    EXPECT_EQ(acf_read_write(a, 2), 0);

    // Written again: every property line of the file comes back, and the
    // panel sections are the file's own bytes.
    a.acf_path = "Aircraft/P/again.acf";
    ASSERT_EQ(acf_read_write(a, 1), 1);
    const std::string in = fixture("panels.acf"), out = dir.read("Aircraft/P/again.acf");
    const std::string props_end = "PROPERTIES_END\r\n";
    const size_t in_props = in.find("PROPERTIES_BEGIN\r\n") + 18, in_end = in.find(props_end);
    for (const std::string& line : crlf_lines(in.substr(in_props, in_end - in_props)))
        EXPECT_NE(out.find("\r\n" + line + "\r\n"), std::string::npos) << line;
    EXPECT_EQ(out.substr(out.find(props_end)), in.substr(in_end));
    EXPECT_EQ(out.substr(0, 34), "I\r\n1004 version\r\nACF\r\n\r\nPROPERTIES");
    // The record keeps its split dataref names.
    EXPECT_STREQ(a.panel_insts[1].dataref, "sim/x");
}

TEST_F(AcfFile, WriteReadWriteGivesTheSameBytes)
{
    acf_struct& a = acf_slots[0];
    make_flyable(a);
    std::strcpy(a._descrip, "A test\naircraft");
    a._callsign = "Tester";
    a._num_engn = a._num_prop = 2;
    a._engn[1]._type = TRB_FRE;
    a._prop[1] = a._prop[0];
    a._wing[1] = a._wing[0];
    a._part[56]._part_specs_eq = 1;
    a._part[56]._geo_xyz[2][3][1] = 1.25f;
    a._part[9]._part_specs_eq = 1;
    a._wing[9]._Croot = 5.5f;
    a._wing[9]._semilen_SEG = 15.1f;
    a._wing[9]._afl_file_R0.name = "mine.afl";
    a._gear[1]._gear_type = 3;
    a._gear[1]._leg_len = 2.75f;
    a._cgpt[0]._name = "empty craft";
    a._wpna[3]._v10_att_file_stl = "bomb.wpn";
    a._obja.resize(1);
    a._obja[0]._v10_att_file_stl = "tank.obj";
    a._obja[0]._obj_flags = 0x44;
    a._lite.push_back(acf_lite(lite_beacon_strobe, 1, 2, 3, 1, 100, 10));
    a.is_modified = 1;

    // Both panels: a 2-D group and a 3-D group with members, datarefs with
    // indices, a text with a line break.
    a.panel_insts.clear();
    auto inst = [&a](int type, int parent, const char* dataref, int index) {
        pnl_inst p;
        pnl_inst_init(p);
        p.type = type;
        p.parent = (uint16_t)parent;
        std::strcpy(p.dataref, dataref);
        p.dataref_index = index;
        p.size = 1.5f;
        a.panel_insts.push_back(p);
    };
    inst(889, 0, "", -1);
    inst(0, 1, "sim/a", 3);
    inst(0, 0, "sim/b", -1);
    inst(889, 0, "", -1);
    inst(0, 4, "sim/c", 0);
    inst(0, 4, "sim/d", 7);
    std::strcpy(a.panel_insts[0].name, "left");
    std::strcpy(a.panel_insts[3].name, "right");
    a.panel_insts[2].comment = "two\nlines";
    a._panel_inst_3d = 3;

    std::filesystem::create_directories(dir.path() + "Aircraft/V");
    a.acf_path = "Aircraft/V/v.acf";
    a.acf_update_derived();  // as every frame of the editor does
    ASSERT_EQ(acf_read_write(a, 1), 1);
    EXPECT_EQ(a.is_modified, 0) << "a flyable aircraft clears the mark";
    const std::string first = dir.read("Aircraft/V/v.acf");
    EXPECT_NE(first.find("P acf/_descrip A test\\naircraft\r\n"), std::string::npos);

    acf_struct& b = acf_slots[1];
    b.acf_path = "Aircraft/V/v.acf";
    ASSERT_EQ(acf_read_write(b, 0), 1);
    ASSERT_EQ(b.panel_insts.size(), 6u);
    EXPECT_EQ(b._panel_inst_3d, 3);
    EXPECT_EQ(b.panel_insts[4].parent, 4);
    EXPECT_EQ(b.panel_insts[5].dataref_index, 7);
    EXPECT_STREQ(b.panel_insts[5].dataref, "sim/d");
    EXPECT_EQ(b._wing[9]._afl_file_R0.name, "mine.afl");
    EXPECT_EQ(b._obja.size(), 1u);
    EXPECT_EQ(b._obja[0]._obj_flags, 0x44);
    EXPECT_EQ(b._callsign, "Tester");
    EXPECT_EQ(b.acf_slot, 1);

    b.acf_path = "Aircraft/V/w.acf";
    ASSERT_EQ(acf_read_write(b, 1), 1);
    EXPECT_EQ(difference(dir.read("Aircraft/V/w.acf"), first), "");
    acf_struct& c = acf_slots[2];
    c.acf_path = "Aircraft/V/w.acf";
    ASSERT_EQ(acf_read_write(c, 0), 1);
    c.acf_path = "Aircraft/V/x.acf";
    ASSERT_EQ(acf_read_write(c, 1), 1);
    EXPECT_EQ(difference(dir.read("Aircraft/V/x.acf"), first), "");
}

// Reading an aircraft whose file holds no call sign, part descriptions or
// sounds leaves them empty: nothing of the aircraft read before carries over.
TEST_F(AcfFile, ReadingKeepsNoTextsOfThePreviousAircraft)
{
    std::filesystem::create_directories(dir.path() + "Aircraft/T");
    acf_struct& plain = acf_slots[2];
    plain.acf_path = "Aircraft/T/plain.acf";
    ASSERT_EQ(acf_read_write(plain, 1), 1);

    acf_struct& a = acf_slots[0];
    a._callsign = "N123AB";
    a._part_descrip[5] = "left gear door";
    a._ann_wav_file[7] = "sounds/horn.wav";
    a._spot_name_3d[1] = "spot";
    a.acf_path = "Aircraft/T/plain.acf";
    ASSERT_EQ(acf_read_write(a, 0), 1);
    EXPECT_EQ(a._callsign, "");
    EXPECT_EQ(a._part_descrip[5], "");
    EXPECT_EQ(a._ann_wav_file[7], "");
    EXPECT_EQ(a._spot_name_3d[1], "");
}

// ---------------------------------------------------------------- older and damaged files

TEST_F(AcfFile, Version1002KeysAreConverted)
{
    // Line feeds only, as other writers leave them.
    dir.write("Aircraft/Old/old.acf",
              "I\n1002 version\nACF\n\nPROPERTIES_BEGIN\n"
              "P _engn/0/_type JET_LOB\n"
              "P _obja/count 3\n"
              "P _obja/0/_v10_att_file_stl a.obj\n"
              "P _obja/2/_v10_att_file_stl c.obj\n"
              "P acf/_att_obj_flags/0 1\n"
              "P acf/_cockpit_obj_lit 1\n"
              "P acf/_min_n1 27.0\n"
              "P acf/_starter_rat 2.0\n"
              "P acf/_trans_loss 0.5\n"
              "PROPERTIES_END\n");
    acf_struct& a = acf_slots[0];
    a.acf_path = "Aircraft/Old/old.acf";
    ASSERT_EQ(acf_read_write(a, 0), 1);
    EXPECT_EQ(a.version, 1002);
    EXPECT_EQ(a._cockpit_obj_flags, 0x1 | 0x8);
    EXPECT_NEAR(a._min_n2, 64.63f, 0.01f);
    EXPECT_FLOAT_EQ(a._starter_torque_rat, 1.0f);
    EXPECT_FLOAT_EQ(a._starter_max_rpm_rat, 1.0f);
    ASSERT_EQ(a._obja.size(), 2u) << "the object without a path is gone";
    EXPECT_EQ(a._obja[0]._v10_att_file_stl, "a.obj");
    EXPECT_EQ(a._obja[0]._obj_flags, 25);
    EXPECT_EQ(a._obja[1]._v10_att_file_stl, "c.obj");
    EXPECT_EQ(a._obja[1]._obj_flags, 0x18);
    // The objects cannot be loaded: each is named in the log, and the read
    // still succeeds.
    const std::string said = log_text();
    EXPECT_NE(said.find("***Error with airplane \"Aircraft/Old/old.acf\" (veh_planes_read: 1307.)\n  I was unable to "
                        "load the object file \"Aircraft/Old/objects/a.obj\" that should be attached to this "
                        "airplane. The file could be missing or unreadable.\n"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("\"Aircraft/Old/objects/c.obj\""), std::string::npos);
}

TEST_F(AcfFile, SectionsInAnyOrderAndDamagedContent)
{
    struct {
        const char* what;
        std::string body;
        size_t insts;
        int panel_2d;
        float vne, m_max;
        bool in_part;  // read only in part: a section cut short, a stray property line
    } cases[] = {
        // Panel sections out of the order written are read as they stand
        // and told: the 2-D section empties the list.
        {"3-D before 2-D loses the 3-D panel",
         "PANEL_3D_BEGIN\nins_tailnum b\nPANEL_3D_END\nPANEL_2D_BEGIN\nins_tailnum a\nPANEL_2D_END\n", 1, 1, 0, 0, true},
        {"no panel sections: the reset list, the 2-D count held to it", "PROPERTIES_BEGIN\nP _panel_inst_3d 5\n", 1, 1,
         0, 0, true},
        // A version-1004 file whose properties no 3-D panel follows ends
        // early: its writer always writes both panels after them.
        {"a negative 2-D count", "PROPERTIES_BEGIN\nP _panel_inst_3d -4\nPROPERTIES_END\n", 1, 0, 0, 0, true},
        {"a 3-D section alone follows the reset slot",
         "PANEL_3D_BEGIN\nins_tailnum a\nins_tailnum b\nPANEL_3D_END\n", 3, 0, 0, 0, true},
        {"a stray line ends the property lines",
         "PROPERTIES_BEGIN\nP acf/_Vne_kts 150.0\nstray\nP acf/_m_max 10.0\nPROPERTIES_END\n"
         "PANEL_2D_BEGIN\nins_tailnum a\nPANEL_2D_END\n",
         1, 1, 150, 0, true},
        {"keywords need a blank or line end after them",
         "PROPERTIES_BEGINX\nP acf/_Vne_kts 150.0\n  PROPERTIES_BEGIN \t\nP acf/_m_max 10.0\n", 1, 0, 0, 10, true},
        {"other lines and repeated sections",
         "junk\nPROPERTIES_BEGIN\nP acf/_Vne_kts 1.0\nPROPERTIES_END\n\n\nPROPERTIES_BEGIN\nP acf/_Vne_kts "
         "2.0\nPROPERTIES_END\nPANEL_2D_BEGIN\nins_tailnum a\nPANEL_2D_END\nPANEL_2D_BEGIN\nins_tailnum a\nins_tailnum "
         "b\nPANEL_2D_END",
         2, 2, 2, 0, true},
        {"cut off inside a value", "PROPERTIES_BEGIN\nP acf/_m_max 1.0\nP acf/_Vne_kts 15", 1, 0, 15, 1, true},
        {"cut off inside a panel", "PANEL_2D_BEGIN\nins_tailnum a\n  POS 1.0", 1, 1, 0, 0, true},
        {"huge counts", "PROPERTIES_BEGIN\nP _engn/count 2000000000\nP _lite/count 2000000000\nP _obja/count -7\n", 1,
         0, 0, 0, true},
        {"NUL bytes", std::string("PROPERTIES_BEGIN\0P acf/_Vne_kts 3.0\0\0PROPERTIES_END\0", 52), 1, 0, 3, 0, true},
        // The 2-D count is set by property and 2-D sections alike, in file
        // order; a property's count is held to the instruments read before it.
        {"a 2-D count after the panels",
         "PANEL_2D_BEGIN\nins_tailnum a\nins_tailnum b\nPANEL_2D_END\nPANEL_3D_BEGIN\nins_tailnum c\nPANEL_3D_END\n"
         "PROPERTIES_BEGIN\nP _panel_inst_3d 1\nPROPERTIES_END\n",
         3, 1, 0, 0, false},
        {"a 2-D section after the count",
         "PROPERTIES_BEGIN\nP _panel_inst_3d 1\nPROPERTIES_END\nPANEL_2D_BEGIN\nins_tailnum a\nins_tailnum "
         "b\nPANEL_2D_END\nPROPERTIES_BEGIN\nP acf/_Vne_kts 9.0\nPROPERTIES_END\n",
         2, 2, 9, 0, true},
        {"a count beyond the instruments read before it",
         "PANEL_2D_BEGIN\nins_tailnum a\nPANEL_2D_END\nPROPERTIES_BEGIN\nP _panel_inst_3d 3\nPROPERTIES_END\n"
         "PANEL_3D_BEGIN\nins_tailnum b\nins_tailnum c\nPANEL_3D_END\n",
         3, 1, 0, 0, false},
    };
    for (auto& c : cases) {
        dir.write("Aircraft/d.acf", "I\n1004 version\nACF\n\n" + c.body);
        acf_struct& a = acf_slots[0];
        a.acf_path = "Aircraft/d.acf";
        ASSERT_EQ(acf_read_write(a, 0), 1) << c.what;
        EXPECT_EQ(a.panel_insts.size(), c.insts) << c.what;
        EXPECT_EQ(a._panel_inst_3d, c.panel_2d) << c.what;
        EXPECT_EQ(a._Vne_kts, c.vne) << c.what;
        EXPECT_EQ(a._m_max, c.m_max) << c.what;
        EXPECT_EQ(a._engn.size(), 8u) << c.what;
        EXPECT_LE(a._lite.size(), 10000u) << c.what;
        EXPECT_TRUE(a._obja.empty()) << c.what;
        EXPECT_EQ(a.acf_read_in_part, c.in_part) << c.what;
    }
}

TEST_F(AcfFile, AttachedObjectNamesStayInTheirFolder)
{
    dir.write("Aircraft/S/s.acf", "I\n1004 version\nACF\n\nPROPERTIES_BEGIN\n"
                                  "P _obja/count 2\n"
                                  "P _obja/0/_v10_att_file_stl ../../../Log.txt\n"
                                  "P _obja/1/_v10_att_file_stl /etc/passwd\n"
                                  "PROPERTIES_END\n");
    acf_struct& a = acf_slots[0];
    a.acf_path = "Aircraft/S/s.acf";
    ASSERT_EQ(acf_read_write(a, 0), 1);
    ASSERT_EQ(a._obja.size(), 2u);
    EXPECT_FALSE(a._obja[0].obj);
    const std::string said = log_text();
    EXPECT_NE(said.find("the object file \"Aircraft/S/objects/../../../Log.txt\""), std::string::npos) << said;
    EXPECT_NE(said.find("the object file \"Aircraft/S/objects//etc/passwd\""), std::string::npos) << said;
}

// A damaged byte before a property line stops the property lines there (the
// rest keep their new-aircraft values); the log names the line and the
// user is told once per file, however many sections stop early.
TEST_F(AcfFile, AStrayLineInThePropertiesIsLoggedWithItsLineAndToldOnce)
{
    const std::string file = "I\r\n1004 version\r\nACF\r\n\r\nPROPERTIES_BEGIN\r\nP acf/_Vne_kts 150.0\r\n"
                             "\xffP acf/_m_max 2400.0\r\nP acf/_Vno_kts 120.0\r\nPROPERTIES_END\r\n"
                             "PROPERTIES_BEGIN\r\n\xffP acf/_m_empty 10.0\r\nPROPERTIES_END\r\n";
    dir.write("Aircraft/Damaged.acf", file);
    acf_struct& a = acf_slots[0];
    a.acf_path = "Aircraft/Damaged.acf";
    const size_t before = log_text().size();
    ASSERT_EQ(acf_read_write(a, 0), 1);
    EXPECT_EQ(a._Vne_kts, 150.0f);
    EXPECT_EQ(a._m_max, 0.0f) << "the stop stays";
    EXPECT_EQ(a._Vno_kts, 0.0f);
    const std::string logged = log_text().substr(before);
    EXPECT_NE(logged.find("WARNING: line 7 of the aircraft properties is not a property line"), std::string::npos)
        << logged;
    EXPECT_TRUE(alert_logged("This aircraft file is damaged!")) << logged;
    EXPECT_EQ(damaged_alerts(logged), 1u) << logged;
    EXPECT_NE(logged.find("Line 7 of its properties is damaged"), std::string::npos) << logged;

    // A file without damage says nothing of the kind.
    a.acf_path = "Aircraft/Good.acf";
    ASSERT_EQ(acf_read_write(a, 1), 1);
    const size_t clean = log_text().size();
    ASSERT_EQ(acf_read_write(a, 0), 1);
    EXPECT_EQ(log_text().substr(clean).find("is not a property line"), std::string::npos);
}

// A file read only in part (cut short inside a section, or a property line
// that is not one) opens with what could be read, once told to the user
// with the place and what was not read, and is marked as read in part; its
// changed mark is clear and the design checks, which would speak of the
// values not read, stay silent.  A whole file, with or without its last
// line end, reads as before.
TEST_F(AcfFile, AFileReadOnlyInPartIsMarkedAndToldOnce)
{
    acf_struct& w = acf_slots[1];
    make_flyable(w);
    w.panel_insts.clear();
    for (int i = 0; i < 4; ++i) {
        pnl_inst p;
        pnl_inst_init(p);
        p.type = 0;
        std::snprintf(p.name, sizeof p.name, "inst%d", i);
        w.panel_insts.push_back(p);
    }
    w._panel_inst_3d = 2;
    std::filesystem::create_directories(dir.path() + "Aircraft/P");
    w.acf_path = "Aircraft/P/whole.acf";
    w.acf_update_derived();
    ASSERT_EQ(acf_read_write(w, 1), 1);
    const std::string whole = dir.read("Aircraft/P/whole.acf");
    const auto at = [&whole](const char* text) {
        const size_t n = whole.find(text);
        EXPECT_NE(n, std::string::npos) << text;
        return n == std::string::npos ? whole.size() : n;
    };
    const size_t m_max = at("P acf/_m_max ");
    const size_t props_end = at("PROPERTIES_END\r\n");
    const size_t inst1 = at("inst1");
    const size_t end_3d = at("PANEL_3D_END");
    std::string stray = whole;
    stray[m_max] = '\x01';

    // The instrument lines of the second 2-D and the second 3-D instrument
    // replaced by bytes that no line of panel text begins with.
    const auto line_no = [&whole](size_t at) {
        return 1 + std::count(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    };
    const auto junk_line = [&whole](size_t name) {
        const size_t start = whole.rfind('\n', name) + 1;
        return whole.substr(0, start) + "\x81\x7f\x05 ~~" + whole.substr(whole.find("\r\n", name));
    };
    const size_t inst3 = at("inst3");
    const std::string panel_2d_told = "Line " + std::to_string(line_no(inst1)) + " of its 2-D panel is damaged";
    const std::string panel_3d_told = "Line " + std::to_string(line_no(inst3)) + " of its 3-D panel is damaged";
    // A zeroed stretch that ends on a line start: a zero byte reads as a
    // line end, so the lines it covers would vanish without a word.
    std::string zeroed = whole;
    const size_t m_max_line = whole.rfind('\n', m_max) + 1;
    const size_t next_line = whole.find("\r\n", m_max) + 2;
    std::fill(zeroed.begin() + static_cast<std::ptrdiff_t>(m_max_line),
              zeroed.begin() + static_cast<std::ptrdiff_t>(next_line), '\0');
    const std::string zero_told = "Line " + std::to_string(line_no(m_max_line)) + " holds zero bytes";
    std::string zero_in_panel = whole;
    zero_in_panel[inst1 - 1] = '\0';
    // Files that are whole in another form.
    const auto each_line_end = [&whole](const std::function<std::string(size_t)>& end_of) {
        std::string out;
        size_t n = 0;
        for (size_t from = 0, to; (to = whole.find("\r\n", from)) != std::string::npos; from = to + 2)
            out += whole.substr(from, to - from) + end_of(n++);
        return out;
    };
    std::string blanks_around_end_words = whole;
    for (const char* word : {"PROPERTIES_BEGIN", "PROPERTIES_END", "PANEL_2D_BEGIN", "PANEL_2D_END",
                             "PANEL_3D_BEGIN", "PANEL_3D_END"}) {
        const size_t w = blanks_around_end_words.find(std::string(word) + "\r\n");
        blanks_around_end_words.replace(w, std::strlen(word) + 2, std::string(" \t") + word + " \t\r\n\r\n \r\n");
    }
    // The file's parts: the header, the properties and the two panel
    // sections (each with its end word and line end).
    const size_t props_begin = at("PROPERTIES_BEGIN");
    const size_t end_2d = at("PANEL_2D_END");
    const std::string head = whole.substr(0, props_begin);
    const std::string props = whole.substr(props_begin, props_end + 16 - props_begin);
    const std::string panel_2d = whole.substr(props_end + 16, end_2d + 14 - (props_end + 16));
    const std::string panel_3d = whole.substr(end_2d + 14);
    const auto as_1002 = [](std::string text) { return text.replace(text.find("1004 version"), 4, "1002"); };
    // A version-1002 file may hold no panels; its properties then count no
    // 2-D instruments.
    std::string props_without_count = props;
    const size_t count_line = props.find("P _panel_inst_3d ");
    ASSERT_NE(count_line, std::string::npos);
    props_without_count.erase(count_line, props.find("\r\n", count_line) + 2 - count_line);

    // A count of lights, in place of the file's own; text after section
    // words on their lines.
    const auto with_lights = [&](int count) {
        std::string text = whole;
        const size_t at = text.find("P _lite/count ");
        if (at != std::string::npos) text.erase(at, text.find("\r\n", at) + 2 - at);
        return text.insert(props_begin + 18, "P _lite/count " + std::to_string(count) + "\r\n");
    };
    const auto text_after = [&whole](const char* word) {
        std::string text = whole;
        return text.insert(text.find(std::string(word) + "\r\n") + std::strlen(word), " \tleft over");
    };
    const auto after_told = [&](const char* word) {
        return "Line " + std::to_string(line_no(whole.find(std::string(word) + "\r\n"))) + " holds text after \"" +
               std::string(word).substr(0, std::strlen(word) - 1);
    };
    const std::string after_props_begin = after_told("PROPERTIES_BEGIN"), after_props_end = after_told("PROPERTIES_END"),
                      after_2d_end = after_told("PANEL_2D_END"), after_3d_begin = after_told("PANEL_3D_BEGIN");

    struct {
        const char* what;
        std::string bytes;
        const char* told;  // null: read whole
        size_t insts = 4;  // the instruments read from a whole file
    } cases[] = {
        {"whole", whole, nullptr},
        {"whole without its last line end", whole.substr(0, whole.size() - 2), nullptr},
        {"cut inside a property value", whole.substr(0, m_max + 10), "\"PROPERTIES_END\""},
        {"cut before PROPERTIES_END", whole.substr(0, props_end), "\"PROPERTIES_END\""},
        {"cut inside the 2-D panel", whole.substr(0, inst1 + 3), "\"PANEL_2D_END\""},
        {"cut inside the 3-D panel", whole.substr(0, end_3d), "\"PANEL_3D_END\""},
        {"cut inside the last end word", whole.substr(0, end_3d + 7), "\"PANEL_3D_END\""},
        {"a property line that is not one", stray, "of its properties is damaged"},
        {"a 2-D instrument line that is not one", junk_line(inst1), panel_2d_told.c_str()},
        {"a 3-D instrument line that is not one", junk_line(inst3), panel_3d_told.c_str()},
        {"a property line zeroed up to the next line", zeroed, zero_told.c_str()},
        {"a zero byte in the 2-D panel", zero_in_panel, "holds zero bytes"},
        {"cut after PROPERTIES_END", whole.substr(0, props_end + 16), "after \"PROPERTIES_END\""},
        {"cut after PANEL_2D_END", whole.substr(0, end_2d + 14), "after \"PANEL_2D_END\""},
        {"cut after PANEL_2D_END without its line end", whole.substr(0, end_2d + 12), "after \"PANEL_2D_END\""},
        {"whole with LF line ends", each_line_end([](size_t) { return "\n"; }), nullptr},
        {"whole with CR line ends", each_line_end([](size_t) { return "\r"; }), nullptr},
        {"whole with mixed line ends", each_line_end([](size_t n) { return n % 3 == 0 ? "\n" : n % 3 == 1 ? "\r" : "\r\n"; }),
         nullptr},
        {"whole with blank lines and blanks around its section words", blanks_around_end_words, nullptr},
        {"whole after a byte-order mark", "\xEF\xBB\xBF" + whole, nullptr},
        {"whole with blank lines after its last end word", whole + "\r\n \t\r\n\r\n", nullptr},
        {"whole with its properties after the panels", head + panel_2d + panel_3d + props, nullptr},
        {"whole with its properties split around the panels", head + props + panel_2d + props + panel_3d, nullptr},
        {"version 1002 without panel sections", as_1002(head + props_without_count), nullptr, 1},
        {"version 1002 with both panels", as_1002(whole), nullptr},
        // Ends where the writer always goes on, or holds what it never
        // writes: sections missing, out of order or twice, lines after the end.
        {"cut inside PROPERTIES_BEGIN", whole.substr(0, props_begin + 5), "before \"PROPERTIES_BEGIN\""},
        {"cut right after the header", head, "before \"PROPERTIES_BEGIN\""},
        {"cut inside the type word's line end", whole.substr(0, 21), "before \"PROPERTIES_BEGIN\""},
        {"no properties section", head + panel_2d + panel_3d, "It has no properties section"},
        {"the 3-D panel before the 2-D one", head + props + panel_3d + panel_2d,
         "comes before its 2-D panel section, so its 3-D panel was not read"},
        {"no 2-D panel section", head + props + panel_3d, "has no 2-D panel section before it"},
        {"the 2-D panel twice", head + props + panel_2d + panel_2d + panel_3d, "Its 2-D panel section comes again"},
        {"the 2-D panel again after the 3-D one", whole + panel_2d, "Its 2-D panel section comes again"},
        {"the 3-D panel twice", whole + panel_3d, "Its 3-D panel section comes again"},
        {"a line after PANEL_3D_END", whole + "P acf/_Vne_kts 300.0\r\n", "comes after \"PANEL_3D_END\""},
        {"a word after PANEL_3D_END without a line end", whole + "x", "comes after \"PANEL_3D_END\""},
        {"version 1002 cut after PANEL_2D_END", as_1002(head + props + panel_2d), "after \"PANEL_2D_END\""},
        {"version 1002 cut after properties that count 2-D instruments", as_1002(head + props),
         "after \"PROPERTIES_END\""},
        {"version 1002 with a 3-D panel only", as_1002(head + props_without_count + panel_3d),
         "has no 2-D panel section before it"},
        {"version 1002 cut inside PROPERTIES_BEGIN", as_1002(whole.substr(0, props_begin + 5)),
         "before \"PROPERTIES_BEGIN\""},
        // Longer lists than the aircraft holds, text where the writer puts none.
        {"as many lights as the aircraft holds", with_lights(10000), nullptr},
        {"more lights than the aircraft holds", with_lights(70000),
         "It holds 70000 lights, more than the 10000 this program can hold, so only the first 10000 were read."},
        {"text after PROPERTIES_BEGIN", text_after("PROPERTIES_BEGIN"), after_props_begin.c_str()},
        {"text after PROPERTIES_END", text_after("PROPERTIES_END"), after_props_end.c_str()},
        {"text after PANEL_2D_END", text_after("PANEL_2D_END"), after_2d_end.c_str()},
        {"text after PANEL_3D_BEGIN", text_after("PANEL_3D_BEGIN"), after_3d_begin.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("Aircraft/P/p.acf", c.bytes);
        acf_struct& a = acf_slots[0];
        a.acf_path = "Aircraft/P/p.acf";
        a.is_modified = 1;
        const size_t before = log_text().size();
        ASSERT_EQ(acf_read_write(a, 0), 1);
        const std::string logged = log_text().substr(before);
        EXPECT_EQ(a.acf_read_in_part, c.told != nullptr);
        EXPECT_EQ(damaged_alerts(logged), c.told ? 1u : 0u) << logged;
        EXPECT_EQ(a.is_modified, 0);
        if (!c.told) {
            EXPECT_EQ(a.panel_insts.size(), c.insts);
            continue;
        }
        EXPECT_NE(logged.find(c.told), std::string::npos) << logged;
        EXPECT_EQ(logged.find(acf_check_last_line), std::string::npos) << "no design check speaks" << logged;
        if (std::strstr(c.told, "comes after")) {
            // The place: the first line after the whole file's last.
            const size_t line = std::count(whole.begin(), whole.end(), '\n') + 1;
            EXPECT_NE(logged.find("Line " + std::to_string(line) + " comes after"), std::string::npos) << logged;
        } else if (std::strstr(c.told, "_END\"") || std::strstr(c.told, "_BEGIN\"")) {
            // The place: the line the data ends on.
            const std::string kept = c.bytes;
            const size_t line = std::count(kept.begin(), kept.end(), '\n') + (kept.back() == '\n' ? 0 : 1);
            EXPECT_NE(logged.find("It ends at line " + std::to_string(line) + ", "), std::string::npos)
                << logged;
        }
    }
    // Asked not to tell, a damaged read only logs.
    dir.write("Aircraft/P/p.acf", whole.substr(0, inst1));
    {
        acf_damage_alert_scope quiet(false);
        const size_t before = log_text().size();
        ASSERT_EQ(acf_read_write(acf_slots[0], 0), 1);
        EXPECT_TRUE(acf_slots[0].acf_read_in_part);
        const std::string logged = log_text().substr(before);
        EXPECT_EQ(logged.find("This aircraft file is damaged!"), std::string::npos) << logged;
        EXPECT_NE(logged.find("WARNING: the aircraft file ends inside its 2-D panel"), std::string::npos) << logged;
    }
    const size_t before = log_text().size();
    ASSERT_EQ(acf_read_write(acf_slots[0], 0), 1);
    EXPECT_NE(log_text().substr(before).find("This aircraft file is damaged!"), std::string::npos);
}

// The file's 2-D instrument count is the number of 2-D instruments its
// panel text holds: free slots in memory are not written, so a count that
// included them would read back smaller.
TEST_F(AcfFile, TheTwoDCountCountsOnlyTheInstrumentsWritten)
{
    struct row {
        const char* what;
        std::vector<int> types;  // -1 a free slot
        int panel_2d;
        int written;
    };
    const row rows[] = {
        {"one free slot in the 2-D panel, both sections empty", {-1}, 1, 0},
        {"free slots between 2-D instruments", {10, -1, 11, -1, 12}, 4, 2},
        {"a free slot in each panel", {10, -1, -1, 13}, 2, 1},
        {"no free slot", {10, 11, 13}, 2, 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        acf_struct& a = acf_slots[0];
        a.acf_reset_new(0);
        a.panel_insts.assign(r.types.size(), pnl_inst());
        for (size_t i = 0; i < r.types.size(); ++i) {
            pnl_inst_init(a.panel_insts[i]);
            a.panel_insts[i].type = r.types[i];
        }
        a._panel_inst_3d = r.panel_2d;
        a.acf_update_derived();  // as every frame does
        a.acf_path = "Aircraft/Count.acf";
        ASSERT_EQ(acf_read_write(a, 1), 1);
        EXPECT_EQ(a._panel_inst_3d, r.panel_2d) << "the record keeps its own count";
        const std::string first = read_file(dir.path() + a.acf_path);
        EXPECT_NE(first.find("\r\nP _panel_inst_3d " + std::to_string(r.written) + "\r\n"), std::string::npos);
        ASSERT_EQ(acf_read_write(a, 0), 1);
        EXPECT_EQ(a._panel_inst_3d, r.written);
        ASSERT_EQ(acf_read_write(a, 1), 1);
        // The same file again, but for the slot numbers of the "#Insts"
        // comments, which count the free slots of the first save.
        const auto without_comments = [](const std::string& text) {
            std::string out;
            for (const std::string& line : crlf_lines(text))
                if (line.find("#Insts ") == std::string::npos) out += line + "\n";
            return out;
        };
        const std::string second = without_comments(read_file(dir.path() + a.acf_path));
        EXPECT_TRUE(second == without_comments(first)) << difference(without_comments(first), second);
    }
}

TEST_F(AcfFile, PropertiesSplitIntoSectionsReadAsOneSection)
{
    // Each file's property lines, read once as one section and then split
    // into two sections at every line: the aircraft saved after each read
    // is the same.  A key may come twice (the later line counts); keys that
    // an older file lacks are filled in from others only when the whole
    // file lacks them.
    struct {
        const char* what;
        const char* version;
        std::vector<std::string> lines;
    } cases[] = {
        {"current keys, one of them twice",
         "1004",
         {"P acf/_Vne_kts 150.0", "P acf/_starter_torque_rat 2.0", "P acf/_trans_loss 0.5", "P _engn/0/_type TRB_FIX",
          "P acf/_Vne_kts 170.0", "P _lite/count 2", "P _lite/1/_lite_type strobe", "P acf/_min_n1 27.0"}},
        {"older keys converted",
         "1002",
         {"P _engn/0/_type JET_LOB", "P _obja/count 3", "P _obja/0/_v10_att_file_stl a.obj",
          "P _obja/2/_v10_att_file_stl c.obj", "P acf/_att_obj_flags/0 1", "P acf/_att_obj_flags/2 4",
          "P acf/_cockpit_obj_lit 1", "P acf/_min_n1 27.0", "P acf/_min_n2 50.0", "P acf/_starter_rat 2.0",
          "P acf/_trans_loss 0.5"}},
    };
    for (const auto& c : cases) {
        const std::string head = std::string("I\n") + c.version + " version\nACF\n\n";
        const auto section = [&](size_t from, size_t to) {
            std::string s = "PROPERTIES_BEGIN\n";
            for (size_t i = from; i < to; ++i) s += c.lines[i] + "\n";
            return s + "PROPERTIES_END\n";
        };
        const auto read_and_save = [&](const std::string& text) {
            dir.write("Aircraft/S/in.acf", text);
            acf_slots[0].acf_reset_new(0);
            acf_struct& a = acf_slots[0];
            a.acf_path = "Aircraft/S/in.acf";
            EXPECT_EQ(acf_read_write(a, 0), 1);
            a.acf_path = "Aircraft/S/out.acf";
            EXPECT_EQ(acf_read_write(a, 1), 1);
            return dir.read("Aircraft/S/out.acf");
        };
        const std::string whole = read_and_save(head + section(0, c.lines.size()));
        for (size_t k = 0; k <= c.lines.size(); ++k)
            EXPECT_EQ(read_and_save(head + section(0, k) + "\n" + section(k, c.lines.size())), whole)
                << c.what << ", split before line " << k;
    }
}

// A count that disagrees with the entries the file lists, or that is no
// count at all, and a number an instrument cannot keep: the file is read in
// part and told once, so that a save never writes less than it holds.  The
// counts the writer itself writes above the entries listed (an attached
// object without a path, the fixed lists' full sizes) are whole.
TEST_F(AcfFile, CountsThatDisagreeWithTheirEntriesAndNumbersNotKeptAreTold)
{
    acf_struct& w = acf_slots[1];
    make_flyable(w);
    w._lite.clear();
    for (int i = 0; i < 5; ++i) w._lite.emplace_back(i % 3, float(i), 1.0f, 2.0f, i, 3.0f, 0.5f);
    w._obja.resize(3);
    w._obja[0]._v10_att_file_stl = "a.obj";  // _obja/1 has no path: never written
    w._obja[2]._v10_att_file_stl = "c.obj";
    w.panel_insts.assign(2, pnl_inst());
    for (pnl_inst& p : w.panel_insts) {
        pnl_inst_init(p);
        p.type = 0;
        p.size = 1.5f;
    }
    w._panel_inst_3d = 1;
    std::filesystem::create_directories(dir.path() + "Aircraft/C");
    w.acf_path = "Aircraft/C/whole.acf";
    w.acf_update_derived();
    ASSERT_EQ(acf_read_write(w, 1), 1);
    const std::string whole = dir.read("Aircraft/C/whole.acf");
    ASSERT_NE(whole.find("P _obja/count 3\r\n"), std::string::npos);
    ASSERT_EQ(whole.find("P _obja/1/"), std::string::npos);
    ASSERT_NE(whole.find("P _lite/4/_index 4\r\n"), std::string::npos);

    // The file with one line's value replaced, or a line added after the
    // properties' begin word.
    const auto with = [&whole](const std::string& key, const std::string& value) {
        std::string text = whole;
        const size_t at = text.find("P " + key + " ");
        if (at == std::string::npos) return text.insert(text.find("PROPERTIES_BEGIN\r\n") + 18,
                                                        "P " + key + " " + value + "\r\n");
        const size_t from = at + 3 + key.size();
        return text.replace(from, text.find("\r\n", from) - from, value);
    };
    const auto without = [&whole](const std::string& key) {
        std::string text = whole;
        const size_t at = text.find("P " + key + " ");
        return text.erase(at, text.find("\r\n", at) + 2 - at);
    };
    ASSERT_NE(whole.find("SIZE 1.500000\r\n"), std::string::npos);
    const auto sized = [&whole](const char* size) {
        std::string text = whole;
        return text.replace(text.find("SIZE 1.500000\r\n") + 5, 8, size);
    };
    ASSERT_NE(whole.find("LIGHT_RHEOSTAT 0\r\n"), std::string::npos);
    const auto rheostat = [&whole](const char* value) {
        std::string text = whole;
        return text.replace(text.find("LIGHT_RHEOSTAT 0\r\n") + 15, 1, value);
    };
    struct {
        const char* what;
        std::string bytes;
        const char* told;  // null: read whole
        size_t lights;
    } cases[] = {
        {"as written", whole, nullptr, 5},
        {"a count above the lights listed", with("_lite/count", "7"), nullptr, 7},
        {"lights listed past their count", with("_lite/count", "2"),
         "Its line of _lite/2/", 2},
        {"a negative count of lights", with("_lite/count", "-3"), "Its count _lite/count is -3, below 0", 0},
        {"a count of lights that is no number", with("_lite/count", "two"),
         "Its count _lite/count is \"two\", not a whole number", 0},
        {"a count of lights with text after it", with("_lite/count", "5x"),
         "Its count _lite/count is \"5x\", not a whole number", 5},
        {"lights listed without a count", without("_lite/count"), "names an entry past its count (no line _lite/count", 0},
        {"a fixed list counting fewer than it lists", with("_gear/count", "3"),
         "Its line of _gear/3 names an entry past its count (_gear/count 3), which does not agree", 5},
        {"a fixed list with a negative count", with("_gear/count", "-1"), "Its count _gear/count is -1, below 0", 5},
        {"an entry past a fixed list's size", with("_gear/10/_gear_type", "1"),
         "Its line of _gear/10/_gear_type names an entry past its count (_gear/count 10)", 5},
        {"an array counting fewer than it lists", with("acf/_cockpit_planned_vanish_y/count", "4"),
         "Its line of acf/_cockpit_planned_vanish_y/4 names an entry past its count "
         "(acf/_cockpit_planned_vanish_y/count 4)", 5},
        {"an array element past its size", with("acf/_cockpit_planned_vanish_y/9", "1.0"),
         "Its line of acf/_cockpit_planned_vanish_y/9 names an entry past its count", 5},
        {"an array of a list's element with a count that is no number", with("_lite/3/_rgb/count", "3.0"),
         "Its count _lite/3/_rgb/count is \"3.0\", not a whole number", 5},
        {"a two-index array counting fewer than it lists", with("_wing/0/_ca_xyz/j_count", "2"),
         "Its line of _wing/0/_ca_xyz/0,2 names an entry past its count (_wing/0/_ca_xyz/j_count 2)", 5},
        {"an instrument size of inf", sized("inf"), "of its 2-D panel is damaged", 5},
        {"an instrument size of -inf", sized("-inf"), "of its 2-D panel is damaged", 5},
        {"an instrument size of nan", sized("nan"), "of its 2-D panel is damaged", 5},
        {"an instrument size too large for a float", sized(std::string(40, '9').c_str()), "of its 2-D panel is damaged", 5},
        {"an instrument size in exponent form, kept", sized("1e38"), nullptr, 5},
        {"an instrument's whole number of nan", rheostat("nan"), "of its 2-D panel is damaged", 5},
        {"an instrument's whole number in exponent form", rheostat("1e3"), "of its 2-D panel is damaged", 5},
        {"an empty weight of nan", with("acf/_m_empty", "nan"),
         "Its acf/_m_empty is \"nan\", no finite number, so it was not read and keeps the value of a new aircraft.", 5},
        {"an empty weight of inf", with("acf/_m_empty", "inf"), "Its acf/_m_empty is \"inf\", no finite number", 5},
        {"an empty weight beyond a float", with("acf/_m_empty", "1e39"),
         "Its acf/_m_empty is \"1e39\", beyond the range of its field, -3.4e38 to 3.4e38", 5},
        {"a wing semi-length of inf", with("_wing/0/_semilen_SEG", "inf"), "Its _wing/0/_semilen_SEG is \"inf\"", 5},
        {"an engine mass of 1e300", with("_engn/0/_engn_mass", "1e300"),
         "Its _engn/0/_engn_mass is \"1e300\", beyond the range", 5},
        {"a number of engines of 1.5", with("acf/_num_engn", "1.5"),
         "Its acf/_num_engn is \"1.5\", not a whole number, which its field needs", 5},
        {"an empty weight in exponent form, kept", with("acf/_m_empty", "1e3"), nullptr, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("Aircraft/C/c.acf", c.bytes);
        acf_struct& a = acf_slots[0];
        a.acf_path = "Aircraft/C/c.acf";
        const size_t before = log_text().size();
        ASSERT_EQ(acf_read_write(a, 0), 1);
        const std::string logged = log_text().substr(before);
        EXPECT_EQ(a.acf_read_in_part, c.told != nullptr);
        EXPECT_EQ(damaged_alerts(logged), c.told ? 1u : 0u) << logged;
        EXPECT_EQ(a._lite.size(), c.lights);
        if (c.told) {
            EXPECT_NE(logged.find(c.told), std::string::npos) << logged;
        }
        // Nothing read is a number a field cannot show or write back.
        EXPECT_TRUE(std::isfinite(a._m_empty) && std::isfinite(a._wing[0]._semilen_SEG) &&
                    std::isfinite(a._engn[0]._engn_mass));
    }
}

// The same text of a number gets the same answer in every kind of field
// of the aircraft file: a float, an int, a count and the panel's float and
// whole number.  What one field refuses, none takes without a word; a
// whole-number field refuses a fraction or an exponent, which a float takes.
TEST_F(AcfFile, TheSameNumberTextReadsAlikeInEveryKindOfField)
{
    acf_struct& w = acf_slots[1];
    make_flyable(w);
    w._lite.clear();
    for (int i = 0; i < 5; ++i) w._lite.emplace_back(i % 3, float(i), 1.0f, 2.0f, i, 3.0f, 0.5f);
    w.panel_insts.assign(1, pnl_inst());
    pnl_inst_init(w.panel_insts[0]);
    w.panel_insts[0].type = 0;
    w.panel_insts[0].size = 1.5f;
    w._panel_inst_3d = 1;
    std::filesystem::create_directories(dir.path() + "Aircraft/N");
    w.acf_path = "Aircraft/N/whole.acf";
    w.acf_update_derived();
    ASSERT_EQ(acf_read_write(w, 1), 1);
    const std::string whole = dir.read("Aircraft/N/whole.acf");
    // The file with the value of one line (a "P" line's, or the number
    // after a panel keyword) replaced.
    const auto with = [&whole](const std::string& line, const std::string& value) {
        std::string text = whole;
        const size_t at = text.find("\r\n" + line + " ") != std::string::npos ? text.find("\r\n" + line + " ") + 2
                                                                            : text.find("  " + line + " ");
        EXPECT_NE(at, std::string::npos) << line;
        const size_t from = text.find(line + " ", at) + line.size() + 1;
        return text.replace(from, text.find("\r\n", from) - from, value);
    };
    enum field { f_float, f_int, f_count, f_panel_float, f_panel_int, fields };
    const char* const lines[fields] = {"P acf/_Vne_kts", "P acf/_warn_gear", "P _lite/count", "SIZE", "LIGHT_RHEOSTAT"};
    const char* const names[fields] = {"float", "int", "count", "panel float", "panel whole number"};
    const struct {
        const char* text;
        bool kept[fields];  // float, int, count, panel float, panel whole number
        double value;       // where kept
    } rows[] = {
        {"5", {true, true, true, true, true}, 5},
        {"+5", {true, true, true, true, true}, 5},
        {"5 ", {true, true, true, true, true}, 5},
        {"-5", {true, true, false, true, true}, -5},  // a count below 0 is told
        {"5.0", {true, false, false, true, false}, 5},
        {"5e0", {true, false, false, true, false}, 5},
        {"0x10", {false, false, false, false, false}, 0},
        {"", {false, false, false, false, false}, 0},
        {"1e39", {false, false, false, false, false}, 0},
        {"nan", {false, false, false, false, false}, 0},
        {"5x", {false, false, false, false, false}, 0},
    };
    for (const auto& r : rows) {
        for (int f = 0; f < fields; ++f) {
            SCOPED_TRACE(std::string("\"") + r.text + "\" in the " + names[f]);
            dir.write("Aircraft/N/n.acf", with(lines[f], r.text));
            acf_struct& a = acf_slots[0];
            a.acf_path = "Aircraft/N/n.acf";
            const size_t before = log_text().size();
            ASSERT_EQ(acf_read_write(a, 0), 1);
            const std::string logged = log_text().substr(before);
            EXPECT_EQ(damaged_alerts(logged), r.kept[f] ? 0u : 1u) << logged;
            EXPECT_EQ(a.acf_read_in_part, !r.kept[f]);
            if (!r.kept[f]) continue;
            const double value = f == f_float         ? a._Vne_kts
                                 : f == f_int         ? a._warn_gear
                                 : f == f_count       ? double(a._lite.size())
                                 : f == f_panel_float ? a.panel_insts.at(0).size
                                                      : a.panel_insts.at(0).light_rheostat;
            EXPECT_EQ(value, r.value);
        }
    }
}

// Under a locale whose decimal point is a comma, as a library may set it
// for a user's language, the aircraft file is written with the same bytes
// as under the C locale, and reads back the same values.
TEST_F(AcfFile, UnderACommaLocaleTheFileHasTheSameBytesAndValues)
{
    acf_struct& w = acf_slots[1];
    make_flyable(w);
    w._Vne_kts = 123.375f;
    w._cgpt[0]._z_ref = -2.5f;
    w._lite.emplace_back(1, 1.25f, -0.75f, 2.5f, 3, 0.125f, 0.5f);
    w.panel_insts.assign(1, pnl_inst());
    pnl_inst_init(w.panel_insts[0]);
    w.panel_insts[0].type = 0;
    w.panel_insts[0].size = 1.25f;
    w.panel_insts[0].pos_x = 10.5f;
    w._panel_inst_3d = 1;
    std::filesystem::create_directories(dir.path() + "Aircraft/L");
    w.acf_path = "Aircraft/L/c.acf";
    w.acf_update_derived();
    ASSERT_EQ(acf_read_write(w, 1), 1);
    const std::string in_c = dir.read("Aircraft/L/c.acf");
    ASSERT_NE(in_c.find("P acf/_Vne_kts 123.375000000\r\n"), std::string::npos);
    {
        comma_locale_scope comma;
        ASSERT_TRUE(comma.active()) << "the locale de_DE.UTF-8 is missing: scripts/deps.sh makes it";
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.1f", 0.5);
        ASSERT_STREQ(shown, "0,5") << "the locale is in force";
        w.acf_path = "Aircraft/L/comma.acf";
        ASSERT_EQ(acf_read_write(w, 1), 1);
        EXPECT_TRUE(dir.read("Aircraft/L/comma.acf") == in_c) << difference(in_c, dir.read("Aircraft/L/comma.acf"));
    }
    // The file read back and written again, in the C locale and then in
    // the comma one.
    acf_struct& r = acf_slots[0];
    r.acf_path = "Aircraft/L/c.acf";
    ASSERT_EQ(acf_read_write(r, 0), 1);
    r.acf_path = "Aircraft/L/again_c.acf";
    ASSERT_EQ(acf_read_write(r, 1), 1);
    const std::string again_c = dir.read("Aircraft/L/again_c.acf");

    comma_locale_scope comma;
    r.acf_path = "Aircraft/L/c.acf";
    ASSERT_EQ(acf_read_write(r, 0), 1);
    EXPECT_FALSE(r.acf_read_in_part);
    EXPECT_EQ(r._Vne_kts, 123.375f);
    EXPECT_EQ(r._cgpt[0]._z_ref, -2.5f);
    ASSERT_EQ(r._lite.size(), 1u);
    EXPECT_EQ(r._lite[0]._dist, 0.125f);
    ASSERT_EQ(r.panel_insts.size(), 1u);
    EXPECT_EQ(r.panel_insts[0].size, 1.25f);
    EXPECT_EQ(r.panel_insts[0].pos_x, 10.5f);
    r.acf_path = "Aircraft/L/again.acf";
    ASSERT_EQ(acf_read_write(r, 1), 1);
    EXPECT_TRUE(dir.read("Aircraft/L/again.acf") == again_c) << difference(again_c, dir.read("Aircraft/L/again.acf"));
}

// An aircraft whose every float stands at an extreme a float keeps (the
// largest, the smallest normal, either sign) opens without a word of
// damage, and what the program saves of it reopens without one and saves
// again byte for byte: whatever the program reckons from such values stays
// a number its own reader keeps.  (A value under half a billionth is
// written with nine zero decimals, and reads back as the whole number 0,
// which the next save writes as such: from there on the saves agree.)
TEST_F(AcfFile, EveryFloatAtAnExtremeSavesAndReopensAsSaved)
{
    std::filesystem::create_directories(dir.path() + "Aircraft/X");
    acf_struct& a = acf_slots[0];
    a.acf_path = "Aircraft/X/new.acf";
    a.acf_update_derived();
    ASSERT_EQ(acf_read_write(a, 1), 1);
    const std::vector<std::string> lines = crlf_lines(dir.read("Aircraft/X/new.acf"));
    const auto is_float = [](const std::string& v) {
        size_t i = v.size() > 0 && v[0] == '-' ? 1 : 0;
        const size_t digits = i;
        while (i < v.size() && v[i] >= '0' && v[i] <= '9') ++i;
        if (i == digits || i >= v.size() || v[i] != '.') return false;
        const size_t point = ++i;
        while (i < v.size() && v[i] >= '0' && v[i] <= '9') ++i;
        return i > point && i == v.size();
    };
    const struct {
        const char* value;
        bool tiny;
    } extremes[] = {{"3.4e38", false},       {"-3.4e38", false}, {"3.4028234e38", false},
                    {"-3.4028234e38", false}, {"1e-38", true},    {"-1e-38", true}};
    for (const auto& extreme : extremes) {
        SCOPED_TRACE(extreme.value);
        std::string text;
        size_t floats = 0;
        for (const std::string& line : lines) {
            const size_t value = line.rfind(' ');
            if (line.compare(0, 2, "P ") == 0 && value != std::string::npos && is_float(line.substr(value + 1))) {
                text += line.substr(0, value + 1) + extreme.value + "\r\n";
                ++floats;
            } else {
                text += line + "\r\n";
            }
        }
        ASSERT_GT(floats, 1000u);
        dir.write("Aircraft/X/far.acf", text);
        const size_t logged = log_text().size();
        // Opened, saved; the save opened and saved, twice.
        std::vector<std::string> saves;
        std::string from = "Aircraft/X/far.acf";
        for (int k = 0; k < 3; ++k) {
            acf_struct& b = acf_slots[1 + k % 2];
            b.acf_path = from;
            ASSERT_EQ(acf_read_write(b, 0), 1);
            b.acf_update_derived();  // as every frame of the editor does
            from = "Aircraft/X/saved" + std::to_string(k) + ".acf";
            b.acf_path = from;
            ASSERT_EQ(acf_read_write(b, 1), 1);
            saves.push_back(dir.read(from));
            EXPECT_EQ(saves.back().find(" inf\r\n"), std::string::npos);
            EXPECT_EQ(saves.back().find(" nan\r\n"), std::string::npos);
        }
        if (!extreme.tiny) {
            EXPECT_EQ(difference(saves[1], saves[0]), "");
        }
        EXPECT_EQ(difference(saves[2], saves[1]), "");
        EXPECT_EQ(damaged_alerts(log_text().substr(logged)), 0u) << log_text().substr(logged, 3000);
    }
}
