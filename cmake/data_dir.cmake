# The build tree's data folder, laid out as an install's: links to the fonts (the bundled DejaVu,
# and Debian's Noto Sans CJK collection for Japanese, Korean and Chinese where it is installed)
# and each language of po/LINGUAS compiled, checked, into locale/<code>.mo. The game finds its
# catalogs beside its fonts.
set(LANE_CJK_FONT /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc CACHE FILEPATH
    "Noto Sans CJK Bold (Debian's fonts-noto-cjk) for Japanese, Korean and Chinese")
set(lane_build_data ${CMAKE_BINARY_DIR}/data)
# An older build tree linked data/ to the sources' folder as a whole.
if(IS_SYMLINK ${lane_build_data})
    file(REMOVE ${lane_build_data})
endif()
file(MAKE_DIRECTORY ${lane_build_data}/fonts ${lane_build_data}/locale)
foreach(f DejaVuSans-Bold.ttf LICENSE-DejaVu.txt)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data/fonts/${f} ${lane_build_data}/fonts/${f} SYMBOLIC)
endforeach()
if(EXISTS ${LANE_CJK_FONT})
    file(CREATE_LINK ${LANE_CJK_FONT} ${lane_build_data}/fonts/NotoSansCJK-Bold.ttc SYMBOLIC)
else()
    message(NOTICE "${LANE_CJK_FONT} not found (Debian's fonts-noto-cjk): Japanese, Korean and Chinese are drawn without their letters")
endif()

# A language taken out of po/LINGUAS leaves no catalog behind for the game to offer.
file(GLOB lane_built_catalogs ${lane_build_data}/locale/*.mo)
foreach(mo ${lane_built_catalogs})
    get_filename_component(code ${mo} NAME_WE)
    if(NOT code IN_LIST LANE_LINGUAS)
        file(REMOVE ${mo})
    endif()
endforeach()

set(lane_catalogs)
if(LANE_LINGUAS)
    find_program(LANE_MSGFMT msgfmt REQUIRED)
endif()
foreach(code ${LANE_LINGUAS})
    set(mo ${lane_build_data}/locale/${code}.mo)
    add_custom_command(OUTPUT ${mo}
        COMMAND ${LANE_MSGFMT} --check -o ${mo} ${CMAKE_SOURCE_DIR}/po/${code}.po
        DEPENDS ${CMAKE_SOURCE_DIR}/po/${code}.po
        COMMENT "Compiling the ${code} catalog")
    list(APPEND lane_catalogs ${mo})
endforeach()
add_custom_target(catalogs ALL DEPENDS ${lane_catalogs})
add_dependencies(lane-defence catalogs)
if(lane_catalogs AND NOT EMSCRIPTEN)
    install(FILES ${lane_catalogs} DESTINATION ${LANE_DATA_INSTALL_DIR}/locale)
endif()
