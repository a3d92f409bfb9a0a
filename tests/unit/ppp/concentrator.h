// A scripted access concentrator that is also the adapter under the link: what the link sends, it answers at
// once, and its waits run the frames and the retransmit timer in turn.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "update/net/ppp/pppoe_link.h"

namespace foyer::test {

using ppp::Ipv4;
using pppoe::MacAddress;

inline const MacAddress kClient = {0x52, 0x54, 0x00, 0x12, 0x34, 0x56};
inline const MacAddress kServer = {0x02, 0x00, 0x00, 0x00, 0x00, 0x01};
inline constexpr uint16_t kSessionId = 0x1234;
inline const Ipv4 kAssigned = {192, 0, 2, 7};
inline const Ipv4 kPeerAddress = {192, 0, 2, 1};
inline const Ipv4 kDns = {198, 51, 100, 53};
inline constexpr char kPassword[] = "s3cret-word";

class Concentrator final : public pppoe::LinkIo {
 public:
  // How it behaves.
  bool answers_padi = true;
  bool answers_padr = true;
  ppp::Authentication authentication = ppp::Authentication::Pap;
  std::string password = kPassword;
  bool rejects_dns = false;
  bool offers_dns = true;
  bool silent_after_pads = false;
  Bytes cookie = {0xC0, 0x0C};
  Bytes relay_session_id;  // Added to the offer, as a relay agent would, unless empty.
  // Everything queued is handled before a wait looks again, as when the notifications run ahead of it.
  bool bursts = false;
  // Runs on each frame from the link before the script answers it; true when it answered instead.
  std::function<bool(const Bytes& frame)> intercept;

  // What happened.
  std::vector<Bytes> sent;
  int ticks = 0;
  int padis = 0;

  pppoe::PppoeLink* link = nullptr;

  Status Send(Bytes frame) override;
  Status Receive(uint16_t ether_type) override {
    receiving = ether_type;
    return Status::Success;
  }
  bool WaitFor(const std::function<bool()>& done) override;

  // Queues a frame for the link, and takes the next one off the queue.
  void Deliver(Bytes frame) { inbox_.push_back(std::move(frame)); }
  std::optional<Bytes> Next() {
    if (inbox_.empty()) return std::nullopt;
    Bytes frame = std::move(inbox_.front());
    inbox_.pop_front();
    return frame;
  }
  Bytes Discovery(pppoe::Code code, uint16_t session_id, std::span<const pppoe::TagValue> tags,
                  const MacAddress& destination = kClient) const;
  Bytes Ppp(ppp::Protocol protocol, uint8_t code, uint8_t identifier, ByteSpan data) const;

  uint16_t receiving = pppoe::kDiscoveryType;
  // The ticks that a wait may take before it gives up, as the link's own deadline would.
  static constexpr int kTickLimit = 80;

 private:
  void AnswerDiscovery(const Bytes& frame);
  void AnswerPpp(const Bytes& frame);
  void AnswerIpcpRequest(const ppp::Packet& packet);
  void StartAfterLinkControl();
  void OpenIpcp();

  std::deque<Bytes> inbox_;
  uint8_t identifier_ = 100;
  uint32_t magic_ = 0x0BADCAFE;
};

}  // namespace foyer::test
