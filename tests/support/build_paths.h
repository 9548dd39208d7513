#pragma once
// The folders a test or benchmark program reads from, fixed when the build
// is configured: the built root folder, the source tree and the data folder
// of a layer's tests.  Each test and benchmark source has this header ahead
// of its own text (the compiler's -include), and FRAMBECK_ROOT_DIR,
// FRAMBECK_SOURCE_DIR and FRAMBECK_TEST_DATA name these values.
//
// The folders are written into build_paths.cpp alone, never onto the
// compile line of a test: a compile line that names the checkout's folder
// differs from one clone to the next, and the compiler cache, which keys an
// object by its compile line, then built every test source anew in each
// fresh clone.  So they are not string literals: join them as
// std::string(FRAMBECK_ROOT_DIR) + "/name".
extern const char* const frambeck_built_root_dir;
extern const char* const frambeck_source_dir;
// SOURCE/tests/LAYER/data; the text lasts as long as the program.
const char* frambeck_test_data_dir(const char* layer);
