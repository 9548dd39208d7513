// Airfoil files: the reader against files made from the file layout, the
// look-ups of the shared airfoil set, the stand-ins of airfoils that cannot
// be read, the airfoils the program ships, and the wing reload.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/aifl.h"
#include "acf/airfoil.h"
#include "acf/flt_struct.h"
#include "base/log.h"
#include "platform/plat.h"
#include "support/test_support.h"
#include "platform/plat_numbers.h"

namespace {

// An airfoil file built line by line from the layout; every part can be
// changed before text() joins it.
struct afl_file {
    // Each part holds one line, or a list of lines, without its line end; text() adds eol, so a
    // test can swap a part and leave the rest of the file valid.
    std::string first = "I";
    std::string version = "900 version";
    std::string magic = "1234";
    std::string params;
    std::string comment = "a test section";
    std::vector<std::string> rows;
    std::vector<std::string> outline;
    std::string eol = "\r\n";

    afl_file()
    {
        // Parameter n is n + 0.25; row r holds c1 = r/1000, c2 = 0.01 + r/10000
        // and c3 = -r/5000; outline point i is (i/100, -i/50).
        for (int n = 1; n <= 30; ++n) params += (n > 1 ? " " : "") + std::to_string(n) + ".25";
        for (int r = 0; r < aifl_rows; ++r) {
            char buf[96];
            // The first column is the angle: row 0 is -180 degrees, row 360 is 0 and row 720 is
            // 180. Four decimals hold the smallest step of any column (0.0001 in c2) without
            // rounding, so the tests can compute the expected values from the row number alone.
            plat::snprintf_c(buf, sizeof buf, "%.1f %.4f %.4f %.4f", -180 + 0.5 * r, r / 1000.0, 0.01 + r / 10000.0,
                             -r / 5000.0);
            rows.push_back(buf);
        }
        for (int i = 0; i < aifl_outline_points; ++i) {
            char buf[64];
            plat::snprintf_c(buf, sizeof buf, "%.2f %.2f", i / 100.0, -i / 50.0);
            outline.push_back(buf);
        }
    }
    // The order of the lines is the file layout itself. Every line is ended, the last one too, and
    // an empty outline simply makes the file stop after the coefficient rows.
    std::string text() const
    {
        std::string t = first + eol + version + eol + magic + eol + params + eol + comment + eol;
        for (const std::string& r : rows) t += r + eol;
        for (const std::string& o : outline) t += o + eol;
        return t;
    }
};

// The airfoil set and the aircraft slots belong to the whole program and outlive a test, so the
// fixture empties the set both before and after each one. The relative paths given to dir.write()
// are the same ones the reader and the look-ups are then asked for.
class Airfoils : public root_folder_test {
protected:
    void SetUp() override
    {
        root_folder_test::SetUp();
        // Alerts are checked through the log text, so no test depends on a message box.
        plat::set_message_box_silent(true);
        empty_the_set();
        // This has to follow empty_the_set(), which clears the slots; the other way round the
        // tests would index acf_slots[0] in an empty list.
        fresh_aircraft_slots();
    }
    void TearDown() override
    {
        empty_the_set();
        root_folder_test::TearDown();
    }
    // Nothing refers to any airfoil without aircraft slots: a purge then
    // empties the set, so no test sees another's records.
    static void empty_the_set()
    {
        // The slots go first because the purge keeps the airfoils that existing wings name.
        // Records still named by an aircraft would survive the call below.
        acf_slots.clear();
        flt_slots.clear();
        // The word "clean" in place of an aircraft path asks for the purge; the airfoil name plays
        // no part then.
        aifl_load_all("clean", "");
    }
    // Counts the alerts whose text has exactly this line. The needle runs from the tag to the line
    // end, so a longer line that merely begins with the same words is not counted. The log grows
    // during a test, so the result is a running total.
    int alerts_logged(const std::string& line1)
    {
        const std::string log = log_text(), needle = "E/SYS: | " + line1 + "\n";
        int n = 0;
        for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) ++n;
        return n;
    }
    // Looks at the whole log so far, so one check at the end of a test covers all the loads before
    // it.
    bool any_alert() { return log_text().find("E/SYS") != std::string::npos; }
    static void expect_stand_in(const aifl_struct& r)
    {
        EXPECT_FLOAT_EQ(r.thickness(), 0.1f);
        for (int i = 0; i < aifl_outline_points; ++i) {
            EXPECT_EQ(r.afl_outline_x[i], aifl_fixed_outline_x[i]) << i;
            EXPECT_EQ(r.afl_outline_y[i], aifl_fixed_outline_y[i]) << i;
        }
        // ASSERT stops at the first bad row instead of reporting hundreds. It returns from this
        // helper only, so the calling test goes on.
        for (int row = 0; row < aifl_rows; ++row)
            ASSERT_TRUE(r.afl_coef1[row] == 0 && r.afl_coef2[row] == 0 && r.afl_coef3[row] == 0) << row;
    }
};

// The shipped files are read from the program's own root folder, set when the tests are built, and
// not from the folder the fixture writes into.
const std::string shipped_root = std::string(FRAMBECK_ROOT_DIR) + "/Airfoils/";

}  // namespace

// ---------------------------------------------------------------- the reader

TEST_F(Airfoils, ReadsEveryFieldFromItsPlaceWithAnyLineEnd)
{
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        afl_file f;
        f.eol = eol;
        dir.write("Airfoils/t.afl", f.text());
        // A fresh zeroed record for each line end, so values from the pass before cannot hide a
        // line that was not read.
        aifl_struct r{};
        ASSERT_EQ(aifl_read(r, "Airfoils/t.afl"), 1);
        EXPECT_EQ(r.afl_path, "Airfoils/t.afl");
        // Parameters are numbered from 1 and the arrays from 0: parameter 7 is afl_header[6], 8 is
        // afl_params1[0], 18 is afl_params2[0] and 30 is afl_params2[12].
        for (int n = 1; n <= 7; ++n) EXPECT_FLOAT_EQ(r.afl_header[n - 1], n + 0.25f);
        for (int n = 8; n <= 14; ++n) EXPECT_FLOAT_EQ(r.afl_params1[n - 8], n + 0.25f);
        for (int n = 18; n <= 30; ++n) EXPECT_FLOAT_EQ(r.afl_params2[n - 18], n + 0.25f);
        // Both ends and the middle, where a row skipped or read twice would show. Row 720, for
        // example, must give 0.72, 0.082 and -0.144.
        for (int row : {0, 1, 360, 719, 720}) {
            EXPECT_FLOAT_EQ(r.afl_coef1[row], row / 1000.0f) << row;
            EXPECT_FLOAT_EQ(r.afl_coef2[row], 0.01f + row / 10000.0f) << row;
            EXPECT_FLOAT_EQ(r.afl_coef3[row], -row / 5000.0f) << row;
        }
        // The outline starts right after the last coefficient row, so these values also show that
        // the reader took exactly aifl_rows lines before it.
        for (int i = 0; i < aifl_outline_points; ++i) {
            EXPECT_FLOAT_EQ(r.afl_outline_x[i], i / 100.0f);
            EXPECT_FLOAT_EQ(r.afl_outline_y[i], -i / 50.0f);
        }
        EXPECT_FALSE(any_alert());
    }
}

TEST_F(Airfoils, AShortParameterLineReadsZerosAndTheNextLineIsTheIgnoredOne)
{
    afl_file f;
    // Three numbers where a full line has thirty: they fill parameters 1 to 3, and 4 to 30 must
    // come out as zero.
    f.params = "1 0.15 3";
    f.comment = "99 99 99 99";  // would be a coefficient row if taken as one
    dir.write("Airfoils/short.afl", f.text());
    aifl_struct r{};
    ASSERT_EQ(aifl_read(r, "Airfoils/short.afl"), 1);
    EXPECT_FLOAT_EQ(r.afl_header[1], 0.15f);
    EXPECT_FLOAT_EQ(r.afl_header[2], 3.0f);
    // Parameter 4 would be 99 if the reader went on to the next line to fill the gap.
    EXPECT_EQ(r.afl_header[3], 0.0f);
    EXPECT_EQ(r.afl_params2[12], 0.0f);
    // Row 0 holds 0 and row 1 holds 0.001. A 99 here would mean the ignored line was taken as a
    // row, and 0.001 in row 0 that one line too many was skipped.
    EXPECT_FLOAT_EQ(r.afl_coef1[0], 0.0f);
    EXPECT_FLOAT_EQ(r.afl_coef1[1], 0.001f);
}

TEST_F(Airfoils, AVersion700FileGetsTheFixedOutline)
{
    afl_file f;
    f.version = "700 version";
    // A version 700 file is accepted without outline lines, so it ends after the coefficient rows.
    f.outline.clear();
    dir.write("Airfoils/old.afl", f.text());
    aifl_struct r{};
    ASSERT_EQ(aifl_read(r, "Airfoils/old.afl"), 1);
    // The numbers are spelled out instead of taken from aifl_fixed_outline_x and
    // aifl_fixed_outline_y, so a changed value in the outline the reader fills in fails here.
    const float x[14] = {-0.25f, -0.22f, -0.15f, 0, 0.2f, 0.75f, 0.75f, 0.75f, 0.75f, 0.2f, 0, -0.15f, -0.22f, -0.25f};
    const float y[14] = {0, 0.2f, 0.4f, 0.5f, 0.5f, 0, 0, 0, 0, -0.5f, -0.5f, -0.4f, -0.2f, 0};
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(r.afl_outline_x[i], x[i]) << i;
        EXPECT_EQ(r.afl_outline_y[i], y[i]) << i;
    }
    // The last y is negative zero. It compares equal to 0 in the loop above, so the sign needs its
    // own check.
    EXPECT_TRUE(std::signbit(r.afl_outline_y[13]));
    // The last row still comes from the file: 0.01 + 720/10000 = 0.082.
    EXPECT_FLOAT_EQ(r.afl_coef2[720], 0.01f + 0.072f);
}

TEST_F(Airfoils, BadValuesGiveBothAlertsOnceEachNanFirstAndStayAsRead)
{
    afl_file f;
    // Row 10 is -180 + 10 * 0.5 = -175 degrees. Forty-five nines are about 1e45, far above the
    // largest float of about 3.4e38, so the value becomes infinity.
    f.rows[10] = "-175 " + std::string(45, '9') + " 0.01 0";  // too large for a float
    f.rows[11] = "-174.5 0 -0.02 0";
    f.rows[12] = "-174 0 -0.03 0";
    dir.write("Airfoils/bad.afl", f.text());
    aifl_struct r{};
    // Bad values do not make the read fail: it still returns 1, and the record keeps them
    // unchanged.
    ASSERT_EQ(aifl_read(r, "Airfoils/bad.afl"), 1);
    EXPECT_TRUE(std::isinf(r.afl_coef1[10]));
    EXPECT_FLOAT_EQ(r.afl_coef2[12], -0.03f);
    // Infinity is reported under the NAN wording too.
    EXPECT_EQ(alerts_logged("I have found a NAN value for this aifoil:"), 1);
    // Rows 11 and 12 both have negative drag, yet the file gets a single alert for it.
    EXPECT_EQ(alerts_logged("I have found a NEGATIVE DRAG for this aifoil:"), 1);
    const std::string log = log_text();
    // Both texts are known to be in the log from the counts above, so this compares two real
    // positions.
    EXPECT_LT(log.find("NAN value"), log.find("NEGATIVE DRAG"));
    EXPECT_NE(log.find("E/SYS: | Airfoils/bad.afl\n"), std::string::npos);
    EXPECT_NE(log.find("E/SYS: | Throw it away or fix it in Wingrove!\n"), std::string::npos);
    EXPECT_NE(log.find("E/SYS: | (aifl:94)\n"), std::string::npos);
    EXPECT_NE(log.find("E/SYS: | (aifl:95)\n"), std::string::npos);
}

// ---------------------------------------------------------------- the set

TEST_F(Airfoils, TheAircraftsOwnFolderComesBeforeTheRootFolder)
{
    afl_file own, shared;
    // The second parameter is the thickness, so 0.3 or 0.2 tells which of the two files was read.
    own.params = "0 0.3";
    shared.params = "0 0.2";
    dir.write("Aircraft/A/airfoils/wing.afl", own.text());
    dir.write("Airfoils/wing.afl", shared.text());

    // Aircraft A has the file in its own folder. Aircraft B has none, so its look-up falls through
    // to the root folder.
    aifl_struct* a = aifl_load_all("Aircraft/A/a.acf", "wing.afl");
    aifl_struct* b = aifl_load_all("Aircraft/B/b.acf", "wing.afl");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->afl_path, "Aircraft/A/airfoils/wing.afl");
    EXPECT_FLOAT_EQ(a->thickness(), 0.3f);
    EXPECT_EQ(b->afl_path, "Airfoils/wing.afl");
    EXPECT_FLOAT_EQ(b->thickness(), 0.2f);
    // The same name from the same place is the same record, read once.
    EXPECT_EQ(aifl_load_all("Aircraft/A/other.acf", "wing.afl"), a);
    // Three loads, two records: the set goes by the path found, and the third load led to A's file
    // again.
    EXPECT_EQ(aifl_set_size(), 2);

    // A new aircraft (no folder) looks in "airfoils/" under the root first
    // (which finds "Airfoils/" on disk when no "airfoils/" is there).
    std::string first, second;
    aifl_candidates("Untitled.acf", "wing.afl", first, second);
    EXPECT_EQ(first, "airfoils/wing.afl");
    EXPECT_EQ(second, "Airfoils/wing.afl");
    bool found = false;
    // The path comes back in the spelling that was tried, not in the one on disk.
    EXPECT_EQ(aifl_find("Untitled.acf", "wing.afl", &found), "airfoils/wing.afl");
    EXPECT_TRUE(found);
    EXPECT_FALSE(any_alert());
}

TEST_F(Airfoils, TwoSpellingsOfOneFileAreTwoRecords)
{
    dir.write("Airfoils/Foil.afl", afl_file().text());
    aifl_struct* a = aifl_load_all("Aircraft/T/t.acf", "Foil.afl");
    // Finding the file ignores upper and lower case, but the set compares paths exactly. The one
    // file on disk is therefore read a second time and kept under the second spelling.
    aifl_struct* b = aifl_load_all("Aircraft/T/t.acf", "FOIL.afl");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->afl_path, "Airfoils/FOIL.afl");
    EXPECT_FLOAT_EQ(b->thickness(), 2.25f);  // found, and read
    EXPECT_FALSE(any_alert());
}

TEST_F(Airfoils, AnAirfoilThatCannotBeReadIsReportedOnceAndStandsIn)
{
    // Each file is valid except for one line, so the alert it causes can only come from that line.
    afl_file old_version, bad_magic;
    old_version.version = "800 version";
    bad_magic.magic = "1235";
    dir.write("Airfoils/old.afl", old_version.text());
    dir.write("Airfoils/magic.afl", bad_magic.text());
    dir.write("Airfoils/x.afl", "");

    const char* const not_found = "An airfoil file could not be found! The airfoil paths I checked are listed below!";
    struct {
        const char* name;
        const char* line1;
        // A running total over the cases, so their order matters: the second not-found case
        // expects 2, and the long name after the loop brings it to 3.
        int alerts;  // of that first line so far
        std::vector<std::string> lines;
        const char* key;
    } cases[] = {
        {"Missing.afl", not_found, 1,
         {"Aircraft/C/airfoils/Missing.afl", "Airfoils/Missing.afl", "Get that foil in place if you want to fly!",
          "(aifl:112)"},
         "Airfoils/Missing.afl"},
        {"../Airfoils/x.afl", not_found, 2, {"Airfoils/../Airfoils/x.afl"}, "Airfoils/../Airfoils/x.afl"},
        {"old.afl", "An airfoil file is too old or corrupted! The airfoil path I checked is listed below!", 1,
         {"Airfoils/old.afl", "Get that foil updated if you want to fly!", "(aifl:166)"},
         "Airfoils/old.afl"},
        {"magic.afl", "This does not appear to be a valid Airfoil for Wingrove!", 1,
         {"Airfoils/magic.afl", "(aifl:18)"},
         "Airfoils/magic.afl"},
    };
    for (auto& c : cases) {
        aifl_struct* r = aifl_load_all("Aircraft/C/c.acf", c.name);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->afl_path, c.key);
        expect_stand_in(*r);
        // Asked again: the same stand-in, and no second alert.
        EXPECT_EQ(aifl_load_all("Aircraft/C/c.acf", c.name), r);
        EXPECT_EQ(alerts_logged(c.line1), c.alerts) << c.name;
        for (const std::string& line : c.lines)
            EXPECT_NE(log_text().find("E/SYS: | " + line + "\n"), std::string::npos) << line;
    }

    // The wrong magic number keeps its first line and names the file on the
    // second, the two others empty.
    const std::string magic_block = "E/SYS: | This does not appear to be a valid Airfoil for Wingrove!\n";
    const size_t at = log_text().find(magic_block);
    ASSERT_NE(at, std::string::npos);
    std::vector<std::string> next;  // the block's next four lines, without their time stamps
    // There is no step in the loop header: from moves past each line end in the body until four
    // lines are collected.
    for (size_t from = at + magic_block.size(); next.size() < 4;) {
        const size_t end = log_text().find('\n', from);
        // Without this stop, a log that ends early would give npos, and npos + 1 wraps to 0, which
        // would send the search back to the start of the log.
        ASSERT_NE(end, std::string::npos);
        const std::string line = log_text().substr(from, end - from);
        const size_t tag = line.find("E/SYS: ");
        // Everything before the tag is dropped. A line without the tag is kept whole, so it shows
        // up in the comparison below.
        next.push_back(tag == std::string::npos ? line : line.substr(tag));
        from = end + 1;
    }
    EXPECT_EQ(next, (std::vector<std::string>{"E/SYS: | Airfoils/magic.afl", "E/SYS: | ", "E/SYS: | ",
                                              "E/SYS: | (aifl:18)"}));

    // A name of 500 characters or more counts as missing.
    const std::string long_name(500, 'a');
    aifl_struct* r = aifl_load_all("Aircraft/C/c.acf", long_name);
    ASSERT_NE(r, nullptr);
    expect_stand_in(*r);
    EXPECT_EQ(alerts_logged(not_found), 3);
}

TEST_F(Airfoils, CleanKeepsOnlyWhatAWingOfTheEditedAircraftNames)
{
    for (const char* n : {"a.afl", "b.afl", "c.afl"}) dir.write(std::string("Airfoils/") + n, afl_file().text());
    acf_struct& acf = acf_slots[0];
    acf.acf_path = "Aircraft/T/t.acf";
    // No part exists and there are no propellers, so at first no wing counts as naming an airfoil.
    for (acf_part& p : acf._part) p._part_specs_eq = 0;
    acf._num_prop = 0;
    aifl_load_all(acf.acf_path, "a.afl");
    aifl_load_all(acf.acf_path, "b.afl");
    aifl_load_all(acf.acf_path, "c.afl");
    ASSERT_EQ(aifl_set_size(), 3);

    acf._part[20]._part_specs_eq = 1;
    // Only the name is set, not the record pointer: the purge goes by names. One slot of one
    // existing part is enough to keep b.afl.
    acf._wing[20].afl_slot(2).name = "b.afl";
    EXPECT_EQ(aifl_load_all("clean", "anything"), nullptr);
    EXPECT_EQ(aifl_set_size(), 1);
    EXPECT_EQ(aifl_load_all(acf.acf_path, "b.afl")->afl_path, "Airfoils/b.afl");

    // "Clean" is not the word: that is an aircraft path.
    aifl_load_all("Clean", "a.afl");
    // The record of b.afl that the purge kept, plus a.afl.
    EXPECT_EQ(aifl_set_size(), 2);
    // The wing still names b.afl, but a part that does not exist protects nothing, so the next
    // purge removes it too.
    acf._part[20]._part_specs_eq = 0;
    aifl_load_all("clean", "");
    EXPECT_EQ(aifl_set_size(), 0);
}

// ---------------------------------------------------------------- the wings

TEST_F(Airfoils, WingsGetTheirAirfoilsOncePerAircraftPath)
{
    dir.write("Airfoils/p.afl", afl_file().text());
    dir.write("Airfoils/w.afl", afl_file().text());
    dir.write("Airfoils/w2.afl", afl_file().text());
    acf_struct& acf = acf_slots[0];
    acf.acf_path = "Aircraft/T/t.acf";
    for (acf_part& p : acf._part) p._part_specs_eq = 0;
    // Every slot of every wing gets a name, so a null record after the reload means the wing was
    // passed over, not that it had nothing to load.
    for (acf_wing& w : acf._wing)
        for (int k = 0; k < 4; ++k) w.afl_slot(k) = aifl_ref{"w.afl", nullptr};
    // Wings 0 and 1 are then the propellers that exist, and they load although their part bytes
    // are 0.
    acf._num_prop = 2;
    for (int k = 0; k < 4; ++k) acf._wing[1].afl_slot(k).name = "p.afl";
    acf._part[8]._part_specs_eq = 1;
    acf._part[2]._part_specs_eq = 1;  // a propeller counts by the number of propellers, not this byte

    reload_part_airfoils(acf, 1);
    EXPECT_EQ(acf._wing[0].afl_slot(0).afl->afl_path, "Airfoils/w.afl");
    EXPECT_EQ(acf._wing[1].afl_slot(3).afl->afl_path, "Airfoils/p.afl");
    // Wing 2 is a propeller beyond the two that count, so its part byte of 1 does not get it
    // loaded.
    EXPECT_EQ(acf._wing[2].afl_slot(0).afl, nullptr);
    for (int k = 0; k < 4; ++k) EXPECT_NE(acf._wing[8].afl_slot(k).afl, nullptr);
    EXPECT_EQ(acf._wing[9].afl_slot(0).afl, nullptr);

    // Same path, no force: a loaded slot is not loaded again; a part that
    // comes into existence is.
    acf._wing[8].afl_slot(0).name = "w2.afl";
    acf._part[9]._part_specs_eq = 1;
    reload_part_airfoils(acf, 0);
    // The slot now names w2.afl but still holds w.afl: without force a filled slot is left alone,
    // even after its name has changed.
    EXPECT_EQ(acf._wing[8].afl_slot(0).afl->afl_path, "Airfoils/w.afl");
    EXPECT_NE(acf._wing[9].afl_slot(0).afl, nullptr);
    // Forced, or under another path: everything again.
    reload_part_airfoils(acf, 1);
    EXPECT_EQ(acf._wing[8].afl_slot(0).afl->afl_path, "Airfoils/w2.afl");
    acf._wing[8].afl_slot(1).name = "w2.afl";
    // A path other than that of the last reload works like force, so the changed name in slot 1 is
    // picked up although 0 is passed.
    acf.acf_path = "Aircraft/U/u.acf";
    reload_part_airfoils(acf, 0);
    EXPECT_EQ(acf._wing[8].afl_slot(1).afl->afl_path, "Airfoils/w2.afl");
    EXPECT_FALSE(any_alert());
}

// Slots that name the same airfoil share its record; each slot holds what
// loading its own name gives, whether the file is the aircraft's, the root
// folder's or missing (reported once).
TEST_F(Airfoils, EachSlotHoldsTheRecordOfItsName)
{
    dir.write("Airfoils/a.afl", afl_file().text());
    dir.write("Airfoils/b.afl", afl_file().text());
    dir.write("Aircraft/T/airfoils/b.afl", afl_file().text());
    acf_struct& acf = acf_slots[0];
    acf.acf_path = "Aircraft/T/t.acf";
    acf._num_prop = 2;
    for (acf_part& p : acf._part) p._part_specs_eq = 0;
    const int parts[] = {8, 9, 16, 30};
    for (int p : parts) acf._part[p]._part_specs_eq = 1;
    const char* names[] = {"a.afl", "b.afl", "gone.afl"};
    // n runs on across the wings. With four slots and three names the pattern shifts by one from
    // wing to wing: wing 0 gets a, b, gone, a and wing 1 gets b, gone, a, b.
    int n = 0;
    for (acf_wing& w : acf._wing)
        for (int k = 0; k < 4; ++k) w.afl_slot(k) = aifl_ref{names[n++ % 3], nullptr};

    reload_part_airfoils(acf, 1);
    // The wings that must be loaded: the two propellers, which count through _num_prop, and the
    // parts switched on above.
    std::vector<int> wings = {0, 1};
    wings.insert(wings.end(), std::begin(parts), std::end(parts));
    for (int i : wings)
        for (int k = 0; k < 4; ++k) {
            const aifl_ref& ref = acf._wing[i].afl_slot(k);
            ASSERT_NE(ref.afl, nullptr) << i << "," << k;
            EXPECT_EQ(ref.afl, aifl_load_all(acf.acf_path, ref.name)) << i << "," << k;
        }
    EXPECT_EQ(acf._wing[0].afl_slot(1).afl->afl_path, "Aircraft/T/airfoils/b.afl");
    EXPECT_EQ(acf._wing[0].afl_slot(0).afl->afl_path, "Airfoils/a.afl");
    // Seven of the 24 loaded slots name gone.afl, and the loop above asked for it again, yet it is
    // reported once.
    EXPECT_EQ(alerts_logged("An airfoil file could not be found! The airfoil paths I checked are listed below!"), 1);
}

// ---------------------------------------------------------------- shipped files

TEST_F(Airfoils, TheShippedAirfoilsReadCleanAndHonestly)
{
    struct {
        const char* name;
        float thickness;
    } files[] = {{"Clark-Y (good propeller).afl", 0.117f},
                 {"NACA 2412 (popular).afl", 0.12f},
                 {"NACA 0009 (symmetrical).afl", 0.09f}};
    // In the order of files: r[0] is Clark-Y, r[1] NACA 2412 and r[2] NACA 0009. The checks after
    // the loop rely on this.
    aifl_struct r[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::string path = std::string(shipped_root) + files[i].name;
        const std::string bytes = read_file(path);
        // The first three lines with their line ends are 3 + 13 + 6 = 22 characters.
        ASSERT_EQ(bytes.compare(0, 22, "I\r\n900 version\r\n1234\r\n"), 0) << files[i].name;
        EXPECT_GT(bytes.size(), 20000u);
        EXPECT_LT(bytes.size(), 40000u);
        ASSERT_EQ(aifl_read(r[i], path), 1) << files[i].name;
        EXPECT_FLOAT_EQ(r[i].thickness(), files[i].thickness);
        for (int row = 0; row < aifl_rows; ++row) {
            ASSERT_TRUE(std::isfinite(r[i].afl_coef1[row]) && std::isfinite(r[i].afl_coef3[row])) << row;
            // Stricter than the reader's alert, which is about negative drag: zero is refused here
            // as well.
            ASSERT_GT(r[i].afl_coef2[row], 0) << files[i].name << " row " << row;
        }
        // Broadside to the flow an airfoil acts much like a flat plate, whose drag coefficient is
        // about 2.
        for (int row : {180, 540}) {  // -90 and +90 degrees
            EXPECT_GE(r[i].afl_coef2[row], 1.8f);
            EXPECT_LE(r[i].afl_coef2[row], 2.1f);
        }
        // The limits are the extremes of the fixed outline: x from -0.25 to 0.75, y from -0.5 to
        // 0.5.
        for (int p = 0; p < aifl_outline_points; ++p) {
            EXPECT_GE(r[i].afl_outline_x[p], -0.25f);
            EXPECT_LE(r[i].afl_outline_x[p], 0.75f);
            EXPECT_GE(r[i].afl_outline_y[p], -0.5f);
            EXPECT_LE(r[i].afl_outline_y[p], 0.5f);
        }
    }
    EXPECT_FALSE(any_alert());

    // Row 360 is 0 degrees.  NACA 0009: no lift at 0, lift odd and drag even.
    const aifl_struct& sym = r[2];
    EXPECT_EQ(sym.afl_coef1[360], 0.0f);
    // d counts rows of half a degree, so d = 360 compares row 720 with row 0, which is 180 with
    // -180 degrees. The equality is exact, so both halves of the file must hold the same digits.
    for (int d = 1; d <= 360; ++d) {
        ASSERT_EQ(sym.afl_coef1[360 + d], -sym.afl_coef1[360 - d]) << d;
        ASSERT_EQ(sym.afl_coef2[360 + d], sym.afl_coef2[360 - d]) << d;
    }
    // NACA 2412: lift zero at -2.08 degrees, slope 2 pi per radian.
    const aifl_struct& cambered = r[1];
    // Finds the last row at or below zero lift before the sign changes, between -5 and -0.5
    // degrees. The search starts at 350, so 0 can stand for "not found".
    int below = 0;
    for (int row = 350; row < 360; ++row)
        if (cambered.afl_coef1[row] <= 0 && cambered.afl_coef1[row + 1] > 0) below = row;
    ASSERT_NE(below, 0);
    const float c0 = cambered.afl_coef1[below], c1 = cambered.afl_coef1[below + 1];
    // Straight-line interpolation between two rows. A crossing at -2.08 lies between row 355
    // (-2.5) and row 356 (-2.0): -2.5 + 0.5 * 0.84 = -2.08. As c0 <= 0 < c1, the divisor is never
    // zero.
    const float zero_lift = -180 + 0.5f * below + 0.5f * (-c0 / (c1 - c0));
    EXPECT_NEAR(zero_lift, -2.08f, 0.1f);
    // Rows 352 and 364 are -4 and +2 degrees, so the difference spans 6 degrees, turned into
    // radians here. The result may be 5 percent off.
    const float slope = (cambered.afl_coef1[364] - cambered.afl_coef1[352]) / (6 * 3.14159265f / 180);
    EXPECT_NEAR(slope, 2 * 3.14159265f, 0.05f * 2 * 3.14159265f);
    // Clark-Y: a flat bottom, lower-surface points 10 to 13 at -0.5.
    for (int p = 9; p <= 12; ++p) EXPECT_FLOAT_EQ(r[0].afl_outline_y[p], -0.5f) << p;
}
