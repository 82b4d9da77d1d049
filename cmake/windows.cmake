# The Windows build (cross-built with cmake/mingw-w64-x86_64.cmake): the
# platform library takes the Win32 console, file layer and stop handling
# from platform/windows, as the other systems take theirs from platform/posix.
file(GLOB windows_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/windows/*.cpp)
list(FILTER windows_srcs EXCLUDE REGEX "_test\\.cpp$")
target_sources(travex_platform PRIVATE ${windows_srcs})
# Windows 7 and later: SetFileInformationByHandle, FindFirstFileExW.
target_compile_definitions(travex_platform PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 UNICODE _UNICODE)
target_link_libraries(travex_platform PUBLIC shell32 shlwapi)

# A test tool: a small screen over the Windows console backend, for the
# backend's own end-to-end tests under Wine.
add_executable(travex_console_probe ${CMAKE_CURRENT_SOURCE_DIR}/platform/terminal/probe/terminal_probe.cpp)
target_link_libraries(travex_console_probe PRIVATE travex_platform)
