#include <gtest/gtest.h>

#include "board/pppoe_adapter/session_frames.h"
#include "platform/base/byte_writer.h"

namespace board::pppoe {
namespace {

using foyer::ByteWriter;

const uint8_t kClient[] = {0x52, 0x54, 0x00, 0x12, 0x34, 0x56};
const uint8_t kServer[] = {0x02, 0x00, 0x00, 0x00, 0x00, 0x01};

foyer::VornPppoeData Session() {
  foyer::VornPppoeData session{};
  session.enabled = 1;
  std::copy(std::begin(kClient), std::end(kClient), session.ClientAddress);
  std::copy(std::begin(kServer), std::end(kServer), session.ServerAddress);
  session.ether_type = foyer::VornPppoeData::kEtherType;
  session.version_type = foyer::VornPppoeData::kVersionType;
  session.session_id[0] = 0x12;
  session.session_id[1] = 0x34;
  session.ppp_protocol = foyer::VornPppoeData::kIpProtocol;
  return session;
}

// A TCP segment with one MSS option, and a checksum that holds over the header alone.
Bytes Syn(uint16_t segment_size, uint8_t flags = 0x02) {
  ByteWriter ip;
  ip.U8(0x45).U8(0).BigU16(44).BigU32(0).U8(64).U8(6).BigU16(0).Bytes(std::array<uint8_t, 4>{192, 0, 2, 7});
  ip.Bytes(std::array<uint8_t, 4>{198, 51, 100, 80});
  ip.BigU16(49152).BigU16(80).BigU32(1).BigU32(0).U8(0x60).U8(flags).BigU16(65535).BigU16(0x1234).BigU16(0);
  ip.U8(2).U8(4).BigU16(segment_size);
  return ip.Take();
}

uint32_t WordSum(ByteSpan bytes) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) sum += bytes[i] << 8 | bytes[i + 1];
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return sum;
}

TEST(PppoeAdapter, IpGoesOutInASessionFrameAndComesBackAsEthernet) {
  const Bytes ip = Syn(1400);
  const auto wrapped = WrapIpv4(Session(), ip);
  ASSERT_TRUE(wrapped);
  const Bytes header = ByteWriter()
                           .Bytes(kServer)
                           .Bytes(kClient)
                           .BigU16(0x8864)
                           .U8(0x11)
                           .U8(0)
                           .BigU16(0x1234)
                           .BigU16(static_cast<uint16_t>(ip.size() + 2))
                           .BigU16(0x0021)
                           .Take();
  EXPECT_TRUE(std::equal(header.begin(), header.end(), wrapped->begin()));
  EXPECT_EQ(wrapped->size(), header.size() + ip.size());

  // Coming back, the frame is from the server to the client, with Ethernet padding behind it.
  Bytes reply =
      ByteWriter().Bytes(kClient).Bytes(kServer).Bytes(ByteSpan(*wrapped).subspan(12)).Zeros(6).Take();
  const auto unwrapped = UnwrapIpv4(Session(), reply);
  ASSERT_TRUE(unwrapped);
  EXPECT_EQ(*unwrapped, ByteWriter().Bytes(kClient).Bytes(kServer).BigU16(0x0800).Bytes(ip).Take());

  EXPECT_FALSE(WrapIpv4(Session(), Bytes(kMaxIpPacket + 1, 0x45)));
}

TEST(PppoeAdapter, OnlyTheSessionsIpIsUnwrapped) {
  const Bytes ip = {0x45, 0, 0, 20};
  const auto frame = [&](ByteSpan from, uint16_t session, uint16_t protocol, uint16_t length) {
    return ByteWriter()
        .Bytes(kClient)
        .Bytes(from)
        .BigU16(0x8864)
        .U8(0x11)
        .U8(0)
        .BigU16(session)
        .BigU16(length)
        .BigU16(protocol)
        .Bytes(ip)
        .Take();
  };
  const uint8_t stranger[] = {0x02, 0, 0, 0, 0, 0x66};
  EXPECT_TRUE(UnwrapIpv4(Session(), frame(kServer, 0x1234, 0x0021, 6)));
  EXPECT_FALSE(UnwrapIpv4(Session(), frame(stranger, 0x1234, 0x0021, 6)));
  EXPECT_FALSE(UnwrapIpv4(Session(), frame(kServer, 0x4321, 0x0021, 6)));
  EXPECT_FALSE(UnwrapIpv4(Session(), frame(kServer, 0x1234, 0xC021, 6))) << "link control passes through";
  EXPECT_FALSE(UnwrapIpv4(Session(), frame(kServer, 0x1234, 0x0021, 60))) << "a length past the frame";
  // A compressed protocol field.
  Bytes compressed = frame(kServer, 0x1234, 0x0021, 5);
  compressed.erase(compressed.begin() + 20);
  const auto unwrapped = UnwrapIpv4(Session(), compressed);
  ASSERT_TRUE(unwrapped);
  EXPECT_TRUE(std::equal(ip.begin(), ip.end(), unwrapped->begin() + kEthernetHeaderSize));
}

TEST(PppoeAdapter, EveryArpRequestIsAnsweredWithTheConcentrator) {
  const Bytes request = ByteWriter()
                            .Zeros(6)
                            .Bytes(kClient)
                            .BigU16(0x0806)
                            .BigU16(1)
                            .BigU16(0x0800)
                            .U8(6)
                            .U8(4)
                            .BigU16(1)
                            .Bytes(kClient)
                            .Bytes(std::array<uint8_t, 4>{192, 0, 2, 7})
                            .Zeros(6)
                            .Bytes(std::array<uint8_t, 4>{198, 51, 100, 53})
                            .Take();
  const auto reply = AnswerArp(Session(), request);
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, ByteWriter()
                        .Bytes(kClient)
                        .Bytes(kServer)
                        .BigU16(0x0806)
                        .BigU16(1)
                        .BigU16(0x0800)
                        .U8(6)
                        .U8(4)
                        .BigU16(2)
                        .Bytes(kServer)
                        .Bytes(std::array<uint8_t, 4>{198, 51, 100, 53})
                        .Bytes(kClient)
                        .Bytes(std::array<uint8_t, 4>{192, 0, 2, 7})
                        .Take());
  Bytes answer = request;
  answer[21] = 2;
  EXPECT_FALSE(AnswerArp(Session(), answer)) << "a reply is not answered";
  EXPECT_FALSE(AnswerArp(Session(), ByteSpan(request).first(30))) << "cut short";
}

TEST(PppoeAdapter, ASynOffersNoMoreThanASessionFrameHolds) {
  struct Case {
    uint16_t offered;
    uint8_t flags;
    uint16_t expected;
  };
  for (const Case test :
       {Case{1460, 0x02, 1452}, Case{1460, 0x12, 1452}, Case{1400, 0x02, 1400}, Case{1460, 0x10, 1460}}) {
    Bytes ip = Syn(test.offered, test.flags);
    const uint32_t sum = WordSum(ip);
    ClampSegmentSize(ip);
    EXPECT_EQ(ip[42] << 8 | ip[43], test.expected) << test.offered;
    EXPECT_EQ(WordSum(ip), sum) << "the checksum still holds";
  }
  Bytes cut = Syn(1460);
  cut.resize(30);
  const Bytes kept = cut;
  ClampSegmentSize(cut);
  EXPECT_EQ(cut, kept) << "a packet cut short is left alone";
}

}  // namespace
}  // namespace board::pppoe
