// What the libraries and the toolchain's maths routines need of a C library.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/base/panic.h"

size_t strlen(const char* text) {
  size_t length = 0;
  while (text[length]) ++length;
  return length;
}

int strncmp(const char* a, const char* b, size_t count) {
  for (; count && (*a || *b); --count, ++a, ++b)
    if (*a != *b) return static_cast<uint8_t>(*a) - static_cast<uint8_t>(*b);
  return 0;
}

int strcmp(const char* a, const char* b) { return strncmp(a, b, SIZE_MAX); }

char* strstr(const char* text, const char* wanted) {
  const size_t length = strlen(wanted);
  for (; strncmp(text, wanted, length) != 0; ++text)
    if (!*text) return nullptr;
  return const_cast<char*>(text);
}

// An insertion sort: the libraries sort only a few items.
void qsort(void* items, size_t count, size_t size, int (*compare)(const void*, const void*)) {
  auto* const first = static_cast<uint8_t*>(items);
  for (size_t next = 1; next < count; ++next)
    for (uint8_t* item = first + next * size; item > first && compare(item - size, item) > 0; item -= size)
      std::swap_ranges(item - size, item, item);
}

void abort() { foyer::Panic("a library gave up"); }

extern "C" {

// No image of ours is ever unloaded after it succeeded, so destructors of globals are not kept.
int atexit(void (*)()) { return 0; }

int* _errno() {
  static int error;
  return &error;
}

// There is one thread, so the C++ library's reference counts need no atomic operations.
int _CRT_MT = 0;

double _hypot(double x, double y) { return std::sqrt(x * x + y * y); }

void __mingw_raise_matherr(int, const char*, double, double, double) {}

}  // extern "C"
