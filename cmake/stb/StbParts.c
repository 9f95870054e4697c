// The browser build has no libstb to link, as the native builds have: the parts of stb the
// game uses are compiled here instead.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
