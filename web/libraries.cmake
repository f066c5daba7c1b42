# The browser build links the static libraries scripts/web-libraries built into one prefix, passed
# as CMAKE_PREFIX_PATH. SDL2, SDL2_mixer, SDL2_ttf and SQLite are found as on the desktop; cairo
# comes with the libraries it was built on.
set(LANE_WEB_PREFIX "${CMAKE_PREFIX_PATH}")
foreach(lib SDL2_mixer SDL2_ttf)
    if(NOT TARGET ${lib}::${lib})
        add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
    endif()
endforeach()
set(web_cairo_libs)
foreach(name cairo pixman-1 png16 freetype z)
    find_library(web_lib_${name} NAMES ${name} PATHS "${LANE_WEB_PREFIX}/lib" NO_DEFAULT_PATH NO_CACHE REQUIRED)
    list(APPEND web_cairo_libs "${web_lib_${name}}")
endforeach()
add_library(PkgConfig::CAIRO INTERFACE IMPORTED)
add_library(PkgConfig::FREETYPE INTERFACE IMPORTED)
set_target_properties(PkgConfig::CAIRO PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${LANE_WEB_PREFIX}/include/cairo;${LANE_WEB_PREFIX}/include/freetype2"
    INTERFACE_LINK_LIBRARIES "${web_cairo_libs}")

# For size: the page downloads every byte of the game's own code, and its frames' time goes to
# cairo and pixman, which are built for speed (scripts/web-libraries). The link's own optimiser
# follows the same setting.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
# The game's own code is compiled for link-time optimisation: the link sees all of it at once and
# drops or merges what no caller reaches (about 20 KB of the gzipped download). Only the game's code:
# Emscripten's own libraries would have to be built again in their link-time form.
add_compile_options(-flto)

# The save store reports its failures with exceptions, which emcc leaves out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
