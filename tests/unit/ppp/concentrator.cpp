/*
 * Plays the far end of a PPPoE session for the link under test. Send receives each frame of the
 * link and works out the answer at once, but only queues it; WaitFor later feeds the queue back to
 * the link. The script goes from discovery through LCP and the chosen authentication to IPCP, each
 * stage started by the frame that completes the one before. The public switches make it stay
 * silent, refuse or offer something else, and must be set before the frame they affect.
 */
#include "tests/unit/ppp/concentrator.h"

#include <bearssl.h>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace foyer::test {

using pppoe::Code;
using pppoe::Tag;
using pppoe::TagValue;

Status Concentrator::Send(Bytes frame) {
  // Recorded before the interception, so that tests see frames which the script did not answer as
  // well.
  sent.push_back(frame);
  if (intercept && intercept(frame)) return Status::Success;
  // The EtherType is in bytes 12 and 13, high byte first, after the two addresses.
  const uint16_t type = static_cast<uint16_t>(frame[12] << 8 | frame[13]);
  if (type == pppoe::kDiscoveryType) AnswerDiscovery(frame);
  if (type == pppoe::kSessionType && !silent_after_pads) AnswerPpp(frame);
  return Status::Success;
}

// Asks done, then either hands over queued frames or, with none waiting, runs one timer tick.
// Frames do not count against kTickLimit, so only silence uses it up; done is asked for the last
// time after the 80th tick. The link pointer must be set beforehand.
bool Concentrator::WaitFor(const std::function<bool()>& done) {
  for (int waited = 0; waited <= kTickLimit;) {
    if (done()) return true;
    if (!inbox_.empty()) {
      do {
        // Taken off the queue before the link sees it, because the link may reply from inside
        // OnFrame and so add to the queue.
        const Bytes frame = std::move(inbox_.front());
        inbox_.pop_front();
        link->OnFrame(static_cast<uint16_t>(frame[12] << 8 | frame[13]), frame);
      } while (bursts && !inbox_.empty());
      continue;
    }
    ++ticks;
    ++waited;
    link->OnTimer();
  }
  return false;
}

Bytes Concentrator::Discovery(Code code, uint16_t session_id, std::span<const TagValue> tags,
                              const MacAddress& destination) const {
  return pppoe::BuildDiscovery({destination, kServer, pppoe::kDiscoveryType, code, session_id}, tags);
}

Bytes Concentrator::Ppp(ppp::Protocol protocol, uint8_t code, uint8_t identifier, ByteSpan data) const {
  return ppp::BuildSessionFrame({kClient, kServer, kSessionId}, protocol, code, identifier, data);
}

void Concentrator::AnswerDiscovery(const Bytes& bytes) {
  const auto frame = pppoe::ParseFrame(bytes);
  const auto tags = pppoe::ParseTags(frame->payload);
  ByteSpan uniq, asked;
  for (const TagValue& tag : *tags) {
    // The Host-Uniq value goes back unchanged, as the link uses it to recognise answers to its own
    // request.
    if (tag.type == Tag::HostUniq) uniq = tag.value;
    if (tag.type == Tag::ServiceName) asked = tag.value;
  }
  const auto service = BytesOfElements(std::string_view("BIOS"));
  const auto name = BytesOfElements(std::string_view("test-ac"));
  if (frame->header.code == Code::Padi) {
    // Counted even when no offer follows, so that repeated requests can be seen.
    ++padis;
    if (!answers_padi) return;
    std::vector<TagValue> offer = {
        {Tag::ServiceName, service}, {Tag::AcName, name}, {Tag::HostUniq, uniq}, {Tag::AcCookie, cookie}};
    if (!relay_session_id.empty()) offer.push_back({Tag::RelaySessionId, relay_session_id});
    // An offer has session id 0, since a session gets its number only with the PADS.
    Deliver(Discovery(Code::Pado, 0, offer));
  } else if (frame->header.code == Code::Padr && answers_padr) {
    // The service confirmed is the one asked for, as concentrators do.
    const TagValue confirm[] = {{Tag::ServiceName, asked}, {Tag::HostUniq, uniq}};
    Deliver(Discovery(Code::Pads, kSessionId, confirm));
  }
}

void Concentrator::AnswerPpp(const Bytes& bytes) {
  const auto frame = pppoe::ParseFrame(bytes);
  const auto parsed = ppp::ParseSessionPacket(frame->payload);
  if (!parsed) return;
  const ppp::Packet& packet = parsed->packet;
  ByteWriter options;
  switch (parsed->protocol) {
    case ppp::Protocol::Lcp:
      if (packet.code == ToUnderlying(ppp::Code::ConfigureRequest)) {
        // Whatever options the link asks for are acknowledged as they are, and the concentrator's
        // own request follows at once. The link thus has both halves of the negotiation to handle.
        Deliver(
            Ppp(ppp::Protocol::Lcp, ToUnderlying(ppp::Code::ConfigureAck), packet.identifier, packet.data));
        // An MRU of 1492 is the 1500 bytes of Ethernet less 6 for the PPPoE header and 2 for the
        // PPP protocol number.
        options.U8(1).U8(4).BigU16(1492);
        if (authentication == ppp::Authentication::Pap) options.U8(3).U8(4).BigU16(0xC023);
        // The CHAP option is one byte longer than the PAP one, because it names its algorithm: 5
        // is MD5.
        if (authentication == ppp::Authentication::Chap) options.U8(3).U8(5).BigU16(0xC223).U8(5);
        options.U8(5).U8(6).BigU32(magic_);
        Deliver(Ppp(ppp::Protocol::Lcp, ToUnderlying(ppp::Code::ConfigureRequest), ++identifier_,
                    options.span()));
      } else if (packet.code == ToUnderlying(ppp::Code::ConfigureAck)) {
        StartAfterLinkControl();
      } else if (packet.code == ToUnderlying(ppp::Code::TerminateRequest)) {
        Deliver(Ppp(ppp::Protocol::Lcp, ToUnderlying(ppp::Code::TerminateAck), packet.identifier, {}));
      }
      return;
    case ppp::Protocol::Pap: {
      ByteReader in(packet.data);
      // Skips the user name, which is not checked; the password follows with a length byte of its
      // own.
      in.Bytes(in.U8());
      const ByteSpan given = in.Bytes(in.U8());
      const bool right = SameBytes(given, BytesOfElements(std::string_view(password)));
      Deliver(Ppp(ppp::Protocol::Pap, right ? 2 : 3, packet.identifier, {}));
      if (right) OpenIpcp();
      return;
    }
    case ppp::Protocol::Chap: {
      ByteReader in(packet.data);
      const ByteSpan value = in.Bytes(in.U8());
      // Must be the same bytes as StartAfterLinkControl sends, or a correct response would be
      // refused.
      const uint8_t challenge[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
      br_md5_context md5;
      br_md5_init(&md5);
      // The CHAP digest covers the identifier, the password and the challenge, in this order.
      br_md5_update(&md5, &packet.identifier, 1);
      br_md5_update(&md5, password.data(), password.size());
      br_md5_update(&md5, challenge, sizeof(challenge));
      uint8_t expected[16];
      br_md5_out(&md5, expected);
      const bool right = SameBytes(value, expected);
      Deliver(Ppp(ppp::Protocol::Chap, right ? 3 : 4, packet.identifier, {}));
      if (right) OpenIpcp();
      return;
    }
    case ppp::Protocol::Ipcp:
      if (packet.code == ToUnderlying(ppp::Code::ConfigureRequest)) AnswerIpcpRequest(packet);
      return;
    default:
      return;
  }
}

void Concentrator::StartAfterLinkControl() {
  // For PAP nothing is sent here, because the link speaks first. For CHAP the challenge consists
  // of its size, 16, the bytes 0 to 15 and the name of the sender.
  if (authentication == ppp::Authentication::Chap) {
    ByteWriter challenge;
    challenge.U8(16);
    for (uint8_t i = 0; i < 16; ++i) challenge.U8(i);
    challenge.Ascii("test-ac");
    Deliver(Ppp(ppp::Protocol::Chap, 1, 7, challenge.span()));
  }
  if (authentication == ppp::Authentication::None) OpenIpcp();
}

void Concentrator::OpenIpcp() {
  ByteWriter options;
  options.U8(3).U8(6).Bytes(kPeerAddress);
  Deliver(Ppp(ppp::Protocol::Ipcp, ToUnderlying(ppp::Code::ConfigureRequest), ++identifier_, options.span()));
}

void Concentrator::AnswerIpcpRequest(const ppp::Packet& packet) {
  Bytes rejects, naks;
  bool wrong = false;
  for (const ppp::Option& option : ppp::ParseOptions(packet.data)) {
    const auto type = static_cast<ppp::IpcpOption>(option.type);
    if (type == ppp::IpcpOption::IpAddress) {
      wrong |= !SameBytes(option.value, kAssigned);
      ppp::AppendOption(naks, option.type, kAssigned);
    } else if (rejects_dns) {
      // A Reject has to return the option exactly as it came, with type and length.
      rejects.insert(rejects.end(), option.whole.begin(), option.whole.end());
    } else {
      wrong |= offers_dns && !SameBytes(option.value, kDns);
      // Without an offer the requested value stands, and it is not counted as wrong.
      ppp::AppendOption(naks, option.type, offers_dns ? ByteSpan(kDns) : option.value);
    }
  }
  if (!rejects.empty())
    return Deliver(
        Ppp(ppp::Protocol::Ipcp, ToUnderlying(ppp::Code::ConfigureReject), packet.identifier, rejects));
  if (wrong)
    return Deliver(Ppp(ppp::Protocol::Ipcp, ToUnderlying(ppp::Code::ConfigureNak), packet.identifier, naks));
  Deliver(Ppp(ppp::Protocol::Ipcp, ToUnderlying(ppp::Code::ConfigureAck), packet.identifier, packet.data));
}

}  // namespace foyer::test
