/*
 * Checks the loaders and look-ups behind the panel editor's dataref, command and image lists. The
 * fixture's tests write small files into a temporary folder, run a loader that fills the global
 * dataref_db or command_db, then query the result and read the log for warnings. Image names come
 * from a timed scan of the aircraft's folders, so that test also moves the frame clock and the
 * window number. The last test runs the loaders on the program's real root folder.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "acf/acf_struct.h"
#include "base/log.h"
#include "base/app_state.h"
#include "base/frame_clock.h"
#include "paneledit/pnl_lists.h"
#include "support/test_support.h"

namespace {
using names = std::vector<std::string>;

class DatarefList : public root_folder_test {
protected:
    void write_datarefs(const std::string& text) { dir.write("plugins/DataRefs.txt", text); }
};

TEST_F(DatarefList, reads_fields_arrays_and_keeps_the_later_duplicate)
{
    // Lines end variously in CR LF, LF and a lone CR, and one is blank, yet exactly three names
    // must come out. The last field is the rest of the line, inner double spaces included.
    write_datarefs(
        "2 note of ours\r\n"
        "sim/x/y float[8] y degrees Some text\r\n"
        "\r\n"
        "sim/a/b int n feet\n"
        "sim/x/y int[4] n feet Later  line\r"
        "sim/z double y\n");
    load_datarefs_txt();
    ASSERT_EQ(dataref_db.size(), 3u);
    // "?" and -7 match no listed value, so an output the look-up failed to write shows up.
    std::string units = "?", description = "?";
    int dimension = -7;
    EXPECT_EQ(find_dataref("sim/a/b", units, description, dimension), 1);
    EXPECT_EQ(units, "feet");
    EXPECT_EQ(description, "");
    EXPECT_EQ(dimension, 0);
    // The duplicate: a warning, and the later line's values.
    EXPECT_EQ(find_dataref("sim/x/y", units, description, dimension), 1);
    EXPECT_EQ(dimension, 4);
    EXPECT_EQ(units, "feet");
    EXPECT_EQ(description, "Later  line");
    EXPECT_NE(log_text().find("WARNING: two datarefs in datarefs.txt have the same name: sim/x/y.  Please remove the "
                              "duplicate datare from datarefs.txt.\n"),
              std::string::npos);
    // The sim/z line has no units; the variable still holds "feet" from the look-up before, so it
    // must be overwritten with an empty string.
    EXPECT_EQ(find_dataref("sim/z", units, description, dimension), 1);
    EXPECT_EQ(units, "");
    // A name that is not listed leaves the outputs alone.
    units = "kept";
    EXPECT_EQ(find_dataref("sim/none", units, description, dimension), 0);
    EXPECT_EQ(units, "kept");
}

TEST_F(DatarefList, first_entry_of_the_issue_example)
{
    write_datarefs("2\nsim/x/y float[8] y degrees Some text\n");
    load_datarefs_txt();
    ASSERT_EQ(dataref_db.count("sim/x/y"), 1u);
    const dataref_info& d = dataref_db.at("sim/x/y");
    EXPECT_EQ(d.dimension, 8);
    EXPECT_EQ(d.units, "degrees");
    EXPECT_EQ(d.description, "Some text");
}

TEST_F(DatarefList, another_version_is_ignored_with_a_warning_and_a_missing_file_silently)
{
    write_datarefs("3 newer\nsim/x/y float y degrees Some text\n");
    // A leftover entry proves that a refused file still empties the map.
    dataref_db["stale"] = dataref_info();
    load_datarefs_txt();
    EXPECT_TRUE(dataref_db.empty());
    EXPECT_NE(log_text().find("WARNING: version of datarefs.txt is 3 but I can only use datarefs.txt of version 2!  I "
                              "will ignore datarefs.txt.  You may not be able to edit generic instruments.\n"),
              std::string::npos);

    dataref_db["stale"] = dataref_info();
    std::remove((dir.path() + "plugins/DataRefs.txt").c_str());
    load_datarefs_txt();
    EXPECT_TRUE(dataref_db.empty());
    // The log still holds the first load's warning, so the search starts just past it.
    EXPECT_EQ(log_text().find("WARNING", log_text().find("generic instruments.") + 1), std::string::npos);
}

TEST_F(DatarefList, children_of_a_prefix_are_leaves_and_folders_in_byte_order)
{
    write_datarefs("2\nsim/a/b float y x\nsim/a/c float y x\nsim/d float y x\nsim/a float y x\nsimple float y x\n"
                   "other/q float y x\n");
    load_datarefs_txt();
    // sim/a is both an entry and a folder, so it gives "a" and "a/", and its two children fold
    // into that one "a/". With an empty prefix, "sim/" precedes "simple" because '/' sorts below
    // 'p'.
    struct row {
        const char* prefix;
        names expected;
    } rows[] = {
        {"sim/", {"a", "a/", "d"}},
        {"sim/a/", {"b", "c"}},
        {"", {"other/", "sim/", "simple"}},
        {"sim/d", {}},  // a name no longer than the prefix ends the walk
        {"zzz/", {}},
    };
    for (const row& r : rows) {
        names out = {"junk"};
        list_dataref_children(r.prefix, out);
        EXPECT_EQ(out, r.expected) << r.prefix;
    }
}

TEST_F(DatarefList, search_matches_every_word_in_any_case_in_name_order)
{
    write_datarefs(
        "2\nsim/ALT/indicated float n feet a\nsim/b/ind_alt float n feet b\nsim/altitude float n feet c\n"
        "sim/Indicator/Alt_x float n feet d\nsim/other float n feet e\n");
    load_datarefs_txt();
    // Capitals sort first in byte order, so sim/Indicator precedes sim/altitude. For "ALT ind",
    // sim/altitude drops out for lack of "ind"; a query of blanks has no words and matches all
    // five names.
    struct row {
        const char* query;
        names expected;
    } rows[] = {
        {"ALT ind", {"sim/ALT/indicated", "sim/Indicator/Alt_x", "sim/b/ind_alt"}},
        {"  ", {"sim/ALT/indicated", "sim/Indicator/Alt_x", "sim/altitude", "sim/b/ind_alt", "sim/other"}},
        {"oTHer\t", {"sim/other"}},
        {"nothing", {}},
    };
    for (const row& r : rows) {
        names out = {"junk"};
        search_datarefs(r.query, out);
        EXPECT_EQ(out, r.expected) << r.query;
    }
}

TEST_F(DatarefList, commands_have_no_version_line_and_report_duplicates)
{
    dir.write("plugins/Commands.txt", "sim/a/one First one\r\nsim/a/two  Second\r\nsim/a/one Again\r\n");
    load_commands_txt();
    ASSERT_EQ(command_db.size(), 2u);
    EXPECT_EQ(command_db.at("sim/a/one"), "Again");
    EXPECT_EQ(command_db.at("sim/a/two"), "Second");
    EXPECT_NE(log_text().find("WARNING: command sim/a/one in Commands.txt twice.\n"), std::string::npos);
    names out;
    search_commands("TWO", out);
    EXPECT_EQ(out, names{"sim/a/two"});
}

TEST_F(DatarefList, image_names_leave_out_extra_frames_and_keep_sub_folders)
{
    fresh_aircraft_slots().acf_path = "Aircraft/Test/test.acf";
    const std::string g = "Aircraft/Test/cockpit/generic/";
    dir.write(g + "needle.png", "x");
    dir.write(g + "needle-1.png", "x");
    dir.write(g + "sub/gauge.png", "x");
    dir.write("Aircraft/Test/cockpit_3d/generic/knob.png", "x");
    // Forgets names kept from an earlier scan, which could otherwise still be served within the
    // five seconds.
    reset_panel_image_names();
    window_record.win_enum = 602;
    names out;
    search_image_names("", out);
    EXPECT_EQ(out, (names{"needle", "sub/gauge"}));

    // Within five seconds the names stay as they were; after that the 3-D
    // panel editor also sees its own folder.
    window_record.win_enum = 603;
    search_image_names("", out);
    EXPECT_EQ(out.size(), 2u);
    frame_clock.seconds_since_start += 6.0f;
    search_image_names("", out);
    EXPECT_EQ(out, (names{"knob", "needle", "sub/gauge"}));
    search_image_names("GAU", out);
    EXPECT_EQ(out, names{"sub/gauge"});
    // The clock, the window number and the kept names are global, so they are put back for later
    // tests.
    frame_clock.seconds_since_start -= 6.0f;
    window_record.win_enum = -1;
    reset_panel_image_names();
}

TEST(ShippedLists, load_without_warnings)
{
    // This test has no fixture, so it points the global root_folder at the real files itself and
    // puts it back before the checks.
    const std::string saved = root_folder;
    root_folder = std::string(FRAMBECK_ROOT_DIR) + "/";
    temp_folder t;
    log_stream.open(t.path() + "Log.txt", std::ios::binary | std::ios::trunc);
    load_datarefs_txt();
    load_commands_txt();
    // Closing flushes the stream; the log is read back from disk below.
    log_stream.close();
    root_folder = saved;
    EXPECT_EQ(read_file(t.path() + "Log.txt").find("WARNING"), std::string::npos);
    EXPECT_GE(dataref_db.size(), 40u);
    EXPECT_GE(command_db.size(), 15u);
    int arrays = 0;
    for (const auto& d : dataref_db) arrays += d.second.dimension > 0;
    EXPECT_GE(arrays, 3);
    EXPECT_EQ(dataref_db.count("sim/flightmodel2/wing/aileron1_deg"), 1u);
    EXPECT_FALSE(list_dataref_children("sim/").empty());
}
}  // namespace
