# Writes BuildId.h with the commit the sources are at (and "-dirty" when they differ from it),
# at build time, so that a build never carries the name of the sources it was configured at.
# The file is rewritten only when the name changes, so nothing rebuilds for nothing.
# usage: cmake -DSOURCE_DIR=... -DOUT=.../BuildId.h -P BuildId.cmake
execute_process(COMMAND git describe --always --dirty WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE id OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT id)
  set(id "unknown")
endif()
set(text "#define BRIMVAULT_BUILD_ID \"${id}\"\n")
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
