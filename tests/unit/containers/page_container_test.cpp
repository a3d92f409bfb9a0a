/*
 * Builds pages, popups and lists of buttons and checks how focus, keys, timers and animations
 * behave in them. Focus moves inside the innermost page first and may pass to the enclosing one,
 * depending on the navigation mode; unused keys travel outwards through the owners in the same
 * way. Several tests remove a page while it is animating or delivering an event, then check that
 * shared state such as the cursor and gLiveRefreshAllowed has recovered.
 */
#include "toolkit/containers/page_container.h"

#include "tests/support/gui/widget_test.h"
#include "toolkit/containers/focus_page_container.h"
#include "toolkit/containers/horizontal_list_container.h"
#include "toolkit/containers/setup_page_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/views/image_box.h"
#include "toolkit/widgets/buttons/option_row_button.h"

namespace foyer {
namespace {

using efi::ScanCode;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr gfx::Rect kScreen = {0, 0, 1024, 768};

class PageContainer : public fake::WidgetTest {
 protected:
  // All buttons get the same box, so in a plain page they overlap and the order of adding is what
  // tells them apart. The list containers place them one after another.
  COptionRowButton* AddButton(CWidgetBase* parent, std::initializer_list<WidgetProperty> properties = {}) {
    return Add<COptionRowButton>(parent->GetBodyView(), Box(0, 0, 100, 30), properties);
  }

  CView* desktop_ = OpenDesktop();
};

TEST_F(PageContainer, MovesTheFocusAsItsModeSays) {
  // A nested page holds a, b and c, and has one button before it and one after it.
  constexpr std::string_view kNames = "<abc>";
  const struct {
    NavigationMode mode;
    // In Row, for example, Left from a reaches the button before, Up stays on a, Right from c
    // reaches the button after, Down stays on c and Tab goes round to a: "<a>ca".
    std::string_view after_keys;  // Left and Up from a, then Right, Down and Tab from c
  } kCases[] = {
      {NavigationMode::Wrap, "ccaac"},     {NavigationMode::WrapAtTopLevel, "<<>>c"},
      {NavigationMode::Row, "<a>ca"},      {NavigationMode::PassDown, "caa>c"},
      {NavigationMode::PassUp, "c<acc"},   {NavigationMode::PassUpAndDown, "c<a>c"},
      {NavigationMode::Enclosed, "aaccc"},
  };
  for (const auto& c : kCases) {
    auto* outer = Add<CPageContainer>(desktop_, kScreen);
    std::vector<CWidgetBase*> buttons = {AddButton(outer)};
    auto* inner = Add<CPageContainer>(outer->GetBodyView(), kScreen, {style::Navigation(c.mode)});
    for (int i = 0; i < 3; ++i) buttons.push_back(AddButton(inner));
    buttons.push_back(AddButton(outer));

    std::string reached;
    const auto press_on = [&](size_t button, auto key) {
      // The focus is set anew before each key, so one result does not depend on the one before.
      Focus(buttons[button]);
      Press(key);
      reached += kNames[std::ranges::find(buttons, Focused()) - buttons.begin()];
    };
    press_on(1, ScanCode::Left);
    press_on(1, ScanCode::Up);
    press_on(3, ScanCode::Right);
    press_on(3, ScanCode::Down);
    press_on(3, u'\t');
    EXPECT_EQ(reached, c.after_keys) << static_cast<int>(c.mode);

    Focus(buttons[4]);
    Press(ScanCode::Down);
    EXPECT_EQ(Focused(), buttons[0]) << "a top-level page wraps";
    // Clears the desktop for the next mode.
    outer->GetView()->RemoveFromParent();
  }
}

TEST_F(PageContainer, KeepsTheFocusInAPopupEvenWhenNothingCanTakeIt) {
  auto* popup = Add<CFocusPageContainer>(desktop_, kScreen);
  COptionRowButton* ok = AddButton(popup);
  COptionRowButton* cancel = AddButton(popup);
  Focus(cancel);
  Press(u'\t');
  EXPECT_EQ(Focused(), ok);
  Press(ScanCode::Up);
  EXPECT_EQ(Focused(), cancel);

  SetState(ok, WidgetState::Disabled);
  SetState(cancel, WidgetState::Disabled);
  // With both buttons disabled the focus stays on the one that had it instead of escaping to the
  // desktop.
  Press(ScanCode::Right);
  EXPECT_EQ(Focused(), cancel);
}

TEST_F(PageContainer, OffersUnusedKeysToEachOwnerUntilOneActs) {
  fake::Owner outer_owner;
  auto* outer = Add<CPageContainer>(desktop_, kScreen);
  auto* inner = Add<CPageContainer>(outer->GetBodyView(), kScreen);
  outer_owner.Own(outer);
  owner_.Own(inner);
  // Escape is marked as handled here and stops; F10 is not, so the outer owner hears it as well.
  owner_.on_event = [](WidgetEvent& event) { event.handled = event.code == WidgetEventCode::Cancelled; };
  Focus(AddButton(inner));

  Press(ScanCode::Escape);
  Press(ScanCode::F10);
  EXPECT_THAT(owner_.TakeCodes(), ElementsAre(WidgetEventCode::Cancelled, WidgetEventCode::Key));
  EXPECT_THAT(outer_owner.TakeCodes(), ElementsAre(WidgetEventCode::Key));
}

TEST_F(PageContainer, EndReachesTheLastViewOfThePage) {
  auto* page = Add<CPageContainer>(desktop_, kScreen);
  Focus(AddButton(page));
  const COptionRowButton* last = AddButton(page);
  page->GetView()->OnKeyAction(UiAction::End);
  EXPECT_EQ(Focused(), last);
}

TEST_F(PageContainer, SendsLeftAndRightToTheTabStripAndReportsTheFocusedSetting) {
  fake::Owner tabs;
  fake::Owner setting;
  auto* frame = Add<CVornSetupPageContainer>(desktop_, kScreen);
  // Three tabs of 100 need 300 pixels but the strip has 250, so reaching the last one has to
  // scroll.
  auto* strip = Add<CHorizontalListContainer>(frame->GetBodyView(), Box(0, 0, 250, 30),
                                              {style::ActivateFocusedChild(true)});
  std::vector<COptionRowButton*> tab;
  for (int i = 0; i < 3; ++i) tabs.Own(tab.emplace_back(AddButton(strip)));
  auto* page = Add<CPageContainer>(frame->GetBodyView(), Box(0, 50, 500, 500));
  COptionRowButton* row = AddButton(Add<CVerticalListContainer>(page->GetBodyView(), Box(0, 0, 500, 500)));
  setting.Own(row);
  owner_.Own(frame);

  Focus(tab[0]);
  EXPECT_THAT(owner_.events, IsEmpty());
  Focus(row);
  // The frame's owner learns which owner the focused setting belongs to. Focusing a tab reported
  // nothing.
  EXPECT_EQ(owner_.Take(WidgetEventCode::FocusMoved).at(0).focused, &setting);

  // The focus is in the page, yet Left acts on the strip: from the first tab it wraps to the last,
  // whose right edge is brought to 250.
  Press(ScanCode::Left);
  EXPECT_EQ(Focused(), tab[2]);
  EXPECT_EQ(tab[2]->GetView()->GetBounds().right, 250);
  // Nothing was taken from tabs before, so this single event also shows that focusing the first
  // tab directly activated nothing.
  EXPECT_THAT(tabs.Take(WidgetEventCode::Activated), SizeIs(1));
  Press(ScanCode::Right);
  EXPECT_EQ(tab[0]->GetView()->GetBounds().left, 0);

  const WidgetProperty no_wrap[] = {style::NoWrap(true)};
  strip->ApplyProperties(no_wrap);
  // Without wrapping, Left on the first tab leaves the focus where it is.
  Press(ScanCode::Left);
  EXPECT_EQ(Focused(), tab[0]);
}

TEST_F(PageContainer, SlidesToItsFirstPlaceAndFadesOut) {
  auto* page = Add<CPageContainer>(desktop_, Box(50, 60, 300, 200), {style::BackgroundColor(theme::kPanel)});
  CView& view = *page->GetView();
  page->StartSlideIn();
  Wait(fake::Milliseconds(200));
  // The slide starts one page width to the right, at 50 + 300 = 350, and after 200 ms has covered
  // about an eighth of the way, which gives 313.
  EXPECT_NEAR(view.GetX(), 350 - 300 / 8, 5);
  EXPECT_FALSE(gLiveRefreshAllowed);

  // Starting the fade ends the slide at once and puts the page in its place. When the fade is over
  // the page is no longer seen, but its alpha is opaque again for the next showing.
  page->StartFadeOut();
  EXPECT_EQ(view.GetX(), 50);
  Settle();
  EXPECT_EQ(PixelAt(&view), theme::kScreen);
  EXPECT_EQ(view.GetAlpha(), gfx::kOpaque);
  EXPECT_TRUE(gLiveRefreshAllowed);

  page->StartFadeOut();
  Wait(fake::Milliseconds(300));
  // Moved away in the middle of a fade, the page must still slide to its first place at 50, not to
  // 500, and end up fully opaque there.
  view.SetX(500);
  page->StartSlideIn();
  Settle();
  EXPECT_EQ(CountPixels(Box(50, 60, 300, 200), theme::kPanel), 300 * 200);
  EXPECT_EQ(StrayPixels(), kNone);

  // Removing the page during a slide must allow live refresh again, though the slide never reaches
  // its end.
  page->StartSlideIn();
  view.RemoveFromParent();
  Settle();
  EXPECT_TRUE(gLiveRefreshAllowed);
}

TEST_F(PageContainer, ReportsTimerTicksAndAPopupReportsEachTwice) {
  fake::Owner popup_owner;
  owner_.Own(Add<CPageContainer>(desktop_, kScreen, {style::TimerPeriod(5)}));
  popup_owner.Own(Add<CFocusPageContainer>(desktop_, kScreen, {style::TimerPeriod(5)}));
  Wait(fake::Milliseconds(1200));
  // Two ticks fit into the wait; the popup's owner gets each of them twice, hence four.
  EXPECT_THAT(owner_.Take(WidgetEventCode::Timer), SizeIs(2));
  EXPECT_THAT(popup_owner.Take(WidgetEventCode::Timer), SizeIs(4));
}

// Each row names an event and an action that raises it. Buttons are 30 high, so y = 15 hits the
// first and y = 45 the second.
TEST_F(PageContainer, SurvivesEveryHandlerThatDestroysItsOwnPage) {
  const struct {
    WidgetEventCode fatal;
    std::function<void()> cause;
  } kCases[] = {
      {WidgetEventCode::Activated, [] { Press(u'\r'); }},
      {WidgetEventCode::Activated,
       [] {
         Click({50, 45});
       }},
      {WidgetEventCode::Cancelled, [] { Press(ScanCode::Escape); }},
      {WidgetEventCode::FocusLost, [] { Press(ScanCode::Down); }},
      {WidgetEventCode::FocusGained, [] { Press(ScanCode::End); }},
      {WidgetEventCode::PointerEntered,
       [] {
         MoveTo({50, 15});
       }},
      {WidgetEventCode::PointerLeft,
       [] {
         Drag({50, 15}, {50, 400}, true);
       }},
      {WidgetEventCode::Timer, [] { Wait(fake::Milliseconds(3000)); }},
  };
  for (const auto& c : kCases) {
    MoveTo({900, 700});
    const WeakPtr<CPageContainer> page =
        Add<CFocusPageContainer>(desktop_, kScreen, {style::TimerPeriod(25)});
    auto* list = Add<CVerticalListContainer>(page->GetBodyView(), Box(0, 0, 200, 100));
    for (int i = 0; i < 9; ++i) owner_.Own(AddButton(list, {style::ReportHover(true)}));
    owner_.Own(page.get());
    // The previous row's handler refers to that row's variables, which are gone by now, so it is
    // dropped before the first focus raises events.
    owner_.on_event = nullptr;
    GetGuiApplication().FocusFirstView();

    // Installed after the first focus, or the FocusGained row would lose its page before its key
    // is pressed. The check of page keeps later events of the same kind from touching a removed
    // page.
    owner_.on_event = [&](const WidgetEvent& event) {
      if (event.code == c.fatal && page) page->GetView()->RemoveFromParent();
    };
    c.cause();
    // A key pressed after the removal must find the application still working without that page.
    Press(ScanCode::Down);
    EXPECT_FALSE(page) << &c - kCases;
    EXPECT_EQ(GetDesktopWidget().GetCursor()->GetShape(), CursorShape::Arrow) << &c - kCases;
    EXPECT_EQ(StrayPixels(), kNone);
  }
}

}  // namespace
}  // namespace foyer
