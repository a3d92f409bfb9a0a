// What the PPPoE link needs of the adapter below it. The link itself is plain logic, so that a test can be
// the adapter and the concentrator at once.
#pragma once

#include <functional>

#include "platform/base/bytes.h"
#include "platform/uefi/status.h"

namespace foyer::pppoe {

class LinkIo {
 public:
  virtual ~LinkIo() = default;

  // Hands a whole Ethernet frame to the adapter, without waiting for it to go out.
  virtual Status Send(Bytes frame) = 0;
  // Which frames reach the link: 0 for every type.
  virtual Status Receive(uint16_t ether_type) = 0;
  // Lets frames and timers run until `done` holds; false when the link's patience ran out first.
  virtual bool WaitFor(const std::function<bool()>& done) = 0;
};

}  // namespace foyer::pppoe
