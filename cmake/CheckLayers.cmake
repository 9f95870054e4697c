# The layering test: every quoted include of a source under src/ names a file of its own layer or
# of one below it (hosts -> bot -> content -> the game's subsystems -> engine), and a host
# includes no other host's files (only its own, and those of the folders the hosts share:
# hosts/common, the player hosts' session and fingers, and hosts/qa, the snapshot).
#   cmake -DSOURCE_DIR=<the project's top> -P cmake/CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)  # the policies of the project, IN_LIST among them
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "give -DSOURCE_DIR=<the project's top folder>")
endif()

set(rank_engine 0)
foreach(subsystem game runner track pickups enemies progress ui camera audio services)
  set(rank_${subsystem} 1)
endforeach()
set(rank_content 2)
set(rank_bot 3)
set(rank_hosts 4)
set(shared_host_folders common qa)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(faults)
set(checked 0)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^src/([^/]+)/(([^/]+)/)?" _ ${source})
  set(layer ${CMAKE_MATCH_1})
  set(host ${CMAKE_MATCH_3})
  if(NOT DEFINED rank_${layer})
    list(APPEND faults "${source}: src/${layer} is in no layer")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    string(REGEX MATCH "^([^/]+)/(([^/]+)/)?" _ ${included})
    set(to ${CMAKE_MATCH_1})
    set(to_host ${CMAKE_MATCH_3})
    if(NOT DEFINED rank_${to})
      continue()  # a file of the build's own (BuildId.h) or beside the includer
    endif()
    math(EXPR checked "${checked} + 1")
    if(rank_${to} GREATER rank_${layer})
      list(APPEND faults "${source} includes ${included}: ${to} is above ${layer}")
    elseif(layer STREQUAL "hosts" AND to STREQUAL "hosts" AND NOT to_host STREQUAL host
           AND NOT to_host IN_LIST shared_host_folders)
      list(APPEND faults "${source} includes ${included}: one host includes another's file")
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no include under ${SOURCE_DIR}/src was checked")
endif()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes against the layering:\n  ${text}")
endif()
message(STATUS "${checked} includes keep to the layering")
