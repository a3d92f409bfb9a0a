// A network adapter whose DHCP, UDP and TCP children do what a test scripts, on the fake firmware's clock.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/protocols/net_cable.h"
#include "platform/uefi/protocols/dhcp4.h"
#include "platform/uefi/protocols/tcp4.h"
#include "platform/uefi/protocols/udp4.h"

namespace fake {

using namespace foyer;

// What a server sends back for one request: segments, and then what it does.
struct Exchange {
  enum class Then : uint8_t { Wait, Close, Stall };
  std::vector<std::string> segments;
  Then then = Then::Wait;
};

class NetworkAdapter {
 public:
  NetworkAdapter();
  NetworkAdapter(const NetworkAdapter&) = delete;
  ~NetworkAdapter();

  efi::Handle handle() const { return handle_; }

  struct Dhcp {
    efi::Dhcp4State state = efi::Dhcp4State::Stopped;
    bool answers = true;
    efi::Dhcp4State state_after_start = efi::Dhcp4State::Bound;
    efi::Ipv4Address client{{192, 0, 2, 111}};
    efi::Ipv4Address mask{{255, 255, 255, 0}};
    efi::Ipv4Address router{{192, 0, 2, 1}};
    int starts = 0;
  } dhcp;

  // The resolver's answer to a query; none for silence.
  std::function<std::optional<Bytes>(ByteSpan query)> resolver;
  // The server's answer to a whole request.
  std::function<Exchange(std::string_view request)> server;
  bool server_accepts = true;
  // A server that closes a connection once it has answered on it, as one does after its keep-alive time.
  // Seen: the driver reports the close before the next request; Unseen: only that request finds it.
  enum class IdleClose : uint8_t { Never, Seen, Unseen } idle_close = IdleClose::Never;

  // What the children saw.
  std::vector<NetRouteEntry> routes;
  std::vector<std::string> requests;
  int connections = 0;
  struct Child;
  std::vector<Child*> children;  // That live.

  // True while a child still holds a token of the code's, which a wait that gave up must never leave behind.
  bool HoldsTokens() const;

 private:
  efi::Handle handle_ = nullptr;
  struct Binding {
    efi::ServiceBindingProtocol protocol;
    NetworkAdapter* adapter;
    int kind;
  } bindings_[3];
};

}  // namespace fake
