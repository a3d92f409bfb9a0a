// One PPPoE link: discovery with its retransmissions, the session's frames, and the steps that bring PPP up.
// Frames and timer ticks may arrive in notifications while a step waits; every shared field is a single
// store.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "build_settings.h"

#include "platform/protocols/net_pppoe.h"
#include "update/net/ppp/link_io.h"
#include "update/net/ppp/ppp_control.h"

namespace foyer::pppoe {

enum class DiscoveryState : uint16_t { Idle = 0, PadiSent = 1, PadrSent = 2, Session = 3, Terminated = 4 };

enum class Failure : uint16_t { None = 0, Discovery = 1, Lcp = 2, Pap = 3, Chap = 4, Ipcp = 5 };

inline constexpr uint32_t kMaxRetries = 5;
// The Service-Name that discovery asks for unless told another; empty asks for any service.
inline constexpr std::string_view kServiceName = settings::kPppoeService;
// An AC-Cookie is echoed in the PADR beside the Service-Name and the Host-Uniq, within the tag payload.
constexpr size_t MaxCookieLength(size_t service_name_length) {
  return kMaxTagPayload - 3 * kTagHeaderSize - service_name_length - sizeof(uint32_t);
}
inline constexpr size_t kMaxCookieLength = MaxCookieLength(kServiceName.size());
// Closing a session sends an LCP Terminate-Request up to this many times, each given this many ticks for the
// Terminate-Ack, before the PADT (RFC 1661's Max-Terminate).
inline constexpr uint32_t kMaxTerminateRequests = 2;
inline constexpr uint32_t kTerminateTicks = 2;
// A discovery packet that goes unanswered is sent again after a wait that doubles from one timer tick, up to
// this many ticks.
inline constexpr uint32_t kMaxResendTicks = 8;

class PppoeLink {
 public:
  // `station` is the adapter's own address. The link completes `config` and reads the account from it.
  PppoeLink(LinkIo& io, const MacAddress& station, PppoeConfigData& config,
            ppp::PppControl::Random random = ppp::GetTimeBasedRandom32,
            std::string_view service_name = kServiceName);
  ~PppoeLink();

  // Sends PADI and waits for a session. Unsupported when discovery fails.
  Status Discover();
  // Brings PPP up; the addresses are those of `NetPppoeProtocol::Session`.
  Status StartSession(ppp::Ipv4& local_address, ppp::Ipv4& dns_server);
  // Ends the session, if any: an LCP Terminate-Request, a short wait for its Terminate-Ack, then PADT and
  // idle.
  void Terminate();
  // Stops for good, and forgets the password.
  void Stop();
  // Leaves no copy of the password, here or in the configuration; sends nothing.
  void ForgetAccount();

  // The retransmit timer's tick, every half second.
  void OnTimer();
  // A received frame, of the type that MNP says.
  void OnFrame(uint16_t ether_type, ByteSpan frame);

  // The record for the firmware's IP stack.
  VornPppoeData Record() const;

  DiscoveryState state() const { return state_; }
  Failure failure() const { return failure_; }
  uint32_t session_frames() const { return session_frames_; }
  uint16_t session_id() const { return session_id_; }
  ppp::PppControl& ppp() { return *ppp_; }

 private:
  Status Send(Bytes frame);
  void SendPadi();
  void SendPadr();
  void SendPadt();
  void CloseSession();
  Header DiscoveryHeader(const MacAddress& destination, Code code, uint16_t session_id) const;
  Status SendSessionPacket(ppp::Protocol protocol, ByteSpan packet);

  void OnDiscovery(ByteSpan bytes);
  void OnPado(const Frame& frame, const std::vector<TagValue>& tags);
  void OnPads(const Frame& frame, const std::vector<TagValue>& tags);
  void OnSession(ByteSpan bytes);
  bool HostUniqMatches(ByteSpan value) const;
  bool ServiceMatches(ByteSpan offered) const;
  void OnStrayPads(const Frame& frame, const std::vector<TagValue>& tags);
  void RestartBackoff();
  void Fail(Failure failure);

  // Polls until `done`, the link fails, or it times out; the answer says which.
  enum class WaitEnd { Done, Failed, TimedOut };
  WaitEnd Wait(const std::function<bool()>& done);
  Status FailedSession(WaitEnd end, Failure expected);

  LinkIo& io_;
  PppoeConfigData& config_;
  MacAddress client_;
  MacAddress server_{};
  uint16_t session_id_ = 0;
  Bytes ac_name_;
  Bytes ac_cookie_;
  Bytes relay_session_id_;  // Of the offer taken; empty when it came without a relay.
  DiscoveryState state_ = DiscoveryState::Idle;
  Failure failure_ = Failure::None;
  Bytes service_name_;
  uint32_t host_uniq_ = 0;
  uint32_t resend_interval_ = 1;  // Ticks between the last send and the next.
  uint32_t ticks_waited_ = 0;
  bool closing_ = false;
  uint32_t close_ticks_ = 0;
  uint32_t session_frames_ = 0;
  std::unique_ptr<ppp::PppControl> ppp_;
};

}  // namespace foyer::pppoe
