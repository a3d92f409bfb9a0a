/*
 * Puts frames, draggable widgets and drawn figures on a bare desktop and checks the result mostly
 * by reading pixels back. Drawing is settled before still figures are sampled, and pointer helpers
 * play out whole drags.
 */
#include "tests/support/gui/widget_test.h"
#include "toolkit/widgets/shape.h"
#include "toolkit/widgets/shape_object.h"

namespace foyer {
namespace {

class FramesAndShapes : public fake::WidgetTest {
 protected:
  CView* desktop_ = OpenDesktop();
};

TEST_F(FramesAndShapes, AFrameHasACrispOutlineAndItsShadowOnlyOutside) {
  // The white ground makes the shadow measurable as a darker pixel, while white inside the frame
  // shows that the shadow does not reach there.
  Add<CWidgetBase>(desktop_, Box(0, 0, 200, 100), {style::BackgroundColor(gfx::kWhite)});
  auto* framed = MakeWidget<CFramedWidget>(desktop_);
  framed->GetView()->SetSize(100, 60);
  framed->GetView()->SetDrawShadow(true);
  Settle();
  EXPECT_EQ(PixelAt({50, 9}), theme::kFrameOutline);
  EXPECT_EQ(PixelAt({50, 30}), gfx::kWhite);
  EXPECT_LT(PixelAt({50, 7}), gfx::kWhite);
  EXPECT_EQ(PixelAt({50, 0}), gfx::kWhite);
}

TEST_F(FramesAndShapes, AWidgetIsDraggedWithinItsBoundsAndOnlyWhileTheButtonIsHeld) {
  auto* tile = Add<CWidgetBase>(desktop_, Box(100, 100, 50, 50), {style::BackgroundColor(theme::kAccent)});
  Add<CWidgetBase>(desktop_, Box(300, 0, 200, 700), {style::BackgroundColor(theme::kPanel)});
  tile->SetMoveDrag(true);
  tile->GetMoveTracker().SetBounds({.max_y = 200});
  // Moving by 300 both ways would take the tile to 400, 400, but max_y holds it at 200. All its
  // 2500 pixels show although the panel was added later, so it is drawn in front.
  Drag({110, 110}, {410, 410});
  MoveTo({700, 600});
  EXPECT_FALSE(tile->IsBeingDragged());
  EXPECT_EQ(CountPixels(Box(400, 200, 50, 50), theme::kAccent), 50 * 50);

  // The tile is removed with the button still held; the next move must cope with a drag whose
  // widget is gone.
  SetPointer(tile->GetView(), PointerButton::Left);
  tile->GetView()->RemoveFromParent();
  MoveTo({10, 10});
  EXPECT_EQ(StrayPixels(), kNone);
}

TEST_F(FramesAndShapes, AFlingEndsOnASnapStep) {
  auto* strip = Add<CWidgetBase>(desktop_, Box(0, 100, 50, 50));
  strip->SetKinetic(true);
  strip->GetScroller().SetSnapSteps({100, 0});
  Drag({10, 110}, {50, 110}, true);
  // The drag alone covers 40 pixels, so a multiple of 100 beyond that comes from the fling and its
  // snap.
  EXPECT_GT(strip->GetView()->GetX(), 40);
  EXPECT_EQ(strip->GetView()->GetX() % 100, 0);
}

TEST_F(FramesAndShapes, ASeparatorIsAWhiteLineAcrossItsMiddle) {
  Add<CShape>(desktop_, Box(0, 0, 100, 20));
  Settle();
  // The larger area holds the same 200 pixels as rows 10 and 11, so nothing white lies outside the
  // line.
  EXPECT_EQ(CountPixels(Box(0, 0, 200, 50), gfx::kWhite), 200);
  EXPECT_EQ(CountPixels(Box(0, 10, 100, 2), gfx::kWhite), 200);
}

TEST_F(FramesAndShapes, FiguresFadeAsTheirKindSays) {
  const struct {
    Figure figure;
    std::array<int, 3> brightness;  // at the left, in the middle and at the right
  } kCases[] = {
      {Figure::Line, {0, 0, 0}},
      {Figure::Bar, {255, 255, 255}},
      {Figure::BarFadingLeft, {0, 64, 255}},  // it darkens as it fades
      {Figure::BarFadingRight, {255, 128, 0}},
      {Figure::BarFadingOutwards, {0, 255, 0}},
  };
  for (const auto& c : kCases) {
    CView* view = MakeWidget<CShapeObject>(desktop_, c.figure, Orientation::Horizontal)->GetView();
    view->SetSize(201, 4);
    view->SetColor(gfx::kWhite);
    Settle();
    // Samples columns 0, 100 and 200 of a figure 201 wide, in the third of its four rows. Line is
    // dark there because it fills the bottom row alone.
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(gfx::RedOf(PixelAt({100 * i, 2})), c.brightness[i], 8) << &c - kCases;
    if (c.figure == Figure::Line) EXPECT_EQ(CountPixels(Box(0, 3, 201, 1), gfx::kWhite), 201);
    view->RemoveFromParent();
  }
}

}  // namespace
}  // namespace foyer
