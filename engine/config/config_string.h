// The syntax of UEFI configuration strings: GUID=...&NAME=...&PATH=...&OFFSET=...&WIDTH=...&VALUE=...
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/guid.h"

namespace foyer {

std::u16string BuildConfigHeader(const Guid& guid, std::u16string_view name, ByteSpan device_path);
void AppendOffsetWidth(std::u16string& request, size_t offset, size_t width);

// What follows the header when a value is routed. A name/value element of more than eight bytes is a text,
// routed up to its first NUL.
void AppendBlockValue(std::u16string& configuration, size_t offset, ByteSpan value);
void AppendNamedValue(std::u16string& configuration, std::u16string_view name, ByteSpan value);

// Whether a driver's answer has the fields that its kind of store needs, in order.
bool IsConfigHeaderHandled(std::u16string_view results, bool name_value);

// The value in a driver's answer, as `width` bytes, or as many as it spells when `width` is 0. A name/value
// element of more than eight bytes is a text. The answer may go on after the value.
std::optional<Bytes> ParseBlockAnswer(std::u16string_view results, size_t width);
std::optional<Bytes> ParseNamedAnswer(std::u16string_view results, std::u16string_view name, size_t width);

struct ConfigBlock {
  size_t offset = 0;
  Bytes value;

  bool operator==(const ConfigBlock&) const = default;
};

// The blocks of a string, with or without a header, up to its first alternative configuration. A VALUE
// without OFFSET lies at 0; without WIDTH it is as wide as its digits. None when a field is malformed, there
// is no VALUE, or a block ends beyond `variable_size`.
std::optional<std::vector<ConfigBlock>> ParseConfigValue(std::u16string_view configuration,
                                                         size_t variable_size);

}  // namespace foyer
