# The Windows programs end to end under Wine, driven from this (Linux)
# build through the pseudo-terminal harness: configure with
#   -DTRAVEX_WINDOWS_BUILD=<folder of a Windows build>
# (tools/test-all makes one with cmake/mingw-w64-x86_64.cmake first).
set(TRAVEX_WINDOWS_BUILD "" CACHE PATH "A Windows build whose programs the Wine tests run")
if(NOT TRAVEX_WINDOWS_BUILD)
  return()
endif()
find_program(TRAVEX_WINE_PROGRAM wine REQUIRED)
add_executable(travex_wine_tests ${wine_test_srcs})
travex_warnings(travex_wine_tests)
travex_test_code(travex_wine_tests)
target_link_libraries(travex_wine_tests PRIVATE travex_testsupport travex_edition_dxf travex_edition_dxb
                      GTest::gtest_main)
target_compile_definitions(travex_wine_tests PRIVATE
  TRAVEX_WINE="${TRAVEX_WINE_PROGRAM}"
  TRAVEX_WINEPREFIX="${TRAVEX_WINDOWS_BUILD}/wineprefix"
  TRAVEX_WINDOWS_DXF="${TRAVEX_WINDOWS_BUILD}/travex-dxf.exe"
  TRAVEX_WINDOWS_DXB="${TRAVEX_WINDOWS_BUILD}/travex-dxb.exe"
  TRAVEX_WINDOWS_PROBE="${TRAVEX_WINDOWS_BUILD}/travex_console_probe.exe")
travex_gtest_tests(travex_wine_tests PREFIX "Wine." LABELS wine)

# The Windows installer, made by cpack's NSIS generator from that build (with
# Debian's nsis), installed silently, run and uninstalled under Wine.
find_program(TRAVEX_MAKENSIS_FOR_TESTS makensis REQUIRED)
add_test(NAME Wine.Installer.InstallsRunsAndUninstallsSilently
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/installer_test.sh ${TRAVEX_WINDOWS_BUILD}
                 ${CMAKE_BINARY_DIR}/installer-test)
set_tests_properties(Wine.Installer.InstallsRunsAndUninstallsSilently PROPERTIES TIMEOUT 120 LABELS wine)
