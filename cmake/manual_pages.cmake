# The manual pages of the two programs, written from the one source
# docs/travex.1.in: the Italian page, then, from the line that starts the
# English page, the English one. The editions differ only in the names, the
# format and the width of the loads. The Italian page is installed in man1
# (`man travex-dxf`), the English one in en/man1 (`man -L en travex-dxf`).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/travex.1.in)
file(READ ${PROJECT_SOURCE_DIR}/docs/travex.1.in travex_manual_source)
string(FIND "${travex_manual_source}" ".\\\" ==== English page ====" travex_english_start)
if(travex_english_start EQUAL -1)
  message(FATAL_ERROR "docs/travex.1.in has no line starting the English page")
endif()
string(SUBSTRING "${travex_manual_source}" 0 ${travex_english_start} travex_manual_it)
string(SUBSTRING "${travex_manual_source}" ${travex_english_start} -1 travex_manual_en)

function(travex_manual_page PROGRAM OTHER_PROGRAM EXT LOAD_COMMAND FORMAT_IT A_FORMAT_EN LOAD_WIDTH)
  string(TOUPPER ${PROGRAM} PROGRAM_TITLE)
  # Written only when changed, so that nothing made from them is made again.
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/docs/${PROGRAM}.1 CONTENT "${travex_manual_it}" @ONLY NEWLINE_STYLE UNIX)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/docs/en/${PROGRAM}.1 CONTENT "${travex_manual_en}" @ONLY NEWLINE_STYLE UNIX)
  if(NOT WIN32)
    install(FILES ${CMAKE_BINARY_DIR}/docs/${PROGRAM}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${CMAKE_BINARY_DIR}/docs/en/${PROGRAM}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/en/man1)
  endif()
endfunction()
travex_manual_page(travex-dxf travex-dxb DXF DXFIN "DXF ASCII" "an ASCII DXF drawing" 6)
travex_manual_page(travex-dxb travex-dxf DXB DXBIN "DXB binario" "a binary DXB drawing" 8)
