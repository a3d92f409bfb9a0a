# The firmware files, and the flash image that they are assembled into.
set(FOYER_STOCK_CODE /usr/share/OVMF/OVMF_CODE_4M.fd CACHE FILEPATH "The platform's code chip")
set(FOYER_STOCK_VARS /usr/share/OVMF/OVMF_VARS_4M.fd CACHE FILEPATH "The platform's empty variable chip")
cmake_path(REPLACE_FILENAME PROJECT_BINARY_DIR firmware OUTPUT_VARIABLE FOYER_OUTPUT)

set(FOYER_FILE_GUID 7d2b6f90-3c5e-4a81-b4d7-e01f58a9c362)
# What Foyer waits for. Drivers that wait for the same start in the order of their files.
set(FOYER_DEPEX
  6441f818-6362-4e44-b570-7dba31dd2453  # Variable Write
  e9ca4775-8657-47fc-97e7-7ed65a084324  # HII Font
  ef9fc172-a1b2-4693-b327-6d32fc416042  # HII Database
  0fd96974-23aa-4cdc-b9cb-98d17750322a  # HII String
  587e72d7-cc50-4f79-8209-ca291fc1a10f) # HII Config Routing

if(FOYER_UPDATE_KEY)
  set(FOYER_KEY_FILE ${FOYER_UPDATE_KEY})
else()
  cmake_path(REPLACE_FILENAME PROJECT_BINARY_DIR development_key.pem OUTPUT_VARIABLE FOYER_KEY_FILE)
endif()

add_library(update_version OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/platform/firmware_version.cpp)
target_link_libraries(update_version PRIVATE foyer_options)
target_compile_definitions(update_version PRIVATE FOYER_VERSION="${FOYER_UPDATE_VERSION}")

file(GLOB FOYER_IMAGE_TOOLS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/image/*.py)

# Makes `output` as the TARGET, by default <name>_ffs. The OPTIONS are those of tools/make_firmware_file.py.
function(foyer_firmware_file name output)
  cmake_parse_arguments(arg "" "GUID;TARGET" "OPTIONS;DEPENDS" ${ARGN})
  if(NOT arg_TARGET)
    set(arg_TARGET ${name}_ffs)
  endif()
  set(tool ${PROJECT_SOURCE_DIR}/tools/make_firmware_file.py)
  if(arg_GUID)
    list(APPEND arg_OPTIONS --guid ${arg_GUID})
  endif()
  add_custom_command(OUTPUT ${output} DEPENDS ${arg_DEPENDS} ${tool} ${FOYER_IMAGE_TOOLS}
    COMMAND ${FOYER_PYTHON} ${tool} --name ${name} --output ${output} ${arg_OPTIONS}
    COMMENT "Making the firmware file ${name}")
  add_custom_target(${arg_TARGET} ALL DEPENDS ${output})
endfunction()

function(foyer_image_file name)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.ffs)
  foyer_firmware_file(${name} ${output} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY FOYER_IMAGE_FILES ${name}_ffs ${output})
endfunction()

# Links an image once more as the version of update.cap, where it takes the place of the firmware file <name>.
function(foyer_update_file name image)
  cmake_parse_arguments(arg "" "GUID" "OPTIONS;DEPENDS" ${ARGN})
  set(twin ${image}_for_update)
  get_property(resources TARGET ${image} PROPERTY SOURCES)
  list(FILTER resources INCLUDE REGEX "\\.o$")
  add_executable(${twin} $<TARGET_OBJECTS:update_version> $<TARGET_OBJECTS:${image}> ${resources})
  foreach(property SUFFIX LINKER_LANGUAGE LINK_LIBRARIES LINK_OPTIONS)
    get_property(value TARGET ${image} PROPERTY ${property})
    string(REPLACE "TARGET_FILE:${image}>" "TARGET_FILE:${twin}>" value "${value}")
    set_property(TARGET ${twin} PROPERTY ${property} ${value})
  endforeach()
  add_dependencies(${twin} ${image})
  set(output ${PROJECT_BINARY_DIR}/${twin}.ffs)
  foyer_firmware_file(${name} ${output} TARGET ${twin}_ffs GUID ${arg_GUID}
    OPTIONS --driver $<TARGET_FILE:${twin}> ${arg_OPTIONS} DEPENDS ${twin} ${arg_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY FOYER_UPDATE_FILES ${twin}_ffs ${output})
endfunction()

# foyer_raw_file(<name> <GUID> <file> [DEPENDS <target>...])
#
# Puts a file into the image, as the raw section of a firmware file. DEPENDS names the target that makes the file,
# where that is in another folder.
function(foyer_raw_file name guid file)
  cmake_parse_arguments(arg "" "" "DEPENDS" ${ARGN})
  foyer_image_file(${name} GUID ${guid} OPTIONS --raw ${file} DEPENDS ${file} ${arg_DEPENDS})
endfunction()

# foyer_board_driver(<name> [LATE | DEPEX <protocol GUID>...] [GUID <file GUID>] [VERSIONED]
#                    [<arguments of foyer_image>...])
#
# Puts a driver into the image, made of the sources below board/<name>. It starts just before Foyer, in the order of
# these calls; or, if LATE, after Foyer and the platform's console and bus drivers, but before any device is connected.
# A driver that uses kFirmwareVersion is VERSIONED.
function(foyer_board_driver name)
  cmake_parse_arguments(arg "LATE;VERSIONED" "GUID;HII" "DEPEX;SOURCES;LIBRARIES" ${ARGN})
  foyer_glob(sources ${PROJECT_SOURCE_DIR}/board/${name})
  foyer_image(${name} SOURCES ${sources} ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES} HII ${arg_HII})
  if(arg_DEPEX)
    set(depex --depex ${arg_DEPEX})
  elseif(NOT arg_LATE)
    set(depex --depex ${FOYER_DEPEX})
  endif()
  foyer_image_file(${name} GUID ${arg_GUID} OPTIONS --driver $<TARGET_FILE:${name}> ${depex} DEPENDS ${name})
  if(arg_VERSIONED)
    foyer_update_file(${name} ${name} GUID ${arg_GUID} OPTIONS ${depex})
  endif()
endfunction()

# foyer_setup_data(LAYOUT <file> [PACKAGES <forms package>...] [DEPENDS <target that makes them>...])
#
# Makes the setup data of foyer.ffs. tools/setup_data/README.md describes the inputs.
if(FOYER_FIRMWARE)
  set(FOYER_SETUP_DATA_TOOL ${PROJECT_SOURCE_DIR}/build/release/tools/setup_data/make-setup-data
    CACHE FILEPATH "The host's build of make-setup-data")
else()
  set(FOYER_SETUP_DATA_TOOL make-setup-data)
endif()
function(foyer_setup_data)
  cmake_parse_arguments(arg "" "LAYOUT" "PACKAGES;DEPENDS" ${ARGN})
  set(file ${FOYER_GENERATED}/setup_data.bin)
  add_custom_command(OUTPUT ${file} DEPENDS ${FOYER_SETUP_DATA_TOOL} ${arg_LAYOUT} ${arg_PACKAGES} ${arg_DEPENDS}
    COMMAND ${FOYER_SETUP_DATA_TOOL} --layout ${arg_LAYOUT} --output ${file} ${arg_PACKAGES}
    COMMENT "Making the setup data")
  add_custom_target(setup_data DEPENDS ${file})
  set_property(GLOBAL PROPERTY FOYER_SETUP_DATA ${file})
  set_property(GLOBAL PROPERTY FOYER_SETUP_DATA_TARGET setup_data)
endfunction()

# Makes foyer.ffs, and the two flash chips with it and all the files named so far.
function(foyer_assemble_image)
  get_property(inputs GLOBAL PROPERTY FOYER_IMAGE_FILES)
  get_property(setup_data GLOBAL PROPERTY FOYER_SETUP_DATA)
  get_property(setup_data_target GLOBAL PROPERTY FOYER_SETUP_DATA_TARGET)
  if(TARGET foyer)
    list(TRANSFORM setup_data PREPEND --freeform= OUTPUT_VARIABLE sections)
    foyer_firmware_file(Foyer ${FOYER_OUTPUT}/foyer.ffs GUID ${FOYER_FILE_GUID}
      OPTIONS --driver $<TARGET_FILE:foyer> ${sections} --depex ${FOYER_DEPEX}
      DEPENDS foyer ${setup_data} ${setup_data_target})
    foyer_update_file(Foyer foyer GUID ${FOYER_FILE_GUID}
      OPTIONS ${sections} --depex ${FOYER_DEPEX} DEPENDS ${setup_data} ${setup_data_target})
    list(APPEND inputs Foyer_ffs ${FOYER_OUTPUT}/foyer.ffs)
  endif()

  set(files ${inputs})
  list(FILTER files INCLUDE REGEX "\\.ffs$")
  set(tool ${PROJECT_SOURCE_DIR}/tools/assemble_image.py)
  add_custom_command(OUTPUT ${FOYER_OUTPUT}/code.fd ${FOYER_OUTPUT}/vars.fd
    DEPENDS ${inputs} ${tool} ${FOYER_IMAGE_TOOLS} ${FOYER_STOCK_CODE} ${FOYER_STOCK_VARS}
    COMMAND ${FOYER_PYTHON} ${tool} --stock-code ${FOYER_STOCK_CODE} --stock-vars ${FOYER_STOCK_VARS}
            --code ${FOYER_OUTPUT}/code.fd --vars ${FOYER_OUTPUT}/vars.fd ${files}
    COMMENT "Assembling the flash image")
  foyer_sign_update(capsule)
  add_custom_target(firmware ALL DEPENDS ${FOYER_OUTPUT}/code.fd ${FOYER_OUTPUT}/vars.fd ${capsule})
endfunction()

# Makes update.cap of code.fd and the files of the other version, unless only the public key is at hand.
function(foyer_sign_update variable)
  if(FOYER_UPDATE_KEY)
    file(STRINGS ${FOYER_UPDATE_KEY} private REGEX "PRIVATE KEY")
    if(NOT private)
      return()
    endif()
  endif()
  get_property(inputs GLOBAL PROPERTY FOYER_UPDATE_FILES)
  set(files ${inputs})
  list(FILTER files INCLUDE REGEX "\\.ffs$")
  list(TRANSFORM files PREPEND --replace=)
  set(tool ${PROJECT_SOURCE_DIR}/tools/sign_capsule.py)
  add_custom_command(OUTPUT ${FOYER_OUTPUT}/update.cap DEPENDS ${FOYER_OUTPUT}/code.fd ${inputs} ${tool}
    COMMAND ${FOYER_PYTHON} ${tool} ${FOYER_OUTPUT}/code.fd ${files} --model ${FOYER_MODEL} --key ${FOYER_KEY_FILE}
            --output ${FOYER_OUTPUT}/update.cap
    COMMENT "Signing the update")
  set(${variable} ${FOYER_OUTPUT}/update.cap PARENT_SCOPE)
endfunction()
