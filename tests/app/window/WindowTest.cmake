# Runs the game under xvfb-run with the drag script, then checks every
# screenshot. Called by CTest with XVFB_RUN, GAME, CHECK, SCRIPT, RESOURCES, OUT.
file(REMOVE_RECURSE ${OUT}/shots)
file(MAKE_DIRECTORY ${OUT}/shots ${OUT}/logs ${OUT}/data)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env
    QUILL_INPUT_SCRIPT=${SCRIPT}
    QUILL_RESOURCES=${RESOURCES}
    QUILL_LOG_DIR=${OUT}/logs
    QUILL_DATA_DIR=${OUT}/data
    QUILL_FRAME_STATS=${OUT}/frame-stats.json
    QUILL_EXIT_AFTER_FRAMES=2000
    SDL_AUDIODRIVER=dummy
    ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME}
  WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE game_rc
  TIMEOUT 100)
if(NOT game_rc EQUAL 0)
  message(FATAL_ERROR "the game ended with ${game_rc}; see ${OUT}/logs/quill.log")
endif()
if(EXISTS ${OUT}/frame-stats.json)
  file(READ ${OUT}/frame-stats.json stats)
  message(STATUS "frame figures: ${stats}")
endif()

# Each shot shows the table; the potion lies in the third room after the
# drop (and not before); the hand is back in its place.
set(room3 "760 220 120 160")
set(handL "410 540 100 130")
set(checks
  "shots/desk.png --table --desk-at ${room3}"
  "shots/carry.png --table --paper-at ${room3}"
  "shots/dropped.png --table --paper-at ${room3}"
  "shots/returned.png --table --paper-at ${room3} --paper-at ${handL}")
foreach(c IN LISTS checks)
  separate_arguments(args UNIX_COMMAND "${c}")
  execute_process(COMMAND ${CHECK} ${args} WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message(STATUS "${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "screenshot check failed: ${c}")
  endif()
endforeach()
