# What a board may set when it builds: cmake --preset uefi -DFOYER_VERSION=1003
set(FOYER_VERSION "1002" CACHE STRING "The firmware's version, four digits")
set(FOYER_BUILD_DATE "03/07/2019" CACHE STRING "The firmware's date, month/day/year")
set(FOYER_MODEL "KAV-Q101M-CORE-SERIES" CACHE STRING "The board's model")
set(FOYER_MODEL_NAME "KAV Q101M-CORE SERIES" CACHE STRING "The board's model as setup shows it")
set(FOYER_PASSWORD_ROUNDS "20000" CACHE STRING
  "PBKDF2 rounds of a setup password, 20000 at least. A change makes the passwords already stored unusable")
# Setup points out Secure Boot keys that protect nothing. These two are the certificate and the RSA modulus of
# the test key that Debian's firmware package ships together with its private half.
set(FOYER_KNOWN_KEY_1 "282e8130b7070f107aaecc25d3992ca4440270860b09088792a5075fab0d13f8" CACHE STRING
  "SHA-256 of a certificate or key that setup reports as known")
set(FOYER_KNOWN_KEY_2 "75d20e23c0c1642133aafa70d80a9de758e9783c2cfff677ebcb2a2c0edbe254" CACHE STRING
  "SHA-256 of another")
set(FOYER_UPDATE_VERSION "1201" CACHE STRING "The version of the same firmware in update.cap")
set(FOYER_UPDATE_KEY "" CACHE FILEPATH
  "The RSA-3072 or ECDSA P-256 key of updates, as PEM; with only the public key, no update.cap is made. Empty: a development key")

set(FOYER_CONSOLE_LOCK_PASSWORD "Pidwanoxtel" CACHE STRING
  "What unlocks the keyboard that the update tool locks while it writes and before it resets; 11 characters")
string(LENGTH "${FOYER_CONSOLE_LOCK_PASSWORD}" length)
if(NOT length EQUAL 11)
  message(FATAL_ERROR "FOYER_CONSOLE_LOCK_PASSWORD must have 11 characters")
endif()

# The update servers, chosen by FTMActiveFlag, and the resolver asked when DHCP is used. The defaults are
# reserved for examples, and lead nowhere.
set(FOYER_UPDATE_SERVER "update.example.com" CACHE STRING "The host name of the first update server")
set(FOYER_UPDATE_SERVER_2 "update.example.net" CACHE STRING "The host name of the second update server")
set(FOYER_INDEX_SERVER "index.example.org" CACHE STRING "A further host name that the resolver can look up")
set(FOYER_RESOLVER "192.0.2.53" CACHE STRING "The IPv4 address of the public DNS resolver")
# Empty asks for any service, which every access concentrator answers; a name is answered only by one that
# serves a service of that name.
set(FOYER_PPPOE_SERVICE "" CACHE STRING "The PPPoE Service-Name that discovery asks for; empty for any")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${FOYER_GENERATED}/build_settings.h @ONLY)
