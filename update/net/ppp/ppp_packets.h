// PPP packets and their options, as they ride in PPPoE session frames.
#pragma once

#include <optional>
#include <vector>

#include "update/net/ppp/pppoe_frames.h"

namespace foyer::ppp {

enum class Protocol : uint16_t { Ip = 0x0021, Ipcp = 0x8021, Lcp = 0xC021, Pap = 0xC023, Chap = 0xC223 };
// The protocols that this side speaks or hands on.
constexpr bool IsKnown(Protocol protocol) {
  return protocol == Protocol::Ip || protocol == Protocol::Ipcp || protocol == Protocol::Lcp ||
         protocol == Protocol::Pap || protocol == Protocol::Chap;
}

// Codes of LCP and IPCP; PAP and CHAP use the first four numbers in their own ways.
enum class Code : uint8_t {
  ConfigureRequest = 1,
  ConfigureAck = 2,
  ConfigureNak = 3,
  ConfigureReject = 4,
  TerminateRequest = 5,
  TerminateAck = 6,
  CodeReject = 7,
  ProtocolReject = 8,
  EchoRequest = 9,
  EchoReply = 10,
  DiscardRequest = 11,
};

inline constexpr size_t kPacketHeaderSize = 4;          // Code, identifier, length.
inline constexpr size_t kSessionPacketOffset = 22;      // Ethernet, PPPoE and the protocol field.
inline constexpr uint8_t kCompressedIpProtocol = 0x21;  // A protocol field cut to its low byte.

struct Packet {
  uint8_t code;
  uint8_t identifier;
  ByteSpan data;   // After the header, as far as the length field says.
  ByteSpan whole;  // From the code on.
};

// A received session frame's PPP content. Null when the PPP length field is below the header or runs past
// the PPPoE payload: such a packet is dropped, never answered.
struct SessionPacket {
  Protocol protocol;
  Packet packet;
};
std::optional<SessionPacket> ParseSessionPacket(ByteSpan ppp_payload);
// The protocol of a PPPoE payload, even one that holds no valid packet.
std::optional<Protocol> PeekProtocol(ByteSpan ppp_payload);

// A session frame carrying one PPP packet.
struct SessionAddressing {
  pppoe::MacAddress server{};
  pppoe::MacAddress client{};
  uint16_t session_id = 0;
};
Bytes BuildSessionFrame(const SessionAddressing& addressing, Protocol protocol, uint8_t code,
                        uint8_t identifier, ByteSpan data);
// A frame whose payload is already a whole PPP packet, or anything else for that protocol.
Bytes BuildSessionPayload(const SessionAddressing& addressing, uint16_t protocol, ByteSpan payload);

// Configuration options (type, length, value). The walk stops at an option whose length is below 2 or runs
// past the data; the options before it count.
struct Option {
  uint8_t type;
  ByteSpan value;
  ByteSpan whole;
};
std::vector<Option> ParseOptions(ByteSpan data);
void AppendOption(Bytes& out, uint8_t type, ByteSpan value);

inline constexpr size_t kOptionHeaderSize = 2;

}  // namespace foyer::ppp
