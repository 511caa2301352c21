# The build for web browsers (emscripten; scripts/build-web). The computer
# searches on a worker thread as in the native build, so every object is
# compiled for threads, whose memory the page shares with its workers.
if(NOT EMSCRIPTEN)
  return()
endif()

add_compile_options(-pthread)
# Compiled for size: the browser compiles a function of the program at its
# first call, on the page's main thread, and what runs before the first
# picture is mostly code that runs once. The computer's search (rules/,
# engine/) stays compiled for speed: it runs on worker threads.
add_compile_options(-Os)
# Debian's emscripten compiles with clang 14, which warns of coroutines under
# std::experimental (web/compat/coroutine).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Standard headers the compiler's library lacks.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
add_link_options(-pthread)

# chess_web_page(TARGET): TARGET becomes the page index.html with its .js,
# .wasm and .data in the build folder; the target chess_page finishes it
# (manifest, icons, service worker, gzip copies: scripts/web/finish_page.py).
# The data holds assets/ made smaller for the download (scripts/web/
# page_assets.py: the font cut to Latin text, sounds as Ogg Vorbis, pictures
# with a palette) with the opening book in its compact form, packed by
# chess-cli from book.txt.
function(chess_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set(page_assets ${PROJECT_BINARY_DIR}/page-assets)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  find_program(CHESS_PYFTSUBSET pyftsubset REQUIRED)
  find_program(CHESS_OGGENC oggenc REQUIRED)
  find_program(CHESS_NODE node REQUIRED)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  add_custom_command(OUTPUT ${page_assets}/made
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/web/page_assets.py ${PROJECT_SOURCE_DIR}/assets
            ${page_assets} ${CHESS_PYFTSUBSET} ${CHESS_OGGENC}
    # (Node's own fetch cannot load a file path, which this emscripten tries first.)
    COMMAND ${CHESS_NODE} --no-experimental-fetch $<TARGET_FILE:chess-cli> packbook
            ${PROJECT_SOURCE_DIR}/assets/book.txt ${page_assets}/book.txt
    COMMAND ${CMAKE_COMMAND} -E touch ${page_assets}/made
    DEPENDS ${assets} chess-cli ${PROJECT_SOURCE_DIR}/scripts/web/page_assets.py
    COMMENT "Making the page's assets"
    VERBATIM)
  add_custom_target(chess_page_assets DEPENDS ${page_assets}/made)
  add_dependencies(${target} chess_page_assets)

  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_compile_definitions(${target} PRIVATE CHESS_ASSETS_DIR="/assets")
  target_link_options(${target} PRIVATE
    --shell-file ${web}/shell.html
    --pre-js ${web}/page.js
    # (made, the file that marks the folder finished, stays out)
    --preload-file ${page_assets}@/assets --exclude-file ${page_assets}/made
    -lidbfs.js
    -sMINIFY_HTML=0
    -sENVIRONMENT=web,worker
    -sALLOW_MEMORY_GROWTH=1
    -Wno-pthreads-mem-growth  # the page's own JavaScript touches memory rarely
    -sINITIAL_MEMORY=64MB
    # No Workers made ahead: the runtime's background threads (platform/
    # background_work.h, where the computer searches) start after the first
    # frame (app/browser_loop.cpp), each in a Worker made as it starts and
    # running once loaded; nothing on the page waits for them.
    -sEXPORTED_RUNTIME_METHODS=ccall,FS
    # SDL's renderer needs no WebGL extension, and turning every one on
    # holds up the first picture.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    # JavaScript helpers SDL's own page code calls (named in a file: CMake
    # cannot pass a '$' through to the linker).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_functions.json)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web}/shell.html ${web}/page.js ${web}/library_functions.json ${page_assets}/made
    ${PROJECT_SOURCE_DIR}/scripts/web/merge_data_segments.py)
  # The program's start function copies its data in one piece per run of
  # adjoining data, not one per piece the optimizer split off around zeros:
  # it runs on the page's main thread before anything else.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/web/merge_data_segments.py ${PROJECT_BINARY_DIR}/index.wasm
    VERBATIM)

  add_custom_target(chess_page ALL
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/web/finish_page.py ${PROJECT_BINARY_DIR} ${web}
            ${PROJECT_SOURCE_DIR}/assets/icons
    DEPENDS ${target}
    VERBATIM)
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
