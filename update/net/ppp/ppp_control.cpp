#include "update/net/ppp/ppp_control.h"

#include <algorithm>

#include <bearssl.h>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/log.h"
#include "platform/uefi/services.h"

namespace foyer::ppp {
namespace {

// Runs on across links, as peers may remember the last identifier that they saw from this machine.
uint8_t gRequestIdentifier;

uint8_t NextIdentifier() { return ++gRequestIdentifier; }

enum class LcpOption : uint8_t {
  Mru = 1,
  Accm = 2,
  AuthenticationProtocol = 3,
  MagicNumber = 5,
  ProtocolCompression = 7,
  AddressCompression = 8,
  Fcs = 9,
};

enum class PapCode : uint8_t { Request = 1, Ack = 2, Nak = 3 };
enum class ChapCode : uint8_t { Challenge = 1, Response = 2, Success = 3, Failure = 4 };

constexpr size_t kMagicSize = 4;
// The smallest MRU that a peer may name and still get the rejects of its packets back.
constexpr uint16_t kMinMru = 64;
constexpr size_t kMruOptionLength = 4;
constexpr size_t kMagicOptionLength = 6;
constexpr size_t kAddressSize = 4;
constexpr uint8_t kChapValueSize = br_md5_SIZE;
constexpr uint8_t kChapMd5 = 5;           // The CHAP algorithm byte of MD5.
constexpr uint16_t kIpcpBaseLength = 10;  // The header and the IP-Address option.
constexpr uint16_t kIpcpDnsOptionLength = 6;

Bytes LittleEndian32(uint32_t value) {
  ByteWriter out;
  out.U32(value);
  return out.Take();
}

Bytes BigEndian32(uint32_t value) {
  ByteWriter out;
  out.BigU32(value);
  return out.Take();
}

uint8_t CodeOf(auto code) { return ToUnderlying(code); }

// A reject echoes no more of what it rejects than fits in the largest packet that the peer takes, behind its
// header and `before`.
ByteSpan FitForReject(ByteSpan rejected, size_t before, size_t mru) {
  return rejected.first(std::min(rejected.size(), mru - kPacketHeaderSize - before));
}

// Link control and IPCP wait for the answer to a request of theirs in these states.
constexpr bool Negotiating(State state) {
  return state == State::RequestSent || state == State::AckReceived || state == State::AckSent;
}

}  // namespace

const char* StateName(State state) {
  static constexpr const char* kNames[] = {"INITIAL",  "STARTING", "CLOSED",   "STOPPED",  "CLOSING",
                                           "STOPPING", "REQ_SENT", "ACK_RCVD", "ACK_SENT", "OPENED"};
  const auto index = ToUnderlying(state);
  return index < std::size(kNames) ? kNames[index] : "UNKNOWN";
}

uint32_t GetTimeBasedRandom32() {
  efi::Time time{};
  if (gRT) gRT->GetTime(&time, nullptr);
  constexpr int kHourShift = 24, kDayShift = 16, kMinuteShift = 8, kYearShift = 7;
  constexpr uint32_t kHourBase = 255;
  const uint32_t mixed = (kHourBase - time.hour) << kHourShift | uint32_t{time.day} << kDayShift |
                         uint32_t{time.minute} << kMinuteShift | time.second;
  return mixed ^ uint32_t { time.year } << kYearShift ^ time.nanosecond;
}

PppControl::PppControl(Account account, const Settings& settings, Sender send, Random random)
    : account_(std::move(account)),
      mru_(settings.mru ? settings.mru : kDefaultMru),
      mru_option_(settings.mru_option),
      send_(std::move(send)),
      random_(random) {
  next_request_length = settings.request_length;
  primary_dns = settings.primary_dns;
  secondary_dns = settings.secondary_dns;
  magic = random_();
  echo_magic_ = magic != 0;
}

PppControl::~PppControl() { Forget(); }

void PppControl::Forget() {
  Wipe(account_.password.data(), account_.password.size());
  account_.password.clear();
}

uint16_t PppControl::IpcpRequestLength() const {
  return static_cast<uint16_t>(kIpcpBaseLength + (ask_primary_dns ? kIpcpDnsOptionLength : 0) +
                               (ask_secondary_dns ? kIpcpDnsOptionLength : 0));
}

void PppControl::SetLcpState(State state) {
  lcp_state = state;
  if (!Negotiating(state)) lcp_restart_.armed = false;
  if (state != State::Opened) return;
  lcp_restart_.Reset();
  Log("LCPCurrentState = %a\n", StateName(state));
  // Without authentication nothing else would start IPCP, and the peer's first request may come at once.
  if (authentication == Authentication::None && ipcp_state == State::Initial) ipcp_state = State::RequestSent;
}

void PppControl::SetIpcpState(State state) {
  if (state == State::Opened && ipcp_state == State::AckSent) Log("IPCP Current State = OPENED\n");
  ipcp_state = state;
  if (!Negotiating(state)) ipcp_restart_.armed = false;
  if (state == State::Opened) ipcp_restart_.Reset();
}

void PppControl::BeginLinkControl() {
  phase = Phase::Lcp;
  start = true;
  lcp_restart_.Reset();
  lcp_state = State::RequestSent;
}

void PppControl::TickRestart(Restart& restart, State& state, Status (PppControl::*resend)(),
                             const char* name) {
  if (!restart.armed || !Negotiating(state) || ++restart.ticks < kRestartTicks) return;
  if (restart.sent >= kMaxConfigureRequests) {
    Log("PPP: %a got no answer to %d Configure-Requests\n", name, restart.sent);
    restart.Reset();
    state = State::Stopped;
    return;
  }
  Log("PPP: %a Configure-Request unanswered, sent again\n", name);
  if (state == State::AckReceived) state = State::RequestSent;
  restart.ticks = 0;
  (this->*resend)();
}

void PppControl::OnTick() {
  TickRestart(lcp_restart_, lcp_state, &PppControl::SendLcpRequest, "LCP");
  TickRestart(ipcp_restart_, ipcp_state, &PppControl::SendIpcpRequest, "IPCP");
  // An Authenticate-Request is repeated until an answer comes (RFC 1334, 2.2.1), as often as a
  // Configure-Request; then the session's own wait ends it.
  if (pap_state != PapState::RequestSent || !pap_restart_.armed || ++pap_restart_.ticks < kRestartTicks)
    return;
  if (pap_restart_.sent >= kMaxConfigureRequests) return void(pap_restart_.Reset());
  Log("PPP: PAP Authenticate-Request unanswered, sent again\n");
  SendPapRequest();
}

bool PppControl::SendClose() {
  // Also after the peer's own Terminate-Request: the two may cross, and a peer that has ended acks it again.
  if (lcp_state == State::Initial) return false;
  lcp_restart_.Reset();
  ipcp_restart_.Reset();
  // Without the IPCP request's size: this request ends the whole link.
  ByteWriter packet;
  packet.U8(CodeOf(Code::TerminateRequest)).U8(NextIdentifier()).BigU16(kPacketHeaderSize);
  const bool sent = !IsError(send_(Protocol::Lcp, packet.span()));
  lcp_state = State::Closing;
  return sent;
}

// ---- Senders

Status PppControl::Send(Protocol protocol, uint8_t code, uint8_t identifier, ByteSpan data) {
  ByteWriter packet;
  packet.U8(code).U8(identifier).BigU16(static_cast<uint16_t>(kPacketHeaderSize + data.size())).Bytes(data);
  return send_(protocol, packet.span());
}

Status PppControl::SendLcpRequest() {
  Bytes options;
  if (mru_option_) {
    ByteWriter mru;
    mru.BigU16(mru_);
    AppendOption(options, ToUnderlying(LcpOption::Mru), mru.span());
  }
  std::optional<uint32_t> request_magic;
  if (echo_magic_ && magic_option_) {
    request_magic = random_();
    AppendOption(options, ToUnderlying(LcpOption::MagicNumber), LittleEndian32(*request_magic));
  }
  if (kPacketHeaderSize + options.size() != next_request_length) return Status::InvalidParameter;
  const uint8_t identifier = NextIdentifier();
  const Status status = Send(Protocol::Lcp, CodeOf(Code::ConfigureRequest), identifier, options);
  if (!IsError(status)) lcp_restart_.Sent(identifier), sent_magic_ = request_magic;
  return status;
}

Status PppControl::SendIpcpRequest() {
  Bytes options;
  AppendOption(options, ToUnderlying(IpcpOption::IpAddress), local_address);
  if (ask_primary_dns) AppendOption(options, ToUnderlying(IpcpOption::PrimaryDns), primary_dns);
  if (ask_secondary_dns) AppendOption(options, ToUnderlying(IpcpOption::SecondaryDns), secondary_dns);
  next_request_length = static_cast<uint16_t>(kPacketHeaderSize + options.size());
  const uint8_t identifier = NextIdentifier();
  const Status status = Send(Protocol::Ipcp, CodeOf(Code::ConfigureRequest), identifier, options);
  if (!IsError(status)) ipcp_restart_.Sent(identifier);
  return status;
}

Status PppControl::SendPapRequest() {
  ByteWriter data;
  data.U8(static_cast<uint8_t>(account_.login.size())).Ascii(account_.login);
  data.U8(static_cast<uint8_t>(account_.password.size())).Ascii(account_.password);
  Bytes bytes = data.Take();
  const uint8_t identifier = NextIdentifier();
  const Status status = Send(Protocol::Pap, CodeOf(PapCode::Request), identifier, bytes);
  Wipe(bytes.data(), bytes.size());
  if (!IsError(status)) pap_restart_.Sent(identifier);
  return status;
}

Status PppControl::SendChapResponse(const Packet& challenge) {
  ByteReader in(challenge.data);
  const uint8_t value_size = in.U8();
  const ByteSpan value = in.Bytes(value_size);
  if (!in.ok()) return Log("PPP: CHAP Challenge cut short\n"), Status::InvalidParameter;

  br_md5_context md5;
  br_md5_init(&md5);
  br_md5_update(&md5, &challenge.identifier, sizeof(challenge.identifier));
  br_md5_update(&md5, account_.password.data(), account_.password.size());
  br_md5_update(&md5, value.data(), value.size());
  uint8_t digest[kChapValueSize];
  br_md5_out(&md5, digest);
  Wipe(&md5, sizeof(md5));

  ByteWriter data;
  data.U8(kChapValueSize).Bytes(digest).Ascii(account_.login);
  return Send(Protocol::Chap, CodeOf(ChapCode::Response), challenge.identifier, data.span());
}

Status PppControl::SendAck() {
  return Send(received_.protocol, CodeOf(Code::ConfigureAck), received_.identifier, received_.packet.data);
}

Status PppControl::SendNak(ByteSpan options) {
  return Send(received_.protocol, CodeOf(Code::ConfigureNak), received_.identifier, options);
}

Status PppControl::SendReject(ByteSpan options) {
  return Send(received_.protocol, CodeOf(Code::ConfigureReject), received_.identifier, options);
}

Status PppControl::SendTerminateRequest() {
  // The frame keeps the size of the next request; the bytes behind the packet are zero.
  ByteWriter packet;
  packet.U8(CodeOf(Code::TerminateRequest)).U8(NextIdentifier()).BigU16(kPacketHeaderSize);
  if (next_request_length > kPacketHeaderSize) packet.Zeros(next_request_length - kPacketHeaderSize);
  return send_(next_request_protocol, packet.span());
}

Status PppControl::SendTerminateAck() {
  if (received_.protocol == Protocol::Lcp) phase = Phase::Lcp;
  if (received_.protocol == Protocol::Ipcp) phase = Phase::Ipcp;
  return Send(received_.protocol, CodeOf(Code::TerminateAck), received_.identifier, received_.packet.data);
}

Status PppControl::SendCodeReject() {
  if (received_.protocol == Protocol::Lcp) phase = Phase::Lcp;
  if (received_.protocol == Protocol::Ipcp) phase = Phase::Ipcp;
  return Send(received_.protocol, CodeOf(Code::CodeReject), received_.identifier,
              FitForReject(received_.packet.whole, 0, PeerMru()));
}

// The rejected information is all that followed the protocol field, whatever the protocol made of it; each
// Protocol-Reject has an identifier of its own (RFC 1661, 5.7).
Status PppControl::SendProtocolReject(uint16_t protocol, ByteSpan information) {
  ByteWriter data;
  data.BigU16(protocol).Bytes(FitForReject(information, sizeof(protocol), PeerMru()));
  return Send(Protocol::Lcp, CodeOf(Code::ProtocolReject), NextIdentifier(), data.span());
}

Status PppControl::SendEchoReply() {
  if (!echo_magic_) return Status::Aborted;
  const ByteSpan data = received_.packet.data;
  if (data.size() < kMagicSize)
    return Log("PPP: LCP Echo-Request without a magic number\n"), Status::InvalidParameter;
  Bytes reply = LittleEndian32(magic);
  reply.insert(reply.end(), data.begin() + kMagicSize, data.end());
  return Send(received_.protocol, CodeOf(Code::EchoReply), received_.identifier, reply);
}

// ---- Input

void PppControl::Receive(ByteSpan ppp_payload) {
  const auto protocol = PeekProtocol(ppp_payload);
  if (!protocol || *protocol == Protocol::Ip) return;
  if (!IsKnown(*protocol)) {
    // Only an open link rejects a protocol; before, such a frame is dropped (RFC 1661, 5.7).
    if (lcp_state != State::Opened)
      return Log("PPP: protocol 0x%x before the link is open: dropped\n", *protocol);
    Log("PPP: protocol 0x%x is not spoken here: rejected\n", *protocol);
    SendProtocolReject(ToUnderlying(*protocol), ppp_payload.subspan(sizeof(uint16_t)));
    return;
  }
  const auto parsed = ParseSessionPacket(ppp_payload);
  if (!parsed) return Log("PPP: packet of protocol 0x%x with a wrong length: dropped\n", *protocol);
  const Packet& packet = parsed->packet;
  switch (parsed->protocol) {
    case Protocol::Ip:
      return;
    case Protocol::Lcp:
    case Protocol::Ipcp:
      received_ = {parsed->protocol, packet.identifier, static_cast<uint16_t>(packet.whole.size()), packet};
      return parsed->protocol == Protocol::Lcp ? LcpInput() : IpcpInput();
    case Protocol::Pap:
      return PapInput(packet);
    case Protocol::Chap:
      return ChapInput(packet);
  }
}

bool PppControl::CheckLcpRequest() {
  Bytes naks, rejects;
  size_t asked_mru = kMaxSessionMru;
  for (const Option& option : ParseOptions(received_.packet.data)) {
    switch (static_cast<LcpOption>(option.type)) {
      case LcpOption::Mru: {
        ByteReader in(option.value);
        if (const uint16_t mru = in.BigU16(); in.ok() && mru >= kMinMru)
          asked_mru = std::min<size_t>(mru, kMaxSessionMru);
        break;
      }
      case LcpOption::Accm:
      case LcpOption::ProtocolCompression:
      case LcpOption::AddressCompression:
      case LcpOption::Fcs:
        break;
      case LcpOption::AuthenticationProtocol: {
        ByteReader in(option.value);
        const auto protocol = static_cast<Protocol>(in.BigU16());
        if (in.ok() && protocol == Protocol::Chap) {
          // Only MD5 is spoken here; another algorithm, or none, is naked with it (RFC 1994, 3).
          const uint8_t algorithm = in.U8();
          if (!in.ok() || algorithm != kChapMd5 || !in.empty()) {
            Log("PPP: CHAP algorithm %d is not spoken here: MD5 suggested\n", in.ok() ? algorithm : 0);
            ByteWriter ours;
            ours.BigU16(ToUnderlying(Protocol::Chap)).U8(kChapMd5);
            AppendOption(naks, option.type, ours.span());
            break;
          }
          Log("PPP_CHAP_PROTOCOL\n");
          authentication = Authentication::Chap;
        } else if (in.ok() && protocol == Protocol::Pap) {
          Log("PPP_PAP_PROTOCOL\n");
          authentication = Authentication::Pap;
        } else {
          ByteWriter ours;
          ours.BigU16(ToUnderlying(Protocol::Pap));
          AppendOption(naks, option.type, ours.span());
        }
        break;
      }
      case LcpOption::MagicNumber: {
        ByteReader in(option.value);
        const uint32_t value = in.U32();
        if (!in.ok() || option.value.size() != kMagicSize) {
          rejects.insert(rejects.end(), option.whole.begin(), option.whole.end());
        } else if (value == sent_magic_) {
          AppendOption(naks, option.type, BigEndian32(random_()));
        }
        break;
      }
      default:
        rejects.insert(rejects.end(), option.whole.begin(), option.whole.end());
    }
  }
  if (!naks.empty()) return SendNak(naks), false;
  if (!rejects.empty()) return SendReject(rejects), false;
  peer_mru_ = asked_mru;
  return SendAck(), true;
}

// The next request leaves out what the peer rejected, and takes the MRU that it suggests, so that a peer that
// refuses an option does not get it again (RFC 1661, 5.3 and 5.4).
void PppControl::AdaptLcpRequest(bool rejected) {
  for (const Option& option : ParseOptions(received_.packet.data)) {
    if (option.type == ToUnderlying(LcpOption::Mru)) {
      ByteReader in(option.value);
      const uint16_t suggested = in.BigU16();
      if (rejected)
        mru_option_ = false;
      else if (in.ok() && suggested >= kMinMru && suggested <= kMaxSessionMru)
        mru_ = suggested;
    } else if (option.type == ToUnderlying(LcpOption::MagicNumber) && rejected) {
      magic_option_ = false;
    }
  }
  next_request_length = static_cast<uint16_t>(kPacketHeaderSize + (mru_option_ ? kMruOptionLength : 0) +
                                              (magic_option_ && echo_magic_ ? kMagicOptionLength : 0));
}

bool PppControl::LcpNakIsLoopBack() {
  for (const Option& option : ParseOptions(received_.packet.data)) {
    if (option.type != ToUnderlying(LcpOption::MagicNumber) || option.value.size() != kMagicSize) continue;
    ByteReader in(option.value);
    if (in.U32() != sent_magic_) continue;
    Bytes nak;
    AppendOption(nak, option.type, BigEndian32(random_()));
    SendNak(nak);
    return true;
  }
  return false;
}

void PppControl::LcpInput() {
  Log("LCPCurrentState = %x\n", lcp_state);
  Log("PPP_LCP_Interpret\n");
  const State state = lcp_state;
  if (state < State::Closing) return;
  const bool stopping = state == State::Closing || state == State::Stopping;
  const auto code = static_cast<Code>(received_.packet.code);
  switch (code) {
    case Code::ConfigureRequest:
      if (stopping) return Discard();
      if (state == State::Opened) {
        if (IsError(SendLcpRequest())) return;
        return SetLcpState(CheckLcpRequest() ? State::AckSent : State::RequestSent);
      }
      if (const bool acked = CheckLcpRequest(); state == State::RequestSent && acked) {
        SetLcpState(State::AckSent);
      } else if (state == State::AckReceived && acked) {
        SetLcpState(State::Opened);
      } else if (state == State::AckSent && !acked) {
        SetLcpState(State::RequestSent);
      }
      return;
    case Code::ConfigureAck:
      if (stopping || !AnswersAwaited(lcp_restart_)) return Discard();
      magic = sent_magic_.value_or(0);
      if (state == State::RequestSent) return SetLcpState(State::AckReceived);
      if (state == State::AckSent) return SetLcpState(State::Opened);
      if (state == State::AckReceived) return SendLcpRequest(), SetLcpState(State::RequestSent);
      if (!IsError(SendLcpRequest())) SetLcpState(State::RequestSent);
      return;
    case Code::ConfigureNak:
    case Code::ConfigureReject: {
      if (stopping || !AnswersAwaited(lcp_restart_)) return Discard();
      if (code == Code::ConfigureNak && LcpNakIsLoopBack()) return;
      AdaptLcpRequest(code == Code::ConfigureReject);
      const bool sent = !IsError(SendLcpRequest());
      if (state == State::AckReceived || (state == State::Opened && sent)) SetLcpState(State::RequestSent);
      return;
    }
    case Code::TerminateRequest: {
      if (state == State::Opened) return SetLcpState(State::Stopping), void(SendTerminateAck());
      const bool sent = !IsError(SendTerminateAck());
      if (state == State::Stopping && sent) SetLcpState(State::Starting);
      if ((state == State::AckReceived || state == State::AckSent) && sent) SetLcpState(State::RequestSent);
      return;
    }
    case Code::TerminateAck:
      if (state == State::Closing) return SetLcpState(State::Closed);
      if (state == State::Stopping) return SetLcpState(State::Stopped);
      if (state == State::AckReceived) return SetLcpState(State::RequestSent);
      if (state == State::Opened && !IsError(SendLcpRequest())) SetLcpState(State::RequestSent);
      return;
    case Code::CodeReject:
      if (state == State::Closing) return SetLcpState(State::Closed);
      if (state != State::Opened) return SetLcpState(State::Stopped);
      if (!IsError(SendTerminateRequest())) SetLcpState(State::Stopping);
      return;
    case Code::EchoRequest:
      if (stopping) return Discard();
      SendEchoReply();
      return;
    case Code::EchoReply:
      if (state != State::Opened) SendCodeReject();
      return;
    case Code::DiscardRequest:
      return Discard();
    case Code::ProtocolReject:
      return OnProtocolReject();
    default:
      SendCodeReject();
  }
}

// A Protocol-Reject is a code of link control, never answered with a Code-Reject; a peer that rejects IPCP
// will never open it (RFC 1661, 5.7).
void PppControl::OnProtocolReject() {
  ByteReader in(received_.packet.data);
  const uint16_t rejected = in.BigU16();
  if (!in.ok()) return Discard();
  Log("PPP: the peer rejects protocol 0x%x\n", rejected);
  if (rejected == ToUnderlying(Protocol::Ipcp)) SetIpcpState(State::Stopped);
}

void PppControl::PapInput(const Packet& packet) {
  switch (static_cast<PapCode>(packet.code)) {
    case PapCode::Ack:
      pap_restart_.Reset();
      ipcp_state = State::RequestSent;
      authenticated = true;
      Log("IPCP CurrentState set to REQ_SENT\n");
      return;
    case PapCode::Nak:
      pap_restart_.Reset();
      pap_state = PapState::Refused;
      return;
    default:
      return;
  }
}

void PppControl::ChapInput(const Packet& packet) {
  if (lcp_state != State::Opened) return;
  switch (static_cast<ChapCode>(packet.code)) {
    case ChapCode::Challenge:
      SendChapResponse(packet);
      return;
    case ChapCode::Success:
      ipcp_state = State::AckReceived;
      authenticated = true;
      return;
    case ChapCode::Failure:
      chap_state = ChapState::Failed;
      return;
    default:
      return;
  }
}

bool PppControl::CheckIpcpRequest() {
  Bytes rejects;
  for (const Option& option : ParseOptions(received_.packet.data)) {
    const auto reject = [&] { rejects.insert(rejects.end(), option.whole.begin(), option.whole.end()); };
    if (option.value.size() != kAddressSize) {
      reject();
      continue;
    }
    Ipv4 address;
    std::copy(option.value.begin(), option.value.end(), address.begin());
    const bool unset = address == Ipv4{};
    switch (static_cast<IpcpOption>(option.type)) {
      case IpcpOption::IpAddress:
        // The peer's request names the peer's own address; ours comes from its answer to our request.
        if (unset)
          Discard();
        else
          peer_address = address;
        break;
      case IpcpOption::PrimaryDns:
        if (unset)
          reject();
        else
          primary_dns = address;
        break;
      case IpcpOption::SecondaryDns:
        if (unset)
          reject();
        else
          secondary_dns = address;
        break;
      default:
        reject();
    }
  }
  if (!rejects.empty()) return SendReject(rejects), false;
  return SendAck(), true;
}

bool PppControl::TakeIpcpNak() {
  Bytes rejects;
  for (const Option& option : ParseOptions(received_.packet.data)) {
    const auto type = static_cast<IpcpOption>(option.type);
    const bool known =
        type == IpcpOption::IpAddress || type == IpcpOption::PrimaryDns || type == IpcpOption::SecondaryDns;
    if (!known || option.value.size() != kAddressSize) {
      rejects.insert(rejects.end(), option.whole.begin(), option.whole.end());
      continue;
    }
    Ipv4& target = type == IpcpOption::IpAddress    ? local_address
                   : type == IpcpOption::PrimaryDns ? primary_dns
                                                    : secondary_dns;
    std::copy(option.value.begin(), option.value.end(), target.begin());
  }
  if (!rejects.empty()) return SendReject(rejects), false;
  return true;
}

bool PppControl::IpcpRejectKeepsAddress() {
  bool keeps = true;
  for (const Option& option : ParseOptions(received_.packet.data)) {
    switch (static_cast<IpcpOption>(option.type)) {
      case IpcpOption::PrimaryDns:
        ask_primary_dns = false;
        break;
      case IpcpOption::SecondaryDns:
        ask_secondary_dns = false;
        break;
      case IpcpOption::IpAddress:
        keeps = false;
        break;
      default:
        break;
    }
  }
  next_request_length = IpcpRequestLength();
  return keeps;
}

void PppControl::BothStopped() {
  ipcp_state = State::Stopped;
  lcp_state = State::Stopped;
}

void PppControl::IpcpInput() {
  Log("PPP NCP IP Interpret\n");
  const State state = ipcp_state;
  if (state < State::Stopping) return;
  const bool stopping = state == State::Stopping;
  switch (static_cast<Code>(received_.packet.code)) {
    case Code::ConfigureRequest:
      if (stopping) return Discard();
      if (state == State::Opened) {
        if (IsError(SendIpcpRequest())) return;
        return SetIpcpState(CheckIpcpRequest() ? State::AckSent : State::RequestSent);
      }
      if (const bool acked = CheckIpcpRequest(); state == State::RequestSent && acked) {
        SetIpcpState(State::AckSent);
      } else if (state == State::AckReceived && acked) {
        SetIpcpState(State::Opened);
      } else if (state == State::AckSent && !acked) {
        SetIpcpState(State::RequestSent);
      }
      return;
    case Code::ConfigureAck:
      if (stopping || !AnswersAwaited(ipcp_restart_)) return Discard();
      if (state == State::RequestSent) return SetIpcpState(State::AckReceived);
      if (state == State::AckSent) return SetIpcpState(State::Opened);
      if (state == State::AckReceived) {
        if (!IsError(SendIpcpRequest())) SetIpcpState(State::RequestSent);
        return;
      }
      return SendIpcpRequest(), SetIpcpState(State::RequestSent);
    case Code::ConfigureNak:
      if (stopping || !AnswersAwaited(ipcp_restart_)) return Discard();
      if (state == State::Opened) return TakeIpcpNak(), SendIpcpRequest(), SetIpcpState(State::RequestSent);
      if (!TakeIpcpNak()) return;
      if (!IsError(SendIpcpRequest()) && state == State::AckReceived) SetIpcpState(State::RequestSent);
      return;
    case Code::ConfigureReject: {
      if (!AnswersAwaited(ipcp_restart_)) return Discard();
      const bool keeps = IpcpRejectKeepsAddress();
      if (stopping) {
        if (keeps) BothStopped();
        return;
      }
      // Without the IP-Address there is nothing to talk about; without the DNS options, ask again for less.
      if (!keeps && state == State::Opened) {
        if (!IsError(SendTerminateRequest())) SetIpcpState(State::Stopping);
        return;
      }
      if (!keeps) return BothStopped();
      const bool sent = !IsError(SendIpcpRequest());
      if (sent && (state == State::AckReceived || state == State::Opened)) SetIpcpState(State::RequestSent);
      return;
    }
    case Code::TerminateRequest:
      if (state == State::Opened) return SetIpcpState(State::Stopping), void(SendTerminateAck());
      SendTerminateAck();
      if (stopping) return ipcp_state = State::Starting, void(lcp_state = State::Starting);
      if (state == State::AckReceived || state == State::AckSent) SetIpcpState(State::RequestSent);
      return;
    case Code::TerminateAck:
      if (stopping) return BothStopped();
      if (state == State::AckReceived) return SetIpcpState(State::RequestSent);
      if (state == State::Opened) return SendIpcpRequest(), SetIpcpState(State::RequestSent);
      return;
    case Code::EchoReply:
      if (stopping) return Discard();
      SendCodeReject();
      return;
    default:
      SendCodeReject();
  }
}

// ---- Output

Status PppControl::CheckOutput(OutputKind kind) {
  Log("Check PPP Output\n");
  const bool opened = lcp_state == State::Opened;
  switch (phase) {
    case Phase::Lcp: {
      const auto request = [&] {
        return kind == OutputKind::LinkControl ? SendLcpRequest() : Status::Success;
      };
      Status status = Status::Success;
      if (lcp_state == State::Closed || opened) status = request();
      if (start) status = request();
      return status;
    }
    case Phase::Pap:
      if (!opened) return Status::InvalidParameter;
      pap_restart_.Reset();
      SendPapRequest();
      pap_state = PapState::RequestSent;
      return Status::Success;
    case Phase::Chap:
      return opened ? Status::Success : Status::InvalidParameter;
    case Phase::Ipcp:
      if (!opened) return Status::InvalidParameter;
      ipcp_restart_.Reset();
      SendIpcpRequest();
      return Status::Success;
  }
  return Status::InvalidParameter;
}

}  // namespace foyer::ppp
