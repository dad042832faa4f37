# Plays one level with `quill-sim balance` and checks numbers of its report,
# so that a change to the tables or the bot cannot silently flatten the
# campaign. Called by CTest with SIM, RESOURCES, LEVEL, SEEDS, BOT and
# CHECKS: a list of "path op value" items, the path into the level's JSON
# entry with dots ("winRate", "bossPhases.0.drags.median",
# "visitorsMet.7011"), op one of GE LE; a missing entry reads 0.
execute_process(
  COMMAND ${SIM} balance --levels ${LEVEL} --seeds ${SEEDS} --bots ${BOT} --jobs 2 --json - --resources ${RESOURCES}
  OUTPUT_VARIABLE report
  ERROR_VARIABLE progress
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "quill-sim balance ended with ${rc}:\n${progress}")
endif()
string(JSON entry GET "${report}" levels 0)
string(REPLACE "|" ";" checks "${CHECKS}")
set(failed "")
foreach(check IN LISTS checks)
  string(REPLACE " " ";" parts "${check}")
  list(GET parts 0 path)
  list(GET parts 1 op)
  list(GET parts 2 want)
  string(REPLACE "." ";" keys "${path}")
  string(JSON have ERROR_VARIABLE missing GET "${entry}" ${keys})
  if(missing)
    set(have 0)
  endif()
  # CMake compares numbers as integers: compare in thousandths.
  math(EXPR have_k "0")
  string(REGEX MATCH "^([0-9]+)(\\.([0-9]+))?$" m "${have}")
  set(int_part "${CMAKE_MATCH_1}")
  set(frac "${CMAKE_MATCH_3}000")
  string(SUBSTRING "${frac}" 0 3 frac)
  math(EXPR have_k "${int_part} * 1000 + 1${frac} - 1000")
  string(REGEX MATCH "^([0-9]+)(\\.([0-9]+))?$" m "${want}")
  set(int_part "${CMAKE_MATCH_1}")
  set(frac "${CMAKE_MATCH_3}000")
  string(SUBSTRING "${frac}" 0 3 frac)
  math(EXPR want_k "${int_part} * 1000 + 1${frac} - 1000")
  if(op STREQUAL "GE" AND have_k LESS want_k)
    string(APPEND failed "\n  ${path} is ${have}, below ${want}")
  elseif(op STREQUAL "LE" AND have_k GREATER want_k)
    string(APPEND failed "\n  ${path} is ${have}, above ${want}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "level ${LEVEL} (${BOT}, ${SEEDS} seeds) left its tuned range:${failed}")
endif()
message(STATUS "level ${LEVEL}: every tuned number in range")
