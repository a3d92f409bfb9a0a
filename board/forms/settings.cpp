#include "board/forms/settings.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/base/text.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/log.h"
#include "platform/uefi/pool.h"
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

constexpr std::u16string_view kLowerDigits = u"0123456789abcdef";
constexpr unsigned kDigitBits = 4;
constexpr unsigned kByteDigits = 2;

// The lower-case digits of `number`, `count` of them, the last first as written.
void AppendDigits(std::u16string& text, uint32_t number, unsigned count) {
  while (count-- > 0) text += kLowerDigits[(number >> (count * kDigitBits)) % kLowerDigits.size()];
}

// How every configuration string of the store begins.
std::u16string ConfigHeader(const Store& store) {
  constexpr unsigned kCharacterDigits = 4;
  std::u16string header = u"GUID=";
  for (const uint8_t byte : BytesOf(store.variable.guid)) AppendDigits(header, byte, kByteDigits);
  header += u"&NAME=";
  for (const char16_t character : ViewOf(store.variable.name))
    AppendDigits(header, character, kCharacterDigits);
  return header + u'&';
}

// Setup asks for every store each time that it starts: the headers are spelt once.
const Store* Addressee(std::u16string_view text) {
  static const std::vector<std::u16string> headers = [] {
    std::vector<std::u16string> spelt;
    for (const Store& store : kStores) spelt.push_back(ConfigHeader(store));
    return spelt;
  }();
  for (size_t index = 0; index < headers.size(); ++index)
    if (EqualsIgnoringCase(text.substr(0, headers[index].size()), headers[index])) return &kStores[index];
  return nullptr;
}

// What the routing's BlockToConfig answers to a request for one block: the request as it stands, with every
// digit after an "=" in lower case, then the block's bytes as lower-case digits, last byte first. Spelt here,
// since the platform's spends thousands of cycles on each byte; a request of any other shape is left to it.
std::optional<std::u16string> SpellOneBlock(std::u16string_view request, ByteSpan value) {
  constexpr std::u16string_view kOffset = u"&OFFSET=";
  constexpr std::u16string_view kWidth = u"&WIDTH=";
  constexpr std::u16string_view kValue = u"&VALUE=";
  const size_t at = request.find(kOffset);
  if (at == request.npos || request.find(kOffset, at + 1) != request.npos) return std::nullopt;
  const std::u16string_view block = request.substr(at + kOffset.size());
  const size_t width_at = block.find(kWidth);
  if (width_at == block.npos) return std::nullopt;
  const auto offset = ParseUnsigned(block.substr(0, width_at), Radix::Hexadecimal);
  const auto width = ParseUnsigned(block.substr(width_at + kWidth.size()), Radix::Hexadecimal);
  if (!offset || !width || *width == 0 || *offset > value.size() || *width > value.size() - *offset)
    return std::nullopt;

  std::u16string answer;
  answer.reserve(request.size() + kValue.size() + kByteDigits * *width);
  answer.append(request);
  bool in_value = false;
  for (char16_t& character : answer) {
    if (character == u'=' || character == u'&')
      in_value = character == u'=';
    else if (in_value && character >= u'A' && character <= u'F')
      character = static_cast<char16_t>(character - u'A' + u'a');
  }
  answer.append(kValue);
  const ByteSpan bytes = value.subspan(*offset, *width);
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) AppendDigits(answer, *byte, kByteDigits);
  return answer;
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
  if (const std::optional<std::u16string> answer = SpellOneBlock(whole, value)) {
    *results = PoolCopy(*answer).release();
    if (!*results) return Status::OutOfResources;
    *progress = ViewOf(request).end();
    return Status::Success;
  }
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
