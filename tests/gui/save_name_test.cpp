// The rules a name typed in the Save dialog meets: the extension the save
// gives it, the room a name typed alone has, and why a name or sub-path
// cannot be saved (a part longer than one name, a path longer than the
// program's, a name the dialogs would hide).
#include <gtest/gtest.h>

#include <string>

#include "base/file_ops.h"
#include "base/hl_string.h"
#include "gui/save_name.h"

TEST(save_name, the_saved_name_and_the_room_of_a_name_typed_alone)
{
    // The kind's extension in lower case, unless the name has it already
    // in any case; another four-character extension is replaced.
    EXPECT_EQ(with_saved_extension("Plane", ".ACF"), "Plane.acf");
    EXPECT_EQ(with_saved_extension("Plane.acf", ".ACF"), "Plane.acf");
    EXPECT_EQ(with_saved_extension("W.WPN", ".WPN"), "W.WPN");
    EXPECT_EQ(with_saved_extension("W.Wpn", ".WPN"), "W.Wpn");
    EXPECT_EQ(with_saved_extension("Plane.txt", ".ACF"), "Plane.acf");
    EXPECT_EQ(with_saved_extension("Plane.acf2", ".ACF"), "Plane.acf2.acf");
    EXPECT_EQ(with_saved_extension("mypanel", ".inst"), "mypanel.inst");
    EXPECT_EQ(with_saved_extension("Mine.INST", ".inst"), "Mine.INST");
    EXPECT_EQ(with_saved_extension("my.txt", ".inst"), "my.inst");
    EXPECT_EQ(with_saved_extension("Plane.acf", ""), "Plane.acf");
    // Only the file name counts, not a dot in a folder's name.
    EXPECT_EQ(with_saved_extension("Aircraft/Cub.old/Cub", ".acf"), "Aircraft/Cub.old/Cub.acf");
    EXPECT_EQ(with_saved_extension("Aircraft/Cub.old/.acf", ".acf"), "Aircraft/Cub.old/.acf.acf");
    // Room for the extension in one name, then room in the program's paths.
    EXPECT_EQ(save_name_room("", ".ACF"), 251);
    EXPECT_EQ(save_name_room("Aircraft/Twin/", ".ACF"), 251);
    EXPECT_EQ(save_name_room("", ""), 255);
    const std::string deep(400, 'f');
    EXPECT_EQ(save_name_room(deep + "/", ".ACF"), static_cast<int>(hl_max_string) - 1 - 401 - 4);
    EXPECT_EQ(save_name_room(std::string(600, 'f'), ".ACF"), 0);
    // A name that fills the room saves.
    for (const std::string& folder : {std::string(), deep + "/"})
        EXPECT_EQ(save_name_problem(folder, std::string(save_name_room(folder, ".ACF"), 'q'), ".ACF", ftype_aircraft),
                  "")
            << folder;
}

// The extension replaced is a "." and three characters as a user sees
// them, whatever bytes they take.
TEST(save_name, the_extension_replaced_is_counted_in_the_characters_a_user_sees)
{
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"Jet.\xE4\xB8\xAD", "Jet.\xE4\xB8\xAD.acf"},                      // "Jet.中": ".中" is two characters
        {"Jet.\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", "Jet.acf"},           // ".中文字" is four
        {"Jet.\xC3\xA9", "Jet.\xC3\xA9.acf"},                              // ".é", precomposed
        {"Jet.e\xCC\x81", "Jet.e\xCC\x81.acf"},                            // ".é", e and its accent
        {"Jet.ab\xCC\x81" "c", "Jet.acf"},                                 // ".ab́c"
        {"Jet.\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5" "ab", "Jet.acf"},         // ".🇯🇵ab": a flag is one
        {"Jet\xE4\xB8\xAD.acf", "Jet\xE4\xB8\xAD.acf"},
        {"Jet.\xCC\x81" "acf", "Jet.\xCC\x81" "acf.acf"},                  // the "." carries an accent
        {"abc", "abc.acf"},
        {".acf", ".acf.acf"},  // no name before it: the whole is the name
        {"Jet.ACF", "Jet.ACF"},
    };
    for (const auto& c : cases) EXPECT_EQ(with_saved_extension(c.typed, ".ACF"), c.saved) << c.typed;
}

TEST(save_name, a_part_or_a_path_too_long_or_a_name_the_dialogs_hide_is_refused_and_told)
{
    const std::string b255(255, 'b'), b256(256, 'b'), b300(300, 'b');
    std::string e120;  // 120 characters in 240 bytes
    for (int i = 0; i < 120; ++i) e120 += "\xC3\xA9";
    const struct {
        std::string folder, typed;
        int file_type;
        const char* told;  // what the notice begins with; "" when it saves
    } cases[] = {
        {"", "Plane", ftype_aircraft, ""},
        {"", "Fleet/Twin/Plane", ftype_aircraft, ""},
        {"", b255 + "/Plane", ftype_aircraft, ""},
        {"", std::string(251, 'q'), ftype_aircraft, ""},
        {"", std::string(251, 'q') + ".acf", ftype_aircraft, ""},
        {"", "Fleet/" + b300 + "/Plane", ftype_aircraft, "A folder name in this path holds 300 bytes, more than the 255"},
        {"", b256 + "/Plane", ftype_aircraft, "A folder name in this path holds 256 bytes"},
        {"", "Fleet/" + std::string(252, 'q'), ftype_aircraft,
         "This file name holds 256 bytes with its extension, more than the 255"},
        {"", std::string(300, 'q'), ftype_aircraft, "This file name holds 304 bytes with its extension"},
        {"", b255 + "/" + b255 + "/Plane", ftype_aircraft, "This path holds 521 characters in 521 bytes"},
        {std::string(485, 'f') + "/", "Twin/Plane", ftype_aircraft, "This path holds 500 characters in 500 bytes"},
        {"Aircraft/", e120 + "/" + e120 + "/Plane", ftype_aircraft, "This path holds 260 characters in 500 bytes"},
        {"Aircraft/", e120 + "/" + e120 + "/Jet", ftype_aircraft, ""},
        {std::string(484, 'f') + "/", "Twin/Plane", ftype_aircraft, ""},
        // Names the Open dialog never lists: "." and ".." save as "..acf"
        // and "...acf"; a folder that begins with "." (or leaves its folder).
        {"", ".", ftype_aircraft, "The Open dialog never lists a name that begins with \".\": \"..acf\""},
        {"", "..", ftype_aircraft, "The Open dialog never lists a name that begins with \".\": \"...acf\""},
        {"", ".acf", ftype_aircraft, "The Open dialog never lists a name that begins with \".\": \".acf.acf\""},
        {"Weapons/", ".Bomb", ftype_weapon, "The Open dialog never lists a name that begins with \".\": \".Bomb.wpn\""},
        {"Aircraft/", ".Jet", ftype_instrument, "The Open dialog never lists a name that begins with \".\""},
        {"Aircraft/", "Fleet/.Jet", ftype_aircraft, "The Open dialog never lists a name that begins with \".\""},
        {"Aircraft/", ".git/Jet", ftype_aircraft, "The Open dialog never lists a name that begins with \".\": \".git\""},
        {"Aircraft/", "../Jet", ftype_aircraft, "The Open dialog never lists a name that begins with \".\": \"..\""},
        {"Aircraft/", "Fleet/./Jet", ftype_aircraft, "The Open dialog never lists"},
        {"Aircraft/", "Jet.", ftype_aircraft, ""},
        {"Aircraft/", "a.b/Jet", ftype_aircraft, ""},
        // Folders the lists leave out, or show empty, for the file type.
        {"Aircraft/Jet/", "liveries/Red", ftype_aircraft, "The dialogs do not show what is in a folder named \"liveries\""},
        {"Aircraft/Jet/", "Fleet/Cockpit/Red", ftype_aircraft, "The dialogs do not show what is in a folder named \"Cockpit\""},
        {"", "Custom Scenery/x", ftype_aircraft, ""},
        {"", "custom scenery pack/x", ftype_aircraft, "The dialogs do not show what is in a folder named"},
        {"Aircraft/", "Earth Nav Data/x", ftype_aircraft, "The dialogs do not show what is in a folder named"},
        {"Weapons/", "plugins/Bomb", ftype_weapon, "The dialogs do not show what is in a folder named \"plugins\""},
        {"Weapons/", "Bombs/Mk82", ftype_weapon, ""},
        {"Aircraft/", "liveries/Red", ftype_any, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.size());
        SCOPED_TRACE(c.typed);
        const std::string ext = c.file_type == ftype_aircraft ? ".ACF" : c.file_type == ftype_weapon ? ".WPN" : "";
        const std::string told = save_name_problem(c.folder, c.typed, ext, c.file_type);
        if (!*c.told)
            EXPECT_EQ(told, "");
        else
            EXPECT_EQ(told.rfind(c.told, 0), 0u) << told;
    }
}
