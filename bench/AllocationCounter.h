#pragma once
// Counts heap allocations made by this program, so a benchmark can show that a frame allocates
// nothing. Include it in exactly one source of a benchmark program: it replaces the global
// operator new and delete.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
inline uint64_t allocations = 0;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  ++bench::allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
