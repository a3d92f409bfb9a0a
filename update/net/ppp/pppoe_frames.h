// Frames of the PPPoE discovery and session stages, as whole Ethernet frames.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/flags.h"
#include "platform/uefi/status.h"

namespace foyer::pppoe {

using MacAddress = std::array<uint8_t, 6>;
inline constexpr MacAddress kBroadcast = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

inline constexpr uint16_t kDiscoveryType = 0x8863;
inline constexpr uint16_t kSessionType = 0x8864;
inline constexpr uint8_t kVersionType = 0x11;
inline constexpr size_t kHeaderSize = 20;  // Ethernet and PPPoE headers.
// Tags are added while the payload stays within this.
inline constexpr size_t kMaxTagPayload = 1484;
inline constexpr size_t kTagHeaderSize = 4;

enum class Code : uint8_t { Session = 0x00, Pado = 0x07, Padi = 0x09, Padr = 0x19, Pads = 0x65, Padt = 0xA7 };

enum class Tag : uint16_t {
  EndOfList = 0x0000,
  ServiceName = 0x0101,
  AcName = 0x0102,
  HostUniq = 0x0103,
  AcCookie = 0x0104,
  // Added by a relay agent between us and the concentrator, and echoed unchanged (RFC 2516, A).
  RelaySessionId = 0x0110,
  ServiceNameError = 0x0201,
  AcSystemError = 0x0202,
  GenericError = 0x0203,
};
// The name of an error tag, or null for another tag.
const char* ErrorTagName(Tag tag);

struct TagValue {
  Tag type;
  ByteSpan value;
};

struct Header {
  MacAddress destination{};
  MacAddress source{};
  uint16_t ether_type = kDiscoveryType;
  Code code = Code::Session;
  uint16_t session_id = 0;  // As it stands on the wire: the first byte is the high one.
};

// A discovery frame; a tag is left out when it would take the payload past kMaxTagPayload.
Bytes BuildDiscovery(const Header& header, std::span<const TagValue> tags);

enum class FrameError { TooShort, WrongType, WrongLength, BadTags };
const char* FrameErrorText(FrameError error);

// A received frame's headers and the payload that its length declares; what follows it is padding.
struct Frame {
  Header header;
  ByteSpan payload;
};
std::optional<Frame> ParseFrame(ByteSpan bytes, FrameError* error = nullptr);

// The tags of a discovery payload, up to End-Of-List. Null when one runs past the payload, or an End-Of-List
// has a value.
std::optional<std::vector<TagValue>> ParseTags(ByteSpan payload);

}  // namespace foyer::pppoe
