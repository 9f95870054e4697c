# The layering check against a small tree of its own: each planted include against the layering
# must be named, and none of the includes that keep to it.
#   cmake -DCHECKER=<cmake/CheckLayers.cmake> -DWORK_DIR=<an empty folder> -P tests/cmake/CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT CHECKER OR NOT WORK_DIR)
  message(FATAL_ERROR "give -DCHECKER=<the check's script> and -DWORK_DIR=<a scratch folder>")
endif()

# file | what it includes | the fault it must be named with ("" where it keeps to the layering)
set(cases
  "src/engine/core/Clock.h|game/GameManager.h|game is above engine"
  "src/runner/Character.cpp|content/GameScene.h|content is above runner"
  "src/content/GameScene.cpp|bot/Bot.h|bot is above content"
  "src/bot/Bot.cpp|hosts/common/GameSession.h|hosts is above bot"
  "src/hosts/web/main.cpp|hosts/headless/Snapshot.h|one host includes another's file"
  "src/hosts/common/GameSession.cpp|hosts/desktop/DesktopHost.h|one host includes another's file"
  "src/hosts/desktop/DesktopHost.cpp|hosts/common/GameSession.h|"
  "src/hosts/headless/HeadlessHost.cpp|hosts/qa/Snapshot.h|"
  "src/hosts/web/WebHost.cpp|hosts/web/WebInput.h|"
  "src/ui/GUIMannager.cpp|audio/AudioManager.h|"
  "src/game/GameManager.cpp|engine/core/World.h|"
  "src/bot/Planner.cpp|content/TrackParts.h|")

function(plant tree file included)
  file(APPEND ${tree}/${file} "#include \"${included}\"\n")
endfunction()

function(run_check tree result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECKER}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures)

# the whole table in one tree: the faults are named, one each, and the check fails
set(tree ${WORK_DIR}/faulty)
file(REMOVE_RECURSE ${tree})
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 file)
  list(GET row 1 included)
  plant(${tree} ${file} ${included})
endforeach()
run_check(${tree} result output)
string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")  # cmake wraps long messages
if(result EQUAL 0)
  list(APPEND failures "a tree with faults passed the check")
endif()
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 file)
  list(GET row 1 included)
  list(GET row 2 fault)
  string(FIND "${output}" "${file} includes ${included}" at)
  if(fault AND at EQUAL -1)
    list(APPEND failures "not named: ${file} including ${included} (${fault})")
  elseif(fault)
    string(FIND "${output}" "${file} includes ${included}: ${fault}" exact)
    if(exact EQUAL -1)
      list(APPEND failures "named without its reason: ${file} including ${included} (${fault})")
    endif()
  elseif(NOT at EQUAL -1)
    list(APPEND failures "named, though it keeps to the layering: ${file} including ${included}")
  endif()
endforeach()

# a folder that belongs to no layer is a fault of its own
set(tree ${WORK_DIR}/unplaced)
file(REMOVE_RECURSE ${tree})
plant(${tree} src/engine/core/World.cpp engine/core/Clock.h)
plant(${tree} src/tools/Dump.cpp engine/core/World.h)
run_check(${tree} result output)
string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
if(result EQUAL 0 OR NOT output MATCHES "src/tools/Dump.cpp: src/tools is in no layer")
  list(APPEND failures "a source outside every layer was not named")
endif()

# only the includes that keep to the layering: the check passes
set(tree ${WORK_DIR}/clean)
file(REMOVE_RECURSE ${tree})
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 2 fault)
  if(NOT fault)
    list(GET row 0 file)
    list(GET row 1 included)
    plant(${tree} ${file} ${included})
  endif()
endforeach()
run_check(${tree} result output)
if(NOT result EQUAL 0)
  list(APPEND failures "a tree that keeps to the layering failed the check:\n${output}")
endif()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "the layering check:\n  ${text}")
endif()
message(STATUS "the layering check names every planted fault and passes a clean tree")
