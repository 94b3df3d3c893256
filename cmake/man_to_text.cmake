# Renders the manual page PAGE as plain text into TEXT, with GROFF or else
# MANDOC (cmake -DPAGE=... -DTEXT=... -DGROFF=... -DMANDOC=... -P this file):
# no escape sequences and no overstriking, text any editor shows.
if(GROFF)
  execute_process(COMMAND ${GROFF} -t -man -Tutf8 -P-cbou ${PAGE}
    OUTPUT_FILE ${TEXT} RESULT_VARIABLE failed)
else()
  execute_process(COMMAND ${MANDOC} -T utf8 ${PAGE} COMMAND col -b
    OUTPUT_FILE ${TEXT} RESULT_VARIABLE failed)
endif()
if(failed)
  message(FATAL_ERROR "could not render ${PAGE} as text: ${failed}")
endif()
