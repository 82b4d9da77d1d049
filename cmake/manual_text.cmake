# Turns a manual page into plain text for the Windows package: groff's
# UTF-8 output without overstriking, lines ended by CR LF, a byte-order mark
# so that Notepad reads the accents right.
#   cmake -DGROFF=... -DPAGE=... -DTEXT=... -P manual_text.cmake
execute_process(COMMAND ${GROFF} -man -Tutf8 -P-cbou ${PAGE}
                OUTPUT_VARIABLE text RESULT_VARIABLE failed ENCODING UTF-8)
if(failed)
  message(FATAL_ERROR "groff could not write ${PAGE} as text")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
file(WRITE ${TEXT} "${bom}${text}")
