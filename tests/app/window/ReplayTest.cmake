# A bot's game of night 1, recorded by the runner, is played again by the
# runner and then shown by the desktop game (QUILL_REPLAY): both must reach
# the recorded end, and the battle the game recorded while showing it must
# be the same replay, move for move and card for card.
# Called by CTest with XVFB_RUN, GAME, SIM, GAME_TIMEOUT, RESOURCES, OUT.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data ${OUT}/logs)
set(recorded ${OUT}/night1.json)

execute_process(
  COMMAND ${SIM} play --level 1 --seed 3 --record ${recorded} --resources ${RESOURCES}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT ${GAME_TIMEOUT})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "quill-sim play --record ended with ${rc}:\n${out}\n${err}")
endif()

execute_process(
  COMMAND ${SIM} replay ${recorded} --resources ${RESOURCES}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT ${GAME_TIMEOUT})
message(STATUS "headless: ${out}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"same\":true")
  message(FATAL_ERROR "quill-sim replay did not reach the recorded end (${rc}):\n${out}\n${err}")
endif()

# A small window drawn every 30th frame: the game runs every frame, but
# software GL would take minutes to draw them all.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QUILL_RESOURCES=${RESOURCES} QUILL_DATA_DIR=${OUT}/data
    QUILL_LOG_DIR=${OUT}/logs QUILL_REPLAY=${recorded} QUILL_UNTHROTTLED=1 QUILL_WINDOW=320x180
    QUILL_DRAW_EVERY=30 SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
    ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT ${GAME_TIMEOUT})
message(STATUS "desktop: ${out}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "the recorded end was reached")
  message(FATAL_ERROR "the game did not reach the recorded end (${rc}):\n${out}\n${err}")
endif()

file(GLOB shown ${OUT}/data/replay-run/Replay-*-level1.json)
list(LENGTH shown count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the game recorded ${count} battles of night 1 while showing the replay, not 1")
endif()
file(READ ${recorded} want)
file(READ ${shown} have)
if(NOT have STREQUAL want)
  message(FATAL_ERROR "the game's own record of the replayed battle differs from the replay:\n--- replay\n${want}\n--- game\n${have}")
endif()
message(STATUS "the runner, the replay and the game reached the same table")
