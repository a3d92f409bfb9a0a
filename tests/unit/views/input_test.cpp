#include "platform/uefi/protocol.h"
#include "tests/support/test_pointer_driver.h"
#include "tests/unit/views/probe.h"
#include "toolkit/app/application.h"
#include "toolkit/app/compositor.h"
#include "toolkit/input/mouse_cursor_sprite.h"
#include "toolkit/input/mouse_support.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/views/image_box.h"

namespace foyer {
namespace {

using efi::ScanCode;
using gfx::Rect;
using testing::ElementsAre;
using testing::IsEmpty;

// A page with two widgets, of which the first has the focus.
class Input : public fake::GuiTest {
 protected:
  Input() {
    GetKeyNavigator().Forget(page_->GetView());
    navigator_.FocusFirst();
    Probe::TakeLog();
  }

  std::vector<CView*> FocusOrder() {
    std::vector<CView*> order;
    for (navigator_.FocusFirst(); order.size() < 9;
         navigator_.SetFocus(navigator_.GetFocusTarget(FocusTarget::Next))) {
      order.push_back(navigator_.GetFocusedView());
      if (!navigator_.GetFocusTarget(FocusTarget::Next)) break;
    }
    return order;
  }

  CKeyNavigator& navigator_ = GetKeyNavigator();
  CView* content_ = OpenDesktop();
  Probe* page_ = MakeWidget<Probe>(content_, "page", Rect{0, 0, 500, 500});
  Probe* a_ = MakeWidget<Probe>(page_->GetView(), "a", Rect{100, 100, 200, 200});
  Probe* b_ = MakeWidget<Probe>(page_->GetView(), "b", Rect{300, 100, 400, 200});
};

TEST_F(Input, KeysGoToTheFocusAndThenUpwards) {
  Press(ScanCode::Left);
  EXPECT_THAT(Probe::TakeLog(), ElementsAre("a key 1", "page key 1"));
  a_->handles_keys = true;
  Wheel(1);
  EXPECT_THAT(Probe::TakeLog(), ElementsAre("a key 4"));

  a_->GetView()->SetPassKeysToNext(true);
  Press(u'\r');
  EXPECT_THAT(Probe::TakeLog(), ElementsAre("b key 9", "page key 9"));

  navigator_.Reset();
  GetCompositor().SetPageView(page_->GetView());
  Press(ScanCode::F10);
  EXPECT_THAT(Probe::TakeLog(), ElementsAre("a lost", "page key 0"));
}

TEST_F(Input, QueuedKeysAreDroppedOnlyWithTheKeyCodeInput) {
  a_->handles_keys = true;
  fake::gKeys.push_back({{}, {}, efi::ToggleState::Exposed});
  fake::Type(u"+-+");
  Settle();
  EXPECT_THAT(Probe::TakeLog(), ElementsAre("a key 10"));

  UninstallProtocol(gST->console_in_handle, *HandleProtocol<KeyCodeInputProtocol>(gST->console_in_handle));
  GetGuiApplication().AttachInput(GetGuiApplication().GetPointerDevice());
  fake::Type(u"+-");
  Settle();
  EXPECT_THAT(Probe::TakeLog(), ElementsAre("a key 10", "a key 11"));
}

TEST_F(Input, TheFocusListIsSearchedAndRearranged) {
  CView* a = a_->GetView();
  CView* b = b_->GetView();
  CView* c = MakeWidget<Probe>(content_, "c")->GetView();
  CView* d = MakeWidget<Probe>(content_, "d")->GetView();
  navigator_.Register(b, false);
  navigator_.Register(d, false);
  navigator_.SetFocus(b);
  const std::pair<FocusTarget, CView*> targets[] = {
      {FocusTarget::Previous, nullptr}, {FocusTarget::Next, c},    {FocusTarget::Last, d},
      {FocusTarget::LastEnabled, c},    {FocusTarget::Current, a},
  };
  for (const auto& [kind, view] : targets) EXPECT_EQ(navigator_.GetFocusTarget(kind), view);

  navigator_.Register(b, true);
  navigator_.Register(d, true);
  navigator_.ReorderViews(std::array{c, b});
  EXPECT_THAT(FocusOrder(), ElementsAre(a, c, b, d));
  navigator_.RemoveViewsAfter(c, std::array{b, d});
  EXPECT_THAT(FocusOrder(), ElementsAre(a, c));
  navigator_.InsertViewsAfter(a, std::array{d, b});
  EXPECT_THAT(FocusOrder(), ElementsAre(a, d, b, c));

  navigator_.Register(c, false);
  navigator_.EnsureFocus();
  EXPECT_EQ(navigator_.GetFocusedView(), a);
}

// The list runs through the views, so a view that goes must leave both of its neighbours linked, at either
// end.
TEST_F(Input, DestroyedViewsLeaveTheFocusListWholeInBothDirections) {
  CView* a = a_->GetView();
  CView* b = b_->GetView();
  CView* c = MakeWidget<Probe>(content_, "c")->GetView();
  CView* d = MakeWidget<Probe>(content_, "d")->GetView();
  const auto backward = [this] {
    std::vector<CView*> order;
    for (navigator_.SetFocus(navigator_.GetFocusTarget(FocusTarget::LastEnabled));
         navigator_.GetFocusedView(); navigator_.SetFocus(navigator_.GetFocusTarget(FocusTarget::Previous))) {
      order.push_back(navigator_.GetFocusedView());
      if (!navigator_.GetFocusTarget(FocusTarget::Previous)) break;
    }
    return order;
  };
  navigator_.InsertViewsAfter(a, std::array{b, b, d, c});
  EXPECT_THAT(FocusOrder(), ElementsAre(a, b, d, c));
  EXPECT_THAT(backward(), ElementsAre(c, d, b, a));

  navigator_.SetFocus(d);
  d->RemoveFromParent();
  EXPECT_EQ(navigator_.GetFocusedView(), nullptr);
  EXPECT_THAT(FocusOrder(), ElementsAre(a, b, c));
  EXPECT_THAT(backward(), ElementsAre(c, b, a));
  c->RemoveFromParent();
  EXPECT_EQ(navigator_.GetFocusTarget(FocusTarget::Last), b);
  EXPECT_THAT(backward(), ElementsAre(b, a));
  page_->GetView()->RemoveFromParent();
  EXPECT_EQ(navigator_.GetFocusTarget(FocusTarget::First), nullptr);
  EXPECT_EQ(navigator_.GetFocusTarget(FocusTarget::Last), nullptr);
  EXPECT_EQ(navigator_.GetFocusedView(), nullptr);
}

TEST_F(Input, HoverClickAndDrag) {
  MoveTo({110, 110});
  MoveTo({310, 120});
  EXPECT_THAT(Probe::TakeLog(), ElementsAre("a over", "a leave", "b over"));
  EXPECT_EQ(GetCompositor().GetCursorView()->GetBounds().origin(), (gfx::Point{310, 120}));

  Click({310, 120});
  EXPECT_THAT(Probe::TakeLog(),
              ElementsAre("b down 10,20", "a drop", "b up", "a lost", "b gained", "b click", "b over"));

  SetPointer({310, 120}, PointerButton::Left);
  SetPointer({331, 120}, PointerButton::None);
  EXPECT_THAT(Probe::TakeLog(), ElementsAre("b down 10,20", "b up", "b over"));

  SetPointer({331, 120}, PointerButton::Left);
  SetPointer({110, 110}, PointerButton::Left);
  SetPointer({331, 120}, PointerButton::None);
  EXPECT_THAT(Probe::TakeLog(), ElementsAre("b down 31,20", "b leave", "b drag", "b up", "b over"));
}

TEST_F(Input, TheHandDoesNotOutliveTheViewThatAskedForIt) {
  MoveTo({110, 110});
  SetCursorShape(CursorShape::Hand);
  MoveTo({111, 110});
  EXPECT_EQ(GetDesktopWidget().GetCursor()->GetShape(), CursorShape::Hand);
  a_->GetView()->RemoveFromParent();
  MoveTo({112, 110});
  EXPECT_EQ(GetDesktopWidget().GetCursor()->GetShape(), CursorShape::Arrow);
}

TEST_F(Input, OtherButtonsAndResetsLeaveNoCaptureBehind) {
  Click({110, 110}, PointerButton::Right);
  Click({110, 110}, PointerButton::Middle);
  EXPECT_THAT(Probe::TakeLog(), ElementsAre("a over", "a over", "a middle", "a over"));

  SetPointer({110, 110}, PointerButton::Left);
  SetPointer({110, 110}, PointerButton::Middle);
  Release();
  EXPECT_THAT(Probe::TakeLog(), ElementsAre("a down 10,10", "a up", "a click", "a middle", "a over"));

  CPointerHandler drag;
  SetPointer({5, 5}, PointerButton::Left);
  GetGuiApplication().AddPointerHandler(&drag);
  GetGuiApplication().ResetPointerHandlers();
  EXPECT_THAT(Probe::TakeLog(), ElementsAre("page down 5,5", "a drop", "page up"));
  EXPECT_FALSE(GetGuiApplication().HasPointerHandler(&drag));
}

TEST_F(Input, AWidgetPassesOnWhatItDoesNotHandle) {
  AddLabel(b_->GetView(), {50, 50, 90, 90}, u"x")->GetView()->SetPointerTarget(true);
  Click({353, 154});
  EXPECT_THAT(Probe::TakeLog(), testing::IsSupersetOf({"b down 3,4", "b click"}));
}

TEST_F(Input, AnyHandlerMayDestroyItsOwnPage) {
  page_->GetView()->RemoveFromParent();
  for (const std::string fatal :
       {"over", "leave", "down", "drag", "up", "drop", "lost", "gained", "click", "key"}) {
    const WeakPtr<Probe> page = MakeWidget<Probe>(content_, "page", Rect{0, 0, 500, 500});
    for (const int left : {100, 300}) {
      auto* probe = MakeWidget<Probe>(page->GetView(), "", Rect::FromSize(left, 100, 100, 100));
      if (left == 100) navigator_.SetFocus(probe->GetView());
      probe->GetView()->SetBackgroundColor(gfx::kWhite);
      probe->on_note = [&](const std::string& what) {
        if (what.starts_with(fatal) && page) page->GetView()->RemoveFromParent();
      };
    }
    Drag({110, 110}, {150, 150});
    Click({310, 110});
    Press(ScanCode::Down);
    EXPECT_FALSE(page) << fatal;
    EXPECT_EQ(PixelAt({190, 190}), gfx::kBlack) << fatal;
  }
}

class PointerDriver : public Input {
 protected:
  PointerDriver() { InstallProtocol(fake::pad::gDriver); }

  static constexpr gfx::Color kGround = gfx::WithAlpha(fake::pad::kGround, gfx::kOpaque);
  static constexpr gfx::Color kDot = gfx::WithAlpha(fake::pad::kDot, gfx::kOpaque);
  const Result<Event> timer_ = Event::Every(Milliseconds(10), fake::pad::Poll);
};

TEST_F(Input, WithoutAPointerDriverNothingIsShown) {
  EXPECT_EQ(ToggleMouseCursor(), Status::NotFound);
  StartMouseCursorForEdit(PointerDriverMode::Text);
  StopMouseCursor();
  EXPECT_FALSE(MouseCursorAreaContains(250, 320));
  EXPECT_EQ(GetMouseCursorSprite(), nullptr);
}

TEST_F(PointerDriver, ItsImageIsShownInASpriteAndTakesThePressesOnIt) {
  ASSERT_EQ(ToggleMouseCursor(), Status::Success);
  Settle();
  EXPECT_EQ(GetMouseCursorSprite()->GetView()->GetBounds(), Rect::FromSize(198, 290, 104, 62));
  EXPECT_EQ(CountPixels({0, 0, 500, 500}, kGround), 100 * 50);
  EXPECT_FALSE(MouseCursorAreaContains(200, 310));
  EXPECT_TRUE(MouseCursorAreaContains(201, 310));

  // The dot hangs over the image's corner.
  SetPointer({298, 349}, PointerButton::Left);
  Wait(Milliseconds(50));
  EXPECT_THAT(Probe::TakeLog(), IsEmpty());
  SetPointer({600, 600}, PointerButton::None);
  Settle();
  EXPECT_EQ(CountPixels({0, 0, 500, 500}, kDot), 2);
  EXPECT_EQ(fake::pad::gInput, nullptr);

  efi::BltPixel read[4] = {};
  auto* graphics = fake::pad::gGraphics;
  graphics->Blt(graphics, read, efi::BltOperation::VideoToBuffer, 297, 349, 0, 0, 4, 1, 0);
  EXPECT_THAT(read, ElementsAre(kGround, kDot, kDot, 0));

  ToggleMouseCursor();
  Settle();
  EXPECT_FALSE(gPointerImageShown);
  EXPECT_EQ(CountPixels({0, 0, 500, 500}, kGround), 0);
}

TEST_F(PointerDriver, ItsSpriteIsDraggedByTheFrameAndStaysOnTheScreen) {
  ToggleMouseCursor();
  Drag({250, 295}, {1020, 395});
  EXPECT_EQ(fake::pad::gCorner, (gfx::Point{1024 - 102, 400}));
  EXPECT_EQ(PixelAt({922, 449}), kGround);
  EXPECT_EQ(StrayPixels(), kNone);
}

TEST_F(PointerDriver, AnEditBoxBorrowsTheImageAndClosingReleasesTheDriver) {
  StartMouseCursorForEdit(PointerDriverMode::Digits);
  EXPECT_TRUE(fake::pad::gDriver.active);
  EXPECT_EQ(fake::pad::gMode, PointerDriverMode::Digits);
  StopMouseCursor();
  EXPECT_FALSE(fake::pad::gDriver.active);
  EXPECT_EQ(fake::pad::gMode, PointerDriverMode::Normal);

  ToggleMouseCursor();
  StartMouseCursorForEdit(PointerDriverMode::Text);
  StopMouseCursor();
  EXPECT_TRUE(fake::pad::gDriver.active);

  GetGuiApplication().Quit();
  Rounds();
  EXPECT_FALSE(fake::pad::gDriver.active || fake::pad::gStarted || fake::pad::gGraphics);
}

}  // namespace
}  // namespace foyer
