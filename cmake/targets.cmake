# The kinds of target that the project is made of.

# Whatever writes headers or resources into FOYER_GENERATED makes itself a dependency of this.
add_custom_target(generated_sources)

# Sets `variable` to the C++ sources below some folders.
function(foyer_glob variable)
  list(TRANSFORM ARGN APPEND /*.cpp)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
  set(${variable} ${found} PARENT_SCOPE)
endfunction()

function(foyer_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC foyer_options)
  add_dependencies(${name} generated_sources)
endfunction()

# foyer_image(<name> [APPLICATION] SOURCES <file>... [LIBRARIES <target>...] [HII <package list>])
#
# Links <name>.efi, a boot-service driver unless it is an APPLICATION, over the platform layer. The firmware
# puts the HII package list on the image's handle.
function(foyer_image name)
  cmake_parse_arguments(arg "APPLICATION" "HII" "SOURCES;LIBRARIES" ${ARGN})
  if(arg_HII)
    set(resource ${CMAKE_CURRENT_BINARY_DIR}/${name}_hii)
    file(GENERATE OUTPUT ${resource}.rc CONTENT "1 HII \"${arg_HII}\"\n")
    add_custom_command(OUTPUT ${resource}.o DEPENDS ${resource}.rc ${arg_HII}
      COMMAND ${FOYER_WINDRES} --preprocessor=cat ${resource}.rc ${resource}.o)
    list(APPEND arg_SOURCES ${resource}.o)
  endif()
  add_executable(${name} ${arg_SOURCES})
  add_dependencies(${name} generated_sources)
  set_target_properties(${name} PROPERTIES SUFFIX .efi LINKER_LANGUAGE CXX)

  set(application_subsystem 10)
  set(driver_subsystem 11)
  target_link_options(${name} PRIVATE -nostdlib -static -s
    LINKER:--subsystem,$<IF:$<BOOL:${arg_APPLICATION}>,${application_subsystem},${driver_subsystem}>
    LINKER:--entry=ImageEntry,--undefined=ImageEntry,--enable-reloc-section,--no-insert-timestamp
    LINKER:--disable-auto-import,--disable-runtime-pseudo-reloc,-Map=$<TARGET_FILE:${name}>.map)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} foyer_platform)
endfunction()
