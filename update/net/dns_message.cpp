#include "update/net/dns_message.h"

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/text.h"

namespace foyer {
namespace {

constexpr size_t kHeaderSize = 12;
constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint16_t kQuestions = 1;
constexpr uint16_t kTypeA = 1;
constexpr uint16_t kClassIn = 1;
constexpr uint8_t kResponseBit = 0x80;
constexpr uint8_t kRecursionDesiredBit = 0x01;
constexpr uint8_t kRecursionAvailableBit = 0x80;
constexpr uint8_t kPointerBits = 0xC0;
constexpr size_t kTypeAndClassSize = 4;
constexpr size_t kTimeToLiveSize = 4;
// The question that comes back is judged by the low bytes of its type and class.
constexpr uint16_t kLowByte = 0xFF;

bool IsNameCharacter(char c) { return IsPrintableAscii(c) && c != ' ' && c != '.'; }

// Steps over a name in the label or the compressed form, without following pointers.
bool SkipName(ByteReader& in) {
  while (in.ok()) {
    const uint8_t length = in.U8();
    if (length == 0) return in.ok();
    if ((length & kPointerBits) == kPointerBits) return in.Skip(1).ok();
    if ((length & kPointerBits) != 0) return false;
    in.Skip(length);
  }
  return false;
}

}  // namespace

std::optional<Bytes> BuildDnsQuery(uint16_t id, std::string_view host_name) {
  if (host_name.ends_with('.')) host_name.remove_suffix(1);
  if (host_name.empty()) return std::nullopt;
  ByteWriter query;
  query.BigU16(id).BigU16(kRecursionDesired).BigU16(kQuestions).BigU16(0).BigU16(0).BigU16(0);
  while (true) {
    const size_t dot = host_name.find('.');
    const std::string_view label = host_name.substr(0, dot);
    if (label.empty() || label.size() > kMaxDnsLabel) return std::nullopt;
    for (const char c : label)
      if (!IsNameCharacter(c)) return std::nullopt;
    query.U8(static_cast<uint8_t>(label.size())).Ascii(label);
    if (dot == std::string_view::npos) break;
    host_name.remove_prefix(dot + 1);
  }
  query.U8(0).BigU16(kTypeA).BigU16(kClassIn);
  if (query.size() > kMaxDnsQuerySize) return std::nullopt;
  return query.Take();
}

const char* DescribeDnsFault(DnsFault fault) {
  switch (fault) {
    case DnsFault::WrongId:
      return "Transaction ID wrong!";
    case DnsFault::NotStandardResponse:
      return "Query error: not standard query!";
    case DnsFault::QuestionCount:
      return "question count wrong!";
    case DnsFault::QuestionName:
      return "question query wrong!";
    case DnsFault::QuestionType:
      return "Not Type A,Class IN!";
    case DnsFault::NoAddress:
      return "no IP answer!";
  }
  return "";
}

std::variant<efi::Ipv4Address, DnsFault> ParseDnsAnswer(ByteSpan reply, ByteSpan query) {
  ByteReader asked(query);
  const uint16_t id = asked.BigU16();
  ByteReader in(reply);
  if (in.BigU16() != id || !in.ok()) return DnsFault::WrongId;
  const uint8_t flags_high = in.U8();
  const uint8_t flags_low = in.U8();
  if ((flags_high & (kResponseBit | kRecursionDesiredBit)) == 0 || (flags_low & kRecursionAvailableBit) == 0)
    return DnsFault::NotStandardResponse;
  if (in.BigU16() != kQuestions || !in.ok()) return DnsFault::QuestionCount;
  const uint16_t answers = in.BigU16();
  in.Seek(kHeaderSize);

  const ByteSpan question = query.subspan(std::min(kHeaderSize, query.size()));
  const ByteSpan question_name =
      question.first(question.size() - std::min(kTypeAndClassSize, question.size()));
  if (!SameBytes(in.Bytes(question_name.size()), question_name) || !in.ok()) return DnsFault::QuestionName;
  const uint16_t type = in.BigU16();
  const uint16_t record_class = in.BigU16();
  if (!in.ok() || ((type & kLowByte) != kTypeA && (record_class & kLowByte) != kClassIn))
    return DnsFault::QuestionType;

  for (uint16_t i = 0; i < answers; ++i) {
    if (!SkipName(in)) break;
    const uint16_t answer_type = in.BigU16();
    const uint16_t answer_class = in.BigU16();
    in.Skip(kTimeToLiveSize);
    const ByteSpan data = in.Bytes(in.BigU16());
    if (!in.ok()) break;
    efi::Ipv4Address address;
    if (answer_type == kTypeA && answer_class == kClassIn && data.size() == sizeof(address.bytes)) {
      std::copy(data.begin(), data.end(), address.bytes);
      return address;
    }
  }
  return DnsFault::NoAddress;
}

}  // namespace foyer
