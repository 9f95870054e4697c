#include "hosts/headless/OffscreenContext.h"

#ifdef __EMSCRIPTEN__
namespace hosts {
OffscreenContext::~OffscreenContext() = default;
bool OffscreenContext::Create(std::string& error) {
  error = "the browser's build of the headless host draws no pictures; use the native one";
  return false;
}
std::string OffscreenContext::Describe() const { return "none"; }
}  // namespace hosts
#else

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>

namespace hosts {

OffscreenContext::~OffscreenContext() {
  if (display) {
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context) eglDestroyContext(display, context);
    // the display stays initialised: terminating it unloads Mesa's driver, and the driver's
    // own leftovers would then show up under the leak checker with no name to know them by
    // (eglGetPlatformDisplay hands out the same display again, so nothing piles up)
  }
}

bool OffscreenContext::Create(std::string& error) {
#ifdef __EMSCRIPTEN__
  // the headless host built to WebAssembly runs under node, which has no GL at all
  error = "pictures need the native headless host: this WebAssembly build has no GL";
  return false;
#else
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
    error = "EGL has no surfaceless platform (Mesa's EGL_MESA_platform_surfaceless) here";
    return false;
  }
  auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getDisplay) {
    error = "EGL cannot open a platform display (no eglGetPlatformDisplayEXT)";
    return false;
  }
  // the surfaceless platform takes the default display, which is 0 on every EGL
  EGLDisplay d = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
  EGLint major = 0, minor = 0;
  if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
    error = "EGL cannot start its surfaceless display";
    return false;
  }
  display = d;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    error = "EGL cannot bind OpenGL ES";
    return false;
  }
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint found = 0;
  if (!eglChooseConfig(d, configAttributes, &config, 1, &found) || found < 1) {
    const EGLint anyConfig[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    if (!eglChooseConfig(d, anyConfig, &config, 1, &found) || found < 1) {
      error = "EGL offers no OpenGL ES 3 configuration";
      return false;
    }
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext c = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttributes);
  if (c == EGL_NO_CONTEXT) {
    error = "EGL cannot make an OpenGL ES 3.0 context";
    return false;
  }
  context = c;
  if (!eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, c)) {
    error = "EGL cannot make the context current without a surface";
    return false;
  }
  return true;
#endif
}

std::string OffscreenContext::Describe() const {
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return text(GL_VERSION) + " on " + text(GL_RENDERER);
}

}  // namespace hosts
#endif
