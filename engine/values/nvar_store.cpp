#include "engine/values/nvar_store.h"

#include <algorithm>
#include <numeric>

#include "platform/base/byte_reader.h"
#include "platform/base/flags.h"
#include "platform/base/text.h"

namespace foyer {
namespace {

constexpr uint32_t kSignature = 0x5241564E;  // "NVAR"
constexpr size_t kHeaderSize = 10;
constexpr uint16_t kErasedSize = 0xFFFF;
constexpr uint8_t kErasedFlags = 0xFF;
constexpr uint32_t kNoNextCopy = 0xFFFFFF;
constexpr uint8_t kHasChecksum = 0x01;
constexpr size_t kSmallestExtendedHeader = sizeof(uint8_t) + sizeof(uint16_t);

enum class NvarFlag : uint8_t {
  AsciiName = 0x02,
  InlineGuid = 0x04,
  DataOnly = 0x08,
  ExtendedHeader = 0x10,
  Valid = 0x80,
};

struct Header {
  uint16_t size;
  uint32_t next;
  Flags<NvarFlag> flags;
};

struct Record {
  std::u16string name;  // A data-only record has neither name nor GUID.
  Guid guid{};
  ByteSpan data;
};

// None unless a record starts at `position` and lies, as its next copy does, inside the image.
std::optional<Header> ReadHeader(ByteSpan image, size_t position) {
  ByteReader in = ByteReader(image).Seek(position);
  const size_t room = in.remaining();
  if (in.U32() != kSignature) return std::nullopt;
  const Header header = {in.U16(), in.U24(), Flags<NvarFlag>::FromBits(in.U8())};
  if (!in.ok() || header.flags.bits() == kErasedFlags) return std::nullopt;
  if (header.size <= kHeaderSize || header.size == kErasedSize || header.size > room) return std::nullopt;
  if (header.next != kNoNextCopy && (header.next < header.size || header.next >= room)) return std::nullopt;
  return header;
}

uint8_t Sum(ByteSpan bytes) { return static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0U)); }

// What lies between the header and the extended header; none when the latter is unsound.
std::optional<ByteSpan> WithoutExtendedHeader(ByteSpan body, const Header& header) {
  if (!header.flags.Has(NvarFlag::ExtendedHeader)) return body;
  if (body.size() < kSmallestExtendedHeader) return std::nullopt;
  const size_t size = ByteReader(body.last(sizeof(uint16_t))).U16();
  if (size < kSmallestExtendedHeader || size > body.size()) return std::nullopt;

  const bool checked = header.flags.Has(NvarFlag::Valid) && (body.last(size).front() & kHasChecksum);
  const auto sum = static_cast<uint8_t>(header.flags.bits() + Sum(BytesOf(header.size)) + Sum(body));
  if (checked && sum != 0) return std::nullopt;
  return body.first(body.size() - size);
}

// The table of GUIDs grows downwards from the end of the image.
std::optional<Guid> GuidFromTable(ByteSpan image, size_t number) {
  const size_t distance = (number + 1) * sizeof(Guid);
  if (distance > image.size()) return std::nullopt;
  return ByteReader(image.last(distance)).Read<Guid>();
}

std::optional<Record> ReadRecord(ByteSpan image, size_t position, const Header& header) {
  const auto body = WithoutExtendedHeader(image.subspan(position, header.size).subspan(kHeaderSize), header);
  if (!body) return std::nullopt;
  ByteReader in(*body);
  Record record;
  if (!header.flags.Has(NvarFlag::DataOnly)) {
    const auto guid =
        header.flags.Has(NvarFlag::InlineGuid) ? in.Read<Guid>() : GuidFromTable(image, in.U8());
    if (!guid) return std::nullopt;
    record.guid = *guid;
    record.name = header.flags.Has(NvarFlag::AsciiName) ? ToUtf16(in.AsciiZ()) : in.Utf16Z();
  }
  record.data = in.Rest();
  if (!in.ok()) return std::nullopt;
  return record;
}

}  // namespace

NvarStore::NvarStore(ByteSpan image) : image_(image) {
  for (size_t position = 0; position < image.size();) {
    const auto header = ReadHeader(image, position);
    if (header && header->flags.Has(NvarFlag::Valid) && !header->flags.Has(NvarFlag::DataOnly)) {
      if (auto record = ReadRecord(image, position, *header))
        heads_.push_back({std::move(record->name), record->guid, position});
    }
    position += header ? header->size : 1;
  }
}

std::optional<ByteSpan> NvarStore::Find(std::u16string_view name, const Guid& guid) const {
  const auto head =
      std::ranges::find_if(heads_, [&](const Head& h) { return h.guid == guid && h.name == name; });
  if (head == heads_.end()) return std::nullopt;

  std::optional<ByteSpan> data;
  size_t position = head->position;
  while (const auto header = ReadHeader(image_, position)) {
    const auto copy = ReadRecord(image_, position, *header);
    if (!copy) break;
    data = copy->data;
    if (header->next == kNoNextCopy) break;
    position += header->next;
  }
  return data;
}

}  // namespace foyer
