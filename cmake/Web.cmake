# The browser build (emscripten): the same engine, game and content for WebAssembly and WebGL 2.
# The desktop's system libraries are not there, so this stands in their targets: header-only
# libraries come from the system's include folder, staged one by one so the system's own C headers
# never reach the WebAssembly compiler; Bullet comes prebuilt for WebAssembly by scripts/build-web.
set(FISTFALL_BULLET_ROOT "" CACHE PATH "Bullet built for WebAssembly (include/bullet, lib)")
if(NOT EXISTS ${FISTFALL_BULLET_ROOT}/include/bullet/btBulletDynamicsCommon.h)
  message(FATAL_ERROR "FISTFALL_BULLET_ROOT (${FISTFALL_BULLET_ROOT}) has no Bullet for WebAssembly: build with `make web`")
endif()

set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(lib nlohmann glm stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${web_include}/${lib} SYMBOLIC)
endforeach()

# <coroutine> for the sources that include it: the bridge to the library's experimental one.
file(CONFIGURE OUTPUT ${web_include}/coroutine CONTENT "#pragma once\n#include \"engine/core/StdCompat.h\"\n")

function(fistfall_web_target name)
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} INTERFACE ${ARGN})
endfunction()
fistfall_web_target(nlohmann_json::nlohmann_json ${web_include})
fistfall_web_target(glm::glm ${web_include})
fistfall_web_target(PkgConfig::STB ${web_include})
# The desktop links Debian's compiled stb; here the same headers are compiled in, once.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/web-stb.cpp CONTENT
     "#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n")
add_library(fistfall_web_stb STATIC ${CMAKE_BINARY_DIR}/web-stb.cpp)
target_include_directories(fistfall_web_stb PRIVATE ${web_include})
target_compile_options(fistfall_web_stb PRIVATE -w)
target_link_libraries(PkgConfig::STB INTERFACE fistfall_web_stb)
fistfall_web_target(PkgConfig::BULLET ${FISTFALL_BULLET_ROOT}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${FISTFALL_BULLET_ROOT}/lib/libBulletDynamics.a
                      ${FISTFALL_BULLET_ROOT}/lib/libBulletCollision.a ${FISTFALL_BULLET_ROOT}/lib/libLinearMath.a)
# WebGL comes with emscripten; the window, sound device and console are the web backend's own.
fistfall_web_target(PkgConfig::GL)
fistfall_web_target(PkgConfig::GLEW)
fistfall_web_target(PkgConfig::SDL2)
set(FISTFALL_SKIP_MODULES console CACHE STRING "Engine modules to leave out of the build" FORCE)
set(FISTFALL_DESKTOP_ONLY_SOURCES ${PROJECT_SOURCE_DIR}/engine/render/Window.cpp
    ${PROJECT_SOURCE_DIR}/engine/audio/AudioDevice.cpp ${PROJECT_SOURCE_DIR}/app/WindowBackend.cpp)

# Promises reject with exceptions: the browser build keeps them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The C++ library that comes with this emscripten lacks a few C++20 pieces the code uses: one header
# bridges them, in front of every source. Its coroutines still live under std::experimental.
add_compile_options(-include ${PROJECT_SOURCE_DIR}/engine/core/StdCompat.h -Wno-deprecated-experimental-coroutine)
