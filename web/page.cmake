# The page: lane-defence.js, .wasm and .data (the font) beside index.html.
set_target_properties(lane-defence PROPERTIES SUFFIX ".js")
target_link_options(lane-defence PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    # cairo calls some functions through pointers cast to other signatures, which wasm traps on.
    -sEMULATE_FUNCTION_POINTER_CASTS=1
    # SDL's audio calls these; Emscripten's own SDL port would pull them in.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.txt"
    "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,ccall"
    -lidbfs.js
    --preload-file "${CMAKE_SOURCE_DIR}/data/fonts/DejaVuSans-Bold.ttf@/data/fonts/DejaVuSans-Bold.ttf")
set(web_page_files index.html third-party-notices.txt)
foreach(f ${web_page_files})
    configure_file(${CMAKE_SOURCE_DIR}/web/${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
endforeach()

# emcc's JavaScript passes need acorn, which Debian keeps where its own node modules live.
find_path(LANE_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH)
if(LANE_NODE_MODULES)
    set_property(TARGET lane-defence PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=${LANE_NODE_MODULES}")
endif()
