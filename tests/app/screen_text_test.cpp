// The text of the modal screens: its rows laid out as their ink needs,
// lists cut at whole items, and a text shortened to the room it has (the
// middle goes, the start and the end stay; a path keeps the folder it
// starts in and the file's name).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/screen_text.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/log.h"
#include "gui/butn.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "platform/plat.h"

namespace {

// The texts of the rows a text is drawn in (OGL_string_rows).
std::vector<std::string> string_lines(const std::string& text, float wrap_width, int cell_mode)
{
    std::vector<std::string> lines;
    for (const OGL_text_row& r : OGL_string_rows(text, wrap_width, cell_mode)) lines.push_back(r.text);
    return lines;
}

const std::string dots = BTN_ellipsis;

// The program's fonts, as the screens measure with them.
class screen_text : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_dir = plat::current_dir();
        plat::set_current_dir(FRAMBECK_ROOT_DIR);
        OGL_font_reload(2);
    }
    void TearDown() override { plat::set_current_dir(saved_dir); }
    std::string saved_dir;
};

// A room of n bytes.
std::function<bool(const std::string&)> at_most(size_t n)
{
    return [n](const std::string& s) { return s.size() <= n; };
}
}  // namespace

TEST_F(screen_text, a_path_keeps_its_first_folder_and_file_name_and_the_folders_nearest_the_file)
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
TEST_F(screen_text, too_little_room_cuts_the_middle_between_characters)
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
            const std::string s = c.path ? shorten_path_to_fit(c.text, at_most(room)) : BTN_shorten_middle(c.text, at_most(room));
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
    EXPECT_EQ(BTN_shorten_middle("abc", at_most(0)), dots) << "nothing fits: the ellipsis alone";
}

// Rows stand 12 points apart, further where their ink needs it: the ink of
// every row a point or more clear of the ink of the row above it, whatever
// the script (accents over capitals under descenders, Chinese, Japanese,
// emoji, characters no font has).
TEST_F(screen_text, rows_stand_as_far_apart_as_their_ink_needs)
{
    const struct {
        const char* what;
        std::string text;
        float step;  // 0: more than 12, as far as the ink needs
    } cases[] = {
        {"plain words", "Aircraft/Long Folder Name/Maritime Patrol Twin Turboprop Block Two.acf", 12},
        {"accents under descenders", "gÅjÜpÉyÖqÄ gÅjÜpÉyÖqÄ gÅjÜpÉyÖqÄ gÅjÜpÉyÖqÄ gÅjÜpÉyÖqÄ", 0},
        {"Chinese and Japanese", "飞机/长航程海上巡逻机 ひこうき/カタカナ 飛行機の設計図 gÅjÜ 长航程海上巡逻机", 0},
        {"emoji and characters no font has", "Flugzeug ✈🚀😀 \xF0\x9F\xA5\xB2 \xE0\xB8\x81\xE0\xA4\x95 jpgq ÅÉ 🚀😀✈", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const float wrap = 90;
        const screen_rows l = lay_out_screen_rows({{c.text, 40}}, wrap);
        ASSERT_GT(l.rows.size(), 2u) << "the text is broken into several rows: " << l.rows[0];
        if (c.step > 0) {
            EXPECT_EQ(l.step, c.step);
        } else {
            EXPECT_GT(l.step, 12);
        }
        EXPECT_EQ(l.from_top[0], 40);
        for (size_t r = 1; r < l.rows.size(); ++r) {
            EXPECT_EQ(l.from_top[r] - l.from_top[r - 1], l.step);
            int bottom = 0, top = 0, lower_bottom = 0, lower_top = 0;
            OGL_text_ink_rows(l.rows[r - 1].data(), l.rows[r - 1].data() + l.rows[r - 1].size(), &bottom, &top);
            OGL_text_ink_rows(l.rows[r].data(), l.rows[r].data() + l.rows[r].size(), &lower_bottom, &lower_top);
            EXPECT_LE(lower_top - l.step, bottom - 1) << "\"" << l.rows[r] << "\" reaches \"" << l.rows[r - 1] << "\"";
        }
    }
}

// Blocks follow each other down the screen: each at its place, or a blank
// row below the rows before when they reach there; the items of a list
// start rows of their own, a third of a row further apart than the rows of
// one item.
TEST_F(screen_text, blocks_keep_their_places_or_follow_with_a_blank_row_and_items_start_rows_of_their_own)
{
    const std::string long_name = "Aircraft/Maritime Patrol Variants/Long Range Maritime Patrol Block 12 With Radar.acf";
    const screen_rows l = lay_out_screen_rows(
        {{"Short.", 45}, {"Two names:", 85}, {long_name + "\nAircraft/B.acf", 100}, {"", 300}, {"Last.", 110}}, 260);
    std::vector<std::string> rows;
    for (size_t r = 0; r < l.rows.size(); ++r)
        rows.push_back(l.rows[r] + " @" + std::to_string(static_cast<int>(l.from_top[r])));
    const std::vector<std::string> first_item = string_lines(long_name, 260, 0);
    ASSERT_EQ(first_item.size(), 2u);
    EXPECT_EQ(rows, (std::vector<std::string>{"Short. @45", "Two names: @85", first_item[0] + " @109",
                                              first_item[1] + " @121", "Aircraft/B.acf @137", "Last. @161"}));
    EXPECT_EQ(l.block, (std::vector<int>{0, 1, 2, 2, 2, 4}));
    EXPECT_EQ(l.lowest, 161);
    EXPECT_EQ(l.step, 12);
}

// A list cut to its first items ends with a row that says how many more
// there are and where they all are: the log, by its name in the root folder
// or by its path elsewhere.
TEST(screen_text_list, a_list_cut_short_says_how_many_more_and_where_the_log_is)
{
    const std::string saved_root = root_folder, saved_log = log_file_path;
    root_folder = "/home/pilot/Frambeck/";
    const std::string list = "Aircraft/A.acf\nAircraft/B.acf\nAircraft/C.acf";
    const struct {
        size_t kept;
        std::string log, shown;
    } cases[] = {
        {3, "/home/pilot/Frambeck/Log.txt", list},
        {5, "/home/pilot/Frambeck/Log.txt", list},
        {2, "/home/pilot/Frambeck/Log.txt", "Aircraft/A.acf\nAircraft/B.acf\nand 1 more: the log names them all (Log.txt)."},
        {0, "/tmp/flight/Log.txt", "and 3 more: the log names them all (/tmp/flight/Log.txt)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        log_file_path = c.log;
        EXPECT_EQ(first_items_and_how_many_more(list, c.kept), c.shown);
    }
    EXPECT_EQ(list_items(list), 3u);
    EXPECT_EQ(list_items("Aircraft/A.acf"), 1u);
    root_folder = saved_root;
    log_file_path = saved_log;
}

// A list of names is as many items as names, whatever the names hold: a
// line end or a tab inside a name is put as its picture on the name's row,
// never as a row of its own.
TEST(screen_text_list, a_list_of_names_counts_one_item_a_name)
{
    const struct {
        std::vector<std::string> names;
        std::string list;
    } cases[] = {
        {{}, ""},
        {{"Aircraft/A.acf"}, "Aircraft/A.acf"},
        {{"Aircraft/A.acf", "Aircraft/B.acf"}, "Aircraft/A.acf\nAircraft/B.acf"},
        {{"Twin\nEngine.acf", "Tab\there.acf"}, "Twin\xE2\x90\x8A" "Engine.acf\nTab\xE2\x90\x89here.acf"},
        {{"\r\n", "del\x7F"}, "\xE2\x90\x8D\xE2\x90\x8A\ndel\xE2\x90\xA1"},
        {{"Ünïcödé 日本"}, "Ünïcödé 日本"},
        // the line ends of more than one byte, each put as the picture a
        // line drawn whole shows for it
        {{"Jet\xC2\x85" "Fold.acf", "Jet\u2028.acf", "Jet\u2029.acf"},
         "Jet\u2424Fold.acf\nJet\u21B5.acf\nJet\u00B6.acf"},
        {{"\xC2\x84\xC2"}, "\xC2\x84\xC2"},  // the control before NEL is left; a cut byte too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(list_of(c.names), c.list);
        if (!c.names.empty()) {
            EXPECT_EQ(list_items(list_of(c.names)), c.names.size());
        }
    }
    // 45 names, each with a line end: the list cut to 3 tells of 42 more.
    std::vector<std::string> names;
    for (int i = 0; i < 45; ++i) names.push_back("Plane\n" + std::to_string(i) + ".acf");
    const std::string shown = first_items_and_how_many_more(list_of(names), 3);
    EXPECT_NE(shown.find("and 42 more"), std::string::npos) << shown;
}
