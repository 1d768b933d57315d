# Writes the installer's defines from the install image, so that every name the
# installer lays out comes from the one install configuration the programs
# read: cmake -DIMAGE=folder -DREG=catalogue.reg -DVERSION=x.y.z -DOUT=file.nsh -P InstallDefines.cmake
#
# From the image's AudioConfig.cfg: CFG_<Section>_<Key> for every key of the
# sections Install, Uninstall, Language and Skin. Derived: PANEL_EXE and
# REMOVE_EXE (APPFileName and UninstallFileName with ".exe" where it is not
# there yet), DEFAULT_LANGUAGE and DEFAULT_SKIN for the per-user file (the
# folders [Language] DefaultLanguage and [Skin] DefaultSkin name when the image
# has them, else LANGUAGE and SKIN, else the first folder by name), and
# DEMO_SHORTCUT_NAME. From the .reg file: the macro WriteDeviceIdGroups.

foreach(required IMAGE REG OUT VERSION)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "InstallDefines: ${required} is not given")
  endif()
endforeach()

# NSIS quoting: "$" and the double quote are the only characters it reads in a quoted string.
function(nsis_quote out text)
  string(REPLACE "$" "$$" text "${text}")
  string(REPLACE "\"" "$\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# The lines of a text file, UTF-16 (with its byte-order mark) or 8-bit.
function(read_lines out path)
  file(READ "${path}" head LIMIT 2 HEX)
  if(head STREQUAL "fffe")
    file(STRINGS "${path}" lines ENCODING UTF-16LE)
  else()
    file(STRINGS "${path}" lines)
  endif()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

set(config "${IMAGE}/AudioConfig.cfg")
if(NOT EXISTS "${config}")
  message(FATAL_ERROR "InstallDefines: no ${config}")
endif()
read_lines(lines "${config}")

set(defines "; Generated from ${config} and ${REG}: do not edit.\n")
set(section "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line MATCHES "^\\[(.*)\\]$")
    set(section "${CMAKE_MATCH_1}")
  elseif(section MATCHES "^(Install|Uninstall|Language|Skin)$" AND line MATCHES "^([A-Za-z0-9_]+)[ \t]*=(.*)$")
    set(key "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" value)
    if(NOT DEFINED CFG_${section}_${key})
      set(CFG_${section}_${key} "${value}")
      nsis_quote(quoted "${value}")
      string(APPEND defines "!define CFG_${section}_${key} ${quoted}\n")
    endif()
  endif()
endforeach()

# Keys the installer names, defined (empty) even where the file lacks them.
foreach(known Install_InstallIconFileName Uninstall_UninstallIconFileName Uninstall_Publisher)
  if(NOT DEFINED CFG_${known})
    string(APPEND defines "!define CFG_${known} \"\"\n")
  endif()
endforeach()

foreach(required Install_InstallFolderName Install_APPFileName Uninstall_UninstallFileName Install_ShortcutFolderName
                 Install_AppShortcutName Uninstall_UninstallShortcutName Install_InstallAppTitle
                 Uninstall_UninstallDisplayName Language_LanguageFolderName Skin_SkinFolderName)
  if("${CFG_${required}}" STREQUAL "")
    string(REPLACE "_" "] " shown "[${required}")
    message(FATAL_ERROR "InstallDefines: ${config} has no ${shown}")
  endif()
endforeach()

function(exe_name out name)
  if(NOT name MATCHES "\\.[eE][xX][eE]$")
    set(name "${name}.exe")
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()
exe_name(panel "${CFG_Install_APPFileName}")
exe_name(remove "${CFG_Uninstall_UninstallFileName}")
foreach(file "${panel}" "${remove}")
  if(NOT EXISTS "${IMAGE}/${file}")
    message(FATAL_ERROR "InstallDefines: the image has no ${file}")
  endif()
endforeach()

# The first sub-folder by name, or the preferred one when it is there.
function(default_folder out folder preferred)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE "${folder}" "${folder}/*")
  list(SORT entries)
  set(found "")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${folder}/${entry}")
      if(found STREQUAL "" OR entry STREQUAL preferred)
        set(found "${entry}")
      endif()
    endif()
  endforeach()
  if(found STREQUAL "")
    message(FATAL_ERROR "InstallDefines: no folder in ${folder}")
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
set(preferred_language "${CFG_Language_DefaultLanguage}")
if(preferred_language STREQUAL "")
  set(preferred_language "${LANGUAGE}")
endif()
set(preferred_skin "${CFG_Skin_DefaultSkin}")
if(preferred_skin STREQUAL "")
  set(preferred_skin "${SKIN}")
endif()
default_folder(language "${IMAGE}/${CFG_Language_LanguageFolderName}" "${preferred_language}")
default_folder(skin "${IMAGE}/${CFG_Skin_SkinFolderName}" "${preferred_skin}")

set(demo "${CFG_Install_DemoShortcutName}")
if(demo STREQUAL "")
  set(demo "${CFG_Install_AppShortcutName} (demo device)")
endif()

foreach(pair "PANEL_EXE;${panel}" "REMOVE_EXE;${remove}" "DEFAULT_LANGUAGE;${language}" "DEFAULT_SKIN;${skin}"
             "DEMO_SHORTCUT_NAME;${demo}" "DISPLAY_VERSION;${VERSION}")
  list(GET pair 0 name)
  list(GET pair 1 value)
  nsis_quote(quoted "${value}")
  string(APPEND defines "!define ${name} ${quoted}\n")
endforeach()

# The device-ID groups: each key of the file and its values "1", "2", ... The
# installer writes them in the 32-bit view itself, so a file made for the
# 64-bit regedit (SOFTWARE\WOW6432Node) names the same keys.
if(NOT EXISTS "${REG}")
  message(FATAL_ERROR "InstallDefines: no ${REG}")
endif()
read_lines(lines "${REG}")
set(groups "")
set(key "")
string(APPEND defines "!macro WriteDeviceIdGroups\n")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line MATCHES "^\\[-")
    continue()
  elseif(line MATCHES "^\\[HKEY_LOCAL_MACHINE\\\\(.*)\\]$")
    set(key "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^SOFTWARE\\\\WOW6432Node\\\\" "SOFTWARE\\\\" key "${key}")
    nsis_quote(quotedKey "${key}")
    string(APPEND defines "  DeleteRegKey HKLM ${quotedKey}\n  !insertmacro CreateMachineKey ${quotedKey}\n")
    list(APPEND groups "${key}")
  elseif(NOT key STREQUAL "" AND line MATCHES "^\"([0-9]+)\"=\"(.*)\"$")
    set(name "${CMAKE_MATCH_1}")
    set(value "${CMAKE_MATCH_2}")
    string(REPLACE "\\\\" "\\" value "${value}")
    string(REPLACE "\\\"" "\"" value "${value}")
    nsis_quote(quoted "${value}")
    string(APPEND defines "  WriteRegStr HKLM ${quotedKey} \"${name}\" ${quoted}\n")
  endif()
endforeach()
string(APPEND defines "!macroend\n")
list(LENGTH groups count)
if(count EQUAL 0)
  message(FATAL_ERROR "InstallDefines: ${REG} holds no registry group")
endif()

file(WRITE "${OUT}.new" "${defines}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
