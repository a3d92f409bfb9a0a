#include "board/boot_manager/boot_options.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/text.h"
#include "platform/uefi/boot_names.h"
#include "platform/uefi/log.h"
#include "platform/uefi/variable.h"

namespace board {
namespace {

using namespace foyer;
using Numbers = std::vector<uint16_t>;

constexpr std::u16string_view kOptionPrefix = u"Boot";
constexpr size_t kNumberDigits = 4;
constexpr uint32_t kActive = 1;
// With a path that names no file and no data behind it, this marks an option as ours.
constexpr std::u16string_view kDescriptionPrefix = u"UEFI: ";

struct StoredOption {
  uint16_t number;
  std::optional<DevicePath> path;  // None when the option is malformed.
  bool ours;
};

std::u16string OptionName(uint16_t number) { return Format(u"%s%04X", kOptionPrefix, number); }

// Empty data deletes the option.
bool WriteOption(uint16_t number, ByteSpan data) {
  const std::u16string name = OptionName(number);
  const Status status = WriteVariable({name.c_str(), efi::kGlobalVariableGuid}, kStoredRuntime, data);
  if (IsError(status)) Log("Boot manager: cannot write %s: %r", name, status);
  return !IsError(status);
}

StoredOption ParseOption(uint16_t number, ByteReader in) {
  const uint16_t path_size = in.Skip(sizeof(kActive)).U16();
  const std::u16string description = in.Utf16Z();
  const auto path = DevicePath::Validate(in.Bytes(path_size));
  const bool ours = path && description.starts_with(kDescriptionPrefix) && in.empty() &&
                    !path->Find(efi::DevicePathKind::FilePath);
  return {number, path, ours};
}

std::vector<StoredOption> ReadOptions() {
  std::vector<StoredOption> options;
  for (const std::u16string& name : ListVariables(efi::kGlobalVariableGuid)) {
    if (!name.starts_with(kOptionPrefix) || name.size() != kOptionPrefix.size() + kNumberDigits) continue;
    const auto number =
        ParseUnsigned(std::u16string_view(name).substr(kOptionPrefix.size()), Radix::Hexadecimal);
    const auto data = ReadVariable({name.c_str(), efi::kGlobalVariableGuid});
    if (number && data) options.push_back(ParseOption(static_cast<uint16_t>(*number), *data));
  }
  return options;
}

Numbers ReadNumbers(const VariableName& variable) {
  const Bytes data = ReadVariable(variable).value_or({});
  Numbers numbers;
  for (ByteReader in(data); in.remaining() >= sizeof(uint16_t);) numbers.push_back(in.U16());
  return numbers;
}

// A number that is still mentioned somewhere is not free: the new option would inherit a stranger's place.
Numbers TakenNumbers(std::span<const StoredOption> options) {
  Numbers taken = ReadNumbers(kBootOrderVariable);
  for (const uint16_t number : ReadNumbers(kBootNextVariable)) taken.push_back(number);
  for (const StoredOption& option : options) taken.push_back(option.number);
  return taken;
}

uint16_t TakeFreeNumber(Numbers& taken) {
  uint16_t number = 0;
  while (number < UINT16_MAX && std::ranges::count(taken, number) != 0) ++number;
  taken.push_back(number);
  return number;
}

Bytes MakeOption(const BootVolume& volume) {
  ByteWriter out;
  out.U32(kActive).U16(static_cast<uint16_t>(volume.path.bytes().size()));
  return out.Utf16(kDescriptionPrefix).Utf16Z(volume.description).Bytes(volume.path.bytes()).Take();
}

}  // namespace

void RefreshBootOptions(std::span<const BootVolume> volumes) {
  const std::vector<StoredOption> options = ReadOptions();
  const Numbers stored_order = ReadNumbers(kBootOrderVariable);
  Numbers taken = TakenNumbers(options);
  Numbers order = stored_order;

  for (const StoredOption& option : options) {
    const bool gone = option.ours && std::ranges::count(volumes, *option.path, &BootVolume::path) == 0;
    if (gone && WriteOption(option.number, {})) std::erase(order, option.number);
  }
  for (const BootVolume& volume : volumes) {
    if (std::ranges::any_of(options, [&](const StoredOption& option) { return option.path == volume.path; }))
      continue;
    const uint16_t number = TakeFreeNumber(taken);
    if (WriteOption(number, MakeOption(volume))) order.push_back(number);
  }

  if (order == stored_order) return;
  if (const Status status = WriteVariable(kBootOrderVariable, kStoredRuntime, BytesOfElements(order));
      IsError(status))
    Log("Boot manager: cannot write BootOrder: %r", status);
}

}  // namespace board
