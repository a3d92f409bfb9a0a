// The machine's file-system volumes as the tools name them, "fsN:\" with N the volume's place in this list
// (not the shell's numbering), and the few file operations that the tools do on paths of that form.
// RefreshDriveList and FreeDriveList are declared in the POST upcalls.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uefi/file.h"
#include "platform/uefi/pool.h"

namespace foyer {

struct DriveList {
  // In the order in which the firmware returned them.
  std::vector<efi::Handle> handles;
  std::vector<bool> usb;  // One for each volume.
  // "fsN:\", and "fsN:\ [size MB]", or only the name when the volume's information cannot be read, or empty
  // when its root cannot be opened.
  std::vector<std::u16string> names;
  std::vector<std::u16string> labelled_names;
  // For each USB volume whose root opens: its place in the whole list, its "fsN:\", and its label
  // "fsK:\ [USB size MB]", where K is its ordinal among the USB volumes.
  std::vector<size_t> usb_indexes;
  std::vector<std::u16string> usb_names;
  std::vector<std::u16string> usb_labelled_names;

  size_t volume_count() const { return handles.size(); }
  size_t usb_count() const { return usb_indexes.size(); }

  // Fills the list with the volumes present now; false when there is none.
  bool EnumerateFileSystems();
  void Clear() { *this = {}; }

  // Opens "fsN:\path" on the N-th volume. NotFound for a volume that is not in the list or a path without
  // "\".
  Result<File> OpenFileByPath(std::u16string_view path, efi::FileMode mode) const;

  struct Entry {
    std::u16string name;
    bool directory = false;
    uint64_t size = 0;  // Of a file.
    efi::Time modified{};
  };
  // The folders in a folder, "." left out, and the files whose names hold either text anywhere, case kept;
  // in the volume's order. None when the folder cannot be read.
  std::optional<std::vector<Entry>> ListDirectory(std::u16string_view path, std::u16string_view extension,
                                                  std::u16string_view other) const;

  // The N of "fsN:\..." (of the text before the first ":", f and s trimmed from both ends, digits after any
  // spaces); SIZE_MAX when it does not fit.
  static size_t ParseVolumeNumber(std::u16string_view path);
};

inline DriveList gDriveList;

// The whole file; BadBufferSize for a file longer than the tools ever read.
Result<PoolBuffer> ReadWholeFile(const File& file);
// Writes the bytes from the file's start. Success only when every byte was written.
Status WriteFileAtStart(const File& file, ByteSpan bytes);

// Takes every leading and every trailing `character` off the text.
void TrimCharacter(std::u16string& text, char16_t character);

}  // namespace foyer
