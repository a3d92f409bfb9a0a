# What a board may set when it builds: cmake --preset uefi -DFOYER_VERSION=1003
set(FOYER_VERSION "1002" CACHE STRING "The firmware's version, four digits")
set(FOYER_BUILD_DATE "03/07/2019" CACHE STRING "The firmware's date, month/day/year")
set(FOYER_MODEL "KAV-Q101M-CORE-SERIES" CACHE STRING "The board's model")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${FOYER_GENERATED}/build_settings.h @ONLY)
