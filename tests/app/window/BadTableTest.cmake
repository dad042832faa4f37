# A content table with a bad cell stops the start with a message naming the
# file, the line and the column, and exit code 2 (no crash).
# Called by CTest with XVFB_RUN, GAME, GAME_TIMEOUT, RESOURCES, OUT.
set(table ${OUT}/resources/Data/Parm/CardParm.tsv)

# Lays a fresh copy of the resources with the card table's text put through
# `edit` (a command on the variable `text`), starts the game on it, and
# expects exit code 2 with stderr matching `expected`.
function(expect_start_refused what expected)
  file(REMOVE_RECURSE ${OUT})
  file(MAKE_DIRECTORY ${OUT}/data ${OUT}/logs)
  file(COPY ${RESOURCES}/ DESTINATION ${OUT}/resources)
  file(READ ${table} text)
  cmake_language(EVAL CODE "${ARGN}")
  file(WRITE ${table} "${text}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QUILL_RESOURCES=${OUT}/resources QUILL_DATA_DIR=${OUT}/data
      QUILL_LOG_DIR=${OUT}/logs QUILL_EXIT_AFTER_FRAMES=30 SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
      ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME}
    RESULT_VARIABLE rc
    ERROR_VARIABLE err
    TIMEOUT ${GAME_TIMEOUT})
  message(STATUS "exit code ${rc}; it said:\n${err}")
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "expected exit code 2 for ${what}, got ${rc}")
  endif()
  if(NOT err MATCHES "${expected}")
    message(FATAL_ERROR "the message for ${what} does not name its place: ${expected}")
  endif()
endfunction()

# Line 3 of the card table gets a word in its integer column cardType.
expect_start_refused("a bad table" "CardParm.tsv:3:[0-9]+: error: column cardType: cell \"abc\""
  [[string(REGEX REPLACE "\n2\t([^\t\n]*)\t([^\t\n]*)\t([^\t\n]*)\t[^\t\n]*\t" "\n2\t\\1\t\\2\t\\3\tabc\t" text "${text}")]])

# A fault only the content check sees (the loader reads the table fine): a
# misspelt column the game reads. The game must refuse to start on it too.
expect_start_refused("a misspelt column" "CardParm.tsv:1:1: error: there is no column \"cardLife_Init\""
  [[string(REPLACE "\tcardLife_Init\t" "\tcardLife_Int\t" text "${text}")]])
