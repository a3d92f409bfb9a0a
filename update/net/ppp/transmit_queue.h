// The frames that a link has handed to the managed network and that are not yet released. MNP reads a frame
// until it signals the frame's token, so each one stays whole until then. The completion only marks the frame
// sent: the sent ones are released at the next `Send`, or when the queue ends, never inside a notification of
// their own.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/managed_network.h"

namespace foyer::pppoe {

class TransmitQueue {
 public:
  // `media_header_size` leads every frame: MNP takes the addresses and the type from it.
  TransmitQueue(efi::ManagedNetworkProtocol& mnp, size_t media_header_size);
  TransmitQueue(const TransmitQueue&) = delete;
  TransmitQueue& operator=(const TransmitQueue&) = delete;
  // Cancels what MNP still holds, so that nothing of ours is read after it.
  ~TransmitQueue();

  // Hands a whole Ethernet frame to MNP without waiting for it to go out. Call it at the callback priority,
  // where no completion runs meanwhile.
  Status Send(Bytes frame);
  // The frames that MNP still holds, or that went out since the last `Send`.
  size_t size() const { return transmits_.size(); }

 private:
  struct Transmit;

  void ReleaseSent();

  efi::ManagedNetworkProtocol& mnp_;
  size_t media_header_size_;
  std::vector<std::unique_ptr<Transmit>> transmits_;
};

}  // namespace foyer::pppoe
