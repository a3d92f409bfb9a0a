/*
 * Draws a round gauge in two ways: Paint puts the face picture and the ticks on the widget's own
 * canvas, while both needles and the value's text are child views. A bound value enters through
 * SetData and reaches the needles and the label in ShowValue; a change of size goes through
 * PlaceParts instead. The start and end angles feed both ShowValue and Paint, so ApplyProperties
 * has to refresh the two together.
 */
#include "toolkit/widgets/displays/dial.h"

#include <algorithm>

#include "platform/base/format.h"
#include "toolkit/fonts.h"
#include "toolkit/widgets/values/value_text.h"

namespace foyer {
namespace {

constexpr int kFullScale = 900;
constexpr int kFullCircle = 360;
// From the top, where needles and ticks are drawn, to three o'clock.
constexpr int kQuarterTurn = 90;

// The step of the major ticks is a multiple of the minor one, so Paint can walk the scale in minor
// steps and still meet each major tick.
struct Tick {
  int step;  // in degrees
  float width;
  float length;
  gfx::Color color;
};
constexpr Tick kMajorTick = {30, 3, 8, theme::kDialMajorTick};
constexpr Tick kMinorTick = {6, 2, 5, theme::kWidgetText};

// Parts of the height: from the rim to the ticks, and from the top to the value.
constexpr float kRim = 0.1f;
constexpr double kValuePosition = 0.57;

constexpr int kNumberFont = 10;
// From the end of a major tick to the baseline of its number.
constexpr float kNumberDrop = 20;

}  // namespace

CDial::CDial(CView* parent)
    : CWidgetBase(parent),
      needles_{CView::Create(GetFrameBody()), CView::Create(GetFrameBody())},
      label_(MakeWidget<CTextLabel>(GetFrameBody())) {
  CView& label = *label_->GetView();
  label.SetAutoSize(true);
  label.SetColor(theme::kWidgetText);
  label.SetHAlign(Alignment::Center);
  label_->SetText(u"0");
}

void CDial::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  for (const WidgetProperty& property : properties) {
    style::DialFaceFile.Store(property, face_image_.file);
    style::DialFaceSource.Store(property, face_image_.source);
    style::DialFaceId.Store(property, face_image_.id);
    style::DialNeedleFile.Store(property, needle_images_[0].file);
    style::DialNeedleSource.Store(property, needle_images_[0].source);
    style::DialNeedleId.Store(property, needle_images_[0].id);
    style::DialSecondNeedleFile.Store(property, needle_images_[1].file);
    style::DialSecondNeedleSource.Store(property, needle_images_[1].source);
    style::DialSecondNeedleId.Store(property, needle_images_[1].id);
    style::DialStartAngle.Store(property, start_angle_);
    style::DialEndAngle.Store(property, end_angle_);
  }
  // Runs after the loop, because the file, source and id of one picture come from separate
  // properties.
  for (size_t i = 0; i < needles_.size(); ++i) needle_images_[i].ShowIn(needles_[i]);
  ShowValue();
  GetView()->RequestRedraw();
}

void CDial::SetData(BoundValue value) {
  CWidgetBase::SetData(std::move(value));
  ShowValue();
}

// Turns both needles alike. From 135 to 405 degrees, a value of 450 gives 135 + 90 + 270 * 450 /
// 900 = 360, which is straight up, the middle of the scale. Without a number the value counts as 0
// and the needles rest at the start angle.
void CDial::ShowValue() {
  const auto value = static_cast<uint16_t>(GetData().number().value_or(0));
  const int angle = start_angle_ + kQuarterTurn + (end_angle_ - start_angle_) * value / kFullScale;
  for (CView* needle : needles_) needle->SetRotation(angle);

  const auto* range = IsSignedNumber(GetValueType()) ? GetUserData<NumberRange>() : nullptr;
  const NumberDisplay display = range ? range->display : NumberDisplay::Signed;
  if (const auto text = ValueToText(BoundValue::Number(value), GetValueType(), display))
    label_->SetText(*text);
}

// The height sets the side: in a view of 200 x 100 the face is 100 x 100 and begins at x = 50.
gfx::Rect CDial::GetFace() const {
  const int side = GetView()->GetHeight();
  return gfx::Rect::FromSize((GetView()->GetWidth() - side) / 2, 0, side, side);
}

void CDial::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  PlaceParts();
}

void CDial::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  PlaceParts();
}

void CDial::PlaceParts() {
  const gfx::Rect face = GetFace();
  for (CView* needle : needles_) {
    needle->SetX(face.left);
    needle->SetSize(face.width(), face.height());
    // Needles fill the whole face, so a pivot at half its size makes them turn about the centre of
    // the dial.
    needle->SetPivotX(face.width() / 2);
    needle->SetPivotY(face.height() / 2);
  }
  label_->GetView()->SetY(static_cast<int>(face.height() * kValuePosition));
}

void CDial::Paint(gfx::Canvas& canvas) {
  if (const gfx::Bitmap* face = face_image_.Load()) canvas.DrawBitmap(*face, GetFace());
  const gfx::Point center{GetView()->GetWidth() / 2, GetView()->GetHeight() / 2};
  // While both angles are 0 the sweep is 0 and one tick is drawn; an end below the start draws
  // none.
  const int sweep = std::min(end_angle_ - start_angle_, kFullCircle);
  for (int offset = 0; offset <= sweep; offset += kMinorTick.step) {
    // Restores the canvas after each tick; otherwise the rotations would add up.
    const gfx::ScopedSave saved(canvas);
    canvas.Rotate(static_cast<float>(kQuarterTurn + start_angle_ + offset), center);
    PaintTick(canvas, offset);
  }
}

// Paint has already turned the canvas, so the tick is drawn upright below the top edge, and its
// number turns with it.
void CDial::PaintTick(gfx::Canvas& canvas, int offset) const {
  const bool major = offset % kMajorTick.step == 0;
  const Tick& tick = major ? kMajorTick : kMinorTick;
  const int middle = GetView()->GetWidth() / 2;
  const auto x = static_cast<float>(middle);
  const float top = static_cast<float>(GetView()->GetHeight()) * kRim;
  canvas.DrawLine({x, top}, {x, top + tick.length}, tick.width, {.color = tick.color});
  // The last tick of a full circle lies on the first.
  if (!major || offset == kFullCircle) return;

  // Offset 0 is handled apart because equal angles would divide by zero. On a scale of 270
  // degrees, the tick at 30 reads 900 * 30 / 270 = 100.
  const std::u16string number =
      Format(u"%d", offset == 0 ? 0 : kFullScale * offset / (end_angle_ - start_angle_));
  const gfx::Font font{FindSetupFont(kTextFontGuid), kNumberFont};
  canvas.DrawText(number, {x - static_cast<float>(font.Measure(number)) / 2, top + tick.length + kNumberDrop},
                  font, {.color = theme::kWidgetText});
}

}  // namespace foyer
