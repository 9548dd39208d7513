/*
 * Holds the configured folders as C strings and joins each layer's data folder once, on its first
 * request; the locked map keeps the text, so the returned pointer stays valid.
 */
#include "support/build_paths.h"

#include <map>
#include <mutex>
#include <string>

// Set on this file's compile line only (cmake/build_paths.cmake).
const char* const frambeck_built_root_dir = FRAMBECK_BUILT_ROOT_DIR;
const char* const frambeck_source_dir = FRAMBECK_BUILT_SOURCE_DIR;

const char* frambeck_test_data_dir(const char* layer)
{
    static std::mutex lock;
    static std::map<std::string, std::string> dirs;  // nodes never move
    std::lock_guard<std::mutex> hold(lock);
    std::string& dir = dirs[layer];
    if (dir.empty()) dir = std::string(frambeck_source_dir) + "/tests/" + layer + "/data";
    return dir.c_str();
}
