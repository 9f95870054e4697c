# Runs brimvault with SDL's offscreen video driver (no display, no virtual screen) for four
# seconds of frames and checks the last one came out as a 540x960 PNG with a picture in it: a
# flat frame packs into a few kilobytes, the menu over the hall takes far more.
# Takes BRIMVAULT and WORK_DIR.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/data)
set(shot ${WORK_DIR}/menu.png)
set(ENV{XDG_DATA_HOME} ${WORK_DIR}/data)
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
execute_process(
  COMMAND ${BRIMVAULT} --frames 240 --screenshot ${shot}
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 100)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "brimvault under SDL_VIDEODRIVER=offscreen ended with ${code}\n${out}\n${err}")
endif()
if(NOT EXISTS ${shot})
  message(FATAL_ERROR "no screenshot at ${shot}\n${err}")
endif()
file(READ ${shot} head LIMIT 24 HEX)
string(SUBSTRING "${head}" 32 16 size)
if(NOT size STREQUAL "0000021c000003c0")
  message(FATAL_ERROR "the frame is not 540x960 pixels (IHDR size ${size})")
endif()
file(SIZE ${shot} bytes)
if(bytes LESS 30000)
  message(FATAL_ERROR "the frame is nearly flat (${bytes} bytes of PNG): the scene was not drawn")
endif()
