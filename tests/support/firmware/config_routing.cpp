/*
 * Routes HII configuration strings to the driver that owns them, and converts between such strings
 * and blocks of bytes. ExtractConfig and RouteConfig find the driver by the device path spelled in
 * hex after `PATH=`. BlockToConfig and ConfigToBlock walk the fields for offset, width and value.
 * The fields are read through TakeValue, which consumes the text as it goes, so they have to be
 * taken in the order in which they stand.
 */
#include <algorithm>

#include "platform/base/text.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/hii_config_access.h"
#include "platform/uefi/protocols/hii_config_routing.h"
#include "tests/support/firmware/hii.h"

namespace fake {
namespace {

using Routing = efi::HiiConfigRoutingProtocol;
using Text = std::u16string_view;

constexpr Text kDigits = u"0123456789abcdef";

// Consumes a text up to and with the next "&key=value", and gives the value.
std::optional<Text> TakeValue(Text& text, Text key) {
  // A key counts only between `&` and `=`, so the same letters inside a value or a longer name are
  // passed over.
  const auto is_field = [&](size_t at) {
    return at > 0 && text[at - 1] == u'&' && text.substr(at + key.size()).starts_with(u'=');
  };
  size_t start = text.find(key);
  while (start != Text::npos && !is_field(start)) start = text.find(key, start + 1);
  if (start == Text::npos) return std::nullopt;
  text.remove_prefix(start + key.size() + 1);
  const Text value = text.substr(0, text.find('&'));
  // The `&` after the value stays, as the next key needs it: taking OFFSET from
  // `&OFFSET=0004&WIDTH=0002` gives `0004` and leaves `&WIDTH=0002`.
  text.remove_prefix(value.size());
  return value;
}

std::optional<uint64_t> TakeNumber(Text& text, Text key) {
  return ParseUnsigned(TakeValue(text, key).value_or(u""), Radix::Hexadecimal);
}

// The bytes that a text of hex digits spells, two digits to a byte; none for any other text.
std::optional<Bytes> HexBytes(Text digits) {
  if (digits.size() % 2 != 0) return std::nullopt;
  Bytes bytes;
  bytes.reserve(digits.size() / 2);
  for (size_t at = 0; at < digits.size(); at += 2) {
    const auto high = HexDigitValue(digits[at]), low = HexDigitValue(digits[at + 1]);
    if (!high || !low) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(*high << 4 | *low));
  }
  return bytes;
}

// In hex digits, four at least, as the platform's routing spells offsets and widths.
void AppendPadded(std::u16string& text, uint64_t number) {
  constexpr size_t kLeast = 4, kMost = 16, kBits = 4;
  // 0x12 becomes `0012` and 0x12345 becomes `12345`. The loop tests the limit of 16 digits first,
  // as a shift by 64 bits would be undefined.
  size_t digits = kLeast;
  while (digits < kMost && number >> (digits * kBits) != 0) ++digits;
  while (digits-- > 0) text += kDigits[(number >> (digits * kBits)) & 0xF];
}

efi::HiiConfigAccessProtocol* Addressee(Text text) {
  const auto digits = TakeValue(text, u"PATH");
  const auto path = digits ? HexBytes(*digits) : std::nullopt;
  if (!path) return nullptr;
  const auto answers = [&](efi::Handle handle) {
    const auto device = DevicePath::OfHandle(handle);
    return device && std::ranges::equal(device->bytes(), *path);
  };
  // Requests come store by store, so the driver that answered last is asked first.
  static efi::Handle last = nullptr;
  // The remembered handle must still carry the protocol before its path is compared; otherwise the
  // full search below runs.
  if (auto* access = HandleProtocol<efi::HiiConfigAccessProtocol>(last); access && answers(last))
    return access;
  for (const efi::Handle handle : LocateHandles<efi::HiiConfigAccessProtocol>()) {
    if (answers(handle)) return HandleProtocol<efi::HiiConfigAccessProtocol>(last = handle);
  }
  return nullptr;
}

Status BlockToConfig(Routing*, const char16_t* request, const uint8_t* block, size_t size, char16_t** answer,
                     const char16_t** progress) {
  *progress = request;
  Text rest = request;
  // Everything ahead of the first block is copied as it stands; a request with no block is its own
  // answer.
  std::u16string text(rest.substr(0, rest.find(u"&OFFSET=")));
  while (const auto offset = TakeNumber(rest, u"OFFSET")) {
    const auto width = TakeNumber(rest, u"WIDTH");
    if (!width) return Status::InvalidParameter;
    // The offset is tested first, so that the subtraction cannot wrap.
    if (*offset > size || *width > size - *offset) return Status::DeviceError;
    AppendPadded(text += u"&OFFSET=", *offset);
    AppendPadded(text += u"&WIDTH=", *width);
    text += u"&VALUE=";
    // The value is spelled as one number, highest byte first: the bytes 0x34, 0x12 become `1234`.
    for (size_t i = *width; i-- > 0;) {
      text += kDigits[block[*offset + i] >> 4];
      text += kDigits[block[*offset + i] & 0xF];
    }
  }
  *answer = PoolCopy(text).release();
  *progress = rest.end();
  return Status::Success;
}

Status ConfigToBlock(Routing*, const char16_t* configuration, uint8_t* block, size_t* size,
                     const char16_t** progress) {
  *progress = configuration;
  Text rest = configuration;
  size_t end = 0;
  while (const auto offset = TakeNumber(rest, u"OFFSET")) {
    const auto width = TakeNumber(rest, u"WIDTH");
    auto digits = TakeValue(rest, u"VALUE");
    // With both limited to 32 bits, their 64-bit sum cannot overflow.
    if (!width || !digits || *offset > UINT32_MAX || *width > UINT32_MAX) return Status::InvalidParameter;
    end = std::max(end, *offset + *width);
    // Digits are taken from the right, two to a byte: `123` with a width of 2 stores 0x23, then
    // 0x01. Once a field does not fit, nothing more is written, but the walk goes on to learn the
    // size needed.
    for (size_t i = 0; end <= *size && i < *width; ++i) {
      const size_t count = std::min<size_t>(2, digits->size());
      block[*offset + i] = static_cast<uint8_t>(
          ParseUnsigned(digits->substr(digits->size() - count), Radix::Hexadecimal).value_or(0));
      digits->remove_suffix(count);
    }
  }
  *progress = rest.end();
  if (end > *size) return *size = end, Status::BufferTooSmall;
  *size = end - 1;  // The index of the last byte changed.
  return Status::Success;
}

Routing routing = {
    .ExtractConfig =
        [](Routing*, const char16_t* request, const char16_t** progress, char16_t** results) {
          // Progress is set before the search, so NotFound points at the start of the request.
          auto* driver = Addressee(*progress = request);
          return driver ? driver->ExtractConfig(driver, request, progress, results) : Status::NotFound;
        },
    .RouteConfig =
        [](Routing*, const char16_t* configuration, const char16_t** progress) {
          auto* driver = Addressee(*progress = configuration);
          return driver ? driver->RouteConfig(driver, configuration, progress) : Status::NotFound;
        },
    .BlockToConfig = BlockToConfig,
    .ConfigToBlock = ConfigToBlock,
};

}  // namespace

void StartConfigRouting() { InstallProtocol(routing); }

}  // namespace fake
