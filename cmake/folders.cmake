# How a folder says what is built from it: its own CMakeLists.txt names its
# sources with the functions below. Every *.cpp of the tree is named by the
# CMakeLists.txt of its folder (or of the nearest folder above that has
# one); Build.EverySourceIsNamedByItsFolder fails when one is not.

include(GoogleTest)

# The warnings every target of the project is built with.
function(travex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 reports std::string copies it has inlined as overlapping
    # memcpy calls (GCC bug 105329), a false positive of that release, in
    # production code and tests alike. This is the one workaround for it: no
    # source is bent around it.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND TRAVEX_UNITY_BUILD)
    # A source's own types may derive from its anonymous namespace's; GCC
    # reports that once the source is part of a larger unit, where it no
    # longer is the main file.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# The headers of the current folder, as `#include "<folder>/name.h"` finds
# them: a folder of the build holding a link to each, so that a library
# exports its own folder's headers and nothing else of the tree.
function(travex_folder_headers out_dir)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(dir ${CMAKE_BINARY_DIR}/exports/${folder})
  get_property(done GLOBAL PROPERTY TRAVEX_EXPORTED_FOLDERS)
  if(NOT folder IN_LIST done)
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir}/${folder})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(header ${headers})
      get_filename_component(header_name ${header} NAME)
      file(CREATE_LINK ${header} ${dir}/${folder}/${header_name} SYMBOLIC COPY_ON_ERROR)
    endforeach()
    set_property(GLOBAL APPEND PROPERTY TRAVEX_EXPORTED_FOLDERS ${folder})
  endif()
  set(${out_dir} ${dir} PARENT_SCOPE)
endfunction()

# travex_library(NAME SOURCES a.cpp ... [USES travex_x ...])
# A library of the current folder, built from the sources named (relative to
# the folder). It exports the folder's headers and uses the libraries named
# after USES (which it exports in turn, as its headers include theirs). The
# layer table of tools/check_includes.py must allow what USES names:
# Layers.TheLinkLinesAgreeWithTheTable compares them.
function(travex_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
  list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_library(${name} STATIC ${arg_SOURCES})
  travex_warnings(${name})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${TRAVEX_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
  if(TRAVEX_SANITIZE)
    # The program code at -O1 under the sanitizers, as they advise: the
    # sanitized tests run two to three times faster, the reports as clear;
    # the test code keeps the build type's level.
    target_compile_options(${name} PRIVATE -O1)
  endif()
  travex_folder_headers(headers_dir)
  target_include_directories(${name} PUBLIC ${headers_dir})
  target_link_libraries(${name} PUBLIC ${arg_USES})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES TRAVEX_FOLDERS ${folder} TRAVEX_USES "${arg_USES}")
  set_property(GLOBAL APPEND PROPERTY TRAVEX_LIBRARIES ${name})
endfunction()

# travex_library_part(NAME SOURCES a.cpp ...)
# Sources of the current folder that belong to the library NAME of a folder
# above (a system's own code in platform/posix or platform/windows). Their
# headers are the library's own, not exported.
function(travex_library_part name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES")
  list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  target_sources(${name} PRIVATE ${arg_SOURCES})
  travex_folder_headers(headers_dir)
  target_include_directories(${name} PRIVATE ${headers_dir})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(TARGET ${name} APPEND PROPERTY TRAVEX_FOLDERS ${folder})
endfunction()

# travex_tests(EVERY_SYSTEM a_test.cpp ... POSIX b_test.cpp ... WINDOWS c_test.cpp ...
#              END_TO_END d_test.cpp ...)
# The tests of the current folder: EVERY_SYSTEM ones go into the unit test
# binary for Linux and for Windows (and so need nothing of POSIX: no fork, no
# pseudo-terminal, no Python), POSIX ones into it for Linux only, WINDOWS ones
# for the Windows build only. END_TO_END ones start the built programs (in a
# pseudo-terminal or as batch runs): they go into the end-to-end binary of
# the Linux build, which the Release job of tools/test-all runs too.
function(travex_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "EVERY_SYSTEM;POSIX;WINDOWS;END_TO_END")
  set(taken ${arg_EVERY_SYSTEM})
  if(WIN32)
    list(APPEND taken ${arg_WINDOWS})
  else()
    list(APPEND taken ${arg_POSIX})
    list(TRANSFORM arg_END_TO_END PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set_property(GLOBAL APPEND PROPERTY TRAVEX_END_TO_END_TEST_SOURCES ${arg_END_TO_END})
  endif()
  list(TRANSFORM taken PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(GLOBAL APPEND PROPERTY TRAVEX_TEST_SOURCES ${taken})
endfunction()

# How a test binary's own code is compiled. Without optimisation in every
# build: the code under test keeps its build's level, and test code compiled
# at -O3 took some three times as long for nothing the tests need. In units
# of a few files, as the libraries (TRAVEX_UNITY_BUILD): a test file's own
# helpers live in an anonymous namespace under names the other test files of
# its binary do not use. With clang (the sanitizer build) the headers every
# test file includes are compiled once per binary, which saves some 6 % of
# that build; GCC's precompiled headers cost more than they save once the
# files are compiled in units (a fifth more for the Release build's). ccache
# takes such compilations with CCACHE_SLOPPINESS=pch_defines,time_macros
# (tools/test-all sets it).
function(travex_test_code target)
  target_compile_options(${target} PRIVATE -O0)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${TRAVEX_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <algorithm> <cmath> <filesystem> <functional> <map>
                              <memory> <sstream> <string> <vector>)
  endif()
endfunction()

# How ctest runs the tests of a GoogleTest binary. 0: each test a ctest
# test of its own, by its name. N > 0: the binary in N shards, a process
# each (tools/test-all: a process costs 0.1 to 0.3 s under the sanitizers
# and under Wine, which one per test multiplies by hundreds).
set(TRAVEX_TEST_SHARDS 0 CACHE STRING "Run each GoogleTest binary as this many ctest shards (0: one ctest test per test)")

# travex_gtest_tests(TARGET [PREFIX p] [TIMEOUT s] [LABELS l ...] [ONCE filter])
# The tests of a GoogleTest binary for ctest, with LABELS. ONCE is a gtest
# filter ("Suite.*:Other.Name") of the slowest tests, labelled `once` instead:
# tools/test-all runs them in one build only (Release), not in every one.
function(travex_gtest_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;TIMEOUT;ONCE" "LABELS")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  set(others "")
  if(arg_ONCE)
    set(others "-${arg_ONCE}")
  endif()
  if(TRAVEX_TEST_SHARDS GREATER 0)
    math(EXPR last "${TRAVEX_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      set(name ${arg_PREFIX}${target}.shard${shard})
      if(others)
        add_test(NAME ${name} COMMAND ${target} --gtest_brief=1 --gtest_filter=${others})
      else()
        add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
      endif()
      set_tests_properties(${name} PROPERTIES TIMEOUT 900 LABELS "${arg_LABELS}"
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${TRAVEX_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
    if(arg_ONCE)
      add_test(NAME ${arg_PREFIX}${target}.once COMMAND ${target} --gtest_brief=1 --gtest_filter=${arg_ONCE})
      set_tests_properties(${arg_PREFIX}${target}.once PROPERTIES TIMEOUT 900 LABELS once)
    endif()
  else()
    gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}" TEST_FILTER "${others}" DISCOVERY_TIMEOUT 120
                         PROPERTIES TIMEOUT ${arg_TIMEOUT} LABELS "${arg_LABELS}")
    if(arg_ONCE)
      gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}" TEST_FILTER "${arg_ONCE}" TEST_LIST ${target}_once
                           DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT ${arg_TIMEOUT} LABELS once)
    endif()
  endif()
endfunction()

# Writes, for Layers.TheLinkLinesAgreeWithTheTable, one line per library:
#   <library>: <folders it is built from> | <folders of the libraries it uses>
function(travex_write_link_lines file)
  get_property(libraries GLOBAL PROPERTY TRAVEX_LIBRARIES)
  set(text "")
  foreach(library ${libraries})
    get_target_property(folders ${library} TRAVEX_FOLDERS)
    get_target_property(uses ${library} TRAVEX_USES)
    set(used "")
    foreach(use ${uses})
      get_target_property(use_folders ${use} TRAVEX_FOLDERS)
      list(GET use_folders 0 use_folder)
      list(APPEND used ${use_folder})
    endforeach()
    list(JOIN folders " " folders_text)
    list(JOIN used " " used_text)
    string(APPEND text "${library}: ${folders_text} | ${used_text}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
