# One library for each layer. A layer includes only from those before it (the test `layers` checks), and calls later
# ones only through its upcalls.h; those calls are why the product is linked as one group.
set(FOYER_LAYERS engine post_boot toolkit frontend update driver)

foyer_glob(sources platform)
if(FOYER_FIRMWARE)
  set_source_files_properties(platform/runtime/memory.cpp platform/runtime/c_library.cpp
    PROPERTIES COMPILE_OPTIONS "-fno-builtin;-fno-tree-loop-distribute-patterns")
else()
  list(FILTER sources EXCLUDE REGEX "/platform/(runtime/|hardware/x86)")
endif()
foyer_library(foyer_platform ${sources})
target_compile_options(foyer_platform PRIVATE -O2)
if(FOYER_FIRMWARE)
  # Speed matters in the drawing, decoding and memory code; the firmware's services and text formatting are only
  # called, so they are compiled for size like the layers above.
  set(called_only ${sources})
  list(FILTER called_only INCLUDE REGEX "/platform/(uefi/|base/format)")
  list(FILTER called_only EXCLUDE REGEX "/platform/uefi/pool")
  set_source_files_properties(${called_only} PROPERTIES COMPILE_OPTIONS -Os)
endif()
target_link_libraries(foyer_platform PUBLIC freetype png zlib lzma bearssl)
target_compile_definitions(foyer_platform PRIVATE FOYER_VERSION="${FOYER_VERSION}")

if(FOYER_FIRMWARE)
  # The runtime's zlib CRC (platform/runtime/crc32.cpp) stands in for the library's own, so it must be the one found.
  target_link_options(foyer_platform INTERFACE LINKER:--undefined=crc32)
  # The toolchain's libraries call back into our runtime.
  set(CMAKE_CXX_STANDARD_LIBRARIES
    "-Wl,--start-group ${PROJECT_BINARY_DIR}/libfoyer_platform.a -lstdc++ -lmingwex -lgcc -Wl,--end-group")
endif()

set(libraries)
foreach(layer IN LISTS FOYER_LAYERS)
  foyer_glob(sources ${layer})
  if(sources)
    foyer_library(foyer_${layer} ${sources})
    target_link_libraries(foyer_${layer} PUBLIC foyer_platform)
    list(APPEND libraries foyer_${layer})
  endif()
endforeach()

add_library(foyer_product INTERFACE)
target_link_libraries(foyer_product INTERFACE "$<LINK_GROUP:RESCAN,${libraries}>" foyer_platform)

if(FOYER_FIRMWARE AND TARGET foyer_driver)
  file(GENERATE OUTPUT ${FOYER_GENERATED}/empty.cpp CONTENT "")
  foyer_image(foyer SOURCES ${FOYER_GENERATED}/empty.cpp LIBRARIES foyer_product HII ${FOYER_STRINGS})
endif()
