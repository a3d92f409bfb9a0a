#include "update/net/ppp/transmit_queue.h"

#include <algorithm>

#include "platform/uefi/event.h"
#include "platform/uefi/log.h"

namespace foyer::pppoe {

// One frame with what MNP reads of it; its address stays put while MNP holds the token.
struct TransmitQueue::Transmit {
  Bytes frame;
  efi::ManagedNetworkTransmitData data{};
  efi::ManagedNetworkToken token{};
  Event done;
  bool sent = false;
};

TransmitQueue::TransmitQueue(efi::ManagedNetworkProtocol& mnp, size_t media_header_size)
    : mnp_(mnp), media_header_size_(media_header_size) {}

TransmitQueue::~TransmitQueue() {
  const RaisedTpl raised(efi::Tpl::Callback);
  for (const auto& transmit : transmits_)
    if (!transmit->sent) mnp_.Cancel(&mnp_, &transmit->token);
}

Status TransmitQueue::Send(Bytes frame) {
  ReleaseSent();
  if (frame.size() < media_header_size_) return Status::InvalidParameter;
  auto transmit = std::make_unique<Transmit>();
  transmit->frame = std::move(frame);
  efi::ManagedNetworkTransmitData& data = transmit->data;
  data.header_length = static_cast<uint16_t>(media_header_size_);
  data.data_length = static_cast<uint32_t>(transmit->frame.size() - media_header_size_);
  data.fragment_count = 1;
  data.fragments[0] = {static_cast<uint32_t>(transmit->frame.size()), transmit->frame.data()};
  auto done = Event::Create([sent = &transmit->sent] { *sent = true; });
  if (!done) return Log("Create Event Fail\n"), done.status();
  transmit->done = *std::move(done);
  transmit->token.event = transmit->done.get();
  transmit->token.packet.transmit = &transmit->data;
  if (const Status status = mnp_.Transmit(&mnp_, &transmit->token); IsError(status))
    return Log("Mnp Transmit Fail\n"), status;
  transmits_.push_back(std::move(transmit));
  return Status::Success;
}

void TransmitQueue::ReleaseSent() {
  std::erase_if(transmits_, [](const auto& transmit) { return transmit->sent; });
}

}  // namespace foyer::pppoe
