#include "post_boot/boot/option_variables.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/uefi/log.h"

namespace foyer {

OptionOrder ParseOrder(ByteSpan bytes) {
  OptionOrder order(bytes.size() / sizeof(uint16_t));
  ByteReader in(bytes);
  for (uint16_t& number : order) number = in.U16();
  return order;
}

OptionOrder ReadStoredOrder(const VariableName& variable) {
  return ParseOrder(ReadVariable(variable).value_or({}));
}

Status WriteStoredOrder(const VariableName& variable, const OptionOrder& order) {
  const Status status = WriteVariable(variable, kStoredRuntime, BytesOfElements(order));
  if (order.empty() && status == Status::NotFound) return Status::Success;
  if (IsError(status)) Log("%s was not written: %r", variable.name, status);
  return status;
}

bool Lists(std::span<const uint16_t> order, uint16_t number) {
  return std::ranges::find(order, number) != order.end();
}

void PublishCount(const VariableName& variable, size_t count) {
  WriteVariable(variable, kVolatileBootOnly, BytesOf(static_cast<uint16_t>(count)));
}

}  // namespace foyer
