/*
 * Draws either a fixed picture or the current frame of a fan, both from the image source of the
 * style's normal look. The repeating frame_time_ lasts one frame: whenever it finishes, frame_
 * moves on and a redraw is requested, and Paint then asks GetShownImageId what to load.
 */
#include "toolkit/widgets/displays/image_widget.h"

#include <utility>

#include "pictures/turning_fan.h"

namespace foyer {
namespace {

constexpr int kFastFanFrames = 6;
constexpr int kSlowFanFrames = 10;

constexpr uint32_t kInitialFrameMs = 50;
constexpr uint32_t kQuickFrameMs = 33;
constexpr uint32_t kModerateFrameMs = 62;
constexpr uint32_t kSlowFrameMs = 500;

}  // namespace

CImageWidget::CImageWidget(CView* parent) : CWidgetBase(parent), frame_time_(kInitialFrameMs) {
  frame_time_.SetEnding(CAnimation::Ending::Repeat);
  frame_time_.on_finished = [this] {
    frame_ = (frame_ + 1) % GetFrameCount();
    GetView()->RequestRedraw();
  };
}

void CImageWidget::SetImageId(uint16_t id) {
  // Setting the same id again costs no redraw.
  if (std::exchange(image_id_, id) != id) GetView()->RequestRedraw();
}

// The ids of a run of frames count down from its first.
uint16_t CImageWidget::GetShownImageId() const {
  // The remainder is taken here too, because frame_ may be left over from the longer run: after a
  // change from ten frames to six, frame 8 shows as 2.
  if (image_id_ != 0) return image_id_;
  return static_cast<uint16_t>((ten_frames_ ? picture::kSlowFan0 : picture::kFastFan0) -
                               frame_ % GetFrameCount());
}

int CImageWidget::GetFrameCount() const { return ten_frames_ ? kSlowFanFrames : kFastFanFrames; }

void CImageWidget::SetAnimationStyle(AnimationStyle style) {
  switch (style) {
    case AnimationStyle::SixFrames:
    case AnimationStyle::TenFrames:
      // Choosing a fan also resets the frame time to the quick one, so a slower style has to be
      // set afterwards.
      ten_frames_ = style == AnimationStyle::TenFrames;
      [[fallthrough]];
    case AnimationStyle::Quick:
    case AnimationStyle::AlsoQuick:
      return frame_time_.SetDuration(kQuickFrameMs);
    case AnimationStyle::Slow:
      return frame_time_.SetDuration(kSlowFrameMs);
    case AnimationStyle::Moderate:
      return frame_time_.SetDuration(kModerateFrameMs);
  }
}

void CImageWidget::SetAnimating(bool on) {
  if (on) {
    frame_time_.Start();
  } else {
    frame_time_.Stop();
  }
  GetView()->RequestRedraw();
}

void CImageWidget::Paint(gfx::Canvas& canvas) {
  CWidgetBase::Paint(canvas);
  const ImageRef shown = ImageRef::Of(GetStyle().Images()[Look::Normal].source, GetShownImageId());
  if (const gfx::Bitmap* image = shown.Load()) {
    canvas.DrawBitmap(*image, gfx::Rect{0, 0, GetView()->GetWidth(), GetView()->GetHeight()});
  }
}

}  // namespace foyer
