#include "engine/values/nvar_store.h"

#include <numeric>

#include "platform/base/byte_writer.h"
#include "tests/unit/engine/engine_rig.h"

namespace foyer {
namespace {

constexpr uint32_t kLast = 0xFFFFFF;

Bytes Record(uint8_t flags, ByteSpan body, uint32_t next = kLast) {
  return ByteWriter()
      .Ascii("NVAR")
      .U16(static_cast<uint16_t>(10 + body.size()))
      .U24(next)
      .U8(flags)
      .Bytes(body)
      .Take();
}

Bytes Join(std::initializer_list<Bytes> parts) {
  ByteWriter out;
  for (const Bytes& part : parts) out.Bytes(part);
  return out.Take();
}

Bytes WithChecksum(uint8_t error) {
  Bytes record = Record(0x96, ByteWriter().Write(kRigGuid).AsciiZ("A").U8(7).U8(0x01).U8(0).U16(4).span());
  const int sum = record[4] + record[5] + std::accumulate(record.begin() + 9, record.end(), 0);
  record[record.size() - 3] = static_cast<uint8_t>(error - sum);
  return record;
}

TEST(NvarStore, FindsTheCurrentDataOfAVariable) {
  const Bytes head = NvarRecord("A", {1}, 29);
  const Bytes table = Join({ToBytes(BytesOf(kRigGuid)), Bytes(16, 0x77)});
  Bytes deleted = NvarRecord("A", {1});
  deleted[9] &= 0x7F;

  const struct {
    const char* what;
    Bytes image;
    std::optional<Bytes> data;
  } cases[] = {
      {"by name", Join({NvarRecord("AB", {1}), NvarRecord("A", {2, 3})}), Bytes{2, 3}},
      {"last copy", Join({head, Record(0x88, Bytes{2}, 11), Record(0x88, Bytes{3, 4})}), Bytes{3, 4}},
      {"broken chain", Join({head, Record(0x88, Bytes{2}, 11), Bytes(20, 0xFF)}), Bytes{2}},
      {"wide name, GUID table", Join({Record(0x80, ByteWriter().U8(1).Utf16Z(u"A").U8(5).span()), table}),
       Bytes{5}},
      {"other GUID", Join({Record(0x82, ByteWriter().U8(0).AsciiZ("A").U8(5).span()), table}), std::nullopt},
      {"GUID number beyond the image", Record(0x82, ByteWriter().U8(200).AsciiZ("A").U8(5).span()),
       std::nullopt},
      {"behind damage", Join({Bytes(3, 0xFF), deleted, NvarRecord("A", {6})}), Bytes{6}},
      {"good checksum", WithChecksum(0), Bytes{7}},
      {"bad checksum", WithChecksum(1), std::nullopt},
      {"next copy outside", NvarRecord("A", {1}, 500), std::nullopt},
      {"next copy inside itself", Join({NvarRecord("A", {1}, 0), Bytes(20, 0xFF)}), std::nullopt},
      {"unterminated name", Record(0x86, ByteWriter().Write(kRigGuid).Ascii("A").span()), std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const auto& test : cases) {
    const auto found = NvarStore(test.image).Find(u"A", kRigGuid);
    EXPECT_EQ(found ? std::optional(ToBytes(*found)) : std::nullopt, test.data) << test.what;
  }
}

}  // namespace
}  // namespace foyer
