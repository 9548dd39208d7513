/*
 * Counts the lines of /proc/self/maps whose device and inode equal those stat gives for the path.
 */
#include "support/file_mappings.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>

int file_mappings(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return 0;
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return 0;
    // address perms offset major:minor inode path
    int count = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned dev_major = 0, dev_minor = 0;
        unsigned long long inode = 0;
        // The device numbers are hexadecimal, the inode decimal; a line that does not give all
        // three is skipped.
        if (std::sscanf(line, "%*s %*s %*s %x:%x %llu", &dev_major, &dev_minor, &inode) != 3) continue;
        // Inode 0 marks memory without a file.
        if (inode != 0 && inode == static_cast<unsigned long long>(st.st_ino) && dev_major == major(st.st_dev) &&
            dev_minor == minor(st.st_dev))
            ++count;
    }
    std::fclose(maps);
    return count;
}
