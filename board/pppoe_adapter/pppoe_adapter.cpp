// The frame adapter under the managed network: while the update tool's PPPoE link is up, the firmware's own
// IPv4 travels inside its session frames. It sits in each Ethernet adapter's Simple Network protocol, so
// every user above sees plain Ethernet: IPv4 goes out wrapped, comes in unwrapped, and each ARP request is
// answered with the concentrator's address, as everything lies behind it.
#include <deque>
#include <memory>

#include "board/pppoe_adapter/session_frames.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"

namespace board {
namespace {

using namespace foyer;
using efi::SimpleNetworkProtocol;
using pppoe::kEthernetHeaderSize;

constexpr size_t kMacSize = 6;
constexpr uint16_t kSessionType = VornPppoeData::kEtherType;

// A session frame that went out in place of a caller's buffer, which the caller gets back once it has gone.
struct WrappedFrame {
  Bytes frame;
  void* original;
};

struct Adapter {
  SimpleNetworkProtocol* snp;
  decltype(SimpleNetworkProtocol::Transmit) transmit;
  decltype(SimpleNetworkProtocol::Receive) receive;
  decltype(SimpleNetworkProtocol::GetStatus) get_status;
  std::deque<Bytes> answers;   // ARP replies, received before anything from the wire.
  std::deque<void*> answered;  // The requests' buffers, done without being sent.
  std::vector<std::unique_ptr<WrappedFrame>> in_flight;
};

std::vector<std::unique_ptr<Adapter>> gAdapters;
const VornPppoeData* gSession;
Event gAdapterArrival;
Event gSessionArrival;

Adapter& AdapterOf(SimpleNetworkProtocol* snp) {
  for (auto& adapter : gAdapters)
    if (adapter->snp == snp) return *adapter;
  Panic("a network adapter that was never seen");
}

// The session is this adapter's while the link is up.
bool Carries(const Adapter& adapter) {
  return gSession && gSession->enabled == 1 &&
         SameBytes({adapter.snp->mode->current_address.bytes, kMacSize}, gSession->ClientAddress);
}

Status Deliver(ByteSpan frame, size_t* header_size, size_t* size, void* buffer, efi::MacAddress* source,
               efi::MacAddress* destination, uint16_t* protocol) {
  if (*size < frame.size()) {
    *size = frame.size();
    return Status::BufferTooSmall;
  }
  std::copy(frame.begin(), frame.end(), static_cast<uint8_t*>(buffer));
  *size = frame.size();
  if (header_size) *header_size = kEthernetHeaderSize;
  if (destination) *destination = {}, std::copy_n(frame.data(), kMacSize, destination->bytes);
  if (source) *source = {}, std::copy_n(frame.data() + kMacSize, kMacSize, source->bytes);
  if (protocol) *protocol = pppoe::EtherType(frame);
  return Status::Success;
}

Status Transmit(SimpleNetworkProtocol* snp, size_t header_size, size_t size, void* buffer,
                const efi::MacAddress* source, const efi::MacAddress* destination, const uint16_t* protocol) {
  Adapter& adapter = AdapterOf(snp);
  const auto pass = [&] {
    return adapter.transmit(snp, header_size, size, buffer, source, destination, protocol);
  };
  if (!Carries(adapter) || size < kEthernetHeaderSize) return pass();

  // With a header size the device writes the header; the frame is made whole here to read it the same way.
  Bytes frame(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + size);
  if (header_size != 0) {
    if (header_size != kEthernetHeaderSize || !destination || !protocol) return pass();
    const uint8_t* from = source ? source->bytes : snp->mode->current_address.bytes;
    std::copy_n(destination->bytes, kMacSize, frame.begin());
    std::copy_n(from, kMacSize, frame.begin() + kMacSize);
    frame[12] = static_cast<uint8_t>(*protocol >> 8);
    frame[13] = static_cast<uint8_t>(*protocol);
  }
  switch (pppoe::EtherType(frame)) {
    case pppoe::kArpType:
      if (auto reply = pppoe::AnswerArp(*gSession, frame)) {
        adapter.answers.push_back(*std::move(reply));
        adapter.answered.push_back(buffer);
        return Status::Success;
      }
      return pass();
    case pppoe::kIpv4Type: {
      const MutableByteSpan ip = MutableByteSpan(frame).subspan(kEthernetHeaderSize);
      pppoe::ClampSegmentSize(ip);
      auto wrapped = pppoe::WrapIpv4(*gSession, ip);
      if (!wrapped) {
        Log("PPPoE adapter: an IPv4 packet of %d bytes does not fit in a session frame", ip.size());
        return Status::BufferTooSmall;
      }
      auto sent = std::make_unique<WrappedFrame>(WrappedFrame{*std::move(wrapped), buffer});
      const Status status =
          adapter.transmit(snp, 0, sent->frame.size(), sent->frame.data(), nullptr, nullptr, nullptr);
      if (!IsError(status)) adapter.in_flight.push_back(std::move(sent));
      return status;
    }
    default:
      return pass();
  }
}

Status Receive(SimpleNetworkProtocol* snp, size_t* header_size, size_t* size, void* buffer,
               efi::MacAddress* source, efi::MacAddress* destination, uint16_t* protocol) {
  Adapter& adapter = AdapterOf(snp);
  if (!adapter.answers.empty()) {
    const Status status =
        Deliver(adapter.answers.front(), header_size, size, buffer, source, destination, protocol);
    if (!IsError(status)) adapter.answers.pop_front();
    return status;
  }
  const Status status = adapter.receive(snp, header_size, size, buffer, source, destination, protocol);
  if (IsError(status) || !Carries(adapter)) return status;
  const ByteSpan frame(static_cast<const uint8_t*>(buffer), *size);
  if (pppoe::EtherType(frame) != kSessionType) return status;
  // Link control and the rest of PPP go up as they came.
  auto ip = pppoe::UnwrapIpv4(*gSession, frame);
  if (!ip) return status;
  pppoe::ClampSegmentSize(MutableByteSpan(*ip).subspan(kEthernetHeaderSize));
  return Deliver(*ip, header_size, size, buffer, source, destination, protocol);
}

Status GetStatus(SimpleNetworkProtocol* snp, uint32_t* interrupts, void** transmitted) {
  Adapter& adapter = AdapterOf(snp);
  if (transmitted && !adapter.answered.empty()) {
    const Status status = adapter.get_status(snp, interrupts, nullptr);
    *transmitted = adapter.answered.front();
    adapter.answered.pop_front();
    return status;
  }
  const Status status = adapter.get_status(snp, interrupts, transmitted);
  if (IsError(status) || !transmitted || !*transmitted) return status;
  auto& flight = adapter.in_flight;
  for (auto sent = flight.begin(); sent != flight.end(); ++sent) {
    if ((*sent)->frame.data() != *transmitted) continue;
    *transmitted = (*sent)->original;
    flight.erase(sent);
    break;
  }
  return status;
}

void Attach(efi::Handle handle) {
  auto* snp = HandleProtocol<SimpleNetworkProtocol>(handle);
  if (!snp || !snp->mode || snp->Transmit == Transmit) return;
  if (snp->mode->media_header_size != kEthernetHeaderSize || snp->mode->address_size != kMacSize) return;
  // The hooks may run above this level, and must not see the list change under them.
  const RaisedTpl exclusive(efi::Tpl::Notify);
  // A new adapter may reuse the memory of one that went away.
  std::erase_if(gAdapters, [snp](const auto& adapter) { return adapter->snp == snp; });
  gAdapters.push_back(std::make_unique<Adapter>(Adapter{snp, snp->Transmit, snp->Receive, snp->GetStatus}));
  snp->Transmit = Transmit;
  snp->Receive = Receive;
  snp->GetStatus = GetStatus;
}

Status Start() {
  auto adapters = Event::OnProtocol(SimpleNetworkProtocol::kGuid, [] {
    while (const efi::Handle handle = gAdapterArrival.NextArrival()) Attach(handle);
  });
  if (!adapters) return adapters.status();
  gAdapterArrival = *std::move(adapters);
  auto session = Event::OnProtocol(VornPppoeData::kGuid, [] { gSession = LocateProtocol<VornPppoeData>(); });
  if (!session) return session.status();
  gSessionArrival = *std::move(session);
  for (const efi::Handle handle : LocateHandles<SimpleNetworkProtocol>()) Attach(handle);
  gSession = LocateProtocol<VornPppoeData>();
  return Status::Success;
}

}  // namespace
}  // namespace board

efi::Status ImageMain(efi::Handle, efi::SystemTable*) { return board::Start(); }
