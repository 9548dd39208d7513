/*
 * Checks the text part_name gives for a part index, first with the built-in English names and then
 * through a loaded translation. The loaded language outlives a test, so the fixture resets it
 * before and after.
 */
#include <gtest/gtest.h>

#include "acf/part_name.h"
#include "base/cmdline.h"
#include "base/localisation.h"
#include "support/test_support.h"

namespace {

TEST(PartName, FixedTable)
{
    // Wings alternate left and right from 8, so 15 is the right one of pair (15 - 8) / 2 + 1 = 4.
    // Indices outside 0 to 94 give an empty name.
    const struct {
        int index;
        const char* name;
    } rows[] = {
        {0, "PROPELLER 1"},  {7, "PROPELLER 8"},   {8, "LEFT WING 1"},  {9, "RIGT WING 1"},  {15, "RIGT WING 4"},
        {16, "LEFT H STAB"}, {17, "RIGT H STAB"},  {18, "VERT STAB 1"}, {19, "VERT STAB 2"}, {20, "MISC WING 1"},
        {39, "MISC WING 20"}, {40, "ENG PYLN 1a"}, {47, "ENG PYLN 8a"}, {48, "ENG PYLN 1b"}, {55, "ENG PYLN 8b"},
        {56, "FUSELAGE"},    {57, "MISC BODY 1"},  {76, "MISC BODY 20"}, {77, "NACELLE 1"},  {84, "NACELLE 8"},
        {85, "W-FAIRING 1"}, {94, "W-FAIRING 10"}, {-1, ""},            {95, ""},           {1000, ""},
    };
    for (const auto& r : rows) EXPECT_EQ(part_name(r.index), r.name) << r.index;
}

// The names are looked up in the interface translation.
class PartNameTranslated : public root_folder_test {
protected:
    void SetUp() override
    {
        root_folder_test::SetUp();
        cmdline_map.clear();
        localisation_reset_for_tests();
    }
    void TearDown() override
    {
        // German left loaded would break FixedTable if it ran later in the same process.
        localisation_reset_for_tests();
        root_folder_test::TearDown();
    }
};

TEST_F(PartNameTranslated, ThroughTheLoadedLanguage)
{
    // Written before load_language, which reads it. LEFT WING 1 has no entry, so index 8 must fall
    // back to English.
    dir.write("Resources/text/German.txt",
              "I\r\n900 version\r\nTRANSLATION\r\nSTRING RIGT WING 1====Rechter Fluegel 1\r\n"
              "STRING FUSELAGE====Rumpf\r\n");
    load_language(2);
    EXPECT_EQ(part_name(9), "Rechter Fluegel 1");
    EXPECT_EQ(part_name(56), "Rumpf");
    EXPECT_EQ(part_name(8), "LEFT WING 1");
    EXPECT_EQ(part_name(95), "");
}

}  // namespace
