# Without a display the game says so, points to quill-sim and ends with 2.
# Called by CTest with GAME and GAME_TIMEOUT.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
    QUILL_EXIT_AFTER_FRAMES=5 SDL_AUDIODRIVER=dummy ${GAME}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT ${GAME_TIMEOUT})
message(STATUS "exit code ${rc}; it said:\n${err}")
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "expected exit code 2 without a display, got ${rc}")
endif()
if(NOT err MATCHES "quill-sim" OR NOT err MATCHES "display")
  message(FATAL_ERROR "the message does not name the missing display and quill-sim")
endif()
