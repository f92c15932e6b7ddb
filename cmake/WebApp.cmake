# The browser's fistfall: fistfall.js + fistfall.wasm, the content packed into fistfall.data, and the
# page (index.html) beside them at the top of the build folder.
add_executable(fistfall ${PROJECT_SOURCE_DIR}/app/main_web.cpp)
target_link_libraries(fistfall PRIVATE fistfall_app)
set_target_properties(fistfall PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The game's font ships with the page, from the system's font package as on the desktop.
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS ${web_font})
  message(FATAL_ERROR "${web_font} is missing (package fonts-dejavu-core): run scripts/install-deps")
endif()
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set(web_library ${PROJECT_SOURCE_DIR}/app/web/library_fistfall.js)
target_link_options(fistfall PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_fistfall_storage_opened,_fistfall_audio_render,_fistfall_test_state,_fistfall_test_finish_level
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  --js-library=${web_library}
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${web_font}@/fonts/DejaVuSans.ttf")
set_property(TARGET fistfall APPEND PROPERTY LINK_DEPENDS ${web_library} ${web_content} ${web_font})
configure_file(${PROJECT_SOURCE_DIR}/app/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
