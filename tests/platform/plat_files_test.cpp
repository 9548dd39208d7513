#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/plat.h"
#include "support/file_mappings.h"
#include "support/test_support.h"

// A folder's entries with their kinds: folders, files, and links, which count
// as what they point at (a dangling one as no folder).
TEST(ListDir, KindsOfEntries)
{
    temp_folder dir;
    dir.write("file.txt", "x");
    dir.write("sub/inner.txt", "y");
    dir.write(".hidden", "z");
    namespace fs = std::filesystem;
    fs::create_directory_symlink(dir.path() + "sub", dir.path() + "link_to_sub");
    fs::create_symlink(dir.path() + "file.txt", dir.path() + "link_to_file");
    fs::create_symlink(dir.path() + "nowhere", dir.path() + "dangling");

    std::vector<plat::dir_entry> entries;
    ASSERT_TRUE(plat::list_dir(dir.path(), &entries));
    std::sort(entries.begin(), entries.end(),
              [](const plat::dir_entry& a, const plat::dir_entry& b) { return a.name < b.name; });
    struct {
        const char* name;
        bool is_dir, hidden;
    } want[] = {{".hidden", false, true},      {"dangling", false, false}, {"file.txt", false, false},
                {"link_to_file", false, false}, {"link_to_sub", true, false}, {"sub", true, false}};
    ASSERT_EQ(entries.size(), std::size(want));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, want[i].name);
        EXPECT_EQ(entries[i].is_dir, want[i].is_dir) << want[i].name;
        EXPECT_EQ(entries[i].hidden, want[i].hidden) << want[i].name;
    }
    EXPECT_FALSE(plat::list_dir(dir.path() + "missing", &entries));
}

// The mappings of a file are counted whatever path reaches it; a file read
// into the heap is no mapping.
TEST(FileMappings, CountsEachMappingOfTheFile)
{
    temp_folder dir;
    dir.write("face.bin", std::string(3 * 4096, 'f'));
    std::filesystem::create_symlink(dir.path() + "face.bin", dir.path() + "link.bin");
    const std::string path = dir.path() + "face.bin", link = dir.path() + "link.bin";
    EXPECT_EQ(file_mappings(path), 0);
    plat::mapped_file a, b, read;
    ASSERT_TRUE(plat::map_file(path, &a, true));
    EXPECT_EQ(file_mappings(path), 1);
    ASSERT_TRUE(plat::map_file(link, &b, true));
    EXPECT_EQ(file_mappings(path), 2);
    EXPECT_EQ(file_mappings(link), 2);
    ASSERT_TRUE(plat::map_file(path, &read));
    EXPECT_EQ(file_mappings(path), 2);
    plat::unmap_file(&a);
    plat::unmap_file(&b);
    plat::unmap_file(&read);
    EXPECT_EQ(file_mappings(path), 0);
    EXPECT_EQ(file_mappings(dir.path() + "missing.bin"), 0);
}

// A file's stamp keeps the folders on the way to its name: a folder moved
// away and a link or another folder put under its name (here or higher up)
// is told apart from the folder read, and so is a link read through that
// now leads to another folder; a folder reached again as it was, through
// the same link, or gone with nothing in its place, is not; nor is a change
// of the file itself.
TEST(FileStamps, TellAFolderOnTheWayThatMovedOrBecameALink)
{
    namespace fs = std::filesystem;
    temp_folder dir;
    const std::string base = dir.path();
    const std::string name = base + "Aircraft/K/K.acf";
    const auto move = [&](const std::string& from, const std::string& to) {
        fs::rename(base + from, base + to);
    };
    const auto link = [&](const std::string& at, const std::string& to) { fs::create_directory_symlink(to, base + at); };
    struct row {
        const char* what;
        std::function<void()> before;     // how the folder stands when the file is read
        std::function<void()> meanwhile;  // what happens to it before the save
        const char* moved;                // the folder that moved ("" none)
    } rows[] = {
        {"as it was", [] {}, [] {}, ""},
        {"the file itself replaced", [] {}, [&] { dir.write("Aircraft/K/K.acf", "another file"); }, ""},
        {"the folder moved away, a link to another folder in its place", [] {},
         [&] {
             move("Aircraft/K", "Aircraft/K.moved");
             link("Aircraft/K", "../Elsewhere/K");
         },
         "Aircraft/K/"},
        {"the folder moved away, another folder made under its name", [] {},
         [&] {
             move("Aircraft/K", "Aircraft/K.moved");
             dir.write("Aircraft/K/K.acf", "another file");
         },
         "Aircraft/K/"},
        {"the folder moved elsewhere and linked back: now a link", [] {},
         [&] {
             move("Aircraft/K", "Elsewhere/K2");
             link("Aircraft/K", "../Elsewhere/K2");
         },
         "Aircraft/K/"},
        {"a folder higher up replaced by a link to another tree", [] {},
         [&] {
             move("Aircraft", "Aircraft.moved");
             link("Aircraft", "Elsewhere/Tree");
         },
         "Aircraft/"},
        {"the folder gone, nothing in its place", [] {}, [&] { fs::remove_all(base + "Aircraft/K"); }, ""},
        {"the folder gone, a link that leads nowhere in its place", [] {},
         [&] {
             fs::remove_all(base + "Aircraft/K");
             link("Aircraft/K", "../Elsewhere/None");
         },
         "Aircraft/K/"},
        {"read through a folder link, as it was",
         [&] {
             move("Aircraft/K", "Elsewhere/Read");
             link("Aircraft/K", "../Elsewhere/Read");
         },
         [] {}, ""},
        {"read through a folder link, now leading to another folder",
         [&] {
             move("Aircraft/K", "Elsewhere/Read");
             link("Aircraft/K", "../Elsewhere/Read");
         },
         [&] {
             fs::remove(base + "Aircraft/K");
             link("Aircraft/K", "../Elsewhere/K");
         },
         "Aircraft/K/"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        for (const char* top : {"Aircraft", "Aircraft.moved", "Elsewhere"}) fs::remove_all(base + top);
        dir.write("Aircraft/K/K.acf", "own file");
        dir.write("Elsewhere/K/K.acf", "another folder's file");
        dir.write("Elsewhere/Tree/K/K.acf", "another tree's file");
        r.before();
        const plat::file_stamp then = plat::stamp_of(name);
        ASSERT_TRUE(then.exists);
        r.meanwhile();
        const plat::file_stamp now = plat::stamp_of(name);
        const int at = plat::first_moved_folder(then, now);
        if (*r.moved == 0) {
            EXPECT_EQ(at, -1);
        } else {
            ASSERT_GE(at, 0);
            EXPECT_EQ(then.folders[static_cast<size_t>(at)].path, base + r.moved);
        }
        // The folders are no part of the file's own stamp.
        EXPECT_EQ(plat::first_moved_folder(then, then), -1);
    }
    // Every folder on the way is kept, outermost first.
    const plat::file_stamp stamp = plat::stamp_of(name);
    ASSERT_GE(stamp.folders.size(), 2u);
    EXPECT_EQ(stamp.folders.back().path, base + "Aircraft/K/");
    EXPECT_EQ(stamp.folders[stamp.folders.size() - 2].path, base + "Aircraft/");
    EXPECT_TRUE(stamp.folders.back().exists);
}
