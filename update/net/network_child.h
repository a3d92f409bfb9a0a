// What the update tool's network layers share: a protocol child of an adapter, and waits that end.
#pragma once

#include <utility>

#include "platform/protocols/net_cable.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"

namespace foyer {

// Where a layer's child stands: the interface's handles, and the address and mask that it sends from.
struct NetStation {
  efi::Handle image = nullptr;
  efi::Handle handle = nullptr;
  efi::Ipv4Address address{};
  efi::Ipv4Address subnet_mask{};
};

// A pool array of the adapters that carry a service binding, as `LocateHandleBuffer` gives it. A failure is
// logged with `failure`, which holds a %r.
Status LocateServiceHandles(const Guid& binding, size_t* count, efi::Handle** adapters,
                            std::string_view failure);

// Ends a wait: true for good once the time is up. Without a timer, which the platform always has, it is up
// at once.
class Deadline {
 public:
  explicit Deadline(Duration patience) : timer_(Event::After(patience).value_or(Event())) {}

  bool expired() {
    expired_ = expired_ || !timer_ || timer_.Check();
    return expired_;
  }

 private:
  Event timer_;
  bool expired_ = false;
};

// Waits for a completion event, calling `poll` so that the protocol moves on. Timeout when the deadline
// passes first.
template <typename Poll>
Status WaitForCompletion(const Event& completion, Duration patience, Poll poll) {
  Deadline deadline(patience);
  while (!completion.Check()) {
    if (deadline.expired()) return Status::Timeout;
    poll();
  }
  return Status::Success;
}

// What a layer logs when making its child fails, each line with a %r.
struct ChildFailureLines {
  std::string_view no_binding;
  std::string_view not_created;
  std::string_view not_opened;
};

// A child of an adapter's service binding with `Protocol` opened on it; destroying it ends every token that
// is still pending.
template <typename Protocol>
class NetworkChild {
 public:
  NetworkChild(NetworkChild&& other) noexcept
      : binding_(std::exchange(other.binding_, nullptr)),
        child_(std::exchange(other.child_, nullptr)),
        agent_(other.agent_),
        protocol_(std::exchange(other.protocol_, nullptr)) {}
  NetworkChild& operator=(NetworkChild&&) = delete;
  ~NetworkChild() { Destroy(); }

  static Result<NetworkChild> Create(efi::Handle adapter, efi::Handle agent, const ChildFailureLines& lines) {
    NetworkChild made(agent);
    void* binding = nullptr;
    Status status = gBS->OpenProtocol(adapter, &Protocol::kServiceBindingGuid, &binding, agent, adapter,
                                      efi::OpenAttribute::GetProtocol);
    if (IsError(status) || !binding) return Log(lines.no_binding, status), Fail(status);
    made.binding_ = static_cast<efi::ServiceBindingProtocol*>(binding);
    status = made.binding_->CreateChild(made.binding_, &made.child_);
    if (IsError(status) || !made.child_) return Log(lines.not_created, status), Fail(status);
    void* protocol = nullptr;
    status = gBS->OpenProtocol(made.child_, &Protocol::kGuid, &protocol, agent, made.child_,
                               efi::OpenAttribute::ByDriver);
    if (IsError(status) || !protocol) return Log(lines.not_opened, status), Fail(status);
    made.protocol_ = static_cast<Protocol*>(protocol);
    return made;
  }

  Protocol* get() const { return protocol_; }
  efi::ServiceBindingProtocol* binding() const { return binding_; }
  Protocol* operator->() const { return protocol_; }

 private:
  explicit NetworkChild(efi::Handle agent) : agent_(agent) {}

  // A child that the binding made without an error status, but without a handle or an interface.
  static Status Fail(Status status) { return IsError(status) ? status : Status::LoadError; }

  void Destroy() {
    if (protocol_) gBS->CloseProtocol(child_, &Protocol::kGuid, agent_, child_);
    if (child_) binding_->DestroyChild(binding_, child_);
    protocol_ = nullptr;
    child_ = nullptr;
  }

  efi::ServiceBindingProtocol* binding_ = nullptr;
  efi::Handle child_ = nullptr;
  efi::Handle agent_ = nullptr;
  Protocol* protocol_ = nullptr;
};

// The routes of a link that have a gateway, added one after the other; the first failure ends it.
template <typename Protocol>
Status AddRoutes(Protocol* protocol, const NetLinkConfig& link, std::string_view failure) {
  for (uint32_t i = 0; i < link.route_count && link.routes; ++i) {
    const NetRouteEntry& route = link.routes[i];
    if (route.gateway.is_zero()) continue;
    if (const Status status = protocol->Routes(protocol, false, &route.subnet, &route.mask, &route.gateway);
        IsError(status))
      return Log(failure, status), status;
  }
  return Status::Success;
}

}  // namespace foyer
