#pragma once

// The GLSL ES 3.00 sources of src/engine/render/shaders, embedded at build time. The same
// text serves the desktop's GLES 3 and the browser's WebGL 2.
namespace engine::shaders {

extern const char* const kFrameGlsl;  // the frame's uniform block and shared helpers
extern const char* const kLitVert;
extern const char* const kLitFrag;
extern const char* const kBackgroundVert;
extern const char* const kBackgroundFrag;
extern const char* const kSpriteVert;
extern const char* const kSpriteFrag;
extern const char* const kRibbonVert;
extern const char* const kRibbonFrag;
extern const char* const kUiVert;
extern const char* const kUiFrag;
extern const char* const kMaskVert;  // the masks: what was drawn where, in flat colours
extern const char* const kMaskFrag;

}  // namespace engine::shaders
