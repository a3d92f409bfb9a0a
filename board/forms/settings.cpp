#include "board/forms/settings.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/hii_config_routing.h"

namespace board {
namespace {

// What is stored, made up to the store's size from its defaults: a newer firmware may have added fields.
Bytes ReadStore(const Store& store) {
  Bytes value = ToBytes(store.defaults);
  const Bytes stored = ReadVariable(store.variable).value_or({});
  std::copy_n(stored.begin(), std::min(stored.size(), value.size()), value.begin());
  return value;
}

void RepairStore(const Store& store) {
  efi::VariableAttributes attributes;
  const auto stored = ReadVariable(store.variable, &attributes);
  if (stored && stored->size() == store.defaults.size() && attributes == store.attributes) return;
  const Bytes value = ReadStore(store);
  if (stored && attributes != store.attributes) DeleteVariable(store.variable);
  if (const Status status = WriteVariable(store.variable, store.attributes, value); IsError(status))
    Log("Forms: cannot write %s: %r", store.variable.name, status);
}

// How every configuration string of the store begins.
std::u16string ConfigHeader(const Store& store) {
  std::u16string header = u"GUID=";
  for (const uint8_t byte : BytesOf(store.variable.guid)) header += Format(u"%02x", byte);
  header += u"&NAME=";
  for (const char16_t character : ViewOf(store.variable.name)) header += Format(u"%04x", character);
  return header + u'&';
}

const Store* Addressee(std::u16string_view text) {
  for (const Store& store : kStores)
    if (const auto header = ConfigHeader(store); EqualsIgnoringCase(text.substr(0, header.size()), header))
      return &store;
  return nullptr;
}

}  // namespace

void ProvideSettings() {
  // Not stored, so that they always belong to the firmware that runs.
  WriteVariable(kStdDefaultsVariable, kVolatileBootOnly, kStandardDefaults);
  WriteVariable(kMfgDefaultsVariable, kVolatileBootOnly, kFactoryDefaults);
  for (const Store& store : kStores) RepairStore(store);
}

const Store* FindStore(const VariableName& variable) {
  for (const Store& store : kStores)
    if (store.variable.guid == variable.guid && ViewOf(store.variable.name) == variable.name) return &store;
  return nullptr;
}

Status ExtractConfig(efi::HiiConfigAccessProtocol*, const char16_t* request, const char16_t** progress,
                     char16_t** results) {
  if (!progress || !results) return Status::InvalidParameter;
  *progress = request;
  const Store* store = Addressee(ViewOf(request));
  auto* routing = LocateProtocol<efi::HiiConfigRoutingProtocol>();
  if (!store || !routing) return Status::NotFound;

  const Bytes value = ReadStore(*store);
  std::u16string whole = request;
  if (whole.find(u"&OFFSET=") == whole.npos) whole += Format(u"&OFFSET=0&WIDTH=%x", value.size());
  const Status status =
      routing->BlockToConfig(routing, whole.c_str(), value.data(), value.size(), results, progress);
  *progress = IsError(status) ? request : ViewOf(request).end();
  return status;
}

Status RouteConfig(efi::HiiConfigAccessProtocol*, const char16_t* configuration, const char16_t** progress) {
  if (!configuration || !progress) return Status::InvalidParameter;
  *progress = configuration;
  const Store* store = Addressee(configuration);
  auto* routing = LocateProtocol<efi::HiiConfigRoutingProtocol>();
  if (!store || !routing) return Status::NotFound;

  const Bytes before = ReadStore(*store);
  Bytes value = before;
  size_t size = value.size();
  Status status = routing->ConfigToBlock(routing, configuration, value.data(), &size, progress);
  if (IsError(status) || value == before) return status;
  status = WriteVariable(store->variable, store->attributes, value);
  Log("Forms: %s changed: %r", store->variable.name, status);
  return status;
}

}  // namespace board
