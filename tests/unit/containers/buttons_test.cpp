/*
 * Drives two kinds of button with simulated pointer and keyboard input, then checks screen pixels,
 * the events sent to their owner and the places of icon and label. The fixture opens a desktop and
 * a page with chain highlighting, and the tests add buttons to that page's body. Taking events
 * from owner_ also removes them, so a later expectation sees just what came after the previous
 * one.
 */
#include "pictures/cursors.h"
#include "tests/support/gui/widget_test.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/views/image_box.h"
#include "toolkit/widgets/buttons/item_button.h"
#include "toolkit/widgets/buttons/option_row_button.h"

namespace foyer {
namespace {

using efi::ScanCode;
using enum WidgetEventCode;
using testing::ElementsAre;
using testing::IsEmpty;

// These colours differ only in their lowest byte, so one pixel is enough to tell which look was
// drawn.
constexpr gfx::Color kNormal = 0xFF000010;
constexpr gfx::Color kFocused = 0xFF0000FF;
constexpr gfx::Color kDisabled = 0xFF000030;
constexpr gfx::Color kHover = 0xFF000040;
constexpr gfx::Color kHoverFocused = 0xFF000050;

class Buttons : public fake::WidgetTest {
 protected:
  CView* desktop_ = OpenDesktop();
  CView* page_ =
      Add<CPageContainer>(desktop_, Box(0, 0, 500, 500), {style::ChainHighlight(true)})->GetBodyView();
};

TEST_F(Buttons, ShowEveryLookAndAnswerOnlyWhileEnabled) {
  auto* button = Add<COptionRowButton>(
      page_, Box(100, 100, 200, 40),
      {style::BackgroundColor(kNormal), style::BackgroundColor(Look::Focused, kFocused),
       style::BackgroundColor(Look::Disabled, kDisabled), style::BackgroundColor(Look::Hover, kHover),
       style::BackgroundColor(Look::HoverFocused, kHoverFocused), style::ReportHover(true)});
  owner_.Own(button);
  // The button covers 100 to 299 across and 100 to 139 down, so this point lies five pixels inside
  // its corner.
  const auto color = [] { return PixelAt({105, 105}); };
  MoveTo({900, 700});
  EXPECT_EQ(color(), kNormal);
  MoveTo(button->GetView());
  EXPECT_EQ(color(), kHover);
  EXPECT_EQ(GetDesktopWidget().GetCursor()->GetShape(), CursorShape::Hand);
  Click(button->GetView());
  EXPECT_EQ(color(), kHoverFocused);
  // PointerLeft arrives between FocusGained and Activated although the pointer still rests on the
  // button, and the hover look stays on.
  EXPECT_THAT(owner_.TakeCodes(), ElementsAre(PointerEntered, FocusGained, PointerLeft, Activated));

  SetState(button, WidgetState::Disabled);
  EXPECT_EQ(color(), kDisabled);
  EXPECT_EQ(GetDesktopWidget().GetCursor()->GetShape(), CursorShape::Arrow);
  Press(u'\r');
  Click(button->GetView());
  EXPECT_THAT(owner_.Take(Activated), IsEmpty());

  // The pointer has to leave before the button is enabled again, or the look would be
  // HoverFocused. Seeing kFocused shows that the focus outlasted the disabled state.
  MoveTo({900, 700});
  SetState(button, WidgetState::Normal);
  EXPECT_EQ(color(), kFocused);
  Focus(Add<COptionRowButton>(desktop_, Box(600, 0, 10, 10)));
  EXPECT_EQ(color(), 0xFF000014) << "the page remembers where its focus was";
}

TEST_F(Buttons, ActivateOnceWhenAClickGivesThemTheFocus) {
  // Taking the focus already activates this button, so the click that brings the focus must not
  // add a second Activated.
  owner_.Own(Add<COptionRowButton>(page_, Box(100, 100, 200, 40), {style::ActivateOnFocus(true)}));
  Click({150, 120});
  EXPECT_THAT(owner_.TakeCodes(), ElementsAre(Activated));
}

TEST_F(Buttons, ArrangeTheirIconAndText) {
  const auto make = [&](IconPlacement placement, bool fitted) {
    return WithText(Add<COptionRowButton>(page_, Box(0, 0, 150, 40),
                                          {style::IconPosition(placement), style::IconSize(16),
                                           style::IconId(picture::kHandCursor), style::BodyAutoSize(fitted)}),
                    u"Search");
  };
  const COptionRowButton* left = make(IconPlacement::Left, true);
  // Measured once and reused below, since every button made here carries the same word.
  const int text = left->GetLabel()->GetTextWidth();
  EXPECT_EQ(left->GetView()->GetWidth(), 16 + 9 + text);
  // The icon is centred in the height, (40 - 16) / 2 = 12.
  EXPECT_EQ(left->GetIconView()->GetBounds(), Box(2, 12, 16, 16));
  EXPECT_EQ(left->GetLabel()->GetView()->GetAbsoluteX(), 21);

  EXPECT_EQ(make(IconPlacement::Right, true)->GetIconView()->GetX(), text + 5);
  EXPECT_EQ(make(IconPlacement::None, true)->GetView()->GetWidth(), text);
  EXPECT_EQ(make(IconPlacement::None, false)->GetView()->GetWidth(), 150);

  const COptionRowButton* above = make(IconPlacement::Above, false);
  // The 150 by 40 box is not kept here; the icon is centred in the new width, (200 - 16) / 2 = 92.
  EXPECT_EQ(above->GetView()->GetBounds(), Box(0, 0, 200, 16 + 28));
  EXPECT_EQ(above->GetIconView()->GetBounds(), Box(92, 0, 16, 16));
  EXPECT_EQ(above->GetLabel()->GetView()->GetBounds(), Box(100 - text / 2, 16, text, 28));
}

TEST_F(Buttons, OpenOrRemoveAnItem) {
  auto* item = Add<CItemButton>(
      page_, Box(100, 100, 200, 30),
      {style::RemoveIconId(picture::kArrowCursor), style::RemoveHotIconId(picture::kHandCursor)});
  owner_.Own(WithText(item, u"Fan"));
  // The button ends at x = 300, so the icon keeps 5 pixels to its right and, at (30 - 10) / 2, 10
  // above.
  const gfx::Rect icon = Box(285, 110, 10, 10);
  Click({180, 115});
  Press(u'\r');
  EXPECT_THAT(owner_.events, IsEmpty());
  EXPECT_LT(CountPixels(icon, theme::kScreen), 100);

  Press(ScanCode::F4);
  Click({180, 115}, PointerButton::Middle);
  Press(ScanCode::Delete);
  Click({290, 115});
  std::vector<EventDetail> details;
  for (const WidgetEvent& event : owner_.Take(Activated)) details.push_back(event.detail);
  // F4 and the middle click ask to open the item; Delete and a click on the icon both report None.
  EXPECT_THAT(details, ElementsAre(EventDetail::OpenItem, EventDetail::OpenItem, EventDetail::None,
                                   EventDetail::None));

  MoveTo({900, 700});
  EXPECT_EQ(CountPixels(icon, theme::kScreen), 100);
}

}  // namespace
}  // namespace foyer
