# tonvex_check_skin(NAME SKIN_DIR LANGUAGE_DIR [OLD_VERSION N]) : a CTest that
# runs the host's skin checker on a skin folder and a language folder; it
# fails with the checker's list of problems. Host builds only (the checker
# of the Windows build is a program of the product, not a build step).
function(tonvex_check_skin name skin_dir language_dir)
  cmake_parse_arguments(ARG "" "OLD_VERSION" "" ${ARGN})
  if(NOT TONVEX_HOST)
    return()
  endif()
  set(extra "")
  if(DEFINED ARG_OLD_VERSION)
    set(extra --old-version ${ARG_OLD_VERSION})
  endif()
  add_test(NAME skincheck_${name} COMMAND TonvexSkinCheck "${skin_dir}" "${language_dir}" ${extra})
  set_tests_properties(skincheck_${name} PROPERTIES LABELS skincheck)
endfunction()
