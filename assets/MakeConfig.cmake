# cmake -DTEMPLATE=AudioConfig.cfg.in -DCATALOGUE=TonvexCatalogue -DIDS=id,id -DOUT=AudioConfig.txt -DREG=file.reg -P MakeConfig.cmake
# The program folder's configuration with the device-ID catalogue the catalogue
# tool makes for the hardware IDs, and the registry groups of the same IDs.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" IDS "${IDS}")
execute_process(COMMAND "${CATALOGUE}" ${IDS} --reg "${REG}"
                OUTPUT_VARIABLE section RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the catalogue tool failed for ${IDS}: ${error}")
endif()
string(REPLACE "\r" "" section "${section}")
string(STRIP "${section}" section)
file(READ "${TEMPLATE}" text)
string(REPLACE "%DEVICE_ID_CATALOGUE%" "${section}" text "${text}")
file(WRITE "${OUT}" "${text}")
