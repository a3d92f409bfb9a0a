#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"
#include "update/net/ppp/ppp_packets.h"
#include "update/net/ppp/pppoe_frames.h"

namespace foyer {
namespace {

using namespace pppoe;

const MacAddress kClient = {0x52, 0x54, 0x00, 0x12, 0x34, 0x56};
const MacAddress kServer = {0x02, 0x00, 0x00, 0x00, 0x00, 0x01};

Bytes Hex(std::string_view text) {
  Bytes bytes;
  for (size_t i = 0; i + 1 < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    i += 2;
  }
  return bytes;
}

TEST(DiscoveryFrame, PadiCarriesTheServiceNameAndALittleEndianHostUniq) {
  const uint8_t uniq[] = {0x01, 0x00, 0x00, 0x00};
  const TagValue tags[] = {{Tag::ServiceName, BytesOfElements(std::string_view("BIOS"))},
                           {Tag::HostUniq, uniq}};
  const Bytes frame = BuildDiscovery({kBroadcast, kClient, kDiscoveryType, Code::Padi, 0}, tags);
  EXPECT_EQ(frame, Hex("ffffffffffff 525400123456 8863 11 09 0000 0010"
                       "0101 0004 42494f53 0103 0004 01000000"));
}

TEST(DiscoveryFrame, LeavesOutATagThatWouldPassTheLimit) {
  const Bytes big(kMaxTagPayload - kTagHeaderSize, 0xAB);
  const Bytes small = {1, 2};
  const TagValue tags[] = {{Tag::AcCookie, big}, {Tag::HostUniq, small}, {Tag::EndOfList, {}}};
  const Bytes frame = BuildDiscovery({kServer, kClient, kDiscoveryType, Code::Padr, 0}, tags);
  const auto parsed = ParseFrame(frame);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->payload.size(), kMaxTagPayload);
  const auto walked = ParseTags(parsed->payload);
  ASSERT_TRUE(walked);
  ASSERT_EQ(walked->size(), 1u);
  EXPECT_EQ((*walked)[0].type, Tag::AcCookie);
}

TEST(DiscoveryFrame, ParsingChecksTheHeaderAndBoundsThePayload) {
  const Bytes good = Hex("525400123456 020000000001 8863 11 07 0000 0004 0000 0000");
  struct Case {
    const char* name;
    Bytes frame;
    std::optional<FrameError> error;
  };
  Bytes padded = good;
  padded.resize(60);
  Bytes wrong_type = good;
  wrong_type[14] = 0x21;
  Bytes too_long = good;
  too_long[19] = 0x05;
  const Case cases[] = {
      {"good", good, std::nullopt},
      {"padded to the Ethernet minimum", padded, std::nullopt},
      {"short", Bytes(good.begin(), good.begin() + 19), FrameError::TooShort},
      {"wrong version", wrong_type, FrameError::WrongType},
      {"length past the frame", too_long, FrameError::WrongLength},
  };
  for (const Case& test : cases) {
    FrameError error{};
    const auto frame = ParseFrame(test.frame, &error);
    EXPECT_EQ(frame.has_value(), !test.error) << test.name;
    if (test.error) EXPECT_EQ(error, *test.error) << test.name;
    if (frame) EXPECT_EQ(frame->payload.size(), 4u) << test.name;
  }
}

TEST(DiscoveryFrame, TagWalk) {
  struct Case {
    const char* name;
    Bytes payload;
    std::optional<size_t> tags;
  };
  const Case cases[] = {
      {"empty", {}, 0},
      {"two tags", Hex("0101 0000 0102 0002 4142"), 2},
      {"stops at End-Of-List", Hex("0101 0000 0000 0000 0102 0002 4142"), 1},
      {"End-Of-List with a value", Hex("0000 0001 00"), std::nullopt},
      {"value past the payload", Hex("0102 0005 4142"), std::nullopt},
      {"half a header", Hex("0102 00"), std::nullopt},
  };
  for (const Case& test : cases) {
    const auto tags = ParseTags(test.payload);
    EXPECT_EQ(tags.has_value(), test.tags.has_value()) << test.name;
    if (tags && test.tags) EXPECT_EQ(tags->size(), *test.tags) << test.name;
  }
}

TEST(SessionPacket, TheLengthFieldMustLieWithinThePayload) {
  struct Case {
    const char* name;
    Bytes payload;
    bool valid;
    size_t data;
  };
  const Case cases[] = {
      {"exact", Hex("c021 01 01 0008 01 04 05d4"), true, 4},
      {"padding behind", Hex("c021 01 01 0004 0000"), true, 0},
      {"longer than the frame", Hex("c021 02 01 0040 0104"), false, 0},
      {"shorter than a header", Hex("c021 02 01 0003 00"), false, 0},
      {"no header", Hex("c021 02"), false, 0},
      {"compressed IP", Hex("21 45 00"), false, 0},
  };
  for (const Case& test : cases) {
    const auto packet = ppp::ParseSessionPacket(test.payload);
    EXPECT_EQ(packet.has_value(), test.valid) << test.name;
    if (packet) EXPECT_EQ(packet->packet.data.size(), test.data) << test.name;
  }
  EXPECT_EQ(ppp::PeekProtocol(Hex("21 45")), ppp::Protocol::Ip);
}

TEST(SessionPacket, BuildsTheSessionHeaderAroundThePacket) {
  const uint8_t options[] = {0x01, 0x04, 0x05, 0xD4};
  const Bytes frame = ppp::BuildSessionFrame({kServer, kClient, 0x1234}, ppp::Protocol::Lcp, 1, 9, options);
  EXPECT_EQ(frame, Hex("020000000001 525400123456 8864 11 00 1234 000a c021 01 09 0008 010405d4"));
}

TEST(SessionPacket, OptionWalkKeepsWhatCameBeforeABadOption) {
  struct Case {
    const char* name;
    Bytes data;
    size_t options;
  };
  const Case cases[] = {
      {"two", Hex("0104 05d4 0506 01020304"), 2},
      {"length below 2", Hex("0104 05d4 0501 00"), 1},
      {"past the end", Hex("0104 05d4 0508 0102"), 1},
      {"a lone byte", Hex("01"), 0},
  };
  for (const Case& test : cases) EXPECT_EQ(ppp::ParseOptions(test.data).size(), test.options) << test.name;
}

}  // namespace
}  // namespace foyer
