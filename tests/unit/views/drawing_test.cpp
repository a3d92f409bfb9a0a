#include <random>

#include "platform/gfx/font.h"
#include "platform/uefi/setup_figures.h"
#include "tests/support/firmware/events.h"
#include "tests/support/firmware/firmware.h"
#include "tests/unit/views/probe.h"
#include "toolkit/app/compositor.h"
#include "toolkit/app/frame_buffer.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/views/list_layout.h"
#include "toolkit/views/renderer.h"

namespace foyer {
namespace {

using gfx::Rect;
using testing::ElementsAre;
using Drawing = fake::GuiTest;

constexpr gfx::Color kRed = 0xFFFF0000;
constexpr gfx::Color kGreen = 0xFF00FF00;
constexpr gfx::Color kBlue = 0xFF0000FF;

TEST(DirtyRegion, JoinsWhatOverlapsAndFallsBackToTheScreen) {
  const Rect screen{0, 0, 1000, 100};
  DirtyRegion region(screen);
  EXPECT_FALSE(region.Add({-20, 0, 0, 10}));
  region.Add({-5, 0, 10, 10});
  region.Add({20, 0, 30, 10});
  EXPECT_THAT(region.rects(), ElementsAre(Rect{0, 0, 10, 10}, Rect{20, 0, 30, 10}));
  region.Add({5, 5, 25, 15});
  EXPECT_THAT(region.rects(), ElementsAre(Rect{0, 0, 30, 15}));

  for (int index = 2; index <= 40; ++index) region.Add(Rect::FromSize(20 * index, 0, 5, 5));
  EXPECT_EQ(region.rects().size(), 40u);
  region.Add({0, 50, 5, 55});
  EXPECT_THAT(region.rects(), ElementsAre(screen));
}

TEST_F(Drawing, StacksClipsAndFades) {
  CView* content = OpenDesktop();
  CView* parent = AddBox(content, {10, 10, 110, 110}, kRed);
  CView* child = AddBox(parent, {50, 50, 150, 150}, kGreen);
  Settle();
  EXPECT_EQ(PixelAt({20, 20}), kRed);
  EXPECT_EQ(PixelAt({150, 150}), kGreen);

  parent->SetClipChildren(true);
  Settle();
  EXPECT_EQ(PixelAt({109, 109}), kGreen);
  EXPECT_EQ(PixelAt({110, 110}), gfx::kBlack);

  parent->SetBackgroundColor(gfx::kTransparent);
  parent->SetAlpha(128);
  child->SetAlpha(128);
  Settle();
  EXPECT_EQ(child->GetEffectiveAlpha(), 64);
  EXPECT_EQ(PixelAt({100, 100}), 0xFF004000);

  CView* cover = AddBox(content, {0, 0, 200, 200}, kBlue);
  Settle();
  EXPECT_EQ(PixelAt({100, 100}), kBlue);
  cover->SendToBack();
  Settle();
  EXPECT_EQ(PixelAt({100, 100}), 0xFF0040BF);

  cover->SetVisible(false);
  parent->RemoveFromParent();
  Settle();
  EXPECT_EQ(CountPixels({0, 0, 200, 200}, gfx::kBlack), 200 * 200);
}

TEST_F(Drawing, TurnsRecoloursAndBlurs) {
  CView* content = OpenDesktop();
  CView* bar = AddBox(content, {100, 100, 200, 110}, kRed);
  AddBox(bar, {90, 0, 100, 10}, kGreen);
  bar->SetRotation(90);
  Settle();
  EXPECT_EQ(PixelAt({95, 150}), kRed);
  EXPECT_EQ(PixelAt({95, 195}), kGreen);
  EXPECT_EQ(PixelAt({150, 105}), gfx::kBlack);

  gfx::ColorMatrix red_to_blue{};
  red_to_blue[10] = red_to_blue[18] = 1;
  bar->SetColorMatrix(red_to_blue);
  bar->SetColorMatrixEnabled(true);
  Settle();
  EXPECT_EQ(PixelAt({95, 150}), kBlue);

  CView* dialog = AddBox(content, {500, 500, 600, 600}, kRed);
  dialog->SetBlurBehind(true);
  Settle();
  EXPECT_EQ(PixelAt({95, 150}), gfx::Rgb(0, 0, 255 * 10 / 21));
  EXPECT_EQ(PixelAt({500, 500}), kRed);
  dialog->RemoveFromParent();
  Settle();
  EXPECT_EQ(PixelAt({95, 150}), kBlue);
}

// A view that an opaque one hides need not be drawn, unless a blur between them reads it beside their edge.
TEST_F(Drawing, AViewHiddenAboveABlurStillFeedsIt) {
  CView* content = OpenDesktop();
  AddBox(content, {0, 0, 300, 300}, kRed);
  AddBox(content, {500, 500, 600, 600}, kBlue)->SetBlurBehind(true);
  AddBox(content, {0, 0, 300, 300}, kGreen);
  Settle();
  EXPECT_EQ(PixelAt({150, 150}), kGreen);
  EXPECT_EQ(PixelAt({302, 150}), gfx::Rgb(255 * 8 / 21, 0, 0));
}

// Whether a view was marked as changed outlives its retirement, or a change beneath it, reported no further
// than it, would be lost.
TEST_F(Drawing, ChangesBeneathAViewShowAfterItStopsCaching) {
  CView* content = OpenDesktop(320, 240);
  CView* panel = AddBox(content, {10, 10, 110, 110}, kRed);
  CView* child = AddBox(panel, {10, 10, 50, 50}, kGreen);
  panel->SetCacheSubtree(true);
  Settle();
  panel->SetCacheSubtree(false);
  Settle();
  child->SetBackgroundColor(kBlue);
  Settle();
  EXPECT_EQ(PixelAt({30, 30}), kBlue);
  EXPECT_EQ(StrayPixels(), kNone);
}

// Paints a panel in its view's colour, a bar in part over it and in part beside it, and a line across.
class Panel : public CWidget {
 public:
  explicit Panel(CView* parent) : CWidget(parent) { GetView()->SetHasContent(true); }

  void Paint(gfx::Canvas& canvas) override {
    const CView& view = *GetView();
    const int width = view.GetWidth();
    const int height = view.GetHeight();
    canvas.FillRect(Rect{kInset, kInset, width - kInset, height - kInset}, view.GetColor());
    canvas.FillRect(Rect{0, height / 2, width / 2, height / 2 + kInset}, gfx::WithAlpha(kGreen, 0x90));
    canvas.DrawLine({0, line}, {static_cast<float>(width), line}, 1, {.color = gfx::WithAlpha(kBlue, 0x70)});
  }

  float line = 8;

 private:
  static constexpr int kInset = 4;
};

// The panel's fills are laid under its canvas, which holds only its line, and the first is blended once
// over the opaque box under all of it.
TEST_F(Drawing, FillsAreLaidUnderTheRestAsIfPaintedInPlace) {
  CView* content = OpenDesktop(320, 240);
  AddBox(content, {0, 0, 60, 240}, kBlue);
  auto* lower = MakeWidget<Panel>(content);
  CView* panel = lower->GetView();
  panel->SetColor(gfx::WithAlpha(kRed, 0x80));
  const auto over = [](gfx::Color top, gfx::Pixel bottom) {
    return gfx::BlendPixel(gfx::Premultiply(top), bottom);
  };
  const gfx::Color bar = gfx::WithAlpha(kGreen, 0x90);
  const gfx::Color empty = PixelAt({300, 200});
  for (const Rect place : {Rect{10, 10, 50, 70}, Rect{10, 10, 110, 70}}) {
    panel->SetPosition(place.left, place.top);
    panel->SetSize(place.width(), place.height());
    Settle();
    const gfx::Color fill_on_blue = over(panel->GetColor(), kBlue);
    EXPECT_EQ(PixelAt({30, 20}), fill_on_blue);
    EXPECT_EQ(PixelAt({11, 41}), over(bar, kBlue));
    EXPECT_EQ(PixelAt({15, 41}), over(bar, fill_on_blue));
    // Where the panel passes the box, its fill lies over nothing.
    if (place.right > 60) EXPECT_EQ(PixelAt({80, 20}), over(panel->GetColor(), empty));
    ASSERT_NE(panel->GetCanvas(), nullptr);
    EXPECT_EQ(panel->GetCanvas()->bounds(), Rect::FromSize(0, 0, place.width(), 2));
    EXPECT_EQ(StrayPixels(), kNone);
  }

  // A panel over the first, whose bar lies under its fill, and under its own bar.
  panel->SetColor(kRed);
  lower->line = 58;
  auto* upper = MakeWidget<Panel>(content);
  upper->line = 0;
  upper->GetView()->SetColor(gfx::WithAlpha(kGreen, 0x40));
  upper->GetView()->SetPosition(14, 14);
  upper->GetView()->SetSize(92, 52);
  Settle();
  EXPECT_EQ(PixelAt({30, 41}), over(bar, over(upper->GetView()->GetColor(), over(bar, kRed))));
}

// Faded, the panel is faded as one picture: its fill does not show through the line painted over it. Laid
// plain again, it lays its fills apart again, as when it is drawn afresh.
TEST_F(Drawing, AFadedViewFadesItsFillsWithWhatItPaintedOverThem) {
  CView* content = OpenDesktop(320, 240);
  AddBox(content, {0, 0, 320, 240}, kBlue);
  CView* panel = MakeWidget<Panel>(content)->GetView();
  panel->SetPosition(10, 10);
  panel->SetSize(100, 60);
  panel->SetColor(kRed);
  Settle();
  const gfx::Point on_line{40, 18};
  // The line over the opaque fill: what the panel itself looks like there.
  const gfx::Pixel whole = PixelAt(on_line);
  for (const uint8_t alpha : {0x80, 0xFF}) {
    panel->SetAlpha(alpha);
    Settle();
    EXPECT_EQ(PixelAt(on_line), gfx::BlendPixel(gfx::FadePixel(whole, alpha), kBlue)) << int{alpha};
    ASSERT_NE(panel->GetCanvas(), nullptr);
    EXPECT_EQ(panel->GetCanvas()->height() == 2, alpha == 0xFF) << int{alpha};
    EXPECT_EQ(StrayPixels(), kNone);
  }
}

// Paints a see-through fill, a line of text over it, and then, as `mark` says, nothing more, a bar beside the
// text, or a bar over it.
class Caption : public CWidget {
 public:
  enum class Mark { None, Beside, Over };
  explicit Caption(CView* parent) : CWidget(parent) { GetView()->SetHasContent(true); }

  void Paint(gfx::Canvas& canvas) override {
    canvas.FillRect(Rect{0, 0, 60, 30}, gfx::WithAlpha(kRed, 0x80));
    canvas.DrawText(u"Words", {4, 20}, gfx::Font{.size = 16}, {.color = gfx::kWhite});
    if (mark == Mark::Beside) canvas.FillRect(Rect{90, 0, 100, 30}, kGreen);
    if (mark == Mark::Over) canvas.FillRect(Rect{10, 10, 20, 30}, gfx::WithAlpha(kGreen, 0x90));
  }

  Mark mark = Mark::None;
};

// Text is laid where the view goes rather than painted on its canvas, but looks as painted in place, also
// when the view paints over it afterwards. Glyphs that overlap may round by a level.
TEST_F(Drawing, TextIsLaidAsIfPaintedInPlace) {
  CView* content = OpenDesktop(320, 240);
  AddBox(content, {0, 0, 320, 240}, kBlue);
  auto* caption = MakeWidget<Caption>(content);
  caption->GetView()->SetPosition(10, 10);
  caption->GetView()->SetSize(120, 40);
  for (const auto mark : {Caption::Mark::None, Caption::Mark::Beside, Caption::Mark::Over}) {
    caption->mark = mark;
    caption->GetView()->RequestRedraw();
    Settle();
    gfx::Bitmap painted(120, 40);
    painted.Clear(kBlue);
    gfx::Canvas canvas(painted);
    caption->Paint(canvas);
    int far = 0;
    for (int y = 0; y < painted.height(); ++y) {
      for (int x = 0; x < painted.width(); ++x) {
        const gfx::Color shown = PixelAt({10 + x, 10 + y});
        const gfx::Color wanted = painted.at(x, y);
        for (const int shift : {0, 8, 16})
          far += std::abs(int(shown >> shift & 0xFF) - int(wanted >> shift & 0xFF)) > 1;
      }
    }
    EXPECT_EQ(far, 0) << static_cast<int>(mark);
    // Only text painted over keeps its pixels; the fills are laid apart.
    EXPECT_EQ(caption->GetView()->GetCanvas() != nullptr, mark == Caption::Mark::Over)
        << static_cast<int>(mark);
    EXPECT_EQ(StrayPixels(), kNone);
  }
}

// Paints, as its seed picks, fills, lines of text and one-pixel frames in any order, so that some lie over
// the text before them, mostly in the colours of its view and of its background, so that some fills lay the
// colour of an opaque ground again.
class Scribble : public CWidget {
 public:
  explicit Scribble(CView* parent) : CWidget(parent) { GetView()->SetHasContent(true); }

  void Paint(gfx::Canvas& canvas) override {
    std::mt19937 random(seed);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    const CView& view = *GetView();
    const gfx::Color ground = gfx::WithAlpha(view.GetColor(), gfx::kOpaque);
    if (pick(0, 1)) canvas.FillRect(Rect{0, 0, view.GetWidth(), view.GetHeight()}, ground);
    const gfx::Color colors[] = {ground, view.GetBackgroundColor(), gfx::kWhite, gfx::WithAlpha(kRed, 0x80)};
    for (int left = pick(1, 6); left > 0; --left) {
      const gfx::Color color = colors[pick(0, std::ssize(colors) - 1)];
      const Rect place = Rect::FromSize(pick(-10, 80), pick(-10, 60), pick(1, 80), pick(1, 40));
      const gfx::PointF baseline{static_cast<float>(place.left), static_cast<float>(place.bottom)};
      switch (pick(0, 3)) {
        case 0:
          canvas.FillRect(place, color);
          break;
        case 1:
          canvas.DrawText(u"Wavy AVATAR ij", baseline, gfx::Font{.size = pick(10, 24)}, {.color = color});
          break;
        case 2:
          canvas.StrokeRect(gfx::RectF(place).Inflated(-0.5f), 1, {.color = color});
          break;
        case 3: {
          const gfx::ScopedSave saved(canvas);
          canvas.ClipRect(place);
          canvas.Translate(pick(-5, 5), pick(-5, 5));
          canvas.DrawText(u"Clipped words", baseline, gfx::Font{.size = 16}, {.color = color});
          break;
        }
      }
    }
  }

  uint32_t seed = 0;
};

TEST_F(Drawing, AnySequenceOfChangesEqualsAFullRedraw) {
  CView* content = OpenDesktop(320, 240);
  std::mt19937 random(1);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  const auto any_color = [&] { return gfx::WithAlpha(random(), pick(0, 1) ? 0xFF : random()); };
  std::vector<WeakPtr<CView>> views;
  const auto any_view = [&] { return views[pick(0, std::ssize(views) - 1)].get(); };
  std::vector<std::pair<WeakPtr<CView>, CTextLabel*>> labels;
  std::vector<std::pair<WeakPtr<CView>, Scribble*>> scribbles;

  for (int step = 0; step < 1500; ++step) {
    std::erase_if(views, [](auto& view) { return !view; });
    while (views.size() < 25) {
      CView* parent = views.empty() || pick(0, 2) == 0 ? content : any_view();
      const Rect rect = Rect::FromSize(pick(-30, 120), pick(-30, 90), pick(20, 200), pick(20, 150));
      const int kind = pick(0, 3);
      CTextLabel* label = kind == 1 ? AddLabel(parent, rect, u"Some words that wrap") : nullptr;
      Scribble* scribble = kind == 3 ? MakeWidget<Scribble>(parent) : nullptr;
      CView* added = kind == 0   ? AddBox(parent, rect, any_color())
                     : kind == 1 ? label->GetView()
                     : kind == 2 ? MakeWidget<Panel>(parent)->GetView()
                                 : scribble->GetView();
      if (label) labels.emplace_back(added, label);
      if (scribble) {
        scribble->seed = random();
        scribbles.emplace_back(added, scribble);
      }
      added->SetPosition(rect.left, rect.top);
      added->SetSize(rect.width(), rect.height());
      if (kind >= 2) added->SetColor(any_color());
      views.emplace_back(added);
    }
    CView* view = any_view();
    const std::function<void()> changes[] = {
        [&] { view->SetPosition(pick(-150, 250), pick(-100, 200)); },
        [&] { view->SetY(view->GetY() + pick(-9, 9)); },
        [&] { view->SetSize(pick(0, 400), pick(0, 400)); },
        [&] { view->SetVisible(pick(0, 2)); },
        [&] { view->SetAlpha(pick(0, 1) ? 255 : pick(0, 255)); },
        [&] { view->SetBackgroundColor(pick(0, 2) ? any_color() : 0); },
        [&] { view->SetColor(any_color()); },
        [&] { view->SetHasContent(pick(0, 3)); },
        [&] { view->SetClipChildren(pick(0, 1)); },
        [&] { view->SetCacheSubtree(pick(0, 2) == 0); },
        [&] { view->SetRotation(pick(0, 2) ? 0 : pick(-180, 180)); },
        [&] { view->BringToFront(); },
        [&] { view->SendToBack(); },
        [&] { view->RemoveFromParent(); },
        [&] { content->AddChild(view); },
        // A child made late and put under its older siblings, as a row makes its backdrop when it first
        // lights up.
        [&] {
          CView* under = AddBox(view, Rect::FromSize(0, 3, pick(20, 120), 20), any_color());
          under->SendToBack();
          views.emplace_back(under);
        },
        [&] { GetCompositor().InvalidateRect(Renderer::Retire(*view)); },
        // An opaque page over the whole screen, which hides all that was shown before it, or nearly so.
        [&] {
          const Rect from = view->GetParent()->GetBounds();
          view->SetPosition(-from.left - pick(0, 1), -from.top - pick(0, 1));
          view->SetSize(320 + pick(0, 2), 240 + pick(0, 2));
          view->SetBackgroundColor(gfx::WithAlpha(random(), pick(0, 3) ? 0xFF : 0xF0));
        },
        [&] {
          fake::gPointer.position = {pick(0, 319), pick(0, 239)};
        },
        // Text that moves, grows or shrinks, and changes its colour halfway.
        [&] {
          std::erase_if(labels, [](auto& each) { return !each.first; });
          if (labels.empty()) return;
          const std::u16string_view texts[] = {u"Some words that wrap", u"Few", u"Two \x1b[;31;mcolours"};
          labels[pick(0, std::ssize(labels) - 1)].second->SetText(texts[pick(0, 2)]);
        },
        // Something else painted, or the same again.
        [&] {
          std::erase_if(scribbles, [](auto& each) { return !each.first; });
          if (scribbles.empty()) return;
          const auto& [scribbled, scribble] = scribbles[pick(0, std::ssize(scribbles) - 1)];
          if (pick(0, 1)) scribble->seed = random();
          scribbled->RequestRedraw();
        },
        // The glyphs freed, as when a font comes or goes, under lines of text kept from the last frame.
        [&] { gfx::PurgeGlyphCache(); },
        // The outermost view moves, as a list scrolls, taking what it holds into sight or out of it.
        [&] {
          CView* outer = view;
          while (outer->GetParent() && outer->GetParent() != content) outer = outer->GetParent();
          outer->SetY(outer->GetY() + pick(-40, 40));
        },
    };
    changes[pick(0, std::size(changes) - 1)]();
    if (pick(0, 1)) Rounds();
    // Checking paints everything afresh, so let faults build up for a while first.
    if (step % 5 == 0) ASSERT_EQ(StrayPixels(), kNone) << "step " << step;
  }
}

// Its blur covers the whole screen whatever its size, so what a resize leaves to draw is the place of its
// own pixels.
TEST_F(Drawing, AViewThatBlursWhatIsBehindItLeavesNothingWhenItShrinksOrGrows) {
  CView* content = OpenDesktop(320, 240);
  AddBox(content, {0, 0, 300, 200}, kRed);
  CView* dialog = AddBox(content, {100, 50, 200, 150}, kBlue);
  dialog->SetBlurBehind(true);
  Settle();
  for (const gfx::Point size : {gfx::Point{50, 50}, {150, 120}, {60, 60}}) {
    dialog->SetSize(size.x, size.y);
    Settle();
    EXPECT_EQ(StrayPixels(), kNone) << size.x << "x" << size.y;
  }
}

TEST_F(Drawing, SendsOnlyWhatChanged) {
  CView* page = AddBox(OpenDesktop(), {0, 0, 1024, 768}, kBlue);
  CTextLabel* clock = AddLabel(page, {0, 0, 1024, 30}, u"12:00");
  CView* far_away = AddBox(page, {2000, 0, 2100, 100}, kRed);
  Settle();
  TakePixelsSent();

  page->RequestRedraw();
  clock->SetText(u"12:00");
  clock->GetView()->RequestRedraw();
  far_away->SetX(3000);
  Wait(Seconds(1));
  EXPECT_EQ(TakePixelsSent(), 0u);
  EXPECT_EQ(page->GetCanvas(), nullptr);

  clock->SetText(u"12:01");
  Settle();
  EXPECT_THAT(TakePixelsSent(), testing::AllOf(testing::Gt(0u), testing::Lt(60u * 22)));

  MoveTo({100, 100});
  TakePixelsSent();
  MoveTo({900, 700});
  EXPECT_LE(TakePixelsSent(), 2u * 32 * 32);
}

TEST_F(Drawing, RowsOutOfSightHoldNoCanvas) {
  CView* viewport = AddBox(OpenDesktop(), {0, 100, 400, 400});
  viewport->SetClipChildren(true);
  CView* list = AddBox(viewport, {0, 0, 400, 0}, kBlue);
  list->SetAutoHeight(true);
  list->SetLayout(MakeRef<CListLayout>());
  for (int row = 0; row < 600; ++row) AddLabel(list, {0, 0, 400, 30}, u"Row");

  for (const int top : {0, -9000, -17700}) {
    list->SetY(top);
    Settle();
    const auto rows = list->GetChildren();
    EXPECT_EQ(std::ranges::count_if(rows, [](auto& row) { return !row->GetPaintedPart().empty(); }), 10);
    EXPECT_FALSE(rows[-top / 30]->GetPaintedPart().empty());
    EXPECT_EQ(PixelAt({399, 399}), kBlue);
  }
}

// A view out of sight keeps no drawing state, yet what changes in it while it is out shows as soon as it
// comes in, also by growing or being turned in, which moves nothing else.
TEST_F(Drawing, WhatChangesOutOfSightShowsWhenItComesIn) {
  CView* content = OpenDesktop(320, 240);
  const std::function<void(CView*)> bringing_in[] = {
      [](CView* box) { box->SetWidth(200); },
      [](CView* box) { box->SetRotation(180); },
  };
  for (const auto& bring_in : bringing_in) {
    content->RemoveChild(content->GetFirstChild());
    CView* box = AddBox(content, {-100, 10, -10, 50}, kRed);
    box->SetPivotX(100);
    box->SetPivotY(30);
    CTextLabel* label = AddLabel(box, {0, 0, 90, 40}, u"Out");
    Settle();
    EXPECT_EQ(box->GetCanvas(), nullptr);
    box->SetBackgroundColor(kBlue);
    label->SetText(u"In");
    Settle();
    bring_in(box);
    Settle();
    EXPECT_EQ(PixelAt({50, 48}), kBlue);
    EXPECT_EQ(StrayPixels(), kNone);
  }
}

// A row first drawn when it is scrolled to shows exactly as one that was in sight from the start, and so does
// one that went out of sight and came back.
TEST_F(Drawing, RowsMadeOutOfSightShowAsRowsMadeInSight) {
  constexpr int kRows = 300, kRowHeight = 30;
  const Rect seen{0, 0, 200, 120};
  CView* content = OpenDesktop(seen.width(), seen.height());
  const auto build = [&](int top) {
    content->RemoveChild(content->GetFirstChild());
    CView* viewport = AddBox(content, seen);
    viewport->SetClipChildren(true);
    CView* list = AddBox(viewport, {0, top, seen.width(), top}, kBlue);
    list->SetAutoHeight(true);
    list->SetLayout(MakeRef<CListLayout>());
    const LayoutBatch batch(list);
    for (int row = 0; row < kRows; ++row) {
      CView* box = AddBox(list, Rect::FromSize(0, 0, seen.width(), kRowHeight), row % 2 ? kRed : kGreen);
      box->SetHasContent(true);
      AddLabel(box, Rect::FromSize(8, 4, 150, 22), u"Row " + std::u16string(1, u'A' + row % 26));
    }
    return list;
  };
  const auto screen = [&] {
    std::vector<gfx::Color> pixels;
    for (int y = 0; y < seen.height(); ++y)
      for (int x = 0; x < seen.width(); ++x) pixels.push_back(PixelAt({x, y}));
    return pixels;
  };

  for (const int top : {-4500, -8880}) {
    build(top);
    Settle();
    const auto in_sight = screen();
    CView* list = build(0);
    Settle();
    list->SetY(top);
    Settle();
    EXPECT_EQ(screen(), in_sight) << "scrolled to " << top;
    list->SetY(0);
    Settle();
    list->SetY(top);
    Settle();
    EXPECT_EQ(screen(), in_sight) << "back at " << top;
    EXPECT_EQ(StrayPixels(), kNone);
  }
}

// What lies wholly under an opaque page costs nothing, and shows again as soon as anything of it could.
TEST_F(Drawing, WhatAnOpaquePageHidesIsNotPainted) {
  CView* content = OpenDesktop(320, 240);
  CView* beneath = AddLabel(content, {10, 10, 200, 40}, u"Beneath")->GetView();
  CView* page = AddBox(content, {0, 0, 320, 240}, kBlue);
  AddLabel(page, {10, 50, 200, 80}, u"Above");
  const std::function<void()> uncovering[] = {
      [&] { page->SetBackgroundColor(gfx::WithAlpha(kBlue, 0xF0)); },
      [&] { page->SetAlpha(0xF0); },
      [&] { page->SetWidth(319); },
      [&] { page->SetY(1); },
      [&] { page->SetRotation(1); },
      [&] { page->SetVisible(false); },
      // What the page inherits, and what its colours become.
      [&] { content->SetAlpha(0xF0); },
      [&] { content->SetRotation(1); },
      [&] {
        gfx::ColorMatrix faded{};
        faded[0] = faded[6] = faded[12] = 1;
        faded[18] = 0.5f;
        page->SetColorMatrix(faded);
        page->SetColorMatrixEnabled(true);
      },
      [&] { page->RemoveFromParent(); },
  };
  for (const auto& uncover : uncovering) {
    content->AddChild(page);
    content->SetAlpha(0xFF);
    content->SetRotation(0);
    page->SetBackgroundColor(kBlue);
    page->SetAlpha(0xFF);
    page->SetPosition(0, 0);
    page->SetSize(320, 240);
    page->SetRotation(0);
    page->SetColorMatrixEnabled(false);
    page->SetVisible(true);
    Settle();
    EXPECT_TRUE(beneath->GetPaintedPart().empty());
    EXPECT_EQ(PixelAt({20, 20}), kBlue);
    uncover();
    Settle();
    EXPECT_FALSE(beneath->GetPaintedPart().empty());
    EXPECT_EQ(StrayPixels(), kNone);
  }
}

TEST_F(Drawing, AViewTallerThanTheScreenPaintsThePartThatShows) {
  std::u16string text;
  for (int line = 0; line < 2000; ++line) text += u"\x1b[;31;mHHH\n";
  CTextLabel* label = AddLabel(OpenDesktop(), {0, 0, 200, 2001 * 22}, text + u"\x1b[;32;mHHH");
  label->GetView()->SetY(-2000 * 22 + 300);
  Settle();
  EXPECT_LE(label->GetView()->GetPaintedPart().height(), 768);
  EXPECT_GT(CountPixels({0, 300, 200, 322}, 0xFF178918), 0);
  label->GetView()->SetY(0);
  Settle();
  EXPECT_GT(CountPixels({0, 700, 200, 768}, 0xFFFF0037), 0);
}

TEST_F(Drawing, ChangesMadeWhilePaintingAreNotLost) {
  struct Meddler : CWidget {
    explicit Meddler(CView* parent) : CWidget(parent) {}
    void Paint(gfx::Canvas&) override {
      std::exchange(once, [] {})();
    }
    std::function<void()> once;
  };
  CView* content = OpenDesktop();
  CView* earlier = AddBox(content, {0, 0, 10, 10}, kRed);
  auto* meddler = MakeWidget<Meddler>(content);
  meddler->GetView()->SetSize(10, 10);
  meddler->GetView()->SetHasContent(true);
  meddler->once = [&] {
    earlier->SetBackgroundColor(kGreen);
    meddler->GetView()->RemoveFromParent();
  };
  AddBox(content, {20, 0, 30, 10}, kBlue);
  Settle();
  EXPECT_EQ(PixelAt({5, 5}), kGreen);
  EXPECT_EQ(PixelAt({25, 5}), kBlue);
}

TEST_F(Drawing, KeptContentsAreDrawnOver) {
  CView* view = AddBox(OpenDesktop(), {0, 0, 20, 10});
  view->SetKeepCanvasContents(true);
  gfx::Canvas(view->EnsureCanvas()).FillRect(Rect{0, 0, 10, 10}, kRed);
  Settle();
  gfx::Canvas(view->EnsureCanvas()).FillRect(Rect{10, 0, 20, 10}, kGreen);
  Settle();
  EXPECT_EQ(PixelAt({5, 5}), kRed);
  EXPECT_EQ(PixelAt({15, 5}), kGreen);
}

TEST_F(Drawing, TheScreenIsSavedAndRestored) {
  AddBox(OpenDesktop(), {0, 0, 10, 10}, kRed);
  Settle();
  GetFrameBuffer().SaveScreen();
  std::ranges::fill(fake::gScreen.pixels, kBlue);
  GetFrameBuffer().RestoreScreen();
  EXPECT_EQ(PixelAt({5, 5}), kRed);
  EXPECT_EQ(StrayPixels(), kNone);
}

TEST_F(Drawing, TheFirstPageIsTimedOnceWithoutChangingWhatIsShown) {
  fake::gLog.clear();
  fake::Advance(Milliseconds(1));  // a key at the clock's very start would count as none
  NoteSetupKey();
  AddBox(OpenDesktop(), {0, 0, 10, 10}, kRed);
  Settle();
  EXPECT_THAT(fake::gLog, testing::HasSubstr("Figures: from the setup key to the first page"));
  EXPECT_EQ(PixelAt({5, 5}), kRed);
  EXPECT_EQ(StrayPixels(), kNone);
  fake::gLog.clear();
  NoteSetupKey();
  AddBox(GetDesktopWidget().GetContentView(), {0, 0, 10, 10}, kBlue);
  Settle();
  EXPECT_EQ(fake::gLog.find("Figures:"), std::string::npos);
}

TEST_F(Drawing, ASecondOpeningKeepsThePagesButNotTheScale) {
  CView* content = OpenDesktop(1920, 1080);
  EXPECT_EQ(ScaleX(1024), 1920);
  AddLabel(content, {0, 0, 100, 30}, u"Still here");
  Settle();
  EXPECT_EQ(OpenDesktop(1024, 768), content);
  EXPECT_EQ(ScaleY(768), 768);
  EXPECT_EQ(GetDesktopWidget().GetRootView()->GetChildren().size(), 3u);
  EXPECT_TRUE(Shows(u"Still here"));
  AddBox(content, {0, 0, 100, 30}, kRed);
  EXPECT_FALSE(Shows(u"Still here"));
}

}  // namespace
}  // namespace foyer
