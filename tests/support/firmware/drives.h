// Drives in memory, behind Simple File System. As on FAT, names keep their case but are found without it.
#pragma once

#include <map>
#include <set>

#include "platform/uefi/protocols/simple_file_system.h"
#include "tests/support/firmware/firmware.h"

namespace fake {

struct Drive : efi::SimpleFileSystemProtocol {
  efi::Handle handle = nullptr;
  std::u16string label;
  // By their paths from the root, without a leading backslash. A file's folders exist without being listed.
  std::map<std::u16string, Bytes> files;
  std::set<std::u16string> folders;
  bool read_only = false;
  size_t capacity = size_t{256} << 20;

  // The files that were asked for, found or not, and how many handles are open now.
  std::vector<std::u16string> opened;
  int open_handles = 0;
};

// Installs an empty drive on `handle`, or on a new one. It lasts until the program ends.
Drive& AddDrive(efi::Handle handle = nullptr);

}  // namespace fake
