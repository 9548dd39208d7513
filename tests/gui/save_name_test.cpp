// The rules a name typed in the Save dialog meets: the extension the save
// gives it, the room a name typed alone has, and why a name or sub-path
// cannot be saved (a part longer than one name, a path longer than the
// program's).
#include <gtest/gtest.h>

#include <string>

#include "base/hl_string.h"
#include "gui/save_name.h"

TEST(save_name, the_saved_name_and_the_room_of_a_name_typed_alone)
{
    EXPECT_EQ(saved_file_name("Plane", ".ACF"), "Plane.ACF");
    EXPECT_EQ(saved_file_name("Plane.acf", ".ACF"), "Plane.ACF");
    EXPECT_EQ(saved_file_name("Plane.acf2", ".ACF"), "Plane.acf2.ACF");
    EXPECT_EQ(saved_file_name("Plane.acf", ""), "Plane");
    // Room for the extension in one name, then room in the program's paths.
    EXPECT_EQ(save_name_room("", ".ACF"), 251);
    EXPECT_EQ(save_name_room("Aircraft/Twin/", ".ACF"), 251);
    EXPECT_EQ(save_name_room("", ""), 255);
    const std::string deep(400, 'f');
    EXPECT_EQ(save_name_room(deep + "/", ".ACF"), static_cast<int>(hl_max_string) - 1 - 401 - 4);
    EXPECT_EQ(save_name_room(std::string(600, 'f'), ".ACF"), 0);
    // A name that fills the room saves.
    for (const std::string& folder : {std::string(), deep + "/"})
        EXPECT_EQ(save_name_problem(folder, std::string(save_name_room(folder, ".ACF"), 'q'), ".ACF"), "") << folder;
}

TEST(save_name, a_part_or_a_path_too_long_is_refused_and_told)
{
    const std::string b255(255, 'b'), b256(256, 'b'), b300(300, 'b');
    const struct {
        std::string folder, typed;
        const char* told;  // what the notice names; "" when it saves
    } cases[] = {
        {"", "Plane", ""},
        {"", "Fleet/Twin/Plane", ""},
        {"", b255 + "/Plane", ""},
        {"", std::string(251, 'q'), ""},
        {"", std::string(251, 'q') + ".acf", ""},
        {"", "Fleet/" + b300 + "/Plane", "A folder name in this path holds 300 bytes"},
        {"", b256 + "/Plane", "A folder name in this path holds 256 bytes"},
        {"", "Fleet/" + std::string(252, 'q'), "This file name holds 256 bytes with its extension"},
        {"", std::string(300, 'q'), "This file name holds 304 bytes with its extension"},
        {"", b255 + "/" + b255 + "/Plane", "This path holds 521 characters"},
        {std::string(485, 'f') + "/", "Twin/Plane", "This path holds 500 characters"},
        {std::string(484, 'f') + "/", "Twin/Plane", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.size());
        SCOPED_TRACE(c.typed);
        const std::string told = save_name_problem(c.folder, c.typed, ".ACF");
        if (!*c.told)
            EXPECT_EQ(told, "");
        else
            EXPECT_EQ(told.rfind(c.told, 0), 0u) << told;
    }
}
