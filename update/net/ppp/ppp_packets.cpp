#include "update/net/ppp/ppp_packets.h"

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace foyer::ppp {

std::optional<Protocol> PeekProtocol(ByteSpan ppp_payload) {
  if (ppp_payload.empty()) return std::nullopt;
  if (ppp_payload[0] == kCompressedIpProtocol) return Protocol::Ip;
  ByteReader in(ppp_payload);
  const uint16_t protocol = in.BigU16();
  if (!in.ok()) return std::nullopt;
  return static_cast<Protocol>(protocol);
}

std::optional<SessionPacket> ParseSessionPacket(ByteSpan ppp_payload) {
  const auto protocol = PeekProtocol(ppp_payload);
  if (!protocol || ppp_payload[0] == kCompressedIpProtocol) return std::nullopt;
  ByteReader in(ppp_payload.subspan(sizeof(uint16_t)));
  const ByteSpan rest = ppp_payload.subspan(sizeof(uint16_t));
  Packet packet{};
  packet.code = in.U8();
  packet.identifier = in.U8();
  const uint16_t length = in.BigU16();
  if (!in.ok() || length < kPacketHeaderSize || length > rest.size()) return std::nullopt;
  packet.data = in.Bytes(length - kPacketHeaderSize);
  packet.whole = rest.first(length);
  return SessionPacket{*protocol, packet};
}

Bytes BuildSessionPayload(const SessionAddressing& addressing, uint16_t protocol, ByteSpan payload) {
  ByteWriter out;
  out.Bytes(addressing.server).Bytes(addressing.client);
  out.BigU16(pppoe::kSessionType).U8(pppoe::kVersionType).U8(ToUnderlying(pppoe::Code::Session));
  out.BigU16(addressing.session_id).BigU16(static_cast<uint16_t>(sizeof(protocol) + payload.size()));
  out.BigU16(protocol).Bytes(payload);
  return out.Take();
}

Bytes BuildSessionFrame(const SessionAddressing& addressing, Protocol protocol, uint8_t code,
                        uint8_t identifier, ByteSpan data) {
  ByteWriter packet;
  packet.U8(code).U8(identifier).BigU16(static_cast<uint16_t>(kPacketHeaderSize + data.size())).Bytes(data);
  return BuildSessionPayload(addressing, ToUnderlying(protocol), packet.span());
}

std::vector<Option> ParseOptions(ByteSpan data) {
  std::vector<Option> options;
  ByteReader in(data);
  while (in.remaining() >= kOptionHeaderSize) {
    const size_t start = in.position();
    const uint8_t type = in.U8();
    const uint8_t length = in.U8();
    if (length < kOptionHeaderSize) break;
    const ByteSpan value = in.Bytes(length - kOptionHeaderSize);
    if (!in.ok()) break;
    options.push_back({type, value, data.subspan(start, length)});
  }
  return options;
}

void AppendOption(Bytes& out, uint8_t type, ByteSpan value) {
  out.push_back(type);
  out.push_back(static_cast<uint8_t>(kOptionHeaderSize + value.size()));
  out.insert(out.end(), value.begin(), value.end());
}

}  // namespace foyer::ppp
