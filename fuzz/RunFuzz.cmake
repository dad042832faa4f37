# Runs one fuzz target a fixed number of times over its checked-in seeds.
# New inputs go to a scratch folder, never into the seed folder; a crash
# leaves its input in WORK for whoever reads the log.
foreach(var TARGET SEEDS WORK RUNS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunFuzz.cmake: ${var} is not set")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${SEEDS}")
  message(FATAL_ERROR "no seed corpus: ${SEEDS} (every fuzz target needs fuzz/corpus/<target>/)")
endif()
file(GLOB seeds "${SEEDS}/*")
if(NOT seeds)
  message(FATAL_ERROR "seed corpus ${SEEDS} is empty")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus")
execute_process(
  COMMAND "${TARGET}" -runs=${RUNS} -seed=1 -timeout=10 -rss_limit_mb=2048
    -print_final_stats=1 -artifact_prefix=${WORK}/ "${WORK}/corpus" "${SEEDS}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TARGET} failed (${rc}); the failing input is in ${WORK}")
endif()
