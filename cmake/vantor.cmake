# Helpers shared by every folder: one folder is one library, its tests sit
# beside the code as *_test.cc and are linked into one test executable.

function(vantor_set_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(VANTOR_DEV_WARNINGS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# vantor_library(<name> [SUBDIRS <folders...>] [DEPS <libs...>])
# Builds lib <name> from every *.cc of the calling folder (and of its
# sub-folders SUBDIRS) except tests, fuzz targets and *_main.cc, and test
# executable <name>_test from the *_test.cc files, registered with CTest.
function(vantor_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS;SUBDIRS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cc)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${patterns})
  list(FILTER srcs EXCLUDE REGEX "(_test|_fuzz|_main)\\.cc$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(srcs)
    vantor_set_options(${name})
  endif()
  list(TRANSFORM patterns REPLACE "\\*\\.cc$" "*_test.cc")
  file(GLOB tests CONFIGURE_DEPENDS ${patterns})
  if(tests)
    add_executable(${name}_test ${tests})
    target_link_libraries(${name}_test PRIVATE ${name} vantor_testutil
                          ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    vantor_set_options(${name}_test)
    gtest_discover_tests(${name}_test DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
endfunction()
