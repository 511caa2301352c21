# The build for web browsers (emscripten; scripts/build-web). The computer
# searches on a worker thread as in the native build, so every object is
# compiled for threads, whose memory the page shares with its workers.
if(NOT EMSCRIPTEN)
  return()
endif()

add_compile_options(-pthread)
# Debian's emscripten compiles with clang 14, which warns of coroutines under
# std::experimental (web/compat/coroutine).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Standard headers the compiler's library lacks.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
add_link_options(-pthread)

# chess_web_page(TARGET): TARGET becomes the page index.html with its .js,
# .wasm and .data (the assets) in the build folder.
function(chess_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_compile_definitions(${target} PRIVATE CHESS_ASSETS_DIR="/assets")
  target_link_options(${target} PRIVATE
    --shell-file ${web}/shell.html
    --pre-js ${web}/page.js
    --preload-file ${PROJECT_SOURCE_DIR}/assets@/assets
    -lidbfs.js
    -sMINIFY_HTML=0
    -sENVIRONMENT=web,worker
    -sALLOW_MEMORY_GROWTH=1
    -Wno-pthreads-mem-growth  # the page's own JavaScript touches memory rarely
    -sINITIAL_MEMORY=64MB
    # Workers ready before the first search: one cannot start while the
    # page waits for it.
    -sPTHREAD_POOL_SIZE=4
    -sEXPORTED_RUNTIME_METHODS=ccall,FS
    # JavaScript helpers SDL's own page code calls (named in a file: CMake
    # cannot pass a '$' through to the linker).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_functions.json)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web}/shell.html ${web}/page.js ${web}/library_functions.json)
  # The assets are packaged at link time; a changed one repackages them.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
endfunction()

# chess_web_tool(TARGET): TARGET as NAME.js in the build folder, run by
# Node.js on the machine's own files: the browser's engine, comparable with
# the native one (scripts/test-web).
function(chess_web_tool target)
  set_target_properties(${target} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=node,worker -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth
    # Threads ready before they are asked for: main waits for them, and a
    # new one could only start once main returned.
    -sPTHREAD_POOL_SIZE=4)
endfunction()
