#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "tests/support/firmware/firmware.h"
#include "tests/unit/ppp/concentrator.h"

namespace foyer::test {
namespace {

using pppoe::Code;
using pppoe::DiscoveryState;
using pppoe::Failure;
using pppoe::Tag;
using pppoe::TagValue;

uint32_t FixedRandom() { return 0x11223344; }

// The value of a discovery frame's tag of one type, empty when it has none.
Bytes TagOf(const Bytes& frame, Tag type) {
  const auto parsed = pppoe::ParseFrame(frame);
  const auto tags = pppoe::ParseTags(parsed->payload);
  for (const TagValue& tag : *tags)
    if (tag.type == type) return Bytes(tag.value.begin(), tag.value.end());
  return {};
}

class LinkTest : public testing::Test {
 protected:
  LinkTest() {
    std::strcpy(config_.Login_Name, "user@example.net");
    std::strcpy(config_.Login_Password, kPassword);
    link_.emplace(peer_, kClient, config_, FixedRandom);
    peer_.link = &*link_;
  }

  Status Connect() {
    if (const Status status = link_->Discover(); IsError(status)) return status;
    return link_->StartSession(local_, dns_);
  }

  // The frames that the link sent of one kind.
  std::vector<Bytes> Sent(uint16_t ether_type, std::optional<Code> code = {}) const {
    std::vector<Bytes> frames;
    for (const Bytes& frame : peer_.sent) {
      if ((frame[12] << 8 | frame[13]) != ether_type) continue;
      if (code && frame[15] != ToUnderlying(*code)) continue;
      frames.push_back(frame);
    }
    return frames;
  }

  PppoeConfigData config_{};
  Concentrator peer_;
  std::optional<pppoe::PppoeLink> link_;
  Ipv4 local_{}, dns_{};
};

// The tick on which each PADI went out, and the Host-Uniq that it carried.
TEST_F(LinkTest, WithoutAConcentratorSixPadisGoOutEverSlowerWithOneHostUniqAndDiscoveryFails) {
  peer_.answers_padi = false;
  std::vector<int> sent_on;
  std::vector<uint32_t> uniqs;
  peer_.intercept = [&](const Bytes& frame) {
    sent_on.push_back(peer_.ticks);
    uniqs.push_back(ByteReader(TagOf(frame, Tag::HostUniq)).U32());
    return false;
  };
  EXPECT_EQ(link_->Discover(), Status::Unsupported);
  EXPECT_EQ(sent_on, (std::vector<int>{0, 1, 3, 7, 15, 23}));
  EXPECT_EQ(peer_.ticks, 31);
  EXPECT_EQ(uniqs, std::vector<uint32_t>(6, 1));
  EXPECT_EQ(link_->failure(), Failure::Discovery);
  EXPECT_EQ(link_->state(), DiscoveryState::Idle);
}

TEST_F(LinkTest, LateAnswersToEarlierSendsCountAndASecondConfirmationIsClosed) {
  // The concentrator answers each packet only once the link has sent it again, and confirms both PADRs.
  peer_.answers_padi = peer_.answers_padr = false;
  const auto name = BytesOfElements(std::string_view("slow-ac"));
  int padis = 0, padrs = 0;
  peer_.intercept = [&](const Bytes& frame) {
    const auto code = static_cast<Code>(frame[15]);
    const Bytes uniq = TagOf(frame, Tag::HostUniq);
    if (code == Code::Padi && ++padis == 2) {
      const TagValue offer[] = {{Tag::ServiceName, {}}, {Tag::AcName, name}, {Tag::HostUniq, uniq}};
      peer_.Deliver(peer_.Discovery(Code::Pado, 0, offer));
    }
    if (code == Code::Padr && ++padrs == 2) {
      const TagValue confirm[] = {{Tag::ServiceName, {}}, {Tag::HostUniq, uniq}};
      peer_.Deliver(peer_.Discovery(Code::Pads, kSessionId, confirm));
      peer_.Deliver(peer_.Discovery(Code::Pads, kSessionId + 1, confirm));
    }
    return false;
  };
  ASSERT_EQ(link_->Discover(), Status::Success);
  EXPECT_EQ(link_->session_id(), kSessionId);
  while (const auto frame = peer_.Next()) link_->OnFrame(pppoe::kDiscoveryType, *frame);
  const auto padts = Sent(pppoe::kDiscoveryType, Code::Padt);
  ASSERT_EQ(padts.size(), 1u);
  EXPECT_EQ(pppoe::ParseFrame(padts[0])->header.session_id, kSessionId + 1);
  EXPECT_EQ(link_->state(), DiscoveryState::Session);
}

TEST_F(LinkTest, PadrRetriesRunOutToo) {
  peer_.answers_padr = false;
  EXPECT_EQ(link_->Discover(), Status::Unsupported);
  EXPECT_EQ(Sent(pppoe::kDiscoveryType, Code::Padr).size(), 6u);
}

TEST_F(LinkTest, EachAuthenticationBringsTheLinkUpWithTheAddressesTheConcentratorGives) {
  for (const auto authentication :
       {ppp::Authentication::Pap, ppp::Authentication::Chap, ppp::Authentication::None}) {
    SCOPED_TRACE(static_cast<int>(authentication));
    fake::gLog.clear();
    peer_.authentication = authentication;
    peer_.sent.clear();
    link_.emplace(peer_, kClient, config_, FixedRandom);
    peer_.link = &*link_;
    ASSERT_EQ(Connect(), Status::Success);
    EXPECT_EQ(local_, kAssigned);
    EXPECT_EQ(dns_, kDns);
    EXPECT_EQ(link_->session_id(), kSessionId);
    EXPECT_EQ(link_->ppp().authentication, authentication);
    EXPECT_EQ(peer_.receiving, 0) << "the session stage still hears a PADT";
    EXPECT_EQ(fake::gLog.find(kPassword), std::string::npos);
    const VornPppoeData record = link_->Record();
    EXPECT_EQ(record.enabled, 1);
    EXPECT_TRUE(std::equal(kServer.begin(), kServer.end(), record.ServerAddress));
    EXPECT_EQ(record.session_id[0], 0x12);
    EXPECT_EQ(record.session_id[1], 0x34);
  }
}

TEST_F(LinkTest, AnswersThatArriveTogetherAreNotMissed) {
  peer_.bursts = true;
  for (const auto authentication : {ppp::Authentication::Chap, ppp::Authentication::None}) {
    SCOPED_TRACE(static_cast<int>(authentication));
    peer_.authentication = authentication;
    link_.emplace(peer_, kClient, config_, FixedRandom);
    peer_.link = &*link_;
    EXPECT_EQ(Connect(), Status::Success);
    EXPECT_EQ(local_, kAssigned);
  }
}

TEST_F(LinkTest, TheConfigurationIsCompletedAndTheCookieEchoed) {
  ASSERT_EQ(link_->Discover(), Status::Success);
  EXPECT_EQ(config_.mru, 1492);
  EXPECT_EQ(config_.lcp_request_length, 14);
  EXPECT_EQ(config_.login_length, 16);
  EXPECT_EQ(config_.password_length, sizeof(kPassword) - 1);
  EXPECT_EQ(std::string_view(reinterpret_cast<char*>(config_.ACName), config_.ac_name_length), "test-ac");
  const Bytes padr = Sent(pppoe::kDiscoveryType, Code::Padr).at(0);
  const auto tags = pppoe::ParseTags(pppoe::ParseFrame(padr)->payload);
  ASSERT_EQ(tags->size(), 3u);
  EXPECT_EQ((*tags)[2].type, Tag::AcCookie);
  EXPECT_TRUE(SameBytes((*tags)[2].value, peer_.cookie));
}

TEST_F(LinkTest, ARelaysSessionIdIsEchoedInThePadr) {
  peer_.relay_session_id = {0x0A, 0x00, 0x00, 0x01, 0x00, 0x2A};
  ASSERT_EQ(link_->Discover(), Status::Success);
  const Bytes padr = Sent(pppoe::kDiscoveryType, Code::Padr).at(0);
  const auto tags = pppoe::ParseTags(pppoe::ParseFrame(padr)->payload);
  ASSERT_EQ(tags->size(), 4u);
  EXPECT_EQ((*tags)[3].type, Tag::RelaySessionId);
  EXPECT_TRUE(SameBytes((*tags)[3].value, peer_.relay_session_id));
}

TEST_F(LinkTest, AWrongPasswordIsRefused) {
  for (const auto authentication : {ppp::Authentication::Pap, ppp::Authentication::Chap}) {
    peer_.authentication = authentication;
    peer_.password = "another";
    link_.emplace(peer_, kClient, config_, FixedRandom);
    peer_.link = &*link_;
    EXPECT_EQ(Connect(), Status::InvalidParameter);
    EXPECT_EQ(link_->failure(), authentication == ppp::Authentication::Pap ? Failure::Pap : Failure::Chap);
  }
}

TEST_F(LinkTest, APadtEndsAWaitingSession) {
  peer_.intercept = [this](const Bytes& frame) {
    const bool pap = frame.size() > 21 && frame[20] == 0xC0 && frame[21] == 0x23;
    if (pap) peer_.Deliver(peer_.Discovery(Code::Padt, kSessionId, {}));
    return pap;
  };
  EXPECT_EQ(Connect(), Status::Aborted);
  EXPECT_EQ(link_->state(), DiscoveryState::Terminated);
}

// LCP's code in a session frame, or 0 for another frame.
uint8_t LcpCode(const Bytes& frame) {
  const bool lcp = frame.size() > ppp::kSessionPacketOffset &&
                   (frame[12] << 8 | frame[13]) == pppoe::kSessionType &&
                   (frame[20] << 8 | frame[21]) == ToUnderlying(ppp::Protocol::Lcp);
  return lcp ? frame[ppp::kSessionPacketOffset] : 0;
}

TEST_F(LinkTest, ASilentPeerGetsTenRequestsAndTheClosingOnesBeforeThePadt) {
  peer_.silent_after_pads = true;
  EXPECT_EQ(Connect(), Status::Unsupported);
  EXPECT_EQ(link_->failure(), Failure::Lcp);
  const auto requests = std::count_if(peer_.sent.begin(), peer_.sent.end(), [](const Bytes& frame) {
    return LcpCode(frame) == ToUnderlying(ppp::Code::ConfigureRequest);
  });
  EXPECT_EQ(requests, 10);

  peer_.sent.clear();
  link_->Stop();
  ASSERT_EQ(peer_.sent.size(), 3u);
  EXPECT_EQ(LcpCode(peer_.sent[0]), ToUnderlying(ppp::Code::TerminateRequest));
  EXPECT_EQ(LcpCode(peer_.sent[1]), ToUnderlying(ppp::Code::TerminateRequest));
  EXPECT_EQ(peer_.sent[2][15], ToUnderlying(Code::Padt));
  EXPECT_EQ(link_->state(), DiscoveryState::Idle);
}

TEST_F(LinkTest, AnOpenSessionEndsWithTerminateRequestAndAckThenPadt) {
  ASSERT_EQ(Connect(), Status::Success);
  peer_.sent.clear();
  link_->Terminate();
  ASSERT_EQ(peer_.sent.size(), 2u);
  EXPECT_EQ(LcpCode(peer_.sent[0]), ToUnderlying(ppp::Code::TerminateRequest));
  EXPECT_EQ(peer_.sent[0].size(), ppp::kSessionPacketOffset + ppp::kPacketHeaderSize);
  EXPECT_EQ(peer_.sent[1][15], ToUnderlying(Code::Padt));
  EXPECT_EQ(pppoe::ParseFrame(peer_.sent[1])->header.session_id, kSessionId);
  EXPECT_EQ(link_->ppp().lcp_state, ppp::State::Closed);
  link_->Terminate();
  EXPECT_EQ(peer_.sent.size(), 2u) << "an idle link sends nothing";
}

// The peer's own Terminate-Request and ours may cross on the wire, as when a concentrator refuses a login:
// ours goes out all the same, then the PADT.
TEST_F(LinkTest, ALinkThatThePeerEndedIsClosedAllTheSame) {
  ASSERT_EQ(Connect(), Status::Success);
  link_->OnFrame(pppoe::kSessionType,
                 peer_.Ppp(ppp::Protocol::Lcp, ToUnderlying(ppp::Code::TerminateRequest), 9, {}));
  ASSERT_EQ(LcpCode(peer_.sent.back()), ToUnderlying(ppp::Code::TerminateAck));
  peer_.sent.clear();
  link_->Terminate();
  ASSERT_EQ(peer_.sent.size(), 2u);
  EXPECT_EQ(LcpCode(peer_.sent[0]), ToUnderlying(ppp::Code::TerminateRequest));
  EXPECT_EQ(peer_.sent[1][15], ToUnderlying(Code::Padt));
}

// pppd answers a refused login with its own Terminate-Request, and pppoe-server may end the session while
// ours is on its way: the concentrator's PADT ends the closing at once, and nothing more goes out on the
// ended session.
TEST_F(LinkTest, APadtWhileClosingEndsTheClosing) {
  ASSERT_EQ(Connect(), Status::Success);
  peer_.sent.clear();
  peer_.intercept = [this](const Bytes& frame) {
    if (LcpCode(frame) != ToUnderlying(ppp::Code::TerminateRequest)) return false;
    peer_.Deliver(peer_.Discovery(Code::Padt, kSessionId, {}));
    return true;
  };
  const int ticks = peer_.ticks;
  link_->Terminate();
  ASSERT_EQ(peer_.sent.size(), 1u);
  EXPECT_EQ(LcpCode(peer_.sent[0]), ToUnderlying(ppp::Code::TerminateRequest));
  EXPECT_EQ(peer_.ticks, ticks) << "no wait for an answer that cannot come";
  EXPECT_EQ(link_->state(), DiscoveryState::Idle);
}

TEST_F(LinkTest, WithoutDnsOptionsTheSessionStillComesUp) {
  peer_.rejects_dns = true;
  ASSERT_EQ(Connect(), Status::Success);
  EXPECT_EQ(local_, kAssigned);
  EXPECT_EQ(dns_, Ipv4{});
  const Bytes last = Sent(pppoe::kSessionType).back();
  EXPECT_EQ(last.size(), ppp::kSessionPacketOffset + 10u) << "the last request asks for the address only";
}

TEST_F(LinkTest, OffersThatDoNotFitAreIgnored) {
  const auto service = BytesOfElements(std::string_view("BIOS"));
  const auto name = BytesOfElements(std::string_view("other-ac"));
  const uint8_t uniq[] = {1, 0, 0, 0};
  const uint8_t wrong_uniq[] = {9, 0, 0, 0};
  const uint8_t same_first_byte[] = {1, 0, 0, 9};
  const Bytes long_cookie(pppoe::kMaxCookieLength + 1, 0xCC);
  const TagValue full[] = {{Tag::ServiceName, service}, {Tag::AcName, name}, {Tag::HostUniq, uniq}};
  const TagValue no_uniq[] = {{Tag::ServiceName, service}, {Tag::AcName, name}};
  const TagValue no_name[] = {{Tag::ServiceName, service}, {Tag::HostUniq, uniq}};
  const TagValue other_uniq[] = {
      {Tag::ServiceName, service}, {Tag::AcName, name}, {Tag::HostUniq, wrong_uniq}};
  const TagValue other_host[] = {
      {Tag::ServiceName, service}, {Tag::AcName, name}, {Tag::HostUniq, same_first_byte}};
  const TagValue with_error[] = {
      {Tag::ServiceName, service}, {Tag::AcName, name}, {Tag::HostUniq, uniq}, {Tag::GenericError, {}}};
  // Longer than our own frames may carry, yet within an Ethernet frame.
  Bytes huge_cookie = peer_.Discovery(Code::Pado, 0, full);
  const size_t payload = huge_cookie.size() - pppoe::kHeaderSize + pppoe::kTagHeaderSize + long_cookie.size();
  huge_cookie[18] = static_cast<uint8_t>(payload >> 8);
  huge_cookie[19] = static_cast<uint8_t>(payload);
  const Bytes cookie_tag = ByteWriter().BigU16(0x0104).BigU16(long_cookie.size()).Bytes(long_cookie).Take();
  huge_cookie.insert(huge_cookie.end(), cookie_tag.begin(), cookie_tag.end());
  struct Case {
    const char* name;
    Bytes frame;
  };
  const Case cases[] = {
      {"to the broadcast address", peer_.Discovery(Code::Pado, 0, full, pppoe::kBroadcast)},
      {"with a session id", peer_.Discovery(Code::Pado, 5, full)},
      {"without Host-Uniq", peer_.Discovery(Code::Pado, 0, no_uniq)},
      {"without AC-Name", peer_.Discovery(Code::Pado, 0, no_name)},
      {"for another PADI", peer_.Discovery(Code::Pado, 0, other_uniq)},
      {"for another host with a Host-Uniq of the same first byte",
       peer_.Discovery(Code::Pado, 0, other_host)},
      {"with an error", peer_.Discovery(Code::Pado, 0, with_error)},
      {"with a cookie too long to echo", huge_cookie},
  };
  for (const Case& test : cases) {
    peer_.answers_padi = false;
    peer_.padis = 0;
    link_.emplace(peer_, kClient, config_, FixedRandom);
    peer_.link = &*link_;
    peer_.intercept = [&](const Bytes& frame) {
      if (frame[15] == ToUnderlying(Code::Padi) && peer_.padis == 0) peer_.Deliver(test.frame);
      return false;
    };
    EXPECT_EQ(link_->Discover(), Status::Unsupported) << test.name;
    EXPECT_TRUE(Sent(pppoe::kDiscoveryType, Code::Padr).empty()) << test.name;
    peer_.sent.clear();
  }
}

// Discovery asks for the service of the build's setting, any by default; a PADR always names it.
TEST_F(LinkTest, AnyServiceIsTakenUnlessANameIsAsked) {
  const auto bios = BytesOfElements(std::string_view("BIOS"));
  const auto other = BytesOfElements(std::string_view("internet"));
  const auto name = BytesOfElements(std::string_view("test-ac"));
  const uint8_t uniq[] = {1, 0, 0, 0};
  struct Case {
    std::string_view asked;
    ByteSpan offered;
    bool taken;
  };
  const Case cases[] = {{"", other, true}, {"", {}, true}, {"BIOS", bios, true}, {"BIOS", other, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.asked) + " offered " + std::to_string(test.offered.size()));
    peer_.answers_padi = false;
    peer_.sent.clear();
    peer_.padis = 0;
    link_.emplace(peer_, kClient, config_, FixedRandom, test.asked);
    peer_.link = &*link_;
    peer_.intercept = [&](const Bytes& frame) {
      const TagValue offer[] = {{Tag::ServiceName, test.offered}, {Tag::AcName, name}, {Tag::HostUniq, uniq}};
      if (frame[15] == ToUnderlying(Code::Padi) && peer_.padis == 0)
        peer_.Deliver(peer_.Discovery(Code::Pado, 0, offer));
      return false;
    };
    EXPECT_EQ(link_->Discover() == Status::Success, test.taken);
    const Bytes padi = Sent(pppoe::kDiscoveryType, Code::Padi).at(0);
    EXPECT_EQ(padi[20] << 8 | padi[21], ToUnderlying(Tag::ServiceName)) << "the first tag";
    EXPECT_TRUE(SameBytes(TagOf(padi, Tag::ServiceName), BytesOfElements(test.asked)));
    if (!test.taken) continue;
    const Bytes padr = Sent(pppoe::kDiscoveryType, Code::Padr).at(0);
    EXPECT_EQ(padr[20] << 8 | padr[21], ToUnderlying(Tag::ServiceName)) << "a PADR names the service";
    EXPECT_TRUE(SameBytes(TagOf(padr, Tag::ServiceName), BytesOfElements(test.asked)));
  }
}

TEST_F(LinkTest, ASecondOfferFromAnotherConcentratorIsIgnored) {
  const auto service = BytesOfElements(std::string_view("BIOS"));
  const auto name = BytesOfElements(std::string_view("other-ac"));
  peer_.answers_padr = false;
  int padrs = 0;
  peer_.intercept = [&](const Bytes& frame) {
    if (frame[15] != ToUnderlying(Code::Padr) || ++padrs != 1) return false;
    // A rival's offer for the same PADI comes after the first one was taken.
    const uint8_t uniq[] = {1, 0, 0, 0};
    const TagValue rival[] = {{Tag::ServiceName, service}, {Tag::AcName, name}, {Tag::HostUniq, uniq}};
    peer_.Deliver(peer_.Discovery(Code::Pado, 0, rival));
    return false;
  };
  EXPECT_EQ(link_->Discover(), Status::Unsupported);
  EXPECT_NE(fake::gLog.find("State Error"), std::string::npos);
}

TEST_F(LinkTest, APadsWithAnErrorIsLoggedAndDiscoveryGoesOn) {
  const auto service = BytesOfElements(std::string_view("BIOS"));
  peer_.answers_padr = false;
  peer_.intercept = [&](const Bytes& frame) {
    if (frame[15] != ToUnderlying(Code::Padr) || link_->state() != DiscoveryState::PadrSent) return false;
    const uint8_t uniq[] = {1, 0, 0, 0};
    const TagValue refusal[] = {{Tag::ServiceName, service}, {Tag::HostUniq, uniq}, {Tag::AcSystemError, {}}};
    peer_.Deliver(peer_.Discovery(Code::Pads, 0, refusal));
    return false;
  };
  EXPECT_EQ(link_->Discover(), Status::Unsupported);
  EXPECT_NE(fake::gLog.find("ErrorType: AC-System-Error"), std::string::npos);
}

TEST_F(LinkTest, OnlyAPadtForOurSessionEndsIt) {
  ASSERT_EQ(link_->Discover(), Status::Success);
  link_->OnFrame(pppoe::kDiscoveryType, peer_.Discovery(Code::Padt, kSessionId + 1, {}));
  EXPECT_EQ(link_->state(), DiscoveryState::Session);
  EXPECT_EQ(link_->failure(), Failure::None);
  link_->OnFrame(pppoe::kDiscoveryType, peer_.Discovery(Code::Padt, kSessionId, {}));
  EXPECT_EQ(link_->state(), DiscoveryState::Terminated);
  EXPECT_EQ(link_->failure(), Failure::Discovery);
}

TEST_F(LinkTest, SessionFramesFromElsewhereAreDropped) {
  ASSERT_EQ(link_->Discover(), Status::Success);
  const uint8_t echo[] = {0, 0, 0, 0};
  const auto frame = [&](const MacAddress& to, const MacAddress& from, uint16_t session) {
    return ppp::BuildSessionFrame({to, from, session}, ppp::Protocol::Lcp, 9, 1, echo);
  };
  const MacAddress stranger = {0x02, 0, 0, 0, 0, 0x66};
  link_->OnFrame(pppoe::kSessionType, frame(kClient, stranger, kSessionId));
  link_->OnFrame(pppoe::kSessionType, frame(stranger, kServer, kSessionId));
  link_->OnFrame(pppoe::kSessionType, frame(kClient, kServer, kSessionId + 1));
  EXPECT_EQ(link_->session_frames(), 0u);
  link_->OnFrame(pppoe::kSessionType, frame(kClient, kServer, kSessionId));
  EXPECT_EQ(link_->session_frames(), 1u);
}

TEST_F(LinkTest, SessionNeedsADiscoveredLink) {
  EXPECT_EQ(link_->StartSession(local_, dns_), Status::NotReady);
}

}  // namespace
}  // namespace foyer::test
