#include "board/pppoe_adapter/session_frames.h"

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace board::pppoe {
namespace {

using foyer::ByteReader;
using foyer::ByteWriter;

constexpr size_t kMacSize = 6;
constexpr size_t kProtocolSize = 2;
constexpr uint8_t kCompressedIp = 0x21;
constexpr uint16_t kEthernetHardware = 1;
constexpr uint8_t kIpv4AddressSize = 4;
enum class ArpOperation : uint16_t { Request = 1, Reply = 2 };

constexpr uint8_t kTcp = 6;
constexpr uint8_t kSynFlag = 0x02;
constexpr size_t kIpProtocolOffset = 9;
constexpr uint8_t kIpHeaderWordsMask = 0x0F;
constexpr size_t kTcpFlagsOffset = 13;
constexpr size_t kTcpChecksumOffset = 16;
constexpr size_t kTcpOptionsOffset = 20;
constexpr uint8_t kEndOfOptions = 0, kNoOperation = 1, kMaxSegmentOption = 2, kMaxSegmentLength = 4;
constexpr size_t kIpAndTcpHeaders = 40;
constexpr uint16_t kMaxSegment = kMaxIpPacket - kIpAndTcpHeaders;

bool Same(ByteSpan a, const uint8_t (&b)[kMacSize]) { return a.size() == kMacSize && foyer::SameBytes(a, b); }

uint16_t BigAt(ByteSpan bytes, size_t offset) {
  return static_cast<uint16_t>(bytes[offset] << 8 | bytes[offset + 1]);
}

void PutBig(MutableByteSpan bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value >> 8);
  bytes[offset + 1] = static_cast<uint8_t>(value);
}

// RFC 1624: the checksum after one 16-bit word changed.
uint16_t AdjustChecksum(uint16_t checksum, uint16_t old_word, uint16_t new_word) {
  uint32_t sum = static_cast<uint16_t>(~checksum) + static_cast<uint16_t>(~old_word) + uint32_t{new_word};
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

}  // namespace

uint16_t EtherType(ByteSpan frame) { return frame.size() < kEthernetHeaderSize ? 0 : BigAt(frame, 12); }

std::optional<Bytes> WrapIpv4(const foyer::VornPppoeData& session, ByteSpan ip_packet) {
  if (ip_packet.size() > kMaxIpPacket) return std::nullopt;
  ByteWriter out;
  out.Bytes(session.ServerAddress).Bytes(session.ClientAddress).BigU16(session.ether_type);
  out.U8(session.version_type).U8(session.code).Bytes(session.session_id);
  out.BigU16(static_cast<uint16_t>(kProtocolSize + ip_packet.size()))
      .BigU16(session.ppp_protocol)
      .Bytes(ip_packet);
  return out.Take();
}

std::optional<Bytes> UnwrapIpv4(const foyer::VornPppoeData& session, ByteSpan frame) {
  ByteReader in(frame);
  const ByteSpan destination = in.Bytes(kMacSize);
  const ByteSpan source = in.Bytes(kMacSize);
  const uint16_t type = in.BigU16();
  const uint8_t version_type = in.U8();
  const uint8_t code = in.U8();
  const ByteSpan session_id = in.Bytes(sizeof(session.session_id));
  const ByteSpan payload = in.Bytes(in.BigU16());
  if (!in.ok() || type != session.ether_type || version_type != session.version_type ||
      code != session.code || !foyer::SameBytes(session_id, session.session_id) ||
      !Same(source, session.ServerAddress) || !Same(destination, session.ClientAddress))
    return std::nullopt;
  ByteReader packet(payload);
  // The peer may leave out the protocol field's high byte once link control allows it.
  if (!payload.empty() && payload[0] == kCompressedIp) {
    packet.Skip(1);
  } else if (packet.BigU16() != session.ppp_protocol) {
    return std::nullopt;
  }
  const ByteSpan ip = packet.Rest();
  if (!packet.ok() || ip.empty()) return std::nullopt;
  ByteWriter out;
  out.Bytes(destination).Bytes(source).BigU16(kIpv4Type).Bytes(ip);
  return out.Take();
}

std::optional<Bytes> AnswerArp(const foyer::VornPppoeData& session, ByteSpan frame) {
  ByteReader in(frame);
  in.Skip(kMacSize);
  const ByteSpan requester = in.Bytes(kMacSize);
  const uint16_t type = in.BigU16();
  const uint16_t hardware = in.BigU16();
  const uint16_t protocol = in.BigU16();
  const uint8_t hardware_size = in.U8();
  const uint8_t protocol_size = in.U8();
  const auto operation = static_cast<ArpOperation>(in.BigU16());
  const ByteSpan sender_mac = in.Bytes(kMacSize);
  const ByteSpan sender_ip = in.Bytes(kIpv4AddressSize);
  in.Skip(kMacSize);
  const ByteSpan target_ip = in.Bytes(kIpv4AddressSize);
  if (!in.ok() || type != kArpType || hardware != kEthernetHardware || protocol != kIpv4Type ||
      hardware_size != kMacSize || protocol_size != kIpv4AddressSize || operation != ArpOperation::Request ||
      !Same(requester, session.ClientAddress))
    return std::nullopt;
  ByteWriter out;
  out.Bytes(requester).Bytes(session.ServerAddress).BigU16(kArpType);
  out.BigU16(kEthernetHardware).BigU16(kIpv4Type).U8(kMacSize).U8(kIpv4AddressSize);
  out.BigU16(foyer::ToUnderlying(ArpOperation::Reply));
  out.Bytes(session.ServerAddress).Bytes(target_ip).Bytes(sender_mac).Bytes(sender_ip);
  return out.Take();
}

void ClampSegmentSize(MutableByteSpan ip) {
  if (ip.size() < kIpAndTcpHeaders || ip[kIpProtocolOffset] != kTcp) return;
  const size_t ip_header = (ip[0] & kIpHeaderWordsMask) * 4u;
  if (ip_header + kTcpOptionsOffset > ip.size()) return;
  MutableByteSpan tcp = ip.subspan(ip_header);
  if (!(tcp[kTcpFlagsOffset] & kSynFlag)) return;
  const size_t tcp_header = std::min<size_t>((tcp[12] >> 4) * 4u, tcp.size());
  for (size_t at = kTcpOptionsOffset; at < tcp_header;) {
    const uint8_t kind = tcp[at];
    if (kind == kEndOfOptions) return;
    if (kind == kNoOperation) {
      ++at;
      continue;
    }
    if (at + 1 >= tcp_header || tcp[at + 1] < 2 || at + tcp[at + 1] > tcp_header) return;
    if (kind == kMaxSegmentOption && tcp[at + 1] == kMaxSegmentLength) {
      const uint16_t offered = BigAt(tcp, at + 2);
      if (offered <= kMaxSegment) return;
      // The checksum is adjusted by whole words; a value at an odd offset would straddle two.
      if ((at & 1) != 0) return;
      PutBig(tcp, at + 2, kMaxSegment);
      PutBig(tcp, kTcpChecksumOffset, AdjustChecksum(BigAt(tcp, kTcpChecksumOffset), offered, kMaxSegment));
      return;
    }
    at += tcp[at + 1];
  }
}

}  // namespace board::pppoe
