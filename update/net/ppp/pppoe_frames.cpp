#include "update/net/ppp/pppoe_frames.h"

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace foyer::pppoe {
namespace {

constexpr size_t kLengthOffset = 18;

ByteWriter& WriteMac(ByteWriter& out, const MacAddress& address) { return out.Bytes(address); }

MacAddress ReadMac(ByteReader& in) {
  MacAddress address{};
  const ByteSpan bytes = in.Bytes(address.size());
  std::copy(bytes.begin(), bytes.end(), address.begin());
  return address;
}

}  // namespace

const char* ErrorTagName(Tag tag) {
  switch (tag) {
    case Tag::ServiceNameError:
      return "Service-Name-Error";
    case Tag::AcSystemError:
      return "AC-System-Error";
    case Tag::GenericError:
      return "Generic-Error";
    default:
      return nullptr;
  }
}

const char* FrameErrorText(FrameError error) {
  switch (error) {
    case FrameError::TooShort:
      return "Receive Discovery Packet Size Error\n";
    case FrameError::WrongType:
      return "Wrong Type";
    case FrameError::WrongLength:
      return "Wrong Length";
    case FrameError::BadTags:
      return "Tags is Invalid\n";
  }
  return "";
}

Bytes BuildDiscovery(const Header& header, std::span<const TagValue> tags) {
  ByteWriter out;
  WriteMac(out, header.destination);
  WriteMac(out, header.source);
  out.BigU16(header.ether_type).U8(kVersionType).U8(ToUnderlying(header.code)).BigU16(header.session_id);
  out.BigU16(0);
  size_t payload = 0;
  for (const TagValue& tag : tags) {
    if (kTagHeaderSize + tag.value.size() + payload > kMaxTagPayload) continue;
    out.BigU16(ToUnderlying(tag.type)).BigU16(static_cast<uint16_t>(tag.value.size())).Bytes(tag.value);
    payload += kTagHeaderSize + tag.value.size();
  }
  out.Patch(kLengthOffset, __builtin_bswap16(static_cast<uint16_t>(payload)));
  return out.Take();
}

std::optional<Frame> ParseFrame(ByteSpan bytes, FrameError* error) {
  const auto fail = [error](FrameError reason) {
    if (error) *error = reason;
    return std::nullopt;
  };
  if (bytes.size() < kHeaderSize) return fail(FrameError::TooShort);
  ByteReader in(bytes);
  Frame frame;
  frame.header.destination = ReadMac(in);
  frame.header.source = ReadMac(in);
  frame.header.ether_type = in.BigU16();
  if (in.U8() != kVersionType) return fail(FrameError::WrongType);
  frame.header.code = static_cast<Code>(in.U8());
  frame.header.session_id = in.BigU16();
  const uint16_t length = in.BigU16();
  if (length > in.remaining()) return fail(FrameError::WrongLength);
  frame.payload = in.Bytes(length);
  return frame;
}

std::optional<std::vector<TagValue>> ParseTags(ByteSpan payload) {
  std::vector<TagValue> tags;
  ByteReader in(payload);
  while (!in.empty()) {
    const auto type = static_cast<Tag>(in.BigU16());
    const uint16_t length = in.BigU16();
    const ByteSpan value = in.Bytes(length);
    if (!in.ok()) return std::nullopt;
    if (type == Tag::EndOfList) {
      if (length != 0) return std::nullopt;
      break;
    }
    tags.push_back({type, value});
  }
  return tags;
}

}  // namespace foyer::pppoe
