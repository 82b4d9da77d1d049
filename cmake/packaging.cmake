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
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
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
