# The browser build (emscripten). The header-only libraries come from Debian's packages, but
# /usr/include itself must stay out of the compile line, or glibc's headers would shadow the
# toolchain's own: only their folders are linked into a folder of the build.
set(BRIMVAULT_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${BRIMVAULT_WEB_INCLUDE})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${BRIMVAULT_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${BRIMVAULT_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${BRIMVAULT_WEB_INCLUDE})

# The game throws (script errors, stored-file errors): WebAssembly's own exceptions cost
# nothing until one is thrown, where -fexceptions' emulation goes through JavaScript.
# SIMD and link-time optimisation bring a run frame from 1.9x to about 1.2x the native one;
# every browser that has WebGL 2 and these (Chrome 95, Firefox 100, Safari 16.4) runs it.
add_compile_options(-fwasm-exceptions -msimd128 -flto)
add_link_options(-fwasm-exceptions -msimd128 -flto)
