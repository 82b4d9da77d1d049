# The unit tests of the Windows build, run through Wine by ctest
# (CMAKE_CROSSCOMPILING_EMULATOR): the tests every folder names for every
# system (travex_tests EVERY_SYSTEM) and those of platform/windows. The
# tests that start the programs in a pseudo-terminal, call the host's shell
# or read drawings with Python run in the Linux build, which starts the
# Windows programs under Wine (see TRAVEX_WINDOWS_BUILD in
# tests/CMakeLists.txt).
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(TRAVEX_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources built for the target")
add_subdirectory(${TRAVEX_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# GoogleTest itself as test code: without optimisation (a third of the time).
target_compile_options(gtest PRIVATE -O0)
target_compile_options(gtest_main PRIVATE -O0)

add_library(travex_testsupport STATIC ${PROJECT_SOURCE_DIR}/tests/support/memory_file_system.cpp
                                      ${PROJECT_SOURCE_DIR}/tests/support/test_console.cpp)
travex_warnings(travex_testsupport)
target_include_directories(travex_testsupport PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(travex_testsupport PUBLIC travex_platform travex_screen gtest)

add_executable(travex_tests ${test_srcs})
travex_warnings(travex_tests)
travex_test_code(travex_tests)
target_link_libraries(travex_tests PRIVATE travex_testsupport travex_edition_dxf travex_edition_dxb travex_spreadsheet gtest_main)
target_compile_definitions(travex_tests PRIVATE TRAVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

travex_gtest_tests(travex_tests)
