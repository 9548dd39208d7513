// Finding the files that objects, textures and terrain definitions name
// relative to the file that refers to them, and reporting load errors: into
// the log every time, to the user at most once per package.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/threads.h"

// One aircraft folder or scenery package.
struct package_entry {
    std::string folder;  // relative to the root folder, ending in "/"
    int reported = 0;    // 1 once a load error inside it was shown or queued for the user
};

struct load_error_lock_t {
    UTL_cs cs;
    int initialised = 0;
};
extern load_error_lock_t load_error_lock;
extern std::vector<package_entry> aircraft_packages;
extern std::vector<package_entry> scenery_packages;

// One way a library name resolves (nothing fills the index yet).
struct library_entry {
    const unsigned char* region_table = nullptr;  // one flag byte per tile, or null for everywhere
    int package = 0;                              // index into scenery_packages
    int flags = 0;  // bits 0-23 repeat count, bit 24 stop after this entry, bit 25 stop before another package
    std::string path;  // relative to its package
};
extern std::map<std::string, std::vector<library_entry>> library_index;

// The roots under which scenery packages live, in the order tested.
extern const std::string scenery_roots[3];

// Resource kinds of the search: 1 an image texture (sub-kind 2 a terrain
// texture), 2 a terrain file, 3 to 7 object files.
enum { resource_texture = 1, resource_terrain = 2, resource_object_first = 3, resource_object_last = 7 };
enum { texture_sub_terrain = 2 };

void load_error_lock_init();
void register_aircraft_package(const std::string& folder);
std::string scenery_package_of(const std::string& path);

// path_line -1 when there is none; is_error 1 for an error, 0 for a warning.
void report_load_error(const char* source_file, int source_line, const std::string& path, int path_line,
                       int is_error, const char* format, ...) __attribute__((format(printf, 6, 7)));

class text_reader;
// The same with the reader's file name and current line.
void report_load_error_in(const char* source_file, int source_line, const text_reader& reader, int is_error,
                          const char* format, ...) __attribute__((format(printf, 5, 6)));

void find_resource_file(int kind, int sub_kind, const std::string& folder, const std::string& name, bool log_misses,
                        std::string& out);
bool library_lookup(int a, int b, const std::string& name, std::vector<std::string>& out);
void collect_resource(int a, int b, int kind, int sub_kind, const std::string& folder, const std::string& name,
                      bool log_misses, std::vector<std::string>& out);
