# cmake -DSVG=... -DSTYLES=a.css,b.css -DPARTS=save,up -DOUT=x.png -DRSVG=rsvg-convert -P RenderPicture.cmake
# Renders one picture of a skin: the skin's style sheets, then a rule that shows
# the parts the picture's name asks for (elements of class v-PART).
string(REPLACE "," ";" STYLES "${STYLES}")
string(REPLACE "," ";" PARTS "${PARTS}")
set(css "")
foreach(style IN LISTS STYLES)
  file(READ "${style}" text)
  string(APPEND css "${text}\n")
endforeach()
if(PARTS)
  list(TRANSFORM PARTS PREPEND ".v-")
  list(JOIN PARTS ", " selectors)
  string(APPEND css "${selectors} { display: inline; }\n")
endif()
set(sheet "${OUT}.css")
file(WRITE "${sheet}" "${css}")
execute_process(COMMAND "${RSVG}" --stylesheet "${sheet}" --format png --output "${OUT}" "${SVG}"
                RESULT_VARIABLE result ERROR_VARIABLE error)
file(REMOVE "${sheet}")
if(NOT result EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "rendering ${SVG} into ${OUT} failed: ${error}")
endif()
