// The one DNS exchange of the update tool: a recursive query for the A record of a name, and its answer.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/ipv4.h"

namespace foyer {

inline constexpr size_t kMaxDnsQuerySize = 128;
inline constexpr size_t kMaxDnsLabel = 31;

// None when the name has an empty or overlong label, a character that is no printable ASCII, or does not fit
// the query.
std::optional<Bytes> BuildDnsQuery(uint16_t id, std::string_view host_name);

enum class DnsFault : uint8_t {
  WrongId,
  NotStandardResponse,
  QuestionCount,
  QuestionName,
  QuestionType,
  NoAddress
};

// The line that the log gives a fault.
const char* DescribeDnsFault(DnsFault fault);

// The address of the first A record of the class IN that answers `query`. Records of other types, such as the
// aliases in front of it, are stepped over; nothing is read outside the reply.
std::variant<efi::Ipv4Address, DnsFault> ParseDnsAnswer(ByteSpan reply, ByteSpan query);

}  // namespace foyer
