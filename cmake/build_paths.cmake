# Where test and benchmark programs find the built root folder, the sources
# and their layer's test data (tests/support/build_paths.h says why these are
# kept off the programs' compile lines).
add_library(frambeck_build_paths STATIC ${CMAKE_SOURCE_DIR}/tests/support/build_paths.cpp)
target_include_directories(frambeck_build_paths PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(frambeck_build_paths PRIVATE
  FRAMBECK_BUILT_ROOT_DIR="${FRAMBECK_ROOT_DIR}" FRAMBECK_BUILT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# frambeck_use_build_paths(TARGET [LAYER]): TARGET's sources may name
# FRAMBECK_ROOT_DIR and FRAMBECK_SOURCE_DIR, and with LAYER FRAMBECK_TEST_DATA
# (tests/LAYER/data).
function(frambeck_use_build_paths target)
  target_link_libraries(${target} PRIVATE frambeck_build_paths)
  target_compile_options(${target} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/build_paths.h)
  target_compile_definitions(${target} PRIVATE
    FRAMBECK_ROOT_DIR=frambeck_built_root_dir FRAMBECK_SOURCE_DIR=frambeck_source_dir)
  if(ARGC GREATER 1)
    target_compile_definitions(${target} PRIVATE "FRAMBECK_TEST_DATA=frambeck_test_data_dir(\"${ARGV1}\")")
  endif()
endfunction()
