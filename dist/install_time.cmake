# Run by `cmake --install` (and so by the package builds) after the files: the parts that depend on
# the prefix given there, which may not be the one the build was configured with. Expects
# lane_data_dir, lane_system_font, lane_cjk_font, lane_page, lane_translated_pages, lane_man_dir,
# lane_binary and lane_objcopy from the install code before it.
foreach(dir lane_data_dir lane_man_dir lane_binary)
    if(NOT IS_ABSOLUTE "${${dir}}")
        set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
    endif()
endforeach()

# The manual page, naming the data folder the game reads.
# Each install fills it in a folder of its own, so installs running side by side (the tests') never
# read each other's half-written page.
# The translated pages, their summary in the language, go under the language's folder (man/de/man6).
get_filename_component(page_dir "${lane_page}" DIRECTORY)
string(RANDOM LENGTH 16 install_id)
set(page_work "${page_dir}/installed-${install_id}")
string(REPLACE "-" "\\-" LANE_DATA_FULL_DIR "${lane_data_dir}")
file(GLOB translated_pages RELATIVE "${lane_translated_pages}" "${lane_translated_pages}/*/lane-defence.6")
foreach(page IN ITEMS lane-defence.6 LISTS translated_pages)
    get_filename_component(language "${page}" DIRECTORY)
    set(source "${lane_page}")
    if(language)
        set(source "${lane_translated_pages}/${page}")
    endif()
    configure_file("${source}" "${page_work}/${page}" @ONLY)
    execute_process(COMMAND gzip -9n INPUT_FILE "${page_work}/${page}"
        OUTPUT_FILE "${page_work}/${page}.gz" COMMAND_ERROR_IS_FATAL ANY)
    file(INSTALL "${page_work}/${page}.gz" DESTINATION "${lane_man_dir}/${language}/man6")
endforeach()
file(REMOVE_RECURSE "${page_work}")

# A font the system has its own copy of: a link to it, relative within one top folder as Debian
# wants (/usr/share/games/... to /usr/share/fonts/...), absolute across them.
function(link_system_font system_font name)
    set(fonts_dir "${lane_data_dir}/fonts")
    set(target "${system_font}")
    string(REGEX MATCH "^/[^/]+/" font_top "${system_font}")
    string(FIND "${fonts_dir}" "${font_top}" at)
    if(at EQUAL 0)
        file(RELATIVE_PATH target "${fonts_dir}" "${system_font}")
    endif()
    message(STATUS "Linking: $ENV{DESTDIR}${fonts_dir}/${name} -> ${target}")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${fonts_dir}")
    file(CREATE_LINK "${target}" "$ENV{DESTDIR}${fonts_dir}/${name}" SYMBOLIC)
endfunction()
if(lane_system_font)
    link_system_font("${lane_system_font}" DejaVuSans-Bold.ttf)
endif()
# Japanese, Korean and Chinese are drawn in the system's Noto Sans CJK (fonts-noto-cjk).
if(lane_cjk_font)
    link_system_font("${lane_cjk_font}" NotoSansCJK-Bold.ttc)
endif()

# A stripped binary (the package's) also loses the compiler's notes, as Debian's own strip does.
if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND "${lane_objcopy}" --remove-section=.comment --remove-section=.note
        "$ENV{DESTDIR}${lane_binary}" COMMAND_ERROR_IS_FATAL ANY)
endif()
