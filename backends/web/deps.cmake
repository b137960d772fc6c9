# The WebAssembly build's libraries: SDL2, SDL2_image, SDL2_ttf over FreeType and SDL2_mixer,
# built for wasm by tools/web_deps.sh from Debian's sources into a cache outside the tree (the
# first configure builds them, later ones find them), and nlohmann-json's headers copied from
# the host, as the host's include folder must not reach the wasm compiler. Defines the target
# web_sdl2 and nlohmann_json::nlohmann_json.

execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/tools/web_deps.sh
                OUTPUT_VARIABLE ESCAPE_WEB_DEPS OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE web_deps_status)
if(NOT web_deps_status EQUAL 0 OR NOT IS_DIRECTORY "${ESCAPE_WEB_DEPS}/lib")
  message(FATAL_ERROR "tools/web_deps.sh could not make the wasm libraries (see its messages above)")
endif()
message(STATUS "wasm libraries: ${ESCAPE_WEB_DEPS}")

add_library(web_sdl2 INTERFACE)
target_include_directories(web_sdl2 SYSTEM INTERFACE ${ESCAPE_WEB_DEPS}/include/SDL2 ${ESCAPE_WEB_DEPS}/include)
# Dependents before what they depend on, for the static link.
foreach(lib SDL2_mixer SDL2_ttf SDL2_image freetype SDL2)
  target_link_libraries(web_sdl2 INTERFACE ${ESCAPE_WEB_DEPS}/lib/lib${lib}.a)
endforeach()

find_file(ESCAPE_HOST_JSON nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT ESCAPE_HOST_JSON)
  message(FATAL_ERROR "nlohmann/json.hpp not found in /usr/include (Debian package nlohmann-json3-dev)")
endif()
get_filename_component(host_json_dir ${ESCAPE_HOST_JSON} DIRECTORY)
file(COPY ${host_json_dir} DESTINATION ${CMAKE_BINARY_DIR}/host-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/host-include)

# Headers the old C++ library of Debian's emscripten lacks (see the header itself).
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/backends/web/compat)
# Its compiler still warns of the coroutine names <coroutine> above gives it.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Threads everywhere: the engine loads scenes and makes rasters on worker threads, and every
# object of a program with shared memory must be built for it. Exceptions as on the desktop:
# the scene and settings readers report malformed files through them.
add_compile_options(-pthread -fexceptions)
add_link_options(-pthread -fexceptions)
# emcc's JavaScript passes need Debian's node modules, which a node from elsewhere does not
# look for by itself.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
