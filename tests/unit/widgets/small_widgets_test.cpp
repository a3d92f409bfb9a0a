#include "pictures/turning_fan.h"
#include "pictures/widgets.h"
#include "tests/support/gui/widget_test.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/widgets/buttons/animated_image_button.h"
#include "toolkit/widgets/buttons/title_widget.h"
#include "toolkit/widgets/displays/dial.h"
#include "toolkit/widgets/displays/image_widget.h"
#include "toolkit/widgets/displays/progress_bar.h"
#include "toolkit/widgets/options/option_row.h"
#include "toolkit/widgets/switch.h"

namespace foyer {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Code = WidgetEventCode;

class SmallWidgets : public fake::WidgetTest {
 protected:
  SmallWidgets() : page_(Add<CPageContainer>(OpenDesktop(), Box(0, 0, 1024, 768))->GetBodyView()) {}

  CView* page_;
};

TEST_F(SmallWidgets, SwitchAsksForTheOppositeStateUnlessGreyed) {
  auto* toggle = Add<CSwitch>(page_, Box(100, 100, 120, 26), {style::Focusable(true)});
  owner_.Own(toggle);
  toggle->SetData(BoundValue::Number(1));
  Click({110, 110});
  Click({160, 110});
  EXPECT_THAT(owner_.Take(Code::Activated), IsEmpty());
  Click({161, 110});
  EXPECT_EQ(owner_.Take(Code::Activated).at(0).value.number(), 0u);
  EXPECT_EQ(PixelAt({108, 108}), theme::kSwitchOn);

  toggle->SetData(BoundValue::Number(0));
  Press(u'\r');
  EXPECT_EQ(owner_.Take(Code::Activated).at(0).value.number(), 1u);
  EXPECT_EQ(PixelAt({108, 108}), theme::kSwitchTrack);

  SetState(toggle, WidgetState::Disabled);
  Press(u'\r');
  Click({110, 110});
  EXPECT_THAT(owner_.Take(Code::Activated), IsEmpty());
}

TEST_F(SmallWidgets, SwitchPictureFollowsTheStateInALookThatHasNone) {
  auto* toggle = Add<CSwitch>(page_, Box(100, 100, 18, 18),
                              {style::Focusable(true), style::SwitchOnId(picture::kTickBoxTicked),
                               style::SwitchOffId(picture::kTickBox)});
  Focus(toggle);
  toggle->SetData(BoundValue::Number(1));
  EXPECT_EQ(toggle->GetBodyView()->GetImage(), ImageRef{.id = picture::kTickBoxTicked}.Load());
}

TEST_F(SmallWidgets, ValueTextTakesTheHeightOfItsText) {
  auto* text = Add<CValueText>(page_, Box(0, 0, 100, 10),
                               {style::AutoHeight(true), style::FixedHeight(40), style::MarginY(2)});
  EXPECT_EQ(WithText(text, u"One")->GetView()->GetHeight(), 40);
  EXPECT_EQ(WithText(text, u"Several words wrap")->GetView()->GetHeight(), 76);
  EXPECT_EQ(WithText(text, u"")->GetView()->GetHeight(), 0);
}

TEST_F(SmallWidgets, ProgressIsAWholePercentageAndNotClamped) {
  auto* bar = Add<CProgressBar>(page_, Box(0, 0, 202, 20));
  const struct {
    uint32_t value, maximum;
    int width;
  } cases[] = {{50, 0, 100}, {1, 3, 66}, {150, 0, 300}, {1u << 30, 1u << 31, 100}};
  for (const auto& test : cases) {
    bar->SetMaximum(test.maximum);
    bar->SetData(BoundValue::Number(test.value));
    EXPECT_EQ(bar->GetBarView()->GetWidth(), test.width);
  }
}

TEST_F(SmallWidgets, FanRunsThroughItsFramesAndGoesOnWhereItStopped) {
  auto* fan = Add<CImageWidget>(page_, Box(0, 0, 31, 31));
  fan->SetAnimationStyle(CImageWidget::AnimationStyle::TenFrames);
  std::vector<uint16_t> shown = {fan->GetShownImageId()};
  while (shown.size() < 11) {
    fan->SetAnimating(true);
    for (int round = 0; round < 20 && fan->GetShownImageId() == shown.back(); ++round) Rounds();
    fan->SetAnimating(false);
    shown.push_back(fan->GetShownImageId());
    EXPECT_NE(ImageRef{.id = shown.back()}.Load(), nullptr);
  }
  EXPECT_THAT(shown, ElementsAre(1854, 1853, 1852, 1851, 1850, 1849, 1848, 1847, 1846, 1845, 1854));
}

TEST_F(SmallWidgets, HoverPictureGoesWithThePointer) {
  auto* button = Add<CTwoLayerButton>(
      page_, Box(100, 100, 180, 180),
      {style::ImageId(picture::kTickBox), style::ImageId(Look::Hover, picture::kTickBoxTicked)});
  MoveTo(button->GetView());
  EXPECT_EQ(PixelAt({130, 130}), theme::kSwitchOn);
  MoveTo({900, 700});
  EXPECT_EQ(PixelAt({130, 130}), theme::kSwitchTrack);
}

TEST_F(SmallWidgets, InterruptedTransitionEndsOnTheNewPicture) {
  auto* button =
      Add<CAnimatedImageButton>(page_, Box(100, 100, 180, 180), {style::ImageId(picture::kTickBox)});
  for (const auto mode : {CAnimatedImageButton::Mode::Slide, CAnimatedImageButton::Mode::Grow}) {
    button->SetMode(mode);
    button->SetPreviousImage(picture::kTickBox);
    button->SetIconImage(picture::kTickBoxTicked);
    button->StartTransition();
    Wait(fake::Milliseconds(100));
    EXPECT_LT(CountPixels(button->GetView()->GetBounds(), theme::kSwitchOn), 180 * 180 / 3);
    button->StartTransition();
    Settle();
    EXPECT_EQ(PixelAt({120, 250}), theme::kSwitchOn);
    EXPECT_EQ(PixelAt({260, 250}), theme::kSwitchOn);
  }
}

TEST_F(SmallWidgets, PlainButtonsReportOnlyWhileEnabled) {
  for (CWidgetBase* widget : std::initializer_list<CWidgetBase*>{
           Add<CTitleWidget>(page_, Box(0, 0, 18, 18), {style::Focusable(true)}),
           WithText(Add<COptionRowItem>(page_, Box(0, 50, 200, 30)), u"Item"),
           Add<CAnimatedImageButton>(page_, Box(0, 100, 50, 50))}) {
    owner_.Own(widget);
    Click(widget->GetView());
    SetState(widget, WidgetState::Disabled);
    Click(widget->GetView());
    Press(u'\r');
    EXPECT_THAT(owner_.TakeCodes(), ElementsAre(Code::Activated));
  }
}

TEST_F(SmallWidgets, DialNeedlePointsAtTheValue) {
  auto* dial = Add<CDial>(page_, Box(100, 100, 200, 200),
                          {style::DialEndAngle(270), style::DialNeedleId(picture::kDialNeedle)});
  dial->SetValueType(ValueType::Unsigned32);
  dial->SetData(BoundValue::Number(0x10000 + 600));
  Settle();
  EXPECT_EQ(dial->GetNeedleRotation(), 270);
  EXPECT_EQ(PixelAt({180, 200}), theme::kDialMajorTick);
  EXPECT_TRUE(Shows(u"600"));
}

}  // namespace
}  // namespace foyer
