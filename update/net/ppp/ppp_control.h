// PPP over the session: link control, authentication as the peer being authenticated, and IPCP.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "update/net/ppp/ppp_packets.h"

namespace foyer::ppp {

using Ipv4 = std::array<uint8_t, 4>;

// RFC 1661's states.
enum class State : uint16_t {
  Initial = 0,
  Starting = 1,
  Closed = 2,
  Stopped = 3,
  Closing = 4,
  Stopping = 5,
  RequestSent = 6,
  AckReceived = 7,
  AckSent = 8,
  Opened = 9,
};
const char* StateName(State state);
// Starting, Closed and Stopped: the protocol has given up.
constexpr bool HasFailed(State state) { return state >= State::Starting && state <= State::Stopped; }

enum class Phase : uint16_t { Lcp = 1, Pap = 2, Chap = 3, Ipcp = 4 };
enum class Authentication : uint8_t { None = 0, Chap = 1, Pap = 2 };
enum class PapState : uint8_t { Idle = 0, RequestSent = 1, Refused = 3 };
enum class ChapState : uint16_t { Idle = 0, Failed = 4 };
enum class OutputKind : uint8_t { Later = 0, LinkControl = 1 };

struct Account {
  std::string login;
  std::string password;
};

inline constexpr uint16_t kDefaultMru = 1492;
// The most that a PPPoE session carries in one PPP packet, whatever MRU the peer names (RFC 2516, 7).
inline constexpr uint16_t kMaxSessionMru = 1492;
// A Configure-Request goes out again when no answer came within this many of the link's half-second ticks
// (RFC 1661's restart timer of 3 s), and at most this many times in all before the protocol gives up.
inline constexpr uint32_t kRestartTicks = 6;
inline constexpr uint32_t kMaxConfigureRequests = 10;
inline constexpr uint16_t kLcpRequestLength = 14;  // With the MRU and Magic-Number options.

// The IPCP option numbers.
enum class IpcpOption : uint8_t { IpAddress = 3, PrimaryDns = 129, SecondaryDns = 131 };

class PppControl {
 public:
  using Sender = std::function<Status(Protocol protocol, ByteSpan packet)>;
  using Random = uint32_t (*)();

  struct Settings {
    uint16_t mru = kDefaultMru;
    bool mru_option = true;
    uint16_t request_length = kLcpRequestLength;
    Ipv4 primary_dns{};
    Ipv4 secondary_dns{};
  };

  PppControl(Account account, const Settings& settings, Sender send, Random random);
  ~PppControl();

  // Handles one PPP packet of a session frame; the frame's PPPoE payload starts with the protocol field.
  void Receive(ByteSpan ppp_payload);
  // Sends what the current phase calls for.
  Status CheckOutput(OutputKind kind);
  // The session has begun: link control waits to send its first Configure-Request.
  void BeginLinkControl();
  // The link's timer, every half second: a Configure-Request that got no answer goes out again, and one
  // that got none ten times leaves its protocol Stopped.
  void OnTick();
  // Sends an LCP Terminate-Request once link control has begun, and waits in Closing for its Terminate-Ack;
  // false when there was nothing to close or it could not be sent.
  bool SendClose();
  bool closed() const { return lcp_state == State::Closed; }

  // Leaves no copy of the password behind.
  void Forget();

  // The fields that the session's steps and the retransmit timer poll and set.
  Phase phase = Phase::Lcp;
  bool start = false;
  State lcp_state = State::Initial;
  State ipcp_state = State::Initial;
  PapState pap_state = PapState::Idle;
  ChapState chap_state = ChapState::Idle;
  Authentication authentication = Authentication::None;
  bool authenticated = false;
  Protocol next_request_protocol = Protocol::Lcp;
  uint16_t next_request_length = kLcpRequestLength;
  uint16_t discarded = 0;
  Ipv4 local_address{};
  Ipv4 peer_address{};  // What the peer's own IPCP request names; never ours.
  Ipv4 primary_dns{};
  Ipv4 secondary_dns{};
  bool ask_primary_dns = true;
  bool ask_secondary_dns = true;
  // Drawn at set-up; once a Configure-Request is acknowledged, the magic number that it carried (0 when it
  // went without one), which the Echo-Replies carry (RFC 1661, 5.8).
  uint32_t magic = 0;

  // The length of the IPCP Configure-Request that the DNS flags call for.
  uint16_t IpcpRequestLength() const;

 private:
  struct Received {
    Protocol protocol;
    uint8_t identifier;
    uint16_t length;
    Packet packet;
  };

  // Senders; each answers the status of handing the frame on.
  Status Send(Protocol protocol, uint8_t code, uint8_t identifier, ByteSpan data);
  Status SendLcpRequest();
  Status SendIpcpRequest();
  Status SendPapRequest();
  Status SendChapResponse(const Packet& challenge);
  Status SendAck();
  Status SendNak(ByteSpan options);
  Status SendReject(ByteSpan options);
  Status SendTerminateRequest();
  Status SendTerminateAck();
  Status SendCodeReject();
  Status SendProtocolReject(uint16_t protocol, ByteSpan information);
  Status SendEchoReply();
  Status Resend() { return received_.protocol == Protocol::Ipcp ? SendIpcpRequest() : SendLcpRequest(); }

  void LcpInput();
  void IpcpInput();
  void PapInput(const Packet& packet);
  void ChapInput(const Packet& packet);
  void Discard() { ++discarded; }
  void OnProtocolReject();

  // The checks answer true when the options were accepted.
  bool CheckLcpRequest();
  bool LcpNakIsLoopBack();
  void AdaptLcpRequest(bool rejected);
  bool CheckIpcpRequest();
  bool TakeIpcpNak();
  bool IpcpRejectKeepsAddress();
  void BothStopped();

  void SetLcpState(State state);
  void SetIpcpState(State state);

  // A protocol's restart timer and counter, and the identifier of the request that awaits its answer.
  struct Restart {
    bool armed = false;
    uint32_t ticks = 0;
    uint32_t sent = 0;
    std::optional<uint8_t> awaited;
    void Sent(uint8_t identifier) { armed = true, ticks = 0, ++sent, awaited = identifier; }
    void Reset() { armed = false, ticks = 0, sent = 0, awaited.reset(); }
  };
  // Whether the packet being handled answers the request that `restart` awaits: an answer to an earlier one
  // or to none is silently discarded (RFC 1661, 5.2 to 5.4), or a late Ack would start the negotiation over.
  bool AnswersAwaited(const Restart& restart) const { return restart.awaited == received_.identifier; }
  // One tick of a protocol's timer; `resend` sends its Configure-Request again.
  void TickRestart(Restart& restart, State& state, Status (PppControl::*resend)(), const char* name);
  // The most that one packet to the peer may hold.
  size_t PeerMru() const { return peer_mru_; }

  Account account_;
  uint16_t mru_;
  bool mru_option_;
  Sender send_;
  Random random_;
  Received received_{};
  Restart lcp_restart_;
  Restart ipcp_restart_;
  Restart pap_restart_;
  bool magic_option_ = true;
  // Whether the link speaks magic numbers at all: not when the one drawn at set-up was 0.
  bool echo_magic_ = false;
  // The magic number of the last Configure-Request as it went out, least significant byte first; none when it
  // went without the option. A loop-back shows as this value coming back.
  std::optional<uint32_t> sent_magic_;
  size_t peer_mru_ = kMaxSessionMru;
};

// The link's magic numbers: mixed from the firmware's clock.
uint32_t GetTimeBasedRandom32();

}  // namespace foyer::ppp
