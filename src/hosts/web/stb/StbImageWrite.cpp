// Debian's stb comes as one shared library for the native builds; the browser build compiles
// the part the hosts use (PNG writing) into its own.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
