# Unity builds: a target's sources are compiled a folder at a time, one translation unit per
# folder, so the headers every file includes (the engine's, the standard library's, gtest's) are
# read and their templates instantiated once a folder rather than once a file. A folder's group
# changes only when a file is added to that folder, so a clash of two files' private names shows
# where the file that brings it was added. BRIMVAULT_UNITY=OFF compiles file by file.
option(BRIMVAULT_UNITY "Compile each folder of sources as one translation unit" ON)
function(brimvault_unity target)
  if(NOT BRIMVAULT_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE file)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${file})
    if(relative IN_LIST BRIMVAULT_OWN_UNITS)
      set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    cmake_path(GET file PARENT_PATH folder)
    file(RELATIVE_PATH group ${PROJECT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${group}" group)
    set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${group})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # gcc takes a type in an included .cpp for one in a header, and a coroutine's frame holding it
  # for a type shared between files: in one translation unit per folder it is neither
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# One static library per layer, made of every source under the layer's folders,
# so that adding a class is adding its .h/.cpp pair and nothing else.
# EXCLUDE names sources (from the project's top) that another target builds.
function(brimvault_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "EXCLUDE")
  set(sources)
  foreach(dir IN LISTS layer_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(excluded IN LISTS layer_EXCLUDE)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// this layer has no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  brimvault_unity(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# One test program per group of folders under tests/. COST ranks its tests for ctest -j on a
# build that has not run them yet (ctest keeps each test's own time after a run): the programs
# whose tests run whole games start first, so the short ones fill the cores at the end.
function(brimvault_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 tests "" "COST" "")
  set(sources)
  foreach(dir IN LISTS tests_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  brimvault_unity(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  if(NOT DEFINED tests_COST)
    set(tests_COST 0)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "BRIMVAULT_SOURCE_DIR=${PROJECT_SOURCE_DIR}" COST ${tests_COST})
endfunction()
