#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "toolkit/app/gui_scale.h"
#include "toolkit/widgets/style/look.h"
#include "toolkit/widgets/style/style.h"
#include "toolkit/widgets/values/number_limits.h"
#include "toolkit/widgets/values/value_text.h"

namespace foyer {
namespace {

using enum ValueType;
using enum NumberDisplay;
using testing::ElementsAre;

constexpr uint64_t Bits(int64_t number) { return static_cast<uint64_t>(number); }

TEST(ValueText, ShowsNumbersByTypeAndDisplay) {
  const struct {
    uint64_t bits;
    ValueType type;
    NumberDisplay display;
    std::u16string text;
  } kCases[] = {
      {200, Unsigned8, Signed, u"200"},          {200, Signed8, Signed, u"-56"},
      {200, Signed8, Unsigned, u"-56"},          {200, Unsigned8, Hexadecimal, u"C8"},
      {0x1'0000, Unsigned16, Hexadecimal, u"0"}, {UINT64_MAX, Unsigned64, Unsigned, u"18446744073709551615"},
      {UINT64_MAX, Unsigned64, Signed, u"-1"},   {Bits(INT64_MIN), Signed64, Signed, u"-9223372036854775808"},
      {5, Unsigned8, NumberDisplay{8}, u""},     {7, Boolean, Signed, u"1"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(ValueToText(BoundValue::Number(c.bits), c.type, c.display), c.text) << c.bits;
}

TEST(ValueText, ShowsDatesAndTimesButNoValueOfAnotherSort) {
  efi::Time time{};
  time.year = 2019;
  time.month = 3;
  time.day = 9;
  time.hour = 7;
  time.minute = 5;
  EXPECT_EQ(ValueToText(BoundValue::Time(time), Date), u"03/09/2019");
  EXPECT_EQ(ValueToText(BoundValue::Time(time), Time), u"07:05:00");
  EXPECT_EQ(ValueToText(BoundValue::Time(time), HourMinute), u"07:05");
  EXPECT_EQ(ValueToText(BoundValue::Time(time), Text), std::nullopt);
  EXPECT_EQ(ValueToText({}, Unsigned8), std::nullopt);
}

TEST(ValueText, ReadsNumbersWithoutWrapping) {
  const struct {
    std::u16string text;
    ValueType type;
    NumberDisplay display;
    std::optional<uint64_t> number;
  } kCases[] = {
      {u" -12", Signed32, Signed, Bits(-12)},
      {u"+12ab", Unsigned8, Unsigned, 12},
      {u"", Unsigned8, Hexadecimal, 0},
      {u"fF", Unsigned8, Hexadecimal, 255},
      {u"1g", Unsigned8, Hexadecimal, std::nullopt},
      {u"10000000000000001", Unsigned64, Hexadecimal, std::nullopt},
      {u"18446744073709551615", Unsigned64, Unsigned, UINT64_MAX},
      {u"18446744073709551617", Unsigned64, Unsigned, std::nullopt},
      {u"9223372036854775808", Signed64, Signed, std::nullopt},
      {u"-9223372036854775808", Signed64, Signed, Bits(INT64_MIN)},
      {u"-9223372036854775809", Signed64, Signed, std::nullopt},
      {u"1", Boolean, Signed, std::nullopt},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(TextToValue(c.text, c.type, c.display).number(), c.number) << &c - kCases;
  }
}

TEST(BoundValue, StaysWithinTheStorageOfAQuestion) {
  const std::vector<uint8_t> full = {'a', 0, 'b', 0};
  EXPECT_EQ(*BoundValue::FromBytes(Text, full).text(), u"ab");
  EXPECT_EQ(*BoundValue::FromBytes(Text, std::vector<uint8_t>{'a', 0, 0, 0, 'b', 0}).text(), u"a");
  EXPECT_EQ(BoundValue::FromBytes(Unsigned64, ByteSpan(full).first(1)).number(), 'a');
  EXPECT_THAT(BoundValue::Text(u"a").ToBytes(6), ElementsAre('a', 0, 0, 0, 0, 0));
  EXPECT_THAT(BoundValue::Number(Bits(-2)).ToBytes(2), ElementsAre(0xFE, 0xFF));
}

TEST(NumberLimits, StepsWithoutOverflowingAtTheEndsOfItsType) {
  const NumberLimits wide({.minimum = 0, .maximum = UINT64_MAX, .step = 10}, Unsigned64);
  EXPECT_EQ(wide.StepUp(UINT64_MAX - 5), UINT64_MAX - 5);
  EXPECT_EQ(wide.StepDown(5), 5u);

  // As a question of one byte stores -100.
  const NumberLimits narrow({.minimum = 0x9C, .maximum = 100, .step = 7}, Signed8);
  EXPECT_EQ(narrow.SnapDown(Bits(-90)), Bits(-93));
  EXPECT_EQ(narrow.StepUp(Bits(-2)), 5u);
  EXPECT_FALSE(narrow.Contains(Bits(-101)));
}

TEST(WidgetProperty, ScalesOnlyLengthsAndEachByItsAxis) {
  gGuiScaleX = 1920.0F / kDesignWidth;
  gGuiScaleY = 1080.0F / kDesignHeight;
  constexpr WidgetProperty kSheet[] = {style::X(-10), style::Width(600), style::Height(35),
                                       style::LayoutSpacing(5), style::TextColor(Look::Hover, 0xFF2B2C2D)};
  EXPECT_EQ(*style::X.Read(kSheet[0].Scaled()), -18);
  EXPECT_EQ(*style::Width.Read(kSheet[1].Scaled()), 1125);
  EXPECT_EQ(*style::Height.Read(kSheet[2].Scaled()), 49);
  EXPECT_EQ(style::LayoutSpacing.Read(kSheet[3].Scaled()), 5);
  EXPECT_EQ(style::TextColor.Read(kSheet[4].Scaled())->value, 0xFF2B2C2D);
}

// A key turns most properties away by a mask of its ids: it must still find each of its own, wherever they
// lie, and no neighbour's.
TEST(WidgetProperty, AKeyByLookReadsItsOwnIdsAndNoOthers) {
  constexpr gfx::Color kColor = 0xFF1CECFE;
  // Its ids lie too far apart for a mask, and one look has none.
  constexpr style::LookKey<gfx::Color> kSpread{PropertyId::X, PropertyId::FrameColor, PropertyId::None,
                                               PropertyId::TextColor, PropertyId::HighlightedTextColor};
  for (const style::LookKey<gfx::Color>& key :
       {style::TextColor, style::BackgroundColor, style::FrameColor, style::FillColor, kSpread}) {
    for (const Look look : kAllLooks) {
      const WidgetProperty property = key(look, kColor);
      const auto entry = key.Read(property);
      if (property.id == PropertyId::None) {
        EXPECT_FALSE(entry);
        continue;
      }
      ASSERT_TRUE(entry) << static_cast<int>(property.id);
      EXPECT_EQ(entry->look, look);
      EXPECT_EQ(entry->value, kColor);
    }
  }
  // Each of these lies among the other key's ids.
  EXPECT_FALSE(style::TextColor.Read(style::BackgroundColor(kColor)));
  EXPECT_FALSE(style::BackgroundColor.Read(style::TextColor(Look::Focused, kColor)));
  EXPECT_FALSE(style::FrameColor.Read(style::FillColor(kColor)));
  EXPECT_FALSE(kSpread.Read(style::Y(1)));
}

}  // namespace
}  // namespace foyer
