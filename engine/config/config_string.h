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

// What follows the header when a value is routed. A name/value element is a number unless it is a text: one
// that `is_text` says is, or one of more than eight bytes. A text is routed without the NULs that pad it to
// its question's width.
void AppendBlockValue(std::u16string& configuration, size_t offset, ByteSpan value);
void AppendNamedValue(std::u16string& configuration, std::u16string_view name, ByteSpan value,
                      bool is_text = false);

// The one name under which an answer has settings of this GUID and path; none when it has several or none.
std::optional<std::u16string> FindAnsweredName(std::u16string_view results, const Guid& guid,
                                               ByteSpan device_path);

// Whether a driver's answer has the fields that its kind of store needs, in order.
bool IsConfigHeaderHandled(std::u16string_view results, bool name_value);

// The value in a driver's answer, as `width` bytes, or as many as it spells when `width` is 0. A name/value
// element is a text as above. The answer may go on after the value.
std::optional<Bytes> ParseBlockAnswer(std::u16string_view results, size_t width);
std::optional<Bytes> ParseNamedAnswer(std::u16string_view results, std::u16string_view name, size_t width,
                                      bool is_text = false);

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
