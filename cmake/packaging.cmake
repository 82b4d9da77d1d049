# Packages made with cpack in a build folder (`cmake --build build --target
# package`): on Windows a ZIP with both programs, an Italian LEGGIMI.txt and
# the manual as text in Italian and English and the sample beams; on Linux a
# Debian package with the programs, their manual pages (Italian and English)
# and the sample beams (/usr/share/doc/travex/esempi).
set(CPACK_PACKAGE_NAME travex)
set(CPACK_PACKAGE_VENDOR "TRAVEX")
set(CPACK_PACKAGE_CONTACT "TRAVEX <travex@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Diagrammi del momento e del taglio di travi continue per AutoCAD (DXF e DXB)")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
# The sample beams: the worked two-span beam of the README and a three-span
# floor beam under five load conditions.
set(travex_sample_beams ${PROJECT_SOURCE_DIR}/esempi/TRAVE1.cad ${PROJECT_SOURCE_DIR}/esempi/SOLAIO1.cad)

if(WIN32)
  # The ZIP for those who want no installer, and the installer made with
  # Debian's nsis (makensis): travex-<version>-setup.exe.
  set(CPACK_GENERATOR ZIP)
  find_program(TRAVEX_MAKENSIS makensis)
  if(TRAVEX_MAKENSIS)
    list(APPEND CPACK_GENERATOR NSIS)
  else()
    message(STATUS "No Windows installer: makensis (Debian package nsis) not found; the ZIP is made")
  endif()
  set(CPACK_SYSTEM_NAME windows-x64)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_names.cmake)
  # The installer: both programs, LEGGIMI.txt, the manual and the sample
  # beams in Program Files\TRAVEX; in the Start menu each program, and a
  # command prompt for batch drawing with the programs on its PATH, opened in
  # the user's Documenti\TRAVEX (made when missing, the sample beams copied
  # there), and the uninstaller, also listed in "App installate". It removes
  # what it installed and nothing else: Documenti\TRAVEX holds the user's
  # files and stays.
  set(CPACK_NSIS_PACKAGE_NAME "TRAVEX")
  set(CPACK_NSIS_DISPLAY_NAME "TRAVEX ${PROJECT_VERSION}")
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_PACKAGE_INSTALL_DIRECTORY "TRAVEX")
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "TRAVEX")
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  set(CPACK_NSIS_UNINSTALL_NAME "Disinstalla")
  set(CPACK_NSIS_INSTALLED_ICON_NAME "travex-dxf.exe")
  # The key the installer keeps its folder in is Software\TRAVEX\TRAVEX:
  # the uninstaller removes its parent too, when nothing else is there.
  set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
      "  DeleteRegKey SHCTX 'Software\\\\TRAVEX\\\\TRAVEX'\n  DeleteRegKey /ifempty SHCTX 'Software\\\\TRAVEX'")
  # A 64-bit installer, like the programs (Debian's nsis has the stubs), so
  # that a 64-bit Wine alone runs it.
  set(CPACK_NSIS_DEFINES "  Target amd64-unicode")
  set(CPACK_NSIS_CREATE_ICONS_EXTRA "")
  set(CPACK_NSIS_DELETE_ICONS_EXTRA "")
  foreach(entry IN ITEMS "TRAVEX DXF|travex-dxf" "TRAVEX DXB|travex-dxb" "TRAVEX Prompt dei comandi|travex-prompt")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 title)
    list(GET entry 1 launcher)
    string(APPEND CPACK_NSIS_CREATE_ICONS_EXTRA
           "  CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\${title}.lnk' '$INSTDIR\\\\${launcher}.cmd' '' '$SYSDIR\\\\cmd.exe' 0\n")
    string(APPEND CPACK_NSIS_DELETE_ICONS_EXTRA "  Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\${title}.lnk'\n")
  endforeach()
  # The launchers the Start menu opens: each program, and the prompt.
  foreach(program travex-dxf travex-dxb)
    set(WHAT "Starts ${program}")
    set(COMMAND "\"%~dp0${program}.exe\" %*")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/start_in_documents.cmd.in ${CMAKE_BINARY_DIR}/${program}.cmd
                   @ONLY NEWLINE_STYLE WIN32)
  endforeach()
  set(WHAT "Opens a command prompt, with travex-dxf and travex-dxb on its PATH,")
  set(COMMAND "set \"PATH=%~dp0;%PATH%\"\ncmd /k echo travex-dxf FILE.cad disegna un file dati registrato; travex-dxf --help per le opzioni")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/start_in_documents.cmd.in ${CMAKE_BINARY_DIR}/travex-prompt.cmd
                 @ONLY NEWLINE_STYLE WIN32)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/travex-dxf.cmd ${CMAKE_BINARY_DIR}/travex-dxb.cmd
                   ${CMAKE_BINARY_DIR}/travex-prompt.cmd DESTINATION .)
  find_program(TRAVEX_GROFF groff REQUIRED)
  # The manual as text: MANUALE-<program>.txt in Italian, MANUAL-<program>.txt
  # in English.
  foreach(program travex-dxf travex-dxb)
    foreach(page "MANUALE;docs" "MANUAL;docs/en")
      list(GET page 0 title)
      list(GET page 1 folder)
      set(text ${CMAKE_BINARY_DIR}/docs/${title}-${program}.txt)
      add_custom_command(OUTPUT ${text}
        COMMAND ${CMAKE_COMMAND} -DGROFF=${TRAVEX_GROFF} -DPAGE=${CMAKE_BINARY_DIR}/${folder}/${program}.1 -DTEXT=${text}
                -P ${PROJECT_SOURCE_DIR}/cmake/manual_text.cmake
        DEPENDS ${CMAKE_BINARY_DIR}/${folder}/${program}.1 ${PROJECT_SOURCE_DIR}/cmake/manual_text.cmake
        COMMENT "Manual of ${program} as text (${title})")
      list(APPEND manual_texts ${text})
    endforeach()
  endforeach()
  add_custom_target(travex_manual_texts ALL DEPENDS ${manual_texts})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/LEGGIMI.txt ${manual_texts} DESTINATION .)
  install(FILES ${travex_sample_beams} DESTINATION esempi)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the ncursesw and C++ runtime packages
  install(FILES ${travex_sample_beams} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/travex/esempi)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "Draws the bending-moment and shear diagrams of a continuous beam (up to 19\n spans, 57 load conditions) for AutoCAD, typed in Italian text screens or\n read from recorded .cad data files: travex-dxf writes DXF, travex-dxb DXB.")
endif()
include(CPack)
