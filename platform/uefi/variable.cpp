#include "platform/uefi/variable.h"

#include <cstring>

#include "platform/uefi/services.h"

namespace foyer {

Result<Bytes> ReadVariable(const VariableName& variable, efi::VariableAttributes* attributes) {
  Bytes data;
  size_t size = 0;
  uint32_t bits = 0;
  Status status = gRT->GetVariable(variable.name, &variable.guid, &bits, &size, nullptr);
  if (status == Status::BufferTooSmall) {
    data.resize(size);
    status = gRT->GetVariable(variable.name, &variable.guid, &bits, &size, data.data());
  }
  if (IsError(status)) return status;
  data.resize(size);
  if (attributes) *attributes = efi::VariableAttributes::FromBits(bits);
  return data;
}

Status WriteVariable(const VariableName& variable, efi::VariableAttributes attributes, ByteSpan data) {
  return gRT->SetVariable(variable.name, &variable.guid, attributes.bits(), data.size(), data.data());
}

Status DeleteVariable(const VariableName& variable) { return WriteVariable(variable, {}, {}); }

Status ReadVariableExactly(const VariableName& variable, MutableByteSpan value) {
  const auto data = ReadVariable(variable);
  if (!data) return data.status();
  if (data->size() != value.size()) return Status::BadBufferSize;
  std::memcpy(value.data(), data->data(), value.size());
  return Status::Success;
}

std::optional<uint8_t> ReadVariableByte(const VariableName& variable, size_t offset) {
  const auto data = ReadVariable(variable);
  if (!data || offset >= data->size()) return std::nullopt;
  return (*data)[offset];
}

std::vector<std::u16string> ListVariables(const Guid& guid) {
  std::vector<std::u16string> names;
  std::vector<char16_t> name(1);
  Guid vendor{};
  for (;;) {
    size_t size = name.size() * sizeof(char16_t);
    Status status = gRT->GetNextVariableName(&size, name.data(), &vendor);
    if (status == Status::BufferTooSmall) {
      name.resize(size / sizeof(char16_t) + 1);
      status = gRT->GetNextVariableName(&size, name.data(), &vendor);
    }
    if (IsError(status)) return names;
    if (vendor == guid) names.emplace_back(name.data());
  }
}

}  // namespace foyer
