# The fonts and the pictures. FOYER_RESOURCE_FILES lists them as <GUID>=<path>, one for each raw firmware file.
set(tools ${PROJECT_SOURCE_DIR}/tools/resources)
set(resource_files)

# Fonts: cut down to what the strings of Foyer and of the board use.
set(roboto /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF)
set(characters ${FOYER_GENERATED}/fonts/characters.txt)
file(GLOB_RECURSE texts CONFIGURE_DEPENDS strings/*.po strings/*.pot
  ${PROJECT_SOURCE_DIR}/board/*.po ${PROJECT_SOURCE_DIR}/board/*.pot ${PROJECT_SOURCE_DIR}/board/forms/*)
list(FILTER texts EXCLUDE REGEX "__pycache__")
add_custom_command(OUTPUT ${characters} DEPENDS ${tools}/list_characters.py fonts/characters.txt ${texts}
  COMMAND ${FOYER_PYTHON} ${tools}/list_characters.py --output ${characters}
          --selection ${CMAKE_CURRENT_SOURCE_DIR}/fonts/characters.txt ${texts}
  COMMENT "Listing the characters in use")

macro(foyer_font guid name original)
  add_custom_command(OUTPUT ${FOYER_GENERATED}/fonts/${name} DEPENDS ${tools}/cut_font.py ${characters}
    COMMAND ${FOYER_PYTHON} ${tools}/cut_font.py ${original} ${FOYER_GENERATED}/fonts/${name}
            --characters ${characters} ${ARGN}
    COMMENT "Cutting ${name}")
  list(APPEND resource_files ${guid}=${FOYER_GENERATED}/fonts/${name})
  list(APPEND FOYER_FONTS ${FOYER_GENERATED}/fonts/${name})
endmacro()
# The string and form compilers check that these hold a glyph for every character of every language.
set(FOYER_FONTS)
foyer_font(10131007-9EDD-469F-A07A-6D875C1FF85F text.ttf ${roboto}/Roboto-Regular.ttf --kerned)
foyer_font(5C617E2E-B148-41C2-A6BA-886BC6A09420 cjk.ttf /usr/share/fonts/truetype/wqy/wqy-microhei.ttc
           --beside ${roboto}/Roboto-Regular.ttf)
foyer_font(F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1 heading.ttf ${roboto}/Roboto-Medium.ttf --kerned)
set(FOYER_FONTS ${FOYER_FONTS} PARENT_SCOPE)

set(built_in_font ${FOYER_GENERATED}/fonts/built_in_font.inc)
add_custom_command(OUTPUT ${built_in_font} DEPENDS ${tools}/cut_font.py
  COMMAND ${FOYER_PYTHON} ${tools}/cut_font.py ${roboto}/Roboto-Regular.ttf ${built_in_font}
  COMMENT "Cutting the built-in font")
add_custom_target(built_in_font DEPENDS ${built_in_font})
add_dependencies(generated_sources built_in_font)

# Pictures: one pack for those with ids, and a header of names for each topic.
function(foyer_constant_name variable snake_case)
  string(REPLACE "_" ";" words ${snake_case})
  set(name k)
  foreach(word IN LISTS words)
    string(SUBSTRING ${word} 0 1 initial)
    string(SUBSTRING ${word} 1 -1 rest)
    string(TOUPPER ${initial} initial)
    string(APPEND name ${initial}${rest})
  endforeach()
  set(${variable} ${name} PARENT_SCOPE)
endfunction()

set(rendered ${FOYER_GENERATED}/rendered)
set(pack ${FOYER_GENERATED}/pictures.pack)
set(topics)
set(single_pictures)
file(GLOB pictures CONFIGURE_DEPENDS pictures/*/*.svg)
foreach(picture IN LISTS pictures)
  if(NOT picture MATCHES "/([^/]+)/(([1-9][0-9]*|[-0-9A-F]+)-([a-z0-9]+(_[a-z0-9]+)*))\\.svg$")
    message(FATAL_ERROR "${picture}: expected <id>-<snake_case_name>.svg or <GUID>-<snake_case_name>.svg")
  endif()
  set(topic ${CMAKE_MATCH_1})
  set(stem ${CMAKE_MATCH_2})
  set(key ${CMAKE_MATCH_3})
  foyer_constant_name(constant ${CMAKE_MATCH_4})
  list(APPEND topics ${topic})
  if(key MATCHES "-")
    string(APPEND constants_${topic} "inline constexpr Guid ${constant} = \"${key}\"_guid;\n")
    list(APPEND single_pictures ${rendered}/${stem}.png)
    list(APPEND resource_files ${key}=${rendered}/${stem}.png)
  else()
    string(APPEND constants_${topic} "inline constexpr uint16_t ${constant} = ${key};\n")
  endif()
endforeach()

list(REMOVE_DUPLICATES topics)
foreach(topic IN LISTS topics)
  file(GENERATE OUTPUT ${FOYER_GENERATED}/pictures/${topic}.h CONTENT
"// Generated from resources/pictures/${topic}/.
#pragma once

#include \"platform/uefi/guid.h\"

namespace foyer::picture {
${constants_${topic}}}
")
endforeach()

add_custom_command(OUTPUT ${pack} BYPRODUCTS ${single_pictures} DEPENDS ${tools}/pack_pictures.py ${pictures}
  COMMAND ${FOYER_PYTHON} ${tools}/pack_pictures.py --rendered ${rendered} --pack ${pack} ${pictures}
  COMMENT "Rendering the pictures")
list(APPEND resource_files CC5840D2-D8EA-459E-BAF4-349AC710EBBE=${pack})

list(TRANSFORM resource_files REPLACE "^[^=]*=" "" OUTPUT_VARIABLE paths)
add_custom_target(fonts_and_pictures DEPENDS ${paths})
set(FOYER_RESOURCE_FILES ${resource_files} PARENT_SCOPE)
