/*
 * Checks how errors in loaded files are reported and how a resource name is turned into a path.
 * The reporting tests register packages, send errors through report_load_error and then look at
 * the alert queue and the log. The search tests lay out files in a temporary root and compare the
 * paths tried or found, including entries that the library index supplies ahead of files on disk.
 * The package lists, the library index and the log are globals, so the tests clear whatever could
 * disturb their counts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <thread>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/log.h"
#include "base/resource_search.h"
#include "base/threads.h"
#include "base/xmap.h"
#include "support/test_support.h"

namespace {
// Thread records, the load-error lock and empty package lists; the log and
// the current folder in a temporary folder.
class LoadErrors : public root_folder_test {
protected:
    // The option has to be in place before the first alert is raised. The package lists are
    // emptied because entries and their reported flags would otherwise carry over from an earlier
    // test.
    void SetUp() override
    {
        cmdline_map.clear();
        cmdline_parse("--fps_test");  // alerts shown on the main thread only log
        root_folder_test::SetUp();
        aircraft_packages.clear();
        scenery_packages.clear();
        load_error_lock_init();
        init_main_thread();
    }
    // Undoes SetUp: threads end while the log's folder still exists, and "--fps_test" goes last so
    // that it does not reach later tests.
    void TearDown() override
    {
        stop_threads();
        root_folder_test::TearDown();
        cmdline_map.clear();
    }
    // Empties the queue as it reads, so a second call returns just the alerts raised since the
    // first. The messages belong to whoever pops them and are deleted here.
    std::vector<std::string> queued_alerts()
    {
        std::vector<std::string> out;
        while (void* m = msg_queue_pop(thread_record.nonfatal_alerts, 0)) {
            exce_class* e = static_cast<exce_class*>(m);
            out.push_back(e->line1 + "|" + e->line2 + "|" + e->line3 + "|" + e->line4);
            delete e;
        }
        return out;
    }
    // The log's time-stamped lines without their time stamps.
    std::vector<std::string> log_lines()
    {
        std::vector<std::string> out;
        // Matches a stamp such as "0:00:12.345 " at the start of a line. Lines without one pass
        // through unchanged.
        std::regex stamp(R"(^\d+:\d\d:\d\d\.\d{3} )");
        std::string text = log_text();
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            // A last line without a newline is still taken; start then moves past the end of the
            // text and the loop stops.
            if (end == std::string::npos) end = text.size();
            out.push_back(std::regex_replace(text.substr(start, end - start), stamp, ""));
            start = end + 1;
        }
        return out;
    }
};
}  // namespace

TEST_F(LoadErrors, AircraftPackageReportsOnceThenOnlyLogs)
{
    register_aircraft_package("Aircraft/Cub/");
    // The first error marks the package as reported and queues the alert. The second finds the
    // mark and is only logged.
    report_load_error("obj_read.cpp", 10, "Aircraft/Cub/objects/wheel.obj", 12, 1, "bad vertex %d", 7);
    report_load_error("obj_read.cpp", 11, "Aircraft/Cub/objects/wing.obj", -1, 1, "missing %s", "texture");
    EXPECT_EQ(queued_alerts(), (std::vector<std::string>{
                                   "Error loading the aircraft package:|Aircraft/Cub/|The aircraft may not look "
                                   "correct.|Please see the log.txt file for detailed error information."}));
    // A line number of 12 is printed after the path, while -1 leaves it out. The tag is ACF while
    // the package is still unreported and SCN once its alert has been raised.
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"E/ACF: Aircraft/Cub/objects/wheel.obj:12:", "E/ACF: bad vertex 7",
                                                     "E/SCN: Aircraft/Cub/objects/wing.obj:", "E/SCN: missing texture"}));
}

TEST_F(LoadErrors, WarningLogsOnlyAndLeavesThePackageAbleToReport)
{
    register_aircraft_package("Aircraft/Cub/");
    report_load_error("x", 1, "Aircraft/Cub/a.obj", 0, 0, "odd");
    EXPECT_TRUE(queued_alerts().empty());
    report_load_error("x", 2, "Aircraft/Cub/a.obj", 3, 1, "broken");
    EXPECT_EQ(queued_alerts().size(), 1u);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"W/ACF: Aircraft/Cub/a.obj:0:", "W/ACF: odd",
                                                     "E/ACF: Aircraft/Cub/a.obj:3:", "E/ACF: broken"}));
}

TEST_F(LoadErrors, ReaderGivesItsFileAndLine)
{
    register_aircraft_package("Aircraft/Cub/");
    const char text[] = "I\n800\nOBJ\n";
    // Without the closing zero, so the reader gets exactly 10 bytes and must go by the length, not
    // by a terminator.
    char* block = static_cast<char*>(std::malloc(sizeof text - 1));
    std::memcpy(block, text, sizeof text - 1);
    text_reader reader;
    reader.text_reader_adopt(block, sizeof text - 1, "Aircraft/Cub/objects/a.obj");
    std::string word;
    reader.text_reader_token(&word);
    report_load_error_in("obj_read.cpp", 3, reader, 1, "unknown word %s", word.c_str());
    EXPECT_EQ(queued_alerts().size(), 1u);
    // The expected line number is asked from the reader itself, so the test checks that the report
    // uses the reader's position without fixing how lines are counted.
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"E/ACF: Aircraft/Cub/objects/a.obj:" +
                                                         std::to_string(reader.text_reader_line_number()) + ":",
                                                     "E/ACF: unknown word I"}));
}

TEST_F(LoadErrors, ErrorOnAWorkerThreadIsQueuedToo)
{
    register_aircraft_package("Aircraft/Cub/");
    // Joined at once, so the report is complete before the main thread empties the queue.
    std::thread([] { report_load_error("x", 1, "Aircraft/Cub/b.obj", -1, 1, "from a worker"); }).join();
    EXPECT_EQ(queued_alerts().size(), 1u);
}

TEST_F(LoadErrors, FileOutsideEveryPackageAlertsEveryTime)
{
    register_aircraft_package("Aircraft/Cub/");
    // With no package there is no reported flag to set, so the same file alerts again on the
    // second error.
    report_load_error("x", 1, "Aircraft/Other/a.obj", -1, 1, "one");
    report_load_error("x", 1, "Aircraft/Other/a.obj", -1, 1, "two");
    // Shorter than the registered folder and equal to its beginning. The comparison must need the
    // whole of "Aircraft/Cub/", which makes this the third alert counted below.
    report_load_error("x", 1, "Aircraft/C", -1, 1, "short");  // not inside Aircraft/Cub/
    EXPECT_TRUE(queued_alerts().empty());                        // shown at once, not queued
    std::string log = log_text();
    size_t first = log.find("E/SYS: | Error loading the scenery file:");
    ASSERT_NE(first, std::string::npos);
    size_t second = log.find("E/SYS: | Error loading the scenery file:", first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(log.find("E/SYS: | Error loading the scenery file:", second + 1), std::string::npos);
    EXPECT_NE(log.find("E/SYS: | Aircraft/Other/a.obj"), std::string::npos);
}

TEST_F(LoadErrors, SceneryPackageAlertsOnceAndIsTestedFirst)
{
    scenery_packages.push_back(package_entry{"Custom Scenery/KSEA/", 0});
    // This folder also contains both files. Its flag staying 0 below shows that the scenery list
    // is searched first and that its match ends the search.
    register_aircraft_package("Custom Scenery/");
    report_load_error("x", 1, "Custom Scenery/KSEA/objects/a.obj", -1, 1, "one");
    report_load_error("x", 1, "Custom Scenery/KSEA/objects/b.obj", -1, 1, "two");
    EXPECT_TRUE(queued_alerts().empty());
    EXPECT_EQ(scenery_packages[0].reported, 1);
    EXPECT_EQ(aircraft_packages[0].reported, 0);
    std::string log = log_text();
    size_t first = log.find("E/SYS: | Error loading the scenery package:");
    ASSERT_NE(first, std::string::npos);
    // The second error went to the log without another alert.
    EXPECT_EQ(log.find("E/SYS: | Error loading the scenery package:", first + 1), std::string::npos);
    EXPECT_NE(log.find("E/SYS: | Custom Scenery/KSEA/\n"), std::string::npos);
}

TEST(Packages, RegistrationKeepsOneEntryPerFolderCaseMatters)
{
    aircraft_packages.clear();
    register_aircraft_package("Aircraft/Cub/");
    register_aircraft_package("Aircraft/Cub/");
    register_aircraft_package("Aircraft/cub/");
    ASSERT_EQ(aircraft_packages.size(), 2u);
    EXPECT_EQ(aircraft_packages[0].folder, "Aircraft/Cub/");
    EXPECT_EQ(aircraft_packages[1].folder, "Aircraft/cub/");
    aircraft_packages.clear();
}

TEST(Packages, SceneryPackageOfAPath)
{
    // A package is the folder directly below a scenery root, up to and including its separator,
    // which may be "/", "\" or ":". A file lying directly in the root has no package, and the
    // root's own name must match in case.
    struct row {
        const char* path;
        const char* package;
    } rows[] = {
        {"Custom Scenery/KSEA/objects/a.obj", "Custom Scenery/KSEA/"},
        {"Custom Scenery/readme.txt", ""},
        {"Aircraft/Cub/a.obj", ""},
        {"Global Scenery/Tiles\\x.dsf", "Global Scenery/Tiles\\"},
        {"Resources/default scenery/lib:a", "Resources/default scenery/lib:"},
        {"Custom Scenery/", ""},
        {"custom scenery/KSEA/a.obj", ""},
    };
    for (auto& r : rows) EXPECT_EQ(scenery_package_of(r.path), r.package) << r.path;
}

namespace {
// Tests of the file search. The fixture adds no set-up of its own, so a test that fills the
// package list or the library index has to clear it again.
class ResourceSearch : public root_folder_test {
protected:
    // The candidates a search tried, from its "Failed to find" lines.
    std::vector<std::string> tried(int kind, int sub, const std::string& folder, const std::string& name)
    {
        // Reopened with trunc so that the log holds this search's lines alone; otherwise the
        // candidates of earlier calls would be counted too.
        log_stream.close();
        log_stream.open(log_path, std::ios::binary | std::ios::trunc);
        // A failed search must empty the output, not leave it as it was.
        std::string out = "unchanged";
        find_resource_file(kind, sub, folder, name, true, out);
        EXPECT_EQ(out, "");
        std::vector<std::string> result;
        std::string log = read_file(log_path);
        std::regex line("I/SCN: Failed to find resource '([^']*)' \\(parent = '([^']*)' at '([^']*)'\n");
        for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) {
            EXPECT_EQ((*it)[1].str(), name);
            EXPECT_EQ((*it)[2].str(), folder);
            result.push_back((*it)[3].str());
        }
        return result;
    }
};
}  // namespace

TEST_F(ResourceSearch, CandidatesInOrderForEachKind)
{
    using v = std::vector<std::string>;
    // For kind 1 the extension asked for does not matter: "tree.png" is tried as ".dds", ".png"
    // and ".bmp", in that order.
    EXPECT_EQ(tried(1, 0, "Aircraft/Cub/objects/", "tree.png"),
              (v{"Aircraft/Cub/objects/tree.dds", "Aircraft/Cub/objects/tree.png", "Aircraft/Cub/objects/tree.bmp"}));
    // The ending ".pn" is not swapped for the three extensions, so the same path is tried three
    // times.
    EXPECT_EQ(tried(1, 0, "Aircraft/Cub/", "a.pn"), (v{"Aircraft/Cub/a.pn", "Aircraft/Cub/a.pn", "Aircraft/Cub/a.pn"}));
    EXPECT_EQ(tried(3, 0, "Aircraft/Cub/", "wheel.obj"), (v{"Aircraft/Cub/wheel.obj"}));
    const std::string f = "Custom Scenery/KSEA/objects/";
    const std::string p = "Custom Scenery/KSEA/";
    // Inside a scenery package a second round follows in a folder of the package chosen by kind
    // and sub: object textures here, terrain textures for sub 2 and for kind 2, "custom objects"
    // for kind 7. Kind 8 has no second round.
    EXPECT_EQ(tried(1, 0, f, "tree.png"),
              (v{f + "tree.dds", f + "tree.png", f + "tree.bmp", p + "custom object textures/tree.dds",
                 p + "custom object textures/tree.png", p + "custom object textures/tree.bmp"}));
    EXPECT_EQ(tried(1, 2, f, "grass.bmp"),
              (v{f + "grass.dds", f + "grass.png", f + "grass.bmp", p + "custom terrain textures/grass.dds",
                 p + "custom terrain textures/grass.png", p + "custom terrain textures/grass.bmp"}));
    EXPECT_EQ(tried(2, 0, f, "a.ter"), (v{f + "a.ter", p + "custom terrain textures/a.ter"}));
    EXPECT_EQ(tried(7, 0, f, "b.obj"), (v{f + "b.obj", p + "custom objects/b.obj"}));
    EXPECT_EQ(tried(8, 0, f, "c.txt"), (v{f + "c.txt"}));
    EXPECT_EQ(tried(1, 0, "", "tree.png"), v{});
}

TEST_F(ResourceSearch, FirstExistingCandidateWins)
{
    // Both files exist and ".dds" does not, so the order of extensions decides for ".png".
    dir.write("Custom Scenery/KSEA/objects/tree.bmp", "b");
    dir.write("Custom Scenery/KSEA/objects/tree.png", "p");
    std::string out;
    find_resource_file(1, 0, "Custom Scenery/KSEA/objects/", "tree.png", true, out);
    EXPECT_EQ(out, "Custom Scenery/KSEA/objects/tree.png");
    // Missing beside the object: the package's texture folder, ".dds" first.
    dir.write("Custom Scenery/KSEA/custom object textures/wall.dds", "d");
    dir.write("Custom Scenery/KSEA/custom object textures/wall.png", "p");
    find_resource_file(1, 0, "Custom Scenery/KSEA/objects/", "wall.png", true, out);
    EXPECT_EQ(out, "Custom Scenery/KSEA/custom object textures/wall.dds");
    // The second search missed three paths beside the object before it succeeded. Misses are
    // logged only when the whole search fails.
    EXPECT_EQ(read_file(dir.path() + "Log.txt").find("Failed to find"), std::string::npos);
}

TEST_F(ResourceSearch, NamesThatLeaveTheirFolderAreMissing)
{
    // The file really exists in the root, so "../secret.obj" from "Aircraft/" would reach it. An
    // empty result therefore comes from refusing the name, not from a missing file.
    dir.write("secret.obj", "x");
    for (const char* name : {"../secret.obj", "a/../../secret.obj", "/etc/passwd", "..\\secret.obj"}) {
        std::string out = "unchanged";
        find_resource_file(3, 0, "Aircraft/", name, false, out);
        EXPECT_EQ(out, "") << name;
    }
    std::string out;
    find_resource_file(3, 0, "", "secret.obj", false, out);
    EXPECT_EQ(out, "") << "without a folder nothing is tried";
}

TEST_F(ResourceSearch, LibraryEntriesComeBeforeTheFileFound)
{
    scenery_packages = {package_entry{"Custom Scenery/Lib/", 0}, package_entry{"Custom Scenery/Other/", 0}};
    // Static, because library_index keeps a pointer to the table. The test marks tile (1, 2) at
    // index 1 * 180 + 2 + 32518 = 32700 and leaves the others 0.
    static unsigned char regions[32518 + 180 * 180 + 180] = {};
    regions[1 * 180 + 2 + 32518] = 1;
    // The second field is the index of the package in scenery_packages and the low part of the
    // third is how often the path is listed. A null table means the entry holds for both tiles
    // asked below. Bit 25 on the second entry ends the lookup before the third, which belongs to
    // package 1.
    library_index["lib/tree.obj"] = {
        library_entry{regions, 0, 2, "trees/a.obj"},      // only at tile (1, 2), twice
        library_entry{nullptr, 0, 1 | (1 << 25), "trees/b.obj"},  // stop before another package
        library_entry{nullptr, 1, 1, "trees/c.obj"},
    };
    // Filled beforehand to show that the lookup replaces the contents and does not append to them.
    std::vector<std::string> out{"stale"};
    EXPECT_TRUE(library_lookup(1, 2, "lib/tree.obj", out));
    EXPECT_EQ(out, (std::vector<std::string>{"Custom Scenery/Lib/trees/a.obj", "Custom Scenery/Lib/trees/a.obj",
                                             "Custom Scenery/Lib/trees/b.obj"}));
    // Tile (0, 0) is index 32518, which is 0, so the first entry is skipped and the second alone
    // remains.
    EXPECT_TRUE(library_lookup(0, 0, "lib/tree.obj", out));
    EXPECT_EQ(out, (std::vector<std::string>{"Custom Scenery/Lib/trees/b.obj"}));
    // An unknown name returns false and also empties the output.
    EXPECT_FALSE(library_lookup(0, 0, "lib/none.obj", out));
    EXPECT_TRUE(out.empty());

    dir.write("Custom Scenery/KSEA/objects/lib/tree.obj", "o");
    // The file beside the object is appended after the library's path, so a caller that takes the
    // first entry gets the library's version.
    collect_resource(0, 0, 3, 0, "Custom Scenery/KSEA/objects/", "lib/tree.obj", true, out);
    EXPECT_EQ(out, (std::vector<std::string>{"Custom Scenery/Lib/trees/b.obj",
                                             "Custom Scenery/KSEA/objects/lib/tree.obj"}));
    // The fixture does not reset these two globals, so later searches would otherwise find this
    // test's entries.
    library_index.clear();
    scenery_packages.clear();
}
