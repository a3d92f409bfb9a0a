# Compiler and linker options of the firmware and of the host builds.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Debian's own Python has the modules that the packages bring; the first one on PATH may not.
set(FOYER_PYTHON /usr/bin/python3 -B)
set(FOYER_GENERATED ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${FOYER_GENERATED})

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 ${CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

set(CMAKE_CXX_LINK_GROUP_USING_RESCAN "LINKER:--start-group" "LINKER:--end-group")
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN_SUPPORTED TRUE)

add_compile_options(-ffunction-sections)
add_link_options(LINKER:--gc-sections)

if(FOYER_FIRMWARE)
  add_compile_options(-Os -mno-stack-arg-probe -fno-stack-protector -fno-asynchronous-unwind-tables -fno-ident
                      -fno-delete-null-pointer-checks -mno-ms-bitfields
                      "$<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions;-fno-rtti;-fno-threadsafe-statics>")
  add_compile_definitions(_CRTIMP= __USE_MINGW_ANSI_STDIO=0 NDEBUG)
else()
  # As in the firmware, no destructor of a global ever runs.
  add_compile_options(-fdata-sections -gline-tables-only $<$<COMPILE_LANGUAGE:CXX>:-fno-c++-static-destructors>)
  add_link_options(-fuse-ld=lld)
  if(FOYER_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
  else()
    add_compile_options(-O2)
  endif()
  if(FOYER_FUZZ)
    # The list is copied under a name of its contents, so that a changed list compiles everything again, cached
    # objects included.
    file(SHA1 ${PROJECT_SOURCE_DIR}/cmake/fuzz_coverage_ignore.txt ignore_digest)
    set(ignore_list ${CMAKE_BINARY_DIR}/fuzz_coverage_ignore-${ignore_digest}.txt)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/fuzz_coverage_ignore.txt ${ignore_list} COPYONLY)
    add_compile_options(-O1 -fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=${ignore_list})
    # For what only stands in for the platform or builds test input: its paths are no news to a fuzzer, and
    # tracing them costs every run.
    set(FOYER_NO_COVERAGE -fno-sanitize-coverage=inline-8bit-counters,indirect-calls,trace-cmp,pc-table)
  endif()
endif()

# What all of our own code is compiled with.
add_library(foyer_options INTERFACE)
target_include_directories(foyer_options INTERFACE ${PROJECT_SOURCE_DIR} ${FOYER_GENERATED})
target_compile_options(foyer_options INTERFACE -Wall -Wextra -Werror -Wno-missing-field-initializers)
