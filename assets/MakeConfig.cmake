# cmake -DTEMPLATE=AudioConfig.cfg.in -DCATALOGUE=TonvexCatalogue -DIDS=id,id -DHID_IDS=id,id -DOUT=AudioConfig.txt -DREG=file.reg -P MakeConfig.cmake
# The program folder's configuration with the device-ID catalogue the catalogue
# tool makes for the hardware IDs, and the registry groups of the same IDs and
# of their HID functions.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" IDS "${IDS}")
string(REPLACE "," ";" HID_IDS "${HID_IDS}")
set(hid "")
foreach(id IN LISTS HID_IDS)
  list(APPEND hid --hid "${id}")
endforeach()
execute_process(COMMAND "${CATALOGUE}" ${IDS} ${hid} --reg "${REG}"
                OUTPUT_VARIABLE section RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the catalogue tool failed for ${IDS}: ${error}")
endif()
string(REPLACE "\r" "" section "${section}")
string(STRIP "${section}" section)
file(READ "${TEMPLATE}" text)
string(REPLACE "%DEVICE_ID_CATALOGUE%" "${section}" text "${text}")
file(WRITE "${OUT}" "${text}")
