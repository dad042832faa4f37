# Shared settings for our own targets.
set(QUILL_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-Wmismatched-tags QUILL_HAVE_WMISMATCHED_TAGS)

function(quill_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
    -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    $<$<BOOL:${QUILL_HAVE_WMISMATCHED_TAGS}>:-Wmismatched-tags>)
endfunction()

# One static library per subsystem folder: src/<folder>/**/*.cpp, minus
# the SDL backend, which only the game links.
function(quill_module name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${QUILL_ROOT}/src/${folder}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  if(NOT srcs)
    set(srcs ${QUILL_ROOT}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${QUILL_ROOT}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  quill_warnings(${name})
endfunction()

# A GoogleTest executable from tests/<folder>/*.cpp, registered with CTest.
function(quill_test name folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${QUILL_ROOT}/tests/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  if(NOT ARG_LIBS)
    set(ARG_LIBS quill_core)
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${QUILL_ROOT}/tests)
  target_compile_definitions(${name} PRIVATE
    QUILL_SOURCE_RESOURCES="${QUILL_ROOT}/resources"
    QUILL_TEST_FIXTURES="${QUILL_ROOT}/tests/fixtures")
  quill_warnings(${name})
  # The test environment (log, data and resource folders) comes from the
  # test presets: a list-valued property does not survive test discovery.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()
