// How many mappings of the file at path this process holds (a file mapped
// once counts 1 however much of it is read), by its device and inode, so
// that any path to it counts; 0 when it is not mapped or cannot be found.
// Read from the process's own table of mappings (/proc/self/maps).
#pragma once

#include <string>

int file_mappings(const std::string& path);
