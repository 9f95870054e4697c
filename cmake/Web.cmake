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

# the game throws (script errors, stored-file errors), so exceptions work both ways round
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
