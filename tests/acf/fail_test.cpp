/*
 * Checks the failure tables and the names made from them: keys, display names, their key forms,
 * the electrical items, the old-id table and the annunciator names. Expected values come from
 * tab-separated data files or stand in the tests themselves. The fixture makes fresh aircraft
 * slots before each of its tests, because gear names and the electrical items depend on slot 0,
 * which some tests change. The translation test loads a language and must reset it again, and the
 * last test needs a child process because the alert it provokes ends the program.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/fail.h"
#include "acf/flt_struct.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/localisation.h"
#include "base/log.h"
#include "support/test_support.h"

namespace {

struct row {
    int index;
    std::string key, name;
};

// Lines of index, key and name separated by tabs.
std::vector<row> read_rows(const char* file, bool with_key)
{
    // A file that cannot be opened gives no rows rather than an error here, so callers assert the
    // row count before they loop.
    std::ifstream in(std::string(FRAMBECK_TEST_DATA) + "/" + file);
    std::vector<row> rows;
    std::string line;
    while (std::getline(in, line)) {
        size_t t1 = line.find('\t');
        // Without a key column t2 equals t1, so the name starts after the first tab in both
        // layouts. For index 30 with key rel_bus0, t1 is 2 and t2 is 11, which makes the key the 8
        // characters from position 3.
        size_t t2 = with_key ? line.find('\t', t1 + 1) : t1;
        row r;
        r.index = std::stoi(line.substr(0, t1));
        if (with_key) r.key = line.substr(t1 + 1, t2 - t1 - 1);
        r.name = line.substr(t2 + 1);
        rows.push_back(r);
    }
    return rows;
}

// Restates the expected rule independently of the tested code. One underscore replaces one
// character, so the length is kept and a colon followed by a space gives two underscores.
std::string key_form(std::string s)
{
    for (char& c : s)
        if (c == ' ' || c == ':' || c == '/' || c == '\\') c = '_';
    return s;
}

// The 20 slots as start-up makes them, in a root folder of its own.
class FailNames : public root_folder_test {
protected:
    void SetUp() override
    {
        root_folder_test::SetUp();
        fresh_aircraft_slots();
    }
};

}  // namespace

TEST_F(FailNames, EveryIndexHasTheTabledKeyAndName)
{
    std::vector<row> rows = read_rows("failures.txt", true);
    ASSERT_EQ(rows.size(), 533u);
    for (const row& r : rows) {
        SCOPED_TRACE(r.index);
        // An assertion that ends the test, because the next line would build a string from a null
        // pointer.
        ASSERT_NE(fail_key_table[r.index], nullptr);
        EXPECT_EQ(fail_key_table[r.index], r.key);
        EXPECT_EQ(fail_name(r.index), r.name);
        EXPECT_EQ(fail_key_name(r.index), key_form(r.name));
    }
    // The entry after index 532 is null and closes the table.
    EXPECT_EQ(fail_key_table[533], nullptr);
}

TEST_F(FailNames, KeysAreUniqueAndBeginRel)
{
    std::set<std::string> seen;
    for (int i = 0; i < fail_count; ++i) {
        std::string k = fail_key_table[i];
        EXPECT_EQ(k.compare(0, 4, "rel_"), 0) << k;
        // insert reports false in second when the key is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(seen.insert(k).second) << k;
    }
}

TEST_F(FailNames, SpecialCases)
{
    EXPECT_EQ(fail_key_name(30), "electrical_bus_#1");
    // Negative indices still get a name, unlike an index above 532, which is fatal.
    EXPECT_EQ(fail_name(-1), "VASI/PAPI lights");
    EXPECT_EQ(fail_name(-100), "VASI/PAPI lights");
    // The lock number is the index minus 470, so 471 gives #1 and 478 gives #8.
    EXPECT_EQ(fail_name(471), "reverser-lock #1");
    EXPECT_EQ(fail_name(478), "reverser-lock #8");
    // The two leading spaces belong to the name and turn into two underscores in the key form.
    EXPECT_EQ(fail_name(343), "  hung start (weak starter) #1");
    EXPECT_EQ(fail_key_name(343), "__hung_start_(weak_starter)_#1");
    EXPECT_EQ(fail_key_name(0), "VASI_PAPI_lights");
    EXPECT_EQ(fail_key_name(124), "lites__nav");
    EXPECT_EQ(fail_name(527), "ice: brake heat");
    EXPECT_EQ(fail_name(528), "brown-out");
    // The engine argument counts from 0 and the number in the name from 1.
    EXPECT_EQ(fail_engine_name("x", 0), "x #1");
    EXPECT_EQ(fail_engine_name("starter", 7), "starter #8");
}

TEST_F(FailNames, GearNamesFollowTheGearOfSlotZero)
{
    // Steering above 0.01 makes the gear a tailwheel or nosewheel by the sign of z, and a z inside
    // the band leaves the plain name even with x at 5. Without steering the sign of x picks right
    // or left, and an x of 0.01 is still too small to count.
    struct gear_case {
        float steer, x, z;
        const char* position;
    } cases[] = {
        {0.02f, 0, 0.02f, "tailwheel"},
        {0.02f, 0, -0.02f, "nosewheel"},
        {0.02f, 5, 0.005f, "landing gear"},  // steering, z within the band
        {0.01f, 0.02f, 3, "right main gear"},  // 0.01 is not above 0.01
        {0, -0.02f, 0, "left main gear"},
        {0, 0.01f, 0, "landing gear"},
        {0, 0, 0, "landing gear"},
    };
    for (const gear_case& c : cases) {
        SCOPED_TRACE(c.position);
        acf_gear& g = acf_slots[0]._gear[3];
        g._steerdeg_lospeed = c.steer;
        g._gear_x = c.x;
        g._gear_z = c.z;
        EXPECT_EQ(fail_name(93), std::string(c.position) + " actuator (cannot be over-ridden)");
        EXPECT_EQ(fail_name(103), std::string(c.position) + " tire");
    }
    // Another slot's gear does not matter.
    acf_slots[0]._gear[3] = acf_gear();
    acf_slots[4]._gear[3]._gear_x = 9;
    EXPECT_EQ(fail_name(93), "landing gear actuator (cannot be over-ridden)");
}

TEST_F(FailNames, ElectricalItems)
{
    // The indices that are electrical whatever the number of engines.
    std::set<int> always;
    for (int i = 30; i <= 38; ++i) always.insert(i);
    for (int i = 51; i <= 54; ++i) always.insert(i);
    for (int i = 56; i <= 62; ++i) always.insert(i);
    for (int i : {66, 67, 74, 75, 76, 80, 81, 88, 110, 112, 115, 116, 117, 120, 205, 525, 526, 527}) always.insert(i);
    for (int i = 124; i <= 131; ++i) always.insert(i);
    for (int i = 151; i <= 167; ++i) always.insert(i);
    for (int i = 198; i <= 202; ++i) always.insert(i);
    // Catches a repeated or dropped number in the lists above: 9 + 4 + 7 + 18 + 8 + 17 + 5 = 68.
    ASSERT_EQ(always.size(), 68u);

    acf_slots[0]._num_engn = 0;
    // With no engines the answer must match the set exactly. The range runs past both ends of the
    // table, where the answer must be false and not a fatal alert.
    for (int i = -5; i < 540; ++i) EXPECT_EQ(fail_is_elec_item(i), always.count(i) == 1) << i;

    acf_slots[0]._num_engn = 2;
    acf_slots[7]._num_engn = 8;  // only slot 0 counts
    // The engine items come in runs of eight, one for each engine. With two engines 287 and 288
    // count, and 289 to 294 do not.
    for (int e = 0; e < 8; ++e) {
        EXPECT_EQ(fail_is_elec_item(287 + e), e < 2) << e;
        EXPECT_EQ(fail_is_elec_item(327 + e), e < 2) << e;
        EXPECT_EQ(fail_is_elec_item_cb(327 + e), e < 2) << e;
    }
    EXPECT_FALSE(fail_is_elec_item(295));
    EXPECT_FALSE(fail_is_elec_item(335));
}

TEST_F(FailNames, OldIds)
{
    int n = 0;
    while (fail_old_id_table[n].old_id) ++n;
    // 135 pairs for ids 0 to 134, 95 for 135 to 229, and 2 more make 232.
    EXPECT_EQ(n, 232);
    EXPECT_EQ(fail_old_id_table[232].key, nullptr);

    // Old ids are text, so they are compared as strings. An id that is not in the table gives an
    // empty string.
    auto key_of = [](const char* id) -> std::string {
        for (int i = 0; fail_old_id_table[i].old_id; ++i)
            if (std::string(fail_old_id_table[i].old_id) == id) return fail_old_id_table[i].key;
        return "";
    };
    EXPECT_EQ(key_of("0"), "rel_vasi");
    EXPECT_EQ(key_of("30"), "rel_bus0");
    EXPECT_EQ(key_of("134"), "rel_bleed_air_apu");
    EXPECT_EQ(key_of("135"), "rel_depres_slow");
    EXPECT_EQ(key_of("229"), "rel_bat1_hi");
    EXPECT_EQ(key_of("230"), "");
    EXPECT_EQ(key_of("492"), "rel_gen_esys");
    EXPECT_EQ(key_of("493"), "rel_gen_avio");
    for (int i = 0; i < 232; ++i) EXPECT_STRNE(fail_old_id_table[i].key, "rel_jett_load");
    // Pairs run in order: 0..134, 135..229, 492, 493.
    EXPECT_STREQ(fail_old_id_table[135].old_id, "135");
    EXPECT_STREQ(fail_old_id_table[230].old_id, "492");
}

TEST_F(FailNames, AnnunciatorNames)
{
    std::vector<row> rows = read_rows("annunciators.txt", false);
    ASSERT_EQ(rows.size(), 55u);
    // Indices the file does not list stay empty here, so the loop also checks that they have no
    // name.
    std::vector<std::string> expected(183);
    for (const row& r : rows) expected[r.index] = r.name;
    for (int i = 0; i < 183; ++i) EXPECT_EQ(annun_name(i), expected[i]) << i;
    EXPECT_EQ(annun_name(-1), "");
    EXPECT_EQ(annun_name(183), "");
    EXPECT_EQ(annun_name(22), "");
    EXPECT_EQ(annun_name(29), "oil press lo");
}

// Names come from the translated source texts, and keys are made from the
// translated names.
TEST_F(FailNames, NamesAreTranslated)
{
    localisation_reset_for_tests();
    dir.write("Resources/text/German.txt",
              "I\r\n900 version\r\nTRANSLATION\r\n"
              "STRING electrical bus #1====Elektrischer Bus #1\r\n"
              "STRING reverser-lock====Umkehrsperre\r\n"
              "STRING landing gear====Fahrwerk\r\n"
              "STRING tire====Reifen\r\n"
              "STRING LEFT WING 1====LINKER FLUEGEL 1\r\n"
              "STRING rel_bus0_plugin====Bus 1 (Plugin)\r\n"
              "STRING master caution====Hauptwarnung\r\n");
    load_language(2);
    EXPECT_EQ(fail_name(30), "Elektrischer Bus #1");
    EXPECT_EQ(fail_key_name(30), "Elektrischer_Bus_#1");
    // Only bus #1 has an entry in the file, so bus #2 keeps its source text.
    EXPECT_EQ(fail_name(31), "electrical bus #2");
    // The text is translated without its number, which is added afterwards. Gear names likewise
    // join two separately translated parts.
    EXPECT_EQ(fail_name(472), "Umkehrsperre #2");
    EXPECT_EQ(fail_name(100), "Fahrwerk Reifen");
    EXPECT_EQ(fail_name(487), "LINKER FLUEGEL 1");
    EXPECT_EQ(fail_name(529), "Bus 1 (Plugin)");
    EXPECT_EQ(annun_name(0), "Hauptwarnung");
    EXPECT_EQ(fail_key_table[30], std::string("rel_bus0"));  // keys never change
    // Without this the German texts would still be loaded for later tests in the same process.
    localisation_reset_for_tests();
}

TEST(FailNamesDeath, IndexAbove532IsFatal)
{
    // The child logs the alert to its standard error, which the parent
    // reads, and ends as a fatal alert does in test mode.
    for (int index : {533, 600}) {
        // The pattern accepts the message and the place in either order, with other text or lines
        // between them. The log is opened inside the statement, so only the child writes to its
        // standard error.
        EXPECT_EXIT(
            {
                log_stream.open("/dev/stderr", std::ios::binary);
                cmdline_parse("--fps_test");
                fail_key_name(index);
            },
            ::testing::ExitedWithCode(1),
            "(Unknown failure type!(.|\n)*fail:468|fail:468(.|\n)*Unknown failure type!)");
    }
}
