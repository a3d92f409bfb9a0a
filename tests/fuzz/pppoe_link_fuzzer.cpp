// A concentrator, or anyone on the wire, chooses every byte of the frames that a PPPoE link reads. The input
// is a run of frames, each a kind (bit 0: a session frame, else discovery; bit 1: the timer ticks after it),
// a 16-bit length and the frame; they arrive while the link discovers and then brings PPP up.
#include "platform/base/byte_reader.h"
#include "platform/base/panic.h"
#include "tests/support/firmware/firmware.h"
#include "update/net/ppp/pppoe_link.h"

namespace {

using namespace foyer;

constexpr size_t kLargestEthernetFrame = 1514;
constexpr uint8_t kSessionFrame = 1, kTick = 2;
constexpr pppoe::MacAddress kStation = {0x52, 0x54, 0x00, 0x12, 0x34, 0x56};

uint32_t FixedRandom() { return 0x11223344; }

class Wire final : public pppoe::LinkIo {
 public:
  explicit Wire(ByteSpan input) : input_(input) {}
  pppoe::PppoeLink* link = nullptr;

  Status Send(Bytes frame) override {
    Require(frame.size() <= kLargestEthernetFrame, "the link sent a frame larger than Ethernet carries");
    return Status::Success;
  }
  Status Receive(uint16_t) override { return Status::Success; }
  bool WaitFor(const std::function<bool()>& done) override {
    while (!done()) {
      if (input_.empty()) return false;
      const uint8_t kind = input_.U8();
      const ByteSpan frame = input_.Bytes(input_.BigU16());
      if (!input_.ok()) return false;
      link->OnFrame(kind & kSessionFrame ? pppoe::kSessionType : pppoe::kDiscoveryType, frame);
      if (kind & kTick) link->OnTimer();
    }
    return true;
  }

 private:
  ByteReader input_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fake::PowerOn();
  Wire wire(ByteSpan(data, size));
  PppoeConfigData config{};
  std::copy_n("user", 5, config.Login_Name);
  std::copy_n("secret", 7, config.Login_Password);
  pppoe::PppoeLink link(wire, kStation, config, FixedRandom);
  wire.link = &link;
  if (IsError(link.Discover())) return 0;
  ppp::Ipv4 local{}, dns{};
  (void)link.StartSession(local, dns);
  link.Stop();
  return 0;
}
