// The PPP packets of a session come from the concentrator. The first byte picks the link-control and IPCP
// states (its low and high nibble) and the way the peer authenticates; then come packets, each a 16-bit
// length and the PPPoE payload. Whatever goes back must say its length truly and stay within the largest
// packet.
#include "platform/base/byte_reader.h"
#include "platform/base/panic.h"
#include "tests/support/firmware/firmware.h"
#include "update/net/ppp/ppp_control.h"

namespace {

using namespace foyer;

constexpr size_t kMaxReply = 1500;
constexpr uint8_t kStates = 10;
constexpr int kNibble = 4;

uint32_t FixedRandom() { return 0x11223344; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fake::PowerOn();
  // A finding prints the log, which should be this input's alone.
  fake::gLog.clear();
  ByteReader input(ByteSpan(data, size));
  const uint8_t states = input.U8();
  const auto check = [](ppp::Protocol, ByteSpan packet) {
    ByteReader reply(packet);
    reply.Skip(2);
    const uint16_t length = reply.BigU16();
    // Only a Terminate-Request keeps zeros behind its packet.
    Require(reply.ok() && length >= ppp::kPacketHeaderSize && length <= packet.size(),
            "a reply whose length field is not its length");
    Require(packet.size() <= kMaxReply, "a reply larger than any packet that came in");
    return Status::Success;
  };
  ppp::PppControl control({"user", "secret"}, {}, check, FixedRandom);
  control.lcp_state = static_cast<ppp::State>((states & 0x0F) % kStates);
  control.ipcp_state = static_cast<ppp::State>((states >> kNibble) % kStates);
  while (!input.empty()) {
    const ByteSpan payload = input.Bytes(input.BigU16());
    if (!input.ok()) break;
    control.Receive(payload);
    for (const auto phase : {ppp::Phase::Lcp, ppp::Phase::Pap, ppp::Phase::Chap, ppp::Phase::Ipcp}) {
      control.phase = phase;
      (void)control.CheckOutput(ppp::OutputKind::LinkControl);
    }
  }
  return 0;
}
