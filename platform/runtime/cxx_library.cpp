// Without exceptions, what the C++ library would throw stops the machine with a message.
#include <bits/functexcept.h>

#include <memory>

#include "platform/base/panic.h"

using foyer::Panic;

extern "C" void __cxa_pure_virtual() { Panic("a pure virtual function was called"); }

namespace std {

void __throw_bad_alloc() { Panic("out of memory"); }
void __throw_bad_array_new_length() { Panic("an array is too long"); }
void __throw_bad_function_call() { Panic("an empty function was called"); }
void __throw_length_error(const char* message) { Panic(message); }
void __throw_logic_error(const char* message) { Panic(message); }
void __throw_out_of_range(const char* message) { Panic(message); }
void __throw_out_of_range_fmt(const char* message, ...) { Panic(message); }
void terminate() noexcept { Panic("the C++ library gave up"); }

// The library's own version compares type information, which we compile without.
bool _Sp_make_shared_tag::_S_eq(const type_info&) noexcept { return false; }

}  // namespace std
