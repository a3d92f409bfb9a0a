// What the frame adapter does to frames while a PPPoE session carries the IP traffic.
#pragma once

#include <optional>

#include "platform/base/bytes.h"
#include "platform/protocols/net_pppoe.h"

namespace board::pppoe {

using foyer::Bytes;
using foyer::ByteSpan;
using foyer::MutableByteSpan;

inline constexpr size_t kEthernetHeaderSize = 14;
inline constexpr uint16_t kIpv4Type = 0x0800;
inline constexpr uint16_t kArpType = 0x0806;
// The largest IPv4 packet that a session frame carries within an Ethernet frame.
inline constexpr size_t kMaxIpPacket = 1492;

// An Ethernet frame's type; 0 for a frame too short to have one.
uint16_t EtherType(ByteSpan frame);

// The session frame that carries an IPv4 packet to the concentrator; null when the packet is too big.
std::optional<Bytes> WrapIpv4(const foyer::VornPppoeData& session, ByteSpan ip_packet);
// The IPv4 packet of a session frame from the concentrator, as an Ethernet frame; null for any other frame.
std::optional<Bytes> UnwrapIpv4(const foyer::VornPppoeData& session, ByteSpan frame);
// Every address is behind the concentrator: a reply, from its address, to an ARP request for IPv4.
std::optional<Bytes> AnswerArp(const foyer::VornPppoeData& session, ByteSpan frame);
// Lowers the maximum segment size of a TCP SYN so that the other side's segments fit in a session frame.
void ClampSegmentSize(MutableByteSpan ip_packet);

}  // namespace board::pppoe
