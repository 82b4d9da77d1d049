# The unit tests of the Windows build, run through Wine by ctest
# (CMAKE_CROSSCOMPILING_EMULATOR): the tests of the code every system shares
# and those of platform/windows. The tests that start the programs in a
# pseudo-terminal, call the host's shell or read drawings with Python run
# in the Linux build, which starts the Windows programs under Wine (see
# TRAVEX_WINDOWS_BUILD in tests/CMakeLists.txt).
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(TRAVEX_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources built for the target")
add_subdirectory(${TRAVEX_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_library(travex_testsupport STATIC ${PROJECT_SOURCE_DIR}/tests/support/memory_file_system.cpp
                                      ${PROJECT_SOURCE_DIR}/tests/support/test_console.cpp)
target_include_directories(travex_testsupport PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(travex_testsupport PUBLIC travex_platform travex_screen gtest)

set(windows_test_globs platform/console_test.cpp platform/file_system_test.cpp platform/temporary_name_test.cpp
    platform/memory_file_system_test.cpp platform/small_window_test.cpp platform/windows/*_test.cpp screen/*_test.cpp entry/*_test.cpp
    datafile/*_test.cpp output/*_test.cpp model/*_test.cpp solver/*_test.cpp cycle/*_test.cpp tests/hardening/random_keys_test.cpp
    tests/hardening/sizes_test.cpp)
set(test_srcs)
foreach(glob ${windows_test_globs})
  file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${glob})
  list(APPEND test_srcs ${found})
endforeach()
# POSIX limits and signals, Python's reader: Linux only.
list(FILTER test_srcs EXCLUDE REGEX "/beam_file_disk_test\\.cpp$|/dxf_interop_test\\.cpp$")

add_executable(travex_tests ${test_srcs})
target_link_libraries(travex_tests PRIVATE travex_testsupport travex_edition_dxf travex_edition_dxb gtest_main)
target_compile_definitions(travex_tests PRIVATE TRAVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

include(GoogleTest)
gtest_discover_tests(travex_tests DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 120)
