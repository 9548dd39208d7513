// Shortening a screen's text to the room it has: the middle goes, the
// start and the end stay; a path keeps the folder it starts in and the
// file's name.
#include <gtest/gtest.h>

#include <string>

#include "app/screen_text.h"
#include "base/file_ops.h"

namespace {
const std::string dots = "\xE2\x80\xA6";

// A room of n bytes.
std::function<bool(const std::string&)> at_most(size_t n)
{
    return [n](const std::string& s) { return s.size() <= n; };
}
}  // namespace

TEST(screen_text, a_path_keeps_its_first_folder_and_file_name_and_the_folders_nearest_the_file)
{
    const std::string path = "Aircraft/Long Folder One/Long Folder Two/Twin/Patrol.acf";
    const struct {
        size_t room;
        std::string shown;
    } cases[] = {
        {path.size(), path},                                          // it fits: as it is
        {path.size() - 1, "Aircraft/" + dots + "/Long Folder Two/Twin/Patrol.acf"},
        {31, "Aircraft/" + dots + "/Twin/Patrol.acf"},                // the folder nearest the file
        {26, "Aircraft/" + dots + "/Patrol.acf"},                     // no folder between
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        EXPECT_EQ(shorten_path_to_fit(path, at_most(c.room)), c.shown);
    }
}

// Where even the first folder and the file's name are too long, the middle
// of what is left goes: the longest form that fits, its start and end kept,
// never a character cut in two.
TEST(screen_text, too_little_room_cuts_the_middle_between_characters)
{
    const struct {
        const char* what;
        std::string text;
        bool path;
    } cases[] = {
        {"a path", "Aircraft/A/B/\xC3\x9C" "berlange Maschine \xC3\x86r\xC3\xB8 Sp\xC3\xA4t.acf", true},
        {"a line of names", "\xD0\x90\xD0\xB1 Aircraft/A.acf, Aircraft/B.acf, \xCE\x95\xCE\xBB.acf and 2 more", false},
    };
    for (const auto& c : cases)
        for (size_t room = 3; room < 24; ++room) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(room) + " bytes");
            const std::string s = c.path ? shorten_path_to_fit(c.text, at_most(room)) : shorten_middle_to_fit(c.text, at_most(room));
            EXPECT_LE(s.size(), room);
            EXPECT_GE(s.size(), room - 3) << s << ": not the longest that fits";
            EXPECT_TRUE(is_valid_utf8(s.data(), s.data() + s.size())) << s;
            const size_t cut = s.rfind(dots);
            ASSERT_NE(cut, std::string::npos) << s;
            EXPECT_EQ(c.text.rfind(s.substr(cut + dots.size())), c.text.size() - (s.size() - cut - dots.size()))
                << s << ": the end is the text's end";
            if (!c.path) {
                EXPECT_EQ(c.text.find(s.substr(0, s.find(dots))), 0u) << s << ": the start is the text's start";
            }
        }
    EXPECT_EQ(shorten_middle_to_fit("abc", at_most(0)), dots) << "nothing fits: the ellipsis alone";
}
