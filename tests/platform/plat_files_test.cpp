#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
