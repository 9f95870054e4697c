# Runs brimvault and checks the last frame came out as a PNG of the window's size: the window,
# the GLES context, the frame loop and the read-back all work, and the player's data folder is
# made.
# Takes BRIMVAULT and WORK_DIR, and one of:
#   XVFB_RUN: 30 frames in a window on a virtual screen;
#   OFFSCREEN: SDL's offscreen video driver (no display, no virtual screen, as CI runs it) for
#     four seconds of frames, whose last must hold a picture: a flat frame packs into a few
#     kilobytes, the menu over the hall takes far more.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/data)
set(shot ${WORK_DIR}/last-frame.png)

# the player's own saves stay out of it
set(ENV{XDG_DATA_HOME} ${WORK_DIR}/data)
set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
if(XVFB_RUN)
  set(ENV{SDL_VIDEO_X11_FORCE_EGL} 1)
  set(run ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${BRIMVAULT} --frames 30)
  set(how "under xvfb-run")
elseif(OFFSCREEN)
  set(ENV{SDL_VIDEODRIVER} offscreen)
  set(run ${BRIMVAULT} --frames 240)
  set(how "under SDL_VIDEODRIVER=offscreen")
else()
  message(FATAL_ERROR "give -DXVFB_RUN=<xvfb-run> or -DOFFSCREEN=ON")
endif()

execute_process(
  COMMAND ${run} --screenshot ${shot}
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 100)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "brimvault ${how} ended with ${code}\n${out}\n${err}")
endif()
if(NOT EXISTS ${shot})
  message(FATAL_ERROR "no screenshot at ${shot}\n${err}")
endif()
if(NOT IS_DIRECTORY $ENV{XDG_DATA_HOME}/brimvault)
  message(FATAL_ERROR "the data folder $ENV{XDG_DATA_HOME}/brimvault was not made")
endif()

# a PNG's signature, then the IHDR chunk with the width and height as big-endian words
file(READ ${shot} head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
string(SUBSTRING "${head}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${shot} is not a PNG")
endif()
# 540 x 960, the window's default
if(NOT size STREQUAL "0000021c000003c0")
  message(FATAL_ERROR "the frame is not 540x960 pixels (IHDR size ${size})")
endif()
if(OFFSCREEN)
  file(SIZE ${shot} bytes)
  if(bytes LESS 30000)
    message(FATAL_ERROR "the frame is nearly flat (${bytes} bytes of PNG): the scene was not drawn")
  endif()
endif()
