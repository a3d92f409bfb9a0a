#include "platform/gfx/font.h"

#include <gtest/gtest.h>
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <string>

#include "platform/gfx/canvas.h"
#include "platform/gfx/typeface.h"
#include "platform/uefi/firmware_file.h"
#include "tests/support/graphics_resources.h"
#include "toolkit/fonts.h"

namespace foyer {
namespace {

std::vector<gfx::Pixel> Render(std::u16string_view text, const gfx::Font& font = {.size = 20}) {
  gfx::Bitmap bitmap(120, 30);
  gfx::Canvas(bitmap).DrawText(text, {2, 22}, font, {});
  return {bitmap.pixels().begin(), bitmap.pixels().end()};
}

class Fonts : public testing::Test {
 protected:
  Fonts() {
    fake::InstallFontsAndPictures();
    LoadSetupFonts();
  }
};

TEST_F(Fonts, EveryScriptHasItsGlyphsInEveryFont) {
  for (const Guid& key : {kTextFontGuid, kCjkFontGuid, kHeadingFontGuid}) {
    const gfx::Font font{FindSetupFont(key), 20};
    const auto missing = Render(u"\u0E01", font);
    for (const char16_t c : std::u16string_view(u"Aßñœёж简體語한←↓▲▼°℃…")) {
      EXPECT_NE(Render({&c, 1}, font), missing) << std::hex << int{c};
      EXPECT_NE(Render({&c, 1}, font), Render(u"")) << std::hex << int{c};
    }
  }
  EXPECT_NE(Render(u"Boot", {FindSetupFont(kHeadingFontGuid), 20}), Render(u"Boot"));
}

TEST_F(Fonts, MeasuresWhatItDraws) {
  const gfx::Font font{.size = 20};
  EXPECT_EQ(font.Measure(u"中文"), 40);
  EXPECT_LT(font.Advance(u'o', u'T'), font.Advance(u'o'));
  EXPECT_EQ(font.Advance(u'\n'), 0);
  EXPECT_EQ(font.Measure(u"\U0001F600"), font.Measure(u"\u0E01"));
  EXPECT_EQ(font.Metrics().ascent, 19);

  gfx::Bitmap bitmap(300, 30);
  const float end = gfx::Canvas(bitmap).DrawText(u"To AVX 中 mode", {10, 22}, font, {});
  EXPECT_EQ(static_cast<int>(end) - 10, font.Measure(u"To AVX 中 mode"));
  EXPECT_NEAR(bitmap.painted().right, end, 2);
}

// Text in one colour takes the quick ways, white the quickest; a gradient from that colour to itself takes
// none of them.
TEST_F(Fonts, TextInOneColourBlendsAsAnyShaderOfThatColour) {
  for (const gfx::Color color : {gfx::kWhite, gfx::Color{0xFF40C0E0}, gfx::Color{0x80FFFFFF}}) {
    for (const gfx::Color ground : {gfx::kTransparent, gfx::Color{0xFF204060}, gfx::Color{0x80FF0000}}) {
      const auto draw = [&](const gfx::Paint& paint) {
        gfx::Bitmap bitmap(120, 30);
        gfx::Canvas canvas(bitmap);
        canvas.Fill(ground);
        canvas.DrawText(u"Wäg@8ж", {2, 22}, {.size = 20}, paint);
        return std::vector(bitmap.pixels().begin(), bitmap.pixels().end());
      };
      const gfx::Gradient same = gfx::Gradient::Linear({0, 0}, {100, 0}, color, color);
      EXPECT_EQ(draw({.color = color}), draw({.gradient = same})) << std::hex << color << " " << ground;
    }
  }
}

// More pairs than the kerning is kept for, so that they share places: each must still come out as a
// look-up in a fresh cache gives it.
TEST_F(Fonts, KerningIsTheSameWhateverWasMeasuredBefore) {
  const gfx::Font font{.size = 17};
  const std::u16string_view letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,-'\"()ЖДУГЛАТЬ";
  std::vector<gfx::Fixed> fresh;
  for (const char16_t left : letters) {
    for (const char16_t right : letters) {
      gfx::PurgeGlyphCache();
      fresh.push_back(font.Advance(right, left));
    }
  }
  EXPECT_NE(std::ranges::min(fresh), std::ranges::max(fresh));
  for (int round = 0; round < 2; ++round) {
    auto expected = fresh.begin();
    for (const char16_t left : letters) {
      for (const char16_t right : letters) {
        EXPECT_EQ(font.Advance(right, left), *expected++) << int{left} << " " << int{right} << " " << round;
      }
    }
  }
}

// A line handed over keeps its glyphs as laid out, and shares them with lines of the same text and phase.
// Laid elsewhere, faded, cut by the edge of what it was painted on, or once the glyphs it kept are freed, it
// must come out as drawing it there does.
TEST_F(Fonts, ALineHandedOverIsLaidAsDrawn) {
  // Short, and far longer than the easel.
  const std::u16string_view texts[] = {u"Wäg Tj ж中",
                                       u"Wäg Tj ж中, and a few more words to reach far beyond the edge"};
  std::u16string_view text;
  const gfx::Font font{.size = 17};
  constexpr gfx::Color kGrey = 0xFFB5B5B6;
  constexpr gfx::Color kGround = 0xFF2B2C2D;
  const gfx::Rect easel_bounds{0, 0, 120, 30};
  const auto direct = [&](gfx::PointF origin, gfx::Point at, uint8_t alpha) {
    gfx::Bitmap bitmap(160, 40);
    gfx::Canvas canvas(bitmap);
    canvas.Fill(kGround);
    canvas.Translate(at.x, at.y);
    canvas.ClipRect(easel_bounds);
    canvas.DrawText(text, origin, font, {.color = gfx::WithAlpha(kGrey, alpha)});
    return std::vector(bitmap.pixels().begin(), bitmap.pixels().end());
  };
  struct Placing {
    gfx::Point offset;
    gfx::Point canvas_shift;  // as of a band of the screen lower down
    uint8_t alpha;
  };
  constexpr Placing kPlacings[] = {
      {{0, 0}, {0, 0}, 255}, {{17, 9}, {0, 0}, 255}, {{21, 19}, {-4, -11}, 255}, {{5, 2}, {0, 0}, 128}};
  // Every phase, and lines that begin far outside the easel or end far beyond it.
  constexpr gfx::PointF kOrigins[] = {{3.25f, 18}, {3.5f, 18}, {40.75f, 20}, {3, 18}, {-150.5f, 18}};
  for (const auto& [purged, each] : {std::pair{false, 0}, {false, 1}, {true, 0}, {true, 1}}) {
    text = texts[each];
    for (const gfx::PointF origin : kOrigins) {
      // The short line ends before the easel begins.
      if (each == 0 && origin.x < 0) continue;
      gfx::Bitmap easel(easel_bounds.width(), easel_bounds.height());
      gfx::TextRuns runs;
      gfx::Canvas painter(easel);
      painter.HandOverText(&runs);
      painter.DrawText(text, origin, font, {.color = kGrey});
      ASSERT_EQ(runs.runs.size(), 1u);
      if (purged) gfx::PurgeGlyphCache();
      for (const Placing& placing : kPlacings) {
        gfx::Bitmap bitmap(160, 40);
        gfx::Canvas canvas(bitmap);
        canvas.Fill(kGround);
        canvas.Translate(placing.canvas_shift.x, placing.canvas_shift.y);
        canvas.DrawTextRun(runs.runs[0], placing.offset, placing.alpha);
        const gfx::Point at{placing.offset.x + placing.canvas_shift.x,
                            placing.offset.y + placing.canvas_shift.y};
        EXPECT_EQ(std::vector(bitmap.pixels().begin(), bitmap.pixels().end()),
                  direct(origin, at, placing.alpha))
            << purged << " " << each << " " << origin.x << " " << at.x << " " << at.y << " "
            << int{placing.alpha};
      }
    }
  }
}

// However many lines a font lays out for handed-over text, what it keeps stays within the glyph cache's
// budget, which starts the cache afresh, lines and all.
TEST_F(Fonts, LinesKeptForTextStayWithinTheCachesBudget) {
  constexpr size_t kBudget = 4 << 20;
  constexpr size_t kLength = 250;
  constexpr int kLines = 900;
  constexpr int kFirstSize = 14;
  constexpr int kSizes = 3;
  gfx::PurgeGlyphCache();
  const size_t before = __sanitizer_get_current_allocated_bytes();
  std::u16string text(kLength, u'x');
  gfx::Bitmap easel(40, 40);
  for (int size = kFirstSize; size < kFirstSize + kSizes; ++size) {
    for (int line = 0; line < kLines; ++line) {
      // Distinct texts of the same few glyphs, most of them beyond the easel.
      std::ranges::copy(std::to_string(line), text.begin());
      gfx::TextRuns runs;
      gfx::Canvas canvas(easel);
      canvas.HandOverText(&runs);
      canvas.DrawText(text, {0, 20}, {.size = size}, {.color = gfx::kWhite});
    }
  }
  EXPECT_LT(__sanitizer_get_current_allocated_bytes() - before, kBudget + kBudget / 2);
}

TEST_F(Fonts, AFreedFontIsForgotten) {
  const gfx::Font heading{FindSetupFont(kHeadingFontGuid), 20};
  const auto before = Render(u"a中");
  FreeSetupFonts();
  EXPECT_EQ(heading.Measure(u"a中"), 0);
  EXPECT_EQ(Render(u"a中", heading), Render(u""));
  LoadSetupFonts();
  EXPECT_EQ(Render(u"a中", heading), before);
}

TEST_F(Fonts, DamagedFontsDoNoHarm) {
  const Bytes intact = ToBytes(ReadFvRawFile(kTextFontGuid)->span());
  EXPECT_EQ(gfx::Typeface::Create({}), nullptr);
  EXPECT_EQ(gfx::Typeface::Create({intact.begin(), intact.begin() + 100}), nullptr);
  for (size_t stride = 37; stride < 400; stride += 9) {
    Bytes damaged = intact;
    for (size_t i = 5 * stride; i < damaged.size(); i += stride) damaged[i] ^= 0xF7;
    if (const auto typeface = gfx::Typeface::Create(damaged)) Render(u"Wäg@8ж", {typeface->id(), 20});
  }
}

TEST(FirmwareWithoutFonts, FallsBackOnTheBuiltInFont) {
  LoadSetupFonts();
  EXPECT_NE(Render(u"Save", {FindSetupFont(kHeadingFontGuid), 20}), Render(u"Exit"));
}

}  // namespace
}  // namespace foyer
