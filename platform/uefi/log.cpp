#include "platform/uefi/log.h"

#include <array>

#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

constexpr size_t kMaxLineLength = 256;
constexpr uint32_t kDxeDriverUnspecified = 0x03050000;

void Report(efi::StatusCodeType type, uint32_t value, const efi::StatusCodeData* data) {
  // Kept once found, because the handle database must not be searched above the notify level.
  static efi::StatusCodeProtocol* reporter;
  if (!reporter && gBS) reporter = LocateProtocol<efi::StatusCodeProtocol>();
  if (!reporter) return;
  // The platform drops a report that interrupts another.
  const RaisedTpl exclusive(efi::Tpl::HighLevel);
  reporter->ReportStatusCode(type, value, /*instance=*/0, /*caller=*/nullptr, data);
}

}  // namespace

void LogList(std::string_view format, FormatArguments arguments) {
  std::array<char, kMaxLineLength> line;
  size_t length = FormatInto(std::span(line).first(line.size() - 1), format, arguments);
  if (length == 0 || line[length - 1] != '\n') line[length++] = '\n';
  line[length] = 0;
  const efi::StatusCodeString data{.text = line.data()};
  Report(efi::StatusCodeType::Debug, kDxeDriverUnspecified, &data.header);
}

void ReportStatusCode(efi::StatusCodeType type, uint32_t value) { Report(type, value, nullptr); }

}  // namespace foyer
