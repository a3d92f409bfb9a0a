#include "update/net/ppp/pppoe_link.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/log.h"
#include "platform/uefi/pool.h"

namespace foyer::pppoe {
namespace {

constexpr size_t kHostUniqSize = sizeof(uint32_t);

ByteSpan Stored(const uint8_t* bytes, uint32_t length) { return {bytes, bytes ? length : 0}; }

void Forget(uint8_t*& bytes, uint32_t& length) {
  FreePool(bytes);
  bytes = nullptr;
  length = 0;
}

// An empty value is stored as none.
void Store(uint8_t*& bytes, uint32_t& length, ByteSpan value) {
  Forget(bytes, length);
  if (value.empty()) return;
  PoolPtr<uint8_t> copy = PoolCopy(value);
  if (!copy) return Log("EFI OUT OF RESOURCES\n");
  // The configuration holds it until the link forgets it.
  bytes = copy.release();
  length = static_cast<uint32_t>(value.size());
}

const TagValue* FindErrorTag(const std::vector<TagValue>& tags) {
  for (const TagValue& tag : tags)
    if (ErrorTagName(tag.type)) return &tag;
  return nullptr;
}

// A field's text: up to its NUL, and never past the 40 characters that it holds.
std::string FieldText(const char (&field)[kPppoeTextField]) {
  return {field, std::find(field, field + kPppoeTextField - 1, '\0')};
}

ppp::Account AccountOf(const PppoeConfigData& config) {
  return {FieldText(config.Login_Name), FieldText(config.Login_Password)};
}

ppp::PppControl::Settings SettingsOf(const PppoeConfigData& config) {
  ppp::PppControl::Settings settings;
  settings.mru = config.mru_option ? config.mru : ppp::kDefaultMru;
  settings.mru_option = config.mru_option != 0;
  settings.request_length = config.lcp_request_length;
  std::copy(std::begin(config.primary_dns), std::end(config.primary_dns), settings.primary_dns.begin());
  std::copy(std::begin(config.secondary_dns), std::end(config.secondary_dns), settings.secondary_dns.begin());
  return settings;
}

}  // namespace

PppoeLink::PppoeLink(LinkIo& io, const MacAddress& station, PppoeConfigData& config,
                     ppp::PppControl::Random random, std::string_view service_name)
    : io_(io), config_(config), client_(station), service_name_(service_name.begin(), service_name.end()) {
  Store(config_.service_name, config_.service_name_length, service_name_);
  config_.mru = ppp::kDefaultMru;
  config_.accm_option = 0;
  config_.lcp_request_length = ppp::kLcpRequestLength;
  config_.mru_option = 1;
  config_.phase_protocol = ToUnderlying(ppp::Protocol::Lcp);
  const ppp::Account account = AccountOf(config_);
  config_.login_length = static_cast<uint8_t>(account.login.size());
  config_.password_length = static_cast<uint8_t>(account.password.size());
  Log("ConfigPtr->Login_Name = %a\n", account.login);
  Log("PPP Environment Init\n");
  ppp_ = std::make_unique<ppp::PppControl>(
      account, SettingsOf(config_),
      [this](ppp::Protocol protocol, ByteSpan packet) { return SendSessionPacket(protocol, packet); },
      random);
}

PppoeLink::~PppoeLink() {
  Forget(config_.service_name, config_.service_name_length);
  Forget(config_.ACName, config_.ac_name_length);
  Forget(config_.ac_cookie, config_.ac_cookie_length);
}

// ---- Sending

Status PppoeLink::Send(Bytes frame) { return io_.Send(std::move(frame)); }

Header PppoeLink::DiscoveryHeader(const MacAddress& destination, Code code, uint16_t session_id) const {
  return {destination, client_, kDiscoveryType, code, session_id};
}

void PppoeLink::SendPadi() {
  ByteWriter uniq;
  uniq.U32(host_uniq_);
  const TagValue tags[] = {{Tag::ServiceName, service_name_}, {Tag::HostUniq, uniq.span()}};
  Send(BuildDiscovery(DiscoveryHeader(kBroadcast, Code::Padi, 0), tags));
}

void PppoeLink::SendPadr() {
  ByteWriter uniq;
  uniq.U32(host_uniq_);
  // A PADR names exactly one service, even when that is any (RFC 2516, 5.3).
  std::vector<TagValue> tags = {{Tag::ServiceName, service_name_}, {Tag::HostUniq, uniq.span()}};
  if (config_.ac_cookie_length != 0)
    tags.push_back({Tag::AcCookie, Stored(config_.ac_cookie, config_.ac_cookie_length)});
  if (!relay_session_id_.empty()) tags.push_back({Tag::RelaySessionId, relay_session_id_});
  Send(BuildDiscovery(DiscoveryHeader(server_, Code::Padr, 0), tags));
}

void PppoeLink::SendPadt() { Send(BuildDiscovery(DiscoveryHeader(server_, Code::Padt, session_id_), {})); }

// The peer learns that the link ends before the session does (RFC 1661, 3.7; RFC 2516, 5.5).
void PppoeLink::CloseSession() {
  closing_ = true;
  // The concentrator's PADT ends the session, and with it any wait for an answer on it (RFC 2516, 5.5).
  const auto ended = [this] { return ppp_->closed() || state_ != DiscoveryState::Session; };
  for (uint32_t sent = 0; sent < kMaxTerminateRequests && !ended(); ++sent) {
    if (!ppp_->SendClose()) break;
    Log("PPP: LCP Terminate-Request sent\n");
    close_ticks_ = 0;
    io_.WaitFor([&] { return ended() || close_ticks_ >= kTerminateTicks; });
  }
  closing_ = false;
  if (state_ == DiscoveryState::Session) SendPadt();
}

Status PppoeLink::SendSessionPacket(ppp::Protocol protocol, ByteSpan packet) {
  return Send(ppp::BuildSessionPayload({server_, client_, session_id_}, ToUnderlying(protocol), packet));
}

// ---- Discovery

Status PppoeLink::Discover() {
  Log("PPPOE Discovery Phase\n");
  failure_ = Failure::None;
  Store(config_.service_name, config_.service_name_length, service_name_);
  // One Host-Uniq for the whole run, so that a late answer to an earlier send still counts.
  ++host_uniq_;
  state_ = DiscoveryState::PadiSent;
  config_.retry_count = 0;
  RestartBackoff();
  SendPadi();
  const WaitEnd end = Wait([this] { return state_ == DiscoveryState::Session; });
  if (end == WaitEnd::Done) return Status::Success;
  if (end == WaitEnd::TimedOut) {
    Log("PPPoE: discovery timed out\n");
    Fail(Failure::Discovery);
  }
  Log("Discovery fail\n");
  return Status::Unsupported;
}

void PppoeLink::Fail(Failure failure) {
  failure_ = failure;
  Terminate();
}

void PppoeLink::RestartBackoff() {
  resend_interval_ = 1;
  ticks_waited_ = 0;
}

void PppoeLink::OnTimer() {
  // Each wait doubles the last (RFC 2516, 5.1), so that a slow concentrator gets time to answer.
  const auto repeat = [this](const char* name, void (PppoeLink::*send)()) {
    if (++ticks_waited_ < resend_interval_) return;
    ticks_waited_ = 0;
    resend_interval_ = std::min(resend_interval_ * 2, kMaxResendTicks);
    Log("PPPOE Debug Message:Timing State %a\n", name);
    if (config_.retry_count < kMaxRetries) {
      ++config_.retry_count;
      Log("PPPOE Debug Message:sending %a\n", name);
      return (this->*send)();
    }
    Log("PPPOE Debug Message:%a retries exceeded\n", name);
    Fail(Failure::Discovery);
  };
  switch (state_) {
    case DiscoveryState::PadiSent:
      return repeat("PADI", &PppoeLink::SendPadi);
    case DiscoveryState::PadrSent:
      return repeat("PADR", &PppoeLink::SendPadr);
    case DiscoveryState::Session:
      if (closing_) return void(++close_ticks_);
      ppp_->OnTick();
      if (ppp::HasFailed(ppp_->lcp_state)) failure_ = Failure::Lcp;
      if (ppp::HasFailed(ppp_->ipcp_state)) failure_ = Failure::Ipcp;
      return;
    case DiscoveryState::Idle:
      return;
    default:
      Log("PPPOE Debug Message:strange state %d\n", state_);
  }
}

void PppoeLink::Terminate() {
  if (state_ == DiscoveryState::Idle) return Log("PPPOE Current State is IDLE\n");
  if (state_ == DiscoveryState::Session) CloseSession();
  state_ = DiscoveryState::Idle;
  Log("PPPOEState set to IDLE\n");
  Forget(config_.ACName, config_.ac_name_length);
  Forget(config_.service_name, config_.service_name_length);
  Forget(config_.ac_cookie, config_.ac_cookie_length);
}

void PppoeLink::Stop() {
  Log("PPPOE Stop\n");
  Terminate();
  ForgetAccount();
}

void PppoeLink::ForgetAccount() {
  ppp_->Forget();
  Wipe(config_.Login_Password, sizeof(config_.Login_Password));
  config_.password_length = 0;
}

void PppoeLink::OnFrame(uint16_t ether_type, ByteSpan frame) {
  if (ether_type == kDiscoveryType) return OnDiscovery(frame);
  if (ether_type == kSessionType) return OnSession(frame);
}

bool PppoeLink::HostUniqMatches(ByteSpan value) const {
  ByteWriter ours;
  ours.U32(host_uniq_);
  return SameBytes(value, ours.span());
}

// Asked for any service, any offered one will do.
bool PppoeLink::ServiceMatches(ByteSpan offered) const {
  return service_name_.empty() || SameBytes(offered, service_name_);
}

void PppoeLink::OnDiscovery(ByteSpan bytes) {
  FrameError error{};
  const auto frame = ParseFrame(bytes, &error);
  if (!frame) {
    if (error == FrameError::WrongType)
      Log("Wrong Type: 0x%x\n", bytes[14]);
    else if (error == FrameError::WrongLength)
      Log("Wrong Length: %d\n", bytes.size());
    else
      Log(FrameErrorText(error));
    if (error != FrameError::TooShort) Log("Packet is Invalid\n");
    return;
  }
  const auto tags = ParseTags(frame->payload);
  if (!tags) return Log("Tags is Invalid\n");

  const Header& header = frame->header;
  const bool broadcast = header.destination == kBroadcast;
  const auto wrong_state = [this] { Log("State Error: %d\n", state_); };
  switch (header.code) {
    case Code::Pado:
      if (header.session_id != 0) return Log("PADO with nonzero session id\n");
      if (broadcast) return Log("PADO Destion is broadcast address\n");
      if (state_ != DiscoveryState::PadiSent) return wrong_state();
      return OnPado(*frame, *tags);
    case Code::Pads:
      if (broadcast) return Log("PADO Destion is broadcast address\n");
      if (state_ != DiscoveryState::PadrSent) return wrong_state(), OnStrayPads(*frame, *tags);
      if (header.source != server_) return Log("PPPoE: PADS not from the chosen concentrator: dropped\n");
      return OnPads(*frame, *tags);
    case Code::Padt:
      if (broadcast) return Log("PADT Destion is broadcast address\n");
      if (header.session_id == 0) return Log("PADT with 0 session id\n");
      if (state_ != DiscoveryState::Session) return wrong_state();
      if (header.session_id != session_id_ || header.source != server_) return;
      Log("PPPoE: the concentrator ended the session\n");
      state_ = DiscoveryState::Terminated;
      failure_ = Failure::Discovery;
      return;
    default:
      Log("PPPOE Debug Message: unkown packet code 0x%x\n", header.code);
  }
}

void PppoeLink::OnPado(const Frame& frame, const std::vector<TagValue>& tags) {
  bool service_matches = false;
  const TagValue* ac_name = nullptr;
  const TagValue* host_uniq = nullptr;
  const TagValue* cookie = nullptr;
  const TagValue* relay = nullptr;
  for (const TagValue& tag : tags) {
    switch (tag.type) {
      case Tag::ServiceName:
        service_matches |= ServiceMatches(tag.value);
        break;
      case Tag::AcName:
        ac_name = &tag;
        break;
      case Tag::HostUniq:
        if (tag.value.size() != kHostUniqSize)
          return Log("Host-Uniq tag has wrong length: %x\n", tag.value.size());
        host_uniq = &tag;
        break;
      case Tag::AcCookie:
        cookie = &tag;
        break;
      case Tag::RelaySessionId:
        if (!relay) relay = &tag;
        break;
      default:
        break;
    }
  }
  if (!host_uniq) return Log("HaveHostUniq = 0\n");
  if (!ac_name) return Log("ACName == NULL\n");
  if (FindErrorTag(tags)) return Log("ERROR Type\n");
  if (!HostUniqMatches(host_uniq->value))
    return Log("HostUniq = %x PPPOEService->PPPOEHostUniq = %x\n", ByteReader(host_uniq->value).U32(),
               host_uniq_);
  if (!service_matches) return Log("CheckPassFlag = %x\n", 0);
  if (cookie && cookie->value.size() > MaxCookieLength(service_name_.size()))
    return Log("PPPoE: PADO with an AC-Cookie of %d bytes, too long to echo: dropped\n",
               cookie->value.size());

  const ByteSpan stored_name = Stored(config_.ACName, config_.ac_name_length);
  if (!stored_name.empty() && !SameBytes(stored_name, ac_name->value))
    return Log("AC Name different with earlier record\n");
  const ByteSpan stored_cookie = Stored(config_.ac_cookie, config_.ac_cookie_length);
  if (cookie && !stored_cookie.empty() && !SameBytes(stored_cookie, cookie->value))
    return Log("AC Cookie different with earlier record\n");
  if (stored_name.empty() && !ac_name->value.empty())
    Store(config_.ACName, config_.ac_name_length, ac_name->value);
  if (cookie && stored_cookie.empty() && !cookie->value.empty())
    Store(config_.ac_cookie, config_.ac_cookie_length, cookie->value);

  relay_session_id_ = relay ? ToBytes(relay->value) : Bytes{};
  server_ = frame.header.source;
  state_ = DiscoveryState::PadrSent;
  config_.retry_count = 0;
  RestartBackoff();
  SendPadr();
}

void PppoeLink::OnPads(const Frame& frame, const std::vector<TagValue>& tags) {
  const TagValue* service = nullptr;
  const TagValue* host_uniq = nullptr;
  for (const TagValue& tag : tags) {
    if (tag.type == Tag::ServiceName) {
      if (service) Log("more than one service name received\n");
      service = &tag;
    } else if (tag.type == Tag::HostUniq) {
      if (tag.value.size() != kHostUniqSize)
        return Log("Host-Uniq tag has wrong length: %d\n", tag.value.size());
      host_uniq = &tag;
    }
  }
  const TagValue* error = FindErrorTag(tags);
  if (!host_uniq || !service || (error && frame.header.session_id != 0)) return;
  if (!HostUniqMatches(host_uniq->value))
    return Log("wrong Host-Uniq: 0x%x\n", ByteReader(host_uniq->value).U32());
  if (error) return Log("ErrorType: %a\n", ErrorTagName(error->type));
  if (!ServiceMatches(service->value)) {
    // The session that the concentrator opened for another service is closed, not left to it.
    Send(BuildDiscovery(DiscoveryHeader(server_, Code::Padt, frame.header.session_id), {}));
    return Fail(Failure::Discovery);
  }
  session_id_ = frame.header.session_id;
  config_.retry_count = 0;
  state_ = DiscoveryState::Session;
  // A PADT may still come, so the session stage takes both kinds of frame.
  if (const Status status = io_.Receive(0); IsError(status))
    Log("Mnp Configuration Data Fail = %r\n", status);
  ppp_->BeginLinkControl();
}

// A confirmation of ours that came after another, or after discovery gave up, opened a session at the
// concentrator that nobody will use: it is closed at once, or it would keep one of the concentrator's places.
void PppoeLink::OnStrayPads(const Frame& frame, const std::vector<TagValue>& tags) {
  const uint16_t session = frame.header.session_id;
  if (session == 0 || (state_ == DiscoveryState::Session && session == session_id_)) return;
  const auto uniq =
      std::find_if(tags.begin(), tags.end(), [](const TagValue& tag) { return tag.type == Tag::HostUniq; });
  if (uniq == tags.end() || !HostUniqMatches(uniq->value)) return;
  Log("PPPoE: closing the unused session 0x%x\n", session);
  Send(BuildDiscovery(DiscoveryHeader(frame.header.source, Code::Padt, session), {}));
}

void PppoeLink::OnSession(ByteSpan bytes) {
  const auto frame = ParseFrame(bytes);
  if (!frame)
    return Log(bytes.size() < kHeaderSize ? "Receive Discovery Packet Size Error\n" : "Packet is Invalid\n");
  const Header& header = frame->header;
  if (header.code != Code::Session) return Log("Session stage packet with non-0 code\n");
  if (state_ != DiscoveryState::Session || header.session_id != session_id_)
    return Log("Session id is no match\n");
  if (header.source != server_) return Log("Packet not from expected server\n");
  if (header.destination != client_) return Log("Packet is not directly for us\n");
  ++session_frames_;
  ppp_->Receive(frame->payload);
}

// ---- Session

PppoeLink::WaitEnd PppoeLink::Wait(const std::function<bool()>& done) {
  bool failed = false;
  const bool ended = io_.WaitFor([&] {
    failed = failure_ != Failure::None;
    return failed || done();
  });
  if (!ended) return WaitEnd::TimedOut;
  return failed ? WaitEnd::Failed : WaitEnd::Done;
}

Status PppoeLink::FailedSession(WaitEnd end, Failure expected) {
  if (end == WaitEnd::TimedOut) {
    Log("PPP: the peer did not answer in time\n");
    Fail(expected);
    return Status::Timeout;
  }
  switch (failure_) {
    case Failure::Lcp:
      return Log("LCP_FAIL\n"), Status::Unsupported;
    case Failure::Ipcp:
      return Log("IPCP_FAIL\n"), Status::Unsupported;
    case Failure::Pap:
      return Log("PAP_FAIL\n"), Status::InvalidParameter;
    case Failure::Chap:
      return Log("CHAP_FAIL\n"), Status::InvalidParameter;
    default:
      return Log("PPPoE: the session ended\n"), Status::Aborted;
  }
}

Status PppoeLink::StartSession(ppp::Ipv4& local_address, ppp::Ipv4& dns_server) {
  Log("PPPOE Session Phase start\n");
  if (state_ != DiscoveryState::Session) return Status::NotReady;
  ppp::PppControl& ppp = *ppp_;

  Log("!!PPP LCP Configure Request!!\n");
  config_.phase_protocol = ToUnderlying(ppp::Protocol::Lcp);
  ppp.next_request_protocol = ppp::Protocol::Lcp;
  ppp.phase = ppp::Phase::Lcp;
  ppp.CheckOutput(ppp::OutputKind::LinkControl);
  if (const WaitEnd end = Wait([&] { return ppp.lcp_state == ppp::State::Opened; }); end != WaitEnd::Done)
    return FailedSession(end, Failure::Lcp);

  switch (ppp.authentication) {
    case ppp::Authentication::Chap: {
      Log("!!PPP CHAP Configure Request!!\n");
      config_.phase_protocol = ToUnderlying(ppp::Protocol::Chap);
      ppp.phase = ppp::Phase::Chap;
      WaitEnd end = Wait([&] { return ppp.authenticated || ppp.chap_state == ppp::ChapState::Failed; });
      if (end == WaitEnd::Done && !ppp.authenticated) failure_ = Failure::Chap, end = WaitEnd::Failed;
      if (end != WaitEnd::Done) return FailedSession(end, Failure::Chap);
      ppp.phase = ppp::Phase::Ipcp;
      end = Wait([&] {
        Log("PPP: IPCP state %a\n", ppp::StateName(ppp.ipcp_state));
        return ppp.ipcp_state == ppp::State::Opened;
      });
      if (end != WaitEnd::Done) return FailedSession(end, Failure::Ipcp);
      ppp.ipcp_state = ppp::State::AckSent;
      break;
    }
    case ppp::Authentication::Pap: {
      Log("!!PPP PAP Configure Request!!\n");
      config_.phase_protocol = ToUnderlying(ppp::Protocol::Pap);
      ppp.phase = ppp::Phase::Pap;
      ppp.CheckOutput(ppp::OutputKind::Later);
      WaitEnd end = Wait([&] { return ppp.authenticated || ppp.pap_state == ppp::PapState::Refused; });
      if (end == WaitEnd::Done && !ppp.authenticated) failure_ = Failure::Pap, end = WaitEnd::Failed;
      if (end != WaitEnd::Done) return FailedSession(end, Failure::Pap);
      break;
    }
    case ppp::Authentication::None:
      break;
  }

  Log("!!PPP IPCP Configure Request!!\n");
  config_.phase_protocol = ToUnderlying(ppp::Protocol::Ipcp);
  ppp.next_request_protocol = ppp::Protocol::Ipcp;
  ppp.next_request_length = ppp.IpcpRequestLength();
  ppp.phase = ppp::Phase::Ipcp;
  ppp.CheckOutput(ppp::OutputKind::Later);
  if (const WaitEnd end = Wait([&] { return ppp.ipcp_state == ppp::State::Opened; }); end != WaitEnd::Done)
    return FailedSession(end, Failure::Ipcp);

  local_address = ppp.local_address;
  dns_server = ppp.primary_dns;
  Log("!!PPP Connect IpConfig!!\n");
  return Status::Success;
}

VornPppoeData PppoeLink::Record() const {
  VornPppoeData record{};
  record.enabled = 1;
  std::copy(client_.begin(), client_.end(), record.ClientAddress);
  std::copy(server_.begin(), server_.end(), record.ServerAddress);
  record.ether_type = VornPppoeData::kEtherType;
  record.version_type = VornPppoeData::kVersionType;
  record.code = 0;
  record.session_id[0] = static_cast<uint8_t>(session_id_ >> 8);
  record.session_id[1] = static_cast<uint8_t>(session_id_);
  record.ppp_protocol = VornPppoeData::kIpProtocol;
  return record;
}

}  // namespace foyer::pppoe
