/*
 * Draws small scenes with the canvas, the masks and the blurs, and judges the pixels that come
 * out. They are held either against values worked out by hand or against a second way of drawing
 * that must give the same bits. Many scenes are lambdas run by Draw on a fresh bitmap; Ink then
 * gives the area they covered and InkBounds its extent, while Noise supplies repeatable pictures.
 * Where two drawings are compared, a minimum of ink is asked for too, since two blank bitmaps
 * would also be equal.
 */
#include "platform/gfx/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>

#include "platform/gfx/blur.h"
#include "platform/gfx/raster/mask.h"
#include "platform/gfx/raster/pixel_rows.h"
#include "tests/support/graphics_resources.h"
#include "toolkit/fonts.h"

namespace gfx {
namespace {

constexpr Color kRed = 0xFFFF0000;
constexpr Color kBlue = 0xFF0000FF;

// The painted area, in pixels.
double Ink(const Bitmap& bitmap) {
  // Adds up alpha as a share of a pixel: an opaque pixel counts 1 and one of alpha 128 about 0.5,
  // so that soft edges sum to the area of the shape itself.
  double sum = 0;
  for (const Pixel pixel : bitmap.pixels()) sum += AlphaOf(pixel) / 255.0;
  return sum;
}

// Grows a half-open rectangle by every pixel that is not wholly transparent, however faint. A
// blank bitmap gives the default Rect, which is what an expected `{}` means in the tables below.
Rect InkBounds(const Bitmap& bitmap) {
  Rect bounds;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      if (bitmap.at(x, y) != kTransparent) bounds = bounds.Union(Rect::FromSize(x, y, 1, 1));
    }
  }
  return bounds;
}

// The side of 64 pixels is built into the expected areas, the tile loops and the clip paths of the
// tests, so it cannot change alone.
Bitmap Draw(const std::function<void(Canvas&)>& draw) {
  Bitmap bitmap(64, 64);
  Canvas canvas(bitmap);
  draw(canvas);
  return bitmap;
}

// Runs of transparent, opaque and translucent pixels.
Bitmap Noise(int width, int height, uint32_t seed) {
  // The standard fixes the sequence of this generator, so a seed gives the same picture on every
  // platform.
  std::mt19937 random(seed);
  Bitmap bitmap(width, height);
  uint32_t kind = 0;
  for (Pixel& pixel : bitmap.EditPixels()) {
    // A new kind is drawn for one pixel in six and is the old one again a third of the time, so
    // runs last nine pixels on average: long enough to fill groups of four, short enough to break
    // them often.
    if (random() % 6 == 0) kind = random() % 3;
    const auto color = static_cast<Color>(random());
    // Random channels may exceed a random alpha, which no premultiplied pixel may, hence
    // Premultiply. Kind 1 forces the alpha to full and kind 2 keeps it as drawn.
    pixel = kind == 0 ? kTransparent : Premultiply(kind == 1 ? color | kBlack : color);
  }
  return bitmap;
}

TEST(Bitmap, RefusesImpossibleSizesAndIsThenSafeToUse) {
  // A zero side, a negative one, two negative ones whose product is a plausible 9, and one pixel
  // more than the longest side.
  for (const Point size : {Point{0, 5}, {5, -1}, {-3, -3}, {Bitmap::kMaxSide + 1, 1}}) {
    Bitmap bitmap(size.x, size.y);
    EXPECT_TRUE(bitmap.empty());
    // An empty bitmap must take every use without effect: cleared, blurred, as the target of a
    // canvas, and as the source of a drawing, which then leaves no ink.
    bitmap.Clear(kRed);
    BoxBlur(bitmap, 3);
    Canvas(bitmap).FillRoundRect({0, 0, 9, 9}, 2, {.blur = {2}});
    EXPECT_EQ(Ink(Draw([&](Canvas& c) { c.DrawBitmap(bitmap, Rect{0, 0, 9, 9}); })), 0);
  }
}

// Widths around the four pixels that the inner loops take at once, with the one see-through pixel in the
// middle of a row and in its tail.
TEST(Bitmap, TakingLeavesItClearAndFindsWhetherThePartTakenIsOpaque) {
  // One and three stay below a group of four, four is exactly one group, and five and nine leave a
  // single pixel over.
  for (const int width : {1, 3, 4, 5, 9}) {
    // Minus one stands for no see-through pixel; at width 1 the other two values are the same
    // pixel.
    for (const int see_through : {-1, 0, width - 1}) {
      Bitmap easel(12, 4);
      const Rect area = Rect::FromSize(2, 1, width, 2);
      Canvas(easel).FillRect(area, kRed);
      // The area begins in row 1, so one bitmap width leads to its first row: 12 + 2 + 4 = 18 is
      // the last pixel of that row at width 5. The value is a valid premultiplied one, its blue of
      // 0x40 being below its alpha of 0x80.
      if (see_through >= 0) easel.EditPixels()[easel.width() + area.left + see_through] = 0x80000040;
      // Take empties the area, so what it should return has to be copied first.
      const Bitmap before = easel.Clone();
      const Bitmap taken = easel.Take(area);
      EXPECT_EQ(taken.opaque(), see_through < 0) << width << " " << see_through;
      for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < width; ++x) EXPECT_EQ(taken.at(x, y), before.at(area.left + x, area.top + y));
      }
      EXPECT_EQ(Ink(easel), 0);
    }
  }
}

// What is handed over is not painted, and what is painted is painted whole.
TEST(Canvas, HandsOverFillsOfWholePixelsInOneColourThatTouchNothingPainted) {
  const Gradient gradient = Gradient::Linear({0, 0}, {9, 0}, kRed, kBlue);
  // `handed` lists the fills in the order they were made, in pixels of the bitmap, and `painted`
  // bounds what reached the bitmap instead.
  const struct {
    const char* what;
    std::function<void(Canvas&)> draw;
    std::vector<Rect> handed;
    Rect painted;
  } cases[] = {
      {"a fill, clipped",
       [](Canvas& c) {
         // The clip ends at column 6, so the fill from 2 to 9 is handed over as 2 to 6: already
         // cut, since the underlay's fills carry only an area.
         c.ClipRect({0, 0, 6, 64});
         c.FillRect(Rect{2, 2, 9, 9}, kRed);
       },
       {{2, 2, 6, 9}},
       {}},
      {"two fills, moved",
       [](Canvas& c) {
         // Both fills are handed over although they overlap from 3 to 5: only what has been
         // painted on the canvas stands in the way, not an earlier fill. The first shows that a
         // RectF with whole coordinates qualifies too.
         c.Translate(1, 1);
         c.FillRect(RectF{2, 2, 9, 9}, {.color = kRed});
         c.FillRect(Rect{0, 0, 4, 4}, kBlue);
       },
       {{3, 3, 10, 10}, {1, 1, 5, 5}},
       {}},
      {"a fill over a line",
       [](Canvas& c) {
         // A line one pixel thick about y = 1 covers half of row 0 and half of row 1. The fill of
         // row 0 then meets painted pixels, and has to be painted over them to keep the order.
         c.DrawLine({0, 1}, {9, 1}, 1, {});
         c.FillRect(Rect{0, 0, 9, 1}, kRed);
       },
       {},
       {0, 0, 9, 2}},
      {"of half pixels",
       [](Canvas& c) {
         // The right edge covers half of column 8, so the bounds of the ink run to 9.
         c.FillRect(RectF{2, 2, 8.5f, 9}, {.color = kRed});
       },
       {},
       {2, 2, 9, 9}},
      {"of a gradient",
       [&](Canvas& c) {
         c.FillRect(RectF{2, 2, 9, 9}, {.gradient = gradient});
       },
       {},
       {2, 2, 9, 9}},
      {"within a path",
       [](Canvas& c) {
         c.ClipPath(Path::Circle({8, 8}, 8));
         c.Fill(kRed);
       },
       {},
       {0, 0, 16, 16}},
      {"more than are kept",
       [](Canvas& c) {
         // Runs one step past the limit. The expected lists are written for a limit of six, with
         // the seventh fill painted at column 6, so they must change along with the constant.
         for (int x = 0; x <= static_cast<int>(Underlay::kMostFills); ++x)
           c.FillRect(Rect{x, 0, x + 1, 1}, kRed);
       },
       {{0, 0, 1, 1}, {1, 0, 2, 1}, {2, 0, 3, 1}, {3, 0, 4, 1}, {4, 0, 5, 1}, {5, 0, 6, 1}},
       {6, 0, 7, 1}},
  };
  for (const auto& each : cases) {
    Bitmap drawn(64, 64);
    Underlay underlay;
    Canvas canvas(drawn);
    // Has to come before the drawing, as only fills made from then on can be handed over.
    canvas.HandOverFills(&underlay);
    each.draw(canvas);
    std::vector<Rect> handed;
    for (const Underlay::Fill& fill : underlay.fills()) handed.push_back(fill.area);
    EXPECT_EQ(handed, each.handed) << each.what;
    EXPECT_EQ(InkBounds(drawn), each.painted) << each.what;
  }
}

TEST(Canvas, BlendsWithinOneLevelOfExactArithmeticAndAlikeAtEveryPosition) {
  // Rows of 63 pixels leave three over after groups of four, and each row begins at another offset
  // within a group than the one before.
  const Bitmap top = Noise(63, 20, 1);
  const Bitmap bottom = Noise(63, 20, 2);
  for (const uint8_t alpha : {255, 100}) {
    Bitmap result = bottom.Clone();
    Canvas(result).DrawBitmap(top, Point{}, {.alpha = alpha});
    for (size_t i = 0; i < result.pixels().size(); ++i) {
      // The top pixel is faded first and blended second; the result must match these two steps bit
      // for bit.
      const Pixel faded = FadePixel(top.pixels()[i], alpha);
      ASSERT_EQ(result.pixels()[i], BlendPixel(faded, bottom.pixels()[i]));
      // Premultiplied green needs no further alpha of its own. For an opaque top of 200 at alpha
      // 100 over 50, this is 78.4 + 50 * (1 - 100 / 255) = 108.8, so 108 and 109 both pass.
      ASSERT_NEAR(GreenOf(result.pixels()[i]),
                  GreenOf(top.pixels()[i]) * alpha / 255.0 +
                      GreenOf(bottom.pixels()[i]) * (1 - AlphaOf(faded) / 255.0),
                  1);
    }
  }
}

// Every coverage over every level of every channel, alpha included, in rows of every alignment: white and
// other colours, opaque or not, come out as the pixel routines give them.
TEST(PixelRows, CoverageBlendsAsOnePixelAtATime) {
  constexpr int kLevels = 256;
  std::vector<Pixel> bottoms;
  std::vector<uint8_t> coverages;
  for (int coverage = 0; coverage < kLevels; ++coverage) {
    for (int level = 0; level < kLevels; ++level) {
      // Alpha is the level, red runs against it, and green and blue are half of it: level 0x80
      // gives 0x807F4040. Channels that differ would show up if the row routine mixed them.
      const auto mixed =
          static_cast<uint32_t>(level * 0x01000000u + (255 - level) * 0x10000u + level / 2 * 0x101u);
      for (const Pixel bottom : {static_cast<Pixel>(level * 0x01010101u), Pixel{mixed}}) {
        bottoms.push_back(bottom);
        coverages.push_back(static_cast<uint8_t>(coverage));
      }
    }
  }
  // White, an opaque colour with unequal channels, and a translucent one, already premultiplied.
  for (const Pixel pixel : {kWhite, Pixel{0xFF40C0E0}, Pixel{0x80808080}}) {
    for (const int width : {1, 3, 4, 5, 7, 8, 13, 64, 255}) {
      // Pairs that do not fill a last row are dropped: of 131072 pairs, width 255 takes 514 rows
      // and leaves two. Width 1 covers them all.
      const int height = static_cast<int>(bottoms.size()) / width;
      std::vector<Pixel> result(bottoms.begin(), bottoms.begin() + width * height);
      // Pixels and coverages are both packed, so the width serves as the step from row to row for
      // each.
      BlendCoverageRows(result.data(), width, pixel, coverages.data(), width, width, height);
      for (size_t i = 0; i < result.size(); ++i) {
        ASSERT_EQ(result[i], BlendPixel(FadePixel(pixel, coverages[i]), bottoms[i]))
            << std::hex << pixel << " over " << bottoms[i] << " by " << int{coverages[i]} << std::dec
            << ", rows of " << width;
      }
    }
  }
}

// Whole-pixel fills go by the canvas's shift and shapes by its transform: the two agree after any moves,
// also past the integers that a float holds, and after a scale or a turn.
TEST(Canvas, MovesByWholePixelsAsTheTransformDoes) {
  // A float holds every integer up to this one, 16777216, but not the next.
  constexpr int kFloatExact = 1 << 24;
  struct Case {
    std::function<void(Canvas&)> move;
    // Brings a fill back into the bitmap when the canvas has been moved millions of pixels away.
    Point at;  // of the fill, in the moved canvas
  };
  // The far cases end at 16777217 pixels, by one move or by two that each fit in a float while
  // their sum does not. The case of scales by 0.5 and then 2 returns to full size at an offset of
  // 2.5 + 4 = 6.5 pixels, so its moves by whole units no longer fall on whole pixels.
  const Case cases[] = {
      {[](Canvas& c) { c.Translate(3, 1), c.Translate(-1, 4), c.Translate(7, 2); }, {}},
      {[](Canvas& c) { c.Translate(kFloatExact / 2 - 1, 3), c.Translate(-(kFloatExact / 2 - 1) + 9, 0); },
       {}},
      {[](Canvas& c) { c.Translate(kFloatExact + 1, 2); }, {-kFloatExact, 0}},
      {[](Canvas& c) { c.Translate(kFloatExact - 1, 2), c.Translate(2, 0); }, {-kFloatExact, 0}},
      {[](Canvas& c) { c.Translate(kFloatExact / 2 - 1, 0), c.Translate(kFloatExact / 2 + 2, 5); },
       {-kFloatExact, 0}},
      {[](Canvas& c) { c.Scale(2, 2), c.Translate(3, 1), c.Translate(1, 1); }, {}},
      {[](Canvas& c) { c.Scale(0.5f, 0.5f), c.Translate(5, 3), c.Scale(2, 2), c.Translate(4, 6); }, {}},
      {[](Canvas& c) {
         c.Rotate(90, {32, 32}), c.Translate(3, 20), c.Translate(2, 1);
       },
       {}},
  };
  for (const Case& each : cases) {
    // The index is taken from the address, so the loop has to go by reference.
    SCOPED_TRACE(&each - cases);
    const Rect fill = Rect::FromSize(each.at.x, each.at.y, 12, 9);
    const Bitmap by_shift = Draw([&](Canvas& c) { each.move(c), c.FillRect(fill, kRed); });
    const Bitmap by_transform =
        Draw([&](Canvas& c) { each.move(c), c.FillRoundRect(RectF(fill), 0, {.color = kRed}); });
    EXPECT_GT(Ink(by_shift), 20);
    EXPECT_TRUE(std::ranges::equal(by_shift.pixels(), by_transform.pixels()));
  }
}

TEST(Canvas, ShapesCoverTheirArea) {
  constexpr double kPi = std::numbers::pi;
  // The first point stands twice, so each polyline begins with a piece of no length, and those two
  // alone make the case of one point. At width 2 the two sides cover (30 + 20) * 2 = 100. Without
  // anti-aliasing, 31 pixels across and 20 more down make 51, the last point included.
  const PointF corner[] = {{10, 10}, {10, 10}, {40, 10}, {40, 30}};
  const struct {
    const char* name;
    std::function<void(Canvas&)> draw;
    double area;
    Rect bounds;
  } cases[] = {
      {"fractional rectangle",
       [](Canvas& c) {
         // 10.25 by 10 pixels; the half and three-quarter columns at the sides still count in the
         // bounds.
         c.FillRect({2.5, 3, 12.75, 13}, Paint{});
       },
       102.5,
       {2, 3, 13, 13}},
      {"rounded rectangle",
       [](Canvas& c) {
         // 40 by 20 is 800; the four corner squares of 5 by 5 take away 100, and their quarter
         // circles give back 25 pi.
         c.FillRoundRect({2, 2, 42, 22}, 5, {});
       },
       700 + 25 * kPi,
       {2, 2, 42, 22}},
      {"circle",
       [](Canvas& c) {
         c.FillPath(Path::Circle({32, 32}, 20), {});
       },
       400 * kPi,
       {12, 12, 52, 52}},
      {"frame",
       [](Canvas& c) {
         // The stroke lies half on each side of the outline: 22 by 12 outside less 18 by 8 inside
         // is 264 - 144 = 120.
         c.StrokeRect({10, 10, 30, 20}, 2, {});
       },
       120,
       {9, 9, 31, 21}},
      {"rounded frame",
       [](Canvas& c) {
         // The straight parts are 2 * (30 + 10) = 80 long and the corners make a circle of 10 pi;
         // both count double for the width of 2.
         c.StrokeRoundRect({10, 10, 50, 30}, 5, 2, {});
       },
       160 + 20 * kPi,
       {9, 9, 51, 31}},
      {"polyline", [&](Canvas& c) { c.DrawPolyline(corner, 2, {}); }, 100, {10, 9, 41, 30}},
      {"sharp polyline",
       [&](Canvas& c) { c.DrawPolyline(corner, 1, {.anti_alias = false}); },
       51,
       {10, 10, 41, 31}},
      {"sharp line",
       [](Canvas& c) {
         // Unlike the sharp polyline above, a single sharp line leaves out its end point: 20
         // pixels, not 21.
         c.DrawLine({0, 0}, {20, 0}, 1, {.anti_alias = false});
       },
       20,
       {0, 0, 20, 1}},
      {"sharp bar",
       [](Canvas& c) {
         // Five rows about row 2 are rows 0 to 4.
         c.DrawLine({0, 2}, {20, 2}, 5, {.anti_alias = false});
       },
       100,
       {0, 0, 20, 5}},
      {"one point", [&](Canvas& c) { c.DrawPolyline(std::span(corner, 2), 3, {}); }, 0, {}},
      {"scaled",
       [](Canvas& c) {
         c.Scale(2, 3), c.FillRect({1, 1, 11, 11}, kRed);
       },
       600,
       {2, 3, 22, 33}},
      {"turned clockwise",
       [](Canvas& c) {
         // The bar reaches right from the centre before the turn and down from it afterwards; with
         // y growing downwards, that is clockwise.
         c.Rotate(90, {32, 32}), c.FillRect({32, 30, 52, 34}, kRed);
       },
       80,
       {30, 32, 34, 52}},
      {"clipped to two paths",
       [](Canvas& c) {
         // The clips intersect: the right half of the circle remains, with its straight side at
         // column 32.
         c.ClipPath(Path::Circle({32, 32}, 20));
         c.ClipPath(Path::Rectangle({32, 0, 64, 64}));
         c.Fill(kRed);
       },
       200 * kPi,
       {32, 12, 52, 52}},
      {"clip restored",
       [](Canvas& c) {
         {
           // Leaving the block must undo both the move and the clip path; otherwise the fill below
           // would be shifted or cut to the small circle.
           const ScopedSave save(c);
           c.Translate(5, 5);
           c.ClipPath(Path::Circle({3, 3}, 2));
         }
         c.FillRect({0, 0, 20, 20}, kRed);
       },
       400,
       {0, 0, 20, 20}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const Bitmap bitmap = Draw(test.draw);
    // One per cent allows for rounded coverage. An area of 0 leaves no tolerance at all, so the
    // one-point case must paint nothing.
    EXPECT_NEAR(Ink(bitmap), test.area, test.area / 100);
    EXPECT_EQ(InkBounds(bitmap), test.bounds);
  }
}

TEST(Canvas, BlurStylesKeepTheirSideOfTheEdge) {
  const auto across_edge = [](BlurStyle style) {
    const Bitmap bitmap = Draw([&](Canvas& c) { c.FillRect({20, 20, 44, 44}, {.blur = {6, style}}); });
    // The square runs from 20 to 44, and a blur of 6 may reach no further than 14 to 50.
    EXPECT_TRUE((Rect{14, 14, 50, 50}).Contains(InkBounds(bitmap)));
    const auto level = [&](int x) { return AlphaOf(bitmap.at(x, 32)); };
    std::string picture;
    // One character for each column: 12 lies beyond the blur, 18 outside the edge, 21 just inside
    // it, and 32 in the middle, out of the blur's reach. A blank is no ink, a dot some, a hash
    // full.
    for (const int x : {12, 18, 21, 32}) picture += level(x) == 0 ? ' ' : level(x) == kOpaque ? '#' : '.';
    return picture;
  };
  EXPECT_EQ(across_edge(BlurStyle::Normal), " ..#");
  EXPECT_EQ(across_edge(BlurStyle::Solid), " .##");
  EXPECT_EQ(across_edge(BlurStyle::Outer), " .  ");
  EXPECT_EQ(across_edge(BlurStyle::Inner), "  .#");
}

// Each pass of the blur averages a window of values along rows and then along columns, whatever the width.
TEST(Mask, BlursAsWindowsOfAveragesDo) {
  const auto box = [](const std::vector<int>& values, int width, int height, int radius, bool rows) {
    // The share of one value in 16.16 fixed point, rounded down. At radius 1 it is 21845, and
    // three values of 255 still come out as 255 once the half is added below.
    const int weight = 0x10000 / (2 * radius + 1);
    std::vector<int> out(values.size());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        int sum = 0;
        for (int step = -radius; step <= radius; ++step) {
          const int at_x = rows ? x + step : x, at_y = rows ? y : y + step;
          // Values beyond the border count as zero while the divisor stays the same, so the mask
          // fades out towards its edges.
          if (at_x >= 0 && at_x < width && at_y >= 0 && at_y < height) sum += values[at_y * width + at_x];
        }
        out[y * width + x] = (sum * weight + 0x8000) >> 16;
      }
    }
    return out;
  };
  std::mt19937 random(3);
  for (const auto& [width, radius] : {std::pair{5, 1}, {16, 1}, {29, 2}, {40, 5}}) {
    SCOPED_TRACE(width);
    Mask sharp(Rect::FromSize(0, 0, width, 7));
    // Zeros all round leave the room that the blur spreads into.
    std::vector<int> expected((width + 2 * radius) * (7 + 2 * radius));
    const int soft_width = width + 2 * radius;
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < width; ++x)
        expected[(y + radius) * soft_width + x + radius] = *sharp.at(x, y) = static_cast<uint8_t>(random());
    }
    // The radius is split over two passes, the larger first: 5 gives 3 and 2, 2 gives 1 and 1, and
    // 1 gives 1 and 0. A pass of radius 0 would change nothing.
    for (const int pass : {radius - radius / 2, radius / 2}) {
      if (pass == 0) continue;
      // Each step rounds to whole levels, so the order of rows and columns, and of the passes,
      // shows in the result.
      expected =
          box(box(expected, soft_width, 7 + 2 * radius, pass, true), soft_width, 7 + 2 * radius, pass, false);
    }
    const Mask soft = sharp.Blurred({radius});
    ASSERT_EQ(soft.bounds(), sharp.bounds().Inflated(radius));
    // The expected values count from the corner of the enlarged mask, which lies at minus radius
    // in the mask's own coordinates.
    for (int y = 0; y < 7 + 2 * radius; ++y) {
      for (int x = 0; x < soft_width; ++x)
        ASSERT_EQ(*soft.at(x - radius, y - radius), expected[y * soft_width + x]) << x << ", " << y;
    }
  }
}

TEST(Canvas, GradientsRunFromOneColourToTheOther) {
  const auto fill = [](const Gradient& gradient) {
    return Draw([&](Canvas& c) { c.FillRect({0, 0, 64, 64}, {.color = kWhite, .gradient = gradient}); });
  };
  const Bitmap linear = fill(Gradient::Linear({0, 10}, {0, 50}, kRed, kBlue));
  EXPECT_EQ(linear.at(5, 9), kRed);
  // Colours are taken at pixel centres: row 20 is at 20.5, which is 10.5 of the 40 pixels from the
  // start. Rows 9 and 50 lie beyond the ends and keep the end colours.
  EXPECT_NEAR(BlueOf(linear.at(60, 20)), 255 * 10.5 / 40, 1.5);
  EXPECT_EQ(linear.at(5, 50), kBlue);

  // The centre of the gradient is the centre of pixel 20, 20. Pixel 14, 28 is 6 and 8 away, so at
  // distance 10, halfway; pixel 35, 35 is 21.2 away, past the radius.
  const Bitmap radial = fill(Gradient::Radial({20.5, 20.5}, 20, kRed, kBlue));
  EXPECT_EQ(radial.at(20, 20), kRed);
  EXPECT_NEAR(BlueOf(radial.at(14, 28)), 127.5, 1.5);
  EXPECT_EQ(radial.at(35, 35), kBlue);

  // A gradient without extent has no colours to run through, and the paint's own white is used.
  EXPECT_EQ(fill(Gradient::Radial({9, 9}, 0, kRed, kBlue)).at(9, 9), kWhite);
}

TEST(Canvas, StretchesTurnsAndRecoloursBitmaps) {
  Bitmap pair(2, 1);
  pair.EditPixels()[0] = kRed;
  pair.EditPixels()[1] = kBlue;

  const Bitmap stretched = Draw([&](Canvas& c) { c.DrawBitmap(pair, Rect{10, 10, 50, 20}); });
  EXPECT_EQ(Ink(stretched), 400);
  EXPECT_EQ(stretched.at(10, 10), kRed);
  // Column 30 has its centre at 30.5, which is 20.5 / 20 = 1.025 in the pair and 0.525 of the way
  // from the red centre to the blue one: 255 * 0.525 = 134.
  EXPECT_NEAR(BlueOf(stretched.at(30, 15)), 134, 2);
  EXPECT_EQ(stretched.at(49, 19), kBlue);
  // The rest of the bitmap does not bleed into a part of it.
  EXPECT_EQ(Draw([&](Canvas& c) { c.DrawBitmap(pair, {1, 0, 2, 1}, {0, 0, 9, 9}); }).at(0, 0), kBlue);

  const Bitmap turned = Draw([&](Canvas& c) { c.Rotate(-270, {10, 10}), c.DrawBitmap(pair, Point{10, 10}); });
  // Turning by -270 degrees is a quarter turn clockwise: the pair, two wide from 10, 10, becomes
  // two high and lies left of the pivot, with blue below red.
  EXPECT_EQ(InkBounds(turned), (Rect{9, 10, 10, 12}));
  EXPECT_EQ(turned.at(9, 11), kBlue);

  // Four rows, for red, green, blue and alpha, each with four factors and an offset in levels.
  // Green takes the old red, blue is a constant 16 and alpha stays.
  const ColorMatrix red_to_green = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 1, 0};
  EXPECT_EQ(Draw([&](Canvas& c) { c.DrawBitmap(pair, Point{}, {.color_matrix = &red_to_green}); }).at(0, 0),
            0xFF00FF10);
}

// What dirty rectangles, and the shortcuts for painted areas, rely on.
TEST(Canvas, DrawingInTilesEqualsDrawingAtOnce) {
  // The text drawings need the fonts in place before the first of them runs.
  fake::InstallFontsAndPictures();
  foyer::LoadSetupFonts();
  const Bitmap picture = Noise(13, 9, 3);
  const Gradient glow = Gradient::Radial({20, 30}, 25, kRed, 0x200000FF);
  const std::function<void(Canvas&)> drawings[] = {
      [](Canvas& c) {
        c.FillRect({3, 3, 40, 40}, 0x80FF8000);
      },
      [&](Canvas& c) {
        c.FillRoundRect({3.3, 5, 60, 50}, 9, {.gradient = glow});
      },
      [](Canvas& c) {
        c.StrokeRoundRect({8, 8, 50, 40}, 5, 1.5, {.blur = {5, BlurStyle::Solid}});
      },
      [&](Canvas& c) {
        c.DrawBitmap(picture, Point{-2, 17});
      },
      [&](Canvas& c) {
        c.DrawBitmap(picture, Rect{-5, 3, 61, 55}, {.alpha = 200});
      },
      [&](Canvas& c) {
        c.Rotate(33, {30, 30}), c.DrawBitmap(picture, Rect{10, 20, 50, 40});
      },
      [](Canvas& c) {
        c.DrawText(u"Waffle 中", {1.3, 20}, {.size = 15}, {});
      },
      [](Canvas& c) {
        c.DrawText(u"Shadow", {-4, 44}, {.size = 20}, {.blur = {3}});
      },
      [](Canvas& c) {
        c.Rotate(-20, {30, 30}), c.DrawText(u"900", {15, 40}, {.size = 18}, {});
      },
  };
  for (const auto& draw : drawings) {
    SCOPED_TRACE(&draw - drawings);
    Bitmap whole = Draw(draw);
    // Tiles of 11 by 7 do not divide 64, so their edges fall at varying offsets and the last ones
    // hang over the border.
    const Bitmap tiled = Draw([&](Canvas& c) {
      for (int y = 0; y < 64; y += 7) {
        for (int x = 0; x < 64; x += 11) {
          // Drops the tile's clip, and any turn that the drawing made, before the next tile.
          const ScopedSave save(c);
          c.ClipRect(Rect::FromSize(x, y, 11, 7));
          draw(c);
        }
      }
    });
    EXPECT_GT(Ink(whole), 20);
    EXPECT_TRUE(std::ranges::equal(whole.pixels(), tiled.pixels()));
    // Blurred and turned drawings reach beyond their plain rectangles, and clearing must find that
    // ink too.
    whole.Clear();
    EXPECT_EQ(Ink(whole), 0);
  }
}

// Shapes are drawn from kept coverage where they only move by whole pixels, and afresh under a clip path.
TEST(Canvas, AShapeKeptDrawsAsOneDrawnAfresh) {
  // The first two differ only by a pixel of width, and the two blurred ones only in style, so
  // coverage kept for one and used for the other would show.
  const std::function<void(Canvas&)> drawings[] = {
      [](Canvas& c) {
        c.FillRoundRect({3, 5, 40, 30}, 5, {.color = 0x80FF8000});
      },
      [](Canvas& c) {
        c.FillRoundRect({3, 5, 41, 30}, 5, {.color = 0x80FF8000});
      },
      [](Canvas& c) {
        c.StrokeRoundRect({3.5, 5.5, 40.5, 30.5}, 5, 1, {.color = kBlue});
      },
      [](Canvas& c) {
        c.StrokeRoundRect({3, 5, 40, 30}, 0, 1, {.color = kBlue, .anti_alias = false});
      },
      [](Canvas& c) {
        c.FillRoundRect({6, 6, 40, 30}, 5, {.blur = {4, BlurStyle::Outer}});
      },
      [](Canvas& c) {
        c.FillRoundRect({6, 6, 40, 30}, 5, {.blur = {4, BlurStyle::Normal}});
      },
      [](Canvas& c) {
        const PointF chevron[] = {{10, 10}, {16, 16}, {22, 10}};
        c.DrawPolyline(chevron, 1.5, {.color = kRed});
      },
  };
  // A pixel larger than the bitmap on every side, so that it cuts nothing and only its presence
  // matters.
  const auto afresh = [](Canvas& c) { c.ClipPath(Path::Rectangle({-1, -1, 65, 65})); };
  // The last place pushes the shapes partly over the left border.
  for (const Point at : {Point{0, 0}, Point{7, 3}, Point{-5, 20}}) {
    for (const auto& draw : drawings) {
      SCOPED_TRACE(testing::Message() << (&draw - drawings) << " at " << at.x << ", " << at.y);
      const auto moved = [&](Canvas& c) { c.Translate(at.x, at.y), draw(c); };
      const Bitmap kept = Draw(moved);
      const Bitmap again = Draw(moved);
      // The clip comes before the move, so that it stays around the bitmap wherever the shape
      // goes.
      const Bitmap fresh = Draw([&](Canvas& c) { afresh(c), moved(c); });
      EXPECT_GT(Ink(kept), 5);
      EXPECT_TRUE(std::ranges::equal(kept.pixels(), fresh.pixels()));
      EXPECT_TRUE(std::ranges::equal(kept.pixels(), again.pixels()));
      EXPECT_EQ(kept.painted(), fresh.painted());
    }
  }
}

TEST(Canvas, AOnePixelFrameIsFilledAsTheStrokerWouldDrawIt) {
  // A line of width 1 on half coordinates covers whole pixels. The second frame runs off the
  // bitmap to the left and below; the third is so narrow that its two sides touch and nothing is
  // left inside.
  for (const RectF frame :
       {RectF{3.5, 5.5, 40.5, 30.5}, RectF{-2.5, 0.5, 1.5, 70.5}, RectF{9.5, 9.5, 10.5, 30.5}}) {
    // Translucent, so that a corner painted by two sides would come out denser than the rest.
    const Paint paint{.color = 0x80FF8000};
    const Bitmap filled = Draw([&](Canvas& c) { c.Translate(2, 1), c.StrokeRect(frame, 1, paint); });
    const Bitmap stroked = Draw([&](Canvas& c) {
      c.ClipPath(Path::Rectangle({-1, -1, 65, 65}));
      c.Translate(2, 1), c.StrokePath(Path::Rectangle(frame), 1, paint);
    });
    EXPECT_GT(Ink(filled), 5);
    EXPECT_TRUE(std::ranges::equal(filled.pixels(), stroked.pixels())) << frame.left << ", " << frame.top;
  }
}

TEST(Canvas, SurvivesAbsurdCoordinates) {
  fake::InstallFontsAndPictures();
  foyer::LoadSetupFonts();
  const Bitmap picture = Noise(4, 4, 4);
  for (const float wild :
       {0.0f, 1e-7f, 1e6f, -3e30f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
    const Bitmap bitmap = Draw([&](Canvas& c) {
      // The transforms add up: the second round draws turned by the wild value, and the third
      // scaled by it as well.
      for (int round = 0; round < 3; ++round) {
        c.FillRoundRect({-wild, 0, wild, 9}, wild, {.blur = {1000}});
        c.FillRect({0, 0, 9, 9}, {.gradient = Gradient::Radial({wild, 3}, wild, kRed, kBlue)});
        c.DrawLine({0, wild}, {wild, 5}, wild, {});
        c.DrawText(u"x", {wild, wild}, {}, {});
        c.DrawBitmap(picture, Rect{0, 0, 9, 9});
        round == 0 ? c.Rotate(wild, {wild, 0}) : c.Scale(wild, 1);
      }
    });
    // No particular picture is expected, only that no pixel was touched outside the area recorded
    // as painted.
    EXPECT_TRUE(bitmap.painted().Contains(InkBounds(bitmap)));
  }
}

TEST(BoxBlur, EqualsThePlainAverage) {
  // The window of 21 pixels is far larger than the two small bitmaps, so it passes both of their
  // ends at once.
  constexpr int kRadius = 10;
  for (const Point size : {Point{37, 45}, {3, 2}, {1, 1}}) {
    const Bitmap before = Noise(size.x, size.y, 5);
    Bitmap after = before.Clone();
    BoxBlur(after, kRadius);
    const auto average = [](int center, int length, auto value) {
      int sum = 0;
      // Beyond the border the edge pixel repeats, unlike in a mask. For the first of three pixels,
      // the window counts it eleven times, the second once and the third nine times.
      for (int i = -kRadius; i <= kRadius; ++i) sum += value(std::clamp(center + i, 0, length - 1));
      return static_cast<uint32_t>(sum / (2 * kRadius + 1));
    };
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        const auto expected = [&](uint8_t (*channel)(Color)) {
          // Each row's average is cut to a whole level before the rows are averaged, so averaging
          // the square in one go would give other values.
          return average(y, size.y, [&](int row) {
            return average(x, size.x, [&](int column) { return channel(before.at(column, row)); });
          });
        };
        // The noise has transparent pixels, but their alpha plays no part: the result is built
        // from the three colour averages alone.
        ASSERT_EQ(after.at(x, y), Rgb(expected(RedOf), expected(GreenOf), expected(BlueOf)));
      }
    }
  }
}

}  // namespace
}  // namespace gfx
