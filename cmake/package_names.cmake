# The name of each package, as cpack makes it (CPACK_PROJECT_CONFIG_FILE):
# the installer is travex-<version>-setup.exe, the ZIP
# travex-<version>-windows-x64.zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "travex-${CPACK_PACKAGE_VERSION}-setup")
endif()
# The ZIP unpacks into a folder of its own.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
