# How a folder says what is built from it: its own CMakeLists.txt names its
# sources with the functions below. Every *.cpp of the tree is named by the
# CMakeLists.txt of its folder (or of the nearest folder above that has
# one); Build.EverySourceIsNamedByItsFolder fails when one is not.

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

# travex_tests(EVERY_SYSTEM a_test.cpp ... POSIX b_test.cpp ... WINDOWS c_test.cpp ...)
# The tests of the current folder, for the one test binary: EVERY_SYSTEM
# ones are built for Linux and for Windows (and so need nothing of POSIX:
# no fork, no pseudo-terminal, no Python), POSIX ones for Linux only,
# WINDOWS ones for the Windows build only.
function(travex_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "EVERY_SYSTEM;POSIX;WINDOWS")
  set(taken ${arg_EVERY_SYSTEM})
  if(WIN32)
    list(APPEND taken ${arg_WINDOWS})
  else()
    list(APPEND taken ${arg_POSIX})
  endif()
  list(TRANSFORM taken PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(GLOBAL APPEND PROPERTY TRAVEX_TEST_SOURCES ${taken})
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
