#include "tests/unit/net/fake_adapter.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/uefi/protocol.h"
#include "tests/support/firmware/events.h"
#include "tests/support/firmware/handles.h"

namespace fake {

using efi::Dhcp4State;

namespace {

enum Kind { kDhcp, kUdp, kTcp };
constexpr Guid kBindingGuids[] = {efi::Dhcp4Protocol::kServiceBindingGuid,
                                  efi::Udp4Protocol::kServiceBindingGuid,
                                  efi::Tcp4Protocol::kServiceBindingGuid};
constexpr Guid kProtocolGuids[] = {efi::Dhcp4Protocol::kGuid, efi::Udp4Protocol::kGuid,
                                   efi::Tcp4Protocol::kGuid};
constexpr Duration kDhcpExchange = Seconds(2);
constexpr uint16_t kChosenPort = 49152;

void Complete(efi::Event event, Status& status, Status result) {
  status = result;
  gBS->SignalEvent(event);
}

}  // namespace

// The table comes first, so that a call's `this` leads back to the child.
struct NetworkAdapter::Child {
  union {
    efi::Dhcp4Protocol dhcp;
    efi::Udp4Protocol udp;
    efi::Tcp4Protocol tcp;
  };
  NetworkAdapter* adapter;
  int kind;
  efi::Handle handle = nullptr;

  efi::Udp4CompletionToken* udp_receive = nullptr;
  std::deque<Bytes> datagrams;
  efi::Udp4ReceiveData delivered{};
  Bytes delivered_bytes;

  efi::Tcp4CompletionToken* tcp_connect = nullptr;
  efi::Tcp4IoToken* tcp_receive = nullptr;
  std::string request;
  std::deque<std::string> segments;
  Exchange::Then then = Exchange::Then::Wait;
  bool server_closed = false;

  static Child& Of(void* protocol) { return *static_cast<Child*>(protocol); }

  // Ends every token that is still pending, as a reset or a destroyed child does.
  void Flush() {
    if (udp_receive)
      Complete(udp_receive->event, std::exchange(udp_receive, nullptr)->status, Status::Aborted);
    if (tcp_connect)
      Complete(tcp_connect->event, std::exchange(tcp_connect, nullptr)->status, Status::Aborted);
    if (tcp_receive)
      Complete(tcp_receive->completion.event, std::exchange(tcp_receive, nullptr)->completion.status,
               Status::Aborted);
  }

  void AddRoute(const efi::Ipv4Address* subnet, const efi::Ipv4Address* mask,
                const efi::Ipv4Address* gateway) {
    adapter->routes.push_back({*subnet, *mask, *gateway});
  }

  void DeliverDatagram() {
    if (!udp_receive || datagrams.empty()) return;
    delivered_bytes = std::move(datagrams.front());
    datagrams.pop_front();
    delivered = {};
    gBS->CreateEvent(efi::EventType::Plain, efi::Tpl::Callback, nullptr, nullptr, &delivered.recycle);
    delivered.data_length = static_cast<uint32_t>(delivered_bytes.size());
    delivered.fragment_count = 1;
    delivered.fragments[0] = {delivered.data_length, delivered_bytes.data()};
    udp_receive->packet.receive = &delivered;
    Complete(udp_receive->event, std::exchange(udp_receive, nullptr)->status, Status::Success);
  }

  void DeliverSegment() {
    if (!tcp_receive) return;
    if (segments.empty()) {
      if (then == Exchange::Then::Close || server_closed)
        Complete(tcp_receive->completion.event, std::exchange(tcp_receive, nullptr)->completion.status,
                 Status::ConnectionFin);
      return;
    }
    efi::Tcp4FragmentData& fragment = tcp_receive->packet.receive->fragments[0];
    std::string& segment = segments.front();
    const size_t size = std::min<size_t>(segment.size(), fragment.length);
    std::memcpy(fragment.buffer, segment.data(), size);
    fragment.length = tcp_receive->packet.receive->data_length = static_cast<uint32_t>(size);
    segment.erase(0, size);
    if (segment.empty()) segments.pop_front();
    if (segments.empty() && then == Exchange::Then::Wait && adapter->idle_close != IdleClose::Never)
      server_closed = true;
    Complete(tcp_receive->completion.event, std::exchange(tcp_receive, nullptr)->completion.status,
             Status::Success);
  }

  void Install();
};

void NetworkAdapter::Child::Install() {
  if (kind == kDhcp) {
    dhcp = {};
    dhcp.GetModeData = [](efi::Dhcp4Protocol* self, efi::Dhcp4ModeData* mode) {
      const Dhcp& state = Of(self).adapter->dhcp;
      *mode = {};
      mode->state = state.state;
      if (state.state == Dhcp4State::Bound) {
        mode->client_address = state.client;
        mode->subnet_mask = state.mask;
        mode->router_address = state.router;
      }
      return Status::Success;
    };
    dhcp.Configure = [](efi::Dhcp4Protocol*, const efi::Dhcp4ConfigData* config) {
      return config && config->option_count == 1 ? Status::Success : Status::InvalidParameter;
    };
    dhcp.Start = [](efi::Dhcp4Protocol* self, efi::Event done) {
      Dhcp& state = Of(self).adapter->dhcp;
      ++state.starts;
      state.state = Dhcp4State::Selecting;
      if (state.answers)
        After(kDhcpExchange, [&state, done] {
          state.state = state.state_after_start;
          gBS->SignalEvent(done);
        });
      return Status::Success;
    };
    dhcp.Stop = [](efi::Dhcp4Protocol* self) {
      Of(self).adapter->dhcp.state = Dhcp4State::Stopped;
      return Status::Success;
    };
  } else if (kind == kUdp) {
    udp = {};
    udp.GetModeData = [](efi::Udp4Protocol*, efi::Udp4ConfigData* config, void*, void*, void*) {
      *config = {};
      config->station_port = kChosenPort;
      return Status::Success;
    };
    udp.Configure = [](efi::Udp4Protocol* self, const efi::Udp4ConfigData* config) {
      if (!config) Of(self).Flush();
      return Status::Success;
    };
    udp.Routes = [](efi::Udp4Protocol* self, bool, const efi::Ipv4Address* subnet,
                    const efi::Ipv4Address* mask, const efi::Ipv4Address* gateway) {
      return Of(self).AddRoute(subnet, mask, gateway), Status::Success;
    };
    udp.Transmit = [](efi::Udp4Protocol* self, efi::Udp4CompletionToken* token) {
      Child& child = Of(self);
      const efi::Udp4FragmentData& fragment = token->packet.transmit->fragments[0];
      const ByteSpan query(static_cast<const uint8_t*>(fragment.buffer), fragment.length);
      if (auto reply = child.adapter->resolver(query)) child.datagrams.push_back(std::move(*reply));
      Complete(token->event, token->status, Status::Success);
      return Status::Success;
    };
    udp.Receive = [](efi::Udp4Protocol* self, efi::Udp4CompletionToken* token) {
      Of(self).udp_receive = token;
      Of(self).DeliverDatagram();
      return Status::Success;
    };
    udp.Cancel = [](efi::Udp4Protocol* self, efi::Udp4CompletionToken* token) {
      Child& child = Of(self);
      if (child.udp_receive != token) return Status::NotFound;
      child.Flush();
      return Status::Success;
    };
    udp.Poll = [](efi::Udp4Protocol* self) { return Of(self).DeliverDatagram(), Status::Success; };
  } else {
    tcp = {};
    tcp.Configure = [](efi::Tcp4Protocol* self, const efi::Tcp4ConfigData* config) {
      if (!config) Of(self).Flush();
      return Status::Success;
    };
    tcp.Routes = [](efi::Tcp4Protocol* self, bool, const efi::Ipv4Address* subnet,
                    const efi::Ipv4Address* mask, const efi::Ipv4Address* gateway) {
      return Of(self).AddRoute(subnet, mask, gateway), Status::Success;
    };
    tcp.Connect = [](efi::Tcp4Protocol* self, efi::Tcp4CompletionToken* token) {
      Child& child = Of(self);
      if (!child.adapter->server_accepts) return child.tcp_connect = token, Status::Success;
      ++child.adapter->connections;
      Complete(token->event, token->status, Status::Success);
      return Status::Success;
    };
    tcp.GetModeData = [](efi::Tcp4Protocol* self, efi::Tcp4ConnectionState* state, efi::Tcp4ConfigData*,
                         void*, void*, void*) {
      const Child& child = Of(self);
      const bool seen = child.server_closed && child.adapter->idle_close == IdleClose::Seen;
      if (state) *state = seen ? efi::Tcp4ConnectionState::CloseWait : efi::Tcp4ConnectionState::Established;
      return Status::Success;
    };
    tcp.Transmit = [](efi::Tcp4Protocol* self, efi::Tcp4IoToken* token) {
      Child& child = Of(self);
      if (child.server_closed) {
        // The segment goes out, and the server that closed the connection answers it with a reset.
        Complete(token->completion.event, token->completion.status, Status::Success);
        return Status::Success;
      }
      const efi::Tcp4FragmentData& fragment = token->packet.transmit->fragments[0];
      child.request.append(static_cast<const char*>(fragment.buffer), fragment.length);
      if (child.request.ends_with("\r\n\r\n")) {
        child.adapter->requests.push_back(child.request);
        Exchange exchange = child.adapter->server(child.request);
        child.request.clear();
        child.segments.insert(child.segments.end(), exchange.segments.begin(), exchange.segments.end());
        child.then = exchange.then;
      }
      Complete(token->completion.event, token->completion.status, Status::Success);
      return Status::Success;
    };
    tcp.Receive = [](efi::Tcp4Protocol* self, efi::Tcp4IoToken* token) {
      Of(self).tcp_receive = token;
      Of(self).DeliverSegment();
      return Status::Success;
    };
    tcp.Close = [](efi::Tcp4Protocol*, efi::Tcp4CloseToken* token) {
      Complete(token->completion.event, token->completion.status, Status::Success);
      return Status::Success;
    };
    // Like the platform's driver of old, this cannot cancel; a caller must reset the child instead.
    tcp.Cancel = [](efi::Tcp4Protocol*, efi::Tcp4CompletionToken*) { return Status::Unsupported; };
    tcp.Poll = [](efi::Tcp4Protocol* self) { return Of(self).DeliverSegment(), Status::Success; };
  }
  gBS->InstallProtocolInterface(&handle, &kProtocolGuids[kind], efi::InterfaceType::Native, this);
}

NetworkAdapter::NetworkAdapter() {
  handle_ = AddDevice(DevicePath().With(efi::DevicePathKind::MacAddress, Bytes(33)));
  for (int kind : {kDhcp, kUdp, kTcp}) {
    bindings_[kind] = {{}, this, kind};
    bindings_[kind].protocol.CreateChild = [](efi::ServiceBindingProtocol* self, efi::Handle* handle) {
      auto& binding = *reinterpret_cast<Binding*>(self);
      auto* child = new Child{.adapter = binding.adapter, .kind = binding.kind};
      child->Install();
      *handle = child->handle;
      binding.adapter->children.push_back(child);
      return Status::Success;
    };
    bindings_[kind].protocol.DestroyChild = [](efi::ServiceBindingProtocol* self, efi::Handle handle) {
      auto& binding = *reinterpret_cast<Binding*>(self);
      void* interface = HandleProtocol(handle, kProtocolGuids[binding.kind]);
      if (!interface) return Status::InvalidParameter;
      std::unique_ptr<Child> child(&Child::Of(interface));
      child->Flush();
      gBS->UninstallProtocolInterface(handle, &kProtocolGuids[binding.kind], interface);
      std::erase(binding.adapter->children, child.get());
      return Status::Success;
    };
    gBS->InstallProtocolInterface(&handle_, &kBindingGuids[kind], efi::InterfaceType::Native,
                                  &bindings_[kind]);
  }
}

bool NetworkAdapter::HoldsTokens() const {
  return std::ranges::any_of(children, [](const Child* child) {
    return child->udp_receive || child->tcp_receive || child->tcp_connect;
  });
}

NetworkAdapter::~NetworkAdapter() {
  for (int kind : {kDhcp, kUdp, kTcp})
    gBS->UninstallProtocolInterface(handle_, &kBindingGuids[kind], &bindings_[kind]);
}

}  // namespace fake
