# The page: web/site.py puts it together in site/ from the compiler's lane-defence.js, .wasm and
# .data, web/index.html, the service worker, the manifest and the icons.
find_program(LANE_PYTHON python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(site_script ${CMAKE_SOURCE_DIR}/web/site.py)

# The font, cut down to the characters the game's texts use (the sources are scanned for them).
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
set(web_font ${CMAKE_BINARY_DIR}/font/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT ${web_font}
    COMMAND ${LANE_PYTHON} ${site_script} font ${CMAKE_SOURCE_DIR}
        ${CMAKE_SOURCE_DIR}/data/fonts/DejaVuSans-Bold.ttf ${web_font}
    DEPENDS ${site_script} ${CMAKE_SOURCE_DIR}/data/fonts/DejaVuSans-Bold.ttf ${text_sources}
    COMMENT "Cutting the font down to the game's characters")
add_custom_target(web_font DEPENDS ${web_font})
add_dependencies(lane-defence web_font)
set_property(TARGET lane-defence APPEND PROPERTY LINK_DEPENDS ${web_font})

set_target_properties(lane-defence PROPERTIES SUFFIX ".js")
# The save's JavaScript (EM_JS functions, which no C++ symbol of the file names): from the backend's
# archive the linker would leave the file out and find them missing.
target_sources(lane-defence PRIVATE ${CMAKE_SOURCE_DIR}/src/sdl/web_storage.cpp)
target_link_options(lane-defence PRIVATE
    # A first battle takes the heap to about 23 MB (the phone test reports it); more grows on demand.
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=24MB
    -sENVIRONMENT=web
    # SDL's audio calls these; Emscripten's own SDL port would pull them in.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.txt"
    "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,ccall"
    -lidbfs.js
    --preload-file "${web_font}@/data/fonts/DejaVuSans-Bold.ttf")

# The other languages come only when the player's is one of them: each one's catalog (compiled into
# data/locale/ as for the desktop, cmake/data_dir.cmake), and its font cut down to what the catalog
# writes (scripts/subset-fonts: DejaVu, or for Japanese, Korean and Chinese the language's face of
# Noto Sans CJK) into languages/fonts/. Neither goes into the page's data file: web/site.py serves
# them beside it under hashed names, and the game fetches them (src/sdl/language_files_web.cpp).
set(subset_script ${CMAKE_SOURCE_DIR}/scripts/subset-fonts)
set(web_language_fonts)
foreach(code IN LISTS LANE_LINGUAS)
    set(po ${CMAKE_SOURCE_DIR}/po/${code}.po)
    if(code MATCHES "^(ja|ko|zh_CN)$")
        set(font ${CMAKE_BINARY_DIR}/languages/fonts/NotoSansCJK-Bold-${code}.otf)
    else()
        set(font ${CMAKE_BINARY_DIR}/languages/fonts/DejaVuSans-Bold-${code}.ttf)
    endif()
    add_custom_command(OUTPUT ${font}
        COMMAND ${LANE_PYTHON} ${subset_script} --dejavu ${CMAKE_SOURCE_DIR}/data/fonts/DejaVuSans-Bold.ttf
            --noto-cjk ${LANE_CJK_FONT} ${CMAKE_BINARY_DIR}/languages/fonts ${po}
        DEPENDS ${po} ${subset_script}
        COMMENT "Cutting the ${code} font down to its catalog's characters")
    list(APPEND web_language_fonts ${font})
endforeach()
# The web manifest in every language of the metadata's catalogs (scripts/metadata).
set(metadata_po_dir ${CMAKE_SOURCE_DIR}/po/metadata)
file(GLOB metadata_catalogs CONFIGURE_DEPENDS ${metadata_po_dir}/*.po)
set(manifests_stamp ${CMAKE_BINARY_DIR}/manifests/stamp)
add_custom_command(OUTPUT ${manifests_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/manifests
    COMMAND ${LANE_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/metadata manifest ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
        ${metadata_po_dir} ${CMAKE_BINARY_DIR}/manifests
    COMMAND ${CMAKE_COMMAND} -E touch ${manifests_stamp}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/scripts/metadata ${metadata_po_dir}/LINGUAS
        ${metadata_catalogs}
    COMMENT "Translating the web manifest")

# The icons come from the game's own art, drawn by tools/render_icons built for this machine.
set(LANE_ICON_RENDERER "" CACHE FILEPATH "tools/render_icons built for the build machine (scripts/web builds it)")
if(NOT EXISTS "${LANE_ICON_RENDERER}")
    message(FATAL_ERROR "The web page's icons need LANE_ICON_RENDERER, a render_icons built natively")
endif()
set(web_icons icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png favicon.ico)
list(TRANSFORM web_icons PREPEND ${CMAKE_BINARY_DIR}/icons/ OUTPUT_VARIABLE web_icon_files)
add_custom_command(OUTPUT ${web_icon_files}
    COMMAND ${LANE_ICON_RENDERER} --web ${CMAKE_BINARY_DIR}/icons
    DEPENDS ${LANE_ICON_RENDERER}
    COMMENT "Rendering the page's icons")

# Files the page links to, served beside it as they are.
set(web_page_files ${CMAKE_SOURCE_DIR}/web/third-party-notices.txt)
set(web_sources index.html service-worker.js manifest.webmanifest)
list(TRANSFORM web_sources PREPEND ${CMAKE_SOURCE_DIR}/web/)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/index.html
    COMMAND ${LANE_PYTHON} ${site_script} site ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/web
        ${CMAKE_BINARY_DIR}/icons ${CMAKE_BINARY_DIR}/site ${web_page_files}
    DEPENDS lane-defence catalogs ${site_script} ${web_sources} ${web_icon_files} ${web_page_files}
        ${web_language_fonts} ${manifests_stamp}
    COMMENT "Putting the page together in site/")
add_custom_target(web_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site/index.html)

# emcc's JavaScript passes need acorn, which Debian keeps where its own node modules live.
find_path(LANE_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH)
if(LANE_NODE_MODULES)
    set_property(TARGET lane-defence PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=${LANE_NODE_MODULES}")
endif()
