# The libraries, compiled from the sources that tools/fetch_sources.sh unpacks.
set(sources ${PROJECT_SOURCE_DIR}/build/third_party)
set(configs ${FOYER_GENERATED}/third_party)

# In the firmware, a FAST library (the one that draws text) is compiled for speed, the others for size.
function(foyer_third_party name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "FAST" "" "")
  set(sources ${arg_UNPARSED_ARGUMENTS})
  list(TRANSFORM sources PREPEND ${folder}/)
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${sources})
  set(optimisation -O2)
  if(FOYER_FIRMWARE AND NOT arg_FAST)
    set(optimisation -Os)
  endif()
  target_compile_options(${name} PRIVATE ${optimisation} -w $<$<BOOL:${FOYER_SANITIZE}>:-fno-sanitize=undefined>)
  target_include_directories(${name} SYSTEM PUBLIC ${configs})
endfunction()

# Writes a library's own configuration header without the options that match a pattern.
function(foyer_configure_without original copy pattern)
  file(READ ${original} text)
  string(REGEX REPLACE "\n#define (${pattern})[^\n]*" "" text "${text}")
  file(GENERATE OUTPUT ${configs}/${copy} CONTENT "${text}")
endfunction()

# FreeType: unhinted TrueType outlines from memory, and the anti-aliasing rasteriser. Our cut fonts map characters
# through the 16-bit character map (and the 32-bit one, were a character beyond it added), and are never asked for
# their names, so the other character map formats and the name look-up are left out.
foyer_third_party(freetype ${sources}/freetype/src FAST
  base/ftbase.c base/ftbbox.c base/ftbitmap.c base/ftdebug.c base/ftglyph.c base/ftinit.c base/ftstroke.c
  base/ftsynth.c base/ftsystem.c sfnt/sfnt.c smooth/smooth.c truetype/truetype.c)
foyer_configure_without(${sources}/freetype/include/freetype/config/ftoption.h freetype_options.h
  "FT_CONFIG_OPTION_(ENVIRONMENT|SUBPIXEL|USE_|POSTSCRIPT|ADOBE|MAC_|GUESSING|INCREMENTAL|SVG)|TT_CONFIG_OPTION_(EMBEDDED|COLOR|POSTSCRIPT|BYTECODE|SUBPIXEL|GX_|BDF|SFNT_NAMES)|TT_CONFIG_CMAP_FORMAT_(0|2|6|8|10|13|14)")
file(GENERATE OUTPUT ${configs}/freetype_modules.h CONTENT
"FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
")
target_include_directories(freetype SYSTEM PUBLIC ${sources}/freetype/include)
if(FOYER_FIRMWARE)
  # The font tables (faces, character maps, metrics, kerning) are read once per glyph or pair: the glyph cache
  # keeps what they answer. Only the outlines and the rasteriser run for every glyph drawn.
  set_source_files_properties(${sources}/freetype/src/sfnt/sfnt.c PROPERTIES COMPILE_OPTIONS -Os)
endif()
target_compile_definitions(freetype
  PUBLIC "FT_CONFIG_OPTIONS_H=<freetype_options.h>"
  PRIVATE FT2_BUILD_LIBRARY FT_CONFIG_OPTION_DISABLE_STREAM_SUPPORT "FT_CONFIG_MODULES_H=<freetype_modules.h>")

# zlib: Debian builds it for both targets.
add_library(zlib INTERFACE)
target_link_libraries(zlib INTERFACE -l:libz.a)

# libpng: reading only, with the transforms that the decoder asks for. The decoder skips every ancillary chunk
# but tRNS, so their readers are left out too, and it ignores warnings, so none is worded.
foyer_third_party(png ${sources}/libpng1.6
  png.c pngerror.c pngget.c pngmem.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c)
foyer_configure_without(${sources}/libpng1.6/scripts/pnglibconf.h.prebuilt pnglibconf.h
  "PNG_(WRITE_|WARNINGS_|SIMPLIFIED_|STDIO|CONSOLE_IO|PROGRESSIVE|FLOATING|CONVERT_tIME|TIME_RFC|(READ_)?sCAL|\
(READ_)?(bKGD|cHRM|eXIf|gAMA|hIST|iCCP|iTXt|oFFs|pCAL|pHYs|sBIT|sPLT|sRGB|tEXt|tIME|zTXt)_|(READ_)?(COMPRESSED_)?TEXT_|\
(READ_)?(ALPHA_MODE|BACKGROUND|COMPOSITE_NODIV|EXPAND_16|GAMMA|INVERT|INVERT_ALPHA|PACKSWAP|QUANTIZE|RGB_TO_GRAY|\
SCALE_16_TO_8|SHIFT|STRIP_ALPHA|SWAP_ALPHA|SWAP|USER_TRANSFORM|USER_CHUNKS)_|COLORSPACE_|GAMMA_)")
target_include_directories(png SYSTEM PUBLIC ${sources}/libpng1.6)
target_link_libraries(png PUBLIC zlib)

# The LZMA decoder. It is copied because the firmware compiler must see neither /usr/include nor <windows.h>.
file(COPY /usr/include/lzma/LzmaDec.c /usr/include/lzma/LzmaDec.h DESTINATION ${configs})
file(READ /usr/include/lzma/Types.h text)
string(REPLACE "#ifdef _WIN32" "#if 0" text "${text}")
file(GENERATE OUTPUT ${configs}/Types.h CONTENT "${text}")
foyer_third_party(lzma ${configs} LzmaDec.c)

# BearSSL: hashes, HMAC, and RSA and ECDSA signature checks, in portable code. The ECDSA signer and key maker
# are for tests.
file(GLOB bearssl_sources RELATIVE ${sources}/bearssl/src
  ${sources}/bearssl/src/codec/*32*.c ${sources}/bearssl/src/codec/ccopy.c ${sources}/bearssl/src/int/i31_*.c)
foyer_third_party(bearssl ${sources}/bearssl/src ${bearssl_sources}
  hash/md5.c hash/sha2small.c mac/hmac.c int/i32_div32.c rand/hmac_drbg.c
  rsa/rsa_i31_pkcs1_vrfy.c rsa/rsa_i31_pub.c rsa/rsa_pkcs1_sig_unpad.c
  ec/ec_p256_m31.c ec/ecdsa_i31_vrfy_raw.c ec/ecdsa_i31_bits.c ec/ecdsa_i31_sign_raw.c ec/ec_keygen.c
  ec/ec_pubkey.c ec/ec_secp256r1.c ec/ec_secp384r1.c ec/ec_secp521r1.c)
target_include_directories(bearssl SYSTEM PUBLIC ${sources}/bearssl/inc PRIVATE ${sources}/bearssl/src)
