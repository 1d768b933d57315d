# Third-party libraries, all from Debian packages (scripts/setup.sh installs them).

include(GoogleTest)

# GoogleTest from the sources Debian ships, so the same framework builds for the
# host (with the sanitizers of the preset) and with mingw for Windows.
set(TONVEX_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${TONVEX_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# stb_image: header only; only its own folder is added, never the host's whole include tree.
set(TONVEX_STB_INCLUDE /usr/include/stb CACHE PATH "stb headers")
add_library(tonvex_stb INTERFACE)
target_include_directories(tonvex_stb SYSTEM INTERFACE ${TONVEX_STB_INCLUDE})

if(TONVEX_HOST)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
  find_package(benchmark REQUIRED)
  find_package(Threads REQUIRED)
endif()
