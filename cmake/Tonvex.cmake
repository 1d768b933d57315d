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

if(TONVEX_WINDOWS)
  # 32-bit programs with the runtime linked in: nothing of ours beside the .exe files.
  add_link_options(-static -static-libgcc -static-libstdc++)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
endif()

# tonvex_library(name SOURCES ... [DEPS ...]) : a static library of system code.
function(tonvex_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_INCLUDES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TONVEX_WARNINGS})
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
  if(TONVEX_WINDOWS)
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    set_tests_properties(${name} PROPERTIES TIMEOUT 900)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300 LABELS "${ARG_LABELS}")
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
