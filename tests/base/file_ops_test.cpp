#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/localisation.h"
#include "base/log.h"
#include "support/disk_calls.h"
#include "support/test_support.h"

namespace {
// A root folder of its own and a log file for every test.
class FileOpsTest : public root_folder_test {};

// Whether the file system of folder grants this process a write lease on
// a file of its own (network file systems and some sandboxes do not).
bool leases_granted_in(const std::string& folder)
{
    const std::string probe = folder + "lease-probe";
    const int fd = open(probe.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool granted = fcntl(fd, F_SETSIG, SIGURG) == 0 && fcntl(fd, F_SETLEASE, F_WRLCK) == 0;
    if (granted) fcntl(fd, F_SETLEASE, F_UNLCK);
    close(fd);
    unlink(probe.c_str());
    return granted;
}

// Puts in a way of taking the clean-up's lease for as long as it lives.
class lease_taker {
public:
    explicit lease_taker(int (*take)(int fd)) : before_(plat::take_write_lease) { plat::take_write_lease = take; }
    ~lease_taker() { plat::take_write_lease = before_; }
    static int (*program)(int fd);

private:
    int (*before_)(int fd);
};
int (*lease_taker::program)(int fd) = plat::take_write_lease;

// Saves the file at path (relative to the root folder) with a text header.
void save_text(const std::string& path, bool through_links = false)
{
    x_ofstream out;
    if (through_links) out.write_through_links();
    ASSERT_EQ(ouf_open(out, path, header_text, 1004, no_copyright_string), 1);
    out << "ACF\n";
    out.close();
    EXPECT_FALSE(out.fail());
}

std::string joined(const std::vector<std::string>& names, const std::vector<int>& kinds)
{
    std::string s;
    for (size_t i = 0; i < names.size(); ++i) s += names[i] + ":" + std::to_string(kinds[i]) + " ";
    return s;
}
}  // namespace

TEST(Paths, FileNameAndFolderPart)
{
    struct {
        const char* path;
        const char* name;
        const char* folder;
    } cases[] = {
        {"Aircraft/Cub/cub.acf", "cub.acf", "Aircraft/Cub/"},
        {"Aircraft/Cub/", "Cub/", "Aircraft/"},
        {"a/", "", "a/"},
        {"abcd", "abcd", ""},
        {"abc", "abc", "abc"},
        {"ab/", "ab/", "ab/"},
        {"/abc", "abc", "/"},
        {"", "", ""},
        {"C:\\x\\y.txt", "y.txt", "C:\\x\\"},
    };
    for (auto& c : cases) {
        std::string name, folder;
        path_file_name(name, c.path);
        path_dir_part(folder, c.path);
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(folder, c.folder) << c.path;
    }
}

TEST(Paths, AbsoluteAndFull)
{
    struct {
        const char* path;
        bool absolute;
    } cases[] = {{"C:\\a", true}, {"C:/a", false}, {"/usr", true}, {"\\share", true}, {"", false},
                 {"Aircraft/a.acf", false}, {"C:", false}};
    std::string saved = root_folder;
    root_folder = "/root/of/it/";
    for (auto& c : cases) {
        EXPECT_EQ(is_absolute_path(c.path), c.absolute) << c.path;
        std::string p = c.path;
        full_path(p);
        EXPECT_EQ(p, c.absolute ? std::string(c.path) : "/root/of/it/" + std::string(c.path));
    }
    root_folder = saved;
}

TEST(Paths, NameOrderIgnoresCase)
{
    EXPECT_TRUE(name_less("Apple", "banana"));
    EXPECT_FALSE(name_less("banana", "Apple"));
    EXPECT_TRUE(name_less("ab", "ABC"));  // a proper prefix sorts first
    EXPECT_FALSE(name_less("B1", "b1"));
    EXPECT_FALSE(name_less("b1", "B1"));
    EXPECT_TRUE(name_less("_", "Z"));  // compared in lower case: '_' (95) before 'z' (122)
}

TEST_F(FileOpsTest, MissingPathsAreFoundWithoutRegardToCase)
{
    dir.write("Weapons/Guns/Cannon.wpn", "x");
    dir.write("Airfoils/naca.afl", "x");
    struct {
        const char* asked;
        const char* found;
    } cases[] = {
        {"weapons/guns/cannon.wpn", "Weapons/Guns/Cannon.wpn"},
        {"Weapons/Guns/Cannon.wpn", "Weapons/Guns/Cannon.wpn"},
        {"WEAPONS/", "Weapons/"},
        {"weapons/nothing/x.wpn", "Weapons/nothing/x.wpn"},  // the rest stays as written
        {"AIRFOILS/NACA.AFL", "Airfoils/naca.afl"},
        {"none/at/all", "none/at/all"},
    };
    for (auto& c : cases) EXPECT_EQ(find_path_case(c.asked), c.found) << c.asked;
    EXPECT_EQ(path_to_system("weapons/guns/cannon.wpn"), dir.path() + "Weapons/Guns/Cannon.wpn");
    EXPECT_TRUE(file_exists("weapons/GUNS/cannon.WPN"));
    EXPECT_FALSE(file_exists("weapons/guns"));  // a folder is not a file
    EXPECT_FALSE(file_exists("weapons/guns/gun.wpn"));

    // Two entries that differ only in case: the one as written wins, else the
    // first in byte order.
    dir.write("Mix/File.txt", "1");
    dir.write("Mix/file.txt", "2");
    EXPECT_EQ(find_path_case("Mix/file.txt"), "Mix/file.txt");
    EXPECT_EQ(find_path_case("mix/FILE.TXT"), "Mix/File.txt");
}

// Inside a lookup scope the answers about the disk are kept: a change made
// by other means is unseen until the scope ends or is told; a folder or file
// made through these operations is seen at once.
TEST_F(FileOpsTest, LookupScopeKeepsWhatItLearnt)
{
    dir.write("Aircraft/Cub/cub.acf", "x");
    const char* missing = "aircraft/cub/airfoils/WING.afl";
    const char* found = "Aircraft/Cub/Airfoils/wing.afl";
    {
        path_lookup_scope outer;
        struct {
            const char* asked;
            const char* found;
        } cases[] = {
            {"aircraft/CUB/cub.acf", "Aircraft/Cub/cub.acf"},
            {"Aircraft/Cub/cub.acf", "Aircraft/Cub/cub.acf"},
            {missing, "Aircraft/Cub/airfoils/WING.afl"},
            {"none/x.afl", "none/x.afl"},
        };
        for (int pass = 0; pass < 2; ++pass)
            for (auto& c : cases) EXPECT_EQ(find_path_case(c.asked), c.found) << c.asked << " pass " << pass;

        dir.write(found, "x");  // behind the lookups' back
        {
            path_lookup_scope inner;
        }  // an inner scope's end forgets nothing
        EXPECT_EQ(find_path_case(missing), "Aircraft/Cub/airfoils/WING.afl");
        EXPECT_FALSE(file_exists(missing));
        path_lookups_changed();
        EXPECT_EQ(find_path_case(missing), found);

        // Made through the file operations: seen at once.
        EXPECT_FALSE(file_exists("aircraft/cub/sounds/"));
        EXPECT_EQ(make_dir("Aircraft/Cub/Sounds/"), 0);
        EXPECT_EQ(find_path_case("aircraft/cub/sounds/"), "Aircraft/Cub/Sounds/");
        EXPECT_EQ(find_path_case("aircraft/cub/Notes.txt"), "Aircraft/Cub/Notes.txt");
        x_ofstream out;
        out.open("Aircraft/Cub/notes.txt", std::ios::out);
        out << "n";
        out.close();
        EXPECT_TRUE(out.good());
        EXPECT_EQ(find_path_case("aircraft/cub/Notes.txt"), "Aircraft/Cub/notes.txt");
        dir.write("Aircraft/Cub/Late.txt", "x");
    }
    // The scope's end forgets.
    EXPECT_EQ(find_path_case("aircraft/cub/late.TXT"), "Aircraft/Cub/Late.txt");
}

TEST_F(FileOpsTest, NamesFromFilesStayInTheirFolder)
{
    struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"naca 2412.afl", true}, {"sub/wing.afl", true}, {"..a.afl", true},       {"a..b/c", true},
        {"../a.afl", false},     {"a/../../b", false},   {"a/..", false},         {"..", false},
        {"/etc/passwd", false},  {"\\x", false},         {"sub\\wing.afl", false}, {"C:x.afl", false},
        {"x/" + root_folder + "a", false},
    };
    for (auto& c : cases) EXPECT_EQ(file_name_is_safe(c.name), c.safe) << c.name;
    std::string log = log_text();
    size_t warnings = 0;
    for (size_t p = 0; (p = log.find("WARNING: ", p)) != std::string::npos; ++p) ++warnings;
    EXPECT_EQ(warnings, 9u);  // one line per refused name
    EXPECT_NE(log.find("WARNING: the file name '../a.afl' leaves its folder; it is treated as missing.\n"),
              std::string::npos);
}

TEST_F(FileOpsTest, OufOpenWritesTheHeaderAndMakesTheLastFolder)
{
    plat::make_dir(dir.path() + "Output");
    x_ofstream out;
    ASSERT_EQ(ouf_open(out, "Output/x/Data.TXT", header_text, 10, no_copyright_string), 1);
    out << "_tag " << 1.5f << "\n" << "two\n";
    out.close();
    EXPECT_TRUE(out.good());
    // The name exactly as given: the extension is the caller's to choose.
    EXPECT_EQ(dir.read("Output/x/Data.TXT"), "I\r\n10 version\r\n_tag 1.500000\r\ntwo\r\n");
    EXPECT_FALSE(plat::file_exists(dir.path() + "Output/x/Data.txt"));
    EXPECT_FALSE(plat::file_exists(dir.path() + "Output/x/Data.TXT.tmp"));
    EXPECT_EQ(temp_files_in(dir.path() + "Output/x/"), std::vector<std::string>{});

    // The notice follows " version"; an empty one gives the same bytes as none.
    ASSERT_EQ(ouf_open(out, "Output/panel.txt", header_text, 930, ""), 1);
    out << "INSTRUMENTS\n";
    out.close();
    EXPECT_EQ(dir.read("Output/panel.txt"), "I\r\n930 version\r\nINSTRUMENTS\r\n");
    ASSERT_EQ(ouf_open(out, "Output/n.txt", header_text, 7, " (c) someone"), 1);
    out.close();
    EXPECT_EQ(dir.read("Output/n.txt"), "I\r\n7 version (c) someone\r\n");

    // Binary: "i" and the version, little-endian; line ends pass unchanged.
    ASSERT_EQ(ouf_open(out, "Output/w.WPN", header_binary, 800, no_copyright_string), 1);
    out.write("\n\r", 2);
    out.close();
    EXPECT_EQ(dir.read("Output/w.WPN"), std::string("i\x20\x03\x00\x00\n\r", 7));

    // A folder written in another case is another folder: nothing goes into
    // "Output/x/", and "OUTPUT/" (two levels missing) cannot be made.
    EXPECT_EQ(ouf_open(out, "OUTPUT/X/more.txt", header_text, 10, no_copyright_string), 0);
    EXPECT_FALSE(plat::file_exists(dir.path() + "Output/x/more.txt"));
}

// A write goes under the name exactly as written; a read finds a missing
// name without regard to case, a write never does: the file, its folder or
// its extension renamed away, the save makes the name again and the
// name-alike beside it keeps its bytes, and its extension as written.
TEST_F(FileOpsTest, WritesGoUnderTheNameAsWrittenNeverIntoANameAlike)
{
    const struct {
        const char* alike;    // another file already there
        const char* written;  // the path saved
        const char* made;     // the file the save makes
    } cases[] = {
        {"Aircraft/Jet/JET.acf", "Aircraft/Jet/Jet.acf", "Aircraft/Jet/Jet.acf"},   // the file renamed away
        {"Aircraft/PAIR/Y.acf", "Aircraft/Pair/Y.acf", "Aircraft/Pair/Y.acf"},      // its folder renamed away
        {"Aircraft/Ext/Y.acf", "Aircraft/Ext/Y.ACF", "Aircraft/Ext/Y.ACF"},         // its extension renamed away
        {"Output/data.txt", "Output/Data.TXT", "Output/Data.TXT"},                  // a new file
    };
    for (const auto& c : cases) {
        dir.write(c.alike, "other");
        EXPECT_TRUE(file_exists(c.written)) << c.written;  // as a read finds it
        EXPECT_FALSE(file_exists_exactly(c.written)) << c.written;
        EXPECT_EQ(path_to_system(c.written), dir.path() + c.alike);
        EXPECT_EQ(path_to_write(c.written), dir.path() + c.written);
        save_text(c.written);
        EXPECT_EQ(dir.read(c.alike), "other") << c.written;
        EXPECT_EQ(dir.read(c.made), "I\r\n1004 version\r\nACF\r\n") << c.written;
        EXPECT_TRUE(file_exists_exactly(c.made)) << c.made;
    }

    // Folders and standard files opened for writing take the name as
    // written too; one opened for reading finds the name-alike.
    dir.write("Logs/Run.txt", "old");
    EXPECT_EQ(make_dir("logs/"), 0);
    EXPECT_TRUE(plat::dir_exists(dir.path() + "logs"));
    FILE* f = fopen_utf8("Logs/run.txt", "ab");
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    std::fclose(f);
    EXPECT_EQ(dir.read("Logs/Run.txt"), "old");
    EXPECT_EQ(dir.read("Logs/run.txt"), "new");
    f = fopen_utf8("Logs/RUN.TXT", "rb");
    ASSERT_NE(f, nullptr);
    char got[4] = {};
    EXPECT_EQ(std::fread(got, 1, 3, f), 3u);
    std::fclose(f);
    EXPECT_STREQ(got, "old");  // the first name-alike in byte order
}

// The extension a save gives a name follows a file that stands under that
// name with its extension alone in another case: "W" saved as a weapon is
// "W.WPN" when that file is there (the save replaces it, after asking),
// never a name-alike "W.wpn" beside it.  Another name, or the same name in
// another folder's case, is a file of its own.
TEST_F(FileOpsTest, TheExtensionGivenFollowsTheFileWhoseExtensionAloneDiffers)
{
    dir.write("Weapons/W.WPN", "x");
    dir.write("Weapons/Gun.wpn", "y");
    const struct {
        const char* path;
        const char* extension;
        const char* saved;
    } cases[] = {
        {"Weapons/W", ".wpn", "Weapons/W.WPN"},
        {"Weapons/W.txt", ".WPN", "Weapons/W.WPN"},
        {"Weapons/W.WPN", ".wpn", "Weapons/W.WPN"},
        {"Weapons/W.wpn", ".wpn", "Weapons/W.wpn"},  // typed so: the name chosen
        {"Weapons/w", ".wpn", "Weapons/w.wpn"},
        {"weapons/W", ".wpn", "weapons/W.wpn"},
        {"Weapons/Gun", ".WPN", "Weapons/Gun.wpn"},
        {"Weapons/New", ".WPN", "Weapons/New.wpn"},
    };
    for (const auto& c : cases) EXPECT_EQ(with_saved_extension(c.path, c.extension), c.saved) << c.path;
}

TEST_F(FileOpsTest, OufOpenReportsAFolderThatCannotBeMade)
{
    x_ofstream out;
    EXPECT_EQ(ouf_open(out, "Output/x/Data.TXT", header_text, 10, no_copyright_string), 0);
    EXPECT_FALSE(out.good());
    EXPECT_FALSE(plat::dir_exists(dir.path() + "Output"));
    // The kind-1 alert is logged as an error block naming the full path.
    std::string said = log_text();
    EXPECT_NE(said.find("E/SYS: | I could not save the file!"), std::string::npos) << said;
    EXPECT_NE(said.find("E/SYS: | " + dir.path() + "Output/x/Data.TXT\n"), std::string::npos) << said;
}

TEST_F(FileOpsTest, OufOpenMisuseIsFatal)
{
    x_ofstream out;
    EXPECT_EXIT(ouf_open(out, "a.txt", 3, 1, no_copyright_string), ::testing::ExitedWithCode(1),
                "Bad ouf_open type!");
}

// A path that spells out the root folder's own path (a name the user typed
// in the Save dialog) is not written: the user is told, the program goes on.
TEST_F(FileOpsTest, APathHoldingTheRootFolderIsNotWritten)
{
    for (const std::string& path : {root_folder + "a.txt", "x" + root_folder + "a.txt"}) {
        x_ofstream out;
        EXPECT_EQ(ouf_open(out, path, header_text, 1, no_copyright_string), 0) << path;
        EXPECT_FALSE(out.is_open());
        EXPECT_NE(log_text().find("E/SYS: | Its path holds the path of the Skyroot folder itself"), std::string::npos);
    }
    EXPECT_FALSE(plat::file_exists(dir.path() + "x" + dir.path() + "a.txt"));
}

TEST_F(FileOpsTest, AFailedSaveKeepsTheOldFile)
{
    dir.write("prefs.prf", "old content");
    x_ofstream out;
    ASSERT_EQ(ouf_open(out, "prefs.prf", header_text, 10, no_copyright_string), 1);
    out << std::string(20000, 'x') << "\n";  // more than the buffer: part of it is on disk already
    EXPECT_EQ(dir.read("prefs.prf"), "old content");
    out.setstate(std::ios::badbit);  // a write failed
    out.close();
    EXPECT_TRUE(out.fail());
    EXPECT_EQ(dir.read("prefs.prf"), "old content");
    EXPECT_FALSE(plat::file_exists(dir.path() + "prefs.prf.tmp"));
    EXPECT_EQ(temp_files_in(dir.path()), std::vector<std::string>{});

    // A stream that goes out of scope in good state puts its file in place.
    {
        x_ofstream ok;
        ASSERT_EQ(ouf_open(ok, "prefs.prf", header_text, 10, no_copyright_string), 1);
        ok << "new\n";
    }
    EXPECT_EQ(dir.read("prefs.prf"), "I\r\n10 version\r\nnew\r\n");
}

// Entries found beside the file a save replaces, under the very name its
// temporary file is to take, are never opened or written through: a link to
// a file outside the root folder, a dangling link, a second name (hard link)
// of a file outside and a folder.  The save writes a fresh file of its own
// under another name and puts it in place of the target.
TEST_F(FileOpsTest, ASaveNeverWritesThroughWhatItFindsBesideItsFile)
{
    temp_folder outside;
    const std::string victim = outside.write("victim.txt", "outside the root");
    struct {
        const char* what;
        const char* target;
        void (*plant)(const std::string& at, const std::string& victim);
    } cases[] = {
        {"a link to a file outside", "Aircraft/Cub/cub.acf",
         [](const std::string& at, const std::string& v) { std::filesystem::create_symlink(v, at); }},
        {"a dangling link", "Output/preferences/Frambeck.prf",
         [](const std::string& at, const std::string& v) { std::filesystem::create_symlink(v + ".none", at); }},
        {"a second name of a file outside", "Output/keep.prf",
         [](const std::string& at, const std::string& v) { std::filesystem::create_hard_link(v, at); }},
        {"a folder", "Output/folder.prf",
         [](const std::string& at, const std::string&) { std::filesystem::create_directory(at); }},
    };
    std::vector<std::string> planted_names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write(c.target, "old");
        const std::string planted = dir.path() + c.target + ".00000000005a.tmp";
        c.plant(planted, victim);
        const auto status_before = std::filesystem::symlink_status(planted).type();
        {
            foreseen_temp_names names({0x5a});
            x_ofstream out;
            ASSERT_EQ(ouf_open(out, c.target, header_text, 10, no_copyright_string), 1);
            out << "new\n";
            out.close();
            EXPECT_TRUE(out.good());
        }
        EXPECT_EQ(read_file(victim), "outside the root");
        EXPECT_FALSE(std::filesystem::exists(victim + ".none"));
        EXPECT_EQ(std::filesystem::symlink_status(dir.path() + c.target).type(), std::filesystem::file_type::regular);
        EXPECT_EQ(dir.read(c.target), "I\r\n10 version\r\nnew\r\n");
        // Each stays as it was: none is what a killed save leaves (a
        // second name of a file is not).
        EXPECT_EQ(std::filesystem::symlink_status(planted).type(), status_before);
        planted_names.push_back(std::filesystem::path(planted).filename().string());
        // Nothing else remains.
        std::string folder;
        path_dir_part(folder, std::string(c.target));
        std::vector<std::string> left = temp_files_in(dir.path() + folder);
        for (const std::string& name : planted_names) left.erase(std::remove(left.begin(), left.end(), name), left.end());
        EXPECT_EQ(left, std::vector<std::string>{});
    }
}

// Two temporary files for the same target get two names even when the
// unique part comes out the same twice, and an entry already standing under
// a name (a link to a file outside, a dangling link) is passed over, never
// followed: the names are made exclusively.
TEST(TempFiles, FreshNamesMadeExclusively)
{
    temp_folder dir;
    temp_folder outside;
    const std::string victim = outside.write("victim.txt", "outside");
    const std::string target = dir.path() + "file.acf";
    std::filesystem::create_symlink(victim, target + ".00000000000c.tmp");
    std::filesystem::create_symlink(outside.path() + "none.txt", target + ".00000000000d.tmp");
    std::string a, b, c;
    FILE *fa, *fb, *fc;
    {
        foreseen_temp_names names({0xa, 0xa, 0xb, 0xc, 0xd, 0xe});
        fa = plat::create_temp_file(target, &a);
        fb = plat::create_temp_file(target, &b);
        fc = plat::create_temp_file(target, &c);
    }
    ASSERT_TRUE(fa && fb && fc);
    EXPECT_EQ(a, target + ".00000000000a.tmp");
    EXPECT_EQ(b, target + ".00000000000b.tmp");
    EXPECT_EQ(c, target + ".00000000000e.tmp");
    // Making one never removes another that is still open.
    EXPECT_EQ(temp_files_in(dir.path()).size(), 5u);
    for (FILE* f : {fa, fb, fc}) {
        std::fputs("new", f);
        std::fclose(f);
    }
    EXPECT_EQ(read_file(victim), "outside");
    EXPECT_FALSE(std::filesystem::exists(outside.path() + "none.txt"));
    EXPECT_TRUE(plat::is_symlink(target + ".00000000000c.tmp"));
    EXPECT_TRUE(plat::is_symlink(target + ".00000000000d.tmp"));

    // The program's own names: the target, a dot, 12 lower-case hex digits
    // and ".tmp".
    std::string own;
    FILE* f = plat::create_temp_file(target, &own);
    ASSERT_TRUE(f);
    std::fclose(f);
    ASSERT_EQ(own.size(), target.size() + 17) << own;
    EXPECT_EQ(own.compare(0, target.size() + 1, target + "."), 0) << own;
    EXPECT_EQ(own.find_first_not_of("0123456789abcdef", target.size() + 1), target.size() + 13) << own;
    EXPECT_EQ(own.substr(own.size() - 4), ".tmp") << own;
    // No folder to make it in: no file, and no name.
    std::string none = "x";
    EXPECT_EQ(plat::create_temp_file(dir.path() + "missing/file.acf", &none), nullptr);
    EXPECT_EQ(none, "");

    // A link standing where an empty file is to be made is replaced, not followed.
    std::filesystem::create_symlink(victim, dir.path() + "Log.txt");
    ASSERT_TRUE(plat::replace_with_empty_file(dir.path() + "Log.txt"));
    EXPECT_FALSE(plat::is_symlink(dir.path() + "Log.txt"));
    EXPECT_EQ(read_file(dir.path() + "Log.txt"), "");
    EXPECT_EQ(read_file(victim), "outside");
}

// A save removes the temporary files that earlier saves of the same file
// left when they were killed (regular files under the names it makes:
// "<file>.<12 lower-case hex digits>.tmp" beside it), and nothing else: not
// names that only look alike, not those of other files or other folders,
// not a link or a folder under its names, and not the temporary file of a
// write that is still going on.
TEST_F(FileOpsTest, ASaveRemovesWhatKilledSavesOfItsFileLeft)
{
    const std::string folder = "Aircraft/Cub/";
    dir.write(folder + "cub.acf", "old");
    const char* const left_by_killed_saves[] = {"cub.acf.0123456789ab.tmp", "cub.acf.ffffffffffff.tmp",
                                                "cub.acf.000000000000.tmp"};
    const char* const alike[] = {
        "cub.acf.tmp", "cub.acf.0123456789AB.tmp", "cub.acf.0123456789a.tmp", "cub.acf.0123456789abc.tmp",
        "cub.acf.0123456789ag.tmp", "cub.acf.0123456789ab.tmp.bak", "cub.acf.0123456789ab.TMP",
        "cub.acf.0123456789abxtmp", "cub.acf_0123456789ab.tmp", "Cub.acf.0123456789ab.tmp",
        "xcub.acf.0123456789ab.tmp", "cub.ac.0123456789ab.tmp", "cub.acf.x.0123456789ab.tmp",
        "other.acf.0123456789ab.tmp", "sub/cub.acf.0123456789ab.tmp", "../cub.acf.0123456789ab.tmp",
    };
    // What a killed save of the file leaves begins as such a save does.
    const std::string bytes = "I\r\n10 version\r\n" + std::string(4096, 'x');
    for (const char* name : left_by_killed_saves) dir.write(folder + name, bytes);
    for (const char* name : alike) dir.write(folder + name, bytes);
    temp_folder outside;
    const std::string victim = outside.write("victim.txt", "outside the root");
    const std::string link = dir.path() + folder + "cub.acf.00000000abcd.tmp";
    const std::string sub_folder = dir.path() + folder + "cub.acf.00000000abce.tmp";
    std::filesystem::create_symlink(victim, link);
    std::filesystem::create_directory(sub_folder);
    // Another write of the same file, still going on.
    std::string going_on;
    FILE* open_temp = plat::create_temp_file(dir.path() + folder + "cub.acf", &going_on);
    ASSERT_TRUE(open_temp);
    std::fputs("I\r\n10 version\r\nhalf", open_temp);
    std::fflush(open_temp);

    auto save = [&] {
        x_ofstream out;
        ASSERT_EQ(ouf_open(out, folder + "cub.acf", header_text, 10, no_copyright_string), 1);
        out << "new\n";
        out.close();
        EXPECT_TRUE(out.good());
        EXPECT_EQ(dir.read(folder + "cub.acf"), "I\r\n10 version\r\nnew\r\n");
    };
    save();
    for (const char* name : left_by_killed_saves) EXPECT_FALSE(plat::entry_exists(dir.path() + folder + name)) << name;
    for (const char* name : alike) EXPECT_EQ(dir.read(folder + name), bytes) << name;
    EXPECT_TRUE(plat::is_symlink(link));
    EXPECT_EQ(read_file(victim), "outside the root");
    EXPECT_TRUE(plat::dir_exists(sub_folder));
    EXPECT_EQ(read_file(going_on), "I\r\n10 version\r\nhalf");

    // Once that write is gone without finishing, its file is a leftover too.
    std::fclose(open_temp);
    save();
    EXPECT_FALSE(plat::entry_exists(going_on));
    EXPECT_TRUE(plat::is_symlink(link));
    EXPECT_TRUE(plat::dir_exists(sub_folder));
}

// Under the very names a save's temporary files take, only what a cut-off
// save surely left goes: a regular file with no other name, open nowhere,
// empty or beginning as a save of its kind does.  A file of the user's own
// that only looks like one (other content, or another kind's first bytes),
// one another program has open (without a lock) and one with a second name
// stay, byte for byte.
TEST_F(FileOpsTest, ASaveRemovesOnlyWhatIsSurelyALeftoverOfItsOwn)
{
    if (!leases_granted_in(dir.path()))
        GTEST_SKIP() << "the file system of " << dir.path() << " grants no write leases, so no leftover would go";
    const std::string folder = dir.path() + "Aircraft/Cub/";
    const std::string head = "I\r\n1004 version\r\n";
    dir.write("Aircraft/Cub/plane.acf", "old");
    struct {
        const char* name;
        std::string bytes;
        bool goes;
        const char* what;
    } cases[] = {
        {"plane.acf.0123456789ab.tmp", "my own notes\n", false, "the user's look-alike"},
        {"plane.acf.0000000000a1.tmp", std::string("i\xEC\x03\0\0", 5) + "body", false, "another kind's first bytes"},
        {"plane.acf.0000000000a2.tmp", head + "ACF\r\n", false, "open in another program"},
        {"plane.acf.0000000000a3.tmp", head + "ACF\r\n", false, "a second name of a file"},
        {"plane.acf.0000000000b1.tmp", head + "ACF\r\n\r\nPROPERTIES_BEGIN\r\n", true, "left by a killed save"},
        {"plane.acf.0000000000b2.tmp", "", true, "killed before its first write"},
        {"plane.acf.0000000000b3.tmp", "I\r\n10", true, "killed inside its header"},
    };
    for (auto& c : cases) dir.write(std::string("Aircraft/Cub/") + c.name, c.bytes);
    // Another program reading the file: it holds it open, with no lock.
    const int fd = open((folder + cases[2].name).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, 0);
    pid_t reader = 0;
    char* const argv[] = {const_cast<char*>("sleep"), const_cast<char*>("60"), nullptr};
    ASSERT_EQ(posix_spawnp(&reader, "sleep", &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(fd);
    std::filesystem::create_hard_link(folder + cases[3].name, folder + "plane copy.acf");

    x_ofstream out;
    ASSERT_EQ(ouf_open(out, "Aircraft/Cub/plane.acf", header_text, 1004, no_copyright_string), 1);
    out << "ACF\n";
    out.close();
    EXPECT_FALSE(out.fail());
    kill(reader, SIGKILL);
    waitpid(reader, nullptr, 0);
    EXPECT_EQ(dir.read("Aircraft/Cub/plane.acf"), head + "ACF\r\n");
    for (auto& c : cases) {
        if (c.goes)
            EXPECT_FALSE(plat::entry_exists(folder + c.name)) << c.what;
        else
            EXPECT_EQ(read_file(folder + c.name), c.bytes) << c.what;
    }
    EXPECT_EQ(read_file(folder + "plane copy.acf"), head + "ACF\r\n");

    // Once nobody else holds it, the file the other program read is a
    // leftover like any other.
    x_ofstream again;
    ASSERT_EQ(ouf_open(again, "Aircraft/Cub/plane.acf", header_text, 1004, no_copyright_string), 1);
    again.close();
    EXPECT_FALSE(plat::entry_exists(folder + cases[2].name));
    EXPECT_EQ(read_file(folder + cases[0].name), cases[0].bytes);
}

// Every file that opens also saves in place, whatever the length of its
// name up to the file system's limit of 255 bytes: the temporary file takes
// a shorter name in the same folder (the file's name cut at a character's
// first byte), and what a killed save of such a file left is still found by
// the next save and removed; a look-alike under such a name stays.
TEST_F(FileOpsTest, NamesUpToTheLimitSaveInPlace)
{
    const std::string e_acute = "\xC3\xA9";
    std::string accented = "x";
    for (int i = 0; i < 125; ++i) accented += e_acute;
    const std::string names[] = {
        std::string(234, 'a') + ".acf",  // the longest whose temporary needs no cut
        std::string(235, 'b') + ".acf",
        std::string(246, 'c') + ".acf",
        std::string(251, 'd') + ".acf",  // 255 bytes
        accented + ".acf",               // 255 bytes, the cut inside a character
    };
    const std::string folder = "Aircraft/Long names \xC3\xA9t\xC3\xA9/";
    for (const std::string& name : names) {
        const std::string path = folder + name;
        const std::string full = dir.path() + path;
        const std::string leftover = plat::temp_name_for(full, "00000000beef");
        const std::string alike = plat::temp_name_for(full, "0123456789ab");
        for (const std::string& temp : {leftover, alike}) {
            const std::string temp_name = temp.substr(temp.rfind('/') + 1);
            EXPECT_LE(temp_name.size(), 255u) << name.size();
            EXPECT_TRUE(is_valid_utf8(temp_name.data(), temp_name.data() + temp_name.size())) << name.size();
            const std::string stem = temp_name.substr(0, temp_name.size() - 17);
            EXPECT_EQ(name.compare(0, stem.size(), stem), 0) << name.size();
            EXPECT_EQ(temp.substr(0, temp.rfind('/') + 1), dir.path() + folder);
        }
        dir.write(path, "old");
        dir.write(leftover.substr(dir.path().size()), "I\r\n1004 version\r\nACF\r\nPROPER");
        dir.write(alike.substr(dir.path().size()), "the user's own");
        ASSERT_EQ(read_file(full), "old") << name.size();

        x_ofstream out;
        ASSERT_EQ(ouf_open(out, path, header_text, 1004, no_copyright_string), 1) << name.size();
        out << "ACF\n";
        out.close();
        EXPECT_FALSE(out.fail()) << name.size();
        EXPECT_EQ(read_file(full), "I\r\n1004 version\r\nACF\r\n") << name.size();
        EXPECT_FALSE(plat::entry_exists(leftover)) << name.size();
        EXPECT_EQ(read_file(alike), "the user's own") << name.size();
        EXPECT_EQ(temp_files_in(dir.path() + folder).size(), 1u) << name.size();
        plat::remove_file(alike);
    }
    EXPECT_EQ(log_text().find("could not save"), std::string::npos);
}

// A save that cannot open its file says why, as the system said it, and
// names the file that was to be written: through a link, the file the link
// leads to, not the link.  Nothing in it speaks of other systems or media.
TEST_F(FileOpsTest, AFailedSaveNamesItsFileAndItsCause)
{
    temp_folder outside;
    dir.write("ro.prf", "kept");
    ASSERT_TRUE(plat::set_file_mode(dir.path() + "ro.prf", 0444));
    ASSERT_TRUE(plat::make_dir(dir.path() + "Long"));
    std::ofstream(outside.path() + "ro.acf") << "kept";
    ASSERT_TRUE(plat::set_file_mode(outside.path() + "ro.acf", 0444));
    dir.write("Aircraft/L/keep", "");
    ASSERT_EQ(symlink((outside.path() + "ro.acf").c_str(), (dir.path() + "Aircraft/L/ro.acf").c_str()), 0);
    ASSERT_EQ(symlink("../../Gone/gone.acf", (dir.path() + "Aircraft/L/gone.acf").c_str()), 0);
    const std::string missing = "The folder the file sits in is missing.";
    const std::string not_written = "The file or its folder may not be written.";
    struct {
        std::string path;
        bool through_links;
        std::string named;  // the file the alert names
        std::string said;
    } cases[] = {
        {"Output/x/Data.txt", false, dir.path() + "Output/x/Data.txt", missing},
        {"ro.prf", false, dir.path() + "ro.prf", not_written},
        {"Long/" + std::string(256, 'n') + "/Data.txt", false, dir.path() + "Long/" + std::string(256, 'n') + "/Data.txt",
         "The file's name or path is longer than the file system takes."},
        {"Aircraft/L/ro.acf", true, outside.path() + "ro.acf", not_written},
        {"Aircraft/L/gone.acf", true, dir.path() + "Aircraft/L/../../Gone/gone.acf", missing},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 40));
        const size_t before = log_text().size();
        x_ofstream out;
        if (c.through_links) out.write_through_links();
        EXPECT_EQ(ouf_open(out, c.path, header_text, 10, no_copyright_string), 0);
        const std::string said = log_text().substr(before);
        EXPECT_NE(said.find("E/SYS: | I could not save the file!\n"), std::string::npos) << said;
        EXPECT_NE(said.find("E/SYS: | " + c.named + "\n"), std::string::npos) << said;
        EXPECT_NE(said.find("E/SYS: | " + c.said + "\n"), std::string::npos) << said;
        for (const char* elsewhere : {"Windows", "CD", "operating system"})
            EXPECT_EQ(said.find(elsewhere), std::string::npos) << said;
    }
    EXPECT_EQ(dir.read("ro.prf"), "kept");
    EXPECT_EQ(read_file(outside.path() + "ro.acf"), "kept");
    EXPECT_TRUE(plat::is_symlink(dir.path() + "Aircraft/L/ro.acf"));
}

// A save reaches the disk in order: the temporary file is flushed, renamed
// onto the target, and then the target's folder is flushed, so that a power
// loss right after the save finds the new file, not the old one.
TEST_F(FileOpsTest, ASaveFlushesTheFileThenItsFolder)
{
    dir.write("Output/old.prf", "old content");
    for (const char* path : {"Output/old.prf", "Output/new.prf", "Output/made/new.prf", "top.prf"}) {
        disk_call_record record;
        {
            x_ofstream out;
            ASSERT_EQ(ouf_open(out, path, header_text, 10, no_copyright_string), 1) << path;
            out << "new\n";
            out.close();
            EXPECT_FALSE(out.fail()) << path;
        }
        EXPECT_EQ(record.save_problem(dir.path() + path), "") << record.text();
        EXPECT_EQ(dir.read(path), "I\r\n10 version\r\nnew\r\n") << path;
    }
    // A failed save renames nothing.
    disk_call_record record;
    x_ofstream out;
    ASSERT_EQ(ouf_open(out, "Output/old.prf", header_text, 10, no_copyright_string), 1);
    out.setstate(std::ios::badbit);
    out.close();
    for (const disk_call& c : record.calls()) EXPECT_NE(c.what, "rename") << record.text();
}

TEST_F(FileOpsTest, TextStreamsEndLinesInCrLfAcrossTheBuffer)
{
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i) + "\n";
    x_ofstream out;
    out.open("big.txt", std::ios::out);
    ASSERT_TRUE(out.good());
    for (char c : text) out.put(c);  // one byte at a time through the buffer's edge
    out << text;                     // and in one block
    out.close();
    std::string expected;
    for (char c : text) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(dir.read("big.txt"), expected + expected);

    // Appending keeps what is there.
    out.open("big.txt", std::ios::app);
    out << "end\n";
    out.close();
    EXPECT_EQ(dir.read("big.txt"), expected + expected + "end\r\n");

    FILE* f = fopen_utf8("BIG.TXT", "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

TEST_F(FileOpsTest, MakeDirMakesOneLevel)
{
    EXPECT_EQ(make_dir("Output/"), 0);
    EXPECT_TRUE(plat::dir_exists(dir.path() + "Output"));
    EXPECT_NE(make_dir("Output"), 0);  // it exists already
    EXPECT_NE(make_dir("a/b/c"), 0);   // no parents are made
    EXPECT_FALSE(plat::dir_exists(dir.path() + "a"));
}

namespace {
// The fixture tree of the listing tests.
void make_tree(const temp_folder& d)
{
    for (const char* f : {"Cub.acf", "plane.ACF", "readme.txt", ".hidden.acf", "gauge.png", "gauge-2.png",
                          "gauge-5.png", "gauge-3.BMP", "gear.obj", "dial.inst", "shot.bmp", "a.afl", "trip.sit",
                          "Airfoils/naca.afl", "Airfoils/readme.txt", "Weapons/gun.wpn", "Aircraft/Cub/c.acf",
                          "resources/x", "Plugins/x", "liveries/x", "COCKPIT/x", "Global Scenery X/x",
                          "custom scenery/x", "Custom Scenery/x", ".git/x", "Spare.obj/x", "Output/situations/s.sit",
                          "Output/replays/r.rep", "Resources/bitmaps/cockpit/-panels-/panel.png",
                          "Resources/bitmaps/cockpit/-panel.png", "Lib/library.txt", "Lib/a.acf", "Lib/pic.png",
                          "Nav/Earth Nav Data/x", "Nav/b.acf", "Sort/b1", "Sort/B1", "Sort/a", "Sort/banana",
                          "Sort/Apple"})
        d.write(f, "x");
}
}  // namespace

TEST_F(FileOpsTest, ListingsFollowTheFilterOfEachType)
{
    make_tree(dir);
    struct {
        const char* folder;
        int type;
        const char* expected;
    } cases[] = {
        {"", 2,
         "Aircraft:1 Airfoils:1 Cub.acf:2 Custom Scenery:1 Lib:1 Nav:1 Output:1 plane.ACF:2 Sort:1 Weapons:1 "},
        {"", 1, "Aircraft:1 Airfoils:1 Custom Scenery:1 Lib:1 Nav:1 Output:1 Sort:1 Weapons:1 "},
        {"", 14,
         "Aircraft:1 Airfoils:1 Custom Scenery:1 gear.obj:5 Lib:1 Nav:1 Output:1 Sort:1 Spare.obj:5 Weapons:1 "},
        {"", 15,
         "Aircraft:1 Airfoils:1 Cub.acf:2 Custom Scenery:1 dial.inst:15 Lib:1 Nav:1 Output:1 plane.ACF:2 Sort:1 "
         "Weapons:1 "},
        {"", 3, "Airfoils:1 "},  // no aircraft is open: only the root folder's "Airfoils"
        {"Airfoils/", 3, "naca.afl:3 "},
        {"", 4, "Weapons:1 "},
        {"Weapons/", 4, "gun.wpn:4 "},
        {"", 7, "Output:1 trip.sit:7 "},
        {"Output/", 7, "situations:1 "},
        {"Output/", 8, "replays:1 "},
        {"Output/situations/", 7, "s.sit:7 "},
        {"", 13,
         "Aircraft:1 Airfoils:1 Custom Scenery:1 gauge-5.png:12 gauge.png:12 Lib:1 Nav:1 Output:1 shot.bmp:12 "
         "Sort:1 Weapons:1 "},
        {"Resources/bitmaps/cockpit/", 13, "-panels-:1 "},
        {"Resources/bitmaps/cockpit/-panels-/", 13, ""},
        {"Lib/", 2, ""},  // a library package lists nothing
        {"Lib/", 0, "a.acf:0 library.txt:0 pic.png:0 "},
        {"Lib/", 13, "pic.png:12 "},  // the package test is for types 2 to 12 only
        {"Nav/", 2, ""},              // neither does a scenery package
        {"Nav/", 14, "Earth Nav Data:1 "},
        {"Sort/", 0, "a:0 Apple:0 B1:0 b1:0 banana:0 "},
        {"nosuch/", 2, ""},
        {"", 16, ""},
        {"", 17, "sim:1 fbk:1 "},  // the command tree, in table order
        {"fbk/rotate/", 17, "top:17 bot:17 left:17 right:17 front:17 back:17 "},
    };
    for (auto& c : cases) {
        std::vector<std::string> names = {"stale"};
        std::vector<int> kinds = {9};
        int n = list_directory(c.folder, c.type, names, kinds);
        EXPECT_EQ(joined(names, kinds), c.expected) << "'" << c.folder << "' type " << c.type;
        EXPECT_EQ(n, static_cast<int>(names.size()));
    }
}

TEST_F(FileOpsTest, ListingAFolderWithoutItsSeparatorIsFatal)
{
    std::vector<std::string> names;
    std::vector<int> kinds;
    EXPECT_EXIT(list_directory("Aircraft", 2, names, kinds), ::testing::ExitedWithCode(1),
                "Working path does not appear to be a directory!");
}

TEST(BrowseClassify, KindsAndPlaces)
{
    struct {
        const char* folder;
        const char* name;
        int type;
        int kind_in;
        int result;
        int kind_out;
    } cases[] = {
        {"", "..", 2, 1, 0, 1},
        {"", "x.acf", 0, 0, 1, 0},           // type 0 does not classify
        {"", "Spare.obj", 2, 1, 0, 5},       // a folder with a known extension is taken as a file
        {"", "Spare.obj", 14, 1, 1, 5},
        {"", "earth nav data", 0, 1, 1, 1},  // type 0 browses packages
        {"", "EARTH NAV DATA", 12, 1, 2, 1},
        {"", "library.txt", 2, 0, 0, 9},     // only inside a folder does it mark a package
        {"", "library.txt", 9, 0, 1, 9},
        {"x/", "LIBRARY.TXT", 9, 0, 2, 0},
        {"x/", "dont_search_here.txt", 12, 0, 2, 0},
        {"x/", "library.txt", 13, 0, 0, 9},  // not for type 13 (nor 14 to 17)
        {"", "Global Scenery", 2, 1, 0, 1},
        {"", "global scenery", 2, 1, 1, 1},  // the package-root prefixes match in exact case
        {"", "custom scenery B", 15, 1, 0, 1},
        {"", "LiVeRiEs", 11, 1, 0, 1},
        {"", "Output", 9, 1, 1, 1},
        {"Output/", "logbooks", 9, 1, 1, 1},
        {"Output/", "FMS plans", 10, 1, 1, 1},
        {"Output/", "fms plans", 10, 1, 1, 1},
        {"Output/", "replays", 9, 1, 0, 1},
        {"", "x.fdr", 11, 0, 1, 11},
        {"", "x.wav", 6, 0, 0, 6},           // sounds only in the aircraft's "sounds/"
        {"", "gauge-1.PNG", 13, 0, 0, 12},
        {"", "gauge-1.PNG", 12, 0, 1, 12},
        {"", "x.dds", 12, 0, 0, 0},
        {"", "folder", 1, 1, 1, 1},
        {"", "file.txt", 1, 0, 0, 9},
        {"", "folder", 99, 1, 0, 1},
        {"", "a", 16, 0, 0, 0},
    };
    for (auto& c : cases) {
        int kind = c.kind_in;
        EXPECT_EQ(classify_browse_file(c.folder, c.name, c.type, kind), c.result)
            << c.folder << c.name << " type " << c.type;
        EXPECT_EQ(kind, c.kind_out) << c.folder << c.name << " type " << c.type;
    }
}

TEST(SystemPaths, SpecialFoldersAndCodePages)
{
    std::string out;
    special_folder(7, out);
    EXPECT_EQ(out, "C:\\");
    special_folder(4, out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '/');
    special_folder(1, out);
    EXPECT_EQ(out, plat::executable_path());

    struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"D:\\a\\b:c", "D:\\a/b/c"},
        {"a\\b", "a/b"},
        {"caf\xC3\xA9/x", "caf\xC3\xA9/x"},           // valid UTF-8 stays
        {"caf\xE9\\x", "caf\xC3\xA9/x"},             // Windows-1252 becomes UTF-8
        {"\x80 \x9F", "\xE2\x82\xAC \xC5\xB8"},
        {"Pl\xC1\xA1ne", "Pl\xC3\x81\xC2\xA1ne"},  // an overlong "a" is no UTF-8: Windows-1252
        {"", ""},
    };
    for (auto& c : cases) {
        std::string p = c.in;
        ansi_to_utf8_if_needed(p);
        EXPECT_EQ(p, c.out) << c.in;
    }

    struct {
        std::string text;
        bool valid;
    } utf8[] = {{"plain", true},           {"\xC3\xA9", true},         {"\xE2\x82\xAC", true},
                {"\xF0\x9F\x98\x80", true}, {"\xF4\x8F\xBF\xBF", true},
                // only the shortest form of a value is UTF-8: the overlong
                // forms of "/" and "a", a surrogate, a value past U+10FFFF
                {"\xC0\xAF", false},        {"\xE0\x80\xAF", false}, {"\xF0\x80\x80\xAF", false},
                {"Pl\xC1\xA1ne", false},   {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
                {"\xC3", false},           {"\xE2\x82", false},        {"\x80", false},
                {"\xF8\x80\x80\x80\x80", false}, {"\xC3(", false}};
    for (auto& c : utf8)
        EXPECT_EQ(is_valid_utf8(c.text.data(), c.text.data() + c.text.size()), c.valid) << c.text;
}

TEST_F(FileOpsTest, PathsFromOutsideMustNameAFileUnderTheRoot)
{
    struct {
        std::string path;
        bool usable;
        std::string result;  // the path afterwards, or the reason
    } cases[] = {
        {"Aircraft/Cub/cub.acf", true, "Aircraft/Cub/cub.acf"},
        {"Untitled.acf", true, "Untitled.acf"},
        {"a..b/x.acf", true, "a..b/x.acf"},
        {root_folder + "Aircraft/in.acf", true, "Aircraft/in.acf"},  // made root-relative
        {"", false, "is empty"},
        {"C:x.acf", false, "holds a '\\' or ':' (only '/' may separate folders)"},
        {"Aircraft\\x.acf", false, "holds a '\\' or ':' (only '/' may separate folders)"},
        {"C:\\x.acf", false, "lies outside the Skyroot folder"},
        {"/etc/h.acf", false, "lies outside the Skyroot folder"},
        {root_folder, false, "lies outside the Skyroot folder"},
        {"../../x/h.acf", false, "leaves the Skyroot folder"},
        {"Aircraft/../../h.acf", false, "leaves the Skyroot folder"},
        {root_folder + "../h.acf", false, "leaves the Skyroot folder"},
        {"x/" + root_folder + "h.acf", false, "holds the Skyroot folder"},
    };
    for (auto& c : cases) {
        std::string path = c.path, why;
        EXPECT_EQ(outside_path_usable(path, &why), c.usable) << c.path;
        if (c.usable) {
            EXPECT_EQ(path, c.result) << c.path;
        } else {
            EXPECT_EQ(why, c.result) << c.path;
            EXPECT_EQ(path, c.path) << "a refused path stays as it was";
        }
    }
}

// A path too long for the program's strings is told in the characters the
// user sees and the bytes they take, in the user's language.
TEST_F(FileOpsTest, APathTooLongIsToldInCharactersAndInTheUsersLanguage)
{
    std::string accents = "Aircraft/";
    for (int i = 0; i < 300; ++i) accents += "e\xCC\x81";  // a letter and its accent: one character
    accents += ".acf";
    struct {
        std::string path;
        const char* why;
    } cases[] = {
        {std::string(499, 'a'), nullptr},
        {std::string(500, 'a'), "is too long: its 500 characters take 500 bytes, and a path may take at most 499"},
        {accents, "is too long: its 313 characters take 913 bytes, and a path may take at most 499"},
    };
    for (auto& c : cases) {
        std::string path = c.path, why;
        EXPECT_EQ(outside_path_usable(path, &why), c.why == nullptr) << c.path.size();
        EXPECT_EQ(why, c.why ? c.why : "") << c.path.size();
    }
    localisation_reset_for_tests();
    dir.write("Resources/text/German.txt",
              "I\r\n900 version\r\nTRANSLATION\r\n"
              "STRING is too long: its %1:characters% characters take %2:bytes% bytes, and a path may take at most "
              "%3:most%====ist zu lang: %1:characters% Zeichen in %2:bytes% Bytes, h\xC3\xB6" "chstens %3:most%\r\n"
              "STRING lies outside the Skyroot folder====liegt au\xC3\x9F" "erhalb des Skyroot-Ordners\r\n");
    load_language(2);
    std::string path = accents, why;
    EXPECT_FALSE(outside_path_usable(path, &why));
    EXPECT_EQ(why, "ist zu lang: 313 Zeichen in 913 Bytes, h\xC3\xB6" "chstens 499");
    path = "/etc/h.acf";
    EXPECT_FALSE(outside_path_usable(path, &why));
    EXPECT_EQ(why, "liegt au\xC3\x9F" "erhalb des Skyroot-Ordners");
    localisation_reset_for_tests();
}

TEST_F(FileOpsTest, ASaveKeepsReadOnlyFilesAndThePermissionsOfOthers)
{
    // A file the user made read-only is not replaced: the save fails with
    // the kind-1 alert and the file keeps its content and mode.
    dir.write("ro.acf", "kept");
    ASSERT_TRUE(plat::set_file_mode(dir.path() + "ro.acf", 0444));
    {
        x_ofstream out;
        EXPECT_EQ(ouf_open(out, "ro.acf", header_text, 1004, no_copyright_string), 0);
    }
    EXPECT_EQ(dir.read("ro.acf"), "kept");
    EXPECT_EQ(plat::file_mode(dir.path() + "ro.acf"), 0444);
    // Why a file may not be written is the result itself: the flag, or
    // nothing for a file that may be written or is not there.
    EXPECT_EQ(plat::file_write_refusal(dir.path() + "ro.acf"), EACCES);
    dir.write("rw.acf", "x");
    EXPECT_EQ(plat::file_write_refusal(dir.path() + "rw.acf"), 0);
    EXPECT_EQ(plat::file_write_refusal(dir.path() + "none.acf"), 0);
    EXPECT_FALSE(plat::file_exists(dir.path() + "ro.acf.tmp"));
    EXPECT_EQ(temp_files_in(dir.path()), std::vector<std::string>{});
    EXPECT_NE(log_text().find("E/SYS: | I could not save the file!"), std::string::npos);

    // Other files are replaced and the new file takes the old one's mode.
    for (int mode : {0600, 0640, 0755}) {
        dir.write("own.acf", "old");
        ASSERT_TRUE(plat::set_file_mode(dir.path() + "own.acf", mode));
        x_ofstream out;
        ASSERT_EQ(ouf_open(out, "own.acf", header_text, 1004, no_copyright_string), 1);
        out << "ACF\n";
        out.close();
        EXPECT_FALSE(out.fail());
        EXPECT_EQ(dir.read("own.acf"), "I\r\n1004 version\r\nACF\r\n");
        EXPECT_EQ(plat::file_mode(dir.path() + "own.acf"), mode) << std::oct << mode;
    }
}

// The own file's record knows how its name reached the file read: a link
// put in the place of a file read plainly, a link turned elsewhere, or one
// that leads to a folder or nothing, is a link the document was not read
// through (asked about as a link, never written through); the link read
// through, still leading where it led, is written through; a plain file put
// where the link was is a change on the disk.
TEST_F(FileOpsTest, TheOwnFileTellsALinkItWasNotReadThrough)
{
    const std::string name = "Aircraft/A/own.acf";
    const std::string full = dir.path() + name;
    const auto link = [&](const std::string& to) {
        std::remove(full.c_str());
        ASSERT_EQ(symlink(to.c_str(), full.c_str()), 0);
    };
    const auto plain = [&] {
        std::remove(full.c_str());
        dir.write(name, "another file");
    };
    dir.write("Elsewhere/victim.acf", "victim");
    dir.write("Elsewhere/other.acf", "other");
    dir.write("Elsewhere/Folder/keep", "");
    dir.write("Aircraft/A/keep", "");
    struct row {
        const char* what;
        bool read_through_link;          // the file was read through ../../Elsewhere/victim.acf
        std::function<void()> meanwhile;  // what happens to the name before the save
        bool foreign_link, through, changed;
    } rows[] = {
        {"a file read plainly, as it was", false, [] {}, false, false, false},
        {"a file read plainly, now a link to a file", false, [&] { link("../../Elsewhere/victim.acf"); }, true,
         false, true},
        {"a file read plainly, now a link to nothing", false, [&] { link("../../Elsewhere/none.acf"); }, true, false,
         true},
        {"a file read plainly, now a link to a folder", false, [&] { link("../../Elsewhere/Folder"); }, true, false,
         true},
        {"a file read plainly, now another file", false, plain, false, false, true},
        {"read through a link, as it was", true, [] {}, false, true, false},
        {"read through a link, its file gone", true, [&] { std::remove((dir.path() + "Elsewhere/victim.acf").c_str()); },
         false, true, false},
        {"read through a link, now leading elsewhere", true, [&] { link("../../Elsewhere/other.acf"); }, true, false,
         true},
        {"read through a link, now a plain file", true, plain, false, false, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        dir.write("Elsewhere/victim.acf", "victim");
        if (r.read_through_link)
            link("../../Elsewhere/victim.acf");
        else
            plain();
        own_file_record own;
        own.remember(name);
        r.meanwhile();
        EXPECT_EQ(own.link_not_read_through(name), r.foreign_link);
        EXPECT_EQ(own.reads_through_link(name), r.through);
        EXPECT_EQ(own.changed_on_disk(name), r.changed);
        // Another name is never this file's.
        EXPECT_FALSE(own.link_not_read_through("Aircraft/A/other.acf"));
        EXPECT_FALSE(own.changed_on_disk("Aircraft/A/other.acf"));
    }
    std::remove(full.c_str());
}

// The own file's record knows the folder it was read from: its folder
// moved away and a link to another folder, or another folder, put under
// its name is a change that names the folder and where its name leads now,
// and no answer but the Save dialog's lets a save write there (Replace
// keeps, as Cancel does); a folder read through a link that still leads to
// it is the folder read from; another name is never this file's.
TEST_F(FileOpsTest, TheOwnFileTellsAFolderItWasNotReadFrom)
{
    namespace fs = std::filesystem;
    const std::string name = "Aircraft/K/K.acf";
    const std::string base = dir.path();
    static int answer = 1;
    static int asked = 0;
    value_for_scope<int (*)(const std::string&)> hook(changed_file_replace_hook, [](const std::string&) {
        ++asked;
        return answer;
    });
    struct row {
        const char* what;
        std::function<void()> before, meanwhile;
        bool moved, is_link;
        const char* leads_to;
    } rows[] = {
        {"as it was", [] {}, [] {}, false, false, ""},
        {"moved away, a link to another folder in its place", [] {},
         [&] {
             fs::rename(base + "Aircraft/K", base + "Aircraft/K.moved");
             fs::create_directory_symlink("../Elsewhere/K", base + "Aircraft/K");
         },
         true, true, "Elsewhere/K"},
        {"moved away, another folder in its place", [] {},
         [&] {
             fs::rename(base + "Aircraft/K", base + "Aircraft/K.moved");
             dir.write(name, "another file");
         },
         true, false, "Aircraft/K"},
        {"read through a folder link that still leads there",
         [&] {
             fs::rename(base + "Aircraft/K", base + "Elsewhere/Read");
             fs::create_directory_symlink("../Elsewhere/Read", base + "Aircraft/K");
         },
         [] {}, false, false, ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        for (const char* top : {"Aircraft", "Elsewhere"}) fs::remove_all(base + top);
        dir.write(name, "own file");
        dir.write("Aircraft/K/other.acf", "");
        dir.write("Elsewhere/K/K.acf", "another folder's file");
        r.before();
        own_file_record own;
        own.remember(name);
        r.meanwhile();
        own_file_record::moved_folder moved;
        EXPECT_EQ(own.folder_moved(name, &moved), r.moved);
        EXPECT_EQ(own.changed_on_disk(name), r.moved);
        EXPECT_FALSE(own.folder_moved("Aircraft/K/other.acf"));
        EXPECT_FALSE(own.reads_through_link(name));
        if (r.moved) {
            EXPECT_EQ(moved.folder, "Aircraft/K");
            EXPECT_EQ(moved.is_link, r.is_link);
            EXPECT_EQ(moved.leads_to, r.leads_to);
        }
        // What each answer lets a save do.
        for (int a : {0, 1, 2}) {
            answer = a;
            asked = 0;
            const int want = !r.moved ? own_file_write : a == 2 ? own_file_choose_name : own_file_keep;
            EXPECT_EQ(own.ask_user_about_change(name, "aircraft"), want) << "answer " << a;
            EXPECT_EQ(asked, r.moved ? 1 : 0);
        }
        EXPECT_EQ(dir.read("Elsewhere/K/K.acf"), "another folder's file");
    }
    // Without anyone to ask, nothing is written into the other folder.
    {
        value_for_scope<int (*)(const std::string&)> none(changed_file_replace_hook, nullptr);
        for (const char* top : {"Aircraft", "Elsewhere"}) fs::remove_all(base + top);
        dir.write(name, "own file");
        dir.write("Elsewhere/K/K.acf", "another folder's file");
        own_file_record own;
        own.remember(name);
        fs::rename(base + "Aircraft/K", base + "Aircraft/K.moved");
        fs::create_directory_symlink("../Elsewhere/K", base + "Aircraft/K");
        EXPECT_EQ(own.ask_user_about_change(name, "aircraft"), own_file_keep);
    }
    EXPECT_NE(log_text().find("W/FILE: The aircraft's folder Aircraft/K is now a link to Elsewhere/K"),
              std::string::npos)
        << log_text();
}

// A replacing write of a name that holds a link (not written through)
// replaces the link itself, whatever it leads to: a read-only file there
// stays as it is, and the file written takes no mode from it.  A read-only
// file under the name itself is never replaced: the write is refused, the
// file keeps its bytes and its mode.
TEST_F(FileOpsTest, AWriteReplacesALinkItselfAndNeverAReadOnlyFile)
{
    dir.write("Elsewhere/victim.acf", "victim");
    ASSERT_TRUE(plat::set_file_mode(dir.path() + "Elsewhere/victim.acf", 0444));
    dir.write("Aircraft/keep", "");
    ASSERT_EQ(symlink("../Elsewhere/victim.acf", (dir.path() + "Aircraft/linked.acf").c_str()), 0);
    ASSERT_NO_FATAL_FAILURE(save_text("Aircraft/linked.acf"));
    EXPECT_FALSE(plat::is_symlink(dir.path() + "Aircraft/linked.acf"));
    EXPECT_EQ(dir.read("Aircraft/linked.acf"), "I\r\n1004 version\r\nACF\r\n");
    EXPECT_NE(plat::file_mode(dir.path() + "Aircraft/linked.acf") & 0200, 0);
    EXPECT_EQ(dir.read("Elsewhere/victim.acf"), "victim");
    EXPECT_EQ(plat::file_mode(dir.path() + "Elsewhere/victim.acf"), 0444);

    dir.write("Aircraft/kept.acf", "kept");
    ASSERT_TRUE(plat::set_file_mode(dir.path() + "Aircraft/kept.acf", 0444));
    EXPECT_EQ(replacing_write_refusal(dir.path() + "Aircraft/kept.acf"), EACCES);
    EXPECT_EQ(save_target_refusal("Aircraft/kept.acf"), "The file or its folder may not be written.");
    x_ofstream out;
    out.open("Aircraft/kept.acf", std::ios::out | std::ios::binary);
    EXPECT_TRUE(out.fail());
    EXPECT_EQ(out.error(), EACCES);
    out.close();
    EXPECT_EQ(dir.read("Aircraft/kept.acf"), "kept");
    EXPECT_EQ(plat::file_mode(dir.path() + "Aircraft/kept.acf"), 0444);
}

// A save through links (as of an aircraft) to a name that is a symbolic
// link writes the file the link leads to (through a relative or an
// absolute link, a chain of links, or one that leads to nothing yet): its
// temporary file stands beside that file
// and replaces it, so the link stays a link, the file keeps its mode, and
// nothing is left in either folder; twice over.  Links that lead round in
// a loop are not saved through.  A second name (a hard link) of the file
// saved keeps the old content: the name saved gets a file of its own.
TEST_F(FileOpsTest, ASaveThroughALinkWritesWhereTheLinkLeads)
{
    temp_folder outside;
    const std::string new_bytes = "I\r\n1004 version\r\nACF\r\n";
    struct {
        const char* what;
        const char* link;
        std::string leads_to;  // the link's text
        std::string file;      // the file written, a system path
        const char* via = nullptr;  // a link between, or null
        std::string via_text = "";
    } cases[] = {
        {"a relative link", "Aircraft/A/rel.acf", "../../Elsewhere/one.acf", dir.path() + "Elsewhere/one.acf"},
        {"an absolute link out of the root folder", "Aircraft/A/abs.acf", outside.path() + "two.acf",
         outside.path() + "two.acf"},
        {"a chain of links", "Aircraft/A/chain.acf", "between.acf", dir.path() + "Elsewhere/three.acf",
         "Aircraft/A/between.acf", "../../Elsewhere/three.acf"},
        {"a link that leads to nothing yet", "Aircraft/A/new.acf", "../../Elsewhere/four.acf",
         dir.path() + "Elsewhere/four.acf"},
    };
    dir.write("Elsewhere/keep", "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write(std::string(c.link).substr(0, std::string(c.link).rfind('/') + 1) + "keep", "");
        const bool existed = c.what != std::string("a link that leads to nothing yet");
        if (existed) {
            std::ofstream(c.file) << "old";
            ASSERT_TRUE(plat::set_file_mode(c.file, 0640));
        }
        ASSERT_EQ(symlink(c.leads_to.c_str(), (dir.path() + c.link).c_str()), 0);
        if (c.via) {
            ASSERT_EQ(symlink(c.via_text.c_str(), (dir.path() + c.via).c_str()), 0);
        }
        for (int save = 1; save <= 2; ++save) {
            ASSERT_NO_FATAL_FAILURE(save_text(c.link, true));
            EXPECT_TRUE(plat::is_symlink(dir.path() + c.link)) << "save " << save;
            if (c.via) {
                EXPECT_TRUE(plat::is_symlink(dir.path() + c.via)) << "save " << save;
            }
            EXPECT_EQ(read_file(c.file), new_bytes) << "save " << save;
            if (existed) {
                EXPECT_EQ(plat::file_mode(c.file), 0640) << "save " << save;
            }
            const std::string file_folder = c.file.substr(0, c.file.rfind('/') + 1);
            const std::string link_folder = dir.path() + std::string(c.link).substr(0, std::string(c.link).rfind('/') + 1);
            EXPECT_EQ(temp_files_in(file_folder), std::vector<std::string>{}) << "save " << save;
            EXPECT_EQ(temp_files_in(link_folder), std::vector<std::string>{}) << "save " << save;
        }
    }

    // Links in a loop: no file is made and the save says it failed.
    dir.write("Aircraft/L/keep", "");
    ASSERT_EQ(symlink("b.acf", (dir.path() + "Aircraft/L/a.acf").c_str()), 0);
    ASSERT_EQ(symlink("a.acf", (dir.path() + "Aircraft/L/b.acf").c_str()), 0);
    {
        x_ofstream out;
        out.write_through_links();
        EXPECT_EQ(ouf_open(out, "Aircraft/L/a.acf", header_text, 1004, no_copyright_string), 0);
    }
    EXPECT_TRUE(plat::is_symlink(dir.path() + "Aircraft/L/a.acf"));
    EXPECT_TRUE(plat::is_symlink(dir.path() + "Aircraft/L/b.acf"));
    EXPECT_EQ(temp_files_in(dir.path() + "Aircraft/L/"), std::vector<std::string>{});
    EXPECT_NE(log_text().find("E/SYS: | I could not save the file!"), std::string::npos);

    // A second name of the file saved keeps what it had.
    dir.write("Aircraft/H/plane.acf", "old");
    std::filesystem::create_hard_link(dir.path() + "Aircraft/H/plane.acf", dir.path() + "Aircraft/H/other name.acf");
    ASSERT_NO_FATAL_FAILURE(save_text("Aircraft/H/plane.acf", true));
    EXPECT_EQ(dir.read("Aircraft/H/plane.acf"), new_bytes);
    EXPECT_EQ(dir.read("Aircraft/H/other name.acf"), "old");

    // Other saves put their file in the link's place; what it led to stays.
    ASSERT_NO_FATAL_FAILURE(save_text("Aircraft/A/rel.acf"));
    EXPECT_FALSE(plat::is_symlink(dir.path() + "Aircraft/A/rel.acf"));
    EXPECT_EQ(dir.read("Aircraft/A/rel.acf"), new_bytes);
}

// What cut-off saves left goes only while the clean-up's lease on it holds
// up to the removal: someone who opens the file meanwhile breaks the lease,
// and the file stays.  Each file removed is named in the log.  Where the
// file system grants no leases the files stay, and the log says so once,
// however many saves find such files.
TEST_F(FileOpsTest, ALeftoverGoesOnlyUnderAHeldLeaseAndTheLogSaysWhatBecameOfIt)
{
    if (!leases_granted_in(dir.path()))
        GTEST_SKIP() << "the file system of " << dir.path() << " grants no write leases, which the clean-up needs";
    const std::string head = "I\r\n1004 version\r\n";
    const std::string leftover = dir.path() + "Aircraft/Cub/plane.acf.0000000000b1.tmp";
    struct {
        const char* what;
        int (*take)(int fd);
        bool goes;
        const char* logged;  // a line the log holds afterwards, "" none
    } cases[] = {
        {"the lease holds", lease_taker::program, true, "Removed "},
        {"someone opens the file after the lease was granted",
         [](int fd) {
             const int taken = lease_taker::program(fd);
             // Another open of the file breaks the lease; without waiting.
             const std::string self = "/proc/self/fd/" + std::to_string(fd);
             const int other = open(self.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             if (other >= 0) close(other);
             return taken;
         },
         false, ""},
        {"no leases on this file system", [](int) { return EINVAL; }, false, "grants no leases"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("Aircraft/Cub/plane.acf", "old");
        dir.write(leftover.substr(dir.path().size()), head + "ACF\r\n");
        const size_t before = log_text().size();
        {
            lease_taker taker(c.take);
            ASSERT_NO_FATAL_FAILURE(save_text("Aircraft/Cub/plane.acf"));
        }
        EXPECT_EQ(plat::entry_exists(leftover), !c.goes);
        const std::string logged = log_text().substr(before);
        if (c.goes) {
            EXPECT_NE(logged.find("Removed " + leftover + ", which an earlier save of "), std::string::npos) << logged;
        } else {
            EXPECT_EQ(logged.find("Removed "), std::string::npos) << logged;
        }
        if (*c.logged) {
            EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        }
    }
    // Said once: another save finding such a file says nothing more.
    const size_t before = log_text().size();
    {
        lease_taker taker([](int) { return EINVAL; });
        ASSERT_NO_FATAL_FAILURE(save_text("Aircraft/Cub/plane.acf"));
    }
    EXPECT_TRUE(plat::entry_exists(leftover));
    EXPECT_EQ(log_text().substr(before).find("grants no leases"), std::string::npos) << log_text().substr(before);
}

// An empty file made in place (Data.txt and the log at start-up) removes the
// empty files earlier starts left when they were cut off, tells which, and
// the log names each one.
TEST_F(FileOpsTest, AnEmptyFileMadeInPlaceTellsWhichLeftoversWent)
{
    if (!leases_granted_in(dir.path()))
        GTEST_SKIP() << "the file system of " << dir.path() << " grants no write leases, which the clean-up needs";
    const std::string target = dir.path() + "Data.txt";
    const std::string leftover = target + ".0000000000c1.tmp";
    dir.write("Data.txt", "the last run's data");
    dir.write("Data.txt.0000000000c1.tmp", "");
    plat::leftover_sweep swept;
    ASSERT_TRUE(plat::replace_with_empty_file(target, &swept));
    EXPECT_EQ(read_file(target), "");
    EXPECT_FALSE(plat::entry_exists(leftover));
    ASSERT_EQ(swept.removed, std::vector<std::string>{leftover});
    const size_t before = log_text().size();
    log_leftover_sweep(target, swept);
    const std::string logged = log_text().substr(before);
    EXPECT_NE(logged.find("Removed " + leftover), std::string::npos) << logged;
}

// What stands at a save's target, each kind of entry: a replacing write
// makes a new file or replaces a file; a link, whether it leads anywhere or
// not, is replaced itself and nothing is written where it leads (unless the
// write goes through links, as a document's own file is written); a folder
// and a pipe are refused, named, and left as they were.
TEST_F(FileOpsTest, EachKindOfSaveTargetMeetsOneRule)
{
    struct {
        const char* name;
        save_target_kind kind;
        bool through_links;
        bool written;          // the write succeeded
        const char* refusal;   // what save_target_refusal says ("" none)
    } cases[] = {
        {"none.acf", save_at_none, false, true, ""},
        {"file.acf", save_at_file, false, true, ""},
        {"dangling.acf", save_at_link, false, true, ""},
        {"linked.acf", save_at_link, false, true, ""},
        {"dangling.acf", save_at_link, true, true, ""},
        {"linked.acf", save_at_link, true, true, ""},
        {"folder.acf", save_at_folder, false, false, "A folder has that name"},
        {"pipe.acf", save_at_other, false, false, "Something that is no file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.through_links ? " through links" : ""));
        std::filesystem::remove_all(dir.path() + "T");
        std::filesystem::remove_all(dir.path() + "Elsewhere");
        dir.write("T/file.acf", "old file");
        dir.write("Elsewhere/target.acf", "the file the link leads to");
        ASSERT_EQ(symlink("../Elsewhere/gone.acf", (dir.path() + "T/dangling.acf").c_str()), 0);
        ASSERT_EQ(symlink("../Elsewhere/target.acf", (dir.path() + "T/linked.acf").c_str()), 0);
        std::filesystem::create_directory(dir.path() + "T/folder.acf");
        ASSERT_EQ(mkfifo((dir.path() + "T/pipe.acf").c_str(), 0600), 0);
        const std::string rel = std::string("T/") + c.name;

        EXPECT_EQ(save_target_at(rel), c.kind);
        const std::string refusal = save_target_refusal(rel);
        EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << refusal;
        EXPECT_EQ(refusal.empty(), !*c.refusal);

        const int opened = [&] {
            x_ofstream out;
            if (c.through_links) out.write_through_links();
            const int ok = ouf_open(out, rel, header_text, 1004, no_copyright_string);
            if (ok) out << "new\n";
            out.close();
            return ok && !out.fail();
        }();
        EXPECT_EQ(opened != 0, c.written);
        const bool link = c.kind == save_at_link;
        if (c.written && link && c.through_links) {
            // Written where the link leads; the link stays.
            EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + rel));
            const std::string led_to = dir.path() + "Elsewhere/" + (c.name[0] == 'd' ? "gone.acf" : "target.acf");
            EXPECT_EQ(read_file(led_to), "I\r\n1004 version\r\nnew\r\n");
        } else if (c.written) {
            EXPECT_EQ(std::filesystem::symlink_status(dir.path() + rel).type(), std::filesystem::file_type::regular);
            EXPECT_EQ(read_file(dir.path() + rel), "I\r\n1004 version\r\nnew\r\n");
        }
        if (!c.through_links) {
            EXPECT_FALSE(std::filesystem::exists(dir.path() + "Elsewhere/gone.acf"));
            EXPECT_EQ(read_file(dir.path() + "Elsewhere/target.acf"), "the file the link leads to");
        }
        EXPECT_TRUE(std::filesystem::is_empty(dir.path() + "T/folder.acf"));
        EXPECT_EQ(std::filesystem::status(dir.path() + "T/pipe.acf").type(), std::filesystem::file_type::fifo);
        // The alert names the cause.
        if (!c.written) {
            EXPECT_NE(log_text().find("| " + refusal + "\n"), std::string::npos) << refusal;
        }
    }
}

// The name a save gives, without looking at the disk: a name typed up to
// its extension's dot takes the extension once.
TEST(Paths, SavedNameRule)
{
    const struct {
        const char *in, *ext, *out;
    } cases[] = {
        {"Plane", ".acf", "Plane.acf"},
        {"Plane.", ".acf", "Plane.acf"},
        {"Plane...", ".acf", "Plane.acf"},
        {"Aircraft/Cub.old/Plane.", ".acf", "Aircraft/Cub.old/Plane.acf"},
        {"Plane.ACF", ".acf", "Plane.ACF"},
        {"Plane.txt", ".acf", "Plane.acf"},
        {"W.", ".WPN", "W.wpn"},
        {"Plane.", "", "Plane."},
    };
    for (const auto& c : cases) EXPECT_EQ(saved_name_rule(c.in, c.ext), c.out) << c.in;
}
