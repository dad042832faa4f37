# Runs the game under xvfb-run with the drag script, then checks every
# screenshot. Called by CTest with XVFB_RUN, GAME, CHECK, SCRIPT, SCENE,
# RESOURCES, OUT, CHECKS (a file of quill-shot-check argument lines) and
# GAME_TIMEOUT (seconds before the game is taken for hung).
# A fresh game every run: saves of an earlier run change the start.
file(REMOVE_RECURSE ${OUT}/shots ${OUT}/data ${OUT}/logs)
file(MAKE_DIRECTORY ${OUT}/shots ${OUT}/logs ${OUT}/data)
# The offline account service's settings: by default the agreement counts
# as given, so the game logs in and reaches the start screen by itself
# (README, "Login failures on purpose"); the login tests pass their own.
if(NOT DEFINED ACCOUNT_SETTINGS)
  set(ACCOUNT_SETTINGS "{\"agreed\": true}")
endif()
file(WRITE ${OUT}/data/account-service.json "${ACCOUNT_SETTINGS}")
# LOCALE (optional): the system language a first start picks the texts by;
# DRAW_EVERY (optional): only every n-th frame and the screenshots' are drawn.
set(game_env "")
if(DEFINED LOCALE)
  list(APPEND game_env LANG=${LOCALE} LANGUAGE= LC_ALL= LC_MESSAGES=)
endif()
if(DEFINED DRAW_EVERY)
  list(APPEND game_env QUILL_DRAW_EVERY=${DRAW_EVERY})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env
    ${game_env}
    QUILL_INPUT_SCRIPT=${SCRIPT}
    QUILL_SCENE=${SCENE}
    QUILL_SEED=1
    QUILL_UNTHROTTLED=1
    QUILL_RESOURCES=${RESOURCES}
    QUILL_LOG_DIR=${OUT}/logs
    QUILL_DATA_DIR=${OUT}/data
    QUILL_FRAME_STATS=${OUT}/frame-stats.json
    QUILL_EXIT_AFTER_FRAMES=${MAX_FRAMES}
    SDL_AUDIODRIVER=dummy
    LP_NUM_THREADS=2
    ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME}
  WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE game_rc
  TIMEOUT ${GAME_TIMEOUT})
if(NOT game_rc EQUAL 0)
  message(FATAL_ERROR "the game ended with ${game_rc}; see ${OUT}/logs/quill.log")
endif()
if(EXISTS ${OUT}/frame-stats.json)
  file(READ ${OUT}/frame-stats.json stats)
  message(STATUS "frame figures: ${stats}")
endif()

# One quill-shot-check argument line per screenshot ('#' starts a comment).
file(STRINGS ${CHECKS} lines)
set(checks "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  list(APPEND checks "${line}")
endforeach()
foreach(c IN LISTS checks)
  separate_arguments(args UNIX_COMMAND "${c}")
  execute_process(COMMAND ${CHECK} ${args} WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message(STATUS "${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "screenshot check failed: ${c}")
  endif()
endforeach()
