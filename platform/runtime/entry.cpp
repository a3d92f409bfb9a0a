// Where the firmware enters every image of ours.
#include "platform/uefi/services.h"

using Constructor = void (*)();

// The linker's list: a count that is not filled in, the constructors from last to first, and a null.
extern "C" Constructor __CTOR_LIST__[];

extern "C" efi::Status ImageEntry(efi::Handle image, efi::SystemTable* system_table) {
  foyer::BindServices(image, system_table);

  size_t last = 0;
  while (__CTOR_LIST__[last + 1]) ++last;
  for (; last > 0; --last) __CTOR_LIST__[last]();

  return ImageMain(image, system_table);
}
