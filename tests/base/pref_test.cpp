/*
 * Drives the saving and loading of the two preference files in a temporary root folder and
 * compares the bytes on disk with the program's global values. prefs_exchange carries the data
 * both ways: with 1 it writes the globals out, with 0 it reads the file, lets "--pref:" options
 * override it, and outside test mode appends a crash mark. The globals outlive a test, so the
 * fixture resets them before and after. Several tests depend on what an earlier call left on disk,
 * so the order of their calls is part of what they check.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/localisation.h"
#include "base/log.h"
#include "base/pref.h"
#include "support/disk_calls.h"
#include "support/test_support.h"

namespace {
// Both paths are relative to the root folder. The dir helpers take them as they are, while direct
// file system calls need dir.path() in front.
const char* const screen_path = "Output/preferences/Aviona Screen Res.prf";
const char* const program_path = "Output/preferences/Frambeck.prf";

// The screen file's tags in the order written, with the values of a fresh
// run (window_record's windowed size, everything else 0 or its default).
const char* const screen_tags[] = {
    "_x_res_wind_FBK", "_y_res_wind_FBK", "_x_res_full_FBK", "_y_res_full_FBK", "_x_res_wind_VRX",
    "_y_res_wind_VRX", "_x_res_full_VRX", "_y_res_full_VRX", "_x_res_wind_ALL", "_y_res_wind_ALL",
    "_x_res_full_ALL", "_y_res_full_ALL", "_is_full_FBK", "_bpp_full_FBK", "_hz_full_FBK",
    "_is_full_VRX", "_bpp_full_VRX", "_hz_full_VRX", "_is_full_ALL", "_bpp_full_ALL",
    "_hz_full_ALL", "_use_vsync1", "_alias_req", "_lang", "_keylist_up",
    "_prefs_found", "_dump_untran_strings", "_sec_mon_inuse",
};
}  // namespace

// A root folder of its own with "Output/preferences/" and a log file, fresh
// values and no options.
class Prefs : public root_folder_test {
protected:
    // The base class goes first because dir is used on the next line. Writing ".keep" makes sure
    // the preferences folder exists before a test saves into it.
    void SetUp() override
    {
        root_folder_test::SetUp();
        dir.write("Output/preferences/.keep", "");
        cmdline_map.clear();
        pref_values = pref_values_t();
        window_record = window_record_t();
        pref_safe_window = 0;
        current_language = -1;
        dump_untranslated = 0;
    }
    // Runs the same resets again so that a later test, perhaps of another fixture, does not
    // inherit sizes, a language or options from here. The base class goes last, mirroring SetUp.
    void TearDown() override
    {
        cmdline_map.clear();
        window_record = window_record_t();
        pref_values = pref_values_t();
        pref_safe_window = 0;
        current_language = -1;
        dump_untranslated = 0;
        root_folder_test::TearDown();
    }
    // Puts the two header lines in front that the reader insists on. With another first line or
    // version number the file is ignored, as MissingOrDamagedFileKeepsEveryValue shows.
    void write_screen(const std::string& lines) { dir.write(screen_path, "I\r\n10 version\r\n" + lines); }
};

TEST_F(Prefs, ScreenFileIsWrittenInTableOrder)
{
    window_record.windowed_w = 1280;
    window_record.windowed_h = 960;
    window_record.full_w = 1600;
    window_record.full_h = 1200;
    window_record.full_screen = 1;
    window_record.full_bits = 32;
    window_record.full_refresh = 75;
    pref_values.hz_full_ALL = 144;
    current_language = 2;
    dump_untranslated = 1;
    prefs_exchange(pref_screen_file, 1);

    // Runs parallel to screen_tags. Entries 0 to 3 and 12 to 14 come from window_record, entry 20
    // is the 144 of hz_full_ALL, and entry 23 is the language 2. The 1 at entries 24 and 25 is not
    // set by this test: a fresh run writes it.
    const std::string values[] = {"1280", "960", "1600", "1200", "0", "0", "0", "0", "0", "0", "0", "0", "1", "32",
                                  "75", "0", "0", "0", "0", "0", "144", "0", "0", "2", "1", "1", "1", "0"};
    std::string expected = "I\r\n10 version\r\n";
    // The loop is bounded by screen_tags alone, so a tag added there needs a value at the same
    // place in values, or the loop reads past its end.
    for (size_t i = 0; i < std::size(screen_tags); ++i) expected += std::string(screen_tags[i]) + " " + values[i] + "\r\n";
    EXPECT_EQ(dir.read(screen_path), expected);
    // A save goes through a temporary file that is renamed into place, so neither a ".tmp" beside
    // the target nor another temporary name may remain.
    EXPECT_FALSE(plat::file_exists(dir.path() + screen_path + std::string(".tmp")));
    EXPECT_EQ(temp_files_in(dir.path() + "Output/preferences/"), std::vector<std::string>{});
}

// Both preference files reach the disk with their folder: file flushed,
// renamed, folder flushed.
TEST_F(Prefs, WritesFlushTheFileAndThenItsFolder)
{
    for (int file : {pref_screen_file, pref_program_file}) {
        // Made afresh for each file, so that the flushes of the first save cannot satisfy the
        // check on the second. An empty save_problem means the expected order was seen.
        disk_call_record record;
        prefs_exchange(file, 1);
        const std::string path = dir.path() + (file == pref_screen_file ? screen_path : program_path);
        EXPECT_EQ(record.save_problem(path), "") << record.text();
    }
}

TEST_F(Prefs, ScreenFileReadsBackWithRangeChecks)
{
    // The rows pin the accepted sizes from both sides: 300 and 10000 fall back to 1024 and 768,
    // while 600 and 9999 are kept. Width and height are judged separately, so 1100 survives beside
    // the unreadable height "abc". Row three also shows that a lone "\n" or "\r" ends a line.
    struct row {
        const char* lines;
        int w, h, full, full_w;
    } rows[] = {
        {"_x_res_wind_FBK 300\r\n_y_res_wind_FBK 10000\r\n", 1024, 768, 0, 0},
        {"_x_res_wind_FBK 1280\r\n_y_res_wind_FBK 960\r\n_is_full_FBK 1\r\n_x_res_full_FBK 1920\r\n", 1280, 960, 1,
         1920},
        {"_x_res_wind_FBK 600\n_y_res_wind_FBK 9999\r", 600, 9999, 0, 0},
        // The later of two lines wins; blanks and empty lines are skipped; a
        // number reads as far as it goes.
        {"_x_res_wind_FBK 700\r\n\r\n   _x_res_wind_FBK\t 1100xyz  \r\n_y_res_wind_FBK abc\r\n", 1100, 768, 0, 0},
        // A line "UNSAFE" followed later by "AUTO_UPDATE" is no crash mark.
        {"UNSAFE\r\n_x_res_wind_FBK 1200\r\n_is_full_FBK 1\r\nAUTO_UPDATE now\r\n", 1200, 768, 1, 0},
    };
    for (auto& r : rows) {
        // Without this reset a size accepted in one row could still be there in the next, where
        // the default is expected.
        window_record = window_record_t();
        write_screen(r.lines);
        cmdline_map["--fps_test"] = "";  // no crash mark appended
        prefs_exchange(pref_screen_file, 0);
        EXPECT_EQ(window_record.windowed_w, r.w) << r.lines;
        EXPECT_EQ(window_record.windowed_h, r.h) << r.lines;
        EXPECT_EQ(window_record.full_screen, r.full) << r.lines;
        EXPECT_EQ(window_record.full_w, r.full_w) << r.lines;
        EXPECT_EQ(window_record.full_bits, 0) << r.lines;  // missing tags store 0
        EXPECT_EQ(pref_safe_window, 0);
    }
}

TEST_F(Prefs, MissingOrDamagedFileKeepsEveryValue)
{
    // The null entry stands for no file and has to come first, because the later entries leave one
    // on disk. The others have a wrong version, a wrong first line and no content. Two of them
    // hold "_lang 3", which would replace the 5 set below if the body were read in spite of the
    // header.
    const char* files[] = {nullptr, "I\r\n11 version\r\n_lang 3\r\n", "X\r\n10 version\r\n_lang 3\r\n", ""};
    for (const char* f : files) {
        if (f) dir.write(screen_path, f);
        cmdline_map["--qa_script"] = "x";
        current_language = 5;
        pref_values.keylist_up = 7;
        prefs_exchange(pref_screen_file, 0);
        EXPECT_EQ(current_language, 5);
        EXPECT_EQ(pref_values.keylist_up, 7);
        EXPECT_EQ(window_record.windowed_w, 1024);
        EXPECT_EQ(window_record.windowed_h, 768);
    }
}

TEST_F(Prefs, CommandLineBeatsTheFile)
{
    write_screen("_lang 0\r\n_alias_req 2\r\n");
    // An option's key is "--pref:" followed by the tag. "_lang" is in the file as 0 and loses to
    // 2, "_use_vsync1" is not in the file and is still taken, and "_alias_req" has no option and
    // keeps the file's 2.
    cmdline_map["--pref:_lang"] = "2";
    cmdline_map["--pref:_use_vsync1"] = "1";
    cmdline_map["--pref:_x_res_wind_FBK"] = "1300";
    cmdline_map["--fps_test"] = "";
    prefs_exchange(pref_screen_file, 0);
    EXPECT_EQ(current_language, 2);
    EXPECT_EQ(pref_values.use_vsync1, 1);
    EXPECT_EQ(pref_values.alias_req, 2);
    EXPECT_EQ(window_record.windowed_w, 1300);

    // The value written is the one in use at the time.
    current_language = 4;
    // The option "--pref:_lang" is still set to 2 here, yet 4 is written: options override what is
    // read, not what is saved.
    prefs_exchange(pref_screen_file, 1);
    EXPECT_NE(dir.read(screen_path).find("\r\n_lang 4\r\n"), std::string::npos);
}

// One sequence in which each step starts from the file the step before left: read and mark, read
// with the mark, rewrite without it, then the two cases with no file. Steps cannot be reordered or
// dropped singly.
TEST_F(Prefs, CrashGuard)
{
    // A run outside test mode marks the file unsafe while it runs.
    write_screen("_x_res_wind_FBK 1280\r\n_y_res_wind_FBK 960\r\n_is_full_FBK 1\r\n_sec_mon_inuse 1\r\n");
    // The mark is appended after the contents were examined, so this run does not see its own mark
    // and keeps the stored 1280 by 960.
    prefs_exchange(pref_screen_file, 0);
    EXPECT_EQ(pref_safe_window, 0);
    EXPECT_EQ(window_record.windowed_w, 1280);
    EXPECT_EQ(pref_values.sec_mon_inuse, 0);  // the stored value never asks for a second window
    std::string on_disk = dir.read(screen_path);
    // Guards the subtraction below: with fewer than 7 bytes, size() - 7 would wrap round and
    // substr would throw. The mark is six letters and a bare "\n", without the "\r" that the other
    // lines have.
    ASSERT_GE(on_disk.size(), 7u);
    EXPECT_EQ(on_disk.substr(on_disk.size() - 7), "UNSAFE\n");

    // The next start finds the mark: a 1024 by 768 window, not full screen.
    window_record = window_record_t();
    // The file still says 1280 by 960 and full screen. The mark overrides these values, and
    // pref_safe_window tells the rest of the program that it did.
    prefs_exchange(pref_screen_file, 0);
    EXPECT_EQ(pref_safe_window, 1);
    EXPECT_EQ(window_record.windowed_w, 1024);
    EXPECT_EQ(window_record.windowed_h, 768);
    EXPECT_EQ(window_record.full_screen, 0);

    // A clean exit rewrites the file without the mark.
    prefs_exchange(pref_screen_file, 1);
    EXPECT_EQ(dir.read(screen_path).find("UNSAFE"), std::string::npos);

    // Test mode adds no mark; a missing file gets one line only.
    plat::remove_file(dir.path() + screen_path);
    cmdline_map["--fps_test"] = "";
    prefs_exchange(pref_screen_file, 0);
    EXPECT_FALSE(plat::file_exists(dir.path() + screen_path));
    // Leaves test mode, so the same read that made no file above now creates one holding just the
    // mark.
    cmdline_map.clear();
    prefs_exchange(pref_screen_file, 0);
    EXPECT_EQ(dir.read(screen_path), "UNSAFE\n");
}

// A preferences file found under a name-alike (its name in another case)
// is marked and written back where it was read: no second file is made
// under the program's spelling, and the file read loses its mark.
TEST_F(Prefs, AFileFoundUnderANameAlikeIsWrittenBackWhereItWasRead)
{
    // Upper-cases the part after the last slash, which gives "AVIONA SCREEN RES.PRF". The folder
    // names keep their case, so the name-alike lies in the same folder.
    std::string alike = screen_path;
    for (size_t i = alike.rfind('/') + 1; i < alike.size(); ++i)
        alike[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(alike[i])));
    // If the two spellings were equal, the checks below would pass without testing anything.
    ASSERT_NE(alike, std::string(screen_path));
    dir.write(alike, "I\r\n10 version\r\n_x_res_wind_FBK 1280\r\n");
    prefs_exchange(pref_screen_file, 0);
    EXPECT_EQ(window_record.windowed_w, 1280);
    EXPECT_NE(dir.read(alike).find("UNSAFE"), std::string::npos);
    prefs_exchange(pref_screen_file, 1);
    EXPECT_EQ(dir.read(alike).find("UNSAFE"), std::string::npos);
    EXPECT_NE(dir.read(alike).find("_x_res_wind_FBK 1280"), std::string::npos);
    EXPECT_FALSE(plat::file_exists(dir.path() + screen_path));
}

// The crash mark is never written through a link planted under the screen
// file's name: the file the link names keeps its bytes and a dangling link
// makes no file.  The link stays until the clean exit puts a file of the
// program's own in its place.
TEST_F(Prefs, CrashMarkNeverFollowsALink)
{
    // A second temporary folder, so the link leads out of the program's root. The victim is a
    // valid screen file, which makes an appended mark show up as a change of its bytes.
    temp_folder outside;
    const std::string outside_bytes = "I\r\n10 version\r\n_x_res_wind_FBK 1280\r\n";
    const std::string victim = outside.write("victim.prf", outside_bytes);
    const std::string nowhere = outside.path() + "none.prf";
    const std::string at = dir.path() + screen_path;
    for (const std::string& points_to : {victim, nowhere}) {
        SCOPED_TRACE(points_to);
        // The first pass ends with a regular file at this path, and create_symlink fails on a name
        // that exists. On the first pass there is nothing to remove, which is no error.
        std::filesystem::remove(at);
        std::filesystem::create_symlink(points_to, at);
        prefs_exchange(pref_screen_file, 0);
        EXPECT_EQ(read_file(victim), outside_bytes);
        EXPECT_FALSE(std::filesystem::exists(nowhere));
        EXPECT_TRUE(plat::is_symlink(at));

        // The save renames a finished file over this name. A rename replaces the link itself and
        // does not write to what it points to, so the victim stays as it was.
        prefs_exchange(pref_screen_file, 1);
        EXPECT_FALSE(plat::is_symlink(at));
        EXPECT_EQ(read_file(victim), outside_bytes);
        EXPECT_FALSE(std::filesystem::exists(nowhere));
    }
}

TEST_F(Prefs, ProgramFileRoundTrips)
{
    // A reference to the global, not a copy. After pref_values is reset further down, v shows the
    // values read back, which is why written is copied first.
    pref_values_t& v = pref_values;
    // Index 1 is stored under "_message_2", since the tag counts from 1. The empty message[0] gets
    // no line at all, so reading the file back cannot overwrite it.
    v.message[1] = "hello  ";
    v.acf_path_rel = "Aircraft/My Planes/Cub 2.acf";
    v.dob_x = 1.5;
    v.dob_y = -2.25;
    v.dob_z = -10;
    v.the = 0.1f;
    v.psi = 250;
    v.phi = -30;
    v.move_cons = 1;
    v.draw_type = 39;
    v.opacity = 0.5f;
    v.is_metric = 1;
    v.split_left = 768;
    v.split_right = 256;
    v.split_rv = 384;
    v.split_lv = 192;
    v.show_generics = 1;
    prefs_exchange(pref_program_file, 1);
    // Pins the exact form: strings unquoted with their trailing blanks, whole numbers plain, and
    // the others with six decimals, so 0.1f becomes "0.100000".
    EXPECT_EQ(dir.read(program_path),
              "I\r\n10 version\r\n"
              "_message_2 hello  \r\n"
              "_acf_path_rel Aircraft/My Planes/Cub 2.acf\r\n"
              "_dob_x 1.500000\r\n_dob_y -2.250000\r\n_dob_z -10.000000\r\n"
              "_the 0.100000\r\n_psi 250.000000\r\n_phi -30.000000\r\n"
              "_move_cons 1\r\n_draw_type 39\r\n"
              "_show_panel 1\r\n_show_pick_inst 1\r\n_show_inst_prop 1\r\n_show_inst_list 1\r\n"
              "_show_generics 1\r\n_animate_insts 0\r\n_show_inst_overlays 1\r\n_opacity 0.500000\r\n"
              "_show_errors 0\r\n_show_hotspots 0\r\n_is_metric 1\r\n"
              "_split_left 768.000000\r\n_split_right 256.000000\r\n_split_rv 384.000000\r\n"
              "_split_lv 192.000000\r\n_show_inst_desc 1\r\n_show_inst_prev 1\r\n");

    pref_values_t written = v;
    pref_values = pref_values_t();
    pref_values.message[0] = "kept when missing";
    prefs_exchange(pref_program_file, 0);
    EXPECT_EQ(v.message[0], "kept when missing");
    EXPECT_EQ(v.message[1], "hello  ");  // trailing blanks stay in a string
    EXPECT_EQ(v.acf_path_rel, written.acf_path_rel);
    EXPECT_EQ(v.dob_y, -2.25);
    EXPECT_EQ(v.dob_z, -10);
    // 0.1 has no exact binary form and passes through six decimals, so it is compared within float
    // tolerance. The other numbers, such as -2.25 and 0.5, are exact and compared with EXPECT_EQ.
    EXPECT_FLOAT_EQ(v.the, 0.1f);
    EXPECT_EQ(v.psi, 250);
    EXPECT_EQ(v.draw_type, 39);
    EXPECT_EQ(v.opacity, 0.5f);
    EXPECT_EQ(v.split_lv, 192);
    EXPECT_EQ(v.show_generics, 1);
}

TEST_F(Prefs, StringsHoldOneLine)
{
    pref_values.acf_path_rel = "first\r\nsecond";
    prefs_exchange(pref_program_file, 1);
    pref_values = pref_values_t();
    prefs_exchange(pref_program_file, 0);
    EXPECT_EQ(pref_values.acf_path_rel, "first");
    // The cut happens on writing. If it were left to the reader, "second" would sit in the file as
    // a line of its own and could be taken for a tag.
    EXPECT_EQ(dir.read(program_path).find("second"), std::string::npos);
}

// The stored interface language is a language number or -1; any other
// value is damage: the log names it and the language picked before stays.
TEST_F(Prefs, ADamagedStoredLanguageIsLoggedAndLeftAlone)
{
    // The limits are tested on both sides: -1 and 7 are taken, -2 and 8 are refused. Blanks around
    // the number are fine, but "2x" is damage here, although other whole numbers are read as far
    // as they go.
    struct row {
        const char* value;
        int language;  // after reading, from 6 before
        bool logged;
    } rows[] = {
        {"3", 3, false}, {" 0 ", 0, false}, {"-1", -1, false}, {"7", 7, false},
        {"8", 6, true},  {"-2", 6, true},   {"abc", 6, true},  {"2x", 6, true}, {"", 6, true},
        {"99999999999", 6, true},
    };
    cmdline_map["--fps_test"] = "";  // no crash mark appended
    for (auto& r : rows) {
        write_screen(std::string("_lang ") + r.value + "\r\n");
        // 6 is a valid language that no row stores, so finding it afterwards means the stored
        // value was not taken.
        current_language = 6;
        // The log grows from row to row. Remembering its length lets the check look at this row's
        // lines alone.
        const size_t before = log_text().size();
        prefs_exchange(pref_screen_file, 0);
        EXPECT_EQ(current_language, r.language) << r.value;
        const std::string logged = log_text().substr(before);
        EXPECT_EQ(logged.find(std::string("The stored interface language \"") + r.value + "\" is damaged") !=
                      std::string::npos,
                  r.logged)
            << r.value << ": " << logged;
    }
}

TEST_F(Prefs, NumbersReadLeniently)
{
    // One text is stored under a whole-number tag, a double tag and a float tag. "1e3" is 1 as a
    // whole number, because reading stops at the "e", but 1000 as a double. "99999999999" is held
    // at the largest int, 2147483647.
    struct row {
        const char* value;
        int as_int;
        double as_double;
    } rows[] = {
        {"42", 42, 42},   {"  -7  ", -7, -7},  {"+3.5", 3, 3.5},   {"12abc", 12, 12}, {"", 0, 0},
        {"abc", 0, 0},    {"1e3", 1, 1000},    {"-0.25", 0, -0.25}, {"--5", 0, 0},    {".5", 0, 0.5},
        {"99999999999", 2147483647, 99999999999.0},
    };
    for (auto& r : rows) {
        dir.write(program_path, std::string("I\r\n10 version\r\n_move_cons ") + r.value + "\r\n_dob_x " + r.value +
                                    "\r\n_opacity " + r.value + "\r\n");
        // With -1 in place beforehand, a result of 0 proves that a tag with an empty or unreadable
        // value stores 0 and does not keep the old number.
        pref_values.move_cons = -1;
        pref_values.dob_x = -1;
        prefs_exchange(pref_program_file, 0);
        EXPECT_EQ(pref_values.move_cons, r.as_int) << r.value;
        EXPECT_EQ(pref_values.dob_x, r.as_double) << r.value;
        EXPECT_EQ(pref_values.opacity, static_cast<float>(r.as_double)) << r.value;
    }
}

TEST_F(Prefs, ExchangeFunctionsReportWhatTheyRead)
{
    // The two blanks after "some_tag" separate it from its value and are dropped. The one at the
    // end belongs to the string and is kept.
    dir.write(program_path, "I\r\n10 version\r\nsome_tag  a value \r\nnumber 5\r\n");
    pref_store store(program_path, 0, 0);
    std::string s = "unchanged";
    int n = 0;
    EXPECT_EQ(pref_exchange_string(store, "", s, "some_tag"), 1);
    EXPECT_EQ(s, "a value ");
    // A result of 0 means the tag was found nowhere, and the target then keeps its value.
    EXPECT_EQ(pref_exchange_string(store, "", s, "missing"), 0);
    EXPECT_EQ(s, "a value ");
    EXPECT_EQ(pref_exchange_int(store, n, "number"), 1);
    EXPECT_EQ(n, 5);
    // Set after the store was opened and still found below, so options are looked up at the time
    // of the exchange.
    cmdline_map["--pref:missing"] = "from the command line";
    EXPECT_EQ(pref_exchange_string(store, "", s, "missing"), 1);
    EXPECT_EQ(s, "from the command line");
    EXPECT_EQ(store.unsafe, 0);
}

TEST_F(Prefs, PlainFileWithHeader)
{
    const int versions[] = {1005, 0};
    {
        pref_file f;
        ASSERT_EQ(pref_file_open(f, 1, "Output/preferences/Frambeck Keys.prf", 10001, versions), 1);
        // Written with a bare "\n". The file on disk has "\r\n", as the check below shows.
        f.output << "KEY a 12\n";
        pref_file_close(f);
    }
    EXPECT_EQ(dir.read("Output/preferences/Frambeck Keys.prf"), "I\r\n1005 version\r\nKEY a 12\r\n");
    {
        pref_file f;
        // Reading returns the version found in the header, where writing returned 1. The reader is
        // left behind the header, so its first word is "KEY".
        ASSERT_EQ(pref_file_open(f, 0, "Output/preferences/Frambeck Keys.prf", 10001, versions), 1005);
        std::string word;
        f.reader.text_reader_token(&word);
        EXPECT_EQ(word, "KEY");
        pref_file_close(f);
        // Three refusals that return 0: a version not in the list, a missing file, and a mode that
        // is neither 0 nor 1.
        const int other[] = {1004, 0};
        EXPECT_EQ(pref_file_open(f, 0, "Output/preferences/Frambeck Keys.prf", 10001, other), 0);
        EXPECT_EQ(pref_file_open(f, 0, "Output/preferences/none.prf", 10001, versions), 0);
        EXPECT_EQ(pref_file_open(f, 2, "Output/preferences/Frambeck Keys.prf", 10001, versions), 0);
    }
}

TEST_F(Prefs, StartUpDefaultsThenTheProgramFile)
{
    // Values unlike the defaults, so the checks below show that the call sets defaults even when
    // there is no file.
    pref_values.draw_type = 71;
    pref_values.opacity = 0.2f;
    pref_values.show_panel = 0;
    prefs_read_program_file(1024, 768);  // no file yet
    // The splits follow from the window size: 768 is three quarters of 1024 and 256 a quarter,
    // while 384 and 192 are half and a quarter of 768.
    EXPECT_EQ(pref_values.split_left, 768);
    EXPECT_EQ(pref_values.split_right, 256);
    EXPECT_EQ(pref_values.split_rv, 384);
    EXPECT_EQ(pref_values.split_lv, 192);
    EXPECT_EQ(pref_values.draw_type, 7);
    EXPECT_EQ(pref_values.opacity, 1.0f);
    EXPECT_EQ(pref_values.show_panel, 1);

    dir.write(program_path, "I\r\n10 version\r\n_split_left 500\r\n_draw_type 39\r\n");
    // The defaults are set first and the file is laid over them. "_split_left 500" replaces the
    // computed 750, and the missing "_split_right" becomes 250, a quarter of the new width, not
    // the 256 of the first call.
    prefs_read_program_file(1000, 800);
    EXPECT_EQ(pref_values.split_left, 500);
    EXPECT_EQ(pref_values.split_right, 250);
    EXPECT_EQ(pref_values.draw_type, 39);
}
