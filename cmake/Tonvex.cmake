# Common settings and helpers of every target.

if(WIN32)
  set(TONVEX_WINDOWS ON)
else()
  set(TONVEX_HOST ON)
endif()

set(TONVEX_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)

if(TONVEX_SANITIZE)
  set(TONVEX_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_compile_options(${TONVEX_SANITIZE_FLAGS})
  add_link_options(${TONVEX_SANITIZE_FLAGS})
endif()

if(TONVEX_THREAD_SANITIZER)
  if(TONVEX_SANITIZE)
    message(FATAL_ERROR "The thread sanitizer does not combine with the address sanitizer: take one preset or the other")
  endif()
  set(TONVEX_THREAD_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${TONVEX_THREAD_SANITIZER_FLAGS})
  add_link_options(${TONVEX_THREAD_SANITIZER_FLAGS})
endif()

# The programs of the tests labelled "threads", all that the thread sanitizer's
# preset builds.
add_custom_target(tonvex_threads_tests)

# With clang the sanitizer preset builds the fuzzers, and they can only search the
# code that reports its coverage: every library is compiled for it. The callbacks
# come from the sanitizer runtime, so test programs link them without libFuzzer.
if(TONVEX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(TONVEX_FUZZ ON)
  set(TONVEX_FUZZ_COVERAGE_FLAGS -fsanitize=fuzzer-no-link)
endif()

if(TONVEX_WINDOWS)
  # 32-bit programs with the runtime linked in: nothing of ours beside the .exe files.
  add_link_options(-static -static-libgcc -static-libstdc++)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
endif()

# tonvex_library(name SOURCES ... [DEPS ...]) : a static library of system code.
function(tonvex_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_INCLUDES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TONVEX_WARNINGS} ${TONVEX_FUZZ_COVERAGE_FLAGS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${ARG_PUBLIC_INCLUDES})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# tonvex_test(name SOURCES ... [DEPS ...] [LABELS ...]) : a GoogleTest program.
# On the host each test case is registered with CTest; for Windows the whole
# program is one CTest entry run under Wine (starting Wine per case costs seconds).
function(tonvex_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TONVEX_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  if("threads" IN_LIST ARG_LABELS)
    add_dependencies(tonvex_threads_tests ${name})
  endif()
  if(TONVEX_WINDOWS)
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    set_tests_properties(${name} PROPERTIES TIMEOUT 900)
  else()
    # Under the address sanitizer a single request for a gigabyte is a fault
    # found (a size taken from a file unchecked), not memory to hand out.
    set(environment "")
    if(TONVEX_SANITIZE)
      set(environment ENVIRONMENT ASAN_OPTIONS=max_allocation_size_mb=1024)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300 ${environment} LABELS "${ARG_LABELS}")
  endif()
  if(ARG_LABELS AND TONVEX_WINDOWS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# tonvex_program(name SOURCES ... [DEPS ...] [GUI]) : one of the shipped programs.
function(tonvex_program name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TONVEX_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  endif()
  if(TONVEX_WINDOWS)
    target_link_options(${name} PRIVATE -municode)
    if(ARG_GUI)
      target_link_options(${name} PRIVATE -mwindows)
    endif()
  endif()
endfunction()

# tonvex_fuzzer(name SOURCES ... DEPS ... [SECONDS n]) : a libFuzzer target, built
# with clang in the sanitizer preset only, starting from seeds/<name>/ beside it,
# run by CTest (label "fuzz") for a bounded time.
function(tonvex_fuzzer name)
  cmake_parse_arguments(ARG "" "SECONDS" "SOURCES;DEPS" ${ARGN})
  if(NOT TONVEX_FUZZ)
    return()
  endif()
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 20)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TONVEX_WARNINGS} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name})
  if(NOT IS_DIRECTORY ${seeds})
    message(FATAL_ERROR "The fuzzer ${name} has no seed folder ${seeds}")
  endif()
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${ARG_SECONDS} -rss_limit_mb=2048 -timeout=10
                   -print_final_stats=1 ${corpus} ${seeds})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
  set_property(GLOBAL APPEND PROPERTY TONVEX_FUZZERS "${name}\t$<TARGET_FILE:${name}>\t${seeds}")
endfunction()

# tonvex_fuzzer_list() : writes fuzzers.txt in the build folder, a line per fuzzer
# (name, program, seed folder, separated by tabs), for scripts/fuzz.sh.
function(tonvex_fuzzer_list)
  if(NOT TONVEX_FUZZ)
    return()
  endif()
  get_property(fuzzers GLOBAL PROPERTY TONVEX_FUZZERS)
  list(JOIN fuzzers "\n" lines)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzzers.txt CONTENT "${lines}\n")
endfunction()

# tonvex_benchmark(name SOURCES ... DEPS ...) : a Google Benchmark program (host only).
function(tonvex_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TONVEX_HOST)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TONVEX_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
endfunction()

# The programs' file version, major.minor.build.revision.
set(TONVEX_VERSION "1.0.0.0" CACHE STRING "File version of the programs (major.minor.build.revision)")
if(NOT TONVEX_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "TONVEX_VERSION must read major.minor.build.revision")
endif()

# tonvex_version_resource(out program description) : a resource script with the
# program's version resource, its path in `out`.
function(tonvex_version_resource out program description)
  set(VERSION_PROGRAM ${program})
  set(VERSION_DESCRIPTION ${description})
  set(VERSION_DOTS ${TONVEX_VERSION})
  string(REPLACE "." "," VERSION_COMMAS ${TONVEX_VERSION})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${program}Version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/Version.rc.in ${script} @ONLY)
  set(${out} ${script} PARENT_SCOPE)
endfunction()
