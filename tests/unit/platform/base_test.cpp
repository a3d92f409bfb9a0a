#include <gtest/gtest.h>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/format.h"
#include "platform/base/ref_ptr.h"
#include "platform/base/text.h"

namespace foyer {
namespace {

TEST(ByteReader, ReadsBackWhatWasWrittenAndStaysFailedPastTheEnd) {
  const Bytes bytes =
      ByteWriter().BigU16(0x0102).U24(0x030405).Utf16Field(u"abcdef", 4).Utf16(u"no end").Take();
  ASSERT_EQ(bytes[0], 1);
  ByteReader in(bytes);
  EXPECT_EQ(in.BigU16(), 0x0102);
  EXPECT_EQ(in.U24(), 0x030405u);
  EXPECT_EQ(in.Utf16Field(4), u"abc");
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.Utf16Z(), u"");
  EXPECT_EQ(in.Seek(0).U8(), 0);
  EXPECT_FALSE(in.ok());
  EXPECT_FALSE(ByteReader(bytes).Skip(1).Sub(SIZE_MAX).ok());
}

TEST(Format, Conversions) {
  EXPECT_EQ(Format("%d %u %02x %04X %5d|%-4d|%05d", -5, int8_t{-56}, 10, 0xBEEu, 42, 7, -42),
            "-5 200 0a 0BEE    42|7   |-0042");
  EXPECT_EQ(Format("%ld %lx", INT64_MIN, UINT64_MAX), "-9223372036854775808 ffffffffffffffff");
  EXPECT_EQ(Format(u"%a %s %.2s %c 100%%", "one", u"два", u"three", u'é'), u"one два th é 100%");
  EXPECT_EQ(Format(u"[%-6s][%4a]%d", u"ab", "cd", 7), u"[ab    ][  cd]7");
  EXPECT_EQ(Format("%r, %r", Status::NotFound, Status{0x8000000000000063}), "Not Found, 8000000000000063");
  EXPECT_EQ(Format("%g", "8be4df61-93CA-11D2-AA0D-00E098032B8C"_guid),
            "8BE4DF61-93CA-11D2-AA0D-00E098032B8C");
}

TEST(Format, NoFormatReadsOrWritesWhatItShouldNot) {
  EXPECT_EQ(Format("%s %s %n %", 12), "12   %");
  char line[4];
  EXPECT_EQ(FormatInto(line, "%999999999999999999999d", {1}), 3u);
}

TEST(Text, ParsesOnlyWholeNumbersThatFit) {
  EXPECT_EQ(ParseUnsigned("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(ParseUnsigned(u"fF", Radix::Hexadecimal), 255u);
  for (const char* text : {"", "1a", "-1", " 1", "18446744073709551616"})
    EXPECT_FALSE(ParseUnsigned(text)) << text;
}

TEST(RefPtr, WeakPointersAreNullBeforeTheDestructorRuns) {
  struct Node : RefCounted {
    ~Node() override {
      const RefPtr<Node> self = this;
      EXPECT_FALSE(earlier);
      EXPECT_FALSE(WeakPtr<Node>(this));
    }
    WeakPtr<Node> earlier = this;
  };
  auto node = MakeRef<Node>();
  const WeakPtr<Node> weak = node;
  EXPECT_EQ(weak.Lock(), node);
  node = nullptr;
  EXPECT_FALSE(weak);
}

}  // namespace
}  // namespace foyer
