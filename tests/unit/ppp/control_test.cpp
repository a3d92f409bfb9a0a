/*
 * Tests the PPP state machines without a link beneath them. Packets go in through Receive, ticks
 * through OnTick, and whatever the control sends is taken apart and collected in sent_. Many tests
 * set a state or phase by hand to start in the middle of a negotiation, then call CheckOutput,
 * which sends what is due. Since an answer must carry the identifier of the last request, tests
 * read it from sent_ before they reply.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "tests/support/firmware/firmware.h"
#include "update/net/ppp/ppp_control.h"

namespace foyer::ppp {
namespace {

constexpr uint32_t kMagic = 0x11223344;
// A constant in place of a random source makes the magic number in requests and replies
// predictable.
uint32_t FixedRandom() { return kMagic; }

// A sent packet without its length field, which has already been used to cut the data.
struct SentPacket {
  Protocol protocol;
  uint8_t code;
  uint8_t identifier;
  Bytes data;
};

class ControlTest : public testing::Test {
 protected:
  ControlTest() { Reset(); }

  // Replaces the control with a fresh one but leaves sent_ alone. Tests that count packets from a
  // new start have to clear it themselves, and one test relies on the old packets staying.
  void Reset() {
    control_.emplace(
        Account{"user", "secret"}, PppControl::Settings{},
        [this](Protocol protocol, ByteSpan packet) {
          ByteReader in(packet);
          // The order of evaluation inside braces is left to right, so the code is read before the
          // identifier.
          SentPacket sent{protocol, in.U8(), in.U8(), {}};
          const uint16_t length = in.BigU16();
          // The length in a packet includes its header of four bytes: code, identifier and the
          // length itself.
          sent.data = ToBytes(in.Bytes(length - kPacketHeaderSize));
          sent_.push_back(std::move(sent));
          return Status::Success;
        },
        FixedRandom);
  }

  // Hands the control a packet, as the session frame's PPPoE payload.
  void Receive(Protocol protocol, Code code, uint8_t identifier, const Bytes& data) {
    Receive(ByteWriter()
                .BigU16(ToUnderlying(protocol))
                .U8(ToUnderlying(code))
                .U8(identifier)
                .BigU16(static_cast<uint16_t>(kPacketHeaderSize + data.size()))
                .Bytes(data)
                .Take());
  }
  // Takes a raw payload that starts with the protocol number, for packets that the other overload
  // cannot form, such as one with a wrong length.
  void Receive(const Bytes& payload) { control_->Receive(payload); }

  std::optional<PppControl> control_;
  std::vector<SentPacket> sent_;
};

// Joins options into the data of one packet, with nothing between them, as each carries its own
// length.
Bytes Options(std::initializer_list<Bytes> options) {
  Bytes all;
  for (const Bytes& option : options) all.insert(all.end(), option.begin(), option.end());
  return all;
}
// Type, length including these two bytes, then the value: 0x05D4 is an MRU of 1492.
const Bytes kMru = {1, 4, 0x05, 0xD4};
const Bytes kPap = {3, 4, 0xC0, 0x23};
const Bytes kChap = {3, 5, 0xC2, 0x23, 5};
// Well formed, but it names neither PAP nor CHAP.
const Bytes kOtherAuthentication = {3, 4, 0xC0, 0x27};
const Bytes kTheirMagic = {5, 6, 0xCA, 0xFE, 0xBA, 0xBE};
// As our request writes it: least significant byte first.
const Bytes kOurMagic = {5, 6, 0x44, 0x33, 0x22, 0x11};
// A type that the control does not know, with one byte of value.
const Bytes kUnknown = {13, 3, 6};

TEST_F(ControlTest, TheLinkControlRequestCheck) {
  struct Case {
    const char* name;
    Bytes options;
    Code answer;
    Bytes answered;
    Authentication authentication;
  };
  // An acceptable request is returned whole in an Ack, while a Nak or Reject carries only the
  // options at fault. In the loop-back case the Nak goes before the Reject: the unknown option is
  // not mentioned, and the suggested number, 11 22 33 44, differs from the 44 33 22 11 that came
  // in.
  const Case cases[] = {
      {"PAP", Options({kMru, kPap, kTheirMagic}), Code::ConfigureAck, Options({kMru, kPap, kTheirMagic}),
       Authentication::Pap},
      {"CHAP", Options({kMru, kChap, kTheirMagic}), Code::ConfigureAck, Options({kMru, kChap, kTheirMagic}),
       Authentication::Chap},
      {"another protocol", Options({kOtherAuthentication}), Code::ConfigureNak, Options({kPap}),
       Authentication::None},
      // CHAP with another algorithm than MD5 (here MS-CHAPv2), or with none, is naked with MD5.
      {"CHAP with MS-CHAPv2", Options({kMru, {3, 5, 0xC2, 0x23, 0x81}, kTheirMagic}), Code::ConfigureNak,
       Options({kChap}), Authentication::None},
      {"CHAP without its algorithm", Options({{3, 4, 0xC2, 0x23}}), Code::ConfigureNak, Options({kChap}),
       Authentication::None},
      {"a loop-back and an unknown option", Options({kUnknown, kOurMagic}), Code::ConfigureNak,
       Options({{5, 6, 0x11, 0x22, 0x33, 0x44}}), Authentication::None},
      {"an unknown option", Options({kMru, kUnknown}), Code::ConfigureReject, Options({kUnknown}),
       Authentication::None},
      {"nothing", {}, Code::ConfigureAck, {}, Authentication::None},
  };
  for (const Case& test : cases) {
    Reset();
    control_->BeginLinkControl();
    control_->CheckOutput(OutputKind::LinkControl);
    // Drops the control's own request, so that the one packet counted below is the answer.
    sent_.clear();
    Receive(Protocol::Lcp, Code::ConfigureRequest, 42, test.options);
    ASSERT_EQ(sent_.size(), 1u) << test.name;
    EXPECT_EQ(sent_[0].code, ToUnderlying(test.answer)) << test.name;
    EXPECT_EQ(sent_[0].identifier, 42) << test.name;
    EXPECT_EQ(sent_[0].data, test.answered) << test.name;
    // The method is taken over only from a request that was acknowledged; a refused one leaves it
    // at None.
    EXPECT_EQ(control_->authentication, test.authentication) << test.name;
    // Only an Ack moves the state on. After a Nak or Reject the peer has to ask again.
    EXPECT_EQ(control_->lcp_state, test.answer == Code::ConfigureAck ? State::AckSent : State::RequestSent);
  }
}

TEST_F(ControlTest, EitherOrderOfAcksOpensTheLink) {
  // The link opens when our request has been acknowledged and the peer's has been acknowledged by
  // us. Whichever comes first leads to a state of its own, AckReceived or AckSent, and the other
  // completes it.
  for (const bool ack_first : {true, false}) {
    Reset();
    control_->BeginLinkControl();
    control_->CheckOutput(OutputKind::LinkControl);
    // An Ack counts only with this identifier.
    const uint8_t ours = sent_.back().identifier;
    const auto ack = [&] { Receive(Protocol::Lcp, Code::ConfigureAck, ours, Options({kMru, kOurMagic})); };
    const auto request = [&] {
      Receive(Protocol::Lcp, Code::ConfigureRequest, 9, Options({kMru, kTheirMagic}));
    };
    if (ack_first) {
      ack();
      EXPECT_EQ(control_->lcp_state, State::AckReceived);
      request();
    } else {
      request();
      EXPECT_EQ(control_->lcp_state, State::AckSent);
      ack();
    }
    EXPECT_EQ(control_->lcp_state, State::Opened);
  }
}

TEST_F(ControlTest, TheRequestCarriesTheMruAndAFreshMagicNumber) {
  // Setting the flag is enough: the next CheckOutput sends the first request, without
  // BeginLinkControl.
  control_->start = true;
  EXPECT_EQ(control_->CheckOutput(OutputKind::LinkControl), Status::Success);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].code, ToUnderlying(Code::ConfigureRequest));
  EXPECT_EQ(sent_[0].data, Options({kMru, {5, 6, 0x44, 0x33, 0x22, 0x11}}));
}

// What the peer refuses is not asked for again; an MRU that it suggests is taken.
TEST_F(ControlTest, TheNextRequestFollowsThePeersNakAndReject) {
  const Bytes magic = {5, 6, 0x44, 0x33, 0x22, 0x11};
  control_->BeginLinkControl();
  control_->CheckOutput(OutputKind::LinkControl);
  // Suggests an MRU of 0x0578 = 1400, which the next request has to take up.
  Receive(Protocol::Lcp, Code::ConfigureNak, sent_.back().identifier, {1, 4, 0x05, 0x78});
  EXPECT_EQ(sent_.back().data, Options({{1, 4, 0x05, 0x78}, magic}));
  // Refuses the MRU altogether, so only the magic number is left to ask for.
  Receive(Protocol::Lcp, Code::ConfigureReject, sent_.back().identifier, {1, 4, 0x05, 0x78});
  EXPECT_EQ(sent_.back().data, magic);
  Receive(Protocol::Lcp, Code::ConfigureReject, sent_.back().identifier, magic);
  EXPECT_EQ(sent_.back().code, ToUnderlying(Code::ConfigureRequest));
  // With both options refused, the request still goes out, empty, because the peer must
  // acknowledge something before the link can open.
  EXPECT_TRUE(sent_.back().data.empty());
  Receive(Protocol::Lcp, Code::ConfigureAck, sent_.back().identifier, {});
  EXPECT_EQ(control_->lcp_state, State::AckReceived);
}

TEST_F(ControlTest, AnUnansweredPapRequestIsRepeated) {
  // Skips link control by setting its result directly; the PAP request goes out only in its own
  // phase.
  control_->lcp_state = State::Opened;
  control_->phase = Phase::Pap;
  control_->CheckOutput(OutputKind::Later);
  // Six ticks are one restart interval, so exactly one repetition is due.
  for (int tick = 0; tick < 6; ++tick) control_->OnTick();
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_EQ(sent_[1].protocol, Protocol::Pap);
  // A new identifier tells an answer to the repetition from a late one to the first request.
  EXPECT_NE(sent_[1].identifier, sent_[0].identifier);
  // Code 2 is the PAP Ack, and its single data byte is the length of an empty message. After it,
  // ten more intervals pass without another request.
  Receive(Protocol::Pap, Code{2}, sent_[1].identifier, {0});
  for (int tick = 0; tick < 60; ++tick) control_->OnTick();
  EXPECT_EQ(sent_.size(), 2u);
  EXPECT_TRUE(control_->authenticated);
}

TEST_F(ControlTest, EndingTheLinkFromOpened) {
  control_->lcp_state = State::Opened;
  // The data is the header of the refused packet, with 0x0E as its code. A peer that refuses a
  // code makes the control end the link with a request of its own.
  Receive(Protocol::Lcp, Code::CodeReject, 3, {0x0E, 1, 0, 4});
  EXPECT_EQ(control_->lcp_state, State::Stopping);
  EXPECT_EQ(sent_.back().code, ToUnderlying(Code::TerminateRequest));

  // Set back by hand, as the first half left the link stopping.
  control_->lcp_state = State::Opened;
  Receive(Protocol::Lcp, Code::TerminateRequest, 4, {});
  EXPECT_EQ(control_->lcp_state, State::Stopping);
  EXPECT_EQ(sent_.back().code, ToUnderlying(Code::TerminateAck));
  // The Ack has to repeat the identifier of the request that it answers.
  EXPECT_EQ(sent_.back().identifier, 4);
}

TEST_F(ControlTest, AnUnknownProtocolIsRejectedWithItsNumberOnceTheLinkIsOpen) {
  // An IPv6 datagram: nothing in it reads as a PPP packet header.
  const Bytes ipv6 = {0x00, 0x57, 0x60, 0x00, 0x00, 0x00, 0x00, 0x08, 0x3A, 0xFF};
  Receive(ipv6);
  EXPECT_TRUE(sent_.empty()) << "before the link is open, such a frame is dropped";

  control_->lcp_state = State::Opened;
  // Sent twice in order to compare the identifiers of the two rejects.
  Receive(ipv6);
  Receive(ipv6);
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_EQ(sent_[0].protocol, Protocol::Lcp);
  EXPECT_EQ(sent_[0].code, ToUnderlying(Code::ProtocolReject));
  EXPECT_EQ(sent_[0].data, Bytes(ipv6.begin(), ipv6.end())) << "the number, then all that followed it";
  EXPECT_NE(sent_[0].identifier, sent_[1].identifier) << "each reject has an identifier of its own";

  // What is rejected is cut short where the reject would outgrow the largest packet that the peer takes.
  struct Case {
    const char* name;
    std::optional<uint16_t> peer_mru;
    size_t packet;
  };
  // The limit is the smaller of the peer's MRU and kMaxSessionMru, and the header counts towards
  // it: for 300, at most 296 bytes of data are returned.
  const Case cases[] = {{"no MRU named", std::nullopt, kMaxSessionMru},
                        {"a smaller one", 300, 300},
                        {"a larger one than the session carries", 1500, kMaxSessionMru}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Reset();
    // Reset keeps the packets of the previous case.
    sent_.clear();
    // Our half is taken as done, so that acknowledging the peer's request below opens the link at
    // once.
    control_->lcp_state = State::AckReceived;
    Bytes options = kTheirMagic;
    // The MRU is written high byte first: 300 becomes 01 2C. Without one the peer has named no
    // limit.
    if (test.peer_mru)
      options =
          Options({{1, 4, static_cast<uint8_t>(*test.peer_mru >> 8), static_cast<uint8_t>(*test.peer_mru)},
                   kTheirMagic});
    Receive(Protocol::Lcp, Code::ConfigureRequest, 1, options);
    ASSERT_EQ(control_->lcp_state, State::Opened);
    Bytes huge = {0x00, 0x57};
    // The 2000 bytes exceed the limit in each of the cases, so the reject has to be cut each time.
    huge.resize(2000, 0xA5);
    Receive(huge);
    ASSERT_EQ(sent_.back().code, ToUnderlying(Code::ProtocolReject));
    EXPECT_EQ(sent_.back().data.size() + kPacketHeaderSize, test.packet);
  }
}

TEST_F(ControlTest, APeersProtocolRejectIsTakenNotRejected) {
  control_->lcp_state = State::Opened;
  control_->ipcp_state = State::RequestSent;
  // Refuses protocol 0x8057, which the control does not run, so nothing changes.
  Receive(Protocol::Lcp, Code::ProtocolReject, 3, {0x80, 0x57, 1, 1, 0, 4});
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(control_->ipcp_state, State::RequestSent);
  // This one refuses 0x8021, which is IPCP. Waiting for it to open would be pointless, so it is
  // marked as failed while link control stays open. Neither reject is answered, or two peers could
  // go on refusing each other's packets.
  Receive(Protocol::Lcp, Code::ProtocolReject, 4, {0x80, 0x21, 1, 1, 0, 4});
  EXPECT_TRUE(sent_.empty());
  EXPECT_TRUE(HasFailed(control_->ipcp_state)) << "IPCP will never open";
  EXPECT_EQ(control_->lcp_state, State::Opened);
}

TEST_F(ControlTest, APacketLongerThanItsFrameIsNeverAnswered) {
  control_->lcp_state = State::Opened;
  // The first three codes get an answer when well formed, as other tests show; the last is not an
  // LCP code that the tests otherwise use.
  for (const Code code : {Code::ConfigureRequest, Code::EchoRequest, Code::TerminateRequest, Code{0x20}}) {
    // The header claims 200 bytes, but only its own four and the eight added below are there.
    // Answering would mean reading beyond the frame.
    Bytes payload =
        ByteWriter().BigU16(ToUnderlying(Protocol::Lcp)).U8(ToUnderlying(code)).U8(1).BigU16(200).Take();
    payload.resize(payload.size() + 8);
    Receive(payload);
  }
  EXPECT_TRUE(sent_.empty());
}

TEST_F(ControlTest, EchoRequestsAreAnsweredWithOurMagicNumber) {
  control_->lcp_state = State::Opened;
  Receive(Protocol::Lcp, Code::EchoRequest, 8, {0xCA, 0xFE, 0xBA, 0xBE, 'h', 'i'});
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].code, ToUnderlying(Code::EchoReply));
  // The first four bytes are replaced by our own number, least significant byte first, and the
  // rest comes back unchanged. No request was sent here, so it is the number drawn at set-up.
  EXPECT_EQ(sent_[0].data, (Bytes{0x44, 0x33, 0x22, 0x11, 'h', 'i'}));
}

// Each request draws a magic number of its own: the loop-back checks compare with the one last sent, and the
// Echo-Replies carry the one that the peer acknowledged, not the one drawn at set-up.
uint32_t gNextMagic;
// Returns the current value and then moves on, so each draw can be told from the one before.
uint32_t CountingRandom() { return gNextMagic++; }

TEST_F(ControlTest, TheAcknowledgedMagicNumberIsTheLinksOwn) {
  // Set before the control is built, because its constructor already draws the first number,
  // 0x35FD1EF0.
  gNextMagic = 0x35FD1EF0;
  // Built here and not through Reset, as it needs the counting source.
  control_.emplace(
      Account{"user", "secret"}, PppControl::Settings{},
      [this](Protocol protocol, ByteSpan packet) {
        ByteReader in(packet);
        SentPacket sent{protocol, in.U8(), in.U8(), {}};
        sent.data = ToBytes(in.Bytes(in.BigU16() - kPacketHeaderSize));
        sent_.push_back(std::move(sent));
        return Status::Success;
      },
      CountingRandom);
  control_->BeginLinkControl();
  control_->CheckOutput(OutputKind::LinkControl);  // Carries 0x35FD1EF1.
  const auto magic_option = [](uint32_t value) { return Options({{5, 6}, ByteWriter().U32(value).Take()}); };
  // Returns a copy, so the value stays valid when a later packet makes sent_ grow.
  const auto last = [&] { return sent_.back(); };
  // A Nak carrying the set-up value or an older request's is no loop-back: the request goes out again.
  Receive(Protocol::Lcp, Code::ConfigureNak, last().identifier, magic_option(0x35FD1EF0));
  EXPECT_EQ(last().code, ToUnderlying(Code::ConfigureRequest));
  // The refused request had 0x35FD1EF1, so this one has the next number.
  EXPECT_EQ(last().data, Options({kMru, magic_option(0x35FD1EF2)}));
  Receive(Protocol::Lcp, Code::ConfigureNak, last().identifier, magic_option(0x35FD1EF1));
  EXPECT_EQ(last().code, ToUnderlying(Code::ConfigureRequest));
  // One carrying the magic number just sent is, and so is the peer's request carrying it.
  Receive(Protocol::Lcp, Code::ConfigureNak, last().identifier, magic_option(0x35FD1EF3));
  EXPECT_EQ(last().code, ToUnderlying(Code::ConfigureNak));
  Receive(Protocol::Lcp, Code::ConfigureRequest, 9, Options({kMru, magic_option(0x35FD1EF3)}));
  EXPECT_EQ(last().code, ToUnderlying(Code::ConfigureNak));
  Receive(Protocol::Lcp, Code::ConfigureRequest, 10, Options({kMru, kTheirMagic}));
  EXPECT_EQ(last().code, ToUnderlying(Code::ConfigureAck));

  // The packets sent so far are three requests, two Naks and an Ack, so the fourth from the end is
  // the third request. None followed it, so its identifier is still the one awaited.
  const uint8_t awaited = sent_[sent_.size() - 4].identifier;  // The request with 0x35FD1EF3.
  Receive(Protocol::Lcp, Code::ConfigureAck, awaited, Options({kMru, magic_option(0x35FD1EF3)}));
  ASSERT_EQ(control_->lcp_state, State::Opened);
  Receive(Protocol::Lcp, Code::EchoRequest, 11, {0xCA, 0xFE, 0xBA, 0xBE, 'h', 'i'});
  EXPECT_EQ(last().code, ToUnderlying(Code::EchoReply));
  EXPECT_EQ(last().data, Options({ByteWriter().U32(0x35FD1EF3).Take(), {'h', 'i'}}));
}

TEST_F(ControlTest, WithoutANegotiatedMagicNumberEchoRepliesCarryZero) {
  control_->BeginLinkControl();
  control_->CheckOutput(OutputKind::LinkControl);
  // The peer refuses the magic number as our request wrote it, and the next request asks for the
  // MRU alone.
  Receive(Protocol::Lcp, Code::ConfigureReject, sent_.back().identifier, kOurMagic);
  ASSERT_EQ(sent_.back().data, kMru);
  Receive(Protocol::Lcp, Code::ConfigureAck, sent_.back().identifier, kMru);
  Receive(Protocol::Lcp, Code::ConfigureRequest, 9, kMru);
  ASSERT_EQ(control_->lcp_state, State::Opened);
  Receive(Protocol::Lcp, Code::EchoRequest, 8, {0xCA, 0xFE, 0xBA, 0xBE});
  EXPECT_EQ(sent_.back().code, ToUnderlying(Code::EchoReply));
  // The reply still has the four bytes of the field, because the data of an echo begins after
  // them.
  EXPECT_EQ(sent_.back().data, (Bytes{0, 0, 0, 0}));
}

TEST_F(ControlTest, TheRequestIdentifierRunsOnAcrossLinks) {
  control_->start = true;
  control_->CheckOutput(OutputKind::LinkControl);
  Reset();
  control_->start = true;
  control_->CheckOutput(OutputKind::LinkControl);
  ASSERT_EQ(sent_.size(), 2u);
  // The new control goes on from the number of the old one, and so a late answer meant for the
  // previous link does not match the first request of the next.
  EXPECT_EQ(sent_[1].identifier, sent_[0].identifier + 1);
}

TEST_F(ControlTest, ChapAnswersTheChallengeOnceTheLinkIsOpen) {
  // A challenge is the size of its value, the value, and then the name of the sender, here just
  // 'a'.
  Bytes challenge = {16};
  for (uint8_t i = 0; i < 16; ++i) challenge.push_back(i);
  challenge.push_back('a');
  // Code 1 is the Challenge and code 2 the Response, which repeats the challenge's identifier.
  Receive(Protocol::Chap, Code{1}, 7, challenge);
  EXPECT_TRUE(sent_.empty()) << "before link control is open";

  control_->lcp_state = State::Opened;
  Receive(Protocol::Chap, Code{1}, 7, challenge);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].protocol, Protocol::Chap);
  EXPECT_EQ(sent_[0].code, 2);
  EXPECT_EQ(sent_[0].identifier, 7);
  // The size of the digest, its 16 bytes, and then the account name, which has no length byte
  // because it runs to the end of the packet. The digest is MD5 over the identifier 7, the
  // password and the challenge value.
  const Bytes expected = {16,   0x82, 0x16, 0x43, 0x66, 0x5b, 0x43, 0x03, 0x59, 0xe5, 0x2a,
                          0xc5, 0x24, 0xd2, 0x9c, 0x8f, 0x95, 'u',  's',  'e',  'r'};
  EXPECT_EQ(sent_[0].data, expected);

  sent_.clear();
  // Claims 40 bytes of value where only 17 follow.
  challenge[0] = 40;
  Receive(Protocol::Chap, Code{1}, 8, challenge);
  EXPECT_TRUE(sent_.empty()) << "a value that runs past the packet";
}

TEST_F(ControlTest, IpcpTakesTheAddressFromANakAndAsksForLessAfterAReject) {
  control_->lcp_state = State::Opened;
  control_->ipcp_state = State::RequestSent;
  control_->CheckOutput(OutputKind::Later);
  EXPECT_EQ(control_->phase, Phase::Lcp) << "IPCP goes out only in its phase";
  control_->phase = Phase::Ipcp;
  control_->CheckOutput(OutputKind::Later);
  ASSERT_EQ(sent_.back().protocol, Protocol::Ipcp);
  // Three options of six bytes each: the address and two DNS servers, types 3, 129 and 131.
  EXPECT_EQ(sent_.back().data.size(), 18u);

  Receive(Protocol::Ipcp, Code::ConfigureReject, sent_.back().identifier,
          {129, 6, 0, 0, 0, 0, 131, 6, 0, 0, 0, 0});
  EXPECT_EQ(sent_.back().data, (Bytes{3, 6, 0, 0, 0, 0})) << "asked again, for the address alone";

  Receive(Protocol::Ipcp, Code::ConfigureNak, sent_.back().identifier, {3, 6, 192, 0, 2, 7});
  // The suggested address is taken over into the next request, which the peer can then
  // acknowledge.
  EXPECT_EQ(sent_.back().data, (Bytes{3, 6, 192, 0, 2, 7}));
  Receive(Protocol::Ipcp, Code::ConfigureAck, sent_.back().identifier, {3, 6, 192, 0, 2, 7});
  EXPECT_EQ(control_->ipcp_state, State::AckReceived);
  // The peer names its own address and also a DNS server. The server is taken from this request,
  // although our own request for one was refused.
  Receive(Protocol::Ipcp, Code::ConfigureRequest, 50, {3, 6, 192, 0, 2, 1, 129, 6, 198, 51, 100, 53});
  EXPECT_EQ(control_->ipcp_state, State::Opened);
  EXPECT_EQ(control_->primary_dns, (Ipv4{198, 51, 100, 53}));
}

// The requests that pppd makes by default: compression, which is rejected, then its own address.
TEST_F(ControlTest, ThePeersAddressIsNeverTakenForOurs) {
  control_->lcp_state = State::Opened;
  control_->ipcp_state = State::RequestSent;
  const Bytes compression = {2, 6, 0x00, 0x2D, 0x0F, 0x01};
  const Bytes peer = {3, 6, 192, 0, 2, 1};
  Receive(Protocol::Ipcp, Code::ConfigureRequest, 1, Options({compression, peer}));
  EXPECT_EQ(sent_.back().code, ToUnderlying(Code::ConfigureReject));
  // Only the refused option is returned; the address beside it is not mentioned and has to be
  // asked for again.
  EXPECT_EQ(sent_.back().data, compression);
  // Acknowledging this address records it as the peer's. It must not reach our own request, which
  // is why that one is checked below for still asking with zeros.
  Receive(Protocol::Ipcp, Code::ConfigureRequest, 2, peer);
  EXPECT_EQ(sent_.back().code, ToUnderlying(Code::ConfigureAck));
  EXPECT_EQ(control_->ipcp_state, State::AckSent);
  EXPECT_EQ(control_->peer_address, (Ipv4{192, 0, 2, 1}));

  control_->phase = Phase::Ipcp;
  control_->CheckOutput(OutputKind::Later);
  EXPECT_EQ(Bytes(sent_.back().data.begin(), sent_.back().data.begin() + 6), (Bytes{3, 6, 0, 0, 0, 0}))
      << "our request asks for an address";
  Receive(Protocol::Ipcp, Code::ConfigureNak, sent_.back().identifier, {3, 6, 192, 0, 2, 7});
  // The Ack completes the exchange, since the peer's request was acknowledged before ours went
  // out.
  Receive(Protocol::Ipcp, Code::ConfigureAck, sent_.back().identifier, sent_.back().data);
  EXPECT_EQ(control_->ipcp_state, State::Opened);
  EXPECT_EQ(control_->local_address, (Ipv4{192, 0, 2, 7}));
}

// A request that gets no answer goes out again every six ticks, ten times in all; an answer ends the resends.
TEST_F(ControlTest, ConfigureRequestsAreSentAgainOnTheRestartTimer) {
  // Counts by protocol, as LCP and IPCP packets end up in the same list.
  const auto requests = [&](Protocol protocol) {
    return std::count_if(sent_.begin(), sent_.end(), [&](const SentPacket& packet) {
      return packet.protocol == protocol && packet.code == ToUnderlying(Code::ConfigureRequest);
    });
  };
  control_->BeginLinkControl();
  control_->CheckOutput(OutputKind::LinkControl);
  for (int tick = 0; tick < 5; ++tick) control_->OnTick();
  EXPECT_EQ(requests(Protocol::Lcp), 1);
  control_->OnTick();
  EXPECT_EQ(requests(Protocol::Lcp), 2);
  // Two requests are out after the first interval, and eight more intervals bring the total to
  // ten.
  for (int tick = 0; tick < 6 * 8; ++tick) control_->OnTick();
  EXPECT_EQ(requests(Protocol::Lcp), 10);
  EXPECT_EQ(control_->lcp_state, State::RequestSent);
  // The interval after the tenth request sends nothing and only ends the attempt, 60 ticks after
  // the first.
  for (int tick = 0; tick < 6; ++tick) control_->OnTick();
  EXPECT_EQ(requests(Protocol::Lcp), 10);
  EXPECT_EQ(control_->lcp_state, State::Stopped) << "given up";

  // Acked, and the peer's request acked too: no more requests.
  sent_.clear();
  // A new control starts with its full number of attempts, where the old one has used them up.
  Reset();
  control_->BeginLinkControl();
  control_->CheckOutput(OutputKind::LinkControl);
  Receive(Protocol::Lcp, Code::ConfigureAck, sent_.back().identifier, sent_.back().data);
  // An Ack alone does not stop the timer. When it runs out, the request is sent again and the
  // state falls back to RequestSent, so the first Ack no longer counts.
  for (int tick = 0; tick < 6; ++tick) control_->OnTick();
  EXPECT_EQ(requests(Protocol::Lcp), 2) << "Ack-Rcvd still waits for the peer's request";
  EXPECT_EQ(control_->lcp_state, State::RequestSent);
  Receive(Protocol::Lcp, Code::ConfigureAck, sent_.back().identifier, sent_.back().data);
  Receive(Protocol::Lcp, Code::ConfigureRequest, 9, kTheirMagic);
  ASSERT_EQ(control_->lcp_state, State::Opened);
  for (int tick = 0; tick < 60; ++tick) control_->OnTick();
  EXPECT_EQ(requests(Protocol::Lcp), 2);

  // IPCP keeps a timer of its own.
  control_->phase = Phase::Ipcp;
  // The peer's request counts as acknowledged, but ours has yet to go out. One request and nine
  // repetitions follow, and the tenth interval gives up.
  control_->ipcp_state = State::AckSent;
  control_->CheckOutput(OutputKind::Later);
  for (int tick = 0; tick < 6 * 10; ++tick) control_->OnTick();
  EXPECT_EQ(requests(Protocol::Ipcp), 10);
  EXPECT_EQ(control_->ipcp_state, State::Stopped);
  EXPECT_TRUE(HasFailed(control_->ipcp_state));
}

// A peer slower than the restart timer answers both the first request and the one sent again; only the answer
// to the last request counts, and none counts once the link is open, or a late Ack would start it over.
TEST_F(ControlTest, OnlyAnAnswerToTheLastRequestCounts) {
  // Returns how many packets the control sent in response, so that 0 means the answer was ignored.
  const auto answer = [&](Protocol protocol, Code code, uint8_t identifier, const Bytes& data) {
    const size_t before = sent_.size();
    Receive(protocol, code, identifier, data);
    return sent_.size() - before;
  };
  control_->BeginLinkControl();
  control_->CheckOutput(OutputKind::LinkControl);
  // Copied, because sent_ grows while the test goes on and a reference into it could be left
  // dangling.
  const SentPacket first = sent_.back();
  for (int tick = 0; tick < 6; ++tick) control_->OnTick();
  const SentPacket again = sent_.back();
  ASSERT_NE(again.identifier, first.identifier);

  // A stale Reject must be ignored just like a stale Ack, or the MRU would be missing from later
  // requests.
  EXPECT_EQ(answer(Protocol::Lcp, Code::ConfigureReject, first.identifier, kMru), 0u);
  EXPECT_EQ(answer(Protocol::Lcp, Code::ConfigureAck, first.identifier, first.data), 0u);
  EXPECT_EQ(control_->lcp_state, State::RequestSent) << "the answer to the first request is stale";
  // The same kind of answer counts once it has the identifier of the latest request.
  Receive(Protocol::Lcp, Code::ConfigureAck, again.identifier, again.data);
  Receive(Protocol::Lcp, Code::ConfigureRequest, 9, kTheirMagic);
  ASSERT_EQ(control_->lcp_state, State::Opened);
  EXPECT_EQ(answer(Protocol::Lcp, Code::ConfigureAck, again.identifier, again.data), 0u);
  EXPECT_EQ(control_->lcp_state, State::Opened) << "a second Ack of the same request changes nothing";

  control_->phase = Phase::Ipcp;
  control_->ipcp_state = State::RequestSent;
  control_->CheckOutput(OutputKind::Later);
  const SentPacket ipcp = sent_.back();
  // One less than the identifier of the only IPCP request sent here, as an answer to an earlier
  // one would have.
  EXPECT_EQ(answer(Protocol::Ipcp, Code::ConfigureNak, ipcp.identifier - 1, {3, 6, 192, 0, 2, 7}), 0u);
  EXPECT_EQ(control_->local_address, Ipv4{}) << "a Nak of another request suggests nothing";
  Receive(Protocol::Ipcp, Code::ConfigureAck, ipcp.identifier, ipcp.data);
  Receive(Protocol::Ipcp, Code::ConfigureRequest, 10, {3, 6, 192, 0, 2, 1});
  ASSERT_EQ(control_->ipcp_state, State::Opened);
  // In the open state even the right identifier has no effect, and no new request is sent.
  EXPECT_EQ(answer(Protocol::Ipcp, Code::ConfigureAck, ipcp.identifier, ipcp.data), 0u);
  EXPECT_EQ(control_->ipcp_state, State::Opened);
}

TEST_F(ControlTest, RejectingTheAddressStopsIpcpAndLinkControl) {
  control_->lcp_state = State::Opened;
  control_->ipcp_state = State::RequestSent;
  control_->phase = Phase::Ipcp;
  control_->CheckOutput(OutputKind::Later);
  // Unlike the DNS options, the address cannot be dropped from the request: without one the
  // session is of no use, so IPCP stops and takes link control with it.
  Receive(Protocol::Ipcp, Code::ConfigureReject, sent_.back().identifier, {3, 6, 0, 0, 0, 0});
  EXPECT_EQ(control_->ipcp_state, State::Stopped);
  EXPECT_EQ(control_->lcp_state, State::Stopped);
}

TEST_F(ControlTest, ThePapRequestCarriesTheAccountAndNoLogShowsIt) {
  control_->lcp_state = State::Opened;
  control_->phase = Phase::Pap;
  EXPECT_EQ(control_->CheckOutput(OutputKind::Later), Status::Success);
  ASSERT_EQ(sent_.size(), 1u);
  // Each of the two strings follows its own length byte: 4 for "user" and 6 for "secret".
  EXPECT_EQ(sent_[0].data, (Bytes{4, 'u', 's', 'e', 'r', 6, 's', 'e', 'c', 'r', 'e', 't'}));
  EXPECT_EQ(control_->pap_state, PapState::RequestSent);
  // PAP sends the password as plain text, so the log must not repeat the contents of the packet.
  EXPECT_EQ(fake::gLog.find("secret"), std::string::npos);
}

}  // namespace
}  // namespace foyer::ppp
