#pragma once
#include <string>

namespace hosts {

// An OpenGL ES 3.0 context with no window and no display, through EGL's surfaceless platform
// (Mesa's software GL on a machine with no screen). Current on this thread while it lives;
// drawing goes into framebuffers of the caller's.
class OffscreenContext {
 public:
  OffscreenContext() = default;
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  bool Create(std::string& error);
  std::string Describe() const;

 private:
  [[maybe_unused]] void* display = nullptr;  // unused in the browser's build
  [[maybe_unused]] void* context = nullptr;
};

}  // namespace hosts
