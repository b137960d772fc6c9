# The WebAssembly build's programs, from the objects the desktop links:
#  - escape-room: the browser page, in build/web/page/ and nothing else there (the folder
#    served): escape-room.js, .wasm, .worker.js (the threads' workers) and .data (the assets,
#    fetched with progress) beside our own index.html and page.js.
#  - escape-room-node: the same program under Node with the real file system, for the
#    walkthrough scripts: `node build/web/escape-room-node.js --headless --script FILE`.

# Every thread comes from a pool made at start-up: a browser cannot start a worker while its
# main thread waits for a thread to finish. library.js tells the threads they have two cores,
# which sizes them to at most four at once (a loading scene's worker and the raster worker,
# each with one strip thread): each worker is a JavaScript context of its own on a phone. More
# than the pool is a hard error, never a hang.
# The heap starts a little above what the room takes once loaded (40 MB when measured by
# tests/web/bench.mjs) and grows if it must.
set(ESCAPE_WEB_INITIAL_MEMORY 50331648)
set(web_link_options
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=${ESCAPE_WEB_INITIAL_MEMORY} -sMAXIMUM_MEMORY=1073741824
    -sPTHREAD_POOL_SIZE=4 -sPTHREAD_POOL_SIZE_STRICT=2 -Wno-pthreads-mem-growth
    # What SDL2's own JavaScript calls (library.js).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=escape_room_sdl_needs
    --js-library ${CMAKE_SOURCE_DIR}/backends/web/page/library.js
    --pre-js ${CMAKE_SOURCE_DIR}/backends/web/page/pre.js)
set(web_link_inputs ${CMAKE_SOURCE_DIR}/backends/web/page/library.js ${CMAKE_SOURCE_DIR}/backends/web/page/pre.js)

# The packed assets are what an installed game ships; the packager matches whole paths.
set(web_unshipped)
foreach(p ${ESCAPE_UNSHIPPED_ASSETS})
  list(APPEND web_unshipped "SHELL:--exclude-file '*/${p}'")
endforeach()
target_link_options(escape-room PRIVATE ${web_link_options}
    -sENVIRONMENT=web,worker
    -sEXPORTED_RUNTIME_METHODS=FS
    --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets ${web_unshipped})
set_property(TARGET escape-room APPEND PROPERTY LINK_DEPENDS ${web_link_inputs})
# The assets are packed at link time: a changed asset links the page again.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET escape-room APPEND PROPERTY LINK_DEPENDS ${web_assets})

set(web_page_dir ${CMAKE_BINARY_DIR}/page)
set_target_properties(escape-room PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_page_dir})
set(web_page_outputs)
foreach(f index.html page.js manifest.webmanifest)
  add_custom_command(OUTPUT ${web_page_dir}/${f}
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/backends/web/page/${f} ${web_page_dir}/${f}
                     DEPENDS ${CMAKE_SOURCE_DIR}/backends/web/page/${f})
  list(APPEND web_page_outputs ${web_page_dir}/${f})
endforeach()
find_program(ESCAPE_WEB_NODE node REQUIRED)

# The home-screen icons the manifest names, drawn from the room's own art at build time by a
# small program of the same rasteriser, run under Node.
add_executable(web-icon ${CMAKE_SOURCE_DIR}/backends/web/icon/main.cpp)
target_link_libraries(web-icon PRIVATE backend_sdl)
target_link_options(web-icon PRIVATE ${web_link_options}
    -sENVIRONMENT=node,worker -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
set_property(TARGET web-icon APPEND PROPERTY LINK_DEPENDS ${web_link_inputs})
set(web_icon_art ${CMAKE_SOURCE_DIR}/assets/sprites/Door_Closed.svg)
foreach(side 192 512)
  add_custom_command(OUTPUT ${web_page_dir}/icon-${side}.png
                     COMMAND ${ESCAPE_WEB_NODE} $<TARGET_FILE:web-icon> ${web_icon_art} ${web_page_dir}/icon-${side}.png ${side}
                     DEPENDS web-icon ${web_icon_art} VERBATIM)
  list(APPEND web_page_outputs ${web_page_dir}/icon-${side}.png)
endforeach()
add_custom_target(web_page ALL DEPENDS ${web_page_outputs})

# Then, once every file of the page is in place: the service worker that keeps this build's
# files offline (tools/web_offline.mjs), and the served copies, gzip and brotli, beside each
# file (tools/compress_web.mjs keeps those newer than their file): a server sends them as they
# are.
add_custom_target(web_offline ALL
                  COMMAND ${ESCAPE_WEB_NODE} ${CMAKE_SOURCE_DIR}/tools/web_offline.mjs
                          ${CMAKE_SOURCE_DIR}/backends/web/page/sw.js ${web_page_dir}
                  COMMAND ${ESCAPE_WEB_NODE} ${CMAKE_SOURCE_DIR}/tools/compress_web.mjs ${web_page_dir}
                  COMMENT "The page's service worker and compressed copies" VERBATIM)
add_dependencies(web_offline escape-room web_page)

add_executable(escape-room-node app/main.cpp)
target_link_libraries(escape-room-node PRIVATE app_lib)
target_link_options(escape-room-node PRIVATE ${web_link_options}
    -sENVIRONMENT=node,worker -sNODERAWFS=1 -sEXIT_RUNTIME=1
    # Compiled at once from the file: the asynchronous path would fetch() a file name.
    -sWASM_ASYNC_COMPILATION=0)
set_property(TARGET escape-room-node APPEND PROPERTY LINK_DEPENDS ${web_link_inputs})
