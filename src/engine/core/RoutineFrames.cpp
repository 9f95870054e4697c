#include "engine/core/RoutineFrames.h"

#include <array>
#include <new>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are kept; larger ones are rare

struct Spares {
  std::array<std::vector<void*>, kClasses> byClass;
  ~Spares() {
    for (auto& list : byClass)
      for (void* p : list) ::operator delete(p);
  }
};

Spares& Pool() {
  static Spares pool;
  return pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

// Under the address sanitizer every frame goes straight back to the heap, so that a routine
// used after its end is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepSpares = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepSpares = false;
#else
constexpr bool kKeepSpares = true;
#endif
#else
constexpr bool kKeepSpares = true;
#endif

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  auto& list = Pool().byClass[c];
  if (!list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
  return ::operator new(c * kGranule);
}

void RoutineFrames::Free(void* frame, std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses || !kKeepSpares) {
    ::operator delete(frame);
    return;
  }
  Pool().byClass[c].push_back(frame);
}

std::size_t RoutineFrames::Spare() {
  std::size_t n = 0;
  for (const auto& list : Pool().byClass) n += list.size();
  return n;
}

}  // namespace engine
