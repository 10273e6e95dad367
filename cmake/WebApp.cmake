# The browser build: build/web/ holds the page, the wasm and the packaged content (the assets
# folder, the sounds the build makes and the two DejaVu fonts the text is drawn in).
set(MARLUNE_WEB_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page is put together")
set(MARLUNE_WEB ${CMAKE_SOURCE_DIR}/platform/web)
set(MARLUNE_FONTS /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS ${MARLUNE_FONTS}/${font})
        message(FATAL_ERROR "${MARLUNE_FONTS}/${font} not found (scripts/setup installs fonts-dejavu-core)")
    endif()
endforeach()
# The page draws only the letters the game writes: Latin, punctuation, currency, arrows and
# mathematical signs, a seventh of each font's size (when the font tools are there).
set(MARLUNE_WEB_FONTS ${CMAKE_BINARY_DIR}/web-fonts)
execute_process(COMMAND /usr/bin/python3 -c "import fontTools.subset" RESULT_VARIABLE no_subsetter
                OUTPUT_QUIET ERROR_QUIET)
set(MARLUNE_WEB_FONT_FILES)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(no_subsetter)
        set(command ${CMAKE_COMMAND} -E copy ${MARLUNE_FONTS}/${font} ${MARLUNE_WEB_FONTS}/${font})
    else()
        set(command /usr/bin/python3 -m fontTools.subset ${MARLUNE_FONTS}/${font}
            --unicodes=U+0020-007E,U+00A0-017F,U+2000-206F,U+20A0-20CF,U+2190-21FF,U+2200-22FF,U+25A0-25FF
            --layout-features=* --drop-tables+=FFTM --output-file=${MARLUNE_WEB_FONTS}/${font})
    endif()
    add_custom_command(
        OUTPUT ${MARLUNE_WEB_FONTS}/${font}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${MARLUNE_WEB_FONTS}
        COMMAND ${command}
        DEPENDS ${MARLUNE_FONTS}/${font}
        COMMENT "The letters of ${font} the page draws"
        VERBATIM)
    list(APPEND MARLUNE_WEB_FONT_FILES ${MARLUNE_WEB_FONTS}/${font})
endforeach()
if(no_subsetter)
    message(STATUS "fontTools not found: the page downloads the whole fonts (scripts/setup installs python3-fonttools)")
endif()
add_custom_target(web_fonts DEPENDS ${MARLUNE_WEB_FONT_FILES})

file(GLOB_RECURSE MARLUNE_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
file(GLOB MARLUNE_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/page/*)

# The sounds are rendered on this machine by the synthesiser built for it (tools/sfxsynth), into
# the generated tree, which the page packages at /generated.
find_program(MARLUNE_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
file(GLOB MARLUNE_SFXSYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sfxsynth/*.h
     ${CMAKE_SOURCE_DIR}/tools/sfxsynth/*.cpp)
set(MARLUNE_HOST_SFXSYNTH ${CMAKE_BINARY_DIR}/host/sfxsynth)
add_custom_command(
    OUTPUT ${MARLUNE_HOST_SFXSYNTH}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${MARLUNE_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tools/sfxsynth/main.cpp
            -pthread -o ${MARLUNE_HOST_SFXSYNTH}
    DEPENDS ${MARLUNE_SFXSYNTH_SOURCES}
    COMMENT "The sound synthesiser, for this machine"
    VERBATIM)
set(MARLUNE_SOUNDS_MANIFEST ${MARLUNE_GENERATED_DIR}/sounds/sounds.manifest)
add_custom_command(
    OUTPUT ${MARLUNE_SOUNDS_MANIFEST}
    COMMAND ${MARLUNE_HOST_SFXSYNTH} --jobs 4 ${CMAKE_SOURCE_DIR}/assets/sounds/sounds.json ${MARLUNE_GENERATED_DIR}/sounds
    DEPENDS ${MARLUNE_HOST_SFXSYNTH} ${CMAKE_SOURCE_DIR}/assets/sounds/sounds.json
    COMMENT "Synthesising the sounds into ${MARLUNE_GENERATED_DIR}/sounds"
    VERBATIM)
# The music and the ambient loops come to the page after the game has started; music as MP3 (a
# tenth of the size), decoded by the browser.
find_program(MARLUNE_LAME lame NO_CMAKE_FIND_ROOT_PATH)
if(NOT MARLUNE_LAME)
    message(STATUS "lame not found: the page downloads the music uncompressed (scripts/setup installs it)")
    set(MARLUNE_LAME "")
endif()
set(MARLUNE_WEB_SOUNDS ${CMAKE_BINARY_DIR}/web-sounds)
add_custom_command(
    OUTPUT ${MARLUNE_WEB_SOUNDS}/.packed
    COMMAND ${CMAKE_COMMAND} -DFROM=${MARLUNE_GENERATED_DIR}/sounds -DTO=${MARLUNE_WEB_SOUNDS}
            -DSTREAMS=${MARLUNE_WEB_DIR}/sounds -DSTREAMED_OVER=200000 -DMP3_OVER=1000000 -DLAME=${MARLUNE_LAME}
            -P ${CMAKE_SOURCE_DIR}/cmake/WebSounds.cmake
    DEPENDS ${MARLUNE_SOUNDS_MANIFEST} ${CMAKE_SOURCE_DIR}/cmake/WebSounds.cmake
    COMMENT "The sounds as the page downloads them"
    VERBATIM)
add_custom_target(web_sounds DEPENDS ${MARLUNE_WEB_SOUNDS}/.packed)

# The home-screen icons a phone asks for, PNG at 192 and 512 pixels, drawn from the page's SVG icon
# by tools/iconpng built for this machine (librsvg and zlib, as the desktop game draws its art).
find_program(MARLUNE_PKG_CONFIG pkg-config REQUIRED NO_CMAKE_FIND_ROOT_PATH)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_LIBDIR --unset=PKG_CONFIG_PATH --unset=PKG_CONFIG_SYSROOT_DIR
            ${MARLUNE_PKG_CONFIG} --cflags --libs librsvg-2.0 cairo zlib
    OUTPUT_VARIABLE MARLUNE_HOST_RSVG OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE found)
if(NOT found EQUAL 0)
    message(FATAL_ERROR "librsvg, cairo and zlib for this machine not found (scripts/setup installs them)")
endif()
separate_arguments(MARLUNE_HOST_RSVG UNIX_COMMAND "${MARLUNE_HOST_RSVG}")
set(MARLUNE_ICONPNG_SOURCES ${CMAKE_SOURCE_DIR}/tools/iconpng/main.cpp ${CMAKE_SOURCE_DIR}/platform/sdl/SvgRaster.cpp
                            ${CMAKE_SOURCE_DIR}/platform/sdl/PngFile.cpp)
set(MARLUNE_HOST_ICONPNG ${CMAKE_BINARY_DIR}/host/iconpng)
add_custom_command(
    OUTPUT ${MARLUNE_HOST_ICONPNG}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${MARLUNE_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR} ${MARLUNE_ICONPNG_SOURCES} ${MARLUNE_HOST_RSVG}
            -o ${MARLUNE_HOST_ICONPNG}
    DEPENDS ${MARLUNE_ICONPNG_SOURCES} ${CMAKE_SOURCE_DIR}/tools/iconpng/IconPng.h
    COMMENT "The icon drawer, for this machine"
    VERBATIM)
set(MARLUNE_WEB_ICONS ${MARLUNE_WEB_DIR}/icon-192.png ${MARLUNE_WEB_DIR}/icon-512.png)
add_custom_command(
    OUTPUT ${MARLUNE_WEB_ICONS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MARLUNE_WEB_DIR}
    COMMAND ${MARLUNE_HOST_ICONPNG} ${CMAKE_SOURCE_DIR}/app/web/page/icon.svg "#1C87C7"
            192 ${MARLUNE_WEB_DIR}/icon-192.png 512 ${MARLUNE_WEB_DIR}/icon-512.png
    DEPENDS ${MARLUNE_HOST_ICONPNG} ${CMAKE_SOURCE_DIR}/app/web/page/icon.svg
    COMMENT "The page's PNG icons"
    VERBATIM)
add_custom_target(web_icons DEPENDS ${MARLUNE_WEB_ICONS})

set(MARLUNE_WEB_SCRIPTS ${MARLUNE_WEB}/sound.js ${MARLUNE_WEB}/runtime.js ${MARLUNE_WEB}/exchange.js)

# The program's identity and command line as on the desktop; its entry point is the page's.
add_executable(marlune_web app/web/WebMain.cpp app/CommandLine.cpp app/Marlune.cpp
                           app/ScriptHooks.cpp)
target_compile_definitions(marlune_web PRIVATE MARLUNE_ASSETS_DIR="/assets" MARLUNE_GENERATED_DIR="/generated")
marlune_precompile(marlune_web FROM marlune_pch)
add_dependencies(marlune_web web_sounds web_fonts web_icons)
target_link_libraries(marlune_web PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,marlune_game>"
                      "$<LINK_LIBRARY:WHOLE_ARCHIVE,platform_headless>" "$<LINK_LIBRARY:WHOLE_ARCHIVE,platform_web>")
target_link_options(marlune_web PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=ccall
    -lidbfs.js
    "SHELL:--pre-js ${MARLUNE_WEB}/sound.js"
    "SHELL:--pre-js ${MARLUNE_WEB}/runtime.js"
    "SHELL:--pre-js ${MARLUNE_WEB}/exchange.js"
    "SHELL:--js-library ${MARLUNE_WEB}/library.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${MARLUNE_WEB_SOUNDS}@/generated/sounds"
    "SHELL:--exclude-file *.md"
    "SHELL:--exclude-file *.manifest"
    "SHELL:--exclude-file .packed"
    "SHELL:--preload-file ${MARLUNE_WEB_FONTS}@/fonts")
set_target_properties(marlune_web PROPERTIES
    OUTPUT_NAME marlune SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${MARLUNE_WEB_DIR}
    LINK_DEPENDS "${MARLUNE_WEB_SCRIPTS};${MARLUNE_WEB}/library.js;${MARLUNE_ASSET_FILES};${MARLUNE_WEB_SOUNDS}/.packed;${MARLUNE_WEB_FONT_FILES}")
# The page's files, and each compressible one also gzipped (and brotli-compressed where the tool
# is there) beside it, for a server to send as they are.
find_program(MARLUNE_GZIP gzip REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(MARLUNE_BROTLI brotli NO_CMAKE_FIND_ROOT_PATH)
if(NOT MARLUNE_BROTLI)
    message(STATUS "brotli not found: the page is precompressed with gzip only (scripts/setup installs it)")
    set(MARLUNE_BROTLI "")
endif()
add_custom_command(TARGET marlune_web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${MARLUNE_PAGE_FILES} ${MARLUNE_WEB_DIR}
    COMMAND ${CMAKE_COMMAND} -DDIR=${MARLUNE_WEB_DIR} -DGZIP=${MARLUNE_GZIP} -DBROTLI=${MARLUNE_BROTLI}
            -P ${CMAKE_SOURCE_DIR}/cmake/WebCompress.cmake
    COMMENT "The page around the game, precompressed"
    VERBATIM)
